/*
 * Pairs table asset names with functions that build the routine loading each table, and hands the
 * pairs out as three constant lists. Three function templates, one for each way a table arrives
 * (binary asset, JSON asset, JSON download), take the record type and the DataMgr store as
 * template arguments, so their instantiations share one plain signature and fit in a list entry. A
 * loading routine gets a list from an accessor, calls an entry's function with the owner and the
 * asset name, and steps the routine it gets back. The lists hold no progress; that stays with the
 * routines and DataMgr.
 */
#include "game/data/loading/StartupTables.h"

#include "game/data/TableParser.h"
#include "game/data/loading/DataMgrLoading.h"
#include "game/data/loading/TableLoadStep.h"
#include "game/data/records/ActionTimingRow.h"
#include "game/data/records/ServerRow.h"
#include "game/data/records/MapSequence.h"
#include "game/data/records/MapUnitRow.h"
#include "game/data/records/MapPropRow.h"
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
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ClassAttributeRow.h"
#include "game/data/records/CombinationRow.h"
#include "game/data/records/ComboBonusRow.h"
#include "game/data/records/ConditionRow.h"
#include "game/data/records/DialogueRow.h"
#include "game/data/records/EncounterZoneRow.h"
#include "game/data/records/EnumEntryRow.h"
#include "game/data/records/EventScriptRow.h"
#include "game/data/records/ExchangeRow.h"
#include "game/data/records/GuidePageRow.h"
#include "game/data/records/GuideStepRow.h"
#include "game/data/records/HeroStepRow.h"
#include "game/data/records/ItemPackRow.h"
#include "game/data/records/KeyedListRow.h"
#include "game/data/records/LoadingScreenRow.h"
#include "game/data/records/ManagerListRow.h"
#include "game/data/records/MapUnitPlacementRow.h"
#include "game/data/records/MemberGroupEntry.h"
#include "game/data/records/MemberSetRow.h"
#include "game/data/records/ModelRow.h"
#include "game/data/records/NumberedListRow.h"
#include "game/data/records/OwnedTemplateRow.h"
#include "game/data/records/PagePanelRow.h"
#include "game/data/records/ParamSetRow.h"
#include "game/data/records/PatternRow.h"
#include "game/data/records/ProgressStepRow.h"
#include "game/data/records/QuestRow.h"
#include "game/data/records/RandomSequenceRow.h"
#include "game/data/records/RechargeProductRow.h"
#include "game/data/records/ScenePointRow.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SlotLayoutRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/data/records/TaskRow.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/records/TextVoiceRow.h"
#include "game/data/records/TimedEventRow.h"
#include "game/data/records/TitleRow.h"
#include "game/data/records/UnlockEntryRow.h"
#include "game/data/records/UpgradeCostRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/ForbiddenWordRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/tables/TextTable.h"

