/*
 * Answers reads against the data manager's tables, which are mostly dictionaries held as fields.
 * Plain getters pass a table and a key to Lookup or LookupOrZero, and those helpers settle what a
 * miss gives. The longer methods walk a table to match a field that is not its key, try a second
 * table or a fallback row, or build the key from several values. StoreRewardRecords is the one
 * method here that writes a table; the rest read what was filled before the call.
 */
#include "game/data/DataMgr.h"

#include "game/data/DataMgrCollections.h"
#include "game/framework/pay/AlipayPay.h"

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
#include "game/data/tables/FeatureEntryTable.h"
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
#include "game/data/AttributeCalc.h"
#include "game/data/internal/TableStoreRules.h"
#include "game/data/tables/ForbiddenWordRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/tables/DataTable21Object.h"
#include "platform/runtime/System/String.h"

using System::Collections::Generic::List;
using TableStoreRules::Lookup;
using TableStoreRules::LookupOrZero;

// Two-stage read: dataTable01 is asked first, and dataTable01Merged only when the first table is
// null or lacks the id. An id present in both therefore yields the dataTable01 script.
EventScript DataMgr::GetEventScript(int32_t id) const
{
    EventScript script{};
    if (dataTable01 != nullptr && dataTable01->TryGetValue(id, script))
        return script;
    return LookupOrZero(dataTable01Merged, id);
}

// A null field yields a new empty dictionary, so a caller can enumerate the result without a null
// test. The new one is not stored in the field: entries added to it are not seen by later calls.
DataMgr::Dictionary<uint16_t, MapCellRow>* DataMgr::GetDataTable02()
{
    return dataTable02 != nullptr ? dataTable02 : Runtime::New<Dictionary<uint16_t, MapCellRow>>();
}

// Same contract as GetDataTable02: the stored dictionary itself when there is one, otherwise a
// temporary empty one that the manager does not keep.
DataMgr::Dictionary<uint16_t, MapPropRow>* DataMgr::GetDataTable03()
{
    return dataTable03 != nullptr ? dataTable03 : Runtime::New<Dictionary<uint16_t, MapPropRow>>();
}

MapCellRow DataMgr::GetDataTable02Record(uint16_t key) const { return Lookup(dataTable02, key); }

// dataTable15 takes precedence over dataTable15Secondary. The secondary table fills gaps and
// cannot override a placement that the first one holds.
MapUnitPlacementRow DataMgr::GetUnitPlacement(uint16_t id) const
{
    MapUnitPlacementRow row{};
    if (dataTable15 != nullptr && dataTable15->TryGetValue(id, row))
        return row;
    return LookupOrZero(dataTable15Secondary, id);
}

RandomSequenceRow DataMgr::GetRandomPage(int32_t page) const
{
    RandomSequenceRow row{};
    if (dataTable08 != nullptr && dataTable08->TryGetValue(page, row))
        return row;
    // A null table and an unknown page end here alike. The row returned is the one Init(0) sets
    // up, so the caller gets no separate sign of a miss.
    row.Init(0);
    return row;
}

// Gives 0 for a null table, which lets a caller bound its page choice before it calls
// GetRandomPage.
int32_t DataMgr::GetRandomPageCount() const
{
    return dataTable08 != nullptr ? dataTable08->GetCount() : 0;
}

LoadingScreenRow DataMgr::GetLoadingScreen(uint16_t id) const { return Lookup(dataTable31, id); }

// Returns the ids (the dictionary's keys), not the rows. Each id can be passed to GetLoadingScreen
// to get its row.
System::ArrayOf<uint16_t>* DataMgr::GetLoadingScreens() const
{
    return Runtime::Ref<Dictionary<uint16_t, LoadingScreenRow>>(dataTable31)->GetKeys();
}

ItemPackRow DataMgr::GetItemPack(uint16_t id) const { return LookupOrZero(dataTable12, id); }

bool DataMgr::TryGetItem(uint16_t id, ItemRow& row) const
{
    // The output is cleared first, so after a false result the caller does not see what the row
    // held before the call.
    row = ItemRow{};
    return Runtime::Ref<Dictionary<uint16_t, ItemRow>>(entryTable)->TryGetValue(id, row);
}

