// Messages by name to the script behaviours of a game object: the argument conversions to the
// method's parameter, the fallback through SetupCoroutine.InvokeMember, the parameter-count
// errors, receivers found and missing, disabled receivers, a receiver destroying its game
// object, a message method started as a coroutine; and the class-114 engine-message handler.
#include "engine/scripting/ScriptMessages.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/scripting/NativeCoroutine.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/ScriptCoroutines.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "platform/runtime/Boxing.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/ScriptCallTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// Nine significant digits tell any two floats apart, so a change of precision shows in the log:
// 0.1 as a double prints "0.1", but once it has been a float it prints "0.100000001".
std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.9g", value);
    return text;
}

// Yields null once.
class OneStepEnumerator : public System::Object, public System::Collections::IEnumerator
{
public:
    // The entry carries the step number before the increment: the first call logs "routine.0" and
    // returns true, the second logs "routine.1" and returns false, which ends the enumeration.
    bool MoveNext() override
    {
        RecordScriptCall("routine." + std::to_string(m_Step));
        return m_Step++ == 0;
    }
    // The yielded value is null, and the coroutine test expects the next step after one Frame().
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<OneStepEnumerator>& builder)
    {
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&OneStepEnumerator::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&OneStepEnumerator::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }
    int m_Step = 0;
};

// Each Take method logs its own name, most with the value it got, so one comparison of the log
// checks both which method ran and what the argument became. A message finds a method by the
// string given in RegisterClass, so a method added here needs a line there too.
class ReceiverScript : public TestMonoBehaviourBase
{
public:
    void TakeFloat(float value) { RecordScriptCall("TakeFloat(" + Number(value) + ")"); }
    void TakeDouble(double value) { RecordScriptCall("TakeDouble(" + Number(value) + ")"); }
    void TakeInt(int32_t value) { RecordScriptCall("TakeInt(" + std::to_string(value) + ")"); }
    void TakeBool(bool value) { RecordScriptCall(value ? "TakeBool(true)" : "TakeBool(false)"); }
    void TakeString(System::String* value) { RecordScriptCall("TakeString(" + System::String::ToUtf8(value) + ")"); }
    // Logs only whether a reference arrived, since the argument may be an object of any class,
    // such as a boxed int.
    void TakeObject(System::Object* value)
    {
        RecordScriptCall(value != nullptr ? "TakeObject(set)" : "TakeObject(null)");
    }
    // Logs only y. The test sends (1, 2.5, 3), so "TakeVector(2.5)" also shows that the fields
    // kept their places when the struct was unboxed.
    void TakeVector(TestVector3 value) { RecordScriptCall("TakeVector(" + Number(value.y) + ")"); }
    void TakeComponent(TestComponent*) { RecordScriptCall("TakeComponent"); }
    void NoParameters() { RecordScriptCall("NoParameters"); }
    // A message carries at most one argument, so this method can't be called by one; it serves the
    // parameter-count test.
    void TwoParameters(int32_t, int32_t) { RecordScriptCall("TwoParameters"); }
    // SelfDestroyingReceiver has a method of the same name, and the class prefix in the entry
    // tells which of the two received the message.
    void Shared() { RecordScriptCall("ReceiverScript.Shared"); }
    // Logs nothing itself. The entries come from the enumerator's MoveNext, so "routine.0" in the
    // log means that the returned object was started and not just dropped.
    System::Collections::IEnumerator* Routine() { return Runtime::New<OneStepEnumerator>(); }

    static void RegisterClass(Runtime::ClassBuilder<ReceiverScript>& builder)
    {
        builder.Method<&ReceiverScript::TakeFloat>("TakeFloat");
        builder.Method<&ReceiverScript::TakeDouble>("TakeDouble");
        builder.Method<&ReceiverScript::TakeInt>("TakeInt");
        builder.Method<&ReceiverScript::TakeBool>("TakeBool");
        builder.Method<&ReceiverScript::TakeString>("TakeString");
        builder.Method<&ReceiverScript::TakeObject>("TakeObject");
        builder.Method<&ReceiverScript::TakeVector>("TakeVector");
        builder.Method<&ReceiverScript::TakeComponent>("TakeComponent");
        builder.Method<&ReceiverScript::NoParameters>("NoParameters");
        builder.Method<&ReceiverScript::TwoParameters>("TwoParameters");
        builder.Method<&ReceiverScript::Shared>("Shared");
        builder.Method<&ReceiverScript::Routine>("Routine");
    }
};

