/*
 * Checks how delegates are combined, compared, removed and invoked, using recorders that append to
 * a shared static log when called. MakeRecorder and Bind build single entries, and InvokeAndLog
 * turns a whole chain into text, so the order and number of calls show up in one string
 * comparison. Because the log is static, it has to be cleared before each invocation that is
 * compared.
 */
#include "platform/runtime/System/Delegate.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

using namespace Tests;
using System::Delegate;

namespace
{
Recorder* MakeRecorder(int32_t tag)
{
    Recorder* recorder = Runtime::New<Recorder>();
    recorder->m_Tag = tag;
    return recorder;
}

// Binds through the method registered under this name with one parameter, not through a C++ member
// pointer. The equality test depends on that difference.
Delegate* Bind(Recorder* recorder)
{
    return Delegate::Create(Runtime::ClassOf<TestAction>(), recorder,
                            Runtime::ClassOf<Recorder>()->FindMethod("Record", 1));
}

// A null delegate is allowed and gives an empty log, so the result of removing the last entry
// could be passed straight in.
std::string InvokeAndLog(Delegate* action, int32_t value)
{
    Recorder::s_Log.clear();
    if (action != nullptr)
        action->Invoke<int32_t>(value);
    return Recorder::s_Log;
}
} // namespace

TEST(DelegateTest, CombinedDelegatesRunInTheOrderAddedAndAnswerTheLastResult)
{
    Recorder* one = MakeRecorder(1);
    Recorder* two = MakeRecorder(2);
    Delegate* staticEntry = Delegate::Of<&Recorder::RecordStatic>(Runtime::ClassOf<TestAction>(), nullptr);
    Delegate* chain = Delegate::Combine(Delegate::Combine(Bind(one), staticEntry), Bind(two));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->GetInvocationCount(), 3);
    EXPECT_EQ(Runtime::GetObjectClass(chain), Runtime::ClassOf<TestAction>());
    Recorder::s_Log.clear();
    // The log has tag 2 running last, and 207 is that entry's answer; the results of the earlier
    // entries are dropped.
    EXPECT_EQ(chain->Invoke<int32_t>(7), 207);
    EXPECT_EQ(Recorder::s_Log, "1:7 s:7 2:7 ");
    // A chain reports the target of its last entry, matching the entry whose result it returns.
    EXPECT_EQ(chain->GetTarget(), two);

    // Null operands are skipped; different delegate classes do not combine.
    EXPECT_EQ(Delegate::Combine(nullptr, chain), chain);
    EXPECT_EQ(Delegate::Combine(chain, nullptr), chain);
    Delegate* other = Delegate::Of<&Recorder::RecordStatic>(Runtime::ClassOf<OtherAction>(), nullptr);
    EXPECT_THROW(Delegate::Combine(chain, other), System::ArgumentException*);

    auto* list = chain->GetInvocationList();
    ASSERT_EQ(list->GetLength(), 3);
    // The list holds the very delegate that was combined, compared here by pointer and not by
    // AreEqual.
    EXPECT_EQ(list->At(1), staticEntry);
}

