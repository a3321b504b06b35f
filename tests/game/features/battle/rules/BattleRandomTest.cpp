// The seeded battle random numbers over random pages written by the table writer.
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/game/features/battle/rules/BattleFixtures.h"

namespace
{
using BattleRandomTest = BattleTest;

// No digit occurs twice in the two pages, so a drawn value shows which position was read: 99 comes
// only from index 2 here, 70 only from index 3 of the other page.
const std::vector<uint8_t> kTable1 = {37, 53, 99, 12, 59, 80, 5, 41};
const std::vector<uint8_t> kTable2 = {7, 8, 9, 70};

TEST_F(BattleRandomTest, NumbersComposeDigitsFromTheFirstTable)
{
    StoreRandomPages({kTable1, kTable2});
    // The fields are table index, position and step, in that order. A zero table index and a zero
    // step are both taken as 1, and the first draw writes them back that way.
    BattleSeedState state{0, 0, 0};
    EXPECT_EQ(BattleRandom::Next(100, state), 37);
    EXPECT_EQ(state.step, 1);
    EXPECT_EQ(state.tableIndex, 1);
    EXPECT_EQ(BattleRandom::Next(100, state), 52);
    EXPECT_EQ(BattleRandom::Next(100, state), 99);
    // 12 + 100 x trunc(2 x 0.59).
    EXPECT_EQ(BattleRandom::Next(250, state), 112);
    // A bound of 1 leaves only 0 as a result but still takes a draw (the 80), moving the position
    // from 5 to 6; skipping it would shift the numbers that follow.
    EXPECT_EQ(BattleRandom::Next(1, state), 0);
    EXPECT_EQ(state.position, 6);
    // 5 + 100 x trunc(10 x 0.41).
    EXPECT_EQ(BattleRandom::Next(1000, state), 405);
    EXPECT_EQ(state.position, 8);
}

TEST_F(BattleRandomTest, ADigitBelowOneHundredIsItselfBut53And59)
{
    std::vector<uint8_t> digits(100);
    for (int32_t i = 0; i < 100; ++i)
        digits[i] = static_cast<uint8_t>(i);
    StoreRandomPages({digits});
    BattleSeedState state{1, 0, 1};
    for (int32_t digit = 0; digit < 100; ++digit)
    {
        // The result is the truncated product of the bound and a hundredth of the digit. For 53
        // and 59 that product lands just under the whole number, so exact integer arithmetic would
        // give other results here.
        const int32_t expected = digit == 53 ? 52 : digit == 59 ? 58 : digit;
        EXPECT_EQ(BattleRandom::Next(100, state), expected) << digit;
    }
    // Two digits for 101: the lower whole, the upper scaled by 1.
    state = {1, 20, 1};
    EXPECT_EQ(BattleRandom::Next(101, state), 20);
    EXPECT_EQ(state.position, 22);
}

TEST_F(BattleRandomTest, APositionPastTheHundredMovesToTheNextTableOnce)
{
    std::vector<uint8_t> table1(100, 1);
    table1[98] = 33;
    StoreRandomPages({table1, kTable2});
    uint8_t tableIndex = 1;
    uint8_t position = 98;
    EXPECT_EQ(BattleRandom::Draw(tableIndex, position, 5), 33);
    EXPECT_EQ(position, 103);
    // The excess carries over: 103 - 100 reads index 3 of table 2, then the step of 5 leaves 8.
    EXPECT_EQ(BattleRandom::Draw(tableIndex, position, 5), 70);
    EXPECT_EQ(tableIndex, 2);
    EXPECT_EQ(position, 8);
    // Past the last table, and table 0, start again at table 1.
    tableIndex = 2;
    position = 100;
    EXPECT_EQ(BattleRandom::Draw(tableIndex, position, 1), 1);
    EXPECT_EQ(tableIndex, 1);
    EXPECT_FALSE(BattleRandom::HasTableError());
}

TEST_F(BattleRandomTest, BadTablesNeverReadOutOfBounds)
{
    // No tables stored: nothing is read.
    uint8_t tableIndex = 1;
    uint8_t position = 0;
    // The exception is thrown as a pointer to a managed object, so the expected type needs the
    // star.
    EXPECT_THROW(BattleRandom::Draw(tableIndex, position, 1), System::NullReferenceException*);
    BattleSeedState state{0, 0, 0};
    EXPECT_THROW(BattleRandom::Next(100, state), System::NullReferenceException*);

    // A position of 250 moves one table on and still lies past the end: read as 0, flagged.
    StoreRandomPages({kTable1, kTable2});
    tableIndex = 1;
    position = 250;
    EXPECT_EQ(BattleRandom::Draw(tableIndex, position, 1), 0);
    EXPECT_EQ(tableIndex, 2);
    // 250 - 100 + 1: the step is added even when the read fails.
    EXPECT_EQ(position, 151);
    EXPECT_TRUE(BattleRandom::HasTableError());
    mgr->ResetBattle();
    EXPECT_FALSE(BattleRandom::HasTableError());
}

TEST_F(BattleRandomTest, ThePlayerStateIsTheDefaultState)
{
    StoreRandomPages({kTable1});
    PlayerDataMgr::get_Instance()->SetBattleSeed({0, 3, 2});
    // With step 2 from position 3 the draws read indexes 3 and 5, and the state stored in the
    // player data ends at 7.
    EXPECT_EQ(BattleRandom::Next(100), 12);
    EXPECT_EQ(BattleRandom::Next(100), 80);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetBattleSeed().position, 7);
}

TEST(BattleSlotRules, CrossSlotsAndAllowedPairs)
{
    // The expected values fit a test of slot % 9 against 0, 2, 6 and 8: 13 leaves 4 and is a cross
    // slot, 9 leaves 0 and is not. The remainder of -1 stays -1 in C++, which matches none of the
    // four.
    const std::pair<int32_t, bool> cross[] = {{0, false}, {1, true}, {2, false}, {3, true}, {4, true},
                                              {5, true},  {6, false}, {7, true}, {8, false}, {13, true},
                                              {9, false}, {-1, true}, {-9, false}};
    for (const auto& [slot, expected] : cross)
        EXPECT_EQ(BattleRandom::IsCrossSlot(slot), expected) << slot;
    EXPECT_FALSE(BattleRandom::IsAllowed(1, 3));
    EXPECT_TRUE(BattleRandom::IsAllowed(2, 3));
    EXPECT_FALSE(BattleRandom::IsAllowed(0, 1));
    EXPECT_TRUE(BattleRandom::IsAllowed(1, 2));
}
} // namespace