// Destroys its own game object when it receives "Shared".
class SelfDestroyingReceiver : public TestMonoBehaviourBase
{
public:
    void Shared()
    {
        // Recorded before the destruction, so the entry is there whatever happens to the object
        // afterwards.
        RecordScriptCall("SelfDestroyingReceiver.Shared");
        // `this` is the managed object; the native behaviour behind it is needed to reach the game
        // object. Neither is used again after the destroy call.
        auto* behaviour = static_cast<Nuvra::MonoBehaviour*>(GetCachedPtrFromScriptingWrapper(this));
        DestroyObjectHighLevel(behaviour->GetGameObjectPtr());
    }
    static void RegisterClass(Runtime::ClassBuilder<SelfDestroyingReceiver>& builder)
    {
        builder.Method<&SelfDestroyingReceiver::Shared>("Shared");
    }
};

// Engine messages: a bool argument, two without arguments (the second not for disabled
// behaviours) and one with a managed object of class Component.
class EngineMessageScript : public TestMonoBehaviourBase
{
public:
    void OnApplicationPause(bool paused)
    {
        RecordScriptCall(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }
    void OnBecameVisible() { RecordScriptCall("OnBecameVisible"); }
    void OnWillRenderObject() { RecordScriptCall("OnWillRenderObject"); }
    // The parameter's class matters here: the test sends a string, which is no TestComponent, and
    // an entry from this method would mean that the mismatch was let through.
    void OnControllerColliderHit(TestComponent*) { RecordScriptCall("OnControllerColliderHit"); }
    static void RegisterClass(Runtime::ClassBuilder<EngineMessageScript>& builder)
    {
        builder.Method<&EngineMessageScript::OnApplicationPause>("OnApplicationPause");
        builder.Method<&EngineMessageScript::OnBecameVisible>("OnBecameVisible");
        builder.Method<&EngineMessageScript::OnWillRenderObject>("OnWillRenderObject");
        builder.Method<&EngineMessageScript::OnControllerColliderHit>("OnControllerColliderHit");
    }
};

// Gives every test a fresh host game object with one ReceiverScript on it and an empty call log.
class ScriptMessagesTest : public ScriptCallTest
{
protected:
    ScriptMessagesTest()
    {
        // googletest constructs the fixture anew for each test, while the metadata registry lasts
        // for the whole process, so the classes are registered only the first time.
        static bool registered = false;
        if (!registered)
        {
            registered = true;
            Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage(kScriptTestAssembly);
            // The namespace "Tests.Messages" keeps these classes apart from the shared ones in
            // "Tests", so FindScriptTestClass, which searches only "Tests", doesn't find them.
            Runtime::RegisterClass<OneStepEnumerator, System::Object>(tests, "Tests.Messages", "OneStepEnumerator");
            Runtime::RegisterClass<ReceiverScript, TestMonoBehaviourBase>(tests, "Tests.Messages", "ReceiverScript");
            Runtime::RegisterClass<EngineMessageScript, TestMonoBehaviourBase>(tests, "Tests.Messages", "EngineMessageScript");
            Runtime::RegisterClass<SelfDestroyingReceiver, TestMonoBehaviourBase>(tests, "Tests.Messages",
                                                                                "SelfDestroyingReceiver");
        }
        m_Host = NewGameObject("Host");
        m_Receiver = AddScript(*m_Host, Runtime::ClassOf<ReceiverScript>());
        // Drops whatever was recorded while the host was set up, so that a test compares only its
        // own calls.
        TakeLog();
    }

    Nuvra::GameObject* m_Host = nullptr;
    // The behaviour whose instance ID the logged errors must carry.
    Nuvra::MonoBehaviour* m_Receiver = nullptr;
};
} // namespace