namespace
{
// Parser, Store and Compressed are template arguments rather than parameters, so each combination
// becomes its own function of type TableLoadRoutine*(DataMgr*, System::String*), whose address a
// list entry can hold without any bound data. T ties the two callbacks together: a parser that
// returns SkillRow rows does not compile with a store that takes MapRow rows. The compiler cannot
// check the rest. A wrong asset name, a wrong compressed flag, or another store of the same record
// type (StoreEventScriptRows for StoreMapEventScriptRows) still builds and shows up only when the
// table loads.
template <class T, System::ArrayOf<T>* (*Parser)(System::ArrayOf<uint8_t>*), void (DataMgr::*Store)(System::ArrayOf<T>*),
          bool Compressed>
TableLoadRoutine* Binary(DataMgr* data, System::String* name)
{
    // A member pointer does not say which object receives the rows, so TableStore joins Store to
    // this data. The flag and the parser become ordinary arguments here, which lets one
    // LoadTable<T> serve every table of a record type.
    return data->LoadTable<T>(name, Compressed, Parser, TableStore<T>(data, Store));
}

// Takes neither a parser nor a compressed flag: the downloaded text is JSON, mapped to an array of
// T by its record class. The name is the bare table name, as in "NoticeTable"; the folder and the
// extension are added further down, so a list entry must not contain them.
template <class T, void (DataMgr::*Store)(System::ArrayOf<T>*)>
TableLoadRoutine* Download(DataMgr* data, System::String* name)
{
    return data->DownloadJsonTable<T>(name, TableStore<T>(data, Store));
}

// Differs from Download in the source alone: the JSON comes from an asset found by name, not from
// the content server. T again decides how the text is mapped, so changing a record type changes
// what its JSON must look like.
template <class T, void (DataMgr::*Store)(System::ArrayOf<T>*)>
TableLoadRoutine* JsonAsset(DataMgr* data, System::String* name)
{
    return data->LoadJsonTable<T>(name, TableStore<T>(data, Store));
}

// Position matters, because the start-up routine picks its loads by index. Indices 0 to 2, the two
// downloads and the JSON asset, are awaited one by one. Indices 3 to 12, TextTable to DataTable14,
// start in one step, then ten more per step up to index 72, and DataTable76 to DataTable79 (73 to
// 76) start last. A new entry at the top would push ActionTimingTable out of the awaited group.
// From index 3 on the loads overlap, so a parser or store there cannot rely on the rows of an
// earlier entry from that range being in place.
const TableLoadStep kStartupSteps[] = {
    {"DataTable04", &Download<ServerRow, &DataMgr::StoreServerRows>},
    {"NoticeTable", &Download<NoticeRow, &DataMgr::StoreNoticeRows>},
    {"ActionTimingTable", &JsonAsset<ActionTimingRow, &DataMgr::StoreActionTimingRows>},
    {"TextTable", &Binary<TextTable, &TableParser::LoadTextTable, &DataMgr::StoreTextTable, true>},
    {"DataTable05", &Binary<MapRow, &TableParser::LoadDataTable05, &DataMgr::StoreMapRows, false>},
    {"DataTable06", &Binary<MapSceneRow, &TableParser::LoadDataTable06, &DataMgr::StoreMapSceneRows, false>},
    {"DataTable31", &Binary<LoadingScreenRow, &TableParser::LoadDataTable31, &DataMgr::StoreLoadingScreenRows, false>},
    {"DataTable07", &Binary<CharacterRow, &TableParser::LoadDataTable07, &DataMgr::StoreCharacterRows, false>},
    {"DataTable08", &Binary<RandomSequenceRow, &TableParser::LoadDataTable08, &DataMgr::StoreRandomSequenceRows, false>},
    {"EntryTable", &Binary<ItemRow, &TableParser::LoadEntryTable, &DataMgr::StoreItemRows, false>},
    {"DataTable12", &Binary<ItemPackRow, &TableParser::LoadDataTable12, &DataMgr::StoreItemPackRows, false>},
    {"DataTable13", &Binary<DialogueRow, &TableParser::LoadDataTable13, &DataMgr::StoreDialogueRows, true>},
    {"DataTable14", &Binary<ActorRow, &TableParser::LoadDataTable14, &DataMgr::StoreActorRows, false>},
    {"DataTable16", &Binary<ModelRow, &TableParser::LoadDataTable16, &DataMgr::StoreModelRows, false>},
    {"DataTable17", &Binary<BattleTeamRow, &TableParser::LoadDataTable17, &DataMgr::StoreBattleTeamRows, false>},
    {"DataTable18", &Binary<ArrivalPointRow, &TableParser::LoadDataTable18, &DataMgr::StoreArrivalPointRows, false>},
    {"DataTable19", &Binary<MapRouteRow, &TableParser::LoadDataTable19, &DataMgr::StoreMapRouteRows, false>},
    {"DataTable21", &Binary<QuestRow, &TableParser::LoadDataTable21, &DataMgr::StoreQuestRows, true>},
    {"DataTable09", &Binary<SkillRow, &TableParser::LoadDataTable09, &DataMgr::StoreSkillRows, false>},
    {"DataTable10", &Binary<SkillEffectRow, &TableParser::LoadDataTable10, &DataMgr::StoreSkillEffectRows, false>},
    {"DataTable22", &Binary<ChapterStageRow, &TableParser::LoadDataTable22, &DataMgr::StoreChapterStageRows, false>},
    {"DataTable23", &Binary<StageRow, &TableParser::LoadDataTable23, &DataMgr::StoreStageRows, false>},
    {"DataTable24", &Binary<ChapterRewardRow, &TableParser::LoadDataTable24, &DataMgr::StoreChapterRewardRows, false>},
    {"DataTable25", &Binary<BattleUnitRow, &TableParser::LoadDataTable25, &DataMgr::StoreBattleUnitRows, false>},
    {"DataTable26", &Binary<ClassAttributeRow, &TableParser::LoadDataTable26, &DataMgr::StoreClassAttributeRows, false>},
    {"DataTable27", &Binary<AttributeSetRow, &TableParser::LoadDataTable27, &DataMgr::StoreAttributeSetRows, false>},
    {"DataTable28", &Binary<UnitFactorRow, &TableParser::LoadDataTable28, &DataMgr::StoreUnitFactorRows, false>},
    {"DataTable30", &Binary<HeroStepRow, &TableParser::LoadDataTable30, &DataMgr::StoreHeroStepRows, false>},
    {"DataTable29", &Binary<EncounterZoneRow, &TableParser::LoadDataTable29, &DataMgr::StoreEncounterZoneRows, false>},
    {"DataTable32", &Binary<NameTextBaseRow, &TableParser::LoadDataTable32, &DataMgr::StoreDataTable32, false>},
    {"DataTable33", &Binary<MemberGroupRow, &TableParser::LoadDataTable33, &DataMgr::StoreMemberGroupRows, false>},
    {"DataTable34", &Binary<BattleTacticRow, &TableParser::LoadDataTable34, &DataMgr::StoreBattleTacticRows, false>},
    {"DataTable35", &Binary<TacticSwitchRow, &TableParser::LoadDataTable35, &DataMgr::StoreTacticSwitchRows, false>},
    {"DataTable36", &Binary<BattleRow, &TableParser::LoadDataTable36, &DataMgr::StoreBattleRows, false>},
    {"DataTable37", &Binary<TimedEventRow, &TableParser::LoadDataTable37, &DataMgr::StoreTimedEventRows, false>},
    {"DataTable38", &Binary<ItemListRow, &TableParser::LoadDataTable38, &DataMgr::StoreItemListRows, false>},
    {"DataTable39", &Binary<FeatureListRow, &TableParser::LoadDataTable39, &DataMgr::StoreFeatureListRows, false>},
    {"DataTable40", &Binary<RandomNameRow, &TableParser::LoadDataTable40, &DataMgr::StoreRandomNameRows, false>},
    {"DataTable42", &Binary<TaskRow, &TableParser::LoadDataTable42, &DataMgr::StoreTaskRows, false>},
    {"DataTable41", &Binary<ForbiddenWordRow, &TableParser::LoadDataTable41, &DataMgr::StoreForbiddenWordRows, false>},
    {"DataTable44", &Binary<CategoryRow, &TableParser::LoadDataTable44, &DataMgr::StoreCategoryRows, false>},
    {"DataTable15", &Binary<MapUnitPlacementRow, &TableParser::LoadDataTable15, &DataMgr::StoreUnitPlacementRows, false>},
    {"DataTable45", &Binary<ActivityRow, &TableParser::LoadDataTable45, &DataMgr::StoreActivityRows, false>},
    {"DataTable46", &Binary<PairSetRow, &TableParser::LoadDataTable46, &DataMgr::StorePairSetRows, false>},
    {"DataTable48", &Binary<PagePanelRow, &TableParser::LoadDataTable48, &DataMgr::StorePagePanelRows, false>},
    {"DataTable49", &Binary<CombinationRow, &TableParser::LoadDataTable49, &DataMgr::StoreCombinationRows, false>},
    {"DataTable50", &Binary<StatusEffectRow, &TableParser::LoadDataTable50, &DataMgr::StoreStatusEffectRows, false>},
    {"DataTable51", &Binary<ExchangeRow, &TableParser::LoadDataTable51, &DataMgr::StoreExchangeRows, false>},
    {"DataTable52", &Binary<MemberSetRow, &TableParser::LoadDataTable52, &DataMgr::StoreMemberSetRows, false>},
    {"DataTable53", &Binary<OwnedTemplateRow, &TableParser::LoadDataTable53, &DataMgr::StoreOwnedTemplateRows, false>},
    {"DataTable54", &Binary<TemplateLevelRow, &TableParser::LoadDataTable54, &DataMgr::StoreTemplateLevelRows, false>},
    {"DataTable55", &Binary<CategoryListRow, &TableParser::LoadDataTable55, &DataMgr::StoreCategoryListRows, false>},
    {"DataTable56", &Binary<TitleRow, &TableParser::LoadDataTable56, &DataMgr::StoreTitleRows, false>},
    {"DataTable57", &Binary<PatternRow, &TableParser::LoadDataTable57, &DataMgr::StorePatternRows, false>},
    {"DataTable59", &Binary<SlotLayoutRow, &TableParser::LoadDataTable59, &DataMgr::StoreSlotLayoutRows, false>},
    {"DataTable60", &Binary<ScenePointRow, &TableParser::LoadDataTable60, &DataMgr::StoreScenePointRows, false>},
    {"DataTable61", &Binary<GuideStepRow, &TableParser::LoadDataTable61, &DataMgr::StoreGuideStepRows, false>},
    {"DataTable62", &Binary<GuidePageRow, &TableParser::LoadDataTable62, &DataMgr::StoreGuidePageRows, false>},
    {"DataTable63", &Binary<CatalogRow, &TableParser::LoadDataTable63, &DataMgr::StoreCatalogRows, false>},
    {"DataTable58", &Binary<ConditionRow, &TableParser::LoadDataTable58, &DataMgr::StoreConditionRows, false>},
    {"DataTable64", &Binary<EnumEntryRow, &TableParser::LoadDataTable64, &DataMgr::StoreEnumEntryRows, false>},
    {"DataTable65", &Binary<ParamSetRow, &TableParser::LoadDataTable65, &DataMgr::StoreParamSetRows, false>},
    {"DataTable66", &Binary<ProgressStepRow, &TableParser::LoadDataTable66, &DataMgr::StoreDataTable66, false>},
    {"DataTable01", &Binary<EventScriptRow, &TableParser::LoadDataTable01, &DataMgr::StoreEventScriptRows, true>},
    {"DataTable67", &Binary<PlayerLevelRow, &TableParser::LoadDataTable67, &DataMgr::StorePlayerLevelRows, false>},
    {"DataTable68", &Binary<KeyedListRow, &TableParser::LoadDataTable68, &DataMgr::StoreDataTable68, false>},
    {"DataTable69", &Binary<UnlockEntryRow, &TableParser::LoadDataTable69, &DataMgr::StoreDataTable69, false>},
    {"DataTable70", &Binary<NumberedListRow, &TableParser::LoadDataTable70, &DataMgr::StoreDataTable70, false>},
    {"DataTable71", &Binary<BonusSetRow, &TableParser::LoadDataTable71, &DataMgr::StoreDataTable71, false>},
    {"DataTable72", &Binary<BonusEffectRow, &TableParser::LoadDataTable72, &DataMgr::StoreDataTable72, false>},
    {"DataTable73", &Binary<TotalBonusRow, &TableParser::LoadDataTable73, &DataMgr::StoreDataTable73, false>},
    {"DataTable74", &Binary<UpgradeCostRow, &TableParser::LoadDataTable74, &DataMgr::StoreDataTable74, false>},
    {"DataTable75", &Binary<TextVoiceRow, &TableParser::LoadDataTable75, &DataMgr::StoreDataTable75, false>},
    {"DataTable76", &Binary<ComboBonusRow, &TableParser::LoadDataTable76, &DataMgr::StoreDataTable76, false>},
    {"DataTable77", &Binary<ManagerListRow, &TableParser::LoadDataTable77, &DataMgr::StoreDataTable77, false>},
    {"DataTable78", &Binary<RechargeProductRow, &TableParser::LoadDataTable78, &DataMgr::StoreDataTable78, false>},
    {"DataTable79", &Binary<NoticeTextRow, &TableParser::LoadDataTable79, &DataMgr::StoreDataTable79, false>},
};
// Steps returns a bare pointer without a length, and the routine that walks it works with a fixed
// 77: 3 awaited loads, 7 steps of 10, and 4 in the last step. With 76 entries it would read past
// the end of the array; with 78 the last table would not be started. Adding or removing a table
// therefore means changing this number and the routine's arithmetic together.
static_assert(sizeof(kStartupSteps) / sizeof(kStartupSteps[0]) == 77);

// Each of these tables also stands in kStartupSteps with the same function, so loading this list
// hands rows to the same stores. A change to a table's parser, store or compressed flag has to be
// made in both lists; otherwise, for example, TextTable would be inflated by one routine and read
// raw by the other. The order is this list's own: DataTable25 comes before DataTable16 here and
// after it at start-up, and ActionTimingTable is ninth instead of third.
const TableLoadStep kOrderedSteps[] = {
    {"DataTable04", &Download<ServerRow, &DataMgr::StoreServerRows>},
    {"TextTable", &Binary<TextTable, &TableParser::LoadTextTable, &DataMgr::StoreTextTable, true>},
    {"DataTable05", &Binary<MapRow, &TableParser::LoadDataTable05, &DataMgr::StoreMapRows, false>},
    {"DataTable14", &Binary<ActorRow, &TableParser::LoadDataTable14, &DataMgr::StoreActorRows, false>},
    {"DataTable25", &Binary<BattleUnitRow, &TableParser::LoadDataTable25, &DataMgr::StoreBattleUnitRows, false>},
    {"DataTable16", &Binary<ModelRow, &TableParser::LoadDataTable16, &DataMgr::StoreModelRows, false>},
    {"DataTable28", &Binary<UnitFactorRow, &TableParser::LoadDataTable28, &DataMgr::StoreUnitFactorRows, false>},
    {"DataTable27", &Binary<AttributeSetRow, &TableParser::LoadDataTable27, &DataMgr::StoreAttributeSetRows, false>},
    {"ActionTimingTable", &JsonAsset<ActionTimingRow, &DataMgr::StoreActionTimingRows>},
    {"DataTable09", &Binary<SkillRow, &TableParser::LoadDataTable09, &DataMgr::StoreSkillRows, false>},
    {"DataTable37", &Binary<TimedEventRow, &TableParser::LoadDataTable37, &DataMgr::StoreTimedEventRows, false>},
};

// The names are patterns, so a caller must put the map id in before calling the entry's function:
// for map 12, "DataTable02_{0}" becomes "DataTable02_12". This works because the function takes
// the asset name as an argument and does not read it from the entry. DataTable01 and DataTable15
// also exist as start-up tables without an id. They share the record type and parser with those,
// but go to separate stores (StoreMapEventScriptRows, StoreMapUnitPlacementRows), and mixing the
// stores up would compile. DataTable01 is the one compressed table here, as its start-up
// counterpart is.
const TableLoadStep kMapSteps[] = {
    {"DataTable02_{0}", &Binary<MapCellRow, &TableParser::LoadDataTable02, &DataMgr::StoreDataTable02, false>},
    {"DataTable03_{0}", &Binary<MapPropRow, &TableParser::LoadDataTable03, &DataMgr::StoreDataTable03, false>},
    {"DataTable01_{0}", &Binary<EventScriptRow, &TableParser::LoadDataTable01, &DataMgr::StoreMapEventScriptRows, true>},
    {"DataTable20_{0}", &Binary<MapUnitRow, &TableParser::LoadDataTable20, &DataMgr::StoreDataTable20, false>},
    {"DataTable15_{0}",
     &Binary<MapUnitPlacementRow, &TableParser::LoadDataTable15, &DataMgr::StoreMapUnitPlacementRows, false>},
    {"DataTable43_{0}", &Binary<MapSequenceRow, &TableParser::LoadDataTable43, &DataMgr::StoreDataTable43, false>},
    {"DataTable47_{0}", &Binary<MapPointRow, &TableParser::LoadDataTable47, &DataMgr::StoreDataTable47, false>},
};
} // namespace

namespace StartupTables
{
// The array has static storage, so the pointer stays valid for the whole run and the caller must
// not free it. This meets the start-up routine's need for a list that outlives it.
const TableLoadStep* Steps()
{
    return kStartupSteps;
}

// No terminating entry marks the end, so the caller has to stop after eleven by its own count.
// Adding a table here means adjusting that count as well.
const TableLoadStep* OrderedSteps()
{
    return kOrderedSteps;
}

// The caller stops after seven entries by its own count. What it gets is shared by all maps: the
// names still contain "{0}", and the formatted name must go into a new string, not back into the
// list.
const TableLoadStep* MapSteps()
{
    return kMapSteps;
}
} // namespace StartupTables
