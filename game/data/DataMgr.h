// DataMgr: the game's single holder of static data, a plain singleton (get_Instance). It keeps
// the tables once stored (a member is null until its table's store first runs), the progress
// of the start-up table loading, the server clock and a few screen values. Nothing persists:
// all is rebuilt at each start from the table files and the server's messages.
//
// Server clock: SetServerTime takes the server's OLE Automation date, keeps its difference to
// the device's local clock, and UpdateServerTime (first thing every frame) makes serverNow =
// local now + that offset, so every reader sees one server time per frame. Until the first
// server time the offset is zero and serverNow is the local time of the last update.
//
// Main thread only: the frame update, the network handlers and the loading routines all run
// there, so nothing is locked.
#pragma once

#include "game/data/records/BattleModeRecord.h"
#include "game/data/records/IconRecord.h"
#include "game/data/records/MonsterUnitRows.h"
#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/TimeSpan.h"

#include <cstdint>

struct ActionTimingRow;
struct ChargeRecord;
struct ActivityRow;
struct ActorRow;
struct PageLayoutRecord;
struct ArrivalPoint;
struct ArrivalPointRow;
struct AttributeSetRow;
struct BattleRow;
struct BattleTacticRow;
struct BattleTeamRow;
struct BattleUnitRow;
struct BonusEffectRow;
struct BonusSetRow;
struct CatalogRow;
struct CategoryListRow;
struct CategoryRow;
struct ChapterRewardRow;
struct RewardRecord;
struct ChapterStageRow;
struct ClassAttributeRow;
struct CombinationRow;
struct ComboBonusRow;
struct ConditionRow;
struct SkillRow;
struct DialogueRow;
struct EncounterZoneRow;
struct EnumEntryRow;
struct EventScript;
struct EventScriptRow;
struct FeatureEntry;
struct ExchangeRow;
struct FeatureListRow;
struct GuidePageRow;
struct GuideStepRow;
struct OptionSwitchRow;
struct HeroStepRow;
struct ItemListRow;
struct ItemPackRow;
struct KeyedListRow;
struct LoadingScreenRow;
struct ManagerListRow;
struct MapCellRow;
struct MapPointRow;
struct MapPropRow;
struct MapRouteRow;
struct MapSequence;
struct MapSequenceRow;
struct MapUnitPlacementRow;
struct MapUnitRow;
struct MemberGroupEntry;
struct MemberGroupRow;
struct MemberSetRow;
struct NoticeRow;
struct HelpEntry;
struct NoticeTextRow;
struct NumberedListRow;
struct OwnedTemplateRow;
struct PagePanelRow;
struct PairSetRow;
struct ParamSetRow;
struct PatternRow;
struct ProgressStepRow;
struct QuestRow;
struct RandomNameRow;
struct RandomSequenceRow;
struct RechargeProductRow;
struct ScenePointRow;
struct ServerRow;
struct ShortPairEntry;
struct ToggleSetEntry;
struct SkillEffectRow;
struct SlotLayoutRow;
struct StageRow;
struct StatusEffectRow;
struct TacticSwitchRow;
struct TaskRow;
struct TemplateLevelRow;
struct TimedEventRow;
struct TitleRow;
struct TotalBonusRow;
struct UnitFactorRow;
struct UnlockEntryRow;
struct UpgradeCostRow;
class DataTable21Object;
struct CharacterRow;
struct NameTextBaseRow;
struct TextVoiceRow;
struct ForbiddenWordRow;
struct ItemRow;
struct MapRow;
struct MapSceneRow;
struct ModelRow;
struct PlayerLevelRow;
struct TextTable;

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
}

template <class T>
class TableLoader;
template <class T>
class JsonTableLoad;
template <class T>
class JsonTableDownload;
template <class T>
class TableStore;
namespace System::Collections
{
class IEnumerator;
}

class DataMgr final : public Singleton<DataMgr>
{
public:
    // Tables the start-up loading routine counts before it reports all tables loaded.
    static constexpr float kStartupTableCount = 77.0f;

    template <class K, class V>
    using Dictionary = System::Collections::Generic::Dictionary<K, V>;

    DataMgr() {}

    // Server clock. A date not strictly between -657435.0 and 2958466.0, NaN or infinite,
    // raises ArgumentException and changes nothing.
    void SetServerTime(double serverTime);
    void UpdateServerTime();
    System::DateTime GetServerNow() const { return serverNow; }

    // Screen values, set at start-up; the halves follow their full values.
    void SetWideScreen(bool wide) { isWideScreen = wide; }
    bool IsWideScreen() const { return isWideScreen; }
    void SetScreenWidth(float width);
    float GetScreenWidth() const { return screenWidth; }
    float GetHalfScreenWidth() const { return halfScreenWidth; }
    void SetScreenHeight(float height);
    float GetScreenHeight() const { return screenHeight; }
    float GetHalfScreenHeight() const { return halfScreenHeight; }
    void SetUiScale(float scale) { uiScale = scale; }
    float GetUiScale() const { return uiScale; }
    int32_t GetOverlayValue() const { return overlayValue; }

    // Stored tables / 77: 0 before loading, 1 when all are in.
    float GetLoadProgress() const { return loadedTableCount / kStartupTableCount; }
    bool IsTablesLoaded() const { return tablesLoaded; }
    bool get_TablesLoaded() const { return tablesLoaded; }
    // The managers that rebuild what they keep from the tables once the start-up tables are all
    // in (each added once, told in the order added); the start-up table step tells them.
    static void AddTablesLoadedListener(void (*listener)());
    static void TellTablesLoaded();
    // Finished table loads (each adds 1) and bytes of parsed binary tables (after inflating).
    float GetLoadedTableCount() const { return loadedTableCount; }
    int32_t GetLoadedByteCount() const { return loadedByteCount; }