TEST_F(ScriptMessagesTest, ArgumentIsConvertedToTheParameter)
{
    TestVector3 vector{1.0f, 2.5f, 3.0f};
    struct Case
    {
        const char* method;
        System::Object* argument;
        const char* received;
    };
    // Floating-point values lose their fraction toward zero on the way to an int: 2.75 gives 2 and
    // -2.75 gives -2, not -3. NaN gives 0. A method without parameters is still called when an
    // argument is sent, and the argument is dropped.
    const Case cases[] = {
        {"TakeFloat", Runtime::Box<int32_t>(3), "TakeFloat(3)"},
        {"TakeFloat", Runtime::Box<double>(0.1), "TakeFloat(0.100000001)"},
        {"TakeFloat", Runtime::Box<float>(1.25f), "TakeFloat(1.25)"},
        {"TakeDouble", Runtime::Box<int32_t>(-7), "TakeDouble(-7)"},
        {"TakeDouble", Runtime::Box<float>(0.1f), "TakeDouble(0.100000001)"},
        {"TakeInt", Runtime::Box<float>(2.75f), "TakeInt(2)"},
        {"TakeInt", Runtime::Box<double>(-2.75), "TakeInt(-2)"},
        {"TakeInt", Runtime::Box<int32_t>(41), "TakeInt(41)"},
        // Out of the int range: saturated (a plain cast would be undefined).
        {"TakeInt", Runtime::Box<float>(1e20f), "TakeInt(2147483647)"},
        {"TakeInt", Runtime::Box<double>(-1e300), "TakeInt(-2147483648)"},
        {"TakeInt", Runtime::Box<float>(std::nanf("")), "TakeInt(0)"},
        {"TakeBool", Runtime::Box<bool>(true), "TakeBool(true)"},
        {"TakeString", CreateScriptingString("hi"), "TakeString(hi)"},
        {"TakeObject", Runtime::Box<int32_t>(1), "TakeObject(set)"},
        {"TakeVector", Runtime::Box<TestVector3>(vector), "TakeVector(2.5)"},
        {"NoParameters", Runtime::Box<int32_t>(1), "NoParameters"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.method);
        // A new capture for each case, so a message logged by one case isn't counted in the next.
        LogCapture capture;
        EXPECT_TRUE(Scripting::SendScriptingMessage(*m_Host, c.method, c.argument));
        EXPECT_EQ(TakeLog(), Log({c.received}));
        EXPECT_TRUE(capture.Messages().empty());
    }
}

TEST_F(ScriptMessagesTest, UnconvertibleArgumentGoesThroughInvokeMember)
{
    struct Case
    {
        const char* method;
        System::Object* argument;
    };
    // A string to a class parameter or to an int one; a bool to an int (no primitive conversion).
    const Case cases[] = {{"TakeComponent", CreateScriptingString("not a component")},
                          {"TakeInt", CreateScriptingString("12")},
                          {"TakeInt", Runtime::Box<bool>(true)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.method);
        LogCapture capture;
        // True although TakeComponent or TakeInt itself never runs: the result says that a
        // receiver was found, not that the call succeeded.
        EXPECT_TRUE(Scripting::SendScriptingMessage(*m_Host, c.method, c.argument));
        // The fallback's entry is the only one. A "TakeInt(12)" or "TakeInt(1)" beside it would
        // mean that the argument had been converted after all.
        EXPECT_EQ(TakeLog(), Log({"SetupCoroutine.InvokeMember(" + std::string(c.method) + ")"}));
        // Fatal, because the next checks index the first message.
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_NE(capture.Messages()[0].text.find("InvokeMember failed"), std::string::npos);
        EXPECT_EQ(capture.Messages()[0].instanceID, m_Receiver->GetInstanceID());
    }
}

