/*
 * Exercises the reference count and the coroutine callback of AsyncOperation through a concrete
 * subclass that counts its own destructions. The two callback functions append their names to a
 * CallbackRecord passed as user data, so a test compares the exact sequence of calls with the
 * expected one. The operations on the stack are neither retained nor released here; the one made
 * with new is destroyed through its count.
 */
#include "engine/serialize/assets/AsyncOperation.h"

#include "engine/core/Objects/Object.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class CountedOperation : public AsyncOperation
{
public:
    explicit CountedOperation(int* destroyed) : m_Destroyed(destroyed) {}
    // Writes through the caller's pointer, so the counter must outlive the operation. The tests
    // declare the int first, which makes it the last to go out of scope.
    ~CountedOperation() override { ++*m_Destroyed; }
    bool IsDone() const override { return false; }
    float GetProgress() const override { return 0.0f; }

private:
    int* m_Destroyed;
};

struct CallbackRecord
{
    std::vector<std::string> calls;
    int32_t ownerSeen = 0;
};

void RecordCompletion(Nuvra::Object& owner, void* userData)
{
    CallbackRecord& record = *static_cast<CallbackRecord*>(userData);
    record.calls.push_back("completion");
    record.ownerSeen = owner.GetInstanceID();
}

void RecordCleanup(void* userData)
{
    static_cast<CallbackRecord*>(userData)->calls.push_back("cleanup");
}
} // namespace

TEST(AsyncOperationTest, TheLastOfSeveralReleasesDestroysTheOperation)
{
    int destroyed = 0;
    AsyncOperation* operation = new CountedOperation(&destroyed);
    // A new operation already holds one reference, so two retains give 3. Two releases leave 1 and
    // the third destroys it.
    operation->Retain();
    operation->Retain();
    EXPECT_EQ(operation->GetReferenceCount(), 3);
    operation->Release();
    operation->Release();
    EXPECT_EQ(destroyed, 0);
    operation->Release();
    EXPECT_EQ(destroyed, 1);
}

TEST(AsyncOperationTest, CompletionReachesOnlyALiveOwnerAndRunsOnce)
{
    int destroyed = 0;
    CountedOperation operation(&destroyed);

    TestThing* owner = CreateTestObject<TestThing>();
    ASSERT_NE(owner, nullptr);
    CallbackRecord alive;
    operation.SetCoroutineCallback(&RecordCompletion, owner, &alive, &RecordCleanup);
    EXPECT_TRUE(operation.HasCoroutineCallback());
    operation.InvokeCoroutineCallback();
    // The first call used up the callback; if it had stayed set, the record would hold four
    // entries instead of two.
    operation.InvokeCoroutineCallback();
    EXPECT_EQ(alive.calls, (std::vector<std::string>{"completion", "cleanup"}));
    EXPECT_EQ(alive.ownerSeen, owner->GetInstanceID());
    EXPECT_FALSE(operation.HasCoroutineCallback());

    // The owner is kept by instance ID: once destroyed, only the cleanup runs.
    CallbackRecord dead;
    operation.SetCoroutineCallback(&RecordCompletion, owner, &dead, &RecordCleanup);
    DestroyObjectWithInstanceID(owner->GetInstanceID());
    operation.InvokeCoroutineCallback();
    EXPECT_EQ(dead.calls, std::vector<std::string>{"cleanup"});

    // Without an owner nothing resolves either.
    CallbackRecord none;
    operation.SetCoroutineCallback(&RecordCompletion, nullptr, &none, &RecordCleanup);
    operation.InvokeCoroutineCallback();
    EXPECT_EQ(none.calls, std::vector<std::string>{"cleanup"});
}

TEST(AsyncOperationTest, CancellingRunsOnlyTheCleanupAndClearingSetsNothing)
{
    int destroyed = 0;
    CountedOperation operation(&destroyed);
    TestThing* owner = CreateTestObject<TestThing>();
    ASSERT_NE(owner, nullptr);

    CallbackRecord cancelled;
    operation.SetCoroutineCallback(&RecordCompletion, owner, &cancelled, &RecordCleanup);
    operation.CancelCoroutineCallback();
    // The first cancel has consumed the callback, so neither this call nor the second cancel may
    // add another "cleanup".
    operation.InvokeCoroutineCallback();
    operation.CancelCoroutineCallback();
    EXPECT_EQ(cancelled.calls, std::vector<std::string>{"cleanup"});

    CallbackRecord cleared;
    operation.SetCoroutineCallback(&RecordCompletion, owner, &cleared, &RecordCleanup);
    // Overwriting the callback with nulls drops it without running its cleanup. User data that
    // relies on the cleanup has to go through an invocation or a cancel instead.
    operation.SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
    operation.InvokeCoroutineCallback();
    EXPECT_TRUE(cleared.calls.empty());
    // The owner lives until here, so the missing "completion" entries above cannot be put down to
    // a dead owner.
    DestroyObjectWithInstanceID(owner->GetInstanceID());
}