TEST(DelegateTest, DelegatesAreEqualWhenTargetAndMethodAreEqual)
{
    Recorder* one = MakeRecorder(1);
    Recorder* two = MakeRecorder(2);
    EXPECT_TRUE(Delegate::AreEqual(Bind(one), Bind(one)));
    EXPECT_TRUE(Bind(one)->Equals(Bind(one)));
    EXPECT_EQ(Bind(one)->GetHashCode(), Bind(one)->GetHashCode());
    EXPECT_FALSE(Delegate::AreEqual(Bind(one), Bind(two)));
    Delegate* otherMethod = Delegate::Of<&Recorder::Record>(Runtime::ClassOf<TestAction>(), one);
    EXPECT_FALSE(Delegate::AreEqual(Bind(one), otherMethod)) << "bound to the invoker, not the registered method";
    EXPECT_TRUE(Delegate::AreEqual(otherMethod, Delegate::Of<&Recorder::Record>(Runtime::ClassOf<TestAction>(), one)));
    // Same method and same null target, but the delegate classes differ, which is enough to make
    // them unequal.
    EXPECT_FALSE(Delegate::AreEqual(Delegate::Of<&Recorder::RecordStatic>(Runtime::ClassOf<TestAction>(), nullptr),
                                    Delegate::Of<&Recorder::RecordStatic>(Runtime::ClassOf<OtherAction>(), nullptr)));
    // Chains are compared entry by entry, so separately built ones are equal while the same
    // entries in another order are not.
    EXPECT_TRUE(Delegate::AreEqual(Delegate::Combine(Bind(one), Bind(two)), Delegate::Combine(Bind(one), Bind(two))));
    EXPECT_FALSE(Delegate::AreEqual(Delegate::Combine(Bind(one), Bind(two)), Delegate::Combine(Bind(two), Bind(one))));
    EXPECT_FALSE(Delegate::AreEqual(Bind(one), nullptr));
    EXPECT_TRUE(Delegate::AreEqual(nullptr, nullptr));
}

TEST(DelegateTest, RemoveTakesAwayTheLastOccurrence)
{
    Recorder* one = MakeRecorder(1);
    Recorder* two = MakeRecorder(2);
    Recorder* three = MakeRecorder(3);
    Delegate* chain = nullptr;
    for (Recorder* recorder : {one, two, one, three, one})
        chain = Delegate::Combine(chain, Bind(recorder));
    ASSERT_EQ(InvokeAndLog(chain, 0), "1:0 2:0 1:0 3:0 1:0 ");

    struct Case
    {
        const char* name;
        Delegate* removed;
        const char* log;
    };
    // The chain is 1 2 1 3 1. Taking away the run 1 3 leaves 1 2 1, whereas 3 2 never stands side
    // by side in that order, so nothing is removed although both entries are present.
    const Case cases[] = {
        {"single entry: its last occurrence", Bind(one), "1:0 2:0 1:0 3:0 "},
        {"a run of entries", Delegate::Combine(Bind(one), Bind(three)), "1:0 2:0 1:0 "},
        {"a run that does not occur leaves it unchanged", Delegate::Combine(Bind(three), Bind(two)),
         "1:0 2:0 1:0 3:0 1:0 "},
        {"absent entry", Bind(MakeRecorder(9)), "1:0 2:0 1:0 3:0 1:0 "},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        // Every row starts from the same five entries, which works only because Remove answers a
        // new chain and leaves the given one as it was.
        EXPECT_EQ(InvokeAndLog(Delegate::Remove(chain, entry.removed), 0), entry.log);
    }
    EXPECT_EQ(Delegate::Remove(chain, nullptr), chain);
    EXPECT_EQ(Delegate::Remove(nullptr, Bind(one)), nullptr);
    // Removing the only entry gives null, not a delegate with an empty list.
    EXPECT_EQ(Delegate::Remove(Bind(one), Bind(one)), nullptr);
    EXPECT_EQ(InvokeAndLog(Delegate::RemoveAll(chain, Bind(one)), 0), "2:0 3:0 ");
    Delegate* pair = Delegate::Combine(Bind(one), Bind(two));
    Delegate* left = Delegate::Remove(pair, Bind(one));
    EXPECT_EQ(left->GetInvocationCount(), 1);
    EXPECT_EQ(left->GetTarget(), two);
}

TEST(DelegateTest, AnInstanceMethodWithoutTargetRaisesNullReference)
{
    // Creation accepts the missing target; the exception comes at the call. The static entries
    // above also have a null target but run normally.
    Delegate* unbound = Delegate::Create(Runtime::ClassOf<TestAction>(), nullptr,
                                         Runtime::ClassOf<Recorder>()->FindMethod("Record", 1));
    EXPECT_THROW(unbound->Invoke<int32_t>(1), System::NullReferenceException*);
}