bool DataMgr::HasItem(uint16_t id) const
{
    return Runtime::Ref<Dictionary<uint16_t, ItemRow>>(entryTable)->ContainsKey(id);
}

List<ItemRow>* DataMgr::GetAllItems() const { return TableStoreRules::ValuesOf(entryTable); }

ActorRow DataMgr::GetActor(uint16_t id) const { return Lookup(dataTable14, id); }
DialogueRow DataMgr::GetDialogue(uint32_t id) const { return Lookup(dataTable13, id); }
BattleTeamRow DataMgr::GetBattleTeam(uint16_t id) const { return Lookup(dataTable17, id); }

// The table holds object pointers, not records, so callers share the stored quest object and must
// be ready for a null result, as GetQuestCategory is.
DataTable21Object* DataMgr::GetQuest(int32_t id) const { return LookupOrZero(dataTable21Objects, id); }

// An unknown quest gives 0, the same value as a quest whose kind is 0. Callers that must tell the
// two apart need GetQuest.
uint8_t DataMgr::GetQuestCategory(uint16_t id) const
{
    DataTable21Object* quest = GetQuest(id);
    return quest != nullptr ? quest->GetKind() : 0;
}

ArrivalPoint DataMgr::GetArrivalPoint(uint16_t id) const { return Lookup(dataTable18, id); }

// Reads the same table as GetArrivalPoint but through LookupOrZero, so the two methods follow
// different helpers when the id is missing.
ArrivalPoint DataMgr::GetLinkRecord(uint16_t linkId) const { return LookupOrZero(dataTable18, linkId); }

// The matrix is nested: the source picks an inner dictionary, and the target picks the arrival id
// in it. The pair is directional, so source 3 to target 7 is a different entry from 7 to 3. If
// either step finds nothing, the result is 0.
uint16_t DataMgr::GetRouteArrivalId(uint16_t source, uint16_t target) const
{
    Dictionary<uint16_t, uint16_t>* inner = nullptr;
    uint16_t arrival = 0;
    if (Runtime::Ref<Dictionary<uint16_t, Dictionary<uint16_t, uint16_t>*>>(dataTable19Matrix)->TryGetValue(source, inner))
        inner->TryGetValue(target, arrival);
    return arrival;
}

MapUnitRow DataMgr::GetDataTable20Record(uint16_t id) const { return Lookup(dataTable20, id); }
SkillRow DataMgr::GetSkill(uint16_t id) const { return Lookup(dataTable09, id); }
ChapterStageRow DataMgr::GetChapterStage(uint32_t id) const { return Lookup(dataTable22, id); }
ActionTimingRow DataMgr::GetActionTiming(int32_t id) const { return Lookup(actionTimingRows, id); }
SkillEffectRow DataMgr::GetSkillEffect(uint16_t id) const { return Lookup(dataTable10, id); }
StageRow DataMgr::GetStage(uint32_t id) const { return Lookup(dataTable23, id); }
BattleUnitRow DataMgr::GetBattleUnit(uint16_t id) const { return Lookup(dataTable25, id); }
ClassAttributeRow DataMgr::GetClassAttribute(uint16_t id) const { return Lookup(dataTable26, id); }
AttributeSetRow DataMgr::GetAttributeSet(uint16_t id) const { return Lookup(dataTable27, id); }
UnitFactorRow DataMgr::GetUnitFactor(uint16_t id) const { return Lookup(dataTable28, id); }
int32_t DataMgr::GetUnitFactorCount() const { return TableStoreRules::CountOf(dataTable28); }

void DataMgr::StoreRewardRecords(System::ArrayOf<RewardRecord>* records)
{
    if (records == nullptr)
        return;
    // The table is made on the first batch and not cleared for later ones, so successive calls add
    // to the same dictionary. A null batch returns before this and leaves the field as it was.
    if (rewardRecords == nullptr)
        rewardRecords = Runtime::New<Dictionary<uint16_t, RewardRecord>>();
    for (int32_t i = 0; i < records->GetLength(); ++i)
        if (records->At(i).id != 0)
            rewardRecords->Set(records->At(i).id, records->At(i));
}