    // Table loading routines, created unstarted (the caller starts them with StartRoutine).
    // The start-up routine: every start-up table, until all 77 are counted (StartupTableRoutine).
    System::Collections::IEnumerator* LoadTablesRoutine();
    // Eleven tables one after another, after the content-address lookup (OrderedTableRoutine).
    System::Collections::IEnumerator* LoadTablesInOrderRoutine();
    // The seven tables and the path graph of a map (MapTableRoutine).
    System::Collections::IEnumerator* LoadMapTablesRoutine(uint16_t mapId);
    static System::Collections::IEnumerator* LoadPathGraphRoutine(uint16_t mapId);
    // The load routines of one table for this DataMgr (defined in loading/DataMgrLoading.h).
    template <class T>
    JsonTableDownload<T>* DownloadJsonTable(System::String* name, TableStore<T> store);
    template <class T>
    JsonTableLoad<T>* LoadJsonTable(System::String* name, TableStore<T> store);
    template <class T>
    TableLoader<T>* LoadTable(System::String* name, bool compressed, System::ArrayOf<T>* (*parser)(System::ArrayOf<uint8_t>*),
                              TableStore<T> store);

    // Text table: rows in file order; id 0 is skipped and the first row of an id wins. An
    // empty array keeps the table as it was; a null one raises NullReferenceException.
    void StoreTextTable(System::ArrayOf<TextTable>* rows);
    // Null until the text table is stored.
    Dictionary<uint32_t, System::String*>* GetTextTable() const { return textTable; }

    // Enumeration texts: kind -> first text id; replaced by a non-empty array.
    void StoreDataTable32(System::ArrayOf<NameTextBaseRow>* rows);
    // The text (no arguments) of the kind's first text id + offset; the empty text for an
    // absent kind. NullReferenceException before the table is stored.
    System::String* GetEnumText(uint8_t kind, int32_t offset);

    // Text voices by text id; replaced by a non-empty array.
    void StoreDataTable75(System::ArrayOf<TextVoiceRow>* rows);
    // False while the table is not stored.
    bool HasDataTable75Record(uint32_t textId) const;
    // A copy of the row, a zeroed row for an absent id; NullReferenceException before the
    // table is stored.
    TextVoiceRow GetDataTable75Record(uint32_t textId) const;

    // Forbidden words by id. Refilling: the table is emptied (made on first use) and takes
    // every row but those of id 0 and repeated ids (the first wins); an empty array leaves it
    // empty.
    void StoreForbiddenWordRows(System::ArrayOf<ForbiddenWordRow>* rows);
    // The lookups here and below raise NullReferenceException before their table is stored.
    int32_t GetForbiddenWordCount() const;
    bool HasForbiddenWords() const { return dataTable41 != nullptr; }
    Dictionary<uint16_t, ForbiddenWordRow>* GetForbiddenWordTable() const { return dataTable41; }

    // Maps and their scene settings by id. Replacing: an empty array keeps the table; else a
    // new table takes the rows in file order, skipping id 0 and repeated ids.
    void StoreMapRows(System::ArrayOf<MapRow>* rows);
    void StoreMapSceneRows(System::ArrayOf<MapSceneRow>* rows);
    // A copy of the map's row, a zero row for an absent id.
    MapRow FindMapRow(uint16_t id) const;
    // A copy of the scene row of the id, else of id 99, else a zero row.
    MapSceneRow GetMapScene(uint32_t id) const;

    // Items by id. Replacing, as the maps.
    void StoreItemRows(System::ArrayOf<ItemRow>* rows);
    // A copy of the item's row, a zero row for an absent id.
    ItemRow GetItem(uint16_t id) const;
    // The page layout table's row of the page id (PageLayoutTable); zeroed when there is none.
    PageLayoutRecord GetPageLayout(uint8_t id) const;

    // Player levels by level. Refilling, as the forbidden words (a row of level 0 is kept).
    void StorePlayerLevelRows(System::ArrayOf<PlayerLevelRow>* rows);
    // A copy of the level's row; for an absent level the row of level 0 (KeyNotFoundException
    // without one).
    PlayerLevelRow GetPlayerLevelRow(uint16_t level) const;
    // False (the row untouched) for an absent level or before the table is stored.
    bool TryGetPlayerLevelRow(uint16_t level, PlayerLevelRow& row) const;

    // Models and characters by id. Replacing, as the maps.
    void StoreModelRows(System::ArrayOf<ModelRow>* rows);
    void StoreCharacterRows(System::ArrayOf<CharacterRow>* rows);
    // A copy of the row, a zero row for an absent id.
    ModelRow GetModel(uint16_t id) const;
    CharacterRow GetCharacter(uint16_t id) const;

    // ---- Table stores. Each takes its table's row array (null: NullReferenceException) and
    // fills its member by the member's policy (game/data/internal/TableStoreRules.h): the first
    // row of a key wins, later ones are dropped; the notes name what differs.

