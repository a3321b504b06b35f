/*
 * Checks what DataMgr keeps when rows are stored: which rows are dropped, which of two rows with
 * one key wins, how lists are ordered, and what a second load does to the first. Tests build rows
 * with small helpers, turn them into managed arrays, store them and read them back through the
 * getters. Some stores also feed objects that outlive a single manager, such as the DataTable
 * singletons, so their counters are compared with a value read just before the store.
 */
#include "game/data/AccountObject.h"
#include "game/data/DataMgr.h"

#include "game/data/records/ActorRow.h"
#include "game/data/records/CatalogRow.h"
#include "game/data/records/EncounterZoneRow.h"
#include "game/data/records/EventScript.h"
#include "game/data/records/EventScriptRow.h"
#include "game/data/records/ManagerListRow.h"
#include "game/data/records/MemberGroupEntry.h"
#include "game/data/records/NumberedListRow.h"
#include "game/data/records/OwnedTemplateRow.h"
#include "game/data/records/ProgressStepRow.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/QuestRow.h"
#include "game/data/records/ServerRow.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/records/BonusSetRow.h"
#include "game/data/records/ToggleSetEntry.h"
#include "game/data/records/UnlockEntryRow.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/DataTable53Lists.h"
#include "game/data/tables/DataTable71RowCount.h"
#include "game/data/tables/DataTable66Index.h"
#include "game/data/tables/DataTable77Index.h"
#include "game/data/tables/DataTable21Index.h"
#include "game/data/tables/DataTable21Object.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/support/ScannedRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using System::ArrayOf;
using System::Collections::Generic::List;

