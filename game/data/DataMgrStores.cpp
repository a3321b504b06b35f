/*
 * Turns arrays of rows into the data manager's lookup tables. Most methods hand the rows to
 * TableStoreRules with a policy, a key selector and a skip rule; the longer ones loop over the
 * rows themselves because they convert, group, sort or fill a second list. Where such a loop skips
 * a repeated key, the first row is the one kept. Quests and member groups are linked: group rows
 * that arrive before the quests are parked and stored at the end of StoreQuestRows. Several
 * methods finish by refreshing an index or a shared object, which has to come after the table is
 * filled.
 */
#include "game/data/DataMgr.h"
#include "game/data/AccountObject.h"
#include "game/data/DataMgrCollections.h"

#include "game/data/records/ActionTimingRow.h"
#include "game/data/records/ActivityRow.h"
#include "game/data/records/ActorRow.h"
#include "game/data/records/ArrivalPoint.h"
#include "game/data/records/AttributeSetRow.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/data/records/BattleTeamRow.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/records/BonusEffectRow.h"
#include "game/data/records/BonusSetRow.h"
#include "game/data/records/CatalogRow.h"
#include "game/data/records/CategoryListRow.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/records/ClassAttributeRow.h"
#include "game/data/records/CombinationRow.h"
#include "game/data/records/ComboBonusRow.h"
#include "game/data/records/ConditionRow.h"
#include "game/data/records/DialogueRow.h"
#include "game/data/records/EncounterZoneRow.h"
#include "game/data/records/EnumEntryRow.h"
#include "game/data/records/EventScript.h"
#include "game/data/records/ExchangeRow.h"
#include "game/data/records/GuidePageRow.h"
#include "game/data/records/GuideStepRow.h"
#include "game/data/records/HeroStepRow.h"
#include "game/data/records/ItemPackRow.h"
#include "game/data/records/KeyedListRow.h"
#include "game/data/records/LoadingScreenRow.h"
#include "game/data/records/ManagerListRow.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/records/MapSequence.h"
#include "game/data/records/MapUnitPlacementRow.h"
#include "game/data/records/MapUnitRow.h"
#include "game/data/records/MemberGroupEntry.h"
#include "game/data/records/MemberSetRow.h"
#include "game/data/records/NumberedListRow.h"
#include "game/data/records/OwnedTemplateRow.h"
#include "game/data/records/PagePanelRow.h"
#include "game/data/records/ParamSetRow.h"
#include "game/data/records/PatternRow.h"
#include "game/data/records/ProgressStepRow.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/QuestRow.h"
#include "game/data/records/RandomSequenceRow.h"
#include "game/data/records/RechargeProductRow.h"
#include "game/data/records/ScenePointRow.h"
#include "game/data/records/ServerRow.h"
#include "game/data/records/ShortPairRecord.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SlotLayoutRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/data/records/TaskRow.h"
#include "game/data/records/ToggleSetEntry.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/records/TimedEventRow.h"
#include "game/data/records/TitleRow.h"
#include "game/data/records/UnlockEntryRow.h"
#include "game/data/records/UpgradeCostRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/internal/TableStoreRules.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/data/tables/DataTable53Lists.h"
#include "game/data/tables/DataTable71RowCount.h"
#include "game/data/tables/DataTable66Index.h"
#include "game/data/tables/DataTable77Index.h"
#include "game/data/tables/DataTable21Index.h"
#include "game/data/tables/DataTable21Object.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

using System::Collections::Generic::List;
using TableStoreRules::NoSkip;
using TableStoreRules::Policy;

namespace
{
// The key-0 skip of the stores keyed by a record's id.
constexpr auto kIdZero = [](const auto& row) { return row.id == 0; };
// The key keeps the id's own type; a table that needs another key type takes a selector with a
// cast, such as the next one.
constexpr auto kById = [](const auto& row) { return row.id; };
// Yields a 16-bit key whatever type the row's id has. An id from 0 to 65535 keeps its value, so
// 200 stays 200. The loading screen, combination and pattern tables use it.
constexpr auto kByWidenedId = [](const auto& row) { return static_cast<uint16_t>(row.id); };

// A text that is present and holds no characters (a missing text counts as not empty).
bool IsEmptyText(const System::String* text)
{
    // The null test has to stand first, as GetLength is called through the pointer. The server and
    // notice stores drop rows by this result, so a row whose text is missing is kept there.
    return text != nullptr && text->GetLength() == 0;
}
} // namespace

