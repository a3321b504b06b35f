/*
 * Maps a table's name to the parser function that turns that table's bytes into rows. The parser
 * functions return arrays of different row types, so a small template wraps each one in a function
 * with a common signature, and a constant array pairs these wrappers with names. Find searches
 * that array and All hands out a view of it, so both show the same entries in the same order.
 * Nothing here inflates bytes or starts the runtime: a caller does both first, as DumpTable does,
 * and then calls load with the plain table bytes.
 */
#include "tools/tables/TableLoaders.h"

#include "game/data/TableParser.h"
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
#include "game/data/records/MapPropRow.h"
#include "game/data/records/MapSequence.h"
#include "game/data/records/MapUnitPlacementRow.h"
#include "game/data/records/MapUnitRow.h"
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
#include "game/data/records/ServerRow.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SkillRow.h"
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
#include "game/data/tables/ForbiddenWordRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/tables/TextTable.h"
#include "platform/runtime/System/Array.h"

namespace
{
// Gives one TableParser function the signature that NamedTableLoader::load needs. A pointer to a
// function returning ArrayOf<Row>* does not convert to a pointer to one returning System::Array*,
// although the returned pointers do convert, and calling through a cast function pointer would be
// undefined. Load is a template argument rather than a parameter, so each pair of Row and Load
// makes its own plain function with no state to carry. In Rows<QuestRow,
// &TableParser::LoadDataTable21> the compiler also checks that the loader returns an array of
// QuestRow; a wrong pairing does not compile.
template <class Row, System::ArrayOf<Row>* (*Load)(System::ArrayOf<uint8_t>*)>
System::Array* Rows(System::ArrayOf<uint8_t>* bytes)
{
    // The return converts the typed array to its base class, which changes only the static type.
    // The array still knows its element class, and that is how DumpTable finds the record to walk.
    // Nothing is caught here, so an exception raised by Load goes on to the caller, who must be
    // ready for it.
    return Load(bytes);
}

// The string, the row type and the loader of an entry must belong to the same table. The compiler
// ties the row type to the loader but cannot compare either with the string, so a mistyped name
// still builds. Position is no table number: the numbers go from 10 to 12, so kLoaders[10] is
// DataTable10 but kLoaders[11] is DataTable12. The entries hold only literals and function
// addresses, so the array is filled before any dynamic initialization and can be used from the
// constructors of other static objects.
const NamedTableLoader kLoaders[] = {
    {"TextTable", &Rows<TextTable, &TableParser::LoadTextTable>},
    {"DataTable01", &Rows<EventScriptRow, &TableParser::LoadDataTable01>},
    {"DataTable02", &Rows<MapCellRow, &TableParser::LoadDataTable02>},
    {"DataTable03", &Rows<MapPropRow, &TableParser::LoadDataTable03>},
    {"DataTable04", &Rows<ServerRow, &TableParser::LoadDataTable04>},
    {"DataTable05", &Rows<MapRow, &TableParser::LoadDataTable05>},
    {"DataTable06", &Rows<MapSceneRow, &TableParser::LoadDataTable06>},
    {"DataTable07", &Rows<CharacterRow, &TableParser::LoadDataTable07>},
    {"DataTable08", &Rows<RandomSequenceRow, &TableParser::LoadDataTable08>},
    {"DataTable09", &Rows<SkillRow, &TableParser::LoadDataTable09>},
    {"DataTable10", &Rows<SkillEffectRow, &TableParser::LoadDataTable10>},
    {"DataTable12", &Rows<ItemPackRow, &TableParser::LoadDataTable12>},
    {"DataTable13", &Rows<DialogueRow, &TableParser::LoadDataTable13>},
    {"DataTable14", &Rows<ActorRow, &TableParser::LoadDataTable14>},
    {"DataTable15", &Rows<MapUnitPlacementRow, &TableParser::LoadDataTable15>},
    {"DataTable16", &Rows<ModelRow, &TableParser::LoadDataTable16>},
    {"DataTable17", &Rows<BattleTeamRow, &TableParser::LoadDataTable17>},
    {"DataTable18", &Rows<ArrivalPointRow, &TableParser::LoadDataTable18>},
    {"DataTable19", &Rows<MapRouteRow, &TableParser::LoadDataTable19>},
    {"DataTable20", &Rows<MapUnitRow, &TableParser::LoadDataTable20>},
    {"DataTable21", &Rows<QuestRow, &TableParser::LoadDataTable21>},
    {"DataTable22", &Rows<ChapterStageRow, &TableParser::LoadDataTable22>},
    {"DataTable23", &Rows<StageRow, &TableParser::LoadDataTable23>},
    {"DataTable24", &Rows<ChapterRewardRow, &TableParser::LoadDataTable24>},
    {"DataTable25", &Rows<BattleUnitRow, &TableParser::LoadDataTable25>},
    {"DataTable26", &Rows<ClassAttributeRow, &TableParser::LoadDataTable26>},
    {"DataTable27", &Rows<AttributeSetRow, &TableParser::LoadDataTable27>},
    {"DataTable28", &Rows<UnitFactorRow, &TableParser::LoadDataTable28>},
    {"DataTable29", &Rows<EncounterZoneRow, &TableParser::LoadDataTable29>},
    {"DataTable30", &Rows<HeroStepRow, &TableParser::LoadDataTable30>},
    {"DataTable31", &Rows<LoadingScreenRow, &TableParser::LoadDataTable31>},
    {"DataTable32", &Rows<NameTextBaseRow, &TableParser::LoadDataTable32>},
    {"DataTable33", &Rows<MemberGroupRow, &TableParser::LoadDataTable33>},
    {"DataTable34", &Rows<BattleTacticRow, &TableParser::LoadDataTable34>},
    {"DataTable35", &Rows<TacticSwitchRow, &TableParser::LoadDataTable35>},
    {"DataTable36", &Rows<BattleRow, &TableParser::LoadDataTable36>},
    {"DataTable37", &Rows<TimedEventRow, &TableParser::LoadDataTable37>},
    {"DataTable38", &Rows<ItemListRow, &TableParser::LoadDataTable38>},
    {"DataTable39", &Rows<FeatureListRow, &TableParser::LoadDataTable39>},
    {"DataTable40", &Rows<RandomNameRow, &TableParser::LoadDataTable40>},
    {"DataTable41", &Rows<ForbiddenWordRow, &TableParser::LoadDataTable41>},
    {"DataTable42", &Rows<TaskRow, &TableParser::LoadDataTable42>},
    {"DataTable43", &Rows<MapSequenceRow, &TableParser::LoadDataTable43>},
    {"DataTable44", &Rows<CategoryRow, &TableParser::LoadDataTable44>},
    {"DataTable45", &Rows<ActivityRow, &TableParser::LoadDataTable45>},
    {"DataTable46", &Rows<PairSetRow, &TableParser::LoadDataTable46>},
    {"DataTable47", &Rows<MapPointRow, &TableParser::LoadDataTable47>},
    {"DataTable48", &Rows<PagePanelRow, &TableParser::LoadDataTable48>},
    {"DataTable49", &Rows<CombinationRow, &TableParser::LoadDataTable49>},
    {"DataTable50", &Rows<StatusEffectRow, &TableParser::LoadDataTable50>},
    {"DataTable51", &Rows<ExchangeRow, &TableParser::LoadDataTable51>},
    {"DataTable52", &Rows<MemberSetRow, &TableParser::LoadDataTable52>},
    {"DataTable53", &Rows<OwnedTemplateRow, &TableParser::LoadDataTable53>},
    {"DataTable54", &Rows<TemplateLevelRow, &TableParser::LoadDataTable54>},
    {"DataTable55", &Rows<CategoryListRow, &TableParser::LoadDataTable55>},
    {"DataTable56", &Rows<TitleRow, &TableParser::LoadDataTable56>},
    {"DataTable57", &Rows<PatternRow, &TableParser::LoadDataTable57>},
    {"DataTable58", &Rows<ConditionRow, &TableParser::LoadDataTable58>},
    {"DataTable59", &Rows<SlotLayoutRow, &TableParser::LoadDataTable59>},
    {"DataTable60", &Rows<ScenePointRow, &TableParser::LoadDataTable60>},
    {"DataTable61", &Rows<GuideStepRow, &TableParser::LoadDataTable61>},
    {"DataTable62", &Rows<GuidePageRow, &TableParser::LoadDataTable62>},
    {"DataTable63", &Rows<CatalogRow, &TableParser::LoadDataTable63>},
    {"DataTable64", &Rows<EnumEntryRow, &TableParser::LoadDataTable64>},
    {"DataTable65", &Rows<ParamSetRow, &TableParser::LoadDataTable65>},
    {"DataTable66", &Rows<ProgressStepRow, &TableParser::LoadDataTable66>},
    {"DataTable67", &Rows<PlayerLevelRow, &TableParser::LoadDataTable67>},
    {"DataTable68", &Rows<KeyedListRow, &TableParser::LoadDataTable68>},
    {"DataTable69", &Rows<UnlockEntryRow, &TableParser::LoadDataTable69>},
    {"DataTable70", &Rows<NumberedListRow, &TableParser::LoadDataTable70>},
    {"DataTable71", &Rows<BonusSetRow, &TableParser::LoadDataTable71>},
    {"DataTable72", &Rows<BonusEffectRow, &TableParser::LoadDataTable72>},
    {"DataTable73", &Rows<TotalBonusRow, &TableParser::LoadDataTable73>},
    {"DataTable74", &Rows<UpgradeCostRow, &TableParser::LoadDataTable74>},
    {"DataTable75", &Rows<TextVoiceRow, &TableParser::LoadDataTable75>},
    {"DataTable76", &Rows<ComboBonusRow, &TableParser::LoadDataTable76>},
    {"DataTable77", &Rows<ManagerListRow, &TableParser::LoadDataTable77>},
    {"DataTable78", &Rows<RechargeProductRow, &TableParser::LoadDataTable78>},
    {"DataTable79", &Rows<NoticeTextRow, &TableParser::LoadDataTable79>},
    {"EntryTable", &Rows<ItemRow, &TableParser::LoadEntryTable>},
};
} // namespace

// The span takes its length from the array's type, so a new entry in kLoaders is included without
// a count to update. The array has static storage, so a caller may keep the span or pointers to
// its entries for the whole run.
std::span<const NamedTableLoader> TableLoaders::All()
{
    return kLoaders;
}

// Goes through the entries from the front and compares whole names, with case and leading zeros
// significant: "DataTable02" finds its entry, "DataTable2" and "datatable02" find none. The cost
// grows with the number of entries, so a caller that needs one loader many times can keep the
// pointer.
const NamedTableLoader* TableLoaders::Find(std::string_view table)
{
    // The loop variable has to be a reference, because the address returned below must be that of
    // the entry in kLoaders. With a copy it would point at a local that is gone once the function
    // returns.
    for (const NamedTableLoader& loader : kLoaders)
    {
        // With a string_view on one side this compares length and characters, not pointers, and
        // the view needs no terminating zero. If a name were entered twice, the first entry would
        // win and hide the later one.
        if (table == loader.table)
            return &loader;
    }
    // Reached for an unknown or empty name, and for "DataTable11". The caller must test for null
    // before using load; DumpTable does so before it reads the file.
    return nullptr;
}