    // Event scripts, kept in their compact form by id (id 0 skipped). The start-up store
    // accumulates over calls; the per-map store empties its table first. GetEventScript answers
    // from the map's scripts first, then the start-up ones; a zeroed script when neither has it.
    void StoreEventScriptRows(System::ArrayOf<EventScriptRow>* rows);
    void StoreMapEventScriptRows(System::ArrayOf<EventScriptRow>* rows);
    EventScript GetEventScript(int32_t id) const;
    // Map cells and map props of the current map, refilled (key 0 skipped). ResetMapPropTable
    // drops the prop table so that the next store makes a new one.
    void StoreDataTable02(System::ArrayOf<MapCellRow>* rows);
    void StoreDataTable03(System::ArrayOf<MapPropRow>* rows);
    void ResetMapPropTable() { dataTable03 = nullptr; }
    // Never null: a new empty dictionary (not kept) before the table is stored.
    Dictionary<uint16_t, MapCellRow>* GetDataTable02();
    Dictionary<uint16_t, MapPropRow>* GetDataTable03();
    MapCellRow GetDataTable02Record(uint16_t key) const;
    // Unit placements: the start-up table and the current map's, both refilled, rows of actor 0
    // skipped. GetUnitPlacement asks the map's table first, then the start-up one (a table not
    // stored counts as not holding the id).
    void StoreUnitPlacementRows(System::ArrayOf<MapUnitPlacementRow>* rows);
    void StoreMapUnitPlacementRows(System::ArrayOf<MapUnitPlacementRow>* rows);
    MapUnitPlacementRow GetUnitPlacement(uint16_t id) const;
    // Random pages by page byte (page 0 skipped), replaced. GetRandomPage of an absent page or
    // before storing: page 0 with 100 zero values. GetRandomPageCount: 0 before storing.
    void StoreRandomSequenceRows(System::ArrayOf<RandomSequenceRow>* rows);
    RandomSequenceRow GetRandomPage(int32_t page) const;
    int32_t GetRandomPageCount() const;
    // Loading screens by their byte id widened (id 0 skipped), replaced.
    void StoreLoadingScreenRows(System::ArrayOf<LoadingScreenRow>* rows);
    LoadingScreenRow GetLoadingScreen(uint16_t id) const;
    // The ids in table order.
    System::ArrayOf<uint16_t>* GetLoadingScreens() const;
    // Item packs, replaced (id 0 skipped); an absent id or table gives a zero row.
    void StoreItemPackRows(System::ArrayOf<ItemPackRow>* rows);
    ItemPackRow GetItemPack(uint16_t id) const;
    bool TryGetItem(uint16_t id, ItemRow& row) const;
    bool HasItem(uint16_t id) const;
    System::Collections::Generic::List<ItemRow>* GetAllItems() const;
    // Replaced, id 0 skipped.
    void StoreActorRows(System::ArrayOf<ActorRow>* rows);
    void StoreDialogueRows(System::ArrayOf<DialogueRow>* rows);
    void StoreBattleTeamRows(System::ArrayOf<BattleTeamRow>* rows);
    ActorRow GetActor(uint16_t id) const;
    DialogueRow GetDialogue(uint32_t id) const;
    BattleTeamRow GetBattleTeam(uint16_t id) const;
    // Quests: one object per row of a nonzero header id, registered with the quest index as it
    // is made; replaced. Member-group rows stored before the quests are kept and grouped when
    // the quests arrive.
    void StoreQuestRows(System::ArrayOf<QuestRow>* rows);
    // The object of the id; null when absent or before storing.
    DataTable21Object* GetQuest(int32_t id) const;
    // The category byte of the quest of the id, 0 when absent or before storing.
    uint8_t GetQuestCategory(uint16_t id) const;
    // Arrival points converted on storing (id 0 skipped), replaced.
    void StoreArrivalPointRows(System::ArrayOf<ArrivalPointRow>* rows);
    ArrivalPoint GetArrivalPoint(uint16_t id) const;
    // The travel link of the id: its arrival point read as a link (kind 0 to 7; the first place
    // mapId, offsetX, offsetZ; the second place value5, value6, value7; the target kind value9 and
    // the target id value10). Zeroed when the id is absent or before the table is stored.
    ArrivalPoint GetLinkRecord(uint16_t linkId) const;
    // Routes: a matrix by (source row id, target row id) of arrival ids, the columns being the
    // rows in table order; a row's list is read up to the row count (entries past it are not
    // columns). Replaced.
    void StoreMapRouteRows(System::ArrayOf<MapRouteRow>* rows);
    // 0 when either id is absent.
    uint16_t GetRouteArrivalId(uint16_t source, uint16_t target) const;
    // Map units by their second field (id), refilled.
    void StoreDataTable20(System::ArrayOf<MapUnitRow>* rows);
    MapUnitRow GetDataTable20Record(uint16_t id) const;
    // Replaced, key 0 stored like any other.
    void StoreSkillRows(System::ArrayOf<SkillRow>* rows);
    void StoreChapterStageRows(System::ArrayOf<ChapterStageRow>* rows);
    void StoreActionTimingRows(System::ArrayOf<ActionTimingRow>* rows);
    SkillRow GetSkill(uint16_t id) const;
    ChapterStageRow GetChapterStage(uint32_t id) const;
    ActionTimingRow GetActionTiming(int32_t id) const;
    // Skill effects, replaced (key 0 stored); an entry of key 0 holding the record's default
    // (four zeroed effects) follows the rows unless a row of id 0 was stored.
    void StoreSkillEffectRows(System::ArrayOf<SkillEffectRow>* rows);
    SkillEffectRow GetSkillEffect(uint16_t id) const;
    // Replaced, key 0 stored.
    void StoreStageRows(System::ArrayOf<StageRow>* rows);
    void StoreChapterRewardRows(System::ArrayOf<ChapterRewardRow>* rows);
    void StoreBattleUnitRows(System::ArrayOf<BattleUnitRow>* rows);
    void StoreClassAttributeRows(System::ArrayOf<ClassAttributeRow>* rows);
    void StoreAttributeSetRows(System::ArrayOf<AttributeSetRow>* rows);
    void StoreUnitFactorRows(System::ArrayOf<UnitFactorRow>* rows);
    StageRow GetStage(uint32_t id) const;
    // The battle-mode table: replaced whole (a repeated key keeps its first record); an unknown
    // key gives the all-zero record.
    void SetBattleModes(const BattleModeRecord* records, int32_t count);
    BattleModeRecord GetBattleMode(uint8_t key) const;
    // The icon records by icon id, replaced whole (a repeated id keeps its first record); an
    // unknown id gives the all-zero record.
    void SetIconRecords(const IconRecord* records, int32_t count);
    IconRecord GetIconRecord(uint16_t id) const;
    // The monster unit tables, each replaced whole by its setter (keys[i] is rows[i]'s key; a
    // repeated key keeps its first row); an unknown key gives the all-zero row.
    void SetMonsterRows(const uint16_t* keys, const MonsterRow* rows, int32_t count);
    void SetMonsterLevelRows(const uint16_t* levels, const MonsterLevelRow* rows, int32_t count);
    void SetStatTemplates(const uint16_t* ids, const StatTemplateRow* rows, int32_t count);
    MonsterRow GetMonsterRow(uint16_t key) const;
    MonsterLevelRow GetMonsterLevelRow(uint16_t level) const;
    StatTemplateRow GetStatTemplate(uint16_t id) const;
    void SetModelDefs(const uint16_t* monsterIds, const ModelDefRow* rows, int32_t count);
    void SetMonsterGroups(const uint16_t* groupIds, const MonsterGroupRow* rows, int32_t count);
    ModelDefRow GetModelDef(uint16_t monsterId) const;
    MonsterGroupRow GetMonsterGroup(uint16_t groupId) const;
    BattleUnitRow GetBattleUnit(uint16_t id) const;
    ClassAttributeRow GetClassAttribute(uint16_t id) const;
    AttributeSetRow GetAttributeSet(uint16_t id) const;
    UnitFactorRow GetUnitFactor(uint16_t id) const;
    int32_t GetUnitFactorCount() const;
    // Selector 1, 2, 3: reward pack (lower) or claim flag (upper) 1, 2, 3 of the id; another
    // selector or an absent id: 0 (lower), 65535 (upper).
    uint16_t GetChapterRewardPack(uint32_t id, int32_t selector) const;
    uint16_t GetChapterRewardFlag(uint32_t id, int32_t selector) const;
    // The reward lists by id, merged over calls (a record with id 0 is not kept); the record of
    // an id, false when it is absent.
    void StoreRewardRecords(System::ArrayOf<RewardRecord>* records);
    bool GetRewardRecord(uint16_t id, RewardRecord& record) const;
    // Encounter zones by (map, cell) and battles by id, merged over calls (no rows: nothing).
    void StoreEncounterZoneRows(System::ArrayOf<EncounterZoneRow>* rows);
    void StoreBattleRows(System::ArrayOf<BattleRow>* rows);
    EncounterZoneRow GetEncounterZone(uint16_t mapId, uint16_t cellIndex) const;
    BattleRow GetBattle(uint16_t id) const;
    // Hero steps, replaced (key 0 stored). FindHeroStep: the key of the first row (table
    // order) of that step and owner, 0 when none.
    void StoreHeroStepRows(System::ArrayOf<HeroStepRow>* rows);
    HeroStepRow GetDataTable30Record(uint16_t id) const;
    int32_t GetHeroStepCount() const;
    uint16_t FindHeroStep(uint8_t step, uint16_t ownerId) const;
    // Member groups by group id, made unsized on every store with rows: a row's member goes to
    // the kind 1 or kind 2 list of its group after the quest of that id's category (another
    // category or an absent quest: neither list; the group is still made).
    void StoreMemberGroupRows(System::ArrayOf<MemberGroupRow>* rows);
    MemberGroupEntry GetMemberGroup(uint8_t groupId) const;
    // The first group (table order) whose kind 1 / kind 2 list holds the member: its id (0 when
    // none) and the member's place in that list (-1 when none); another kind finds nothing.
    uint8_t FindMemberGroup(int32_t kind, uint16_t member) const;
    int32_t FindMemberPosition(int32_t kind, uint16_t member) const;
    // Battle tactics, replaced (key 0 stored). GetBattleTactic: the row, else the row of id 1,
    // else the default row (an eight-byte zero flag array).
    void StoreBattleTacticRows(System::ArrayOf<BattleTacticRow>* rows);
    BattleTacticRow GetBattleTactic(uint32_t id) const;
    void StoreTacticSwitchRows(System::ArrayOf<TacticSwitchRow>* rows);
    void StoreTimedEventRows(System::ArrayOf<TimedEventRow>* rows);
    // The first consecutive run (table order) of the switches of the group; empty when none.
    System::Collections::Generic::List<TacticSwitchRow>* GetTacticSwitchGroup(int32_t groupId) const;
    TimedEventRow GetTimedEvents(uint16_t id) const;
    // Refilled, id 0 skipped.
    void StoreItemListRows(System::ArrayOf<ItemListRow>* rows);
    void StoreFeatureListRows(System::ArrayOf<FeatureListRow>* rows);
    void StoreRandomNameRows(System::ArrayOf<RandomNameRow>* rows);
    ItemListRow GetItemList(uint16_t id) const;
    FeatureListRow GetFeatureListRow(uint16_t id) const;
    RandomNameRow GetRandomName(uint16_t id) const;
    int32_t GetRandomNameCount() const;
    // Tasks, replaced, id 0 skipped. GetTask: the task's row by value, a zero row when absent.
    void StoreTaskRows(System::ArrayOf<TaskRow>* rows);
    TaskRow GetTask(uint16_t id) const;
    // Map sequences converted on storing, keyed by the sequence id (0 skipped), replaced.
    void StoreDataTable43(System::ArrayOf<MapSequenceRow>* rows);
    MapSequence GetDataTable43Record(uint16_t id) const;
    // Categories by byte id, replaced. GetDataTable44Record: a zero row for an id at or above
    // the stored count. GetDataTable44Records: null before storing.
    void StoreCategoryRows(System::ArrayOf<CategoryRow>* rows);
    CategoryRow GetDataTable44Record(uint8_t id) const;
    System::Collections::Generic::List<CategoryRow>* GetDataTable44Records() const;
    // Replaced, key 0 stored.
    void StoreActivityRows(System::ArrayOf<ActivityRow>* rows);
    void StorePairSetRows(System::ArrayOf<PairSetRow>* rows);
    void StoreCombinationRows(System::ArrayOf<CombinationRow>* rows);
    void StoreStatusEffectRows(System::ArrayOf<StatusEffectRow>* rows);
    void StoreExchangeRows(System::ArrayOf<ExchangeRow>* rows);
    void StoreCategoryListRows(System::ArrayOf<CategoryListRow>* rows);
    void StoreSlotLayoutRows(System::ArrayOf<SlotLayoutRow>* rows);
    ActivityRow GetActivity(uint32_t id) const;
    CombinationRow GetCombination(uint16_t id) const;
    StatusEffectRow GetStatusEffect(uint16_t id) const;
    bool TryGetCategoryListRow(uint16_t id, CategoryListRow& row) const;
    // Rows of category 1, 2, 10 or 20 in table order.
    System::Collections::Generic::List<CategoryListRow>* FilterDataTable55(uint8_t category) const;
    System::Collections::Generic::List<CategoryListRow>* GetCategoryRows1() const { return FilterDataTable55(1); }
    System::Collections::Generic::List<CategoryListRow>* GetCategoryRows2() const { return FilterDataTable55(2); }
    System::Collections::Generic::List<CategoryListRow>* GetCategoryRows10() const { return FilterDataTable55(10); }
    System::Collections::Generic::List<CategoryListRow>* GetCategoryRows20() const { return FilterDataTable55(20); }
    // The first row (table order) whose second field is value; a zero row when none.
    SlotLayoutRow FindSlotLayout(int32_t value) const;
    // Map points, refilled.
    void StoreDataTable47(System::ArrayOf<MapPointRow>* rows);
    // Refilled, key 0 stored.
    void StorePagePanelRows(System::ArrayOf<PagePanelRow>* rows);
    void StoreMemberSetRows(System::ArrayOf<MemberSetRow>* rows);
    void StoreTemplateLevelRows(System::ArrayOf<TemplateLevelRow>* rows);
    void StoreGuideStepRows(System::ArrayOf<GuideStepRow>* rows);
    void StoreGuidePageRows(System::ArrayOf<GuidePageRow>* rows);
    PagePanelRow GetPagePanel(uint8_t id) const;
    MemberSetRow GetMemberSet(uint16_t id) const;
    TemplateLevelRow GetTemplateLevels(uint16_t id) const;
    GuideStepRow GetGuideStep(uint16_t id) const;
    GuidePageRow GetGuidePage(uint16_t id) const;
    // Every guide-trigger row (table 61) in table order; null before the table is stored.
    System::ArrayOf<GuideStepRow>* GetGuideTriggers() const;
    // The option-switch rows of window 126's menu, kept as given (in table order); null until
    // stored.
    void StoreOptionSwitchRows(System::ArrayOf<OptionSwitchRow>* rows) { optionSwitchRows = rows; }
    System::ArrayOf<OptionSwitchRow>* GetOptionSwitchRows() const { return optionSwitchRows; }
    // Owned templates, refilled with their list sorted by id; then the owned-template lists are
    // rebuilt.
    void StoreOwnedTemplateRows(System::ArrayOf<OwnedTemplateRow>* rows);
    OwnedTemplateRow GetOwnedTemplate(uint16_t id) const;
    System::Collections::Generic::List<OwnedTemplateRow>* GetOwnedTemplateList() const { return dataTable53List; }
    // Replaced, id 0 skipped.
    void StoreTitleRows(System::ArrayOf<TitleRow>* rows);
    void StorePatternRows(System::ArrayOf<PatternRow>* rows);
    void StoreConditionRows(System::ArrayOf<ConditionRow>* rows);
    void StoreEnumEntryRows(System::ArrayOf<EnumEntryRow>* rows);
    TitleRow GetTitle(uint16_t id) const;
    PatternRow GetPattern(uint16_t id) const;
    ConditionRow GetCondition(uint16_t id) const;
    EnumEntryRow GetEnumEntry(uint8_t id) const;
    // The feature's entry of the feature entry table (FeatureEntryTable); zeroed when missing.
    FeatureEntry GetFeatureEntry(uint16_t featureId) const;
    // Scene points by position 0, 1, 2 … (at most 65535 rows), replaced.
    void StoreScenePointRows(System::ArrayOf<ScenePointRow>* rows);
    // Catalog entries (id 0 skipped) and their list in table order, replaced together.
    void StoreCatalogRows(System::ArrayOf<CatalogRow>* rows);
    CatalogRow GetCatalogEntry(uint16_t id) const;
    System::Collections::Generic::List<CatalogRow>* GetCatalogList() const { return dataTable63List; }
    // Server records of a group-5 message, a new table on every call (no records: a new empty
    // one), keyed by the first toggle. GetServerRecord of an absent key or before any message:
    // the toggles 0, 1, 1, 0, 1, 1, 1, 1, 1, 0.
    void StoreServerRecords(System::ArrayOf<ToggleSetEntry>* records);
    ToggleSetEntry GetServerRecord(uint8_t key) const;
    // Parameter sets, refilled, id 0 skipped.
    void StoreParamSetRows(System::ArrayOf<ParamSetRow>* rows);
    bool TryGetParamSet(uint16_t id, ParamSetRow& row) const;
    // Progress steps, refilled, id 0 skipped; then the progress index is rebuilt.
    void StoreDataTable66(System::ArrayOf<ProgressStepRow>* rows);
    // The 32-bit id narrowed to its low 16 bits.
    ProgressStepRow GetDataTable66Record(uint32_t id) const;
    // Grouped lists (refilled, unsized): keyed lists by their second field; unlock entries by
    // category, each list sorted by display order; numbered lists by list number, rows whose
    // fifth field is 0 skipped. A group lookup is null for an absent key.
    void StoreDataTable68(System::ArrayOf<KeyedListRow>* rows);
    void StoreDataTable69(System::ArrayOf<UnlockEntryRow>* rows);
    void StoreDataTable70(System::ArrayOf<NumberedListRow>* rows);
    System::Collections::Generic::List<UnlockEntryRow>* GetDataTable69Group(uint8_t key) const;
    System::Collections::Generic::List<NumberedListRow>* GetDataTable70Group(uint8_t key) const;
    // Entry index of the group's list; a zero row for an absent group or an index outside it.
    NumberedListRow GetDataTable70GroupEntry(uint8_t key, int32_t index) const;
    // Bonus sets (each row of a nonzero id also counted by the bonus-set counter) and bonus
    // effects, refilled unsized, id 0 skipped.
    void StoreDataTable71(System::ArrayOf<BonusSetRow>* rows);
    void StoreDataTable72(System::ArrayOf<BonusEffectRow>* rows);
    BonusSetRow GetDataTable71Record(uint8_t id) const;
    BonusEffectRow GetDataTable72Record(uint8_t id) const;
    // Total bonuses by position, refilled unsized.
    void StoreDataTable73(System::ArrayOf<TotalBonusRow>* rows);
    TotalBonusRow GetDataTable73Record(int32_t position) const;
    // Upgrade costs by level and combo bonuses by id, replaced.
    void StoreDataTable74(System::ArrayOf<UpgradeCostRow>* rows);
    void StoreDataTable76(System::ArrayOf<ComboBonusRow>* rows);
    // The cost row of the unit's grade key: grade + 100 for a lead character, else grade (byte
    // arithmetic); the next grade adds 1 more. Zero rows when absent.
    UpgradeCostRow GetGradeRecord(uint16_t characterId, uint8_t grade) const;
    UpgradeCostRow GetNextGradeRecord(uint16_t characterId, uint8_t grade) const;
    ComboBonusRow GetDataTable76Record(uint8_t id) const;
    // Manager lists, refilled unsized; then the manager-list index is rebuilt from the values.
    void StoreDataTable77(System::ArrayOf<ManagerListRow>* rows);
    // Null before storing.
    System::Collections::Generic::List<ManagerListRow>* GetDataTable77Records() const;
    // Recharge products, refilled, id 0 skipped. TryGetDataTable78Record: false at once for an
    // id outside 0..255 or absent, the row left as passed.
    void StoreDataTable78(System::ArrayOf<RechargeProductRow>* rows);
    bool TryGetDataTable78Record(int32_t id, RechargeProductRow& row) const;
    // The charge record a purchase reads, from the recharge product of the id: its quantity is
    // value2 (the amount of the product, shown in the order's subject), its price the price. False
    // at once for an id outside 0..255, and when no product has the id (or none is stored yet).
    bool TryGetChargeRecord(int32_t id, ChargeRecord& record) const;
    // Notice texts, refilled.
    void StoreDataTable79(System::ArrayOf<NoticeTextRow>* rows);
    NoticeTextRow GetDataTable79Record(uint16_t id) const;
    // Servers: the rows of a non-empty name, sorted by id descending; replaced (no rows:
    // nothing).
    void StoreServerRows(System::ArrayOf<ServerRow>* rows);
    System::Collections::Generic::List<ServerRow>* GetServerList() const { return dataTable04List; }
    // Notices: the rows of a non-empty text in table order; replaced.
    void StoreNoticeRows(System::ArrayOf<NoticeRow>* rows);
    System::Collections::Generic::List<NoticeRow>* GetNoticeList() const { return dataTable80List; }
    // The help topics in the order given (none until stored: no table delivers them yet).
    void StoreHelpEntries(System::Collections::Generic::List<HelpEntry>* entries) { helpEntries = entries; }
    System::Collections::Generic::List<HelpEntry>* GetHelpEntries() const { return helpEntries; }
    // The text of the first notice of the key; the empty text when none.
    System::String* FindNoticeText(uint8_t key) const;

