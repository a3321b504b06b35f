#include "game/features/activities/PackOfferActivity.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/ActivityText.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/activities/Window88Entry.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
constexpr uint32_t kTierLabelText = 38065;
constexpr uint32_t kLevelLabelText = 38179;
constexpr uint32_t kPackClosedText = 38258;
constexpr uint32_t kTierTooLowText = 21150;

System::String* LabelOf(uint32_t textId, uint16_t value)
{
    return System::String::Concat(TextUtil::GetText(textId), System::String::NewUtf8(std::to_string(value).c_str()));
}

int32_t PackResource1()
{
    return static_cast<int32_t>(PlayerDataMgr::get_Instance()->GetResourceAmount(1));
}

uint16_t Privilege()
{
    return PlayerDataMgr::get_Instance()->GetTier();
}

uint16_t PackLevel()
{
    return PlayerDataMgr::get_Instance()->GetLevel();
}
} // namespace

void PackOfferActivity::Init(Window88Entry* value)
{
    state = 1;
    entry = value;
    if (value != nullptr && value->activity != nullptr)
    {
        def = value->activity->GetDef();
        link = value->activity->GetLinkRow();
    }
}

const Window88Row& PackOfferActivity::GetRow(int32_t index) const
{
    static const Window88Row s_None{};
    return index >= 0 && index < rowCount ? rows[index] : s_None;
}

void PackOfferActivity::AddRow(const Window88Row& row)
{
    if (rowCount < kMaxRows)
        rows[rowCount++] = row;
}

uint16_t PackOfferActivity::OfferIdAt(int32_t place) const
{
    return place >= 0 && place < PlaceCount() ? static_cast<uint16_t>(link.items->At(place).value & 0xFFFF) : 0;
}

OfferRecord PackOfferActivity::OfferAt(int32_t place) const
{
    return ActivityTables::get_Instance()->GetOfferRecord(OfferIdAt(place));
}

bool PackOfferActivity::IsBought(const OfferRecord& offer)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    switch (offer.doneKind)
    {
    case 2: return player->IsFlagSet(offer.doneId);
    case 3:
    {
        const int32_t slot = player->FindCounter(offer.doneId);
        return slot >= 0 && player->GetCounterSlot(slot).value == offer.doneValue;
    }
    default: return false;
    }
}

bool PackOfferActivity::SendPurchase()
{
    bought = selected;
    auto* body = System::ArrayOf<uint8_t>::New(1);
    body->At(0) = selected;
    ActivityMgr::get_Instance()->SendMsg15_4(def.id, body, 0, 1);
    return true;
}

void TierPackActivity::InitTier(Window88Entry* value)
{
    Init(value);
    if (value != nullptr && value->activity != nullptr)
        endTime = value->activity->GetEndTime();
}

void TierPackActivity::Evaluate()
{
    firstFree = true;
    ClearRows();
    const uint16_t level = Privilege();
    for (int32_t place = 0; place < PlaceCount(); ++place)
    {
        if (OfferIdAt(place) == 0)
            continue;
        const OfferRecord offer = OfferAt(place);
        Window88Row row{place, 0, LabelOf(kTierLabelText, offer.minValue)};
        if (level < offer.minValue)
            row.greyed = 1;
        else if (IsBought(offer))
            row.greyed = 1;
        else
        {
            state = 2;
            if (place == GetHubSelectedRow())
            {
                selected = static_cast<uint8_t>(place);
                firstFree = false;
            }
            else if (firstFree)
            {
                selected = static_cast<uint8_t>(place);
                firstFree = false;
            }
        }
        AddRow(row);
    }
    if (endTime < DataMgr::get_Instance()->GetServerNow())
    {
        expired = true;
        state = 3;
    }
}

bool TierPackActivity::Participate()
{
    if (expired)
    {
        TextUtil::ShowTip(ActivityMgr::kTipStyle, TextUtil::GetText(kPackClosedText));
        return false;
    }
    const OfferRecord offer = OfferAt(selected);
    if (Privilege() < offer.minValue)
    {
        TextUtil::ShowTip(ActivityMgr::kTipStyle, TextUtil::GetText(kTierTooLowText));
        return false;
    }
    if (IsBought(offer))
        return false;
    if (PackResource1() < offer.price)
    {
        ShowNotEnough(0, 1);
        return false;
    }
    return SendPurchase();
}

