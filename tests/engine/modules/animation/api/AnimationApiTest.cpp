// The legacy animation script classes through their internal calls, and clip events handed to
// script behaviours: the argument each parameter type receives, the refused signatures, the script
// AnimationEvent record, coroutines started from handlers and immediate destruction held off.
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/animation/Animation.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/animation/Animation.h"
#include "engine/scripting/api/core/NuvraException.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/modules/animation/api/AnimationApiScripts.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tools/animation/LegacyAnimationFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace animationfixtures;

namespace
{
// Makes a new managed string on each call, so lookups by name compare text and not object
// identity.
System::String* S(const char* text)
{
    return System::String::NewUtf8(text);
}

// The hierarchy prefab with an Animation and an EventReceiver on its root, clips "Walk" and "Run"
// (legacy, one second, the arm rising) and the script manager with its class tables.
class AnimationApiTest : public testing::Test
{
protected:
    AnimationApiTest()
    {
        // The manager has to be current and its tables filled before a component or a script
        // object is made.
        SetScriptingManager(&m_Scripting);
        m_Scripting.FillCommonTable();
        m_Scripting.RebuildClassTables();
        animation = static_cast<Animation*>(
            AddComponentWithClassID(*prefab.root, Animation::kClassID, nullptr, nullptr, nullptr));
        // With automatic play off, a state is enabled only by what the test itself does.
        animation->m_PlayAutomatically = false;
        // Clip appends to the animation's list, so the component must exist by now. The order
        // gives Walk index 0 and Run index 1.
        walk = &Clip("Walk");
        run = &Clip("Run");
        // The log is static and would otherwise still hold the entries of the previous test.
        EventReceiver::Log().clear();
    }
    ~AnimationApiTest() override
    {
        // The hierarchy goes first, taking along the Animation that refers to the clips; then the
        // clips, and the current manager is reset last, so it is still there during the
        // destruction. Nothing here uses the animation pointer, which a test may have set to null.
        DestroyHierarchyPrefab(prefab);
        for (AnimationClip* clip : m_Clips)
            DestroySingleObject(clip);
        SetScriptingManager(nullptr);
    }