void DataMgr::StoreEventScriptRows(System::ArrayOf<EventScriptRow>* rows)
{
    // Key and skip rule work on the id, while FromRow makes the stored value, so the table holds
    // EventScript and not the row itself.
    TableStoreRules::Store(dataTable01Merged, rows, Policy::Merge, kById, kIdZero,
                           [](const EventScriptRow& row) { return EventScript::FromRow(row); });
}

void DataMgr::StoreMapEventScriptRows(System::ArrayOf<EventScriptRow>* rows)
{
    // Same conversion and key as StoreEventScriptRows, but another table and policy. An id can
    // stand in both dataTable01 and dataTable01Merged, and storing here leaves the merged table
    // untouched.
    TableStoreRules::Store(dataTable01, rows, Policy::RefillUnsized, kById, kIdZero,
                           [](const EventScriptRow& row) { return EventScript::FromRow(row); });
}

void DataMgr::StoreDataTable02(System::ArrayOf<MapCellRow>* rows)
{
    TableStoreRules::StoreRows(dataTable02, rows, Policy::Refill, [](const MapCellRow& row) { return row.key; },
                               [](const MapCellRow& row) { return row.key == 0; });
}

void DataMgr::StoreDataTable03(System::ArrayOf<MapPropRow>* rows)
{
    TableStoreRules::StoreRows(dataTable03, rows, Policy::Refill, kById, kIdZero);
}

void DataMgr::StoreUnitPlacementRows(System::ArrayOf<MapUnitPlacementRow>* rows)
{
    // The skip rule looks at actorId while the key is id. A row with id 7 and actorId 0 is left
    // out; a row with id 0 and actorId 7 is not stopped by the rule.
    TableStoreRules::StoreRows(dataTable15Secondary, rows, Policy::Refill, kById,
                               [](const MapUnitPlacementRow& row) { return row.actorId == 0; });
}

void DataMgr::StoreMapUnitPlacementRows(System::ArrayOf<MapUnitPlacementRow>* rows)
{
    // Key and skip rule match StoreUnitPlacementRows, but the table is a separate one, so the same
    // id may be present in both. A change to the rule has to be made in both methods to keep them
    // alike.
    TableStoreRules::StoreRows(dataTable15, rows, Policy::Refill, kById,
                               [](const MapUnitPlacementRow& row) { return row.actorId == 0; });
}

void DataMgr::StoreRandomSequenceRows(System::ArrayOf<RandomSequenceRow>* rows)
{
    // The key is the page cast to int32_t and not an id, so rows that share a page compete for one
    // entry. Page 0 is left out.
    TableStoreRules::StoreRows(dataTable08, rows, Policy::Replace,
                               [](const RandomSequenceRow& row) { return static_cast<int32_t>(row.page); },
                               [](const RandomSequenceRow& row) { return row.page == 0; });
}

void DataMgr::StoreLoadingScreenRows(System::ArrayOf<LoadingScreenRow>* rows)
{
    TableStoreRules::StoreRows(dataTable31, rows, Policy::Replace, kByWidenedId, kIdZero);
}

void DataMgr::StoreItemPackRows(System::ArrayOf<ItemPackRow>* rows)
{
    TableStoreRules::StoreRows(dataTable12, rows, Policy::Replace, kById, kIdZero);
}

void DataMgr::StoreActorRows(System::ArrayOf<ActorRow>* rows)
{
    TableStoreRules::StoreRows(dataTable14, rows, Policy::Replace, kById, kIdZero);
}

void DataMgr::StoreDialogueRows(System::ArrayOf<DialogueRow>* rows)
{
    TableStoreRules::StoreRows(dataTable13, rows, Policy::Replace, kById, kIdZero);
}

void DataMgr::StoreBattleTeamRows(System::ArrayOf<BattleTeamRow>* rows)
{
    TableStoreRules::StoreRows(dataTable17, rows, Policy::Replace, kById, kIdZero);
}

