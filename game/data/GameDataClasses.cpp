/*
 * Registers the game's data types with the runtime, once per process, and then connects the
 * framework's text lookups to the data tables. The framework, player, net, item appearance and
 * affinity classes go first; after them the function fetches the game script image and adds
 * interfaces, value types and classes to it, partly through helpers that are handed the same
 * image. Order matters: a value type must be known before a type that holds it by value, and the
 * text source is set at the very end. A repeated call does nothing.
 */
#include "game/data/GameDataClasses.h"
#include "game/data/tables/ProgressTiers.h"

#include "game/data/DataMgr.h"
#include "game/data/TableFormatError.h"
#include "game/data/TextLookup.h"
#include "game/data/records/UIValue16.h"
#include "game/data/loading/TableLoadRoutine.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/data/records/ActionStepEntry.h"
#include "game/data/records/ActionTimingEntry.h"
#include "game/data/records/ActionTimingRow.h"
#include "game/data/records/ActivityRow.h"
#include "game/data/records/ActorRow.h"
#include "game/data/records/ActorInfo.h"
#include "game/data/records/ActorSpawnInfo.h"
#include "game/data/records/ArrivalPoint.h"
#include "game/data/AttributeSets.h"
#include "game/data/records/AttributeFiveEntry.h"
#include "game/data/records/AttributeSetRow.h"
#include "game/data/records/BattleAttrEntry.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/data/records/BattleTeamRow.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/records/BattleUnitState.h"
#include "game/data/records/BoolPairRecord.h"
#include "game/data/records/ByteTrioEntry.h"
#include "game/data/records/ByteTriple.h"
#include "game/data/records/RewardEntry.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ClassAttributeRow.h"
#include "game/data/records/CombinationRow.h"
#include "game/data/records/ComboBonusRow.h"
#include "game/data/records/ComboMemberEntry.h"
#include "game/data/records/CostItemEntry.h"
#include "game/data/records/DataBlockARecord.h"
#include "game/data/records/DialogueRow.h"
#include "game/data/records/EightTextEntry.h"
#include "game/data/records/EncounterZoneRow.h"
#include "game/data/records/EnumEntryRow.h"
#include "game/data/records/EventScript.h"
#include "game/data/records/EventScriptRow.h"
#include "game/data/records/FlagValueEntry.h"
#include "game/data/records/FlaggedWordEntry.h"
#include "game/data/records/Group10MemberRecord.h"
#include "game/data/records/Group15TimedRecord.h"
#include "game/data/records/Group5TextPairRecord.h"
#include "game/data/records/Group7SlotRecord.h"
#include "game/data/records/HeroStepRow.h"
#include "game/data/records/IMapSequenceStepSource.h"
#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/InfoRecord.h"
#include "game/data/records/IntDuoEntry.h"
#include "game/data/records/IntPairEntry.h"
#include "game/data/records/IntPairMsgEntry.h"
#include "game/data/records/ItemPackRow.h"
#include "game/data/records/KeyedListRow.h"
#include "game/data/records/LabelledValueEntry.h"
#include "game/data/records/LoadingScreenRow.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/records/MapSequence.h"
#include "game/data/records/MapUnitPlacementRow.h"
#include "game/data/records/MapUnitRow.h"
#include "game/data/records/MarkerRecord.h"
#include "game/data/records/MemberGroupEntry.h"
#include "game/data/records/MemberSetRow.h"
#include "game/data/records/MixedRecord.h"
#include "game/data/records/ModelRow.h"
#include "game/data/records/NamedEntryList.h"
#include "game/data/records/NamedLineEntry.h"
#include "game/data/records/NoticeValueEntry.h"
#include "game/data/records/NumberedListRow.h"
#include "game/data/records/OneShotAction.h"
#include "game/data/records/OwnedEntryInfo.h"
#include "game/data/records/OwnedEntryView.h"
#include "game/data/records/OwnedItemGroup.h"
#include "game/data/records/PlayerEntryRecord.h"
#include "game/data/records/PlayerEntryViewRecord.h"
#include "game/data/records/PlayerSummary.h"
#include "game/data/records/ProfileStateEntry.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/QuestRow.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/records/RandomSequenceRow.h"
#include "game/data/records/RowRecordClasses.h"
#include "game/data/records/SceneRequestEntry.h"
#include "game/data/records/HelpEntry.h"
#include "game/data/records/ServerRow.h"
#include "game/data/records/ShortPairRecord.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/records/SkillUseState.h"
#include "game/data/records/SlotGroupEntry.h"
#include "game/data/records/StageRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/data/records/StatusEffectState.h"
#include "game/data/records/TaskRow.h"
#include "game/data/records/TextPairsRecord.h"
#include "game/data/records/TimedEventRow.h"
#include "game/data/records/TitleRow.h"
#include "game/data/records/TitledIdList.h"
#include "game/data/records/ToggleSetEntry.h"
#include "game/data/records/UpgradeCostRow.h"
#include "game/data/records/TimedFlagEntry.h"
#include "game/data/records/WindowItemRecord.h"
#include "game/data/records/WordByteTriple.h"
#include "game/data/records/WordQuadGroup.h"
#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/ForbiddenWordRow.h"
#include "game/data/tables/ItemAppearanceTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/tables/TextTable.h"
#include "game/data/tables/DataTable66Index.h"
#include "game/data/tables/DataTable77Index.h"
#include "game/data/tables/DataTable21Index.h"
#include "game/data/tables/DataTable21Object.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/framework/TextUtil.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/GameNetClasses.h"
#include "game/data/tables/DataTable53Lists.h"
#include "game/data/tables/DataTable71RowCount.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