// Before the first StoreRewardRecords call the table is null; the result is then false and the
// output record is left untouched.
bool DataMgr::GetRewardRecord(uint16_t id, RewardRecord& record) const
{
    return rewardRecords != nullptr && rewardRecords->TryGetValue(id, record);
}

// Selectors 1 to 3 pick one of the row's three packs. A missing row and any other selector both
// give 0, so 0 has to be read as no pack.
uint16_t DataMgr::GetChapterRewardPack(uint32_t id, int32_t selector) const
{
    ChapterRewardRow row{};
    if (!Runtime::Ref<Dictionary<uint32_t, ChapterRewardRow>>(dataTable24)->TryGetValue(id, row))
        return 0;
    switch (selector)
    {
    case 1: return row.rewardPackId1;
    case 2: return row.rewardPackId2;
    case 3: return row.rewardPackId3;
    default: return 0;
    }
}

// Takes the same selectors as GetChapterRewardPack, so selector 2 here gives the flag that goes
// with pack 2 there. The value for no result differs: it is 65535 here, not 0, and callers must
// test for that.
uint16_t DataMgr::GetChapterRewardFlag(uint32_t id, int32_t selector) const
{
    ChapterRewardRow row{};
    if (!Runtime::Ref<Dictionary<uint32_t, ChapterRewardRow>>(dataTable24)->TryGetValue(id, row))
        return 65535;
    switch (selector)
    {
    case 1: return row.claimFlag1;
    case 2: return row.claimFlag2;
    case 3: return row.claimFlag3;
    default: return 65535;
    }
}

EncounterZoneRow DataMgr::GetEncounterZone(uint16_t mapId, uint16_t cellIndex) const
{
    // The key is a pair, map first and cell second. Code that fills the table has to build its
    // keys in the same order, or the zone is not found.
    return Lookup(dataTable29, ShortPairEntry{mapId, cellIndex});
}

BattleRow DataMgr::GetBattle(uint16_t id) const { return Lookup(dataTable36, id); }
HeroStepRow DataMgr::GetDataTable30Record(uint16_t id) const { return Lookup(dataTable30, id); }

int32_t DataMgr::GetHeroStepCount() const
{
    return dataTable30 != nullptr ? dataTable30->GetCount() : 0;
}

// The table is keyed by row id, so finding a step and owner takes a walk. The first row in the
// table's order that matches both wins, and its key is returned; 0 means no match, so a row stored
// under key 0 could not be told from a miss.
uint16_t DataMgr::FindHeroStep(uint8_t step, uint16_t ownerId) const
{
    Runtime::Ref<Dictionary<uint16_t, HeroStepRow>> table(dataTable30);
    for (auto& pair : *table)
    {
        if (pair.value.step == step && pair.value.ownerId == ownerId)
            return pair.key;
    }
    return 0;
}

MemberGroupEntry DataMgr::GetMemberGroup(uint8_t groupId) const { return Lookup(dataTable33Groups, groupId); }

namespace
{
// The kind 1 or kind 2 member list of a group; null for another kind.
List<uint16_t>* MembersOfKind(const MemberGroupEntry& group, int32_t kind)
{
    if (kind == 1)
        return group.kind1Members;
    if (kind == 2)
        return group.kind2Members;
    return nullptr;
}
} // namespace

// Reverse lookup from a member to its group, made by searching each group's list for the given
// kind. If a member is in several groups, the first in table order is reported. A kind other than
// 1 or 2 has no list, so the walk ends with 0.
uint8_t DataMgr::FindMemberGroup(int32_t kind, uint16_t member) const
{
    Runtime::Ref<Dictionary<uint8_t, MemberGroupEntry>> groups(dataTable33Groups);
    for (auto& pair : *groups)
    {
        List<uint16_t>* members = MembersOfKind(pair.value, kind);
        if (members != nullptr && members->Contains(member))
            return pair.key;
    }
    return 0;
}

