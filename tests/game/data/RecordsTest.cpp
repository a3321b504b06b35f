/*
 * Checks the bit helpers, the list of referenced ids, the actions that run once, and the constants
 * set up on first use. The action tests send static functions through delegates, so their results
 * collect in globals that each test resets before it runs. Their classes must be registered with
 * the runtime before a delegate or an object of them is made. The constants are tested in a child
 * process, because they keep their first values for as long as the process lives.
 */
#include "game/lib/generic/ConvertUtil.h"

#include "game/data/records/GameConst.h"
#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/OneShotAction.h"
#include "game/data/records/RecordConventions.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/data/TableFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using System::ArrayOf;

TEST(ConvertUtilTest, BitPositionsCountFromOneInTheServersByteOrder)
{
    // The last three fields are the answers expected when the value is cut to 8, 16 and 32 bits.
    // Position p stands for bit p - 1, so 0x80 is set at position 8, and a position below 1 or
    // above the width gives false: 0xFF at 9 is false for all three.
    struct Case
    {
        uint32_t value;
        int32_t pos;
        bool in8, in16, in32;
    };
    const Case cases[] = {
        {0xFF, 0, false, false, false},          {0xFF, 1, true, true, true},
        {0x80, 8, true, true, true},             {0xFF, 9, false, false, false},
        {0x0100, 9, false, true, true},          {0x8000, 16, false, true, true},
        {0xFFFF, 17, false, false, false},       {0x10000, 17, false, false, true},
        {0x80000000, 32, false, false, true},    {0xFFFFFFFF, 33, false, false, false},
        {0x01, 2, false, false, false},          {0xFFFF, -1, false, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ConvertUtil::IsBitSet(static_cast<uint8_t>(c.value), c.pos), c.in8) << c.value << " @" << c.pos;
        EXPECT_EQ(ConvertUtil::IsBitSet16(static_cast<uint16_t>(c.value), c.pos), c.in16) << c.value << " @" << c.pos;
        EXPECT_EQ(ConvertUtil::IsBitSet32(static_cast<int32_t>(c.value), c.pos), c.in32) << c.value << " @" << c.pos;
        // HasRecordFlag shares the 16-bit column, which ties it to the same counting as
        // IsBitSet16.
        EXPECT_EQ(HasRecordFlag(static_cast<uint16_t>(c.value), c.pos), c.in16) << c.value << " @" << c.pos;
    }

    // Byte arrays: the 16-bit test equals the test of its two little-endian bytes.
    ArrayOf<uint8_t>* bytes = ManagedBytes({0x00, 0x01});
    // Position 9 is the lowest bit of the second byte, which holds 0x01. Position 17 lies past the
    // two bytes and gives false, as do position 0 and a null array.
    EXPECT_TRUE(ConvertUtil::IsBitSetInBytes(bytes, 9));
    EXPECT_FALSE(ConvertUtil::IsBitSetInBytes(bytes, 1));
    EXPECT_FALSE(ConvertUtil::IsBitSetInBytes(bytes, 17));
    EXPECT_FALSE(ConvertUtil::IsBitSetInBytes(bytes, 0));
    EXPECT_FALSE(ConvertUtil::IsBitSetInBytes(nullptr, 1));

    // The setters change exactly the bit the tests read, and nothing out of range.
    for (int32_t pos = 1; pos <= 8; ++pos)
    {
        const uint8_t set = ConvertUtil::SetBit(0x00, pos, true);
        EXPECT_TRUE(ConvertUtil::IsBitSet(set, pos));
        EXPECT_EQ(__builtin_popcount(set), 1);
        // Clearing one position in a full byte must leave the exact complement of setting it in an
        // empty one. The cast is needed because ~ works on an int and would give a negative
        // number.
        EXPECT_EQ(ConvertUtil::SetBit(0xFF, pos, false), static_cast<uint8_t>(~set));
    }
    EXPECT_EQ(ConvertUtil::SetBit(0x5A, 0, true), 0x5A);
    EXPECT_EQ(ConvertUtil::SetBit(0x5A, 9, false), 0x5A);
    // The array is changed in place and returned, not copied. Position 16 is the top bit of the
    // second byte, which goes from 0x01 to 0x81.
    EXPECT_EQ(ConvertUtil::SetFlagBit(bytes, 16, true), bytes);
    EXPECT_TRUE(ConvertUtil::IsBitSet16(0x8000, 16));
    EXPECT_TRUE(ConvertUtil::IsBitSetInBytes(bytes, 16));
    // The second byte goes from 0x81 to 0x80: only position 9 is cleared and position 16 stays
    // set.
    ConvertUtil::SetFlagBit(bytes, 9, false);
    EXPECT_FALSE(ConvertUtil::IsBitSetInBytes(bytes, 9));
    EXPECT_EQ(ConvertUtil::SetFlagBit(nullptr, 1, true), nullptr);
}

