// The free-to-move check and the player's readiness: any installed state that holds blocks; a test installed twice is kept
// once; a full table refuses a further test; in a party only its leader moves, and a party rule
// without a leader test lets nobody move.
#include "game/framework/WorldStateCheck.h"

#include <gtest/gtest.h>

namespace
{
bool g_Held[2] = {};
bool g_InParty = false;
bool g_Leader = false;

bool HeldA() { return g_Held[0]; }
bool HeldB() { return g_Held[1]; }
bool InParty() { return g_InParty; }
bool Leader() { return g_Leader; }
bool Never() { return false; }

class WorldStateCheckTest : public testing::Test
{
protected:
    WorldStateCheckTest()
    {
        WorldStateCheck::Clear();
        g_Held[0] = g_Held[1] = g_InParty = g_Leader = false;
    }
    ~WorldStateCheckTest() override { WorldStateCheck::Clear(); }
};
} // namespace

TEST_F(WorldStateCheckTest, AnyHeldStateBlocksAndInAPartyOnlyTheLeaderMoves)
{
    EXPECT_TRUE(WorldStateCheck::IsFreeToMove()) << "nothing installed";
    ASSERT_TRUE(WorldStateCheck::AddBlockingState(&HeldA));
    ASSERT_TRUE(WorldStateCheck::AddBlockingState(&HeldA));
    ASSERT_TRUE(WorldStateCheck::AddBlockingState(&HeldB));
    EXPECT_EQ(WorldStateCheck::GetBlockingStateCount(), 2);
    WorldStateCheck::SetPartyRule(&InParty, &Leader);

    // The player's readiness is the blocking states alone: a party member who does not lead is
    // ready though he may not move.
    struct Case
    {
        bool a, b, party, leader, free, ready;
    } cases[] = {
        {false, false, false, false, true, true}, {true, false, false, false, false, false},
        {false, true, false, true, false, false}, {false, false, true, false, false, true},
        {false, false, true, true, true, true},   {true, false, true, true, false, false},
    };
    for (const Case& c : cases)
    {
        g_Held[0] = c.a;
        g_Held[1] = c.b;
        g_InParty = c.party;
        g_Leader = c.leader;
        EXPECT_EQ(WorldStateCheck::IsFreeToMove(), c.free) << c.a << c.b << c.party << c.leader;
        EXPECT_EQ(WorldStateCheck::IsPlayerFree(), c.ready) << c.a << c.b << c.party << c.leader;
    }

    g_Held[0] = g_Held[1] = false;
    g_InParty = true;
    WorldStateCheck::SetPartyRule(&InParty, nullptr);
    EXPECT_FALSE(WorldStateCheck::IsFreeToMove()) << "no leader test: nobody leads";
}

TEST_F(WorldStateCheckTest, AFullTableRefusesAFurtherState)
{
    // Distinct tests: the table's own entries are compared by address.
    static bool (*const tests[])() = {
        [] { return false; }, [] { return false; }, [] { return false; }, [] { return false; },
        [] { return false; }, [] { return false; }, [] { return false; }, [] { return false; },
        [] { return false; }, [] { return false; }, [] { return false; }, [] { return false; },
        [] { return false; }, [] { return false; }, [] { return false; }, [] { return false; },
    };
    static_assert(std::size(tests) == WorldStateCheck::kMaxTests);
    for (auto test : tests)
        ASSERT_TRUE(WorldStateCheck::AddBlockingState(test));
    EXPECT_FALSE(WorldStateCheck::AddBlockingState(&Never));
    EXPECT_FALSE(WorldStateCheck::AddBlockingState(nullptr));
    EXPECT_EQ(WorldStateCheck::GetBlockingStateCount(), WorldStateCheck::kMaxTests);
    EXPECT_TRUE(WorldStateCheck::IsFreeToMove());
}