void TierPackActivity::Tick()
{
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    if (endTime < now)
        expired = true;
    if (expired)
    {
        state = 3;
        if (entry != nullptr)
            entry->SetState(3);
    }
    if (ActivityWindow* window = ActivityWindow::GetLoaded())
        window->SetText(1, GameUtil::FormatDaysAndClock(now, endTime));
}

void LevelPackActivity::Evaluate()
{
    firstFree = true;
    ClearRows();
    int32_t boughtCount = 0;
    const uint16_t level = PackLevel();
    for (int32_t place = 0; place < PlaceCount(); ++place)
    {
        if (OfferIdAt(place) == 0)
            continue;
        const OfferRecord offer = OfferAt(place);
        Window88Row row{place, 0, LabelOf(kLevelLabelText, offer.minValue)};
        if (level < offer.minValue)
            row.greyed = 1;
        else if (IsBought(offer))
        {
            row.greyed = 1;
            ++boughtCount;
        }
        else
        {
            state = 2;
            if (firstFree)
            {
                selected = static_cast<uint8_t>(place);
                firstFree = false;
            }
            if (level >= offer.minValue && level < offer.maxValue)
                selected = static_cast<uint8_t>(place);
        }
        AddRow(row);
    }
    if (GetRowCount() == boughtCount)
        state = 3;
    else if (firstFree)
    {
        selected = static_cast<uint8_t>(boughtCount - 1 > 0 ? boughtCount - 1 : 0);
        firstFree = false;
    }
    if (selected == 0 && level < OfferAt(0).minValue)
        state = 3;
}

int32_t LevelPackActivity::AmountDue(const OfferRecord& offer, uint16_t level)
{
    return level < offer.maxValue ? offer.price : offer.basePrice;
}

bool LevelPackActivity::Participate()
{
    const OfferRecord offer = OfferAt(selected);
    const uint16_t level = PackLevel();
    if (level < offer.minValue || IsBought(offer))
        return false;
    if (PackResource1() < AmountDue(offer, level))
    {
        ShowNotEnough(0, 1);
        return false;
    }
    return SendPurchase();
}

void LevelPackActivity::NoteOldLevel(int32_t level)
{
    if (level != 0 && promptLevel == kNoLevel)
        promptLevel = static_cast<uint16_t>(level);
}

bool LevelPackActivity::PromptNewBand()
{
    ActivityTables* tables = ActivityTables::get_Instance();
    def = tables->GetActivityDefById(kActivityId);
    link = tables->GetLinkRow(def.linkId);
    const uint16_t level = PackLevel();
    for (int32_t place = 0; place < PlaceCount(); ++place)
    {
        if (OfferIdAt(place) == 0)
            continue;
        const OfferRecord offer = OfferAt(place);
        if (level < offer.minValue || level >= offer.maxValue)
            continue;
        if (promptLevel >= offer.minValue)
            return false;
        promptLevel = kNoLevel;
        if (s_BandPrompt != nullptr)
            s_BandPrompt(offer.maxValue);
        else
            ShowBandPrompt(offer.maxValue);
        return true;
    }
    return false;
}

void LevelPackActivity::ShowBandPrompt(uint16_t maxValue)
{
    auto* open = static_cast<DialogCallback*>(
        System::Delegate::Of<&LevelPackActivity::OpenFromPrompt>(Runtime::ClassOf<DialogCallback>(), nullptr));
    System::String* text = System::String::Concat(TextUtil::GetText(kBandPromptText),
                                                  System::String::NewUtf8(std::to_string(maxValue).c_str()));
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kBandPromptTitle), text, nullptr, 0, open, 0,
                                                   TextUtil::GetText(kBandPromptLabel), kBandPromptAlignment);
}

void LevelPackActivity::OpenFromPrompt(System::Object*, int32_t)
{
    Window88Mgr::get_Instance()->OpenAt(kKind);
}

namespace
{
template <class Pack, void (Pack::*Action)()>
NuvraEngine::Events::EngineAction* ActionOf(Pack* target)
{
    return static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Action>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), target));
}

System::String* TextAndNumber(uint32_t textId, System::String* number)
{
    return System::String::Concat(TextUtil::GetText(textId), number);
}
} // namespace