    // The tables themselves (null before their store first ran); callers must not change them.
    Dictionary<uint16_t, MapRow>* GetMapTable() const { return dataTable05; }
    Dictionary<uint32_t, MapSceneRow>* GetMapSceneTable() const { return dataTable06; }
    Dictionary<uint16_t, CharacterRow>* GetCharacterTable() const { return dataTable07; }
    Dictionary<uint16_t, ItemRow>* GetItemTable() const { return entryTable; }
    Dictionary<uint16_t, ActorRow>* GetActorTable() const { return dataTable14; }
    Dictionary<uint16_t, ModelRow>* GetModelTable() const { return dataTable16; }
    Dictionary<uint16_t, BattleTeamRow>* GetBattleTeamTable() const { return dataTable17; }
    Dictionary<uint16_t, SkillRow>* GetSkillTable() const { return dataTable09; }
    Dictionary<uint16_t, SkillEffectRow>* GetSkillEffectTable() const { return dataTable10; }
    Dictionary<uint32_t, ChapterStageRow>* GetChapterStageTable() const { return dataTable22; }
    Dictionary<uint32_t, StageRow>* GetStageTable() const { return dataTable23; }
    Dictionary<uint16_t, HeroStepRow>* GetHeroStepTable() const { return dataTable30; }
    Dictionary<uint32_t, ActivityRow>* GetActivityTable() const { return dataTable45; }
    Dictionary<uint16_t, ProgressStepRow>* GetProgressStepTable() const { return dataTable66; }
    Dictionary<uint16_t, TitleRow>* GetTitleTable() const { return dataTable56; }
    Dictionary<uint8_t, BonusSetRow>* GetBonusSetTable() const { return dataTable71; }
    Dictionary<uint8_t, BonusEffectRow>* GetBonusEffectTable() const { return dataTable72; }
    Dictionary<int32_t, TotalBonusRow>* GetTotalBonusTable() const { return dataTable73; }
    Dictionary<uint8_t, ComboBonusRow>* GetComboBonusTable() const { return dataTable76; }
    // The stored activity of the id (KeyNotFoundException when absent): unlocked when its
    // unlockFlag is 0, else when the player has that flag.
    bool IsActivityUnlocked(uint32_t id) const;
    Dictionary<uint16_t, FeatureListRow>* GetFeatureListTable() const { return dataTable39; }
    Dictionary<uint16_t, TaskRow>* GetTaskTable() const { return dataTable42; }
    // New lists of the stored rows in table order, and row counts (NullReferenceException before
    // the table is stored).
    System::Collections::Generic::List<FeatureListRow>* GetFeatureListRows() const;
    System::Collections::Generic::List<ForbiddenWordRow>* GetForbiddenWords() const;
    System::Collections::Generic::List<ExchangeRow>* GetAllExchanges() const;
    int32_t GetPagePanelCount() const;