TEST_F(ScriptMessagesTest, ParameterCountMismatchIsLoggedAndNothingIsCalled)
{
    struct Case
    {
        const char* method;
        System::Object* argument;
        const char* text;
    };
    // A null argument counts as no argument, so TakeInt gets zero of the one parameter it
    // requires. TwoParameters gets one of two, and the wording changes from "no parameters" to "1
    // parameter".
    const Case cases[] = {
        {"TakeInt", nullptr,
         "Failed to call function TakeInt of class ReceiverScript\nCalling function TakeInt with no parameters but the "
         "function requires 1."},
        {"TwoParameters", Runtime::Box<int32_t>(1),
         "Failed to call function TwoParameters of class ReceiverScript\nCalling function TwoParameters with 1 "
         "parameter but the function requires 2."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.method);
        LogCapture capture;
        EXPECT_TRUE(Scripting::SendScriptingMessage(*m_Host, c.method, c.argument)) << "a receiver was found";
        // An empty log rules out the InvokeMember fallback as well as the method itself, since
        // both would leave an entry.
        EXPECT_EQ(TakeLog(), Log{});
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_EQ(capture.Messages()[0].text, c.text);
        EXPECT_EQ(capture.Messages()[0].mode, kLogError);
        EXPECT_EQ(capture.Messages()[0].instanceID, m_Receiver->GetInstanceID());
    }
}