TEST(RecordConventionsTest, ReferencedIdsKeepZerosAndAnswerNullForNone)
{
    auto* ids = Runtime::New<System::Collections::Generic::List<uint32_t>>();
    // An empty list gives null and not an array of length 0, so callers have to check for null
    // before they read a length.
    EXPECT_EQ(ToReferencedIds(ids), nullptr);
    ids->Add(0);
    ids->Add(0);
    ArrayOf<uint32_t>* listed = ToReferencedIds(ids);
    ASSERT_NE(listed, nullptr);
    // Both zeros count, so an id of 0 is not dropped and repeats are not merged.
    EXPECT_EQ(listed->GetLength(), 2);
}

namespace
{
// Adds nothing to its base; it gives the tests a delegate class of their own to register.
class KeyActionCallback final : public System::Delegate
{
};

// The action is a static function with no object behind it, so its results go to these globals. A
// test must reset them before it counts.
int s_KeyActionRuns = 0;
int32_t s_LastNumber = 0;

void CountKeyActionRun(KeyActionArgs payload, ActionArguments* arguments)
{
    ++s_KeyActionRuns;
    s_LastNumber = payload.number;
}

System::Delegate* KeyActionDelegate()
{
    // More than one test calls this function, and the flag keeps the class from being registered a
    // second time in the same process.
    static bool s_Registered = false;
    if (!s_Registered)
    {
        s_Registered = true;
        Runtime::RegisterClass<KeyActionCallback, System::Delegate>(
            Runtime::MetadataRegistry::CreateImage("GameDataTests.dll"), "Tests", "KeyActionCallback");
    }
    return System::Delegate::Of<&CountKeyActionRun>(Runtime::ClassOf<KeyActionCallback>(), nullptr);
}
} // namespace

TEST(OneShotActionTest, RunsOnceUntilRearmed)
{
    s_KeyActionRuns = 0;
    s_LastNumber = 0;
    KeyAction* action = Runtime::New<KeyAction>(KeyActionDelegate(), KeyActionArgs{12, 0, false});
    // The number is changed after the action was built with 0, and the run must pass on 3: the
    // payload is read when the action runs, not fixed at the start.
    action->set_Number(3);
    action->Run(nullptr);
    action->Run(nullptr);
    EXPECT_EQ(s_KeyActionRuns, 1);
    EXPECT_EQ(s_LastNumber, 3);
    EXPECT_TRUE(action->IsDone());

    // Rearming allows one more run and leaves the payload alone: the key is still 12 afterwards
    // and only the number was set anew.
    action->Rearm();
    action->set_Number(4);
    action->Run(nullptr);
    EXPECT_EQ(s_KeyActionRuns, 2);
    EXPECT_EQ(s_LastNumber, 4);
    EXPECT_EQ(action->GetPayload().key, 12);

    // Without an action the run fails after marking itself done.
    KeyAction* empty = Runtime::New<KeyAction>(nullptr, KeyActionArgs{});
    EXPECT_THROW(empty->Run(nullptr), System::NullReferenceException*);
    EXPECT_TRUE(empty->IsDone());
}

