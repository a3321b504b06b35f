// Coroutines of script behaviours driven by a fake clock: the waits (null, seconds, another
// coroutine, an asynchronous operation), the first step at start, stopping by enumerator, by record and all at once
// (deactivation), the start refusals and their messages, exceptions in a step, the record's
// life with a managed Coroutine object, and Start running as a coroutine across frames.
#include "engine/scripting/ScriptCoroutines.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/scripting/NativeCoroutine.h"
#include "engine/scripting/ManagedHandle.h"
#include "engine/serialize/assets/AsyncOperation.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/ScriptCallTestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// A scripted enumerator: each MoveNext logs "<label>.<step>" and takes the next plan letter:
// 'n' yields null, 'w' a WaitForSeconds of `seconds`, 'c' starts `inner` on the owner and
// yields its Coroutine, 'g' yields `given`, 'o' a plain object, 'x' throws, 's' stops itself
// and 'd' destroys the owner's game object (both then yield null); past the plan it answers
// false.
class PlanEnumerator : public System::Object, public System::Collections::IEnumerator
{
public:
    // Performs one step of the plan. The script call log, in which each call leaves an entry, is
    // what the tests compare.
    bool MoveNext() override
    {
        // Logged before the end test, so the call that answers false shows up as well: the plan
        // "nn" gives steps 0, 1 and 2.
        ScriptCallLog().push_back(std::string(m_Label) + "." + std::to_string(m_Step));
        if (m_Step >= int(std::strlen(m_Plan)))
            return false;
        // The step moves on before the action runs, because the action may stop this coroutine,
        // destroy its owner or throw.
        const char letter = m_Plan[m_Step++];
        // Clears the previous yield; letters that set nothing therefore yield null.
        m_Current = nullptr;
        switch (letter)
        {
        case 'w':
            m_Current = NewWaitForSeconds(m_Seconds);
            break;
        case 'c':
            // The inner coroutine takes its first step inside this call, so "inner.0" is logged
            // before the outer step has returned.
            m_Current = Scripting::StartCoroutine(*m_Owner, m_Inner);
            break;
        case 'o':
            m_Current = Runtime::New<System::Object>();
            break;
        case 'g':
            m_Current = m_Given;
            break;
        case 's':
            // Stops the coroutine whose `MoveNext` is still on the stack. The step then returns
            // true as usual, and the caller must not schedule it again.
            Scripting::StopCoroutineByEnumerator(*m_Owner, this);
            break;
        case 'd':
            DestroyObjectHighLevel(m_Owner->GetGameObjectPtr());
            break;
        case 'x':
            // No break is needed, as the exception leaves the function.
            Runtime::ThrowInvalidOperation("step failed");
        default:
            break;
        }
        return true;
    }
    System::Object* get_Current() override { return m_Current; }