namespace
{
// Allocator is a parameter so that plain vectors and ScannedRows both fit. A braced list needs Row
// spelled out and gets the default allocator.
template <class Row, class Allocator = Runtime::ScannedAllocator<Row>>
ArrayOf<Row>* RowsOf(const std::vector<Row, Allocator>& rows)
{
    auto* array = ArrayOf<Row>::New(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        array->At(static_cast<int32_t>(i)) = rows[i];
    return array;
}

MapRow Map(uint16_t id, uint32_t nameText = 0)
{
    MapRow row{};
    row.id = id;
    row.nameText = nameText;
    return row;
}

StageRow Stage(uint32_t id, uint32_t nameText = 0)
{
    StageRow row{};
    row.id = id;
    row.nameText = nameText;
    return row;
}

ItemListRow ItemList(uint16_t id)
{
    ItemListRow row{};
    row.id = id;
    return row;
}

BattleRow Battle(uint16_t id, uint32_t value2 = 0)
{
    BattleRow row{};
    row.id = id;
    row.value2 = value2;
    return row;
}

EventScriptRow Script(int32_t id, uint8_t triggerKind)
{
    EventScriptRow row{};
    row.Init(0);
    row.id = id;
    row.triggerKind = triggerKind;
    return row;
}

// The stored count of a member, -1 while the member is null.
template <class F>
int32_t CountOrNull(F count)
{
    // A getter on a table that was never made raises, and that is turned into -1. This keeps a
    // missing table apart from an empty one, which gives 0.
    try
    {
        return count();
    }
    catch (System::NullReferenceException*)
    {
        return -1;
    }
}

// One store under test: how it takes ids and how its stored ids read back.
struct PolicyCase
{
    const char* policy;
    std::function<void(DataMgr*, const std::vector<uint16_t>&)> store;
    // Not a number of rows: the cases return the sum of the ids found under 5 and 7. So 0 means
    // neither, 5 or 7 means that one alone, and 12 means both were kept.
    std::function<int32_t(DataMgr*)> count;
    // The count after: an empty array first; rows {5}; an empty array; rows {7}.
    int32_t afterFirstEmpty;
    int32_t afterFive;
    int32_t afterEmpty;
    int32_t afterSeven;
};
} // namespace

TEST(DataMgrStoresTest, EachPolicyTreatsEmptyArraysAndReloadsAsItSays)
{
    const PolicyCase cases[] = {
        {"replace",
         [](DataMgr* data, const std::vector<uint16_t>& ids) {
             // An empty array changes nothing here, so the table is still missing after the first
             // call and still holds 5 after the third. A load with rows drops the old ones, which
             // leaves 7 and not 12.
             ScannedRows<MapRow> rows;
             for (uint16_t id : ids)
                 rows.push_back(Map(id));
             data->StoreMapRows(RowsOf(rows));
         },
         [](DataMgr* data) { return CountOrNull([&] { return static_cast<int32_t>(data->FindMapRow(5).id + data->FindMapRow(7).id); }); },
         -1, 5, 5, 7},
        {"refill",
         [](DataMgr* data, const std::vector<uint16_t>& ids) {
             // Even an empty array makes this table, hence 0 rather than -1 at the start, and it
             // also empties a filled one.
             ScannedRows<ItemListRow> rows;
             for (uint16_t id : ids)
                 rows.push_back(ItemList(id));
             data->StoreItemListRows(RowsOf(rows));
         },
         [](DataMgr* data) {
             return CountOrNull([&] { return static_cast<int32_t>(data->GetItemList(5).id + data->GetItemList(7).id); });
         },
         0, 5, 0, 7},
        {"merge, empty ignored",
         [](DataMgr* data, const std::vector<uint16_t>& ids) {
             // The first empty array makes no table, hence -1. Later rows join the old ones, so 5
             // and 7 are both found and give 12.
             ScannedRows<BattleRow> rows;
             for (uint16_t id : ids)
                 rows.push_back(Battle(id));
             data->StoreBattleRows(RowsOf(rows));
         },
         [](DataMgr* data) {
             return CountOrNull([&] { return static_cast<int32_t>(data->GetBattle(5).id + data->GetBattle(7).id); });
         },
         -1, 5, 5, 12},
        {"merge",
         [](DataMgr* data, const std::vector<uint16_t>& ids) {
             ScannedRows<EventScriptRow> rows;
             for (uint16_t id : ids)
                 rows.push_back(Script(id, 1));
             data->StoreEventScriptRows(RowsOf(rows));
         },
         [](DataMgr* data) { return data->GetEventScript(5).id + data->GetEventScript(7).id; }, 0, 5, 5, 12},
        {"fresh",
         [](DataMgr* data, const std::vector<uint16_t>& ids) {
             // The id is carried in toggle1, the field the lookup finds it by. A missing record
             // has toggle1 0, so it adds nothing to the sum.
             std::vector<ToggleSetEntry> records;
             for (uint16_t id : ids)
                 records.push_back(ToggleSetEntry{static_cast<uint8_t>(id), 0, 0, 0, 0, 0, 0, 0, 0, 0});
             data->StoreServerRecords(RowsOf(records));
         },
         [](DataMgr* data) { return data->GetServerRecord(5).toggle1 + data->GetServerRecord(7).toggle1; }, 0, 5, 0, 7},
    };
    for (const PolicyCase& c : cases)
    {
        DataMgr* data = Runtime::New<DataMgr>();
        // The braces make an empty vector, so the store gets an array of length 0 and not null.
        c.store(data, {});
        EXPECT_EQ(c.count(data), c.afterFirstEmpty) << c.policy;
        c.store(data, {5});
        EXPECT_EQ(c.count(data), c.afterFive) << c.policy;
        c.store(data, {});
        EXPECT_EQ(c.count(data), c.afterEmpty) << c.policy;
        c.store(data, {7});
        EXPECT_EQ(c.count(data), c.afterSeven) << c.policy;
    }
}

TEST(DataMgrStoresTest, KeyZeroIsSkippedOnlyWhereTheTableSaysAndTheFirstRowOfAKeyWins)
{
    DataMgr* data = Runtime::New<DataMgr>();
    // Maps skip key 0; stages store it like any other key.
    data->StoreMapRows(RowsOf<MapRow>({Map(5, 100), Map(0, 200), Map(5, 300)}));
    // Both tables get the same three rows, so the answers differ just in how key 0 is treated: a
    // zero row for maps, 200 for stages. The second row of key 5, with 300, loses in both.
    data->StoreStageRows(RowsOf<StageRow>({Stage(5, 100), Stage(0, 200), Stage(5, 300)}));

    EXPECT_EQ(data->FindMapRow(5).nameText, 100u);
    EXPECT_EQ(data->FindMapRow(0).nameText, 0u);
    EXPECT_EQ(data->GetStage(5).nameText, 100u);
    EXPECT_EQ(data->GetStage(0).nameText, 200u);

    // A null array raises, unlike an empty one, and the rows stored before survive it.
    EXPECT_THROW(data->StoreMapRows(nullptr), System::NullReferenceException*);
    EXPECT_EQ(data->FindMapRow(5).nameText, 100u);
}

TEST(DataMgrStoresTest, GroupedTablesKeepFileOrderOrTheirSortOrder)
{
    DataMgr* data = Runtime::New<DataMgr>();
    // Unlock entries of one category, sorted by display order.
    std::vector<UnlockEntryRow> entries(4);
    // The orders come unsorted and the fourth row sits in another category, so both the sort and
    // the split show in the result: 2, 5, 9.
    const uint8_t orders[] = {9, 2, 5, 1};
    const uint8_t categories[] = {3, 3, 3, 4};
    for (int i = 0; i < 4; ++i)
    {
        entries[i].id = static_cast<uint8_t>(10 + i);
        entries[i].category = categories[i];
        entries[i].displayOrder = orders[i];
    }
    data->StoreDataTable69(RowsOf(entries));
    List<UnlockEntryRow>* group = data->GetDataTable69Group(3);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetCount(), 3);
    EXPECT_EQ(group->Get(0).displayOrder, 2);
    EXPECT_EQ(group->Get(1).displayOrder, 5);
    EXPECT_EQ(group->Get(2).displayOrder, 9);
    // A category without rows gives null, not an empty list.
    EXPECT_EQ(data->GetDataTable69Group(7), nullptr);

