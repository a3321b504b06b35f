#include "game/data/records/RowRecordClasses.h"

#include "game/data/records/BonusEffectRow.h"
#include "game/data/records/BonusSetRow.h"
#include "game/data/records/CatalogRow.h"
#include "game/data/records/CategoryListRow.h"
#include "game/data/records/CompositeInfo.h"
#include "game/data/records/ConditionRow.h"
#include "game/data/records/DetailTextInfo.h"
#include "game/data/records/ExchangeRow.h"
#include "game/data/records/GuidePageRow.h"
#include "game/data/records/GuideStepRow.h"
#include "game/data/records/OptionSwitchRow.h"
#include "game/data/records/LinkedEntryInfo.h"
#include "game/data/records/ListEntryInfo.h"
#include "game/data/records/ManagerListRow.h"
#include "game/data/records/NamedTriplesInfo.h"
#include "game/data/records/OwnedTemplateRow.h"
#include "game/data/records/PagePanelRow.h"
#include "game/data/records/ParamSetRow.h"
#include "game/data/records/PatternRow.h"
#include "game/data/records/ProgressStepRow.h"
#include "game/data/records/RechargeProductRow.h"
#include "game/data/records/RowRefInfo.h"
#include "game/data/records/ScenePointRow.h"
#include "game/data/records/ScheduleInfo.h"
#include "game/data/records/SlotLayoutRow.h"
#include "game/data/records/SlotStateEntry.h"
#include "game/data/records/SessionStateEntry.h"
#include "game/data/records/StateEntryInfo.h"
#include "game/data/records/TableLineView.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/records/TextVoiceRow.h"
#include "game/data/records/UnlockEntryRow.h"
#include "game/data/records/ValueSetInfo.h"
#include "platform/runtime/ClassBuilder.h"