    // Declares the interface and its methods to the runtime, which is how a class written in C++
    // can serve as a managed enumerator.
    static void RegisterClass(Runtime::ClassBuilder<PlanEnumerator>& builder)
    {
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&PlanEnumerator::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&PlanEnumerator::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

    // Label and plan are borrowed pointers and must outlive the enumerator; the tests pass string
    // literals.
    const char* m_Label = "";
    const char* m_Plan = "";
    float m_Seconds = 0.0f;
    // Needed by the letters 'c', 's' and 'd', which use it without a null check. Plans without
    // them may leave it null.
    Nuvra::MonoBehaviour* m_Owner = nullptr;
    System::Object* m_Inner = nullptr;
    System::Object* m_Given = nullptr;
    System::Object* m_Current = nullptr;
    // Index of the next plan letter and also the number logged. It lives in the enumerator, so two
    // records running the same enumerator share it.
    int m_Step = 0;
};

// An operation the test completes by hand.
class ManualOperation : public AsyncOperation
{
public:
    bool IsDone() const override { return m_Done; }
    float GetProgress() const override { return m_Done ? 1.0f : 0.0f; }
    // Setting this resumes nobody: the waiter runs when the test calls `InvokeCoroutineCallback`.
    bool m_Done = false;
};

// The managed wrapper of an engine operation.
System::Object* WrapOperation(AsyncOperation& operation)
{
    const ScriptingClassPtr klass = GetScriptingManager().GetCommonClass(kCommonClass_AsyncOperation);
    System::Object* wrapper = CreateScriptingObject(klass);
    // The native pointer goes straight into the wrapper's "m_Ptr", at the offset looked up by
    // name. No reference is taken, so the operation has to outlive the use of its wrapper.
    const ScriptingFieldPtr field = GetScriptingFieldByName(klass, "m_Ptr");
    *reinterpret_cast<void**>(reinterpret_cast<char*>(wrapper) + GetScriptingFieldOffset(field)) = &operation;
    return wrapper;
}

// Not an enumerator: starting it must fail.
class NotAnEnumerator : public System::Object
{
};

// Start is a coroutine: it yields null twice.
class CoroutineStartScript : public TestMonoBehaviourBase
{
public:
    // Called by the engine like any script's Start; it runs no step itself but returns a new
    // enumerator, which the engine then drives. The owner can stay unset because 'n' does not use
    // it.
    System::Collections::IEnumerator* Start()
    {
        PlanEnumerator* routine = Runtime::New<PlanEnumerator>();
        routine->m_Label = "start";
        routine->m_Plan = "nn";
        return routine;
    }
    static void RegisterClass(Runtime::ClassBuilder<CoroutineStartScript>& builder)
    {
        builder.Method<&CoroutineStartScript::Start>("Start");
    }
};

// A script without methods, to own coroutines started from the test.
class CoroutineHostScript : public TestMonoBehaviourBase
{
};

void RegisterCoroutineTestClasses()
{
    // The fixture is built anew for each test, while the classes belong to the process and are
    // registered once.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage(kScriptTestAssembly);
    Runtime::RegisterClass<PlanEnumerator, System::Object>(tests, "Tests.Coroutines", "PlanEnumerator");
    Runtime::RegisterClass<NotAnEnumerator, System::Object>(tests, "Tests.Coroutines", "NotAnEnumerator");
    // The base class must be named here too, so that the runtime sees the script as a behaviour.
    Runtime::RegisterClass<CoroutineStartScript, TestMonoBehaviourBase>(tests, "Tests.Coroutines", "CoroutineStartScript");
    Runtime::RegisterClass<CoroutineHostScript, TestMonoBehaviourBase>(tests, "Tests.Coroutines", "CoroutineHostScript");
}

class CoroutineTest : public ScriptCallTest
{
protected:
    // Gives each test an active host with one script that has no methods, so the log holds nothing
    // but the steps of coroutines.
    CoroutineTest()
    {
        RegisterCoroutineTestClasses();
        m_Host = NewGameObject("Host");
        // Kept because a plan may destroy the host: the ID can still be looked up then, while
        // `m_Host` must not be used.
        m_HostID = m_Host->GetInstanceID();
        m_Behaviour = AddScript(*m_Host, Runtime::ClassOf<CoroutineHostScript>());
        // Drops what the set-up logged.
        TakeLog();
    }
    ~CoroutineTest() override
    {
        // Without the scripting API's finalizer, the test releases the managed Coroutine
        // objects it kept itself.
        if (Nuvra::Object::IDToPointer(m_HostID) != nullptr)
            m_Host->Deactivate(0);
        // Runs after the deactivation, so the coroutines have been stopped before the managed side
        // lets go of their records.
        for (uint32_t handle : m_Wrappers)
        {
            // The record is reached through the handle's target, so it must be released before the
            // handle; afterwards there would be no way back to it.
            NativeCoroutine::ReleaseManagedCoroutineHandle(Scripting::GetCoroutineRecordFromManaged(ManagedHandle::GetTarget(handle)));
            ManagedHandle::Release(handle);
        }
    }

    // The owner is the current `m_Behaviour`; after the host has been replaced, plans must be made
    // anew.
    PlanEnumerator* NewPlan(const char* label, const char* plan, float seconds = 0.0f)
    {
        PlanEnumerator* routine = Runtime::New<PlanEnumerator>();
        routine->m_Label = label;
        routine->m_Plan = plan;
        routine->m_Seconds = seconds;
        routine->m_Owner = m_Behaviour;
        return routine;
    }
    // Starts on the fixture's behaviour and keeps the result alive for the clean-up. Null means
    // that the start was refused or that the coroutine ended within its first step, and then there
    // is nothing to keep.
    System::Object* Start(System::Object* enumerator)
    {
        System::Object* wrapper = Scripting::StartCoroutine(*m_Behaviour, enumerator);
        if (wrapper != nullptr)
            m_Wrappers.push_back(ManagedHandle::Acquire(wrapper));
        return wrapper;
    }
    // Counts by walking the behaviour's own list of records, so the behaviour must still exist.
    int ListedCoroutines()
    {
        int count = 0;
        for (NativeCoroutine* record = m_Behaviour->GetCoroutineList().First(); record != nullptr;
             record = m_Behaviour->GetCoroutineList().After(record))
            ++count;
        return count;
    }

