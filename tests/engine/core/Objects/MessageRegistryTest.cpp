/*
 * Exercises the message registry from ID assignment to delivery. The order of calls matters: extra
 * identifiers are registered first, InitializeMessageRegistry then hands out the IDs, handlers are
 * registered against those IDs, and BuildMessageMasks turns them into the answers that
 * HandlesMessage gives. Tests that run this sequence do so in a child process, so the parent's
 * registry stays as it was; the test of argument codes only reads the static definitions and needs
 * no child. The two handlers append to one shared string, which shows who received what and in
 * which order.
 */
#include "engine/core/Objects/MessageRegistry.h"

#include "tests/engine/core/Objects/ObjectTestClasses.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using Nuvra::Object;

namespace
{
// The registry is process-wide and built once at start-up; tests that build it their own way
// run in a child process.
template <class Body>
void InChildProcess(Body body)
{
    // Expectations that fail inside the child are not counted by the parent, so the exit code
    // carries them over: 1 if any failed, which then breaks the ExitedWithCode(0) check here. The
    // classes are registered inside the statement, so that too happens in the child alone.
    EXPECT_EXIT(
        {
            RegisterObjectTestClasses();
            body();
            exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

// Shared by both handlers. A test must clear it before dispatching, and each entry ends in a
// space, so expected strings do too.
std::string s_Received;

// Reads intValue whatever the message is, so its output means something only for messages sent
// with an int, such as "thing:OnTransformChanged:33 ".
void ThingHandler(Object* receiver, int32_t messageID, MessageData& data)
{
    s_Received += std::string("thing:") + GetMessageName(messageID) + ":" + std::to_string(data.intValue) + " ";
}
void ScriptHandler(Object* receiver, int32_t messageID, MessageData& data)
{
    s_Received += std::string("script:") + GetMessageName(messageID) + " ";
}
// Compares with the ID at call time rather than a stored copy, because the ID is not known until
// the registry has been initialized.
bool ScriptCanHandle(Object* receiver, int32_t messageID, MessageData&)
{
    return messageID == kOnBecameVisible.messageID;
}
} // namespace

TEST(MessageRegistry, IDsFollowByteOrderOfNames)
{
    InChildProcess([] {
        InitializeMessageRegistry();
        const MessageRegistry& registry = GetGameObjectMessageRegistry();
        // "OnDestroyedComponent" gets no ID.
        EXPECT_EQ(registry.GetMessageCount(), kBuiltinMessageCount - 1);
        // Having no ID shows in two places: the identifier keeps -1, and a lookup by name gives
        // the same -1 as an unknown name.
        EXPECT_EQ(kOnDestroyedComponent.messageID, -1);
        EXPECT_EQ(FindMessageID("OnDestroyedComponent"), -1);
        EXPECT_EQ(kForceRecreateCollider.messageID, 0);
        // Byte order puts 'I' before 'M', and a name that is a prefix of another before the longer
        // one, hence OnAnimatorIK, OnAnimatorMove, OnAnimatorMoveBuiltin.
        EXPECT_LT(kForceRecreateCollider.messageID, kOnAnimatorIK.messageID);
        EXPECT_LT(kOnAnimatorIK.messageID, kOnAnimatorMove.messageID);
        EXPECT_LT(kOnAnimatorMove.messageID, kOnAnimatorMoveBuiltin.messageID);
        // Comparing neighbours is enough to prove the whole order. The strict "less than" also
        // rules out two IDs sharing one name.
        for (int32_t id = 1; id < registry.GetMessageCount(); ++id)
            EXPECT_LT(strcmp(GetMessageName(id - 1), GetMessageName(id)), 0) << id;
        // Every built-in with an ID round-trips by name and by ID.
        MessageIdentifier* const* builtins = GetBuiltinMessageIdentifiers();
        for (int i = 0; i < kBuiltinMessageCount; ++i)
        {
            const MessageIdentifier& m = *builtins[i];
            // The builtin list is in registration order and includes the message without an ID; -1
            // must not be used for the lookups by ID below.
            if (m.messageID < 0)
                continue;
            EXPECT_EQ(FindMessageID(m.messageName), m.messageID) << m.messageName;
            EXPECT_STREQ(GetMessageName(m.messageID), m.messageName);
            EXPECT_EQ(GetMessageIdentifier(m.messageID).parameterType, m.parameterType);
        }
        EXPECT_EQ(FindMessageID("OnNoSuchMessage"), -1);
        // IDs out of range are answered, not asserted on: a name lookup gives null, while an
        // identifier lookup gives an entry whose own ID is -1.
        EXPECT_EQ(GetMessageName(1000), nullptr);
        EXPECT_EQ(GetMessageIdentifier(-5).messageID, -1);
    });
}

TEST(MessageRegistry, ArgumentCodesOptionsAndScriptClasses)
{
    // One expected row per message. A null scriptClass means the definition must hold a null
    // pointer as well.
    struct Case
    {
        const MessageIdentifier* message;
        const char* name;
        int32_t parameterType;
        const char* scriptClass;
        int32_t options;
    };
    // The options are bits that combine: OnWillRenderObject has 5, which is 4 and 1 together.
    // OnDestroyedComponent, the built-in that gets no ID, is the row with 2.
    const Case kCases[] = {
        {&kOnTriggerEnter, "OnTriggerEnter", 56, nullptr, 1},
        {&kOnCollisionEnter, "OnCollisionEnter", kMessageArgumentCollision, nullptr, 1},
        {&kOnCollisionStay2D, "OnCollisionStay2D", kMessageArgumentCollision2D, nullptr, 1},
        {&kOnTriggerExit2D, "OnTriggerExit2D", 53, nullptr, 1},
        {&kOnJointBreak, "OnJointBreak", kMessageArgumentFloat, nullptr, 1},
        {&kOnTransformChanged, "OnTransformChanged", kMessageArgumentInt, nullptr, 0},
        {&kOnParticleCollision, "OnParticleCollision", 1, nullptr, 1},
        {&kOnDidModifyMeshDelete, "OnDidModifyMeshDelete", 43, nullptr, 0},
        {&kOnDestroyedComponent, "OnDestroyedComponent", 0, nullptr, 2},
        {&kOnDidAddComponent, "OnDidAddComponent", 2, nullptr, 0},
        {&kOnWillRenderObject, "OnWillRenderObject", 0, nullptr, 5},
        {&kOnControllerColliderHit, "OnControllerColliderHit", kMessageArgumentScriptObject, nullptr, 1},
        {&kOnAnimatorMoveBuiltin, "OnAnimatorMoveBuiltin", 100006, nullptr, 0},
        {&kOnServerInitialized, "OnServerInitialized", kMessageArgumentInt, "NetworkPlayer", 1},
        {&kOnFailedToConnect, "OnFailedToConnect", kMessageArgumentInt, "NetworkConnectionError", 1},
        {&kOnMasterServerEvent, "OnMasterServerEvent", kMessageArgumentInt, "MasterServerEvent", 1},
        {&kOnApplicationPause, "OnApplicationPause", kMessageArgumentBool, nullptr, 1},
        {&kOnTerrainChanged, "OnTerrainChanged", kMessageArgumentInt, "TerrainChangedFlags", 1},
        {&kOnDidVelocityChange, "OnDidVelocityChange", 100005, nullptr, 4},
        {&kOnChangeAudioMixerFloat, "OnChangeAudioMixerFloat", 100008, nullptr, 0},
        {&kOnChangeAudioMixerBypassSingleEffect, "OnChangeAudioMixerBypassSingleEffect", 100009, nullptr, 0},
        {&kOnDidModifyBillboardBounds, "OnDidModifyBillboardBounds", 226, nullptr, 0},
    };
    for (const Case& c : kCases)
    {
        EXPECT_STREQ(c.message->messageName, c.name);
        EXPECT_EQ(c.message->parameterType, c.parameterType) << c.name;
        EXPECT_EQ(c.message->options, c.options) << c.name;
        if (c.scriptClass == nullptr)
            EXPECT_EQ(c.message->scriptParameterClassName, nullptr) << c.name;
        else
            EXPECT_STREQ(c.message->scriptParameterClassName, c.scriptClass);
    }
    // Registration order: the first and the last of the 69.
    EXPECT_EQ(GetBuiltinMessageIdentifiers()[0], &kOnTriggerEnter);
    EXPECT_EQ(GetBuiltinMessageIdentifiers()[kBuiltinMessageCount - 1], &kOnDidModifyBillboardBounds);
}

TEST(MessageRegistry, MasksHandlersAndParameterTypes)
{
    InChildProcess([] {
        InitializeMessageRegistry();
        // Handlers are registered after initialization because a message still at -1 is ignored,
        // as the OnDestroyedComponent registration below shows.
        RegisterMessage(TestThing::kClassID, kOnTransformChanged, &ThingHandler, kMessageArgumentInt);
        RegisterMessage(TestThing::kClassID, kOnLayersChanged, &ThingHandler, 0);
        // The wrong parameter type: reported, and the class does not get the message.
        RegisterMessage(TestGlobalManager::kClassID, kOnTransformChanged, &ThingHandler, kMessageArgumentBool);
        // One handler for many messages: no parameter type is given here, and the second function
        // is asked later, by WillHandleMessage.
        RegisterAllMessagesHandler(TestLevelManager::kClassID, &ScriptHandler, &ScriptCanHandle);
        // Ignored: no ID.
        RegisterMessage(TestThing::kClassID, kOnDestroyedComponent, &ThingHandler, 0);
        {
            // The capture starts after the registrations, so the report must come from
            // BuildMessageMasks. In its text 100001 is the bool type the handler was registered
            // with and 100000 the int type the message declares.
            ConsoleCapture console;
            BuildMessageMasks();
            EXPECT_TRUE(console.Contains("The message: OnTransformChanged in the class with classID: 264 uses a "
                                         "parameter type that is different from the message's parameter type: "
                                         "100001 != 100000."))
                << console.Text();
        }
        const int32_t changed = kOnTransformChanged.messageID;
        EXPECT_TRUE(HandlesMessage(TestThing::kClassID, changed));
        // The derived class inherits its base's handler.
        EXPECT_TRUE(HandlesMessage(TestDerivedThing::kClassID, changed));
        EXPECT_TRUE(HandlesMessage(TestDerivedThing::kClassID, kOnLayersChanged.messageID));
        EXPECT_FALSE(HandlesMessage(TestGlobalManager::kClassID, changed));
        EXPECT_FALSE(HandlesMessage(TestThing::kClassID, kOnTriggerEnter.messageID));
        // A general handler gets the messages scripts may receive, and only those.
        EXPECT_TRUE(HandlesMessage(TestLevelManager::kClassID, kOnTriggerEnter.messageID));
        EXPECT_TRUE(HandlesMessage(TestLevelManager::kClassID, kOnPreRender.messageID));
        EXPECT_FALSE(HandlesMessage(TestLevelManager::kClassID, kOnDidModifyMesh.messageID));
        // An invalid message ID and an unknown class ID both give a plain false, so callers need
        // not check the range first.
        EXPECT_FALSE(HandlesMessage(TestLevelManager::kClassID, -1));
        EXPECT_FALSE(HandlesMessage(5000, changed));

        TestDerivedThing* thing = CreateTestObject<TestDerivedThing>();
        TestLevelManager* script = CreateTestObject<TestLevelManager>();
        const MessageRegistry& registry = GetGameObjectMessageRegistry();
        MessageData data = MessageData::FromInt(kMessageArgumentInt, 33);
        s_Received.clear();
        // The forwarder is looked up under the derived class although the handler was registered
        // for its base, so this also covers inheritance at delivery.
        DispatchMessage(*registry.GetForwarder(TestDerivedThing::kClassID), thing, changed, data);
        DispatchMessage(*registry.GetForwarder(TestLevelManager::kClassID), script, kOnTriggerEnter.messageID, data);
        EXPECT_EQ(s_Received, "thing:OnTransformChanged:33 script:OnTriggerEnter ");

        EXPECT_TRUE(WillHandleMessage(thing, TestDerivedThing::kClassID, changed));
        EXPECT_FALSE(WillHandleMessage(thing, TestDerivedThing::kClassID, kOnTriggerEnter.messageID));
        // With only a general handler, the class's can-handle function decides.
        EXPECT_TRUE(WillHandleMessage(script, TestLevelManager::kClassID, kOnBecameVisible.messageID));
        // ScriptCanHandle accepts OnBecameVisible alone, so it turns this one down.
        // OnDidModifyMesh below is already outside what a general handler gets.
        EXPECT_FALSE(WillHandleMessage(script, TestLevelManager::kClassID, kOnBecameInvisible.messageID));
        EXPECT_FALSE(WillHandleMessage(script, TestLevelManager::kClassID, kOnDidModifyMesh.messageID));
        DestroySingleObject(thing);
        DestroySingleObject(script);
    });
}

TEST(MessageRegistry, ConflictingDefinitionsAreReportedAndTheFirstStays)
{
    InChildProcess([] {
        // Each definition clashes with a built-in in one respect: int against 56 here, then
        // "NetworkViewID" against "NetworkPlayer" with the same parameter type, then the options.
        // All start at -1 so that an assigned ID can be seen.
        static MessageIdentifier otherParameter = {"OnTriggerEnter", nullptr, -1, kMessageArgumentInt, 1};
        static MessageIdentifier otherScriptClass = {"OnServerInitialized", "NetworkViewID", -1, 100000, 1};
        static MessageIdentifier otherOptions = {"OnLayersChanged", nullptr, -1, 0, 1};
        static MessageIdentifier noID = {"OnMyOwnNotice", nullptr, -1, 0, kMessageWithoutID};
        static MessageIdentifier extra = {"AAAFirstOfAll", nullptr, -1, 0, 0};
        RegisterMessageIdentifier(otherParameter);
        RegisterMessageIdentifier(otherScriptClass);
        RegisterMessageIdentifier(otherOptions);
        RegisterMessageIdentifier(noID);
        RegisterMessageIdentifier(extra);
        // The conflicts are reported during initialization, not at registration, so capturing from
        // here on is early enough.
        ConsoleCapture console;
        InitializeMessageRegistry();
        EXPECT_TRUE(console.Contains("There are conflicting definitions of the message: OnTriggerEnter. The parameter "
                                     "of one message has to be the same across all definitions of that message."));
        EXPECT_TRUE(console.Contains("There are conflicting definitions of the message: OnServerInitialized."));
        EXPECT_TRUE(console.Contains("There are conflicting options of the message: OnLayersChanged"));
        // A clash of options has its own wording and must not also be reported as a clash of
        // parameters.
        EXPECT_FALSE(console.Contains("OnLayersChanged. The parameter"));
        EXPECT_EQ(GetMessageParameterType(FindMessageID("OnTriggerEnter")), 56);
        // A second definition shares the first one's ID; one without an ID keeps -1.
        EXPECT_EQ(otherParameter.messageID, kOnTriggerEnter.messageID);
        EXPECT_EQ(noID.messageID, -1);
        // "AAAFirstOfAll" sorts before every built-in name, so it takes ID 0 and moves the others
        // up by one.
        EXPECT_EQ(extra.messageID, 0);
        // One built-in has no ID and one new name is added: 69 - 1 + 1 = 69. The three repeated
        // names and the one without an ID add nothing.
        EXPECT_EQ(GetGameObjectMessageRegistry().GetMessageCount(), kBuiltinMessageCount);
    });
}
