/*
 * Runs two kinds of pack offer, one gated by the player's tier and one by level, on a common base
 * that holds the rows, the selection and the purchase. Init takes the definition and link row from
 * the entry, Evaluate then rebuilds the rows and picks a place, and Show publishes that choice.
 * Clicks come back through SelectOption, which sets the place Participate later checks and sends.
 * Selection and purchase work with places in the link row, which can differ from row numbers, so
 * Evaluate has to run before rows are shown or clicked.
 */
#include "game/features/activities/PackOfferActivity.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/ActivityText.h"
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
    // The state starts at active, and Evaluate raises it. With a null entry or one without an
    // activity, def and link keep the values they had.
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
    // Rows beyond kMaxRows are dropped without notice, which keeps the write inside the array.
    if (rowCount < kMaxRows)
        rows[rowCount++] = row;
}

uint16_t PackOfferActivity::OfferIdAt(int32_t place) const
{
    // The offer id is the low 16 bits of the item's value: 0x00030041 gives 0x0041, which is 65. A
    // place outside the link row gives 0, the same as an empty place, and the evaluating loops
    // skip it.
    return place >= 0 && place < PlaceCount() ? static_cast<uint16_t>(link.items->At(place).value & 0xFFFF) : 0;
}

OfferRecord PackOfferActivity::OfferAt(int32_t place) const
{
    return ActivityTables::get_Instance()->GetOfferRecord(OfferIdAt(place));
}

bool PackOfferActivity::IsBought(const OfferRecord& offer)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The offer itself says how its purchase is recorded: kind 2 by a player flag, kind 3 by a
    // counter. Any other kind is never taken as bought.
    switch (offer.doneKind)
    {
    case 2: return player->IsFlagSet(offer.doneId);
    case 3:
    {
        const int32_t slot = player->FindCounter(offer.doneId);
        // A counter the player does not have means not bought. The value must match exactly: with
        // doneValue 3, a counter at 2 does not count as bought.
        return slot >= 0 && player->GetCounterSlot(slot).value == offer.doneValue;
    }
    default: return false;
    }
}