    Nuvra::GameObject* m_Host = nullptr;
    int32_t m_HostID = 0;
    Nuvra::MonoBehaviour* m_Behaviour = nullptr;
    // Handles keep the managed Coroutine objects alive for the test's clean-up.
    std::vector<uint32_t> m_Wrappers;
};
} // namespace

TEST_F(CoroutineTest, YieldNullResumesAtEachNextFrameUntilMoveNextAnswersFalse)
{
    System::Object* wrapper = Start(NewPlan("a", "nn"));
    ASSERT_NE(wrapper, nullptr);
    // The first step runs inside the start, before any frame has passed.
    EXPECT_EQ(TakeLog(), Log({"a.0"}));
    EXPECT_EQ(ListedCoroutines(), 1);
    // A second pass of the delayed calls without moving to a new frame.
    m_Calls.Update(Nuvra::DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_EQ(TakeLog(), Log{}) << "a null yield waits for the next frame, not the next pass";
    Frame();
    EXPECT_EQ(TakeLog(), Log({"a.1"}));
    Frame();
    EXPECT_EQ(TakeLog(), Log({"a.2"}));
    Frame();
    EXPECT_EQ(TakeLog(), Log{});
    // Two null yields need three calls of `MoveNext`; with the third one's false the record leaves
    // the list and no delayed call remains.
    EXPECT_EQ(ListedCoroutines(), 0);
    EXPECT_EQ(m_Calls.GetEntryCount(), 0u);
    NativeCoroutine* record = Scripting::GetCoroutineRecordFromManaged(wrapper);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsFinished()) << "the managed Coroutine keeps the finished record";
}

TEST_F(CoroutineTest, WaitForSecondsResumesOnceTheTimeHasPassed)
{
    // "w" waits 0.5 s, then "n" waits one frame.
    Start(NewPlan("a", "wn", 0.5f));
    TakeLog();
    Frame(0.2);
    Frame(0.2);
    EXPECT_EQ(TakeLog(), Log{}) << "0.4 s of 0.5 s";
    // 0.6 s have passed, the first frame time at or beyond 0.5 s. The wait is not exact: it ends
    // with the frame that crosses it.
    Frame(0.2);
    EXPECT_EQ(TakeLog(), Log({"a.1"}));
    Frame(0.2);
    EXPECT_EQ(TakeLog(), Log({"a.2"}));
}

TEST_F(CoroutineTest, OuterCoroutineResumesWhenTheNestedOneEnds)
{
    PlanEnumerator* outer = NewPlan("outer", "cn");
    // Attached before the start, because the outer plan's 'c' uses it in the very first step.
    outer->m_Inner = NewPlan("inner", "nn");
    Start(outer);
    EXPECT_EQ(TakeLog(), Log({"outer.0", "inner.0"}));
    Frame();
    EXPECT_EQ(TakeLog(), Log({"inner.1"}));
    Frame();
    // Both entries fall in one frame: the call that ends the inner coroutine also resumes the
    // outer, without another frame in between.
    EXPECT_EQ(TakeLog(), Log({"inner.2", "outer.1"})) << "the waiter resumes at once";
    Frame();
    EXPECT_EQ(TakeLog(), Log({"outer.2"}));
    EXPECT_EQ(ListedCoroutines(), 0);
}

TEST_F(CoroutineTest, OtherYieldedObjectsContinueNextFrame)
{
    // The plan yields a plain object, which is no wait at all and is treated like null.
    Start(NewPlan("a", "o"));
    TakeLog();
    Frame();
    EXPECT_EQ(TakeLog(), Log({"a.1"}));
}

TEST_F(CoroutineTest, CoroutineEndingInItsFirstStepLeavesNothing)
{
    // An empty plan answers false at once. The enumerator has run, as the log shows, yet no
    // managed Coroutine is handed out.
    EXPECT_EQ(Start(NewPlan("a", "")), nullptr);
    EXPECT_EQ(TakeLog(), Log({"a.0"}));
    EXPECT_EQ(ListedCoroutines(), 0);
    EXPECT_EQ(m_Calls.GetEntryCount(), 0u);
}