TEST_F(ScriptMessagesTest, ReceiversFoundMissingAndDisabled)
{
    LogCapture capture;
    EXPECT_FALSE(Scripting::SendScriptingMessage(*m_Host, "NoSuchMethod", nullptr));
    EXPECT_TRUE(capture.Messages().empty()) << "a missing receiver is the caller's to report";

    // A second behaviour of the same class on the same game object, so a delivery to both leaves
    // two equal entries.
    Nuvra::MonoBehaviour* second = AddScript(*m_Host, Runtime::ClassOf<ReceiverScript>());
    second->SetEnabled(false);
    // Clears what adding and disabling the second behaviour may have recorded.
    TakeLog();
    EXPECT_TRUE(Scripting::SendScriptingMessage(*m_Host, EngineString("Shared"), nullptr));
    EXPECT_EQ(TakeLog(), Log({"ReceiverScript.Shared", "ReceiverScript.Shared"})) << "disabled ones receive too";

    // Both behaviours still have the method, but the game object is now inactive. The send finds
    // no receiver, so false covers this case as well as an unknown method name.
    m_Host->Deactivate(0);
    EXPECT_FALSE(Scripting::SendScriptingMessage(*m_Host, "Shared", nullptr));
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(ScriptMessagesTest, ReceiverDestroyingItsGameObjectEndsTheSend)
{
    // A separate game object, since it doesn't survive the send; the pointer must not be used
    // after it.
    Nuvra::GameObject* doomed = NewGameObject("Doomed");
    // The order of the two scripts is the point of the test. The destroying one comes first, so
    // the missing "ReceiverScript.Shared" shows that the send stopped. The other way round, that
    // entry would be logged before the destruction and prove nothing.
    AddScript(*doomed, Runtime::ClassOf<SelfDestroyingReceiver>());
    AddScript(*doomed, Runtime::ClassOf<ReceiverScript>());
    TakeLog();
    EXPECT_TRUE(Scripting::SendScriptingMessage(*doomed, "Shared", nullptr));
    EXPECT_EQ(TakeLog(), Log({"SelfDestroyingReceiver.Shared"}));
}

TEST_F(ScriptMessagesTest, MessageMethodReturningAnEnumeratorRunsAsACoroutine)
{
    // The first step runs inside the send, before any frame passes, which is why "routine.0" is
    // already in the log on the next line.
    EXPECT_TRUE(Scripting::SendScriptingMessage(*m_Host, "Routine", nullptr));
    EXPECT_EQ(TakeLog(), Log({"routine.0"}));
    // Still listed because the first MoveNext returned true; the coroutine is waiting for the next
    // frame.
    ASSERT_FALSE(m_Receiver->GetCoroutineList().IsEmpty());
    // One frame runs the second step. It logs "routine.1" and returns false, and the finished
    // coroutine leaves the list.
    Frame();
    EXPECT_EQ(TakeLog(), Log({"routine.1"}));
    EXPECT_TRUE(m_Receiver->GetCoroutineList().IsEmpty());
}

// The message IDs are assigned once per process: this runs in a child process that initialises
// the message registry before it makes its behaviours.
static std::string DeliverEngineMessages()
{
    InitializeMessageRegistry();
    Nuvra::GameObject* gameObject = CreateGameObject("Listener", nullptr);
    Nuvra::MonoBehaviour* enabled = nullptr;
    Nuvra::MonoBehaviour* disabled = nullptr;
    // Loops over the addresses of the two pointers, so one body fills both variables with
    // behaviours of the same class; they differ only in the enabled state set below.
    for (Nuvra::MonoBehaviour** slot : {&enabled, &disabled})
    {
        Nuvra::Object* object =
            Nuvra::Object::Produce(Nuvra::MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        Nuvra::Object::AllocateAndAssignInstanceID(object);
        *slot = static_cast<Nuvra::MonoBehaviour*>(object);
        (*slot)->AssignScriptForClass(Runtime::ClassOf<EngineMessageScript>());
        gameObject->AddComponentInternal(**slot);
    }
    disabled->SetEnabled(false);
    ScriptCallLog().clear();

    // Looked up by name, since the numeric IDs exist only once the registry has been initialised.
    const int32_t pause = FindMessageID("OnApplicationPause");
    const int32_t visible = FindMessageID("OnBecameVisible");
    const int32_t willRender = FindMessageID("OnWillRenderObject");
    const int32_t colliderHit = FindMessageID("OnControllerColliderHit");
    MessageData none;
    MessageData paused = MessageData::FromBool(100001, true);
    // EngineMessageScript has OnApplicationPause but no OnApplicationQuit, so the answer has to be
    // yes for the first and no for the second.
    if (!Scripting::CanHandleScriptMessage(enabled, pause, paused) ||
        Scripting::CanHandleScriptMessage(enabled, FindMessageID("OnApplicationQuit"), none))
        return "can-handle answers by the method table";
    for (Nuvra::MonoBehaviour* behaviour : {enabled, disabled})
    {
        Scripting::HandleScriptMessage(behaviour, pause, paused);
        Scripting::HandleScriptMessage(behaviour, visible, none);
        Scripting::HandleScriptMessage(behaviour, willRender, none);
    }
    // The first three entries come from the enabled behaviour and the last two from the disabled
    // one, which gets the same three messages but must not run OnWillRenderObject.
    const std::vector<std::string> expected = {"OnApplicationPause(true)", "OnBecameVisible", "OnWillRenderObject",
                                               "OnApplicationPause(true)", "OnBecameVisible"};
    if (ScriptCallLog() != expected)
        return "deliveries (flag 4 keeps disabled behaviours out)";

    ScriptCallLog().clear();
    LogCapture capture;
    // A managed string for a method that takes a Component: the handler has to compare the
    // classes, leave the method uncalled and log one error naming both.
    MessageData wrongClass = MessageData::FromPointer(100003, CreateScriptingString("not a hit"));
    Scripting::HandleScriptMessage(enabled, colliderHit, wrongClass);
    // The size is tested before the first message is read, so an empty capture ends the condition
    // early instead of being indexed.
    if (!ScriptCallLog().empty() || capture.Messages().size() != 1 ||
        capture.Messages()[0].text !=
            "OnControllerColliderHit couldn't be called because the expected parameter Component doesn't match String." ||
        capture.Messages()[0].mode != kLogError || capture.Messages()[0].instanceID != enabled->GetInstanceID())
        return "managed argument of the wrong class: " +
               (capture.Messages().empty() ? std::string("no message") : capture.Messages()[0].text);
    return "";
}

[[noreturn]] static void ExitWithDeliveryResult()
{
    // Turns the text of the failed check into an exit code, the only result the parent test
    // compares, and prints it to stderr for whoever reads a failure.
    const std::string failure = DeliverEngineMessages();
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::exit(failure.empty() ? 0 : 1);
}

TEST_F(ScriptMessagesTest, EngineMessagesReachTheCachedMethods)
{
    // The statement runs in a child process, so the message registry it initialises and the
    // objects it creates don't reach the other tests.
    EXPECT_EXIT(ExitWithDeliveryResult(), testing::ExitedWithCode(0), "");
}