void RegisterRowRecordClasses(Runtime::Image* game)
{
    // Message and view records.
    Runtime::RegisterValueType<TableLineView>(game, "", "TableLineView");
    Runtime::RegisterValueType<TextLineView>(game, "", "TextLineView");
    Runtime::RegisterEnum<TextLineKind>(game, "", "TextLineKind",
                                        {{"Plain", TextLineKind::Plain},
                                         {"Title", TextLineKind::Title},
                                         {"Value", TextLineKind::Value},
                                         {"Item", TextLineKind::Item},
                                         {"Notice", TextLineKind::Notice},
                                         {"Separator", TextLineKind::Separator}});
    Runtime::RegisterValueType<ListEntryDetail>(game, "", "ListEntryDetail");
    Runtime::RegisterValueType<ListEntryInfo>(game, "", "ListEntryInfo");
    Runtime::RegisterValueType<ListEntryView>(game, "", "ListEntryView");
    Runtime::RegisterValueType<KeyValueEntry>(game, "", "KeyValueEntry");
    Runtime::RegisterValueType<ValueSetInfo>(game, "", "ValueSetInfo");
    Runtime::RegisterValueType<ValueSetView>(game, "", "ValueSetView");
    Runtime::RegisterValueType<NamedValueSetInfo>(game, "", "NamedValueSetInfo");
    Runtime::RegisterValueType<NamedValueSetView>(game, "", "NamedValueSetView");
    Runtime::RegisterValueType<TripleEntry>(game, "", "TripleEntry");
    Runtime::RegisterValueType<NamedTriplesInfo>(game, "", "NamedTriplesInfo");
    Runtime::RegisterValueType<NamedTriplesEntry>(game, "", "NamedTriplesEntry");
    Runtime::RegisterValueType<TripleGroupInfo>(game, "", "TripleGroupInfo");
    Runtime::RegisterValueType<ScheduleInfo>(game, "", "ScheduleInfo");
    Runtime::RegisterValueType<StateEntryInfo>(game, "", "StateEntryInfo");
    Runtime::RegisterValueType<StateEntryView>(game, "", "StateEntryView");
    Runtime::RegisterValueType<LinkedEntryInfo>(game, "", "LinkedEntryInfo");
    Runtime::RegisterValueType<NumberBytesEntry>(game, "", "NumberBytesEntry");
    Runtime::RegisterValueType<SlotStateEntry>(game, "", "SlotStateEntry");
    Runtime::RegisterValueType<SlotValueEntry>(game, "", "SlotValueEntry");
    Runtime::RegisterValueType<TextHolderInfo>(game, "", "TextHolderInfo");
    Runtime::RegisterValueType<SlotStateList>(game, "", "SlotStateList");
    Runtime::RegisterValueType<SlotValueList>(game, "", "SlotValueList");
    Runtime::RegisterValueType<DetailTextInfo>(game, "", "DetailTextInfo");
    Runtime::RegisterValueType<CompositeInfo>(game, "", "CompositeInfo");
    Runtime::RegisterValueType<SessionStateEntry>(game, "", "SessionStateEntry");
    Runtime::RegisterValueType<RowRefInfo>(game, "", "RowRefInfo");
    Runtime::RegisterValueType<EventPayloadInfo>(game, "", "EventPayloadInfo");
    Runtime::RegisterValueType<DoubleBlockInfo>(game, "", "DoubleBlockInfo");
    Runtime::RegisterValueType<IdArrayInfo>(game, "", "IdArrayInfo");
    Runtime::RegisterValueType<QuadValueInfo>(game, "", "QuadValueInfo");
    // Panel pages.
    Runtime::RegisterValueType<PanelElementEntry>(game, "", "PanelElementEntry");
    Runtime::RegisterValueType<PageTextEntry>(game, "", "PageTextEntry");
    Runtime::RegisterValueType<PageLabelEntry>(game, "", "PageLabelEntry");
    Runtime::RegisterValueType<PageOptionEntry>(game, "", "PageOptionEntry");
    Runtime::RegisterValueType<PageImageEntry>(game, "", "PageImageEntry");
    Runtime::RegisterValueType<PageTitleEntry>(game, "", "PageTitleEntry");
    Runtime::RegisterValueType<PageLinkEntry>(game, "", "PageLinkEntry");
    Runtime::RegisterValueType<PagePanelRow>(game, "", "PagePanelRow");
    // Table rows.
    Runtime::RegisterValueType<ExchangeRequirementEntry>(game, "", "ExchangeRequirementEntry");
    Runtime::RegisterValueType<ExchangeRow>(game, "", "ExchangeRow");
    Runtime::RegisterValueType<OwnedTemplateRow>(game, "", "OwnedTemplateRow");
    Runtime::RegisterValueType<TemplateLevelEntry>(game, "", "TemplateLevelEntry");
    Runtime::RegisterValueType<TemplateLevelRow>(game, "", "TemplateLevelRow");
    Runtime::RegisterValueType<SlotLayoutPart>(game, "", "SlotLayoutPart");
    Runtime::RegisterValueType<SlotLayoutEntry>(game, "", "SlotLayoutEntry");
    Runtime::RegisterValueType<SlotLayoutRow>(game, "", "SlotLayoutRow");
    Runtime::RegisterValueType<CatalogRow>(game, "", "CatalogRow");
    Runtime::RegisterValueType<CategoryListRow>(game, "", "CategoryListRow");
    Runtime::RegisterValueType<PatternPairEntry>(game, "", "PatternPairEntry");
    Runtime::RegisterValueType<PatternRow>(game, "", "PatternRow");
    Runtime::RegisterValueType<ConditionPairEntry>(game, "", "ConditionPairEntry");
    Runtime::RegisterValueType<ConditionRow>(game, "", "ConditionRow");
    Runtime::RegisterValueType<ScenePointRow>(game, "", "ScenePointRow");
    Runtime::RegisterEnum<ScenePointKind>(game, "", "ScenePointKind",
                                          {{"None", ScenePointKind::None},
                                           {"Entrance", ScenePointKind::Entrance},
                                           {"Exit", ScenePointKind::Exit},
                                           {"Marker", ScenePointKind::Marker},
                                           {"Spawn", ScenePointKind::Spawn}});
    Runtime::RegisterValueType<GuideStepRow>(game, "", "GuideStepRow");
    Runtime::RegisterValueType<OptionSwitchRow>(game, "", "OptionSwitchRow");
    Runtime::RegisterValueType<GuidePageRow>(game, "", "GuidePageRow");
    Runtime::RegisterValueType<ParamSetEntry>(game, "", "ParamSetEntry");
    Runtime::RegisterValueType<ParamSetRow>(game, "", "ParamSetRow");
    Runtime::RegisterValueType<ProgressStepRow>(game, "", "ProgressStepRow");
    Runtime::RegisterValueType<TextVoiceRow>(game, "", "TextVoiceRow");
    Runtime::RegisterValueType<UnlockEntryRow>(game, "", "UnlockEntryRow");
    Runtime::RegisterValueType<BonusStageEntry>(game, "", "BonusStageEntry");
    Runtime::RegisterValueType<BonusSetRow>(game, "", "BonusSetRow");
    Runtime::RegisterValueType<BonusEffectRow>(game, "", "BonusEffectRow");
    Runtime::RegisterValueType<TotalBonusRow>(game, "", "TotalBonusRow");
    Runtime::RegisterValueType<ManagerListRow>(game, "", "ManagerListRow");
    Runtime::RegisterValueType<NoticeTextRow>(game, "", "NoticeTextRow");
    Runtime::RegisterValueType<RechargeProductRow>(game, "", "RechargeProductRow");
}
