/*
 * Checks how quest, dialogue, arrival and marker data is turned from raw table entries into the
 * form the game works with. The conversions go through constructors that take an entry:
 * thousandths become float units, a step list is cut to its used length, and an angle is cut to
 * whole degrees within 0 to 360. The remaining checks cover the defaults left by Init and the
 * order in which rows list the ids they refer to.
 */
#include "game/data/records/QuestObjective.h"

#include "game/data/records/ArrivalPoint.h"
#include "game/data/records/DialogueRow.h"
#include "game/data/records/MarkerRecord.h"
#include "game/data/records/QuestRow.h"
#include "game/data/records/StageRow.h"
#include "game/framework/ColorTable.h"
#include "platform/runtime/System/String.h"
#include "tests/game/data/records/RecordTestSupport.h"

#include <gtest/gtest.h>

TEST(QuestObjectiveTest, StepValuesInThousandthsBecomeUnits)
{
    struct Case
    {
        int32_t thousandths;
        float units;
    };
    for (const Case& c : {Case{1500, 1.5f}, Case{-250, -0.25f}, Case{0, 0.0f}, Case{1, 0.001f}})
    {
        // valueB gets the negated input, so swapping the two values would show: 1500 must give 1.5
        // in valueA and -1.5 in valueB.
        QuestStepEntry entry{9, 2, c.thousandths, -c.thousandths, 3, 4, 5};
        const QuestStep step(entry);
        EXPECT_FLOAT_EQ(step.valueA, c.units) << c.thousandths;
        EXPECT_FLOAT_EQ(step.valueB, -c.units) << c.thousandths;
        EXPECT_EQ(step.id, 9u);
        EXPECT_EQ(step.byteB, 5);
        EXPECT_EQ(step.extra, 0);
    }
    QuestStep step{};
    step.Init(0);
    EXPECT_EQ(step.byteB, 255);
    EXPECT_EQ(step.id + step.wordA + step.byteA + step.wordB + step.extra, 0u);
    // This constructor does not take an id: the leading 7 does not end up there, id stays 0, byteB
    // keeps its default of 255, and the last argument becomes extra.
    const QuestStep built(7, 1.0f, 2.0f, 3, 4, 5);
    EXPECT_EQ(built.id, 0u);
    EXPECT_EQ(built.byteB, 255);
    EXPECT_EQ(built.extra, 5);
}

TEST(QuestObjectiveTest, ObjectiveKeepsOnlyItsUsedSteps)
{
    QuestObjectiveEntry entry{};
    entry.target.id = 44;
    entry.steps = System::ArrayOf<QuestStepEntry>::New(5);
    // Step i holds i + 1 units in thousandths, so the last step kept has a value equal to the
    // number of steps kept.
    for (int32_t i = 0; i < 5; ++i)
        entry.steps->At(i).valueA = 1000 * (i + 1);
    struct Case
    {
        int32_t stepCount;
        int32_t expected; // -1: null steps
    };
    // A count of zero or less gives no array at all, and a count above the five stored steps is
    // cut to five, so 6 and 1000 both give 5.
    for (const Case& c : {Case{0, -1}, Case{-3, -1}, Case{2, 2}, Case{5, 5}, Case{6, 5}, Case{1000, 5}})
    {
        entry.stepCount = c.stepCount;
        const QuestObjective objective(entry);
        EXPECT_EQ(objective.target.id, 44u);
        if (c.expected < 0)
        {
            EXPECT_EQ(objective.steps, nullptr) << c.stepCount;
            continue;
        }
        ASSERT_NE(objective.steps, nullptr) << c.stepCount;
        ASSERT_EQ(objective.steps->GetLength(), c.expected) << c.stepCount;
        EXPECT_FLOAT_EQ(objective.steps->At(c.expected - 1).valueA, static_cast<float>(c.expected));
    }
}