TEST_F(CoroutineTest, ExceptionInAStepIsLoggedAgainstTheBehaviourAndEndsTheCoroutine)
{
    LogCapture capture;
    // The throw comes in the second step, one frame after the start. The last 'n' is there to show
    // that the coroutine does not go on after it.
    Start(NewPlan("a", "nxn"));
    Frame();
    EXPECT_EQ(TakeLog(), Log({"a.0", "a.1"}));
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_NE(capture.Messages()[0].text.find("step failed"), std::string::npos);
    // The message carries the behaviour's ID, which ties the error to the script that started the
    // coroutine.
    EXPECT_EQ(capture.Messages()[0].instanceID, m_Behaviour->GetInstanceID());
    Frame();
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_EQ(ListedCoroutines(), 0);
}

TEST_F(CoroutineTest, StoppingCancelsThePendingResume)
{
    struct Case
    {
        const char* name;
        // One signature for the three ways of stopping; each case uses the argument it needs and
        // ignores the rest.
        void (*stop)(Nuvra::MonoBehaviour&, System::Object* enumerator, System::Object* wrapper);
    };
    const Case cases[] = {
        {"by enumerator", [](Nuvra::MonoBehaviour& b, System::Object* e, System::Object*) {
             Scripting::StopCoroutineByEnumerator(b, e);
         }},
        {"by record", [](Nuvra::MonoBehaviour& b, System::Object*, System::Object* w) {
             Scripting::StopCoroutineByRecord(b, Scripting::GetCoroutineRecordFromManaged(w));
         }},
        {"all", [](Nuvra::MonoBehaviour& b, System::Object*, System::Object*) { Scripting::StopAllCoroutines(b); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlanEnumerator* routine = NewPlan("a", "nn");
        System::Object* wrapper = Start(routine);
        // A second coroutine on the same behaviour shows how far the stop reaches: it must survive
        // the first two cases and end with the third.
        Start(NewPlan("other", "n"));
        TakeLog();
        c.stop(*m_Behaviour, routine, wrapper);
        // Two frames are more than the other coroutine needs to finish by itself, so the list is
        // empty in all three cases.
        Frame();
        Frame();
        const Log ran = TakeLog();
        const bool all = std::string(c.name) == "all";
        EXPECT_EQ(std::count(ran.begin(), ran.end(), "a.1"), 0);
        EXPECT_EQ(std::count(ran.begin(), ran.end(), "other.1"), all ? 0 : 1) << "only the stopped one ends";
        EXPECT_EQ(ListedCoroutines(), 0);
        // The managed object still leads to the record after the stop, and the record says that it
        // has ended.
        EXPECT_TRUE(Scripting::GetCoroutineRecordFromManaged(wrapper)->IsFinished());
        // Leaves the behaviour without coroutines for the next case.
        Scripting::StopAllCoroutines(*m_Behaviour);
    }
}

TEST_F(CoroutineTest, StoppingByEnumeratorEndsEveryRecordOfThatEnumerator)
{
    PlanEnumerator* shared = NewPlan("a", "nnnn");
    // Creates the records directly, without managed Coroutine objects. Both run the same
    // enumerator and share its step, so the plan is long enough not to end before the stop.
    ASSERT_NE(Scripting::CreateCoroutine(*m_Behaviour, shared, nullptr), nullptr);
    ASSERT_NE(Scripting::CreateCoroutine(*m_Behaviour, shared, nullptr), nullptr);
    EXPECT_EQ(ListedCoroutines(), 2);
    TakeLog();
    Scripting::StopCoroutineByEnumerator(*m_Behaviour, shared);
    EXPECT_EQ(ListedCoroutines(), 0);
    EXPECT_EQ(m_Calls.GetEntryCount(), 0u);
    Frame();
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(CoroutineTest, StoppingTheNestedCoroutineLetsTheWaiterGo)
{
    PlanEnumerator* outer = NewPlan("outer", "cn");
    PlanEnumerator* inner = NewPlan("inner", "nn");
    outer->m_Inner = inner;
    Start(outer);
    // The outer coroutine is waiting for this one. A normal end would resume it; a stop has to
    // drop it instead.
    Scripting::StopCoroutineByEnumerator(*m_Behaviour, inner);
    TakeLog();
    Frame();
    Frame();
    // Had the stop resumed the outer coroutine, its 'n' would have led to "outer.2" in the next
    // frame. The empty log therefore shows that the waiter ended too.
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_EQ(ListedCoroutines(), 0);
}

TEST_F(CoroutineTest, ACoroutineMayEndItsOwnRunWhileStepping)
{
    struct Case
    {
        // The letters after 's' or 'd' must not be reached; they would add entries to the log if
        // the coroutine were scheduled again.
        const char* plan;
        Log ran;
    };
    // Stopping itself or destroying its game object, in the first step and in a resumed one.
    const Case cases[] = {
        {"snn", {"a.0"}},
        {"nsn", {"a.0", "a.1"}},
        {"dnn", {"a.0"}},
        {"ndn", {"a.0", "a.1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.plan);
        // A case with 'd' has destroyed the host, so the next one needs a new host, ID and
        // behaviour. The new set-up's log is dropped as in the constructor.
        if (Nuvra::Object::IDToPointer(m_HostID) == nullptr)
        {
            m_Host = NewGameObject("Host");
            m_HostID = m_Host->GetInstanceID();
            m_Behaviour = AddScript(*m_Host, Runtime::ClassOf<CoroutineHostScript>());
            TakeLog();
        }
        Start(NewPlan("a", c.plan));
        Frame();
        Frame();
        Frame();
        // For "nsn" the stop falls in the first frame: "a.1" is logged on entry to the step, and
        // "a.2" never comes.
        EXPECT_EQ(TakeLog(), c.ran);
        EXPECT_EQ(m_Calls.GetEntryCount(), 0u);
        // The behaviour went with its game object in the 'd' cases, so its list can be asked for
        // only while the host exists.
        if (Nuvra::Object::IDToPointer(m_HostID) != nullptr)
        {
            EXPECT_EQ(ListedCoroutines(), 0);
        }
    }
}

TEST_F(CoroutineTest, DeactivatingTheGameObjectStopsAllCoroutines)
{
    Start(NewPlan("a", "nn"));
    // One coroutine waits for a frame and one for a time, so both kinds of pending resume have to
    // be cancelled.
    Start(NewPlan("b", "w", 1.0f));
    TakeLog();
    m_Host->Deactivate(0);
    EXPECT_EQ(ListedCoroutines(), 0);
    EXPECT_EQ(m_Calls.GetEntryCount(), 0u);
    // Longer than the 1 s wait, so a resume left behind would show in the log.
    Frame(2.0);
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(CoroutineTest, StartRefusalsAreLogged)
{
    LogCapture capture;
    // Refused for its type while the host is still active, so this message cannot come from the
    // inactive check.
    EXPECT_EQ(Start(Runtime::New<NotAnEnumerator>()), nullptr);
    m_Host->Deactivate(0);
    // A valid enumerator this time. Nothing is logged by the plan, so the refusal comes before the
    // first step.
    EXPECT_EQ(Start(NewPlan("a", "n")), nullptr);
    EXPECT_EQ(TakeLog(), Log{});
    const int32_t id = m_Behaviour->GetInstanceID();
    ASSERT_EQ(capture.Messages().size(), 2u);
    EXPECT_EQ(capture.Messages()[0].text, "Coroutine couldn't be started!");
    // The two refusals differ in severity: a plain log for an object that cannot be run, an error
    // for an inactive game object.
    EXPECT_EQ(capture.Messages()[0].mode, kLogLog);
    EXPECT_EQ(capture.Messages()[0].instanceID, id);
    EXPECT_EQ(capture.Messages()[1].text, "Coroutine couldn't be started because the the game object 'Host' is inactive!");
    EXPECT_EQ(capture.Messages()[1].mode, kLogError);
    EXPECT_EQ(capture.Messages()[1].instanceID, id);
}

TEST_F(CoroutineTest, OnlyOneCoroutineMayWaitForAnother)
{
    System::Object* inner = Start(NewPlan("inner", "nn"));
    PlanEnumerator* first = NewPlan("first", "g");
    PlanEnumerator* second = NewPlan("second", "g");
    // Both plans yield the same managed Coroutine, which is already running, rather than starting
    // one of their own.
    first->m_Given = inner;
    second->m_Given = inner;
    LogCapture capture;
    EXPECT_NE(Start(first), nullptr);
    // The refused coroutine has taken its first step but ends there, so its start answers null.
    EXPECT_EQ(Start(second), nullptr) << "the refused waiter ends";
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].text, "Another coroutine is already waiting for this coroutine!\nCurrently only "
                                          "one coroutine can wait for another coroutine!");
    EXPECT_EQ(capture.Messages()[0].mode, kLogLog);
    TakeLog();
    Frame();
    Frame();
    // "first.1" follows "inner.2" in the second frame, and "second.1" is absent. The refusal did
    // not disturb the wait already in place.
    EXPECT_EQ(TakeLog(), Log({"inner.1", "inner.2", "first.1"}));
    EXPECT_EQ(ListedCoroutines(), 0);
}

TEST_F(CoroutineTest, YieldingAFinishedCoroutineContinuesAtOnce)
{
    System::Object* done = Start(NewPlan("done", "n"));
    // Lets the coroutine end; its managed object is kept by the handle and can still be yielded.
    Frame();
    PlanEnumerator* waiter = NewPlan("waiter", "g");
    waiter->m_Given = done;
    TakeLog();
    EXPECT_EQ(Start(waiter), nullptr);
    // Both steps run within the start, with no frame between them. The plan is then used up, which
    // is why the start answered null.
    EXPECT_EQ(TakeLog(), Log({"waiter.0", "waiter.1"}));
}

TEST_F(CoroutineTest, AsynchronousOperationResumesItsWaiterOnCompletion)
{
    // The test owns the first reference and gives it up at the end.
    ManualOperation* operation = new ManualOperation;
    System::Object* wrapper = WrapOperation(*operation);
    PlanEnumerator* waiter = NewPlan("waiter", "gn");
    PlanEnumerator* second = NewPlan("second", "g");
    waiter->m_Given = wrapper;
    second->m_Given = wrapper;
    Start(waiter);
    // One reference of the test and one of the wait; the managed wrapper adds none.
    EXPECT_EQ(operation->GetReferenceCount(), 2) << "the wait holds a reference";
    LogCapture capture;
    // Unlike a second waiter on a coroutine, this one is not ended: after the error it continues
    // as if it had yielded null.
    Start(second);
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].text, "This asynchronous operation is already being yielded from another "
                                          "coroutine. An asynchronous operation can only be yielded once.");
    EXPECT_EQ(capture.Messages()[0].mode, kLogError);
    TakeLog();
    Frame();
    EXPECT_EQ(TakeLog(), Log({"second.1"})) << "the refused one goes on next frame, the waiter waits";

    operation->m_Done = true;
    // Resumes the waiter inside the call, without a frame, and drops the wait's reference.
    operation->InvokeCoroutineCallback();
    EXPECT_EQ(TakeLog(), Log({"waiter.1"}));
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    Frame();
    EXPECT_EQ(TakeLog(), Log({"waiter.2"}));

    // A stopped waiter lets the operation go and is never resumed.
    operation->m_Done = false;
    // The same operation can be yielded again, because the earlier wait is over and its callback
    // is gone.
    PlanEnumerator* stopped = NewPlan("stopped", "gn");
    stopped->m_Given = wrapper;
    Start(stopped);
    Scripting::StopCoroutineByEnumerator(*m_Behaviour, stopped);
    // Stopping has to remove the callback as well as the reference; a callback left in place would
    // refer to a coroutine that has ended.
    EXPECT_FALSE(operation->HasCoroutineCallback());
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    TakeLog();
    // With no callback set, completing the operation resumes nobody.
    operation->InvokeCoroutineCallback();
    Frame();
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_EQ(ListedCoroutines(), 0);
    operation->Release();
}

TEST_F(CoroutineTest, StartReturningAnEnumeratorRunsAsACoroutineAcrossFrames)
{
    Nuvra::GameObject* gameObject = NewGameObject("Starter");
    AddScript(*gameObject, Runtime::ClassOf<CoroutineStartScript>());
    // Adding the script does not call Start, so the enumerator does not exist yet.
    EXPECT_EQ(TakeLog(), Log{}) << "the start step waits for the delayed-call pass";
    Frame();
    // Start and the first step of its enumerator run in the same frame. The two null yields then
    // take one frame each, and the fourth frame finds nothing left to run.
    EXPECT_EQ(TakeLog(), Log({"start.0"}));
    Frame();
    EXPECT_EQ(TakeLog(), Log({"start.1"}));
    Frame();
    EXPECT_EQ(TakeLog(), Log({"start.2"}));
    Frame();
    EXPECT_EQ(TakeLog(), Log{});
}