// The position is within the list of the group that holds the member, not a count across groups.
// With lists {4, 8} and {6, 9}, member 9 gives 1, just as member 8 does; FindMemberGroup tells
// which group it was. Position 0 is valid, so the value for no match is -1.
int32_t DataMgr::FindMemberPosition(int32_t kind, uint16_t member) const
{
    Runtime::Ref<Dictionary<uint8_t, MemberGroupEntry>> groups(dataTable33Groups);
    for (auto& pair : *groups)
    {
        List<uint16_t>* members = MembersOfKind(pair.value, kind);
        const int32_t index = members != nullptr ? members->IndexOf(member) : -1;
        if (index >= 0)
            return index;
    }
    return -1;
}

BattleTacticRow DataMgr::GetBattleTactic(uint32_t id) const
{
    Runtime::Ref<Dictionary<uint32_t, BattleTacticRow>> table(dataTable34);
    BattleTacticRow row{};
    // The second lookup runs only if the first fails, so row 1 is the default tactic for unknown
    // ids. Removing row 1 from the table would send those ids on to the Init(0) row below.
    if (table->TryGetValue(id, row) || table->TryGetValue(1, row))
        return row;
    row.Init(0);
    return row;
}

// Returns a new list, empty when no row has the group id. The walk relies on the rows of one group
// standing next to each other in the table's order.
List<TacticSwitchRow>* DataMgr::GetTacticSwitchGroup(int32_t groupId) const
{
    Runtime::Ref<Dictionary<uint16_t, TacticSwitchRow>> table(dataTable35);
    auto* run = Runtime::New<List<TacticSwitchRow>>();
    for (auto& pair : *table)
    {
        if (pair.value.groupId == groupId)
            run->Add(pair.value);
        else if (run->GetCount() > 0)
            break;
    }
    return run;
}

TimedEventRow DataMgr::GetTimedEvents(uint16_t id) const { return Lookup(dataTable37, id); }
ItemListRow DataMgr::GetItemList(uint16_t id) const { return Lookup(dataTable38, id); }
FeatureListRow DataMgr::GetFeatureListRow(uint16_t id) const { return Lookup(dataTable39, id); }
RandomNameRow DataMgr::GetRandomName(uint16_t id) const { return Lookup(dataTable40, id); }
int32_t DataMgr::GetRandomNameCount() const { return TableStoreRules::CountOf(dataTable40); }
TaskRow DataMgr::GetTask(uint16_t id) const { return Lookup(dataTable42, id); }
MapSequence DataMgr::GetDataTable43Record(uint16_t id) const { return Lookup(dataTable43, id); }

CategoryRow DataMgr::GetDataTable44Record(uint8_t id) const
{
    // Ids are taken to run from 0 without gaps, so the row count serves as the upper bound. With 8
    // rows, ids 0 to 7 reach the lookup and id 8 gives an empty row. A sparse table would have its
    // high ids cut off here.
    if (id >= TableStoreRules::CountOf(dataTable44))
        return CategoryRow{};
    return Lookup(dataTable44, id);
}

// Null means the table is absent, which differs from a list with no rows. Callers must test the
// result before they walk it.
List<CategoryRow>* DataMgr::GetDataTable44Records() const
{
    return dataTable44 != nullptr ? TableStoreRules::ValuesOf(dataTable44) : nullptr;
}

ActivityRow DataMgr::GetActivity(uint32_t id) const { return Lookup(dataTable45, id); }
CombinationRow DataMgr::GetCombination(uint16_t id) const { return Lookup(dataTable49, id); }
StatusEffectRow DataMgr::GetStatusEffect(uint16_t id) const { return Lookup(dataTable50, id); }

bool DataMgr::TryGetCategoryListRow(uint16_t id, CategoryListRow& row) const
{
    row = CategoryListRow{};
    return Runtime::Ref<Dictionary<uint16_t, CategoryListRow>>(dataTable55)->TryGetValue(id, row);
}

// Builds a new list on each call and copies the matching rows into it, so the caller may change
// the result without changing the table. No match gives an empty list, not null.
List<CategoryListRow>* DataMgr::FilterDataTable55(uint8_t category) const
{
    List<CategoryListRow>* all = TableStoreRules::ValuesOf(dataTable55);
    auto* matching = Runtime::New<List<CategoryListRow>>();
    for (const CategoryListRow& row : *all)
    {
        if (row.category == category)
            matching->Add(row);
    }
    return matching;
}