void DataMgr::StoreQuestRows(System::ArrayOf<QuestRow>* rows)
{
    const int32_t count = TableStoreRules::CountOf(rows);
    Dictionary<int32_t, DataTable21Object*>* table = TableStoreRules::Target(dataTable21Objects, count, Policy::Replace);
    // Without a target the method ends before rows is dereferenced, and parked member groups go on
    // waiting.
    if (table == nullptr)
        return;
    for (const QuestRow& row : *rows)
    {
        const QuestHeaderEntry& header = row.header;
        // Id 0 is not stored, and for a repeated id the first row wins. Testing before the object
        // is made keeps a skipped row out of the index as well as the table.
        if (header.id == 0 || table->ContainsKey(header.id))
            continue;
        auto* quest = Runtime::New<DataTable21Object>(header.id, header.textA, header.byteA, header.wordC);
        // The used objectives in their run-time form, numbered from 1 (element 0 stays empty), and
        // a copy of the used rewards; the counts are cut to the slots the row holds.
        if (row.objectives != nullptr)
        {
            // Clamp holds the row's own count between 0 and the array length. With 5 slots, a
            // count of 3 gives 3, a count of 9 gives 5 and a count of -1 gives 0.
            const int32_t used = std::clamp(row.objectiveCount, 0, row.objectives->GetLength());
            // With 3 used objectives the array has 4 elements and the loop fills 1 to 3. With none
            // used it still has 1 element, so a reader must not take the length as the number of
            // objectives.
            auto* objectives = System::ArrayOf<QuestObjective>::New(used + 1);
            for (int32_t i = 0; i < used; ++i)
            {
                // Slot i of the row feeds both the target ids and element i + 1 of the new array.
                // The cast keeps the low 16 bits of the target id.
                quest->AddTargetId(static_cast<uint16_t>(row.objectives->Data()[i].target.id));
                objectives->Data()[i + 1] = QuestObjective(row.objectives->Data()[i]);
            }
            quest->SetObjectives(objectives);
        }
        if (row.rewards != nullptr)
        {
            // Rewards are clamped in the same way but keep their index: slot 0 goes to element 0,
            // and the new array is exactly as long as the used count, unlike the objectives.
            const int32_t used = std::clamp(row.rewardCount, 0, row.rewards->GetLength());
            auto* rewards = System::ArrayOf<QuestRewardEntry>::New(used);
            for (int32_t i = 0; i < used; ++i)
                rewards->Data()[i] = row.rewards->Data()[i];
            quest->SetRewards(rewards);
        }
        // The row's ids need all its slots: a row short of them names none.
        QuestRow copy = row;
        // The length has to match exactly, so a longer array is passed over as well as a shorter
        // one. The call runs on a local copy of the struct, which leaves the fields of the source
        // row alone.
        if (copy.objectives != nullptr && copy.objectives->GetLength() == QuestRow::kObjectiveSlots)
            quest->SetReferencedIds(copy.GetReferencedIds());
        table->Add(header.id, quest);
        // Registered last, so that the index receives the quest with its targets, objectives,
        // rewards and referenced ids already in place.
        DataTable21Index::get_Instance()->Register(quest);
    }
    // Member groups that arrived first are grouped now that the categories are known.
    if (System::ArrayOf<MemberGroupRow>* pending = pendingMemberGroupRows)
    {
        // Cleared before the call, so the rows are handed over once and a later quest load does
        // not store them again. They are not parked a second time, because dataTable21Objects is
        // set by now.
        pendingMemberGroupRows = nullptr;
        StoreMemberGroupRows(pending);
    }
}

void DataMgr::StoreArrivalPointRows(System::ArrayOf<ArrivalPointRow>* rows)
{
    // The table holds an ArrivalPoint built from each stored row, under the row's id.
    TableStoreRules::Store(dataTable18, rows, Policy::Replace, kById, kIdZero,
                           [](const ArrivalPointRow& row) { return ArrivalPoint(row); });
}

