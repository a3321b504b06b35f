/*
 * Gathers the ids that the loaded rows refer to into one list. CollectAllReferencedIds clears the
 * list and runs each entry of a fixed table of walks; an entry passes its dictionary's values, or
 * copies of its group lists, to CollectReferencedIds, which appends the ids of each row. The
 * template's body comes from DataMgrGeneric.h, because it is instantiated here for each row type.
 * The dictionaries have to be filled before the walk.
 */
#include "game/data/DataMgrGeneric.h"
#include "game/data/DataMgrCollections.h"

#include "game/data/internal/TableStoreRules.h"
#include "game/data/records/ActivityRow.h"
#include "game/data/records/ActorRow.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/data/records/BattleTeamRow.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/records/BonusEffectRow.h"
#include "game/data/records/CatalogRow.h"
#include "game/data/records/CategoryListRow.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ClassAttributeRow.h"
#include "game/data/records/CombinationRow.h"
#include "game/data/records/ComboBonusRow.h"
#include "game/data/records/ConditionRow.h"
#include "game/data/records/DialogueRow.h"
#include "game/data/records/EnumEntryRow.h"
#include "game/data/records/EventScript.h"
#include "game/data/records/GuidePageRow.h"
#include "game/data/records/GuideStepRow.h"
#include "game/data/records/HeroStepRow.h"
#include "game/data/records/KeyedListRow.h"
#include "game/data/records/ManagerListRow.h"
#include "game/data/records/MapUnitPlacementRow.h"
#include "game/data/records/MapUnitRow.h"
#include "game/data/records/MemberSetRow.h"
#include "game/data/records/OwnedTemplateRow.h"
#include "game/data/records/PagePanelRow.h"
#include "game/data/records/ParamSetRow.h"
#include "game/data/records/ProgressStepRow.h"
#include "game/data/records/RechargeProductRow.h"
#include "game/data/records/ScenePointRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/records/TextVoiceRow.h"
#include "game/data/records/UnlockEntryRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/tables/DataTable21Object.h"

#include <iterator>

using System::Collections::Generic::List;

namespace
{
// The walk of one dictionary's values, in its order.
template <class K, class V>
void WalkValues(DataMgr* data, DataMgr::Dictionary<K, V>* table)
{
    // The value type V picks the branch in CollectReferencedIds: quest objects go through the
    // pointer branch, where a null row raises, and plain records through the branch that copies
    // the row.
    data->CollectReferencedIds(TableStoreRules::ValuesOf(table));
}

// The walk of every group list of a grouping table, groups in its order (each list as a copy).
template <class K, class V>
void WalkGroups(DataMgr* data, DataMgr::Dictionary<K, List<V>*>* groups)
{
    for (List<V>* group : *TableStoreRules::ValuesOf(groups))
    {
        // The new list is created with room for the whole group, so adding the rows need not make
        // it grow.
        auto* copy = Runtime::New<List<V>>(Runtime::Ref<List<V>>(group)->GetCount());
        for (const V& row : *group)
            copy->Add(row);
        // The walk enumerates the copy, so a change to the stored group while ids are appended
        // cannot trip the list's check for changes during enumeration.
        data->CollectReferencedIds(copy);
    }
}
} // namespace

