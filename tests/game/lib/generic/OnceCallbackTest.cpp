/*
 * Checks a callback that runs its action on the first Invoke and ignores further calls until
 * Rearm. The action is a recording function that stores the value given at construction and the
 * argument of the call, and that can call back into the callback under test. The records and the
 * reentry pointer are shared between tests, so the fixture resets both.
 */
#include "game/lib/generic/OnceCallback.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/game/lib/generic/GenericTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class BoundCall final : public System::MulticastDelegate
{
};

using IntCallback = OnceCallback<int32_t>;

struct OnceCall
{
    int32_t value;
    System::Object* argument;
};
std::vector<OnceCall> s_OnceCalls;
// While this is set, Record invokes it from inside the action; null turns reentry off.
IntCallback* s_Reentered = nullptr;

void Record(int32_t value, System::Object* argument)
{
    s_OnceCalls.push_back({value, argument});
    // An action that fires its own callback again: the inner call must do nothing.
    if (s_Reentered != nullptr)
        s_Reentered->Invoke(nullptr);
}

class OnceCallbackTest : public testing::Test
{
protected:
    OnceCallbackTest()
    {
        RegisterTestClass<BoundCall, System::MulticastDelegate>("BoundCall");
        s_OnceCalls.clear();
        s_Reentered = nullptr;
    }

    static IntCallback* Make(int32_t value)
    {
        return Runtime::New<IntCallback>(System::Delegate::Of<&Record>(Runtime::ClassOf<BoundCall>(), nullptr), value);
    }
};
} // namespace

TEST_F(OnceCallbackTest, FiresOnceWithTheFirstArgumentUntilRearmed)
{
    IntCallback* callback = Make(42);
    System::Object* first = Runtime::New<System::Object>();
    System::Object* second = Runtime::New<System::Object>();
    EXPECT_EQ(callback->get_Value(), 42);
    callback->Invoke(first);
    callback->Invoke(second);
    // Only the first call got through, so the record holds first. The argument second is recorded
    // only after Rearm.
    ASSERT_EQ(s_OnceCalls.size(), 1u);
    EXPECT_EQ(s_OnceCalls[0].value, 42);
    EXPECT_EQ(s_OnceCalls[0].argument, first);

    callback->Rearm();
    callback->Invoke(second);
    ASSERT_EQ(s_OnceCalls.size(), 2u);
    EXPECT_EQ(s_OnceCalls[1].argument, second);
}

TEST_F(OnceCallbackTest, AnActionThatFiresItsOwnCallbackRunsOnce)
{
    IntCallback* callback = Make(7);
    s_Reentered = callback;
    callback->Invoke(nullptr);
    // Fired must be set before the action runs; otherwise Record and Invoke would call each other
    // without end.
    EXPECT_EQ(s_OnceCalls.size(), 1u);
    EXPECT_TRUE(callback->IsFired());
}

TEST_F(OnceCallbackTest, ANullActionRaisesAfterFiredWasSet)
{
    auto* callback = Runtime::New<IntCallback>(nullptr, 1);
    EXPECT_THROW(callback->Invoke(nullptr), System::NullReferenceException*);
    EXPECT_TRUE(callback->IsFired());
    // Fired already: a second call does not raise.
    EXPECT_NO_THROW(callback->Invoke(nullptr));
}