    // Numbered lists keep repeats, drop rows whose fifth field is 0, and bound their index.
    ScannedRows<NumberedListRow> numbered(3);
    numbered[0] = {};
    numbered[0].id = 1, numbered[0].listNo = 2, numbered[0].value5 = 8;
    numbered[1].id = 1, numbered[1].listNo = 2, numbered[1].value5 = 0;
    numbered[2].id = 1, numbered[2].listNo = 2, numbered[2].value5 = 9;
    // The rows share id and list number and differ in value5: 8, 0, 9. The middle one is dropped,
    // so the list has two entries and index 1 is the row with 9.
    data->StoreDataTable70(RowsOf(numbered));
    EXPECT_EQ(data->GetDataTable70Group(2)->GetCount(), 2);
    EXPECT_EQ(data->GetDataTable70GroupEntry(2, 1).value5, 9);
    // Indexes -1 and 2 lie just outside the two entries, and list 5 does not exist; all three give
    // a zero row instead of raising.
    EXPECT_EQ(data->GetDataTable70GroupEntry(2, -1).id, 0);
    EXPECT_EQ(data->GetDataTable70GroupEntry(2, 2).id, 0);
    EXPECT_EQ(data->GetDataTable70GroupEntry(5, 0).id, 0);
}

TEST(DataMgrStoresTest, ListTablesFilterAndOrderTheirRows)
{
    DataMgr* data = Runtime::New<DataMgr>();
    auto server = [](uint16_t id, const char* name) {
        return ServerRow{id, 0, name != nullptr ? System::String::NewUtf8(name) : nullptr, System::String::NewUtf8("host")};
    };
    // Server 4 is dropped for its empty name, while server 5 with a null name stays. The rest are
    // ordered by falling id: 9, 5, 3.
    data->StoreServerRows(RowsOf<ServerRow>({server(3, "three"), server(9, "nine"), server(4, ""), server(5, nullptr)}));
    List<ServerRow>* servers = data->GetServerList();
    ASSERT_EQ(servers->GetCount(), 3);
    EXPECT_EQ(servers->Get(0).id, 9);
    EXPECT_EQ(servers->Get(1).id, 5);
    EXPECT_EQ(servers->Get(2).id, 3);
    // An empty array leaves the server list alone; the pointer comparison shows it is still the
    // same list object.
    data->StoreServerRows(ArrayOf<ServerRow>::New(0));
    EXPECT_EQ(data->GetServerList(), servers);

    // The first row of key 2 has no text and is skipped without claiming the key, so the second
    // row is the one found.
    data->StoreNoticeRows(RowsOf<NoticeRow>({{2, System::String::NewUtf8("")}, {2, System::String::NewUtf8("second")},
                                             {4, System::String::NewUtf8("four")}}));
    EXPECT_EQ(data->GetNoticeList()->GetCount(), 2);
    EXPECT_EQ(data->FindNoticeText(2)->ToUtf8(), "second");
    EXPECT_EQ(data->FindNoticeText(7)->GetLength(), 0);
    // The notice list with a notice is the account object; a table of empty texts clears it.
    EXPECT_EQ(AccountObject::Get(), data->GetNoticeList());
    data->StoreNoticeRows(RowsOf<NoticeRow>({{2, System::String::NewUtf8("")}}));
    EXPECT_EQ(data->GetNoticeList()->GetCount(), 0);
    EXPECT_EQ(AccountObject::Get(), nullptr);

    // Catalog: id 0 and repeats skipped, the list in file order.
    std::vector<CatalogRow> catalog(4);
    const uint16_t ids[] = {8, 0, 3, 8};
    for (int i = 0; i < 4; ++i)
        catalog[i].id = ids[i];
    data->StoreCatalogRows(RowsOf(catalog));
    // Of 8, 0, 3, 8 the list keeps 8 and 3, so it is not sorted by id.
    ASSERT_EQ(data->GetCatalogList()->GetCount(), 2);
    EXPECT_EQ(data->GetCatalogList()->Get(0).id, 8);
    EXPECT_EQ(data->GetCatalogList()->Get(1).id, 3);
}