// Pairs each table's name with the walk that reads it and reports the number of entries through
// count. The array is static, so the returned pointer stays valid after the call and is the same
// each time.
const DataMgr::ReferencedIdTable* DataMgr::GetReferencedIdTables(int32_t& count)
{
    // A walk reads its dictionary field when it is run, not when this array is built, so a table
    // assigned later is still picked up. The entries run from top to bottom, which is not numeric
    // order: DataTable13 comes first and DataTable09 follows DataTable79. Moving an entry changes
    // the order in which ids are appended. A new table with references needs an entry here, or its
    // ids are not collected; a table of lists takes WalkGroups, the others WalkValues.
    static const ReferencedIdTable kTables[] = {
        {"DataTable13", [](DataMgr* d) { WalkValues(d, d->dataTable13); }},
        {"DataTable22", [](DataMgr* d) { WalkValues(d, d->dataTable22); }},
        {"DataTable05", [](DataMgr* d) { WalkValues(d, d->dataTable05); }},
        {"DataTable07", [](DataMgr* d) { WalkValues(d, d->dataTable07); }},
        {"EntryTable", [](DataMgr* d) { WalkValues(d, d->entryTable); }},
        {"DataTable14", [](DataMgr* d) { WalkValues(d, d->dataTable14); }},
        {"DataTable17", [](DataMgr* d) { WalkValues(d, d->dataTable17); }},
        {"DataTable21", [](DataMgr* d) { WalkValues(d, d->dataTable21Objects); }},
        {"DataTable23", [](DataMgr* d) { WalkValues(d, d->dataTable23); }},
        {"DataTable25", [](DataMgr* d) { WalkValues(d, d->dataTable25); }},
        {"DataTable26", [](DataMgr* d) { WalkValues(d, d->dataTable26); }},
        {"DataTable30", [](DataMgr* d) { WalkValues(d, d->dataTable30); }},
        {"DataTable34", [](DataMgr* d) { WalkValues(d, d->dataTable34); }},
        {"DataTable39", [](DataMgr* d) { WalkValues(d, d->dataTable39); }},
        {"DataTable45", [](DataMgr* d) { WalkValues(d, d->dataTable45); }},
        {"DataTable48", [](DataMgr* d) { WalkValues(d, d->dataTable48); }},
        {"DataTable49", [](DataMgr* d) { WalkValues(d, d->dataTable49); }},
        {"DataTable50", [](DataMgr* d) { WalkValues(d, d->dataTable50); }},
        {"DataTable52", [](DataMgr* d) { WalkValues(d, d->dataTable52); }},
        {"DataTable54", [](DataMgr* d) { WalkValues(d, d->dataTable54); }},
        {"DataTable55", [](DataMgr* d) { WalkValues(d, d->dataTable55); }},
        {"DataTable60", [](DataMgr* d) { WalkValues(d, d->dataTable60); }},
        {"DataTable61", [](DataMgr* d) { WalkValues(d, d->dataTable61); }},
        {"DataTable62", [](DataMgr* d) { WalkValues(d, d->dataTable62); }},
        {"DataTable63", [](DataMgr* d) { WalkValues(d, d->dataTable63); }},
        {"DataTable58", [](DataMgr* d) { WalkValues(d, d->dataTable58); }},
        {"DataTable64", [](DataMgr* d) { WalkValues(d, d->dataTable64); }},
        {"DataTable65", [](DataMgr* d) { WalkValues(d, d->dataTable65); }},
        {"DataTable66", [](DataMgr* d) { WalkValues(d, d->dataTable66); }},
        {"DataTable67", [](DataMgr* d) { WalkValues(d, d->dataTable67); }},
        {"DataTable72", [](DataMgr* d) { WalkValues(d, d->dataTable72); }},
        {"DataTable75", [](DataMgr* d) { WalkValues(d, d->dataTable75); }},
        {"DataTable76", [](DataMgr* d) { WalkValues(d, d->dataTable76); }},
        {"DataTable78", [](DataMgr* d) { WalkValues(d, d->dataTable78); }},
        {"DataTable79", [](DataMgr* d) { WalkValues(d, d->dataTable79); }},
        {"DataTable09", [](DataMgr* d) { WalkValues(d, d->dataTable09); }},
        {"DataTable77", [](DataMgr* d) { WalkValues(d, d->dataTable77); }},
        {"DataTable15", [](DataMgr* d) { WalkValues(d, d->dataTable15); }},
        {"DataTable20", [](DataMgr* d) { WalkValues(d, d->dataTable20); }},
        {"DataTable53", [](DataMgr* d) { WalkValues(d, d->dataTable53); }},
        {"DataTable01Merged", [](DataMgr* d) { WalkValues(d, d->dataTable01Merged); }},
        {"DataTable68", [](DataMgr* d) { WalkGroups(d, d->dataTable68Groups); }},
        {"DataTable69", [](DataMgr* d) { WalkGroups(d, d->dataTable69Groups); }},
    };
    // Taken from the array itself, so adding or removing an entry needs no second change.
    count = static_cast<int32_t>(std::size(kTables));
    return kTables;
}

// Returns the list obtained from GetReferencedIds, with no copy made here, so a caller that wants
// to keep a result across a later call should copy it.
List<uint32_t>* DataMgr::CollectAllReferencedIds()
{
    List<uint32_t>* ids = GetReferencedIds();
    // Cleared before the walks, since they only append; without this a second call would add the
    // same ids again after the first set.
    ids->Clear();
    int32_t count = 0;
    const ReferencedIdTable* tables = GetReferencedIdTables(count);
    for (int32_t i = 0; i < count; ++i)
        tables[i].walk(this);
    return ids;
}