// Matches on the value2 field, not on the table's key. The first match in table order is returned,
// and an empty row if there is none.
SlotLayoutRow DataMgr::FindSlotLayout(int32_t value) const
{
    Runtime::Ref<Dictionary<uint8_t, SlotLayoutRow>> table(dataTable59);
    for (auto& pair : *table)
    {
        if (pair.value.value2 == value)
            return pair.value;
    }
    return SlotLayoutRow{};
}

PagePanelRow DataMgr::GetPagePanel(uint8_t id) const { return Lookup(dataTable48, id); }
MemberSetRow DataMgr::GetMemberSet(uint16_t id) const { return Lookup(dataTable52, id); }
TemplateLevelRow DataMgr::GetTemplateLevels(uint16_t id) const { return Lookup(dataTable54, id); }
GuideStepRow DataMgr::GetGuideStep(uint16_t id) const { return Lookup(dataTable61, id); }
GuidePageRow DataMgr::GetGuidePage(uint16_t id) const { return Lookup(dataTable62, id); }
// Returns the rows of the table that GetGuideStep reads one at a time, or null when that table is
// null.
System::ArrayOf<GuideStepRow>* DataMgr::GetGuideTriggers() const
{
    return dataTable61 == nullptr ? nullptr : dataTable61->GetValues();
}
OwnedTemplateRow DataMgr::GetOwnedTemplate(uint16_t id) const { return Lookup(dataTable53, id); }
TitleRow DataMgr::GetTitle(uint16_t id) const { return Lookup(dataTable56, id); }
PatternRow DataMgr::GetPattern(uint16_t id) const { return Lookup(dataTable57, id); }
ConditionRow DataMgr::GetCondition(uint16_t id) const { return Lookup(dataTable58, id); }
EnumEntryRow DataMgr::GetEnumEntry(uint8_t id) const { return Lookup(dataTable64, id); }
// The entry comes from the FeatureEntryTable singleton, not from a field of this manager, so that
// table has to be ready as well.
FeatureEntry DataMgr::GetFeatureEntry(uint16_t featureId) const { return FeatureEntryTable::get_Instance()->Find(featureId); }
CatalogRow DataMgr::GetCatalogEntry(uint16_t id) const { return Lookup(dataTable63, id); }

ToggleSetEntry DataMgr::GetServerRecord(uint8_t key) const
{
    ToggleSetEntry record{};
    if (serverRecords != nullptr && serverRecords->TryGetValue(key, record))
        return record;
    // An absent table and an unknown key both return the record as Init(0) leaves it, not the
    // merely value-initialised one.
    record.Init(0);
    return record;
}

bool DataMgr::TryGetParamSet(uint16_t id, ParamSetRow& row) const
{
    row = ParamSetRow{};
    return Runtime::Ref<Dictionary<uint16_t, ParamSetRow>>(dataTable65)->TryGetValue(id, row);
}

ProgressStepRow DataMgr::GetDataTable66Record(uint32_t id) const
{
    // The table has 16-bit keys, so only the low 16 bits of the id take part. Ids must stay at or
    // below 65535 to name their own row.
    return Lookup(dataTable66, static_cast<uint16_t>(id));
}

List<UnlockEntryRow>* DataMgr::GetDataTable69Group(uint8_t key) const { return Lookup(dataTable69Groups, key); }
List<NumberedListRow>* DataMgr::GetDataTable70Group(uint8_t key) const { return Lookup(dataTable70Groups, key); }

// The index is a zero-based position in the group's list. A null group, a negative index and an
// index equal to the count all give an empty row, so callers may step through the entries without
// asking for the size first.
NumberedListRow DataMgr::GetDataTable70GroupEntry(uint8_t key, int32_t index) const
{
    List<NumberedListRow>* group = GetDataTable70Group(key);
    if (group == nullptr || index < 0 || index >= group->GetCount())
        return NumberedListRow{};
    return group->Get(index);
}