namespace
{
// An event script's wait: an integer payload, run with the script's continuation (a
// parameterless action) as the argument.
class BattleWait final : public OneShotAction<int32_t>
{
public:
    BattleWait() {}
    BattleWait(System::Delegate* action, int32_t payload) : OneShotAction(action, payload) {}
};

// The action is a static function and cannot hold the wait it belongs to, so the test puts it here
// before the first run.
BattleWait* s_Wait = nullptr;
std::vector<int32_t> s_WaitRuns;
int s_Continued = 0;

void Continue()
{
    ++s_Continued;
}

// Runs the continuation, then tries to run the wait again from inside its own action.
void OnBattlePoint(int32_t payload, System::Object* argument)
{
    s_WaitRuns.push_back(payload);
    static_cast<System::Delegate*>(argument)->Invoke();
    // This inner call must do nothing. The wait has to be marked done before its action is called,
    // or the two would call each other without end.
    s_Wait->Run(argument);
}
} // namespace

TEST(OneShotActionTest, AnActionArgumentRunsOnceWithTheFirstRunsArgument)
{
    // Registered once a process: a repeated run finds the class already there.
    static const bool s_Registered = [] {
        Runtime::RegisterClass<BattleWait, System::Object>(Runtime::MetadataRegistry::CreateImage("GameDataTests.dll"),
                                                           "Tests", "BattleWait");
        return true;
    }();
    (void)s_Registered;
    // Called for its side effect: it registers KeyActionCallback, whose class the delegates below
    // are built on. The returned delegate is not needed.
    KeyActionDelegate();
    s_WaitRuns.clear();
    s_Continued = 0;
    auto* wait = Runtime::New<BattleWait>(
        System::Delegate::Of<&OnBattlePoint>(Runtime::ClassOf<KeyActionCallback>(), nullptr), 41);
    s_Wait = wait;
    System::Delegate* first = System::Delegate::Of<&Continue>(Runtime::ClassOf<KeyActionCallback>(), nullptr);
    System::Delegate* second = System::Delegate::Of<&Continue>(Runtime::ClassOf<KeyActionCallback>(), nullptr);
    wait->Run(first);
    // The wait is already done, so the second argument is not invoked and the counts stay at one
    // run and one continuation.
    wait->Run(second);
    EXPECT_EQ(s_WaitRuns, std::vector<int32_t>{41});
    EXPECT_EQ(s_Continued, 1);
    wait->Rearm();
    wait->Run(second);
    // After rearming, the wait runs again with the same payload of 41 and takes the argument of
    // the new run.
    EXPECT_EQ(s_WaitRuns, (std::vector<int32_t>{41, 41}));
    EXPECT_EQ(s_Continued, 2);
    EXPECT_EQ(wait->GetPayload(), 41);
}

TEST(GameConstTest, InitialisesOnceOnFirstUse)
{
    // First use can happen once in a process, so the block runs in a child. The screen manager it
    // sets, a local object, is gone with that process too.
    EXPECT_EXIT(
        {
            RegisterScriptingAPI();
            // A screen whose size the test sets.
            struct SizedScreen : ScreenManager
            {
                int GetWidth() const override { return width; }
                int GetHeight() const override { return height; }
                // The first read of the radius sees 2048 by 1536. The size is then halved to 1024
                // by 768 and the radius must still be 80, which shows that it is worked out once
                // and kept.
                int width = 2048;
                int height = 1536;
            } screen;
            SetScreenManager(&screen);
            const float radius = GameConst::ScaledClampRadius();
            screen.width = 1024;
            screen.height = 768;
            bool ok = radius == 80.0f && GameConst::ScaledClampRadius() == 80.0f;
            ok = ok && GameConst::ContentFolderCopy() == GameConst::ContentFolder() &&
                 System::String::Equals(GameConst::ContentFolder(), GameConst::ContentFolderCopy());
            ok = ok && GameConst::AnimTriggerA() != 0 && GameConst::AnimTriggerA() != GameConst::AnimTriggerB();
            ArrayOf<int32_t>* paid = GameConst::PaidActionIds();
            ok = ok && paid->GetLength() == 12 && paid->At(0) == 62 && paid->At(11) == 73;
            System::Array* grid = GameConst::GridTable();
            ok = ok && grid->GetRank() == 2 && grid->GetLength(0) == 4 && grid->GetLength(1) == 5;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // These values are known at compile time, so a wrong one stops the build, and they do not
    // depend on the set-up on first use.
    static_assert(GameConst::PlayerEntryCapacity == 100 && GameConst::SlotGroupCount == 3 && GameConst::SlotPairCount == 6);
}