    // ---- Queries over stored tables (a table not stored raises NullReferenceException).
    // Hero steps: the stepValue of the first row of the step with owner 0 / of that owner; 0
    // when none.
    uint16_t GetHeroStepValue(uint8_t step) const;
    uint16_t GetHeroStepValueFor(uint8_t step, uint16_t ownerId) const;
    // 0 when mode or chapter is 0; else the entries of that mode and chapter with a nonzero
    // stage whose stage row (mode * 100000 + chapter * 1000 + stage * 10 + 1) is not of type 4
    // (an absent stage row counts).
    int32_t CountChapterStages(int32_t mode, int32_t chapter) const;
    // The first owned template (sorted list) of that second key; a zero row when none.
    OwnedTemplateRow FindOwnedTemplateBySecondKey(int32_t value) const;
    // The first unlock entry (groups in table order, entries in list order) of that id; a zero
    // row when none.
    UnlockEntryRow FindDataTable69Entry(uint16_t id) const;
    // The local date-time of a server date (days since 1899-12-30); ArgumentException outside
    // -657435 .. 2958466 (both excluded).
    static System::DateTime ToLocalDateTime(double date);

    // Referenced ids of whole tables, gathered in one static list (created empty on first use,
    // never replaced): ids in the order they were appended, repeats kept.
    static System::Collections::Generic::List<uint32_t>* GetReferencedIds();
    // Appends, row by row in list order, the ids each row's GetReferencedIds answers (rows
    // answering null add nothing); neither clears nor returns the list. A missing list or row
    // raises NullReferenceException, a list changed during the walk InvalidOperationException;
    // ids appended before an error stay. Defined in DataMgrGeneric.h.
    template <class T>
    void CollectReferencedIds(System::Collections::Generic::List<T>* rows);
    // Appends the ids of one row (null: nothing).
    static void AppendReferencedIds(System::ArrayOf<uint32_t>* ids);
    // One table of the whole walk: its name and the walk of its rows in table order (grouping
    // tables group by group), appending to GetReferencedIds; NullReferenceException when the
    // table is not stored.
    struct ReferencedIdTable
    {
        const char* name;
        void (*walk)(DataMgr* data);
    };
    // The 43 tables of the walk, in walk order (DataMgrReferencedIds.cpp).
    static const ReferencedIdTable* GetReferencedIdTables(int32_t& count);
    // Clears the list, walks every table in order and returns the list (the same object on
    // every call). A table not stored raises NullReferenceException with the list filled as
    // far as the walk came.
    System::Collections::Generic::List<uint32_t>* CollectAllReferencedIds();