void DataMgr::StoreMapRouteRows(System::ArrayOf<MapRouteRow>* rows)
{
    using Inner = Dictionary<uint16_t, uint16_t>;
    // With rows 10, 20 and 30, where row 20 lists the arrivals 5, 6 and 7, matrix[20] becomes {10:
    // 5, 20: 6, 30: 7}. A place in the list stands for the row at that place, so reordering the
    // rows without their lists changes the result.
    const int32_t count = TableStoreRules::CountOf(rows);
    Dictionary<uint16_t, Inner*>* matrix = TableStoreRules::Target(dataTable19Matrix, count, Policy::Replace);
    if (matrix == nullptr)
        return;
    const MapRouteRow* data = rows->Data();
    // Pass 1: one inner table per id; pass 2 fills the first row of each id, the columns being
    // the rows in table order, as far as both the row's list and the table reach.
    System::ArrayOf<bool>* filler = System::ArrayOf<bool>::New(count);
    for (int32_t j = 0; j < count; ++j)
    {
        // Only the row that creates the inner table is marked. With ids 10, 20, 10 the flags are
        // true, true, false: the third row's list is never read, though the row still takes up a
        // column.
        if (!matrix->ContainsKey(data[j].id))
        {
            matrix->Add(data[j].id, Runtime::New<Inner>(count));
            filler->Data()[j] = true;
        }
    }
    for (int32_t j = 0; j < count; ++j)
    {
        if (!filler->Data()[j])
            continue;
        const System::ArrayOf<uint16_t>* arrivals = Runtime::Ref<System::ArrayOf<uint16_t>>(data[j].arrivalIds).Get();
        Inner* inner = matrix->Get(data[j].id);
        // The shorter side sets the limit. A list of 2 in a table of 3 rows fills two columns, so
        // an inner table may lack an id that the outer one has; list items beyond the last row are
        // ignored.
        const int32_t columns = std::min(count, arrivals->GetLength());
        for (int32_t k = 0; k < columns; ++k)
        {
            // A repeated id comes up as a column more than once, and the first column wins.
            // Without this test Add would meet a key that is already there.
            if (!inner->ContainsKey(data[k].id))
                inner->Add(data[k].id, arrivals->Data()[k]);
        }
    }
}

void DataMgr::StoreDataTable20(System::ArrayOf<MapUnitRow>* rows)
{
    // NoSkip lets a row of id 0 through as an ordinary entry, unlike the stores that pass kIdZero.
    // Swapping one for the other changes what a lookup of 0 finds.
    TableStoreRules::StoreRows(dataTable20, rows, Policy::Refill, kById, NoSkip{});
}

