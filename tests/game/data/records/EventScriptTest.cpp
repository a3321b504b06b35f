/*
 * Checks how an event script is allocated, reset, built from its table row and searched for ids.
 * Init creates the arrays and fills them with unset values, Reset writes those values back into
 * the same arrays, and FromRow copies the used slots so that the script's calls keep their own
 * values. GetReferencedIds then looks through the action calls only. The last test checks Init,
 * Clear and small queries of the map rows.
 */
#include "game/data/records/EventScript.h"

#include "game/data/records/EventScriptRow.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/tables/MapRow.h"
#include "tests/game/data/records/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// An unset call has 31 values: 0 in the first and 2147483647, the largest int32_t, in the other
// 30.
bool IsUnsetCall(const EventScriptCallEntry& call)
{
    // The null and length tests come first, so At is reached only for an array of the full length.
    if (call.values == nullptr || call.values->GetLength() != 31 || call.values->At(0) != 0)
        return false;
    for (int32_t i = 1; i < 31; ++i)
        if (call.values->At(i) != 2147483647)
            return false;
    return true;
}

// Unset is 255 in all six bytes, so a merely zeroed step does not count as unset.
bool IsUnsetStep(const EventScriptStepEntry& step)
{
    return step.firstCondition == 255 && step.lastCondition == 255 && step.firstAction == 255 &&
           step.lastAction == 255 && step.firstElseAction == 255 && step.lastElseAction == 255;
}
} // namespace

TEST(EventScriptTest, InitAndResetGiveUnsetStepsAndCalls)
{
    EventScriptCallEntry call{};
    // Before Init there is no array to refill, and Reset leaves the pointer null without
    // allocating or throwing.
    call.Reset();
    EXPECT_EQ(call.values, nullptr);
    call.Init(0);
    EXPECT_TRUE(IsUnsetCall(call));
    call.values->At(0) = 12;
    call.values->At(30) = 5;
    // Kept to show that Reset refills this array and does not replace it.
    System::ArrayOf<int32_t>* kept = call.values;
    call.Reset();
    EXPECT_EQ(call.values, kept);
    EXPECT_TRUE(IsUnsetCall(call));

    EventScriptStepEntry step{1, 2, 3, 4, 5, 6};
    step.Reset();
    EXPECT_TRUE(IsUnsetStep(step));

    EventScriptRow row{};
    row.Init(0);
    ASSERT_EQ(row.steps->GetLength(), 20);
    ASSERT_EQ(row.conditionCalls->GetLength(), 30);
    ASSERT_EQ(row.actionCalls->GetLength(), 30);
    // The last step and the last condition call are checked to show that Init fills the arrays to
    // their end.
    EXPECT_TRUE(IsUnsetStep(row.steps->At(19)));
    EXPECT_TRUE(IsUnsetCall(row.conditionCalls->At(29)));
    EXPECT_TRUE(IsUnsetCall(row.actionCalls->At(0)));
    // With one shared values array, a change to one call would show in the others.
    EXPECT_NE(row.actionCalls->At(0).values, row.actionCalls->At(1).values);

    EventScript script{};
    // The second argument sizes the condition calls and the third the action calls; the steps
    // start as an empty array, not null.
    script.Init(0, 2, 1);
    ASSERT_NE(script.steps, nullptr);
    EXPECT_EQ(script.steps->GetLength(), 0);
    EXPECT_EQ(script.conditionCalls->GetLength(), 2);
    EXPECT_EQ(script.actionCalls->GetLength(), 1);
    script.id = 4;
    script.actionCalls->At(0).values->At(3) = 1;
    script.Reset();
    EXPECT_EQ(script.id, 0);
    EXPECT_TRUE(IsUnsetCall(script.actionCalls->At(0)));
}