    AnimationClip& Clip(const char* name)
    {
        auto* clip = static_cast<AnimationClip*>(
            Nuvra::Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        // The id must be assigned before the clip is added below, because the animation stores
        // clips by instance id.
        Nuvra::Object::AllocateAndAssignInstanceID(clip);
        clip->SetName(name);
        clip->m_Legacy = true;
        // Keys at 0 and 1 second give the clip the length of one second that the tests count on;
        // at that length normalized time equals time in seconds.
        AddPositionCurve(*clip, "Arm", {{0.0f, 0.0f}, {1.0f, 1.0f}});
        // Run after the legacy flag and the curve are set, so that the clip is prepared from its
        // final data.
        clip->OnAfterLoad(kLoadModeFromFile);
        animation->m_Animations.PushBack(clip->GetInstanceID());
        m_Clips.push_back(clip);
        return *clip;
    }
    // Builds a script component by hand: create the object, give it an id, bind it to the class,
    // then attach it to the root. The class is looked up by name, so RegisterAnimationApiScripts
    // must have run before.
    Nuvra::MonoBehaviour& AddReceiver()
    {
        ScriptingClassPtr klass = GetScriptingClass(OpenScriptingImage("AnimationApiTests"), "Tests", "EventReceiver");
        auto* behaviour = static_cast<Nuvra::MonoBehaviour*>(
            Nuvra::Object::Produce(Nuvra::MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        Nuvra::Object::AllocateAndAssignInstanceID(behaviour);
        behaviour->AssignScriptForClass(klass);
        prefab.root->AddComponentInternal(*behaviour);
        return *behaviour;
    }
    NuvraEngine::Animation* Api() { return reinterpret_cast<NuvraEngine::Animation*>(Scripting::WrapperForObject(animation)); }
    // Answers null once the native state is gone, so callers compare the result before using it.
    static ::AnimationState* Native(NuvraEngine::AnimationState* state)
    {
        return static_cast<::AnimationState*>(state->GetNativePtr());
    }

    // Built by its initializer, before the constructor body adds the Animation to its root.
    HierarchyPrefab prefab = BuildHierarchyPrefab();
    Animation* animation = nullptr;
    AnimationClip* walk = nullptr;
    AnimationClip* run = nullptr;

private:
    ScriptingManager m_Scripting;
    std::vector<AnimationClip*> m_Clips;
};

std::string ExceptionText(System::Exception* exception)
{
    return System::String::ToUtf8(exception->GetMessage());
}
} // namespace

TEST_F(AnimationApiTest, ComponentAndStateCallsReachTheNativeStates)
{
    NuvraEngine::Animation* api = Api();
    ASSERT_NE(api, nullptr);
    EXPECT_TRUE(api->Play(S("Walk")));
    ::AnimationState* native = animation->GetState("Walk");
    ASSERT_NE(native, nullptr);
    EXPECT_TRUE(native->IsEnabled());

    NuvraEngine::AnimationState* state = api->get_Item(S("Walk"));
    ASSERT_NE(state, nullptr);
    // The script object must wrap the very state that the component holds; otherwise the setters
    // below would change something else.
    EXPECT_EQ(Native(state), native);
    EXPECT_EQ(api->get_Item(S("Walk")), state) << "one script object per state";
    // An unknown name answers null and does not raise, unlike an index out of range.
    EXPECT_EQ(api->get_Item(S("Swim")), nullptr);

    state->set_weight(0.25f);
    state->set_speed(2.0f);
    state->set_normalizedTime(0.5f);
    EXPECT_FLOAT_EQ(native->weight, 0.25f);
    EXPECT_FLOAT_EQ(native->GetSpeed(), 2.0f);
    // Half of a clip of one second is 0.5 seconds.
    EXPECT_DOUBLE_EQ(native->GetTime(), 0.5);
    EXPECT_FLOAT_EQ(state->get_length(), 1.0f);
    api->Rewind(S("Walk"));
    EXPECT_DOUBLE_EQ(native->GetTime(), 0.0);
    state->set_enabled(false);
    EXPECT_FALSE(native->IsEnabled());

    // The whole frame range and no loop frame when only a name is given.
    api->AddClip(reinterpret_cast<NuvraEngine::AnimationClip*>(Scripting::WrapperForObject(walk)), S("Copy"));
    ::AnimationState* copy = animation->GetState("Copy");
    ASSERT_NE(copy, nullptr);
    // "Copy" is a further state for the walk clip, and it has the clip's full second because no
    // frame range was given.
    EXPECT_FLOAT_EQ(copy->GetLength(), 1.0f);
    EXPECT_FLOAT_EQ(reinterpret_cast<NuvraEngine::AnimationClip*>(Scripting::WrapperForObject(run))->get_length(), 1.0f);

    // The enumerator asks for the count on every step.
    std::vector<std::string> names;
    System::Collections::IEnumerator* states = api->GetEnumerator();
    while (states->MoveNext())
        names.push_back(Native(static_cast<NuvraEngine::AnimationState*>(states->get_Current()))->GetName());
    // Walk, Run and the added Copy.
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(api->GetStateCount(), 3);
}

TEST_F(AnimationApiTest, OutOfBoundsIndicesGoneStatesAndNullReceiversRaise)
{
    NuvraEngine::Animation* api = Api();
    // The fixture has two states, at 0 and 1, so 2 is the first index past the end; -1 covers the
    // lower side.
    for (int32_t index : {-1, 2, 1000})
    {
        try
        {
            api->GetStateAtIndex(index);
            // Reached only when the call above did not raise. Managed exceptions are thrown as
            // pointers, which is why the handlers catch pointer types.
            ADD_FAILURE() << "index " << index << " answered";
        }
        catch (NuvraEngine::NuvraException* exception)
        {
            EXPECT_EQ(ExceptionText(exception), "Animation State out of bounds!");
        }
    }
    NuvraEngine::AnimationState* state = api->GetStateAtIndex(1);
    ASSERT_NE(state, nullptr);

    // The component goes away with its states: the state object no longer reaches one.
    DestroyObjectHighLevel(animation);
    // Cleared because the component no longer exists; the script objects stay usable and are what
    // the rest examines.
    animation = nullptr;
    EXPECT_EQ(state->GetNativePtr(), nullptr);
    try
    {
        state->set_weight(1.0f);
        ADD_FAILURE() << "a gone state answered";
    }
    catch (System::NullReferenceException* exception)
    {
        EXPECT_EQ(ExceptionText(exception), "GetRef");
    }
    // The component's script object has lost its native side as well, so its calls raise in the
    // same way as those of the state.
    EXPECT_THROW(api->Play(S("Walk")), System::NullReferenceException*);
    EXPECT_THROW(api->GetStateCount(), System::NullReferenceException*);
}

TEST_F(AnimationApiTest, EventHandlersReceiveTheArgumentOfTheirParameterType)
{
    AddReceiver();
    AnimationEvent event;
    event.time = 0.5f;
    event.stringParameter = "hello";
    event.floatParameter = 1.5f;
    // Used for both integers and enums: 7 is also the value of EventKind::Large, so OnInt and
    // OnKind show the same number.
    event.intParameter = 7;
    ::AnimationState* state = animation->GetState("Walk");
    struct Case
    {
        const char* function;
        int32_t reference;  // 0 none, 1 the arm's transform, 2 the walk clip
        const char* logged; // null: refused with the signature message
    };
    const int32_t armID = prefab.arm->GetInstanceID();
    // OnKind with a reference shows that the object is ignored when the parameter is an enum.
    // OnTransform covers three outcomes: no reference passes null, the arm's transform is handed
    // over, and a clip, being of the wrong type, is refused.
    const Case cases[] = {
        {"OnPlain", 0, "plain"},
        {"OnFloat", 0, "float 1.50"},
        {"OnInt", 0, "int 7"},
        {"OnString", 0, "string hello"},
        {"OnKind", 0, "kind 7"},
        {"OnKind", 1, "kind 7"},
        {"OnEvent", 1, "event OnEvent at 0.50 data hello legacy yes sender set object set"},
        {"OnTransform", 0, "transform null"},
        {"OnTransform", 1, "transform Arm"},
        {"OnTransform", 2, nullptr},
        {"OnBool", 0, nullptr},
        {"OnTwo", 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.function) + " reference " + std::to_string(c.reference));
        // A new capture for each case, so the message counts below start from zero.
        LogCapture log;
        EventReceiver::Log().clear();
        event.functionName = c.function;
        event.objectReferenceParameter = c.reference == 1 ? armID : c.reference == 2 ? walk->GetInstanceID() : 0;
        // True even for the refused signatures: the result does not say that the handler ran, so
        // the log has to be checked.
        EXPECT_TRUE(FireAnimationEvent(event, *animation, state));
        if (c.logged != nullptr)
        {
            EXPECT_EQ(EventReceiver::Log(), std::vector<std::string>{c.logged});
            EXPECT_EQ(log.Messages().size(), 0u);
        }
        else
        {
            EXPECT_TRUE(EventReceiver::Log().empty());
            ASSERT_EQ(log.Messages().size(), 1u);
            EXPECT_EQ(log.Messages()[0].text,
                      "Failed to call AnimationEvent " + std::string(c.function) +
                          " of class EventReceiver.\nThe function must have either 0 or 1 parameters and the parameter "
                          "can only be: string, float, int, enum, Object and AnimationEvent.");
        }
        EXPECT_EQ(event.stateSender, nullptr) << "runtime fields are cleared after delivery";
    }
}

TEST_F(AnimationApiTest, TheScriptEventCarriesTheAnimatorRecordsAndItsSource)
{
    AddReceiver();
    AnimationEvent event;
    event.functionName = "OnEvent";
    // The values differ so that a mixed-up field would show: 13, the third, is what m_FullPath
    // must return below.
    const NuvraEngine::AnimatorStateInfo stateInfo{11, 12, 13, 0.5f, 2.0f, 1.0f, 1.0f, 14, 1};
    const NuvraEngine::AnimatorClipInfo clipInfo{99, 0.75f};

    // An animator's delivery: no legacy sender, so reading it logs and answers null.
    LogCapture log;
    // A null state together with the two records marks the event as coming from an animator.
    EXPECT_TRUE(FireAnimationEvent(event, *animation, nullptr, &stateInfo, &clipInfo));
    // The two spaces after "data" are the empty string parameter. Both the sender and the object
    // are null.
    EXPECT_EQ(EventReceiver::Log(),
              std::vector<std::string>{"event OnEvent at 0.00 data  legacy no sender null object null"});
    // The one message comes from the handler reading the legacy sender, not from the delivery
    // itself.
    EXPECT_EQ(log.Messages().size(), 1u);

    // An event made by script has no source yet, so it counts as fired by neither system, and its
    // strings are empty, not null.
    auto* fresh = Runtime::New<NuvraEngine::AnimationEvent>();
    EXPECT_NE(fresh->get_functionName(), nullptr);
    EXPECT_EQ(System::String::ToUtf8(fresh->get_stringParameter()), "");
    EXPECT_FALSE(fresh->get_isFiredByLegacy());
    EXPECT_FALSE(fresh->get_isFiredByAnimator());
    // The source is set by hand before the state record is read, which makes the event pass for
    // one delivered by an animator.
    fresh->m_Source = NuvraEngine::AnimationEvent::kSourceAnimator;
    fresh->m_AnimatorStateInfo = stateInfo;
    EXPECT_EQ(fresh->get_animatorStateInfo().m_FullPath, 13);
    // The hash is taken from the function name, so a null name raises.
    fresh->m_FunctionName = nullptr;
    EXPECT_THROW(fresh->GetHashCode(), System::NullReferenceException*);
}

TEST_F(AnimationApiTest, HandlersStartCoroutinesAndCannotDestroyImmediately)
{
    AddReceiver();
    AnimationEvent event;
    event.functionName = "OnRoutine";
    EXPECT_TRUE(FireAnimationEvent(event, *animation, nullptr));
    // Both entries are there as soon as the delivery returns, so the routine's first step runs
    // within it and not on a later frame.
    EXPECT_EQ(EventReceiver::Log(), (std::vector<std::string>{"routine made", "routine step"}));

    EventReceiver::Log().clear();
    event.functionName = "OnDestroyNow";
    // Checked beforehand, so that "destroy disallowed" can be put down to the delivery and not to
    // a flag left set earlier.
    ASSERT_FALSE(IsImmediateDestroyDisallowed());
    EXPECT_TRUE(FireAnimationEvent(event, *animation, nullptr));
    EXPECT_EQ(EventReceiver::Log(), std::vector<std::string>{"destroy disallowed"});
    EXPECT_FALSE(IsImmediateDestroyDisallowed()) << "restored after the handler";
}

TEST_F(AnimationApiTest, AStateStepDeliversToScriptsOncePerLoop)
{
    AddReceiver();
    // Repeating is what brings the event round again; with a length of one second it falls due at
    // 0.9, 1.9 and so on.
    walk->m_WrapMode = kWrapRepeat;
    AnimationEvent at{};
    at.time = 0.9f;
    at.functionName = "OnFloat";
    at.floatParameter = 0.9f;
    walk->m_Events.push_back(at);
    // The clip was already loaded by the fixture, so it is prepared again now that its wrap mode
    // and events have changed.
    walk->OnAfterLoad(kLoadModeFromFile);
    animation->Play("Walk");
    // The step from 0.5 to 1.1 passes 0.9 and the step from 1.5 to 1.95 passes 1.9, which gives
    // two deliveries. The steps to 1.5 and to 2.2 pass no event time, although the latter enters a
    // new loop, so they must add nothing.
    for (double now : {0.0, 0.5, 1.1, 1.5, 1.95, 2.2})
        animation->UpdateAnimation(now);
    EXPECT_EQ(EventReceiver::Log(), (std::vector<std::string>{"float 0.90", "float 0.90"}));
}