// The window's fixed styling of the offers (colours as red, green, blue, alpha bytes).
void PackOfferActivity::StylePackWindow(ActivityWindow* window, int32_t kind)
{
    const NuvraEngine::Color gold = ActivityWindow::ColorOf(247, 242, 83, 255);
    const NuvraEngine::Color mint = ActivityWindow::ColorOf(168, 255, 185, 200);
    window->SetTextColor(1, gold);
    window->SetImageColor(1, ActivityWindow::ColorOf(17, 34, 31, 255));
    window->SetImageColor(3, ActivityWindow::ColorOf(148, 117, 97, 143));
    window->SetImageRotation(3, 3, 180.0f);
    window->SetImageColor(4, ActivityWindow::ColorOf(254, 254, 164, 200));
    if (kind == TierPackActivity::kKind)
        window->SetImageColor(5, ActivityWindow::ColorOf(181, 128, 189, 255));
    window->SetImageColor(6, ActivityWindow::ColorOf(255, 0, 0, 255));
    window->SetImageColor(7, ActivityWindow::ColorOf(61, 150, 95, 255));
    if (kind == TierPackActivity::kKind)
    {
        window->SetTextStyle(2, 18, 1);
        window->SetTextColor(2, gold);
    }
    window->SetTextStyle(3, 22, 4);
    window->SetTextColor(3, gold);
    window->SetTextColor(4, mint);
    window->SetTextStyle(5, 36);
    window->SetTextColor(5, gold);
    window->SetTextStyle(6, 20, kind == TierPackActivity::kKind ? 1 : 4, 1.0f);
    window->SetTextColor(6, mint);
}

void PackOfferActivity::PublishOfferOptions(void (*callback)(System::Object* target, int32_t index))
{
    auto* options = System::ArrayOf<ActivityOption>::New(GetRowCount());
    for (int32_t i = 0; i < GetRowCount(); ++i)
        options->At(i) = ActivityOption{GetRow(i).index, GetRow(i).greyed, GetRow(i).label};
    Window88Mgr::get_Instance()->PublishOptions(options, callback, this);
}

void PackOfferActivity::ShowBuyButton(ActivityWindow* window, bool done, NuvraEngine::Events::EngineAction* action)
{
    window->SetButtonText(1, TextUtil::GetText(done ? kBoughtLabel : kBuyLabel));
    window->SetButtonSprite(1, System::String::NewUtf8(done ? ActivityWindow::kDisabledButtonSprite
                                                            : ActivityWindow::kEnabledButtonSprite));
    window->SetButtonClick(1, action);
}

void PackOfferActivity::FillGoodsSlot(const OfferRecord& offer)
{
    ActivityWindow* window = ActivityWindow::GetLoaded();
    TableEntryRecord* record = TableEntryRecord::FromRow(offer.ItemId(), offer.ItemCount());
    if (window == nullptr || record->get_Id() == 0)
        return;
    window->SetSlotItem(1, record->get_Id(), record->get_Quality());
    window->SetSlotClick(1, ActionOf<PackOfferActivity, &PackOfferActivity::ShowGoodsTip>(this));
    const uint8_t kind = record->get_Kind();
    if (kind == TableEntryRecord::kSetKind)
        window->SetSlotCountText(1, FormatActivityText(kSetCountText, int32_t{1}));
    else if (TableEntryRecord::IsEquipKind(kind) || kind == 15)
        window->SetSlotCountText(1, System::String::NewUtf8(""));
    else
        window->SetSlotCount(1, offer.ItemCount());
    window->SetSlotKindMark(1, kind);
    window->SetText(3, record->get_Name());
}

void PackOfferActivity::ShowGoodsTip()
{
    ItemTipMgr* tips = ItemTipMgr::get_Instance();
    tips->set_Record(TableEntryRecord::FromRow(OfferAt(selected).ItemId(), 1));
    tips->Show(ItemTipMode::Normal);
}

void TierPackActivity::Show()
{
    SelectOption(selected);
    PublishOfferOptions(&TierPackActivity::OnOptionClicked);
    if (ActivityWindow* window = ActivityWindow::GetLoaded())
        StylePackWindow(window, kKind);
}