TEST(EventScriptTest, FromRowCopiesTheUsedSlotsCutToTheRowsArrays)
{
    EventScriptRow row{};
    row.Init(0);
    row.id = 77;
    row.triggerKind = 3;
    // Each slot carries its own index, and the calls below start at 100 for conditions and 200 for
    // actions, so a shifted copy or a mix-up of the two arrays shows.
    for (int32_t i = 0; i < 20; ++i)
        row.steps->At(i).firstAction = static_cast<uint8_t>(i);
    for (int32_t i = 0; i < 30; ++i)
    {
        row.conditionCalls->At(i).values->At(0) = 100 + i;
        row.actionCalls->At(i).values->At(0) = 200 + i;
    }
    struct Case
    {
        uint8_t steps, conditions, actions;
        int32_t expectSteps, expectConditions, expectActions;
    };
    // A count is cut to the length of the row's array: 21 steps become 20, and 31 conditions and
    // 255 actions become 30. The third case fills the arrays exactly.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0}, {3, 2, 1, 3, 2, 1}, {20, 30, 30, 20, 30, 30}, {21, 31, 255, 20, 30, 30},
    };
    for (const Case& c : cases)
    {
        row.stepCount = c.steps;
        row.conditionCount = c.conditions;
        row.actionCount = c.actions;
        const EventScript script = EventScript::FromRow(row);
        EXPECT_EQ(script.id, 77);
        EXPECT_EQ(script.triggerKind, 3);
        ASSERT_EQ(script.steps->GetLength(), c.expectSteps) << int(c.steps);
        ASSERT_EQ(script.conditionCalls->GetLength(), c.expectConditions) << int(c.conditions);
        ASSERT_EQ(script.actionCalls->GetLength(), c.expectActions) << int(c.actions);
        // A count of 0 would make the last index -1, so the element checks are skipped.
        if (c.expectSteps > 0)
        {
            EXPECT_EQ(script.steps->At(c.expectSteps - 1).firstAction, c.expectSteps - 1);
        }
        if (c.expectActions > 0)
        {
            EXPECT_EQ(script.actionCalls->At(c.expectActions - 1).values->At(0), 200 + c.expectActions - 1);
            // The script's calls hold their own values.
            EXPECT_NE(script.actionCalls->At(0).values, row.actionCalls->At(0).values);
        }
        if (c.expectConditions > 0)
        {
            EXPECT_EQ(script.conditionCalls->At(0).values->At(0), 100);
        }
    }

    // A row whose arrays are missing gives empty arrays whatever its counts.
    EventScriptRow bare{};
    // Without Init the row's arrays are null, so nothing can be copied despite the count of 5.
    bare.stepCount = 5;
    bare.actionCount = 5;
    const EventScript empty = EventScript::FromRow(bare);
    EXPECT_EQ(empty.steps->GetLength(), 0);
    EXPECT_EQ(empty.actionCalls->GetLength(), 0);
}

TEST(EventScriptTest, ReferencedIdsAreTheActionArgumentsInTheIdRange)
{
    EventScript script{};
    script.Init(0, 1, 2);
    // With no id in range the result is null and not an empty array, so a caller must test for it.
    // The unset values 0 and 2147483647 both lie outside the range.
    EXPECT_EQ(script.GetReferencedIds(), nullptr);
    // 30000 would be in range, but it sits in a condition call and so must not be listed.
    script.conditionCalls->At(0).values->At(1) = 30000;
    // The range runs from 20001 to 1000000 with both ends included; 20000 and 1000001 lie just
    // outside it.
    script.actionCalls->At(0).values->At(1) = 20000;
    script.actionCalls->At(0).values->At(2) = 20001;
    script.actionCalls->At(0).values->At(3) = 1000001;
    script.actionCalls->At(1).values->At(0) = 1000000;
    // A repeated id is listed again, and the order follows the calls and then their slots: 20001
    // from the first call, then 1000000 from slot 0 and 20001 from slot 30 of the second.
    script.actionCalls->At(1).values->At(30) = 20001;
    script.actionCalls->At(1).values->At(5) = -20001;
    EXPECT_EQ(ListedIds(script.GetReferencedIds()), (std::vector<uint32_t>{20001, 1000000, 20001}));
}

TEST(EventScriptTest, MapRowsInitAndTests)
{
    MapRow map{};
    map.Init(0);
    ASSERT_EQ(map.values9->GetLength(), 4);
    // 100 is the first value that passes and 99 the last that fails.
    for (const auto& [value4, atLeast] : {std::pair{99, false}, std::pair{100, true}, std::pair{255, true}, std::pair{0, false}})
    {
        map.value4 = static_cast<uint8_t>(value4);
        EXPECT_EQ(map.IsValue4AtLeast100(), atLeast) << value4;
    }
    // An unset name is still listed as 0, unlike the script's ids, where nothing found gives null.
    EXPECT_EQ(ListedIds(map.GetReferencedIds()), (std::vector<uint32_t>{0}));
    map.nameText = 501;
    EXPECT_EQ(ListedIds(map.GetReferencedIds()), (std::vector<uint32_t>{501}));

    MapPropRow prop{};
    prop.Init(0);
    ASSERT_EQ(prop.placement->GetLength(), 3);
    EXPECT_EQ(prop.placement->At(2).z, 0);

    MapCellRow cell{101, 1, 2, 3, 4, 5};
    cell.Clear();
    EXPECT_EQ(cell.key + cell.value2 + cell.value6, 0);
}