void DataMgr::StoreSkillRows(System::ArrayOf<SkillRow>* rows)
{
    TableStoreRules::StoreRows(dataTable09, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreSkillEffectRows(System::ArrayOf<SkillEffectRow>* rows)
{
    TableStoreRules::StoreRows(dataTable10, rows, Policy::Replace, kById, NoSkip{});
    // The table can still be null here, and a call that brought no rows must not add the default
    // entry either.
    if (dataTable10 == nullptr || TableStoreRules::CountOf(rows) == 0)
        return;
    // The default entry; a stored row of id 0 keeps its place.
    if (!dataTable10->ContainsKey(0))
    {
        // With stored ids 5 and 7 the table ends up with 0, 5 and 7. The check follows StoreRows
        // because only then is it known whether the data has its own row 0.
        SkillEffectRow fallback{};
        fallback.Init(0);
        dataTable10->Add(0, fallback);
    }
}

void DataMgr::StoreChapterStageRows(System::ArrayOf<ChapterStageRow>* rows)
{
    TableStoreRules::StoreRows(dataTable22, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreStageRows(System::ArrayOf<StageRow>* rows)
{
    TableStoreRules::StoreRows(dataTable23, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreChapterRewardRows(System::ArrayOf<ChapterRewardRow>* rows)
{
    TableStoreRules::StoreRows(dataTable24, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreBattleUnitRows(System::ArrayOf<BattleUnitRow>* rows)
{
    TableStoreRules::StoreRows(dataTable25, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreClassAttributeRows(System::ArrayOf<ClassAttributeRow>* rows)
{
    TableStoreRules::StoreRows(dataTable26, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreAttributeSetRows(System::ArrayOf<AttributeSetRow>* rows)
{
    TableStoreRules::StoreRows(dataTable27, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreUnitFactorRows(System::ArrayOf<UnitFactorRow>* rows)
{
    TableStoreRules::StoreRows(dataTable28, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreEncounterZoneRows(System::ArrayOf<EncounterZoneRow>* rows)
{
    // The key joins two fields, so map 12 with cells 3 and 4 gives two entries. With mapId alone
    // the zones of one map would share a single key.
    TableStoreRules::StoreRows(dataTable29, rows, Policy::MergeIgnoreEmpty,
                               [](const EncounterZoneRow& row) { return ShortPairEntry{row.mapId, row.cellIndex}; },
                               NoSkip{});
}

void DataMgr::StoreBattleRows(System::ArrayOf<BattleRow>* rows)
{
    TableStoreRules::StoreRows(dataTable36, rows, Policy::MergeIgnoreEmpty, kById, NoSkip{});
}

void DataMgr::StoreHeroStepRows(System::ArrayOf<HeroStepRow>* rows)
{
    TableStoreRules::StoreRows(dataTable30, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreMemberGroupRows(System::ArrayOf<MemberGroupRow>* rows)
{
    const int32_t count = TableStoreRules::CountOf(rows);
    // An empty call ends here, before it could take the place of rows that are still parked.
    if (count == 0)
        return;
    // The categories come from the quests; rows that arrive first wait for them.
    if (dataTable21Objects == nullptr)
    {
        // One batch is parked at a time; a second one before the quests arrive replaces the first.
        // The array itself is kept and not a copy, so its content must stay unchanged until
        // StoreQuestRows hands it back.
        pendingMemberGroupRows = rows;
        return;
    }
    Dictionary<uint8_t, MemberGroupEntry>* groups =
        TableStoreRules::Target(dataTable33Groups, count, Policy::ReplaceUnsized);
    for (const MemberGroupRow& row : *rows)
    {
        MemberGroupEntry group{};
        // The group is a value, so this fetches a copy of the table's entry. The additions below
        // still reach the table, because copy and entry point to the same member lists.
        if (!groups->TryGetValue(row.groupId, group))
        {
            // Init has to run before the group is added: the table takes a copy, and lists created
            // afterwards would be missing from it.
            group.Init(0);
            group.groupId = row.groupId;
            groups->Add(row.groupId, group);
        }
        // A category other than 1 or 2 puts the member in neither list, yet its group exists by
        // now, so a group can have two empty lists. A member named twice is added twice.
        const uint8_t kind = GetQuestCategory(row.memberId);
        if (kind == 1)
            group.kind1Members->Add(row.memberId);
        else if (kind == 2)
            group.kind2Members->Add(row.memberId);
    }
}

void DataMgr::StoreBattleTacticRows(System::ArrayOf<BattleTacticRow>* rows)
{
    TableStoreRules::StoreRows(dataTable34, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreTacticSwitchRows(System::ArrayOf<TacticSwitchRow>* rows)
{
    TableStoreRules::StoreRows(dataTable35, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreTimedEventRows(System::ArrayOf<TimedEventRow>* rows)
{
    TableStoreRules::StoreRows(dataTable37, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreItemListRows(System::ArrayOf<ItemListRow>* rows)
{
    TableStoreRules::StoreRows(dataTable38, rows, Policy::Refill, kById, kIdZero);
}

void DataMgr::StoreFeatureListRows(System::ArrayOf<FeatureListRow>* rows)
{
    TableStoreRules::StoreRows(dataTable39, rows, Policy::Refill, kById, kIdZero);
}

void DataMgr::StoreTaskRows(System::ArrayOf<TaskRow>* rows)
{
    TableStoreRules::StoreRows(dataTable42, rows, Policy::Replace, kById, kIdZero);
}

void DataMgr::StoreRandomNameRows(System::ArrayOf<RandomNameRow>* rows)
{
    TableStoreRules::StoreRows(dataTable40, rows, Policy::Refill, kById, kIdZero);
}

void DataMgr::StoreDataTable43(System::ArrayOf<MapSequenceRow>* rows)
{
    const int32_t count = TableStoreRules::CountOf(rows);
    Dictionary<uint16_t, MapSequence>* table = TableStoreRules::Target(dataTable43, count, Policy::Replace);
    if (table == nullptr)
        return;
    for (const MapSequenceRow& row : *rows)
    {
        // The id is read from the converted sequence and not from the row, so the conversion also
        // runs for rows that are then left out.
        const MapSequence sequence(row);
        if (sequence.id != 0 && !table->ContainsKey(sequence.id))
            table->Add(sequence.id, sequence);
    }
}

void DataMgr::StoreCategoryRows(System::ArrayOf<CategoryRow>* rows)
{
    TableStoreRules::StoreRows(dataTable44, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreActivityRows(System::ArrayOf<ActivityRow>* rows)
{
    TableStoreRules::StoreRows(dataTable45, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StorePairSetRows(System::ArrayOf<PairSetRow>* rows)
{
    TableStoreRules::StoreRows(dataTable46, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreDataTable47(System::ArrayOf<MapPointRow>* rows)
{
    TableStoreRules::StoreRows(dataTable47, rows, Policy::Refill, kById, NoSkip{});
}

void DataMgr::StorePagePanelRows(System::ArrayOf<PagePanelRow>* rows)
{
    TableStoreRules::StoreRows(dataTable48, rows, Policy::Refill, kById, NoSkip{});
}

void DataMgr::StoreCombinationRows(System::ArrayOf<CombinationRow>* rows)
{
    TableStoreRules::StoreRows(dataTable49, rows, Policy::Replace, kByWidenedId, NoSkip{});
}

void DataMgr::StoreStatusEffectRows(System::ArrayOf<StatusEffectRow>* rows)
{
    TableStoreRules::StoreRows(dataTable50, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreExchangeRows(System::ArrayOf<ExchangeRow>* rows)
{
    TableStoreRules::StoreRows(dataTable51, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreMemberSetRows(System::ArrayOf<MemberSetRow>* rows)
{
    TableStoreRules::StoreRows(dataTable52, rows, Policy::Refill, kById, NoSkip{});
}

void DataMgr::StoreOwnedTemplateRows(System::ArrayOf<OwnedTemplateRow>* rows)
{
    const int32_t count = TableStoreRules::CountOf(rows);
    Dictionary<uint16_t, OwnedTemplateRow>* table = TableStoreRules::Target(dataTable53, count, Policy::Refill);
    // An existing list is emptied and reused, so code that holds the pointer sees the new rows; it
    // does not have to fetch the list again.
    if (dataTable53List != nullptr)
        dataTable53List->Clear();
    else
        dataTable53List = Runtime::New<List<OwnedTemplateRow>>(count);
    for (const OwnedTemplateRow& row : *rows)
    {
        // The table doubles as the test for repeats: a row goes into both table and list or into
        // neither. Id 0 is stored like any other.
        if (table->ContainsKey(row.id))
            continue;
        table->Add(row.id, row);
        dataTable53List->Add(row);
    }
    // Ascending by id: for 3 and 7 the result is -1, so 3 comes first. The added rows have
    // different ids, so there are no ties.
    dataTable53List->Sort([](const OwnedTemplateRow& a, const OwnedTemplateRow& b) {
        return a.id < b.id ? -1 : (b.id < a.id ? 1 : 0);
    });
    // Runs last, when the table and the sorted list are complete; called sooner, it would run
    // against half-filled data.
    DataTable53Lists::get_Instance()->Rebuild();
}

void DataMgr::StoreTemplateLevelRows(System::ArrayOf<TemplateLevelRow>* rows)
{
    TableStoreRules::StoreRows(dataTable54, rows, Policy::Refill, kById, NoSkip{});
}

void DataMgr::StoreCategoryListRows(System::ArrayOf<CategoryListRow>* rows)
{
    TableStoreRules::StoreRows(dataTable55, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreTitleRows(System::ArrayOf<TitleRow>* rows)
{
    TableStoreRules::StoreRows(dataTable56, rows, Policy::Replace, kById, kIdZero);
}

void DataMgr::StorePatternRows(System::ArrayOf<PatternRow>* rows)
{
    TableStoreRules::StoreRows(dataTable57, rows, Policy::Replace, kByWidenedId, kIdZero);
}

void DataMgr::StoreConditionRows(System::ArrayOf<ConditionRow>* rows)
{
    TableStoreRules::StoreRows(dataTable58, rows, Policy::Replace, kById, kIdZero);
}

void DataMgr::StoreSlotLayoutRows(System::ArrayOf<SlotLayoutRow>* rows)
{
    TableStoreRules::StoreRows(dataTable59, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreScenePointRows(System::ArrayOf<ScenePointRow>* rows)
{
    // No key selector is passed: a row's place in the array decides its key, so the order of the
    // rows is part of the data. StoreDataTable73 works the same way.
    TableStoreRules::StoreByPosition(dataTable60, rows, Policy::Replace);
}

void DataMgr::StoreGuideStepRows(System::ArrayOf<GuideStepRow>* rows)
{
    TableStoreRules::StoreRows(dataTable61, rows, Policy::Refill, kById, NoSkip{});
}

void DataMgr::StoreGuidePageRows(System::ArrayOf<GuidePageRow>* rows)
{
    TableStoreRules::StoreRows(dataTable62, rows, Policy::Refill, kById, NoSkip{});
}

void DataMgr::StoreCatalogRows(System::ArrayOf<CatalogRow>* rows)
{
    const int32_t count = TableStoreRules::CountOf(rows);
    Dictionary<uint16_t, CatalogRow>* table = TableStoreRules::Target(dataTable63, count, Policy::Replace);
    if (table == nullptr)
        return;
    // Made after the null check, so a call without a target keeps the former list. Nothing sorts
    // it, so it keeps the order of the rows.
    dataTable63List = Runtime::New<List<CatalogRow>>(count);
    for (const CatalogRow& row : *rows)
    {
        if (row.id == 0 || table->ContainsKey(row.id))
            continue;
        table->Add(row.id, row);
        dataTable63List->Add(row);
    }
}

void DataMgr::StoreServerRecords(System::ArrayOf<ToggleSetEntry>* records)
{
    // Keyed by toggle1, with 0 allowed as a key. This is the one store here that uses the Fresh
    // policy.
    TableStoreRules::StoreRows(serverRecords, records, Policy::Fresh,
                               [](const ToggleSetEntry& record) { return record.toggle1; }, NoSkip{});
}

void DataMgr::StoreEnumEntryRows(System::ArrayOf<EnumEntryRow>* rows)
{
    TableStoreRules::StoreRows(dataTable64, rows, Policy::Replace, kById, kIdZero);
}

void DataMgr::StoreParamSetRows(System::ArrayOf<ParamSetRow>* rows)
{
    TableStoreRules::StoreRows(dataTable65, rows, Policy::Refill, kById, kIdZero);
}

void DataMgr::StoreDataTable66(System::ArrayOf<ProgressStepRow>* rows)
{
    TableStoreRules::StoreRows(dataTable66, rows, Policy::Refill, kById, kIdZero);
    // Has to follow the store, as the index is built from the table passed in.
    DataTable66Index::get_Instance()->Rebuild(dataTable66);
}

void DataMgr::StoreDataTable68(System::ArrayOf<KeyedListRow>* rows)
{
    // Rows with the same listKey are gathered in one group, so a repeated key is normal here and
    // costs no row its place.
    TableStoreRules::StoreGroups(dataTable68Groups, rows, Policy::RefillUnsized,
                                 [](const KeyedListRow& row) { return row.listKey; }, NoSkip{});
}

void DataMgr::StoreDataTable69(System::ArrayOf<UnlockEntryRow>* rows)
{
    TableStoreRules::StoreGroups(dataTable69Groups, rows, Policy::RefillUnsized,
                                 [](const UnlockEntryRow& row) { return row.category; }, NoSkip{});
    // The grouping is given no order, so each category's list is sorted afterwards, lowest
    // displayOrder first. Rows with equal orders compare as 0.
    for (auto& pair : *dataTable69Groups)
    {
        pair.value->Sort([](const UnlockEntryRow& a, const UnlockEntryRow& b) {
            return a.displayOrder < b.displayOrder ? -1 : (b.displayOrder < a.displayOrder ? 1 : 0);
        });
    }
}

void DataMgr::StoreDataTable70(System::ArrayOf<NumberedListRow>* rows)
{
    // Grouped by listNo but filtered by value5: a row whose value5 is 0 is dropped whatever its
    // list, and list 0 is a valid group.
    TableStoreRules::StoreGroups(dataTable70Groups, rows, Policy::RefillUnsized,
                                 [](const NumberedListRow& row) { return row.listNo; },
                                 [](const NumberedListRow& row) { return row.value5 == 0; });
}

void DataMgr::StoreDataTable71(System::ArrayOf<BonusSetRow>* rows)
{
    TableStoreRules::StoreRows(dataTable71, rows, Policy::RefillUnsized, kById, kIdZero);
    for (const BonusSetRow& row : *rows)
    {
        // Counts rows and not distinct keys: ids 4, 4, 0 and 9 lead to three calls of Add.
        if (row.id != 0)
            DataTable71RowCount::get_Instance()->Add();
    }
}

void DataMgr::StoreDataTable72(System::ArrayOf<BonusEffectRow>* rows)
{
    TableStoreRules::StoreRows(dataTable72, rows, Policy::RefillUnsized, kById, kIdZero);
}

void DataMgr::StoreDataTable73(System::ArrayOf<TotalBonusRow>* rows)
{
    TableStoreRules::StoreByPosition(dataTable73, rows, Policy::RefillUnsized);
}

void DataMgr::StoreDataTable74(System::ArrayOf<UpgradeCostRow>* rows)
{
    // The level is the key, so there is one entry per level, and level 0 is an ordinary one.
    TableStoreRules::StoreRows(dataTable74, rows, Policy::Replace, [](const UpgradeCostRow& row) { return row.level; },
                               NoSkip{});
}

void DataMgr::StoreDataTable76(System::ArrayOf<ComboBonusRow>* rows)
{
    TableStoreRules::StoreRows(dataTable76, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreDataTable77(System::ArrayOf<ManagerListRow>* rows)
{
    TableStoreRules::StoreRows(dataTable77, rows, Policy::RefillUnsized, kById, NoSkip{});
    // The index gets the values held by the table after the store, not the incoming rows.
    DataTable77Index::get_Instance()->Rebuild(TableStoreRules::ValuesOf(dataTable77));
}

void DataMgr::StoreDataTable78(System::ArrayOf<RechargeProductRow>* rows)
{
    TableStoreRules::StoreRows(dataTable78, rows, Policy::Refill, kById, kIdZero);
}

void DataMgr::StoreDataTable79(System::ArrayOf<NoticeTextRow>* rows)
{
    TableStoreRules::StoreRows(dataTable79, rows, Policy::Refill, kById, NoSkip{});
}

void DataMgr::StoreActionTimingRows(System::ArrayOf<ActionTimingRow>* rows)
{
    TableStoreRules::StoreRows(actionTimingRows, rows, Policy::Replace, kById, NoSkip{});
}

void DataMgr::StoreServerRows(System::ArrayOf<ServerRow>* rows)
{
    const int32_t count = TableStoreRules::CountOf(rows);
    // Without rows the former list stays. If rows arrive but all their names are empty, an empty
    // list takes its place.
    if (count == 0)
        return;
    auto* list = Runtime::New<List<ServerRow>>(count);
    for (const ServerRow& row : *rows)
    {
        if (!IsEmptyText(row.name))
            list->Add(row);
    }
    // Highest id first: for 3 and 7 the result is 1, which puts 7 ahead. The member is set after
    // the sort, so it never points to a half-built list.
    list->Sort([](const ServerRow& a, const ServerRow& b) { return a.id > b.id ? -1 : (a.id < b.id ? 1 : 0); });
    dataTable04List = list;
}

void DataMgr::StoreNoticeRows(System::ArrayOf<NoticeRow>* rows)
{
    const int32_t count = TableStoreRules::CountOf(rows);
    // An empty call leaves the notice list and the account object as they were. To withdraw the
    // notices, rows must arrive whose texts are all empty.
    if (count == 0)
        return;
    auto* list = Runtime::New<List<NoticeRow>>(count);
    for (const NoticeRow& row : *rows)
    {
        if (!IsEmptyText(row.text))
            list->Add(row);
    }
    dataTable80List = list;
    // The data manager's account object: the notice list once it holds a notice (the title stage
    // opens the notice window, 58, only then).
    AccountObject::Set(list->GetCount() > 0 ? list : nullptr);
}