    static void RegisterClass(Runtime::ClassBuilder<DataMgr>& builder);

private:
    template <class T>
    friend class TableLoader;
    friend class TableLoadRoutine;
    friend class StartupTableRoutine;
    friend class MapTableRoutine;

    System::TimeSpan serverTimeOffset;
    System::DateTime serverNow;
    bool isWideScreen;
    float screenWidth;
    float screenHeight;
    float halfScreenWidth;
    float halfScreenHeight;
    int32_t overlayValue;
    template <class T>
    using ListOf = System::Collections::Generic::List<T>;

    Dictionary<int32_t, EventScript>* dataTable01Merged;
    Dictionary<int32_t, EventScript>* dataTable01;
    Dictionary<uint16_t, MapRow>* dataTable05;
    Dictionary<uint32_t, MapSceneRow>* dataTable06;
    Dictionary<uint16_t, MapCellRow>* dataTable02;
    Dictionary<uint16_t, MapPropRow>* dataTable03;
    Dictionary<uint16_t, MapUnitPlacementRow>* dataTable15;
    Dictionary<int32_t, RandomSequenceRow>* dataTable08;
    Dictionary<uint16_t, LoadingScreenRow>* dataTable31;
    Dictionary<uint16_t, CharacterRow>* dataTable07;
    Dictionary<uint16_t, ItemRow>* entryTable;
    Dictionary<uint16_t, ItemPackRow>* dataTable12;
    Dictionary<uint32_t, System::String*>* textTable;
    Dictionary<uint16_t, MapUnitPlacementRow>* dataTable15Secondary;
    Dictionary<uint16_t, ActorRow>* dataTable14;
    Dictionary<uint32_t, DialogueRow>* dataTable13;
    Dictionary<uint16_t, ModelRow>* dataTable16;
    Dictionary<uint16_t, BattleTeamRow>* dataTable17;
    Dictionary<int32_t, DataTable21Object*>* dataTable21Objects;
    Dictionary<uint16_t, ArrivalPoint>* dataTable18;
    Dictionary<uint16_t, Dictionary<uint16_t, uint16_t>*>* dataTable19Matrix;
    Dictionary<uint16_t, MapUnitRow>* dataTable20;
    Dictionary<uint16_t, SkillRow>* dataTable09;
    Dictionary<uint16_t, SkillEffectRow>* dataTable10;
    Dictionary<uint32_t, ChapterStageRow>* dataTable22;
    Dictionary<uint32_t, StageRow>* dataTable23;
    Dictionary<uint32_t, ChapterRewardRow>* dataTable24;
    Dictionary<uint16_t, RewardRecord>* rewardRecords = nullptr;
    Dictionary<uint16_t, BattleUnitRow>* dataTable25;
    Dictionary<uint16_t, ClassAttributeRow>* dataTable26;
    Dictionary<uint16_t, AttributeSetRow>* dataTable27;
    Dictionary<uint16_t, UnitFactorRow>* dataTable28;
    Dictionary<ShortPairEntry, EncounterZoneRow>* dataTable29;
    Dictionary<uint16_t, BattleRow>* dataTable36;
    Dictionary<uint16_t, HeroStepRow>* dataTable30;
    Dictionary<uint8_t, uint32_t>* dataTable32;
    Dictionary<uint8_t, MemberGroupEntry>* dataTable33Groups;
    Dictionary<uint32_t, BattleTacticRow>* dataTable34;
    Dictionary<uint16_t, TacticSwitchRow>* dataTable35;
    Dictionary<uint16_t, TimedEventRow>* dataTable37;
    Dictionary<uint16_t, ItemListRow>* dataTable38;
    Dictionary<uint16_t, FeatureListRow>* dataTable39;
    Dictionary<uint16_t, TaskRow>* dataTable42;
    Dictionary<uint16_t, RandomNameRow>* dataTable40;
    Dictionary<uint16_t, ForbiddenWordRow>* dataTable41;
    Dictionary<uint16_t, MapSequence>* dataTable43;
    Dictionary<uint8_t, CategoryRow>* dataTable44;
    Dictionary<uint32_t, ActivityRow>* dataTable45;
    Dictionary<uint16_t, PairSetRow>* dataTable46;
    Dictionary<uint16_t, MapPointRow>* dataTable47;
    Dictionary<uint8_t, PagePanelRow>* dataTable48;
    Dictionary<uint16_t, CombinationRow>* dataTable49;
    Dictionary<uint16_t, StatusEffectRow>* dataTable50;
    Dictionary<uint16_t, ExchangeRow>* dataTable51;
    Dictionary<uint16_t, MemberSetRow>* dataTable52;
    Dictionary<uint16_t, OwnedTemplateRow>* dataTable53;
    Dictionary<uint16_t, TemplateLevelRow>* dataTable54;
    Dictionary<uint16_t, CategoryListRow>* dataTable55;
    Dictionary<uint16_t, TitleRow>* dataTable56;
    Dictionary<uint16_t, PatternRow>* dataTable57;
    Dictionary<uint16_t, ConditionRow>* dataTable58;
    Dictionary<uint8_t, SlotLayoutRow>* dataTable59;
    Dictionary<uint16_t, ScenePointRow>* dataTable60;
    Dictionary<uint16_t, GuideStepRow>* dataTable61;
    Dictionary<uint16_t, GuidePageRow>* dataTable62;
    Dictionary<uint16_t, CatalogRow>* dataTable63;
    Dictionary<uint8_t, ToggleSetEntry>* serverRecords;
    Dictionary<uint8_t, EnumEntryRow>* dataTable64;
    System::ArrayOf<OptionSwitchRow>* optionSwitchRows = nullptr;
    Dictionary<uint16_t, ParamSetRow>* dataTable65;
    Dictionary<uint16_t, ProgressStepRow>* dataTable66;
    Dictionary<uint16_t, PlayerLevelRow>* dataTable67;
    Dictionary<uint16_t, ListOf<KeyedListRow>*>* dataTable68Groups;
    Dictionary<uint8_t, ListOf<UnlockEntryRow>*>* dataTable69Groups;
    Dictionary<uint8_t, ListOf<NumberedListRow>*>* dataTable70Groups;
    Dictionary<uint8_t, BonusSetRow>* dataTable71;
    Dictionary<uint8_t, BonusEffectRow>* dataTable72;
    Dictionary<int32_t, TotalBonusRow>* dataTable73;
    Dictionary<uint8_t, UpgradeCostRow>* dataTable74;
    Dictionary<uint32_t, TextVoiceRow>* dataTable75;
    Dictionary<uint8_t, ComboBonusRow>* dataTable76;
    Dictionary<uint8_t, ManagerListRow>* dataTable77;
    Dictionary<uint8_t, RechargeProductRow>* dataTable78;
    Dictionary<uint16_t, NoticeTextRow>* dataTable79;
    Dictionary<int32_t, ActionTimingRow>* actionTimingRows;
    // Member-group rows stored while no quest was: grouped once the quests are stored.
    System::ArrayOf<MemberGroupRow>* pendingMemberGroupRows;
    bool tablesLoaded;
    float loadedTableCount;
    // Bytes of the table files parsed so far, counted after inflation.
    int32_t loadedByteCount;
    float uiScale;
    ListOf<ServerRow>* dataTable04List;
    ListOf<OwnedTemplateRow>* dataTable53List;
    ListOf<CatalogRow>* dataTable63List;
    ListOf<NoticeRow>* dataTable80List;
    BattleModeRecord battleModes[256]{};
    bool battleModeKnown[256]{};
    // The monster unit tables: entries of a 16-bit key and the row's bytes, in stored order.
    System::ArrayOf<uint8_t>* monsterRows = nullptr;
    System::ArrayOf<uint8_t>* monsterLevelRows = nullptr;
    System::ArrayOf<uint8_t>* statTemplates = nullptr;
    System::ArrayOf<uint8_t>* modelDefs = nullptr;
    System::ArrayOf<uint8_t>* monsterGroups = nullptr;
    // The icon records: entries of the icon id and the record's bytes.
    System::ArrayOf<uint8_t>* iconRecords = nullptr;
    ListOf<HelpEntry>* helpEntries = nullptr;
};