TEST(DataMgrStoresTest, EventScriptsOfTheMapAreReplacedPerMapAndAnswerBeforeTheStartUpOnes)
{
    DataMgr* data = Runtime::New<DataMgr>();
    data->StoreEventScriptRows(RowsOf<EventScriptRow>({Script(1, 11), Script(2, 12)}));
    // Id 1 is stored already, so its 99 is ignored, while id 3 is added.
    data->StoreEventScriptRows(RowsOf<EventScriptRow>({Script(3, 13), Script(1, 99)}));
    data->StoreMapEventScriptRows(RowsOf<EventScriptRow>({Script(2, 22), Script(4, 24)}));
    // This load removes what the previous map left: id 4 is gone afterwards, and id 2 changes from
    // 22 to 32, which also hides the start-up value 12.
    data->StoreMapEventScriptRows(RowsOf<EventScriptRow>({Script(2, 32), Script(0, 40)}));

    // Start-up scripts accumulate (first of an id wins); the map's table holds only its last load.
    EXPECT_EQ(data->GetEventScript(1).triggerKind, 11);
    EXPECT_EQ(data->GetEventScript(3).triggerKind, 13);
    EXPECT_EQ(data->GetEventScript(2).triggerKind, 32);
    EXPECT_EQ(data->GetEventScript(4).triggerKind, 0);
    EXPECT_EQ(data->GetEventScript(0).id, 0);
}

TEST(DataMgrStoresTest, SkillEffectsGainTheirDefaultEntryUnlessAKeyZeroRowIsStored)
{
    DataMgr* data = Runtime::New<DataMgr>();
    SkillEffectRow five{};
    five.id = 5;
    data->StoreSkillEffectRows(RowsOf<SkillEffectRow>({five}));
    SkillEffectRow fallback = data->GetSkillEffect(0);
    ASSERT_NE(fallback.effects, nullptr);
    EXPECT_EQ(fallback.effects->GetLength(), SkillEffectRow::kEffectCount);

    SkillEffectRow zero{};
    // Init has to run first, because it makes the effects array written to below.
    zero.Init(0);
    zero.effects->At(0).param1 = 77;
    // With a key 0 row in the input, the default entry must not clash with it. The 77 shows that
    // the given row is the one kept. Row five is already stored and is passed again without an
    // error.
    EXPECT_NO_THROW(data->StoreSkillEffectRows(RowsOf<SkillEffectRow>({zero, five})));
    EXPECT_EQ(data->GetSkillEffect(0).effects->At(0).param1, 77);
}

