// Every instance of the three table load routines, made once here.
#include "game/data/loading/TableLoadRoutines.inl"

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
#include "game/data/records/ActionTimingRow.h"

// Each of these lines makes the compiler emit the loader's members for one row type, using the
// definitions visible in this source. That is why the .inl is included: TableLoader.h only
// declares MoveNext, Load and RegisterGenericInstance. A new record type needs a line here plus an
// include that declares it, or sources that see only the declarations have nothing to link
// against. The order of the lines has no effect.
template class TableLoader<TextTable>;
template class TableLoader<ForbiddenWordRow>;
template class TableLoader<PlayerLevelRow>;
// MapCellRow is one of several row types here without an include of the same name, as are
// ChapterStageRow, UnitFactorRow and BattleRow. Their declarations arrive through other includes,
// so an include that seems to match no line may still be needed.
template class TableLoader<MapCellRow>;
// The same record type is also instantiated for JsonTableDownload near the end, so a change to
// ServerRow touches both the binary and the JSON route.
template class TableLoader<ServerRow>;
template class TableLoader<MapSceneRow>;
template class TableLoader<ActorRow>;
template class TableLoader<ModelRow>;
template class TableLoader<ArrivalPointRow>;
template class TableLoader<ChapterStageRow>;
template class TableLoader<StageRow>;
template class TableLoader<ChapterRewardRow>;
template class TableLoader<ClassAttributeRow>;
template class TableLoader<AttributeSetRow>;
template class TableLoader<UnitFactorRow>;
template class TableLoader<HeroStepRow>;
template class TableLoader<LoadingScreenRow>;
template class TableLoader<NameTextBaseRow>;
template class TableLoader<MemberGroupRow>;
template class TableLoader<EventScriptRow>;
template class TableLoader<MapPropRow>;
template class TableLoader<MapRow>;
// GetUnitClassKey and ComputeSupportBonus look rows of this type up by unit id and read colorIndex
// from them; the support bonus also compares value2.
template class TableLoader<CharacterRow>;
template class TableLoader<RandomSequenceRow>;
// ComputeMainTalentBonus goes from a talent to a row of this type and on through its effectId to a
// SkillEffectRow. It needs both tables: with either one absent it gives two empty blocks.
template class TableLoader<SkillRow>;
// The effects array of a row may be null; ComputeMainTalentBonus tests for that and skips the
// talent.
template class TableLoader<SkillEffectRow>;
template class TableLoader<ItemRow>;
template class TableLoader<ItemPackRow>;
template class TableLoader<DialogueRow>;
template class TableLoader<MapUnitPlacementRow>;
template class TableLoader<BattleTeamRow>;
template class TableLoader<MapRouteRow>;
template class TableLoader<MapUnitRow>;
template class TableLoader<QuestRow>;
template class TableLoader<BattleUnitRow>;
template class TableLoader<EncounterZoneRow>;
template class TableLoader<BattleTacticRow>;
template class TableLoader<TacticSwitchRow>;
template class TableLoader<BattleRow>;
template class TableLoader<TimedEventRow>;
template class TableLoader<ItemListRow>;
template class TableLoader<TaskRow>;
template class TableLoader<ActivityRow>;
template class TableLoader<PairSetRow>;
template class TableLoader<StatusEffectRow>;
template class TableLoader<MemberSetRow>;
template class TableLoader<OwnedTemplateRow>;
template class TableLoader<CategoryListRow>;
template class TableLoader<TitleRow>;
template class TableLoader<GuideStepRow>;
template class TableLoader<CatalogRow>;
template class TableLoader<ProgressStepRow>;
template class TableLoader<TextVoiceRow>;
template class TableLoader<ManagerListRow>;
template class TableLoader<RechargeProductRow>;
template class TableLoader<NoticeTextRow>;
template class TableLoader<KeyedListRow>;
template class TableLoader<UnlockEntryRow>;
template class TableLoader<NumberedListRow>;
template class TableLoader<RandomNameRow>;
template class TableLoader<PagePanelRow>;
template class TableLoader<GuidePageRow>;
template class TableLoader<FeatureListRow>;
template class TableLoader<MapSequenceRow>;
template class TableLoader<CategoryRow>;
template class TableLoader<ExchangeRow>;
template class TableLoader<TemplateLevelRow>;
template class TableLoader<MapPointRow>;
template class TableLoader<PatternRow>;
template class TableLoader<ConditionRow>;
template class TableLoader<SlotLayoutRow>;
template class TableLoader<ScenePointRow>;
template class TableLoader<EnumEntryRow>;
template class TableLoader<ParamSetRow>;
template class TableLoader<CombinationRow>;
// ComputeUnitBonus treats a row with id 0 as empty and accepts a null stages array.
template class TableLoader<BonusSetRow>;
// ComputeUnitBonus looks these rows up by an 8-bit entry number and skips 0, so only keys 1 to 255
// can be found that way.
template class TableLoader<BonusEffectRow>;
// ComputeProgressBonus compares each threshold with a 16-bit score, and a threshold of 0 disables
// the row.
template class TableLoader<TotalBonusRow>;
template class TableLoader<UpgradeCostRow>;
// A row whose members array is null or shorter than ComboBonusRow::kMemberCount gives no support
// bonus at all; ComputeSupportBonus does not use the members it does have.
template class TableLoader<ComboBonusRow>;
// The JSON loader is a separate template, so a row type listed for TableLoader does not get one by
// itself.
template class JsonTableLoad<ActionTimingRow>;
template class JsonTableDownload<ServerRow>;
// NoticeRow and the NoticeTextRow above are different types: this one is instantiated only for the
// JSON download, the other only for the binary loader.
template class JsonTableDownload<NoticeRow>;