// It returns nothing, so a caller can't tell whether this call did the work or found it done. When
// adding a type here, place a value type above the types that hold it by value, and register it
// before code first relies on its runtime class.
void RegisterGameDataClasses()
{
    // A local static with a constant value is in place before the program's first call, so the
    // flag starts as false whatever the order in which other files are initialised.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work and not after it. If one of the functions below leads back here, that
    // inner call returns at once instead of registering the types twice or recursing without end.
    s_Registered = true;
    // These five functions take no image argument, unlike the helpers further down that are handed
    // one. They run ahead of every type registered directly in this function, so the types here
    // can build on theirs.
    RegisterGameFrameworkClasses();
    RegisterPlayerDataClasses();
    RegisterGameNetClasses();
    RegisterItemAppearanceTableClasses();
    RegisterAffinityTableClasses();
    {
        // The braces limit this handle to the two classes below, which lets the same variable name
        // be declared again after them.
        Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
        // The template arguments give the C++ type and its base, the last string the name it is
        // registered under. The compiler does not compare the two, so a rename has to change both.
        // StoreOwnedTemplateRows calls Rebuild on the instance of this class once its table and
        // list are filled.
        Runtime::RegisterClass<DataTable53Lists, System::Object>(game, "", "DataTable53Lists");
        // StoreDataTable71 calls Add on the instance of this class for each row with a non-zero
        // id, so it counts rows, repeats included.
        Runtime::RegisterClass<DataTable71RowCount, System::Object>(game, "", "DataTable71RowCount");
    }
    // This handle serves the rest of the function and is also passed to the helpers, so that their
    // types land in the same image.
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Interfaces are registered without a base type, unlike classes, and stand ahead of the value
    // types and classes below, which may implement them.
    Runtime::RegisterInterface<IReferencedIdSource>(game, "", "IReferencedIdSource");
    Runtime::RegisterInterface<IMapSequenceStepSource>(game, "", "IMapSequenceStepSource");
    // The base matters here: this class is registered as a kind of System::Exception, while the
    // other classes in this function name System::Object.
    Runtime::RegisterClass<TableFormatError, System::Exception>(game, "", "TableFormatError");
    // The interface code's 16-byte value goes first: records below hold it by value.
    Runtime::RegisterValueType<UIValue16>(game, "", "UIValue16");
    // RegisterValueType takes no base argument. Value types are copied when they are stored or
    // passed, so a change to a local copy of a row does not reach the table it came from unless it
    // is written back; only what the copy points to is shared.
    Runtime::RegisterValueType<TextTable>(game, "", "TextTable");
    Runtime::RegisterValueType<ForbiddenWordRow>(game, "", "ForbiddenWordRow");
    Runtime::RegisterValueType<ItemRefEntry>(game, "", "ItemRefEntry");
    Runtime::RegisterValueType<AttributeBonusEntry>(game, "", "AttributeBonusEntry");
    Runtime::RegisterValueType<ItemBonusEntry>(game, "", "ItemBonusEntry");
    Runtime::RegisterValueType<ItemRow>(game, "", "ItemRow");
    Runtime::RegisterValueType<MapRow>(game, "", "MapRow");
    Runtime::RegisterValueType<MapSceneRow>(game, "", "MapSceneRow");
    Runtime::RegisterValueType<LevelPairEntry>(game, "", "LevelPairEntry");
    Runtime::RegisterValueType<PlayerLevelRow>(game, "", "PlayerLevelRow");
    Runtime::RegisterValueType<PlayerSummary>(game, "", "PlayerSummary");
    Runtime::RegisterValueType<ModelRow>(game, "", "ModelRow");
    Runtime::RegisterValueType<AttributeFiveEntry>(game, "", "AttributeFiveEntry");
    // Called in the middle of the list and not at its end, so its types are known before
    // CharacterRow and everything after it. Keep that place unless no later record holds one of
    // them by value.
    RegisterAttributeClasses(game);
    Runtime::RegisterValueType<CharacterRow>(game, "", "CharacterRow");
    // ActorRow stands above ActorTagEntry, while ItemBonusEntry stands above ItemRow, so the list
    // does not put entries before rows throughout. Before moving a line, look at the structs to
    // see whether one holds the other by value.
    Runtime::RegisterValueType<ActorRow>(game, "", "ActorRow");
    Runtime::RegisterValueType<ActorTagEntry>(game, "", "ActorTagEntry");
    Runtime::RegisterValueType<ActorTimingEntry>(game, "", "ActorTimingEntry");
    Runtime::RegisterValueType<SkillPairEntry>(game, "", "SkillPairEntry");
    Runtime::RegisterValueType<SkillRow>(game, "", "SkillRow");
    Runtime::RegisterValueType<StatusEffectRow>(game, "", "StatusEffectRow");
    Runtime::RegisterValueType<BattleTripleEntry>(game, "", "BattleTripleEntry");
    Runtime::RegisterValueType<BattleAttrEntry>(game, "", "BattleAttrEntry");
    Runtime::RegisterValueType<BattleBaseValues>(game, "", "BattleBaseValues");
    Runtime::RegisterValueType<BattleValueBlock>(game, "", "BattleValueBlock");
    Runtime::RegisterValueType<BattleIntPairEntry>(game, "", "BattleIntPairEntry");
    Runtime::RegisterValueType<BattleUnitCoreEntry>(game, "", "BattleUnitCoreEntry");
    Runtime::RegisterValueType<BattleEffectEntry>(game, "", "BattleEffectEntry");
    Runtime::RegisterValueType<BattleEffectSet>(game, "", "BattleEffectSet");
    Runtime::RegisterValueType<BattleUnitState>(game, "", "BattleUnitState");
    Runtime::RegisterValueType<StatusEffectState>(game, "", "StatusEffectState");
    Runtime::RegisterValueType<StatusEffectSnapshot>(game, "", "StatusEffectSnapshot");
    Runtime::RegisterValueType<BattleNoteEntry>(game, "", "BattleNoteEntry");
    Runtime::RegisterValueType<BattleGroupEntry>(game, "", "BattleGroupEntry");
    Runtime::RegisterValueType<SkillUseState>(game, "", "SkillUseState");
    Runtime::RegisterValueType<SkillUseSet>(game, "", "SkillUseSet");
    Runtime::RegisterValueType<BattleRefPair>(game, "", "BattleRefPair");
    Runtime::RegisterValueType<OwnedEntryInfo>(game, "", "OwnedEntryInfo");
    Runtime::RegisterValueType<OwnedEntryStats>(game, "", "OwnedEntryStats");
    Runtime::RegisterValueType<WordPairEntry>(game, "", "WordPairEntry");
    Runtime::RegisterValueType<OwnedEntryView>(game, "", "OwnedEntryView");
    Runtime::RegisterValueType<SlotBytePair>(game, "", "SlotBytePair");
    Runtime::RegisterValueType<SlotMarkEntry>(game, "", "SlotMarkEntry");
    Runtime::RegisterValueType<SlotGroupEntry>(game, "", "SlotGroupEntry");
    Runtime::RegisterValueType<WordPairItem>(game, "", "WordPairItem");
    Runtime::RegisterValueType<OwnedItemInfo>(game, "", "OwnedItemInfo");
    Runtime::RegisterValueType<OwnedItemSlot>(game, "", "OwnedItemSlot");
    Runtime::RegisterValueType<OwnedItemGroup>(game, "", "OwnedItemGroup");
    Runtime::RegisterValueType<ProfileStateEntry>(game, "", "ProfileStateEntry");
    Runtime::RegisterValueType<MarkEntry>(game, "", "MarkEntry");
    Runtime::RegisterValueType<NamedLineEntry>(game, "", "NamedLineEntry");
    Runtime::RegisterValueType<NoticeValueEntry>(game, "", "NoticeValueEntry");
    Runtime::RegisterValueType<ActionTimingEntry>(game, "", "ActionTimingEntry");
    Runtime::RegisterValueType<ActionStepEntry>(game, "", "ActionStepEntry");
    Runtime::RegisterValueType<FlaggedWordEntry>(game, "", "FlaggedWordEntry");
    Runtime::RegisterValueType<IntPairMsgEntry>(game, "", "IntPairMsgEntry");
    // StoreServerRecords takes an array of these and keys them by toggle1, so that field has to
    // differ between records that are to be kept side by side.
    Runtime::RegisterValueType<ToggleSetEntry>(game, "", "ToggleSetEntry");
    Runtime::RegisterValueType<SceneRequestEntry>(game, "", "SceneRequestEntry");
    Runtime::RegisterValueType<FlagValueEntry>(game, "", "FlagValueEntry");
    Runtime::RegisterValueType<LabelledValueEntry>(game, "", "LabelledValueEntry");
    Runtime::RegisterValueType<WordByteTriple>(game, "", "WordByteTriple");
    Runtime::RegisterValueType<ByteTrioEntry>(game, "", "ByteTrioEntry");
    Runtime::RegisterValueType<IntDuoEntry>(game, "", "IntDuoEntry");
    Runtime::RegisterValueType<TimedFlagEntry>(game, "", "TimedFlagEntry");
    Runtime::RegisterValueType<DatedStateEntry>(game, "", "DatedStateEntry");
    Runtime::RegisterValueType<EventScriptCallEntry>(game, "", "EventScriptCallEntry");
    Runtime::RegisterValueType<EventScriptStepEntry>(game, "", "EventScriptStepEntry");
    // The loaded form of a script. Both event script stores in DataMgr pass it through
    // EventScript::FromRow, and the tables hold the EventScript registered next. A new field
    // therefore needs a place in both types and in the conversion before readers of the tables can
    // see it.
    Runtime::RegisterValueType<EventScriptRow>(game, "", "EventScriptRow");
    Runtime::RegisterValueType<EventScript>(game, "", "EventScript");
    Runtime::RegisterValueType<IntTripleEntry>(game, "", "IntTripleEntry");
    Runtime::RegisterValueType<MapPropRow>(game, "", "MapPropRow");
    // Stored under its key field and not under an id; a row with key 0 is left out.
    Runtime::RegisterValueType<MapCellRow>(game, "", "MapCellRow");
    Runtime::RegisterValueType<TextPairEntry>(game, "", "TextPairEntry");
    Runtime::RegisterValueType<DualTextEntry>(game, "", "DualTextEntry");
    Runtime::RegisterValueType<EightTextEntry>(game, "", "EightTextEntry");
    Runtime::RegisterValueType<TextValueEntry>(game, "", "TextValueEntry");
    Runtime::RegisterValueType<WordQuadEntry>(game, "", "WordQuadEntry");
    Runtime::RegisterValueType<WordQuadGroup>(game, "", "WordQuadGroup");
    Runtime::RegisterValueType<NamedValuesEntry>(game, "", "NamedValuesEntry");
    Runtime::RegisterValueType<NamedEntryList>(game, "", "NamedEntryList");
    // Kept in a list and not in a keyed table. StoreServerRows drops rows whose name is present
    // but empty and sorts the rest by id, highest first.
    Runtime::RegisterValueType<ServerRow>(game, "", "ServerRow");
    // A list of these also becomes the data manager's account object while it holds at least one
    // notice; with none, null is set instead.
    Runtime::RegisterValueType<NoticeRow>(game, "", "NoticeRow");
    Runtime::RegisterValueType<HelpEntry>(game, "", "HelpEntry");
    // Its id is cast to uint16_t for the table key, as are those of CombinationRow and PatternRow,
    // so a lookup must use the 16-bit form.
    Runtime::RegisterValueType<LoadingScreenRow>(game, "", "LoadingScreenRow");
    Runtime::RegisterValueType<ActionDurationEntry>(game, "", "ActionDurationEntry");
    Runtime::RegisterValueType<ActionCountEntry>(game, "", "ActionCountEntry");
    Runtime::RegisterValueType<ActionTimingRow>(game, "", "ActionTimingRow");
    // Looked up by page and not by an id; the page is cast to int32_t for the key.
    Runtime::RegisterValueType<RandomSequenceRow>(game, "", "RandomSequenceRow");
    Runtime::RegisterValueType<BattleTacticRow>(game, "", "BattleTacticRow");
    Runtime::RegisterValueType<TacticConditionEntry>(game, "", "TacticConditionEntry");
    Runtime::RegisterValueType<TacticSwitchRow>(game, "", "TacticSwitchRow");
    Runtime::RegisterValueType<TeamSlotEntry>(game, "", "TeamSlotEntry");
    Runtime::RegisterValueType<BattleTeamRow>(game, "", "BattleTeamRow");
    Runtime::RegisterValueType<SkillEffectEntry>(game, "", "SkillEffectEntry");
    // StoreSkillEffectRows makes one of these itself: when the data has no row 0, a row set up by
    // Init(0) is added as the default. A new field therefore needs a sensible value after Init as
    // well as in the loaded data.
    Runtime::RegisterValueType<SkillEffectRow>(game, "", "SkillEffectRow");
    Runtime::RegisterValueType<TimedEventEntry>(game, "", "TimedEventEntry");
    Runtime::RegisterValueType<TimedEventRow>(game, "", "TimedEventRow");
    Runtime::RegisterValueType<ClassAttributeRow>(game, "", "ClassAttributeRow");
    Runtime::RegisterValueType<HeroStepRow>(game, "", "HeroStepRow");
    Runtime::RegisterValueType<ItemCountEntry>(game, "", "ItemCountEntry");
    Runtime::RegisterValueType<ItemPackRow>(game, "", "ItemPackRow");
    Runtime::RegisterValueType<CostItemEntry>(game, "", "CostItemEntry");
    Runtime::RegisterValueType<ComboMemberEntry>(game, "", "ComboMemberEntry");
    // Looked up by level, so a lookup takes the level itself and needs no id.
    Runtime::RegisterValueType<UpgradeCostRow>(game, "", "UpgradeCostRow");
    Runtime::RegisterValueType<ComboBonusRow>(game, "", "ComboBonusRow");
    Runtime::RegisterValueType<TaskRow>(game, "", "TaskRow");
    Runtime::RegisterValueType<TitleRow>(game, "", "TitleRow");
    // Many of these can share a listKey, as StoreDataTable68 gathers them into groups.
    // NumberedListRow is grouped in the same way by listNo, but there a row whose value5 is 0 is
    // left out.
    Runtime::RegisterValueType<KeyedListRow>(game, "", "KeyedListRow");
    Runtime::RegisterValueType<NumberedListRow>(game, "", "NumberedListRow");
    Runtime::RegisterValueType<MemberSetRow>(game, "", "MemberSetRow");
    Runtime::RegisterValueType<PlayerEntryRecord>(game, "", "PlayerEntryRecord");
    Runtime::RegisterValueType<PlayerEntryPackRecord>(game, "", "PlayerEntryPackRecord");
    Runtime::RegisterValueType<PlayerEntryViewRecord>(game, "", "PlayerEntryViewRecord");
    Runtime::RegisterValueType<ShortPairRecord>(game, "", "ShortPairRecord");
    Runtime::RegisterValueType<ShortIntRecord>(game, "", "ShortIntRecord");
    // Used as a table key: StoreEncounterZoneRows builds one from mapId and cellIndex. Its
    // equality and hash have to take in both halves, or the zones of one map would fall together
    // under a single key.
    Runtime::RegisterValueType<ShortPairEntry>(game, "", "ShortPairEntry");
    Runtime::RegisterValueType<FlagBlockRecord>(game, "", "FlagBlockRecord");
    Runtime::RegisterValueType<InfoRecord>(game, "", "InfoRecord");
    Runtime::RegisterValueType<NamedInfoRecord>(game, "", "NamedInfoRecord");
    Runtime::RegisterValueType<DataBlockARecord>(game, "", "DataBlockARecord");
    Runtime::RegisterValueType<DataBlockBRecord>(game, "", "DataBlockBRecord");
    Runtime::RegisterValueType<DataBlock48Record>(game, "", "DataBlock48Record");
    Runtime::RegisterValueType<ByteTriple>(game, "", "ByteTriple");
    Runtime::RegisterValueType<RewardEntry>(game, "", "RewardEntry");
    Runtime::RegisterValueType<ByteShortPair>(game, "", "ByteShortPair");
    Runtime::RegisterValueType<ByteIntPair>(game, "", "ByteIntPair");
    Runtime::RegisterValueType<ByteDoublePair>(game, "", "ByteDoublePair");
    Runtime::RegisterValueType<ByteDoublePairB>(game, "", "ByteDoublePairB");
    Runtime::RegisterValueType<FixedNameRecord>(game, "", "FixedNameRecord");
    Runtime::RegisterValueType<NameRecord>(game, "", "NameRecord");
    Runtime::RegisterValueType<MixedRecord>(game, "", "MixedRecord");
    Runtime::RegisterValueType<MixedRecordExt>(game, "", "MixedRecordExt");
    Runtime::RegisterValueType<IntPairEntry>(game, "", "IntPairEntry");
    Runtime::RegisterValueType<IntPairBoxRecord>(game, "", "IntPairBoxRecord");
    Runtime::RegisterValueType<EnumEntryPart>(game, "", "EnumEntryPart");
    Runtime::RegisterValueType<EnumEntryRow>(game, "", "EnumEntryRow");
    Runtime::RegisterValueType<MapUnitPointEntry>(game, "", "MapUnitPointEntry");
    Runtime::RegisterValueType<MapUnitSource>(game, "", "MapUnitSource");
    // One row type for two tables: dataTable15 and dataTable15Secondary both hold it by id, and
    // both stores leave out rows whose actorId is 0.
    Runtime::RegisterValueType<MapUnitPlacementRow>(game, "", "MapUnitPlacementRow");
    Runtime::RegisterValueType<MapUnitRow>(game, "", "MapUnitRow");
    Runtime::RegisterValueType<MapPointRow>(game, "", "MapPointRow");
    Runtime::RegisterValueType<DialogueLineEntry>(game, "", "DialogueLineEntry");
    Runtime::RegisterValueType<DialogueRow>(game, "", "DialogueRow");
    // Not stored as it stands. StoreQuestRows passes its id, textA, byteA and wordC to the
    // constructor of DataTable21Object, and the id also becomes the table key.
    Runtime::RegisterValueType<QuestHeaderEntry>(game, "", "QuestHeaderEntry");
    Runtime::RegisterValueType<QuestTargetEntry>(game, "", "QuestTargetEntry");
    Runtime::RegisterValueType<QuestStepEntry>(game, "", "QuestStepEntry");
    Runtime::RegisterValueType<QuestObjectiveEntry>(game, "", "QuestObjectiveEntry");
    // Kept in its loaded form: StoreQuestRows copies the used rewards one by one into a new array,
    // so the quest does not hold on to the row's array or its unused slots.
    Runtime::RegisterValueType<QuestRewardEntry>(game, "", "QuestRewardEntry");
    Runtime::RegisterValueType<QuestStep>(game, "", "QuestStep");
    // The run-time form of an objective, built from the loaded entry. In a quest's array these
    // start at element 1, so objective 1 is at index 1 and element 0 is not an objective.
    Runtime::RegisterValueType<QuestObjective>(game, "", "QuestObjective");
    Runtime::RegisterValueType<MarkerRecord>(game, "", "MarkerRecord");
    Runtime::RegisterValueType<SmallFlagRecord>(game, "", "SmallFlagRecord");
    // Serves as input only: dataTable21Objects holds a DataTable21Object for each stored quest,
    // made from this row's header, objectives and rewards.
    Runtime::RegisterValueType<QuestRow>(game, "", "QuestRow");
    Runtime::RegisterValueType<RewardRecord>(game, "", "RewardRecord");
    Runtime::RegisterValueType<ArrivalPointRow>(game, "", "ArrivalPointRow");
    // What dataTable18 holds, built from the ArrivalPointRow registered just above. Readers of the
    // table work with this type, while the array that comes in has the other.
    Runtime::RegisterValueType<ArrivalPoint>(game, "", "ArrivalPoint");
    Runtime::RegisterValueType<ChapterStageRow>(game, "", "ChapterStageRow");
    Runtime::RegisterValueType<StageRow>(game, "", "StageRow");
    Runtime::RegisterValueType<ChapterRewardRow>(game, "", "ChapterRewardRow");
    // Never stored as a whole. StoreMapRouteRows spreads its id and arrival list over a table of
    // tables, in which both keys are row ids and the value is an arrival id.
    Runtime::RegisterValueType<MapRouteRow>(game, "", "MapRouteRow");
    Runtime::RegisterValueType<UnitFactorRow>(game, "", "UnitFactorRow");
    Runtime::RegisterValueType<WindowSlotRecord>(game, "", "WindowSlotRecord");
    Runtime::RegisterValueType<WindowItemRecord>(game, "", "WindowItemRecord");
    Runtime::RegisterValueType<WindowValueRecord>(game, "", "WindowValueRecord");
    Runtime::RegisterValueType<BytePairRecord>(game, "", "BytePairRecord");
    Runtime::RegisterValueType<UnitSkillEntry>(game, "", "UnitSkillEntry");
    Runtime::RegisterValueType<BattleUnitRow>(game, "", "BattleUnitRow");
    Runtime::RegisterValueType<AttributeSetRow>(game, "", "AttributeSetRow");
    Runtime::RegisterValueType<EncounterEntry>(game, "", "EncounterEntry");
    Runtime::RegisterValueType<EncounterZoneRow>(game, "", "EncounterZoneRow");
    Runtime::RegisterValueType<BattleValueEntry>(game, "", "BattleValueEntry");
    Runtime::RegisterValueType<BattleRow>(game, "", "BattleRow");
    // Each row names one member and its group. Rows that arrive before the quests are kept as an
    // array of this type until StoreQuestRows passes them back.
    Runtime::RegisterValueType<MemberGroupRow>(game, "", "MemberGroupRow");
    Runtime::RegisterValueType<NameTextBaseRow>(game, "", "NameTextBaseRow");
    // Collects the members of one group in two lists, for categories 1 and 2. The struct is copied
    // in and out of its table while the lists are shared through pointers, so Init has to create
    // them before the first copy is made.
    Runtime::RegisterValueType<MemberGroupEntry>(game, "", "MemberGroupEntry");
    Runtime::RegisterValueType<ShortPairByteRecord>(game, "", "ShortPairByteRecord");
    Runtime::RegisterValueType<ShortByteRecord>(game, "", "ShortByteRecord");
    Runtime::RegisterValueType<BoolPairRecord>(game, "", "BoolPairRecord");
    Runtime::RegisterValueType<OpaqueValueRecord>(game, "", "OpaqueValueRecord");
    Runtime::RegisterValueType<MapSequenceStepEntry>(game, "", "MapSequenceStepEntry");
    // Built from a MapSequenceRow, and its own id is the one tested for 0 and used as the key of
    // dataTable43.
    Runtime::RegisterValueType<MapSequence>(game, "", "MapSequence");
    Runtime::RegisterValueType<MapSequenceRow>(game, "", "MapSequenceRow");
    Runtime::RegisterValueType<ActivityRow>(game, "", "ActivityRow");
    Runtime::RegisterValueType<ItemListRow>(game, "", "ItemListRow");
    Runtime::RegisterValueType<FeatureListEntry>(game, "", "FeatureListEntry");
    Runtime::RegisterValueType<FeatureListRow>(game, "", "FeatureListRow");
    Runtime::RegisterValueType<RandomNameRow>(game, "", "RandomNameRow");
    Runtime::RegisterValueType<CategoryItemEntry>(game, "", "CategoryItemEntry");
    Runtime::RegisterValueType<CategoryStepEntry>(game, "", "CategoryStepEntry");
    Runtime::RegisterValueType<CategoryRow>(game, "", "CategoryRow");
    Runtime::RegisterValueType<Group7SlotRecord>(game, "", "Group7SlotRecord");
    Runtime::RegisterValueType<Group7EntryRecord>(game, "", "Group7EntryRecord");
    Runtime::RegisterValueType<Group10InfoRecord>(game, "", "Group10InfoRecord");
    Runtime::RegisterValueType<Group10DetailRecord>(game, "", "Group10DetailRecord");
    Runtime::RegisterValueType<Group10MemberRecord>(game, "", "Group10MemberRecord");
    Runtime::RegisterValueType<Group10NameRecord>(game, "", "Group10NameRecord");
    Runtime::RegisterValueType<Group10LinkRecord>(game, "", "Group10LinkRecord");
    Runtime::RegisterValueType<Group10ValueRecord>(game, "", "Group10ValueRecord");
    Runtime::RegisterValueType<TextIntsRecord>(game, "", "TextIntsRecord");
    Runtime::RegisterValueType<TextPairsRecord>(game, "", "TextPairsRecord");
    Runtime::RegisterValueType<CombinationRow>(game, "", "CombinationRow");
    Runtime::RegisterValueType<PairSetRow>(game, "", "PairSetRow");
    Runtime::RegisterValueType<Group15TextRecord>(game, "", "Group15TextRecord");
    Runtime::RegisterValueType<Group15TimedRecord>(game, "", "Group15TimedRecord");
    Runtime::RegisterValueType<Group15StateRecord>(game, "", "Group15StateRecord");
    Runtime::RegisterValueType<Group5TextEntry>(game, "", "Group5TextEntry");
    Runtime::RegisterValueType<Group5TextPairRecord>(game, "", "Group5TextPairRecord");
    // Adds further record types to the same image. Row types that DataMgr stores, such as
    // PagePanelRow, GuideStepRow and CatalogRow, have no line of their own in this function.
    RegisterRowRecordClasses(game);
    Runtime::RegisterClass<ActorSpawnInfo, System::Object>(game, "", "ActorSpawnInfo");
    Runtime::RegisterClass<ActorInfo, System::Object>(game, "", "ActorInfo");
    // The first of the classes that follow the value types. StoreQuestRows creates one of these
    // per stored quest with Runtime::New, so this function has to run before the first quest rows
    // are stored.
    Runtime::RegisterClass<DataTable21Object, System::Object>(game, "", "DataTable21Object");
    // Reached through get_Instance, like the two index classes below. This one is fed quest by
    // quest through Register, whereas those two are rebuilt in one go from a finished table.
    Runtime::RegisterClass<DataTable21Index, System::Object>(game, "", "DataTable21Index");
    Runtime::RegisterClass<DataTable66Index, System::Object>(game, "", "DataTable66Index");
    Runtime::RegisterClass<DataTable77Index, System::Object>(game, "", "DataTable77Index");
    Runtime::RegisterClass<TitledIdList, System::Object>(game, "", "TitledIdList");
    Runtime::RegisterClass<PlayerExtraInfo, System::Object>(game, "", "PlayerExtraInfo");
    Runtime::RegisterClass<FlagTripleInfo, System::Object>(game, "", "FlagTripleInfo");
    // Registered after the row types and index classes named above, which its Store methods work
    // with. The load and rule helpers that follow can therefore count on the data manager being
    // known.
    Runtime::RegisterClass<DataMgr, System::Object>(game, "", "DataMgr");
    // This helper and the next two share the image but are separate calls, made once the rows and
    // the data manager are in place.
    RegisterTableLoadClasses(game);
    RegisterTableFileLoadClass(game);
    RegisterTableRuleClasses(game);
    Runtime::RegisterValueType<KeyActionArgs>(game, "", "KeyActionArgs");
    Runtime::RegisterClass<KeyAction, System::Object>(game, "", "KeyAction");
    // The text lookups of the framework read the data manager's tables from here on.
    TextUtil::SetTextSource(GetDataTextSource());
}