TEST(DataMgrStoresTest, RoutesFillTheMatrixAsFarAsTheRowsReach)
{
    DataMgr* data = Runtime::New<DataMgr>();
    // Three rows of 100 arrivals each: only the first three are columns.
    ScannedRows<MapRouteRow> routes;
    const uint16_t ids[] = {10, 20, 30};
    for (int j = 0; j < 3; ++j)
    {
        MapRouteRow row{};
        row.id = ids[j];
        row.arrivalIds = ArrayOf<uint16_t>::New(MapRouteRow::kArrivalCount);
        // The value encodes its place: 100 for each row, counted from 1, plus the column. The
        // largest is 300 + 99 = 399, which fits 16 bits.
        for (int k = 0; k < MapRouteRow::kArrivalCount; ++k)
            row.arrivalIds->At(k) = static_cast<uint16_t>(100 * (j + 1) + k);
        routes.push_back(row);
    }
    // A short list gives the columns it has.
    MapRouteRow shortRow{40, ArrayOf<uint16_t>::New(1)};
    shortRow.arrivalIds->At(0) = 7;
    routes.push_back(shortRow);
    ASSERT_NO_THROW(data->StoreMapRouteRows(RowsOf(routes)));

    // The column is the position of the destination's row. From 10 to 20 is row 0, column 1: 100 +
    // 1 = 101. Map 40 was stored fourth, so from 10 it is column 3 and gives 103.
    EXPECT_EQ(data->GetRouteArrivalId(10, 20), 101);
    EXPECT_EQ(data->GetRouteArrivalId(20, 30), 202);
    EXPECT_EQ(data->GetRouteArrivalId(30, 10), 300);
    EXPECT_EQ(data->GetRouteArrivalId(10, 40), 103);
    EXPECT_EQ(data->GetRouteArrivalId(40, 10), 7);
    // Column 1 is past the end of the short list, so the answer is 0. An id without a row, such as
    // 55, also gives 0 on either side.
    EXPECT_EQ(data->GetRouteArrivalId(40, 20), 0);
    EXPECT_EQ(data->GetRouteArrivalId(10, 55), 0);
    EXPECT_EQ(data->GetRouteArrivalId(55, 10), 0);
}

namespace
{
QuestRow Quest(uint16_t id, uint8_t category, uint16_t target)
{
    QuestRow row{};
    row.header.id = id;
    // byteA is the value GetQuestCategory reads back and the one that sorts a quest into a member
    // list.
    row.header.byteA = category;
    row.header.textA = 4000 + id;
    row.objectiveCount = 1;
    row.objectives = ArrayOf<QuestObjectiveEntry>::New(QuestRow::kObjectiveSlots);
    row.objectives->At(0).target.id = target;
    return row;
}

MemberGroupRow Member(uint16_t id, uint8_t group, uint16_t member)
{
    return MemberGroupRow{id, group, member};
}
} // namespace

TEST(DataMgrStoresTest, MemberGroupsSortMembersByQuestCategoryInEitherLoadOrder)
{
    const auto rows = [] {
        return RowsOf<MemberGroupRow>({Member(1, 6, 101), Member(2, 6, 102), Member(3, 6, 103), Member(4, 8, 999)});
    };
    const auto quests = [] { return RowsOf<QuestRow>({Quest(101, 1, 50), Quest(102, 2, 51), Quest(103, 3, 0)}); };
    // Grouping needs both tables: the member rows name the quests, and the quests hold the
    // category. Whichever is stored second has to complete the groups, so both orders must give
    // the same result.
    for (bool groupsFirst : {false, true})
    {
        DataMgr* data = Runtime::New<DataMgr>();
        if (groupsFirst)
        {
            data->StoreMemberGroupRows(rows());
            data->StoreQuestRows(quests());
        }
        else
        {
            data->StoreQuestRows(quests());
            data->StoreMemberGroupRows(rows());
        }
        const MemberGroupEntry group = data->GetMemberGroup(6);
        ASSERT_NE(group.kind1Members, nullptr) << groupsFirst;
        // Quest 101 has category 1 and goes to the first list, 102 has category 2 and goes to the
        // second. Quest 103, of category 3, is in neither.
        ASSERT_EQ(group.kind1Members->GetCount(), 1) << groupsFirst;
        EXPECT_EQ(group.kind1Members->Get(0), 101) << groupsFirst;
        ASSERT_EQ(group.kind2Members->GetCount(), 1) << groupsFirst;
        EXPECT_EQ(group.kind2Members->Get(0), 102) << groupsFirst;
        // A group of absent quests is still made.
        EXPECT_EQ(data->GetMemberGroup(8).groupId, 8) << groupsFirst;
        EXPECT_EQ(data->FindMemberGroup(2, 102), 6) << groupsFirst;
        EXPECT_EQ(data->FindMemberPosition(1, 101), 0) << groupsFirst;
        // Group 0 means not found. Position 0 is a valid place, so a missing member gives -1 there
        // instead; 101 is a member, but not under category 2.
        EXPECT_EQ(data->FindMemberGroup(3, 103), 0) << groupsFirst;
        EXPECT_EQ(data->FindMemberPosition(2, 101), -1) << groupsFirst;
    }
}

