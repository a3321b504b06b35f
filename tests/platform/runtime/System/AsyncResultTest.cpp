/*
 * Starts delegate calls with AsyncResult::BeginTyped, collects them with End and checks what each
 * side sees. The operation returned by BeginTyped carries the delegate, the caller's state and
 * later the result or exception, and End accepts it once, together with the delegate that began
 * it. The callback may run on another thread, so it reports through two atomics that the test
 * thread polls. Argument 7 on a recorder tagged 3, for example, comes back from End as a boxed
 * 307.
 */
#include "platform/runtime/System/AsyncResult.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/AsyncCallback.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Tests;
using System::AsyncResult;
using System::Delegate;

namespace
{
// Both are shared between the callback's thread and the test thread, and they outlive a single
// test, so a test that reads them resets them first.
std::atomic<int> gCallbacks{0};
std::atomic<System::IAsyncResult*> gCallbackResult{nullptr};

void CountCallback(System::IAsyncResult* result)
{
    // The result is stored before the count rises, so a thread that sees the count at 1 also sees
    // the operation.
    gCallbackResult.store(result);
    gCallbacks.fetch_add(1);
}

int32_t Fail(int32_t value)
{
    // Neither sign yields a result: the argument just selects the message, and -1 gives
    // "negative".
    Runtime::ThrowInvalidOperation(value < 0 ? "negative" : "positive");
}

int32_t Twice(int32_t value)
{
    return value * 2;
}

Delegate* Bind(int32_t tag)
{
    Recorder* recorder = Runtime::New<Recorder>();
    // The tag becomes part of the answer, which proves that the call reached this recorder and not
    // just the right method.
    recorder->m_Tag = tag;
    // The method is looked up by name and by its parameter count of 1.
    return Delegate::Create(Runtime::ClassOf<TestAction>(), recorder,
                            Runtime::ClassOf<Recorder>()->FindMethod("Record", 1));
}
class AsyncResultTest : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite.
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }
};
} // namespace

// A call begun returns at once; End waits, answers the result and the callback hears the same
// operation, with the caller's state.
TEST_F(AsyncResultTest, EndAnswersTheResultAndTheCallbackHearsTheOperation)
{
    gCallbacks = 0;
    gCallbackResult = nullptr;
    Delegate* action = Bind(3);
    auto* callback = static_cast<System::AsyncCallback*>(
        Delegate::Of<&CountCallback>(Runtime::ClassOf<System::AsyncCallback>(), nullptr));
    System::String* state = System::String::NewUtf8("state");
    AsyncResult* call = AsyncResult::BeginTyped(action, callback, state, int32_t(7));
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->get_AsyncState(), state);
    EXPECT_FALSE(call->get_CompletedSynchronously());
    EXPECT_EQ(call->GetAsyncDelegate(), action);
    System::Object* result = AsyncResult::End(action, call);
    EXPECT_EQ(Runtime::Unbox<int32_t>(result), 307);
    EXPECT_TRUE(call->get_IsCompleted());
    EXPECT_TRUE(call->GetEndInvokeCalled());
    // End may return before the callback has run, so the test polls for up to 2000 sleeps of 1 ms
    // instead of expecting the count at once.
    for (int i = 0; i < 2000 && gCallbacks.load() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(gCallbacks.load(), 1);
    // The callback receives the interface pointer, so the operation is converted before the
    // addresses are compared.
    EXPECT_EQ(gCallbackResult.load(), static_cast<System::IAsyncResult*>(call));
}

// End checks its operation: none, another delegate's, or a second End; an exception of the call
// comes out of End.
TEST_F(AsyncResultTest, EndRefusesForeignOrRepeatedResultsAndRaisesWhatTheCallRaised)
{
    Delegate* twice = Delegate::Of<&Twice>(Runtime::ClassOf<TestAction>(), nullptr);
    AsyncResult* call = AsyncResult::BeginTyped(twice, nullptr, nullptr, int32_t(21));
    // The two refusals must not use up the operation: the End after them still answers 2 * 21 =
    // 42, and the one after that raises.
    EXPECT_THROW(AsyncResult::End(twice, nullptr), System::ArgumentNullException*);
    EXPECT_THROW(AsyncResult::End(Bind(1), call), System::ArgumentException*);
    EXPECT_EQ(Runtime::Unbox<int32_t>(AsyncResult::End(twice, call)), 42);
    EXPECT_THROW(AsyncResult::End(twice, call), System::InvalidOperationException*);

    Delegate* fail = Delegate::Of<&Fail>(Runtime::ClassOf<TestAction>(), nullptr);
    AsyncResult* failing = AsyncResult::BeginTyped(fail, nullptr, nullptr, int32_t(-1));
    try
    {
        AsyncResult::End(fail, failing);
        // Reached if End returns normally, which would otherwise let the test pass without any
        // exception.
        ADD_FAILURE() << "End did not raise";
    }
    catch (System::InvalidOperationException* exception)
    {
        EXPECT_EQ(System::String::ToUtf8(exception->GetMessage()), "negative");
    }
    // A call that ended in an exception counts as completed too.
    EXPECT_TRUE(failing->get_IsCompleted());
}

// Many calls from one thread all run on the workers and each End answers its own result.
TEST_F(AsyncResultTest, ManyCallsEachAnswerTheirOwnResult)
{
    Delegate* twice = Delegate::Of<&Twice>(Runtime::ClassOf<TestAction>(), nullptr);
    // Kept in a managed array: the collector does not see the C++ heap.
    auto* calls = System::ArrayOf<System::Object*>::New(64);
    for (int32_t i = 0; i < 64; ++i)
        calls->At(i) = AsyncResult::BeginTyped(twice, nullptr, nullptr, i);
    // Ends the calls in the order they began, whatever order they finish in. The results 0, 2, 4
    // up to 126 all differ, so a mixed-up pair is noticed.
    for (int32_t i = 0; i < 64; ++i)
        EXPECT_EQ(Runtime::Unbox<int32_t>(AsyncResult::End(twice, static_cast<AsyncResult*>(calls->At(i)))), 2 * i);
}