void TierPackActivity::OnOptionClicked(System::Object* target, int32_t index)
{
    static_cast<TierPackActivity*>(target)->SelectOption(index);
}

void TierPackActivity::SelectOption(int32_t index)
{
    const uint8_t place = static_cast<uint8_t>(GetRow(index).index & 0xFF);
    Window88Mgr::get_Instance()->SetSelectedOption(place);
    const OfferRecord offer = OfferAt(place);
    selected = place;
    ActivityWindow* window = ActivityWindow::GetLoaded();
    if (window == nullptr)
        return;
    FillGoodsSlot(offer);
    const uint16_t tier = Privilege();
    window->SetText(4, TextAndNumber(kFullPriceText, GameUtil::FormatTenThousands(static_cast<uint32_t>(offer.basePrice))));
    window->SetText(5, TextAndNumber(kBandPriceText, GameUtil::FormatTenThousands(static_cast<uint32_t>(offer.price))));
    window->SetText(2, TextAndNumber(kTierNeededText, System::String::NewUtf8(std::to_string(offer.minValue).c_str())));
    ShowBuyButton(window, tier >= offer.minValue && IsBought(offer), ActionOf<TierPackActivity, &TierPackActivity::Buy>(this));
    window->SetText(6, FormatActivityText(kTierText, offer.minValue, tier));
    if (Window88Mgr::GetView().refreshList != nullptr)
        Window88Mgr::GetView().refreshList(1);
}

void LevelPackActivity::Show()
{
    SelectOption(selected);
    PublishOfferOptions(&LevelPackActivity::OnOptionClicked);
    if (ActivityWindow* window = ActivityWindow::GetLoaded())
        StylePackWindow(window, kKind);
}

void LevelPackActivity::OnOptionClicked(System::Object* target, int32_t index)
{
    static_cast<LevelPackActivity*>(target)->SelectOption(index);
}

void LevelPackActivity::SelectOption(int32_t index)
{
    const uint8_t place = static_cast<uint8_t>(GetRow(index).index & 0xFF);
    Window88Mgr::get_Instance()->SetSelectedOption(place);
    const OfferRecord offer = OfferAt(place);
    if (PackLevel() < offer.minValue)
    {
        TextUtil::ShowTip(ActivityMgr::kTipStyle, TextUtil::GetText(kTooLowText));
        return;
    }
    selected = place;
    ActivityWindow* window = ActivityWindow::GetLoaded();
    if (window == nullptr)
        return;
    FillGoodsSlot(offer);
    const uint16_t level = PackLevel();
    const bool inBand = offer.minValue <= level && level < offer.maxValue;
    window->SetImageActive(6, inBand);
    System::String* full = GameUtil::FormatTenThousands(static_cast<uint32_t>(offer.basePrice));
    if (inBand)
    {
        window->SetText(4, FormatActivityText(kFullPriceText, full));
        window->SetText(5, FormatActivityText(kBandPriceText, GameUtil::FormatTenThousands(static_cast<uint32_t>(offer.price))));
        window->SetText(6, FormatActivityText(kBandText, offer.minValue, offer.maxValue));
    }
    else
    {
        window->SetText(4, System::String::NewUtf8(""));
        window->SetText(5, FormatActivityText(kOutOfBandPriceText, full));
        window->SetText(6, TextUtil::GetText(kOutOfBandText));
    }
    ShowBuyButton(window, level >= offer.minValue && IsBought(offer), ActionOf<LevelPackActivity, &LevelPackActivity::Buy>(this));
    window->SetText(1, FormatActivityText(kLevelText, offer.maxValue, level));
    if (Window88Mgr::GetView().refreshList != nullptr)
        Window88Mgr::GetView().refreshList(1);
}

void PackOfferActivity::RegisterClass(Runtime::ClassBuilder<PackOfferActivity>& builder)
{
    builder.Field("state", &PackOfferActivity::state);
    builder.Field("entry", &PackOfferActivity::entry);
    builder.Field("def", &PackOfferActivity::def);
    builder.Field("link", &PackOfferActivity::link);
    builder.Field("firstFree", &PackOfferActivity::firstFree);
    builder.Field("selected", &PackOfferActivity::selected);
    builder.Field("bought", &PackOfferActivity::bought);
}