TEST(QuestObjectiveTest, DialogueAndQuestReferencedIds)
{
    DialogueRow dialogue{};
    EXPECT_EQ(dialogue.GetReferencedIds(), nullptr);
    dialogue.Init(0);
    EXPECT_EQ(dialogue.lines->At(0).kind, 1);
    ASSERT_EQ(dialogue.lines->At(29).values->GetLength(), 7);
    EXPECT_EQ(dialogue.GetReferencedIds(), nullptr);
    dialogue.lines->At(3).values->At(6) = 70;
    // Zero values are left out of a dialogue's ids, so only the 70 is listed.
    EXPECT_EQ(ListedIds(dialogue.GetReferencedIds()), (std::vector<uint32_t>{70}));
    dialogue.lines->At(1).values->At(0) = 10;
    dialogue.lines->At(2).values = nullptr;
    EXPECT_EQ(ListedIds(dialogue.GetReferencedIds()), (std::vector<uint32_t>{10, 70}));

    QuestRow quest{};
    quest.objectives = System::ArrayOf<QuestObjectiveEntry>::New(20);
    quest.header.textA = -1;
    quest.header.textB = 5;
    // Unlike a dialogue, a quest lists zeros too: 20 objective targets come first, then the
    // header's textA and textB, 22 ids in all. The -1 turns into 0xFFFFFFFF as an unsigned id.
    std::vector<uint32_t> expected(20, 0);
    expected.push_back(0xFFFFFFFFu);
    expected.push_back(5);
    EXPECT_EQ(ListedIds(quest.GetReferencedIds()), expected);
    quest.objectives->At(19).target.id = 8;
    EXPECT_EQ(ListedIds(quest.GetReferencedIds())[19], 8u);

    QuestHeaderEntry header{};
    header.textA = 3;
    EXPECT_EQ(ListedIds(header.GetReferencedIds()), (std::vector<uint32_t>{3, 0}));
    StageRow stage{};
    stage.goalText3 = 9;
    EXPECT_EQ(ListedIds(stage.GetReferencedIds()), (std::vector<uint32_t>{0, 0, 9}));
    ChapterStageRow chapter{};
    chapter.titleText = 6;
    EXPECT_EQ(ListedIds(chapter.GetReferencedIds()), (std::vector<uint32_t>{6}));
}

TEST(QuestObjectiveTest, ArrivalPointAnglesAndOffsets)
{
    struct Case
    {
        uint32_t angle;
        uint16_t degrees;
    };
    // The angle is read as signed thousandths of a degree. 0xFFFFFC18 is -1000 and gives 0, as any
    // negative does here, while 400000 is cut to 360. Fractions are dropped, so 999 gives 0 and
    // 359999 gives 359.
    const Case cases[] = {
        {90500, 90}, {400000, 360}, {360999, 360}, {0x80000000u, 0}, {0xFFFFFC18u, 0}, {999, 0}, {1000, 1}, {359999, 359},
    };
    for (const Case& c : cases)
    {
        ArrivalPointRow row{};
        row.angle = c.angle;
        EXPECT_EQ(ArrivalPoint(row).angle, c.degrees) << c.angle;
    }
    // Only some fields are scaled: 250 becomes 0.25 and 4000 becomes 4.0, while the map id 301 and
    // the values 6, 10 and 11 stay whole.
    ArrivalPointRow row{7, 2, 301, 250, -1500, 6, 4000, -1, 0, 10, 11};
    const ArrivalPoint point(row);
    EXPECT_EQ(point.kind, 2);
    EXPECT_EQ(point.mapId, 301);
    EXPECT_FLOAT_EQ(point.offsetX, 0.25f);
    EXPECT_FLOAT_EQ(point.offsetZ, -1.5f);
    EXPECT_EQ(point.value5, 6);
    EXPECT_FLOAT_EQ(point.value6, 4.0f);
    EXPECT_FLOAT_EQ(point.value7, -0.001f);
    EXPECT_EQ(point.value9, 10);
    EXPECT_EQ(point.value10, 11);
}

TEST(QuestObjectiveTest, MarkerDefaults)
{
    MarkerRecord marker{};
    marker.Init(0);
    // The expected colour goes through the same conversion as a table colour would, so the check
    // holds whatever entry 0 contains.
    const NuvraEngine::Color32 first = NuvraEngine::Color32::FromColor(ColorTable::Entry(0));
    EXPECT_EQ(marker.color.r, first.r);
    EXPECT_EQ(marker.color.a, first.a);
    EXPECT_EQ(marker.byteA, 255);
    EXPECT_EQ(marker.byteB, 1);
    ASSERT_NE(marker.textA, nullptr);
    EXPECT_EQ(marker.textB->GetLength(), 0);
    EXPECT_FLOAT_EQ(marker.position.x, 0.0f);
}