BonusSetRow DataMgr::GetDataTable71Record(uint8_t id) const { return Lookup(dataTable71, id); }
BonusEffectRow DataMgr::GetDataTable72Record(uint8_t id) const { return Lookup(dataTable72, id); }
// The position is the dictionary's key, not an offset into a list of rows.
TotalBonusRow DataMgr::GetDataTable73Record(int32_t position) const { return Lookup(dataTable73, position); }

// One table holds two grade ranges: lead characters use keys from 100 up, the others use the grade
// itself. Grade 5 is key 105 for a lead character and key 5 for another. The key is one byte, so
// the lead range has room for grades up to 155.
UpgradeCostRow DataMgr::GetGradeRecord(uint16_t characterId, uint8_t grade) const
{
    const uint8_t key = static_cast<uint8_t>(grade + (AttributeCalc::IsLeadCharacterId(characterId) ? 100 : 0));
    return Lookup(dataTable74, key);
}

// The same key rule as GetGradeRecord moved on by one: grade 5 reads key 106 for a lead character
// and key 6 for another. The two offsets must stay in step with the 100 used there.
UpgradeCostRow DataMgr::GetNextGradeRecord(uint16_t characterId, uint8_t grade) const
{
    const uint8_t key = static_cast<uint8_t>(grade + (AttributeCalc::IsLeadCharacterId(characterId) ? 101 : 1));
    return Lookup(dataTable74, key);
}

ComboBonusRow DataMgr::GetDataTable76Record(uint8_t id) const { return Lookup(dataTable76, id); }

List<ManagerListRow>* DataMgr::GetDataTable77Records() const
{
    return dataTable77 != nullptr ? TableStoreRules::ValuesOf(dataTable77) : nullptr;
}

bool DataMgr::TryGetDataTable78Record(int32_t id, RechargeProductRow& row) const
{
    // The range test has to come before the cast to the byte key; without it, id 256 would become
    // key 0 and could return another product.
    if (id < 0 || id > 255)
        return false;
    // The row is read into a local first, so the caller's row keeps its contents when the product
    // is not found. TryGetItem differs: it clears its output in advance.
    RechargeProductRow found{};
    if (!Runtime::Ref<Dictionary<uint8_t, RechargeProductRow>>(dataTable78)->TryGetValue(static_cast<uint8_t>(id), found))
        return false;
    row = found;
    return true;
}

bool DataMgr::TryGetChargeRecord(int32_t id, ChargeRecord& record) const
{
    RechargeProductRow row{};
    // The null test comes first so that an absent table gives a plain false before
    // TryGetDataTable78Record uses it. On failure the record is not written.
    if (dataTable78 == nullptr || !TryGetDataTable78Record(id, row))
        return false;
    // The quantity comes from the product's value2 field; these two fields are the ones written,
    // and anything else in the record stays as the caller left it.
    record.quantity = row.value2;
    record.price = row.price;
    return true;
}

NoticeTextRow DataMgr::GetDataTable79Record(uint16_t id) const { return Lookup(dataTable79, id); }

// Walks a list, so with duplicate keys the earliest notice wins. A miss gives the empty string and
// not null, so the result can be used as text directly.
System::String* DataMgr::FindNoticeText(uint8_t key) const
{
    for (const NoticeRow& notice : *Runtime::Ref<List<NoticeRow>>(dataTable80List))
    {
        if (notice.key == key)
            return notice.text;
    }
    return System::String::GetEmpty();
}

namespace
{
// The stepValue of the first hero step of the step and owner, 0 when none.
uint16_t FirstHeroStepValue(DataMgr::Dictionary<uint16_t, HeroStepRow>* steps, uint8_t step, uint16_t ownerId)
{
    Runtime::Ref<DataMgr::Dictionary<uint16_t, HeroStepRow>> table(steps);
    for (auto& pair : *table)
    {
        if (pair.value.step == step && pair.value.ownerId == ownerId)
            return pair.value.stepValue;
    }
    return 0;
}
} // namespace

uint16_t DataMgr::GetHeroStepValue(uint8_t step) const
{
    // Owner 0 is matched literally: this finds rows whose ownerId is 0, not the step of any owner.
    // Rows for a particular owner are reached through GetHeroStepValueFor.
    return FirstHeroStepValue(dataTable30, step, 0);
}

