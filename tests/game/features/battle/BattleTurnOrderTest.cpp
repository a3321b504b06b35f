// The acting order of a round: speed, then level, then slot on one side and the side rule
// between sides (side 0 first unless sideSwap), written out by hand.
#include "tests/game/features/battle/BattleFlowFixtures.h"

#include <string>

namespace
{
// One hand-worked round: the line-up, the speed changes made after placement, the side rule and
// the order expected, written in the form OrderOf gives.
struct OrderCase
{
    const char* name;
    std::vector<LineUpUnit> units;
    // (side, slot) -> bonus of attribute 11
    std::vector<std::pair<std::pair<uint8_t, uint8_t>, int32_t>> speedBonus;
    bool sideSwap;
    std::string order;
};

// Writes the queue as "side:slot" pairs joined by single spaces, front first, so one string
// comparison checks both membership and order. An empty queue gives an empty string.
std::string OrderOf(BattleTurnMgr::List<BattleManData*>* queue)
{
    std::string text;
    for (int32_t i = 0; i < queue->GetCount(); ++i)
        text += (i ? " " : "") + std::to_string((*queue)[i]->GetSide()) + ":" + std::to_string((*queue)[i]->GetSlot());
    return text;
}

class BattleTurnOrderTest : public BattleFlowTest
{
};

TEST_F(BattleTurnOrderTest, TheRoundsOrderFollowsSpeedLevelSlotAndSide)
{
    // Both line-ups of the three-by-three case: speeds 200 to 0, levels breaking the ties.
    const std::vector<LineUpUnit> grid = {
        {0, 0, 1, 900, 120}, {0, 1, 2, 900, 90, 5}, {0, 2, 3, 900, 90, 5}, {0, 4, 4, 900, 150},
        {0, 6, 5, 900, 90, 3}, {0, 8, 6, 900, 60},  {1, 0, 7, 900, 120},   {1, 3, 8, 900, 90, 5},
        {1, 4, 9, 900, 200},   {1, 5, 10, 900, 90, 3}, {1, 7, 11, 900, 60, 2}, {1, 8, 12, 900, 100},
    };
    // In the grid cases the five units at speed 90 show the keys in turn. Level 5 (0:1, 0:2, 1:3)
    // goes before level 3 (0:6, 1:5). Within level 5 the side rule is applied before the slot, so
    // the swap moves 1:3 ahead of both 0:1 and 0:2, which keep their own slot order.
    const OrderCase cases[] = {
        {"equal speed and level, sides in order", {{1, 0, 1, 900, 100}, {0, 0, 2, 900, 100}}, {}, false, "0:0 1:0"},
        {"equal speed and level, sides swapped", {{0, 0, 1, 900, 100}, {1, 0, 2, 900, 100}}, {}, true, "1:0 0:0"},
        {"speed 100 less 150 is 0 and acts last",
         {{0, 0, 1, 900, 100}, {1, 3, 2, 900, 1}, {0, 5, 3, 900, 40}},
         {{{0, 0}, -150}},
         false,
         "0:5 1:3 0:0"},
        {"one side, equal keys, slot order", {{0, 7, 1, 900, 80}, {0, 2, 2, 900, 80}, {0, 4, 3, 900, 80}}, {}, false,
         "0:2 0:4 0:7"},
        {"higher level first at equal speed", {{0, 0, 1, 900, 80, 2}, {1, 1, 2, 900, 80, 9}}, {}, false, "1:1 0:0"},
        {"three by three, sides in order", grid, {{{1, 8}, -150}}, false,
         "1:4 0:4 0:0 1:0 0:1 0:2 1:3 0:6 1:5 1:7 0:8 1:8"},
        {"three by three, sides swapped", grid, {{{1, 8}, -150}}, true,
         "1:4 0:4 1:0 0:0 1:3 0:1 0:2 1:5 0:6 1:7 0:8 1:8"},
    };
    for (const OrderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both sides are emptied first because the cases share one manager; a unit left from the
        // previous case would otherwise turn up in the next order.
        mgr->FillSideWithEmptyUnits(0);
        mgr->FillSideWithEmptyUnits(1);
        mgr->SetSideSwap(c.sideSwap);
        PlaceLineUp(c.units);
        // The bonus is put on the unit standing in the cell, so it has to follow PlaceLineUp and
        // come before BuildTurnOrder.
        for (const auto& [cell, bonus] : c.speedBonus)
            mgr->GetFormationSlot(cell.first, cell.second)->AddBonus(11, bonus);
        turns->GetTurnQueue()->Clear();
        turns->BuildTurnOrder();
        EXPECT_EQ(OrderOf(turns->GetTurnQueue()), c.order);
    }
}

TEST_F(BattleTurnOrderTest, PriorityActorsOfAKindFiveCommandActFirstAsOneBatch)
{
    BattleTableWriter::StoreSkills({{.id = 10, .targetType = 11, .effectId = 5, .skillType = 5},
                                    {.id = 11, .targetType = 11, .effectId = 5, .skillType = 3}});
    PlaceLineUp({{0, 0, 1, 900, 50}, {0, 1, 2, 900, 40}, {1, 0, 3, 900, 60}});
    turns->AdvanceRound();
    turns->BuildTurnOrder();
    // Slot 1 gets skill 10, of kind 5, and slot 0 skill 11, of kind 3. Promotion therefore takes
    // 0:1 out of the built order 1:0 0:0 0:1 and leaves the other two as they stood.
    mgr->RecordCommand(0, 1, 10, nullptr);
    mgr->RecordCommand(0, 0, 11, nullptr);
    turns->PromotePriorityActors();
    EXPECT_EQ(OrderOf(turns->GetPriorityQueue()), "0:1");
    EXPECT_EQ(OrderOf(turns->GetTurnQueue()), "1:0 0:0");

    // Every priority actor acts (or is passed) and the batch is emptied, alive or not.
    mgr->GetFormationSlot(0, 1)->SetHp(0);
    // True reports that a batch was there to resolve, even though its one actor has fallen; the
    // second call finds the queue empty and returns false.
    EXPECT_TRUE(turns->ResolvePriority());
    EXPECT_EQ(turns->GetPriorityQueue()->GetCount(), 0);
    EXPECT_EQ(OrderOf(turns->GetActedList()), "0:1");
    EXPECT_FALSE(turns->ResolvePriority());
}

TEST_F(BattleTurnOrderTest, QueueHelpersKeepTheOrderOfTheOthers)
{
    PlaceLineUp({{0, 0, 1, 900, 50}, {0, 1, 2, 900, 40}, {1, 0, 3, 900, 60}, {1, 1, 4, 900, 30}});
    turns->BuildTurnOrder();
    EXPECT_EQ(OrderOf(turns->GetTurnQueue()), "1:0 0:0 0:1 1:1");
    mgr->GetFormationSlot(0, 0)->SetHp(0);
    turns->DropFallen();
    EXPECT_EQ(OrderOf(turns->GetTurnQueue()), "1:0 0:1 1:1");
    // Takes the entry at index 2 to the front, and the two others move back one place.
    turns->MoveInQueue(2, 0);
    EXPECT_EQ(OrderOf(turns->GetTurnQueue()), "1:1 1:0 0:1");
    // With three entries, 3 is past the last index, so the call leaves the queue as it is.
    turns->MoveInQueue(0, 3);
    EXPECT_EQ(OrderOf(turns->GetTurnQueue()), "1:1 1:0 0:1");
    turns->MarkActed();
    EXPECT_EQ(OrderOf(turns->GetActedList()), "1:1");
}

TEST_F(BattleTurnOrderTest, CountersTickByOneOrTwoAndWrap)
{
    PlaceLineUp({{0, 0, 1, 900, 50}});
    BattleManData* unit = mgr->GetFormationSlot(0, 0);
    // The counter starts from the unit's order index, here 1.
    unit->SetOrderIndex(1);
    turns->AddCounter(unit);
    EXPECT_FALSE(turns->IsCounterFree(1));
    turns->SetSpotlightEffects(true);
    turns->TickCounters();
    EXPECT_TRUE(turns->IsCounterFree(1));
    EXPECT_FALSE(turns->IsCounterFree(0));
    EXPECT_FALSE(turns->GetSpotlightEffects());
    turns->SetComboActive(true);
    // With the combo active the step is two instead of one: the counter stands at 0 after the
    // first tick, and 0 less 2 wraps in a byte to 254.
    turns->TickCounters();
    EXPECT_FALSE(turns->IsCounterFree(254));
}
} // namespace