TEST(DataMgrStoresTest, AfterStoreCallsReceiveWhatWasStored)
{
    DataMgr* data = Runtime::New<DataMgr>();

    // The index is a singleton that other tests may have filled, so the starting count is kept and
    // the difference checked.
    const int32_t registered = DataTable21Index::get_Instance()->GetRegisteredCount();
    // One of these three rows is registered: id 0 is skipped, and the second 31 is a repeat, so
    // its target 502 is not filed.
    data->StoreQuestRows(RowsOf<QuestRow>({Quest(31, 1, 500), Quest(0, 1, 501), Quest(31, 2, 502)}));
    EXPECT_EQ(DataTable21Index::get_Instance()->GetRegisteredCount(), registered + 1);
    List<DataTable21Object*>* filed = DataTable21Index::get_Instance()->GetQuests(500);
    ASSERT_NE(filed, nullptr);
    // The quest is expected at the end of the list, as earlier entries for target 500 may exist.
    // It is the same object the manager holds, not a copy.
    EXPECT_EQ(filed->Get(filed->GetCount() - 1), data->GetQuest(31));
    EXPECT_EQ(DataTable21Index::get_Instance()->GetQuests(502), nullptr);
    EXPECT_EQ(data->GetQuestCategory(31), 1);

    // Owned templates: the list sorted by id, then the lists rebuilt.
    const int32_t rebuilds = DataTable53Lists::get_Instance()->GetRebuildCount();
    ScannedRows<OwnedTemplateRow> templates(3);
    templates[0].id = 9, templates[1].id = 2, templates[2].id = 5;
    // The whole load triggers one rebuild, not one for each of the three rows.
    data->StoreOwnedTemplateRows(RowsOf(templates));
    List<OwnedTemplateRow>* owned = data->GetOwnedTemplateList();
    ASSERT_EQ(owned->GetCount(), 3);
    EXPECT_EQ(owned->Get(0).id, 2);
    EXPECT_EQ(owned->Get(1).id, 5);
    EXPECT_EQ(owned->Get(2).id, 9);
    EXPECT_EQ(DataTable53Lists::get_Instance()->GetRebuildCount(), rebuilds + 1);

    std::vector<ProgressStepRow> steps(2);
    steps[0].id = 4, steps[1].id = 0;
    data->StoreDataTable66(RowsOf(steps));
    // The cast checks that the index was handed a dictionary and gives access to its count, which
    // is 1 because the row with id 0 is left out.
    auto* progress = dynamic_cast<System::Collections::Generic::Dictionary<uint16_t, ProgressStepRow>*>(
        DataTable66Index::get_Instance()->GetLastSource());
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetCount(), 1);

    std::vector<ManagerListRow> managers(2);
    managers[0].id = 3, managers[1].id = 1;
    data->StoreDataTable77(RowsOf(managers));
    auto* listed = dynamic_cast<List<ManagerListRow>*>(DataTable77Index::get_Instance()->GetLastSource());
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(listed->GetCount(), 2);
    // Id 3 still comes before 1, so this list keeps file order, unlike the owned templates above.
    EXPECT_EQ(listed->Get(0).id, 3);

    // Every bonus-set row of a nonzero id counts, repeats included.
    const int32_t counted = DataTable71RowCount::get_Instance()->GetCount();
    ScannedRows<BonusSetRow> sets(4);
    // Ids 1, 1, 0 and 2 add 3 to the total, which can therefore be higher than the number of
    // different ids.
    sets[0].id = 1, sets[1].id = 1, sets[2].id = 0, sets[3].id = 2;
    data->StoreDataTable71(RowsOf(sets));
    EXPECT_EQ(DataTable71RowCount::get_Instance()->GetCount(), counted + 3);
    EXPECT_EQ(data->GetDataTable71Record(1).id, 1);
}