uint16_t DataMgr::GetHeroStepValueFor(uint8_t step, uint16_t ownerId) const
{
    return FirstHeroStepValue(dataTable30, step, ownerId);
}

int32_t DataMgr::CountChapterStages(int32_t mode, int32_t chapter) const
{
    // 0 is not a valid mode or chapter here, and entries with stage 0 are left out of the count
    // below in the same way.
    if (mode == 0 || chapter == 0)
        return 0;
    Runtime::Ref<Dictionary<uint32_t, ChapterStageRow>> entries(dataTable22);
    int32_t count = 0;
    for (auto& pair : *entries)
    {
        const ChapterStageRow& entry = pair.value;
        if (entry.mode != mode || entry.chapter != chapter || entry.stage == 0)
            continue;
        // The id packs mode, chapter and stage as decimal fields with a final 1. Mode 1, chapter
        // 2, stage 3 gives 100000 + 2000 + 30 + 1 = 102031. The fields stay apart while the
        // chapter is below 100 and the stage below 100.
        const uint32_t stageId = static_cast<uint32_t>(mode) * 100000u + static_cast<uint32_t>(chapter) * 1000u +
                                 entry.stage * 10u + 1u;
        StageRow stage{};
        Runtime::Ref<Dictionary<uint32_t, StageRow>>(dataTable23)->TryGetValue(stageId, stage);
        // Stages of type 4 are left out. The lookup's result is not tested: an id missing from
        // dataTable23 leaves the value-initialised row, which is counted as long as its type is
        // not 4.
        if (stage.stageType != 4)
            ++count;
    }
    return count;
}

// Searches dataTable53List by the secondary key, while GetOwnedTemplate reads the dictionary by
// id. Both have to be filled from the same rows for the two methods to agree. The first match
// wins, and no match gives an empty row.
OwnedTemplateRow DataMgr::FindOwnedTemplateBySecondKey(int32_t value) const
{
    for (const OwnedTemplateRow& row : *Runtime::Ref<List<OwnedTemplateRow>>(dataTable53List))
    {
        if (row.secondKey == value)
            return row;
    }
    return OwnedTemplateRow{};
}

// For callers that know the entry's id but not its group key. All groups are searched in turn
// until the id turns up, so ids should be unique across groups and not just within one.
UnlockEntryRow DataMgr::FindDataTable69Entry(uint16_t id) const
{
    Runtime::Ref<Dictionary<uint8_t, List<UnlockEntryRow>*>> groups(dataTable69Groups);
    for (auto& pair : *groups)
    {
        for (const UnlockEntryRow& entry : *pair.value)
        {
            if (entry.id == id)
                return entry;
        }
    }
    return UnlockEntryRow{};
}

System::DateTime DataMgr::ToLocalDateTime(double date)
{
    // FromOADate gives a time with no kind set. Rebuilding it from the same ticks marks it as
    // Local without shifting the clock: a fraction of 0.25 is 06:00 before and after. A time zone
    // conversion would move the hour instead.
    return System::DateTime::FromTicks(System::DateTime::FromOADate(date).GetTicks(), System::DateTimeKind::Local);
}

List<FeatureListRow>* DataMgr::GetFeatureListRows() const { return TableStoreRules::ValuesOf(dataTable39); }
List<ForbiddenWordRow>* DataMgr::GetForbiddenWords() const { return TableStoreRules::ValuesOf(dataTable41); }
List<ExchangeRow>* DataMgr::GetAllExchanges() const { return TableStoreRules::ValuesOf(dataTable51); }
int32_t DataMgr::GetPagePanelCount() const { return TableStoreRules::CountOf(dataTable48); }

bool DataMgr::IsActivityUnlocked(uint32_t id) const
{
    const ActivityRow activity = Runtime::Ref<Dictionary<uint32_t, ActivityRow>>(dataTable45)->Get(id);
    // Flag 0 means the activity has no unlock condition, and the player's progress is then not
    // consulted at all.
    return activity.unlockFlag == 0 || PlayerProgress::get_Instance()->HasFlag(activity.unlockFlag);
}