bool PackOfferActivity::SendPurchase()
{
    // The place sent is kept apart from selected, which another click can move before the reply
    // arrives.
    bought = selected;
    auto* body = System::ArrayOf<uint8_t>::New(1);
    // The body is the place in the link row, not the offer id. The true result means that the
    // request was sent, not that it was accepted.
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
        // The row stores its place because empty places get no row: with offer ids 5, 0 and 7,
        // rows 0 and 1 carry places 0 and 2.
        Window88Row row{place, 0, LabelOf(kTierLabelText, offer.minValue)};
        // Greyed rows are still added below, so packs out of reach and packs already bought stay
        // in the list.
        if (level < offer.minValue)
            row.greyed = 1;
        else if (IsBought(offer))
            row.greyed = 1;
        else
        {
            state = 2;
            // The row selected in the hub wins over the first free one. With places 0, 1 and 2
            // free and row 1 selected there, place 0 is taken first, place 1 replaces it, and
            // place 2 is passed over because firstFree is already false. If the hub's row is not
            // free, the first free place stays.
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
    // This comes after the loop so that expiry overrides the state 2 a free pack has set. At
    // exactly the end time the offer is still open.
    if (endTime < DataMgr::get_Instance()->GetServerNow())
    {
        expired = true;
        state = 3;
    }
}

bool TierPackActivity::Participate()
{
    // The checks run from the general to the particular, and the first that fails decides what the
    // player sees: a tip for an expired offer or a tier too low, nothing for a pack already
    // bought, and the shortage prompt for too little of resource 1. Holding exactly the price is
    // enough.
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
    // Once set, expired stays set through later ticks, even if the server time read then were
    // earlier.
    if (endTime < now)
        expired = true;
    if (expired)
    {
        state = 3;
        // The entry is told directly, since the end can pass while no refresh is running.
        if (entry != nullptr)
            entry->SetState(3);
    }
    Window88Mgr* hub = Window88Mgr::get_Instance();
    if (hub->HasLoadedView())
        hub->PageChanges().Fire({Window88PageChange::What::TimeLeft, GameUtil::FormatDaysAndClock(now, endTime)});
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
            // The first free pack is only a fallback; a free pack whose band holds the level
            // replaces it. At level 25 with bands 10-20, 20-30 and 30-40, place 0 is taken first,
            // then place 1, and place 2 is greyed. The upper end is exclusive, so level 20 belongs
            // to the second band alone.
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
    // Packs above the level have rows but are not counted as bought, so the activity is finished
    // only when every listed pack is bought. An empty list also counts as finished, as 0 equals 0.
    if (GetRowCount() == boughtCount)
        state = 3;
    else if (firstFree)
    {
        // Nothing is free, but some packs are still above the level. The number bought gives the
        // place, never below 0: two bought give place 1, none gives place 0.
        selected = static_cast<uint8_t>(boughtCount - 1 > 0 ? boughtCount - 1 : 0);
        firstFree = false;
    }
    // Below the first pack's minimum level nothing can be bought yet, so the activity is reported
    // as state 3.
    if (selected == 0 && level < OfferAt(0).minValue)
        state = 3;
}

int32_t LevelPackActivity::AmountDue(const OfferRecord& offer, uint16_t level)
{
    // The lower price holds until the level reaches maxValue: with maxValue 30, level 29 pays
    // price and level 30 pays basePrice. The lower bound is not tested here; Participate has
    // already refused a level below it.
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
    // Only the first level noted since the last prompt is kept. Over the steps 8 to 9 to 10 it
    // stays 8, so PromptNewBand compares with where the player started.
    if (level != 0 && promptLevel == kNoLevel)
        promptLevel = static_cast<uint16_t>(level);
}

bool LevelPackActivity::PromptNewBand()
{
    ActivityTables* tables = ActivityTables::get_Instance();
    // The definition and link row are read from the tables by activity id, so the prompt works
    // even if Init has not been given an entry.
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
        // An old level already inside or above this band's start means that the band is not new.
        // For band 20-30, an old level of 18 prompts at level 21, while an old level of 20 does
        // not.
        if (promptLevel >= offer.minValue)
            return false;
        // Clearing the old level lets NoteOldLevel record a fresh starting point for the next
        // band.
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
    // The callback is static and bound to no target, so the dialog does not depend on this object.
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
// The method is a template argument, so each page action gets its own typed wrapper around a
// member function, bound to the given object.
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

void PackOfferActivity::StylePackWindow(int32_t kind)
{
    Window88Mgr* hub = Window88Mgr::get_Instance();
    Window88PageChange change{Window88PageChange::What::PackShown};
    change.kind = kind;
    hub->PageChanges().Fire(change);
}

void PackOfferActivity::PublishOfferOptions(void (*callback)(System::Object* target, int32_t index))
{
    auto* options = System::ArrayOf<ActivityOption>::New(GetRowCount());
    for (int32_t i = 0; i < GetRowCount(); ++i)
        options->At(i) = ActivityOption{GetRow(i).index, GetRow(i).greyed, GetRow(i).label};
    // The callback is static and gets this object back as its target. SelectOption reads the index
    // it receives as a row number and looks up the place from the row.
    Window88Mgr::get_Instance()->PublishOptions(options, callback, this);
}

void PackOfferActivity::ShowPage(const PackOfferPage& page)
{
    Window88PageChange change{Window88PageChange::What::PackOfferSelected};
    // The page is a local of SelectOption, so the pointer is valid only until that call ends. A
    // listener that needs the values later has to copy them.
    change.packPage = &page;
    Window88Mgr::get_Instance()->PageChanges().Fire(change);
}

void PackOfferActivity::FillGoodsSlot(const OfferRecord& offer, PackOfferPage& page)
{
    TableEntryRecord* record = TableEntryRecord::FromRow(offer.ItemId(), offer.ItemCount());
    // Without a matching item the page's goods fields stay at their defaults, and no click is set.
    if (record->get_Id() == 0)
        return;
    page.goodsId = record->get_Id();
    page.goodsQuality = record->get_Quality();
    page.goodsClick = ActionOf<PackOfferActivity, &PackOfferActivity::ShowGoodsTip>(this);
    const uint8_t kind = record->get_Kind();
    page.goodsKind = kind;
    // The count takes one of three forms: a set shows a text with a fixed 1, equipment and kind 15
    // show an empty text, and everything else passes the offer's number.
    if (kind == TableEntryRecord::kSetKind)
        page.goodsCountText = FormatActivityText(kSetCountText, int32_t{1});
    else if (TableEntryRecord::IsEquipKind(kind) || kind == 15)
        page.goodsCountText = System::String::NewUtf8("");
    else
        page.goodsCount = offer.ItemCount();
    page.goodsName = record->get_Name();
}

void PackOfferActivity::ShowGoodsTip()
{
    ItemTipMgr* tips = ItemTipMgr::get_Instance();
    // The record is built from the place selected at the time of the click, with a count of 1
    // whatever the offer holds.
    tips->set_Record(TableEntryRecord::FromRow(OfferAt(selected).ItemId(), 1));
    tips->Show(ItemTipMode::Normal);
}

void TierPackActivity::Show()
{
    SelectOption(selected);
    PublishOfferOptions(&TierPackActivity::OnOptionClicked);
    if (Window88Mgr::get_Instance()->HasLoadedView())
        StylePackWindow(kKind);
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
    // The choice is stored before the view is checked, so Participate uses it even when no view is
    // loaded. A pack above the player's tier can be selected and viewed here; Participate is what
    // refuses it.
    selected = place;
    if (!Window88Mgr::get_Instance()->HasLoadedView())
        return;
    PackOfferPage page;
    FillGoodsSlot(offer, page);
    const uint16_t tier = Privilege();
    page.texts[4] = TextAndNumber(kFullPriceText, GameUtil::FormatTenThousands(static_cast<uint32_t>(offer.basePrice)));
    page.texts[5] = TextAndNumber(kBandPriceText, GameUtil::FormatTenThousands(static_cast<uint32_t>(offer.price)));
    page.texts[2] = TextAndNumber(kTierNeededText, System::String::NewUtf8(std::to_string(offer.minValue).c_str()));
    page.buyDone = tier >= offer.minValue && IsBought(offer);
    page.buyClick = ActionOf<TierPackActivity, &TierPackActivity::Buy>(this);
    page.texts[6] = FormatActivityText(kTierText, offer.minValue, tier);
    ShowPage(page);
    // The list callback is optional and runs after the page has been published.
    if (Window88Mgr::GetView().refreshList != nullptr)
        Window88Mgr::GetView().refreshList(1);
}

void LevelPackActivity::Show()
{
    SelectOption(selected);
    PublishOfferOptions(&LevelPackActivity::OnOptionClicked);
    if (Window88Mgr::get_Instance()->HasLoadedView())
        StylePackWindow(kKind);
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
    // Unlike a tier pack, a pack above the level is refused at selection. Because selected has not
    // changed yet, a later purchase still means the previous pack.
    if (PackLevel() < offer.minValue)
    {
        TextUtil::ShowTip(ActivityMgr::kTipStyle, TextUtil::GetText(kTooLowText));
        return;
    }
    selected = place;
    if (!Window88Mgr::get_Instance()->HasLoadedView())
        return;
    PackOfferPage page;
    FillGoodsSlot(offer, page);
    const uint16_t level = PackLevel();
    // This is the test AmountDue relies on, with the lower bound added, so the page shows the
    // reduced price exactly where a buyer would pay it.
    const bool inBand = offer.minValue <= level && level < offer.maxValue;
    page.setsBandImage = true;
    page.bandImageActive = inBand;
    System::String* full = GameUtil::FormatTenThousands(static_cast<uint32_t>(offer.basePrice));
    if (inBand)
    {
        page.texts[4] = FormatActivityText(kFullPriceText, full);
        page.texts[5] = FormatActivityText(kBandPriceText, GameUtil::FormatTenThousands(static_cast<uint32_t>(offer.price)));
        page.texts[6] = FormatActivityText(kBandText, offer.minValue, offer.maxValue);
    }
    else
    {
        // Outside the band only the full price applies. It moves to the second price line, and the
        // first is set to an empty text.
        page.texts[4] = System::String::NewUtf8("");
        page.texts[5] = FormatActivityText(kOutOfBandPriceText, full);
        page.texts[6] = TextUtil::GetText(kOutOfBandText);
    }
    page.buyDone = level >= offer.minValue && IsBought(offer);
    page.buyClick = ActionOf<LevelPackActivity, &LevelPackActivity::Buy>(this);
    page.texts[1] = FormatActivityText(kLevelText, offer.maxValue, level);
    ShowPage(page);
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
