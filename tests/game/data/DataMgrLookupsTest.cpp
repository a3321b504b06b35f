/*
 * Checks how DataMgr answers lookups on tables not stored yet, on absent keys, and on keys that
 * lead to a fallback row or a second table. Tests that need a manager make their own, hand small
 * row arrays to its Store methods and read them back through the matching getters. Row values
 * differ, so an expected number tells which row answered. Exceptions are expected as pointers,
 * since the runtime throws them that way.
 */
#include "game/data/DataMgr.h"

#include "game/data/AttributeCalc.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/HeroStepRow.h"
#include "game/data/records/ItemPackRow.h"
#include "game/data/records/MapUnitPlacementRow.h"
#include "game/data/records/RandomSequenceRow.h"
#include "game/data/records/RechargeProductRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/records/ToggleSetEntry.h"
#include "game/data/records/UpgradeCostRow.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/framework/pay/AlipayPay.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/support/ScannedRows.h"

#include <gtest/gtest.h>

#include <vector>

using System::ArrayOf;

namespace
{
// Copies the vector into a managed array, the form the Store methods take. Row must be named when
// a braced list is passed, because nothing can be deduced from braces; Allocator then takes its
// default.
template <class Row, class Allocator = Runtime::ScannedAllocator<Row>>
ArrayOf<Row>* ArrayOfRows(const std::vector<Row, Allocator>& rows)
{
    auto* array = ArrayOf<Row>::New(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        array->At(static_cast<int32_t>(i)) = rows[i];
    return array;
}

CharacterRow Character(uint16_t id, uint8_t colorIndex)
{
    // Init runs before the two assignments, so nothing it writes can replace id or colorIndex.
    CharacterRow row{};
    row.Init(0);
    row.id = id;
    row.colorIndex = colorIndex;
    return row;
}
} // namespace

TEST(DataMgrLookupsTest, LookupsReturnCopiesAndZeroedRowsForAbsentKeys)
{
    DataMgr* data = Runtime::New<DataMgr>();
    EXPECT_THROW(data->GetCharacter(1), System::NullReferenceException*);
    data->StoreCharacterRows(ArrayOfRows<CharacterRow>({Character(4, 7)}));

    // Once a table exists, a missing key no longer raises: key 5 gives a row with id 0 and no
    // model array.
    CharacterRow absent = data->GetCharacter(5);
    EXPECT_EQ(absent.id, 0);
    EXPECT_EQ(absent.modelIds, nullptr);

    // Changing a copy, its arrays included, leaves the stored row's own fields.
    CharacterRow copy = data->GetCharacter(4);
    ASSERT_NE(copy.modelIds, nullptr);
    copy.colorIndex = 99;
    copy.modelIds = nullptr;
    EXPECT_EQ(data->GetCharacter(4).colorIndex, 7);
    EXPECT_NE(data->GetCharacter(4).modelIds, nullptr);
}

TEST(DataMgrLookupsTest, NullSafeDefaultAndFallbackLookupsAnswerBeforeAndAfterStoring)
{
    DataMgr* data = Runtime::New<DataMgr>();
    // Before storing: null-safe forms answer, the others raise.
    EXPECT_EQ(data->GetItemPack(3).id, 0);
    EXPECT_EQ(data->GetDataTable44Records(), nullptr);
    EXPECT_EQ(data->GetDataTable77Records(), nullptr);
    EXPECT_EQ(data->GetRandomPageCount(), 0);
    EXPECT_EQ(data->GetHeroStepCount(), 0);
    EXPECT_EQ(data->GetUnitPlacement(3).id, 0);
    EXPECT_EQ(data->GetQuest(3), nullptr);
    EXPECT_EQ(data->GetDataTable02()->GetCount(), 0);
    RandomSequenceRow page = data->GetRandomPage(3);
    EXPECT_EQ(page.page, 0);
    ASSERT_NE(page.values, nullptr);
    EXPECT_EQ(page.values->GetLength(), RandomSequenceRow::kValueCount);
    EXPECT_THROW(data->GetBattleTactic(1), System::NullReferenceException*);
    const ToggleSetEntry toggles = data->GetServerRecord(2);
    // The toggles of an absent record are not all off: 1, 4 and 10 are 0, the other seven are 1.
    const uint8_t expected[] = {0, 1, 1, 0, 1, 1, 1, 1, 1, 0};
    const uint8_t actual[] = {toggles.toggle1, toggles.toggle2, toggles.toggle3, toggles.toggle4, toggles.toggle5,
                              toggles.toggle6, toggles.toggle7, toggles.toggle8, toggles.toggle9, toggles.toggle10};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(actual[i], expected[i]) << i;

    // Battle tactics fall back to id 1, then to the default row with its eight flags.
    BattleTacticRow one{};
    one.id = 1;
    one.value2 = 11;
    BattleTacticRow six{};
    six.id = 6;
    six.value2 = 66;
    // With id 6 alone stored, looking up 9 misses on 9 and on 1, and ends at the default row.
    data->StoreBattleTacticRows(ArrayOfRows<BattleTacticRow>({six}));
    BattleTacticRow fallback = data->GetBattleTactic(9);
    EXPECT_EQ(fallback.id, 0);
    ASSERT_NE(fallback.flags, nullptr);
    EXPECT_EQ(fallback.flags->GetLength(), BattleTacticRow::kFlagCount);
    // Row 6 is passed again, so both checks hold whether a store replaces the table or merges into
    // it.
    data->StoreBattleTacticRows(ArrayOfRows<BattleTacticRow>({six, one}));
    EXPECT_EQ(data->GetBattleTactic(9).value2, 11u);
    EXPECT_EQ(data->GetBattleTactic(6).value2, 66u);
}

TEST(DataMgrLookupsTest, BoundedAndTwinTablesAnswerAsTheirFormsSay)
{
    DataMgr* data = Runtime::New<DataMgr>();
    // Scene settings fall back to scene 99, then to a zero row.
    MapSceneRow scene{};
    scene.id = 99;
    scene.unlockFlag = 12;
    MapSceneRow own{};
    own.id = 4;
    own.unlockFlag = 3;
    data->StoreMapSceneRows(ArrayOfRows<MapSceneRow>({own}));
    EXPECT_EQ(data->GetMapScene(7).unlockFlag, 0);
    data->StoreMapSceneRows(ArrayOfRows<MapSceneRow>({own, scene}));
    EXPECT_EQ(data->GetMapScene(7).unlockFlag, 12);
    EXPECT_EQ(data->GetMapScene(4).unlockFlag, 3);

    // Recharge products: ids outside a byte are refused before the lookup.
    RechargeProductRow product{};
    product.id = 255;
    product.value2 = 42;
    product.price = 30;
    ChargeRecord none{9, 9};
    EXPECT_FALSE(data->TryGetChargeRecord(255, none)) << "no product table stored yet";
    data->StoreDataTable78(ArrayOfRows<RechargeProductRow>({product}));
    // Cut to a byte, -1 would become 255 and match the stored product, and 256 would become 0, so
    // the range check has to come before any narrowing. 254 is in range but has no row.
    struct
    {
        int32_t id;
        bool found;
    } const ids[] = {{-1, false}, {256, false}, {255, true}, {254, false}};
    for (const auto& c : ids)
    {
        RechargeProductRow out{};
        // The 7 is a marker: a failed lookup must leave the caller's row as it was, while a found
        // one overwrites it with 42.
        out.value2 = 7;
        EXPECT_EQ(data->TryGetDataTable78Record(c.id, out), c.found) << c.id;
        EXPECT_EQ(out.value2, c.found ? 42 : 7) << c.id;
        // The charge record of a purchase: the product's amount and price.
        ChargeRecord charge{};
        EXPECT_EQ(data->TryGetChargeRecord(c.id, charge), c.found) << c.id;
        EXPECT_EQ(charge.quantity, c.found ? 42 : 0) << c.id;
        EXPECT_EQ(charge.price, c.found ? 30 : 0) << c.id;
    }

    // Categories: an id at the count is zeroed even when stored.
    ScannedRows<CategoryRow> categories(3);
    // Three rows are stored, so ids 0 to 2 are in bounds. Id 3 has a row with value4 9, yet 3 is
    // not below the count and the lookup gives 0.
    categories[0].id = 0, categories[1].id = 1, categories[2].id = 3;
    categories[2].value4 = 9;
    data->StoreCategoryRows(ArrayOfRows(categories));
    EXPECT_EQ(data->GetDataTable44Record(3).value4, 0);
    EXPECT_EQ(data->GetDataTable44Record(1).id, 1);
    EXPECT_EQ(data->GetDataTable44Records()->GetCount(), 3);

    // Unit placements: the map's table answers first, then the start-up one.
    auto placement = [](uint16_t id, uint8_t value2) {
        MapUnitPlacementRow row{};
        row.id = id;
        row.actorId = 1;
        row.value2 = value2;
        return row;
    };
    // Id 2 is put in both tables, so the 200 below shows that the map's row hides the start-up one
    // with 20. Id 1 falls through to the start-up table; id 4, in neither, gives a zero row.
    data->StoreUnitPlacementRows(ArrayOfRows<MapUnitPlacementRow>({placement(1, 10), placement(2, 20)}));
    data->StoreMapUnitPlacementRows(ArrayOfRows<MapUnitPlacementRow>({placement(2, 200), placement(3, 30)}));
    EXPECT_EQ(data->GetUnitPlacement(1).value2, 10);
    EXPECT_EQ(data->GetUnitPlacement(2).value2, 200);
    EXPECT_EQ(data->GetUnitPlacement(3).value2, 30);
    EXPECT_EQ(data->GetUnitPlacement(4).id, 0);
}

TEST(DataMgrLookupsTest, QueriesFindTheFirstMatchInTableOrder)
{
    DataMgr* data = Runtime::New<DataMgr>();
    auto step = [](uint16_t id, uint8_t stepNo, uint16_t owner, uint16_t value) {
        HeroStepRow row{};
        row.id = id;
        row.step = stepNo;
        row.ownerId = owner;
        row.stepValue = value;
        return row;
    };
    // Ids 7 and 3 share step 2 and owner 5, with the higher id first, so the answer 7 shows table
    // order rather than id order. The query without an owner passes over both and takes the owner
    // 0 row, 40.
    data->StoreHeroStepRows(ArrayOfRows<HeroStepRow>({step(7, 2, 5, 70), step(3, 2, 5, 30), step(4, 2, 0, 40)}));
    EXPECT_EQ(data->FindHeroStep(2, 5), 7);
    EXPECT_EQ(data->FindHeroStep(3, 5), 0);
    EXPECT_EQ(data->GetHeroStepValueFor(2, 5), 70);
    EXPECT_EQ(data->GetHeroStepValue(2), 40);

    // Tactic switches: the group's first consecutive run only.
    auto tactic = [](uint16_t id, uint16_t group) {
        TacticSwitchRow row{};
        row.id = id;
        row.groupId = group;
        return row;
    };
    // Group 4 appears in rows 1, 2 and 4, with group 5 between. The run ends at row 3, so row 4 is
    // left out and the count is 2.
    data->StoreTacticSwitchRows(ArrayOfRows<TacticSwitchRow>({tactic(1, 4), tactic(2, 4), tactic(3, 5), tactic(4, 4)}));
    System::Collections::Generic::List<TacticSwitchRow>* run = data->GetTacticSwitchGroup(4);
    ASSERT_EQ(run->GetCount(), 2);
    EXPECT_EQ(run->Get(1).id, 2);
    // An unknown group gives an empty list, not null.
    EXPECT_EQ(data->GetTacticSwitchGroup(9)->GetCount(), 0);

    // Chapter rewards by selector.
    ChapterRewardRow reward{9, 11, 12, 13, 21, 22, 23};
    data->StoreChapterRewardRows(ArrayOfRows<ChapterRewardRow>({reward}));
    struct
    {
        int32_t selector;
        uint16_t lower;
        uint16_t upper;
    } const selectors[] = {{1, 11, 21}, {3, 13, 23}, {0, 0, 65535}, {4, 0, 65535}};
    // Selector 1 takes the first value of each triple and 3 the last. Outside that range the pack
    // is 0 but the flag is 65535, so the two getters mark a miss differently.
    for (const auto& c : selectors)
    {
        EXPECT_EQ(data->GetChapterRewardPack(9, c.selector), c.lower) << c.selector;
        EXPECT_EQ(data->GetChapterRewardFlag(9, c.selector), c.upper) << c.selector;
    }
    EXPECT_EQ(data->GetChapterRewardPack(8, 1), 0);
    EXPECT_EQ(data->GetChapterRewardFlag(8, 1), 65535);

    // Chapter stages counted past their type-4 stages; mode or chapter 0 counts nothing.
    auto entry = [](uint32_t id, uint8_t mode, uint8_t chapter, uint8_t stageNo) {
        ChapterStageRow row{};
        row.id = id, row.mode = mode, row.chapter = chapter, row.stage = stageNo;
        return row;
    };
    data->StoreChapterStageRows(ArrayOfRows<ChapterStageRow>({entry(1, 2, 0, 0), entry(2, 2, 3, 0), entry(3, 2, 3, 1),
                                                         entry(4, 2, 3, 2), entry(5, 2, 3, 3)}));
    StageRow typed{};
    // The stage id packs mode, chapter and stage number: 200000 + 3000 + 20 + 1 = 203021. This row
    // therefore belongs to the chapter entry with id 4, and its type keeps that entry out of the
    // count.
    typed.id = 2 * 100000 + 3 * 1000 + 2 * 10 + 1;
    typed.stageType = 4;
    data->StoreStageRows(ArrayOfRows<StageRow>({typed}));
    EXPECT_EQ(data->CountChapterStages(2, 3), 2);
    EXPECT_EQ(data->CountChapterStages(0, 3), 0);
}

TEST(DataMgrLookupsTest, GradeKeysAddTheLeadOffsetInByteArithmetic)
{
    DataMgr* data = Runtime::New<DataMgr>();
    ScannedRows<UpgradeCostRow> costs;
    // These levels are the keys the cases below reach. value2 is 1000 plus the level, so a result
    // names the row it came from.
    for (uint8_t level : {44, 45, 200, 201, 110, 111})
    {
        UpgradeCostRow row{};
        row.level = level;
        row.value2 = static_cast<uint16_t>(1000 + level);
        costs.push_back(row);
    }
    data->StoreDataTable74(ArrayOfRows(costs));
    // For a lead character 100 is added to the grade and the sum is kept in a byte: character 1
    // with grade 10 gives key 110, character 10 with grade 200 gives 300 - 256 = 44. Id 0 gets no
    // offset, and its keys 10 and 11 have no rows, so both values are 0.
    struct
    {
        uint16_t characterId;
        uint8_t grade;
        uint16_t grade0;
        uint16_t next;
    } const cases[] = {
        {10, 200, 1044, 1045}, // lead: 200 + 100 wraps to 44
        {11, 200, 1200, 1201}, // not lead
        {1, 10, 1110, 1111},
        {0, 10, 0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(data->GetGradeRecord(c.characterId, c.grade).value2, c.grade0) << c.characterId;
        // The next grade is one above the wrapped key, 45 for character 10.
        EXPECT_EQ(data->GetNextGradeRecord(c.characterId, c.grade).value2, c.next) << c.characterId;
    }
    EXPECT_TRUE(AttributeCalc::IsLeadCharacterId(10));
    EXPECT_FALSE(AttributeCalc::IsLeadCharacterId(11));
}

TEST(DataMgrLookupsTest, ServerDatesBecomeLocalDateTimes)
{
    const System::DateTime epoch = DataMgr::ToLocalDateTime(0.0);
    // Day 0 of this date scale is 30 December 1899. Equal ticks show that the value is marked
    // Local without being shifted by the time zone.
    EXPECT_EQ(epoch.GetTicks(), System::DateTime::Create(1899, 12, 30).GetTicks());
    EXPECT_EQ(epoch.GetKind(), System::DateTimeKind::Local);
    // -657435 is the lower limit of OLE Automation dates and is itself refused.
    EXPECT_THROW(DataMgr::ToLocalDateTime(-657435.0), System::ArgumentException*);
}
