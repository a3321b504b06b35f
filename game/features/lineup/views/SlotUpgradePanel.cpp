/*
 * Shows one upgrade slot at a time and carries two paid requests from click to result: raising a
 * slot's level and buying a slot. Each request goes out with a callback on the panel, and its
 * answer is kept in fields that the next step reads. A level upgrade runs from the click through
 * two independent answers, a dialog and a balance test to the performed action, which then updates
 * the local slot and redraws. BindButtons must run first, because it wires the clicks and names
 * the panel that receives quote replies. Replies from the server reach static handlers, which find
 * the panel through s_Bound.
 */
#include "game/features/lineup/views/SlotUpgradePanel.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/ColorTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>

namespace
{
// ShowSlot tests its index against kSlotCount and then hands it to LineupMgr, so the two counts
// must agree or that test would admit or reject the wrong slots.
static_assert(SlotUpgradePanel::kSlotCount == LineupMgr::kUpgradeSlotCount, "one view per upgrade slot");

// Takes 64 bits so that a full unsigned 32-bit amount prints without turning negative.
System::String* PanelNumber(int64_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

// Wraps a member function of the panel as a runtime delegate. The static_cast is not checked at
// run time, so the caller must name a Delegate type whose signature matches Method.
template <auto Method, class Delegate>
Delegate* PanelCallback(SlotUpgradePanel* panel)
{
    return static_cast<Delegate*>(System::Delegate::Of<Method>(Runtime::ClassOf<Delegate>(), panel));
}

// Level names are consecutive texts: level 2 gives 68702 + 2 = 68704. The bound matters because
// level 4 would reach 68706, which is the message for a raised level.
System::String* LevelName(uint8_t level)
{
    return level <= SlotUpgradePanel::kMaxLevel ? TextUtil::GetText(SlotUpgradePanel::kFirstLevelName + level)
                                                : TextUtil::GetEmptyText();
}

uint32_t HeldOf(uint8_t resource)
{
    return PlayerDataMgr::get_Instance()->GetResourceAmount(resource);
}

// Uses the engine's own conversion to bool rather than a pointer comparison. The helpers below
// call it before touching a widget, so one missing from the prefab is skipped.
bool PanelLive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void SetPanelText(NuvraEngine::UI::Text* widget, System::String* text)
{
    if (PanelLive(widget))
        widget->set_text(text);
}

// Compares the object's own active flag first, so SetActive is called only when the state really
// changes.
void ShowPanelObject(NuvraEngine::GameObject* object, bool shown)
{
    if (PanelLive(object) && object->get_activeSelf() != shown)
        object->SetActive(shown);
}

// Switches the whole object that carries the text, not just the text component.
void ShowPanelTextObject(NuvraEngine::UI::Text* widget, bool shown)
{
    if (PanelLive(widget))
        ShowPanelObject(widget->get_gameObject(), shown);
}

// The button's click runs the panel's method alone: the listeners bound before are removed.
template <auto Method>
void BindPanelClick(NuvraEngine::UI::Button* button, SlotUpgradePanel* panel)
{
    if (!PanelLive(button))
        return;
    NuvraEngine::Events::EngineEvent* click = button->get_onClick();
    // Clearing first lets BindButtons run again on the same button; otherwise each further bind
    // would add a listener and one click would run the method several times.
    click->RemoveAllListeners();
    click->AddListener(PanelCallback<Method, NuvraEngine::Events::EngineAction>(panel));
}
} // namespace

void SlotUpgradeView::RegisterClass(Runtime::ClassBuilder<SlotUpgradeView>& builder)
{
    builder.Field("highlight", &SlotUpgradeView::highlight, Runtime::kFieldPublic);
}

// The two colours and the per-slot arrays exist from construction. prices must be allocated here
// because GetPrice, OnPricesKnown and ConfirmSlotAction index it without a null test.
SlotUpgradePanel::SlotUpgradePanel()
    : firstColour(ColorTable::FromBytes(92, 255, 113, 255)), secondColour(ColorTable::FromBytes(223, 223, 223, 255)),
      slotBytes(System::ArrayOf<uint8_t>::New(kSlotCount)), slotObjects(System::ArrayOf<NuvraEngine::GameObject*>::New(kSlotCount)),
      prices(System::ArrayOf<uint32_t>::New(2))
{
    requirements = System::ArrayOf<uint8_t>::New(kSlotCount);
    glowEffects = System::ArrayOf<System::Object*>::New(kSlotCount);
}

// Finds the slot by comparing highlight pointers, not by reading selectedSlot. The early return on
// a null highlight is needed because a view without a highlight would otherwise match it.
int32_t SlotUpgradePanel::GetHighlightedSlot() const
{
    if (currentHighlight == nullptr || slotViews == nullptr)
        return -1;
    for (int32_t i = 0; i < slotViews->GetLength(); ++i)
        if (slotViews->At(i) != nullptr && slotViews->At(i)->highlight == currentHighlight)
            return i;
    return -1;
}

// Index 0 is the price of action 13 and index 1 that of action 121, in the order OnPricesKnown
// stores them. Other indexes give 0.
uint32_t SlotUpgradePanel::GetPrice(int32_t index) const
{
    return index == 0 || index == 1 ? prices->At(index) : 0;
}

FormationWindow* SlotUpgradePanel::GetOwnerWindow()
{
    if (NuvraEngine::Object::op_Implicit(owner))
        return owner;
    // The stale pointer is dropped before the lookup, so a failed lookup returns null and not a
    // window that is gone.
    owner = nullptr;
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    FormationWindow* window = nullptr;
    if (ui != nullptr && ui->TryGetWindow(kWindowId, window))
        owner = window;
    return owner;
}

// Takes over the static binding, wires the three buttons and, if the window asks for a refresh,
// requests both action prices. The redraw then happens in OnPricesKnown, not here.
void SlotUpgradePanel::BindButtons()
{
    if (s_Bound != this)
    {
        // The old handle is freed before its number is overwritten, since nothing else remembers
        // it. Binding the same panel again skips this block and keeps the existing handle.
        if (s_BoundHandle != 0)
            Runtime::GCHandle::Free(s_BoundHandle);
        s_BoundHandle = Runtime::GCHandle::New(this);
        s_Bound = this;
    }
    BindPanelClick<&SlotUpgradePanel::ReopenPicker>(pickButton, this);
    BindPanelClick<&SlotUpgradePanel::OnUpgradeClick>(upgradeButton, this);
    // A locked panel hides the third button instead of binding it.
    if (locked)
        ShowPanelObject(PanelLive(thirdButton) ? thirdButton->get_gameObject() : nullptr, false);
    else
        BindPanelClick<&SlotUpgradePanel::ConfirmGradeUpgrade>(thirdButton, this);
    FormationWindow* window = GetOwnerWindow();
    // SelectSlotAndPick clears upgradeRefresh, so a bind that finds it still false skips the price
    // request and the redraw that follows it.
    if (window == nullptr || !window->upgradeRefresh)
        return;
    auto* ids = System::ArrayOf<int32_t>::New(2);
    ids->At(0) = kSlotAction;
    ids->At(1) = kSecondAction;
    PaidActionMgr::get_Instance()->RequestMany(ids, PanelCallback<&SlotUpgradePanel::OnPricesKnown, IdsCallback>(this),
                                               false, System::ArrayOf<uint16_t>::New(0));
}

// A failed request leaves the earlier prices and the display as they were. The ids argument is
// ignored because both amounts are read back from PaidActionMgr by action id.
void SlotUpgradePanel::OnPricesKnown(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    PaidActionMgr* paid = PaidActionMgr::get_Instance();
    prices->At(0) = static_cast<uint32_t>(paid->GetCostAmount(kSlotAction));
    prices->At(1) = static_cast<uint32_t>(paid->GetCostAmount(kSecondAction));
    // The prices are stored before the redraw because the slots show the cost of action 13.
    Refresh();
    RefreshSlots();
    ShowSlot(selectedSlot);
}

// Moves the highlight, records the selection and fills the detail texts. An index outside 0 to 5
// changes nothing.
void SlotUpgradePanel::ShowSlot(int32_t index)
{
    if (index < 0 || index >= kSlotCount)
        return;
    // The old highlight has to go off before currentHighlight is replaced, or it would stay lit
    // with no pointer left to it. Showing the same slot again turns it off and back on.
    if (PanelLive(currentHighlight))
        currentHighlight->set_enabled(false);
    const UpgradeSlot slot = LineupMgr::get_Instance()->GetUpgradeSlot(index);
    const LineupTables* tables = LineupTables::get_Instance();
    const UpgradeSlotRecord record = tables->GetSlotRecord(slot.recordId);
    SetPanelText(slotNameText, TextUtil::GetText(record.nameTextId));
    // The views come from the prefab, so the array may be null or short and an entry may be null;
    // the slot is then shown without a highlight.
    SlotUpgradeView* view = slotViews != nullptr && index < slotViews->GetLength() ? slotViews->At(index) : nullptr;
    currentHighlight = view != nullptr ? view->highlight : nullptr;
    if (PanelLive(currentHighlight))
        currentHighlight->set_enabled(true);
    // Stored before the locked branch returns, so the pick and upgrade buttons act on this slot
    // either way.
    selectedSlot = static_cast<uint8_t>(index);
    if (locked)
    {
        SetPanelText(firstInfoText, TextUtil::GetText(kLockedText));
        // Hidden here and shown again on the unlocked path, so the second line does not keep text
        // from an earlier slot.
        ShowPanelTextObject(secondInfoText, false);
        return;
    }
    SetPanelText(firstInfoText, SlotBonusText(index));
    SetPanelText(secondInfoText, UnitBonusText(index));
    ShowPanelTextObject(secondInfoText, true);
    // The requirement, level line and stars are updated only while their area is visible, parents
    // included. Otherwise they keep their previous content until a later ShowSlot.
    if (!PanelLive(requirementArea) || !requirementArea->get_activeInHierarchy())
        return;
    const uint16_t value = record.RequirementValue();
    System::String* requirement = TextUtil::GetEmptyText();
    // The kind decides how the value is read: for kind 2 it is the id of a linked record whose
    // name is shown, for kind 1 only its low byte picks the text, so 0x0103 counts as 3. Other
    // kinds leave the line empty.
    switch (record.RequirementKind())
    {
    case 2:
        requirement = System::String::Concat(TextUtil::GetText(kRequirementText),
                                             TextUtil::GetText(tables->GetLinkedRecord(value).nameTextId));
        break;
    case 1:
        requirement = System::String::Concat(TextUtil::GetText(kRequirementText),
                                             GameUtil::GetTextPlus69961(value & 0xFF));
        break;
    default: break;
    }
    SetPanelText(requirementText, requirement);
    const uint16_t entryId = PlayerDataMgr::get_Instance()->GetUnitRow(slot.ownedRow).dataId;
    // A row whose dataId is 0 never meets the requirement, and the test stops there without
    // looking up a linked record.
    const bool met = entryId != 0 && tables->GetLinkedRecord(entryId).classId == value;
    // Unmet, the line takes the slot name's colour; without a name widget it keeps the colour it
    // has.
    if (PanelLive(requirementText))
        requirementText->set_color(met ? ColorTable::FromBytes(240, 240, 240, 255)
                                       : (PanelLive(slotNameText) ? slotNameText->get_color() : requirementText->get_color()));
    SetPanelText(levelText, System::String::Concat(TextUtil::GetText(kLevelText),
                                              TextUtil::Colorize(LevelName(slot.level), 1, 1, 0, 1)));
    if (stars == nullptr)
        return;
    // Stars are all hidden first because the slot shown before may have had more of them.
    for (int32_t i = 0; i < stars->GetLength(); ++i)
        ShowPanelObject(stars->At(i), false);
    // The <= gives level + 1 stars: level 0 lights one, level 2 lights indexes 0, 1 and 2. The
    // second condition stops at the end of a shorter array.
    for (int32_t i = 0; i <= slot.level && i < stars->GetLength(); ++i)
        ShowPanelObject(stars->At(i), true);
}

// The caller must pass a slot from 0 to 5, as the value is stored without a range test and the
// later placement uses it as the target.
void SlotUpgradePanel::SelectSlotAndPick(int32_t index)
{
    selectedSlot = static_cast<uint8_t>(index);
    if (FormationWindow* window = GetOwnerWindow())
        window->upgradeRefresh = false;
    // Window 16's pick for the slot: no pick pending, the panel's OnEntryPicked as its callback.
    EntryListMgr* entries = EntryListMgr::get_Instance();
    entries->SetPickPending(0);
    // The callback is installed before the window opens, so it is in place by the time the player
    // can pick.
    entries->SetPickCallback(static_cast<EntryPickCallback*>(
        System::Delegate::Of<&SlotUpgradePanel::OnEntryPicked>(Runtime::ClassOf<EntryPickCallback>(), this)));
    if (UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr)
    {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = kPickMode;
        ui->OpenWindow(kPickWindowId, args);
    }
}

void SlotUpgradePanel::OnEntryPicked(int32_t row)
{
    // A row the wire cannot carry is no pick.
    if (row < 0 || row > 255)
        return;
    // The range test above keeps this cast exact; without it row 300 would be sent as row 44.
    SendPlaceUnit(static_cast<uint8_t>(row));
}

// Starts the price request and the server quote side by side. Neither waits for the other, and the
// dialog opens from whichever answer comes last.
void SlotUpgradePanel::OnUpgradeClick()
{
    const UpgradeSlot slot = LineupMgr::get_Instance()->GetUpgradeSlot(selectedSlot);
    if (slot.level >= kMaxLevel)
    {
        PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(kMaxLevelText));
        return;
    }
    // Both flags are cleared before either request goes out, so leftovers of an earlier click
    // cannot open the dialog and an answer that arrives during the calls is not wiped.
    priceReady = false;
    quoteReady = false;
    RequestUpgradePrice(selectedSlot);
    SendCostQuery();
}

void SlotUpgradePanel::RequestUpgradePrice(int32_t slot)
{
    const uint8_t level = LineupMgr::get_Instance()->GetUpgradeSlot(slot).level;
    if (level >= kMaxLevel)
        return;
    // Kept in a field because the answer reads its cost by this id. Level 1 asks for action 143 +
    // 1 = 144, the step to level 2.
    pendingUpgradeAction = kFirstUpgradeAction + level;
    PaidActionMgr::get_Instance()->RequestOne(
        pendingUpgradeAction, PanelCallback<&SlotUpgradePanel::OnUpgradePriceKnown, IdsCallback>(this), true,
        static_cast<uint16_t>(slot));
}

// On failure priceReady stays false, so no dialog opens for this click even if the quote arrives.
void SlotUpgradePanel::OnUpgradePriceKnown(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    upgradePrice = static_cast<uint32_t>(PaidActionMgr::get_Instance()->GetCostAmount(pendingUpgradeAction));
    priceReady = true;
    OnPriceReady();
}

void SlotUpgradePanel::SendCostQuery()
{
    // The byte must be written before Send, which takes no payload argument and sends what the
    // codec holds.
    PacketCodec::WriteByte(selectedSlot);
    NetClient::Send(kQuoteGroup, kQuoteSubtype, true);
}

// Counterpart of OnPriceReady: each answer sets its own flag and tests the other's, so the order
// of arrival does not matter.
void SlotUpgradePanel::OnCostReply(int32_t value)
{
    quote = value;
    quoteReady = true;
    if (priceReady)
        ShowUpgradeDialog();
}

void SlotUpgradePanel::OnPriceReady()
{
    if (priceReady && quoteReady)
        ShowUpgradeDialog();
}

// Builds two cost lines of the form cost/held, for example 200/150 when 200 is needed and 150 is
// held. The dialog opens even when the player holds too little; the balance is tested after the
// confirm.
void SlotUpgradePanel::ShowUpgradeDialog()
{
    ++upgradeDialogs;
    const UpgradeSlot slot = LineupMgr::get_Instance()->GetUpgradeSlot(selectedSlot);
    auto held = [](int64_t cost, uint8_t resource) {
        return System::String::Concat(System::String::Concat(PanelNumber(cost), System::String::NewUtf8("/")),
                                      PanelNumber(HeldOf(resource)));
    };
    // The quote arrives as an unsigned value but is stored signed. The cast restores it, so
    // 3000000000, held as -1294967296, is shown as 3000000000 again.
    const CostLine quoteLine{nullptr, kQuoteResource, held(static_cast<uint32_t>(quote), kQuoteResource)};
    const CostLine priceLine{nullptr, kPriceResource, held(upgradePrice, kPriceResource)};
    PromptMgr::get_Instance()->ShowCostDialog(TextUtil::GetText(LineupTables::get_Instance()->GetSlotRecord(slot.recordId).nameTextId), System::String::Concat(TextUtil::GetText(kLevelText), LevelName(slot.level)),
                                              quoteLine, priceLine,
                                              PanelCallback<&SlotUpgradePanel::OnUpgradeConfirm, DialogCallback>(this),
                                              TextUtil::GetText(kConfirmLabel));
}

void SlotUpgradePanel::OnUpgradeConfirm(System::Object*, int32_t)
{
    PerformUpgrade(quote, upgradePrice);
}

// Tests the balances as they are at the confirm, not as they were when the dialog opened. Holding
// exactly the cost is enough, and the quote is tested first, so only its message appears when both
// are short.
void SlotUpgradePanel::PerformUpgrade(int32_t quoteValue, uint32_t price)
{
    PromptMgr* prompts = PromptMgr::get_Instance();
    if (HeldOf(kQuoteResource) < static_cast<uint32_t>(quoteValue))
    {
        prompts->ShowMessage(kTipStyle, TextUtil::GetText(kShortQuoteText));
        return;
    }
    if (HeldOf(kPriceResource) < price)
    {
        prompts->ShowMessage(kTipStyle, TextUtil::GetText(kShortPriceText));
        return;
    }
    // The slot and the quote are copied for the answer, because the player may select another slot
    // or receive a new quote before OnUpgradePerformed runs.
    upgradingSlot = selectedSlot;
    const uint8_t level = LineupMgr::get_Instance()->GetUpgradeSlot(selectedSlot).level;
    if (level >= kMaxLevel)
        return;
    performedQuote = static_cast<uint32_t>(quoteValue);
    // No payload: an empty body is detached, so no earlier request's bytes travel with it.
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(kFirstUpgradeAction + level, PacketCodec::GetDetached(),
                                                   PanelCallback<&SlotUpgradePanel::OnUpgradePerformed, ActionCallback>(this),
                                                   selectedSlot);
}

// Applies a successful upgrade locally. The effect plays on the slot that was upgraded, while the
// details redraw the slot selected now, which may be a different one.
void SlotUpgradePanel::OnUpgradePerformed(bool ok, int32_t)
{
    if (!ok)
        return;
    // The slot's next level is the server's now: raised here, and the quote paid out of resource 16.
    LineupMgr* lineups = LineupMgr::get_Instance();
    // This is a local copy, so the raised level takes effect only through SetUpgradeSlot, which
    // must come before the redraw reads the slot again.
    UpgradeSlot slot = lineups->GetUpgradeSlot(upgradingSlot);
    if (slot.level < kMaxLevel)
        ++slot.level;
    lineups->SetUpgradeSlot(upgradingSlot, slot);
    const uint32_t held = HeldOf(kQuoteResource);
    // Stops at 0 instead of wrapping: holding 10 with a quote of 25 gives 0, not a huge unsigned
    // number.
    PlayerDataMgr::get_Instance()->SetResourceAmount(kQuoteResource, held > performedQuote ? held - performedQuote : 0);
    PlayUpgradeEffect(upgradingSlot);
    PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(kUpgradedText));
    Refresh();
    RefreshSlots();
    ShowSlot(selectedSlot);
}

// Joins the text, the price of action 13, the separator, the held label and the held amount of
// resource 1. The slot number goes along with the dialog and comes back in OnSlotActionConfirm, so
// a change of selection meanwhile does not matter.
void SlotUpgradePanel::ConfirmSlotAction(int32_t slot)
{
    System::String* text = TextUtil::GetText(kSlotActionText);
    for (System::String* part : {PanelNumber(prices->At(0)), System::String::NewUtf8(kSeparator), TextUtil::GetText(kHeldText),
                                 PanelNumber(HeldOf(kSlotActionResource))})
        text = System::String::Concat(text, part);
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kSlotActionTitle), text, nullptr, 0,
                                                   PanelCallback<&SlotUpgradePanel::OnSlotActionConfirm, DialogCallback>(this),
                                                   slot, TextUtil::GetText(kConfirmLabel), 0);
}

void SlotUpgradePanel::OnSlotActionConfirm(System::Object*, int32_t slot)
{
    OnSlotActionAnswer(static_cast<uint8_t>(slot), true);
}

void SlotUpgradePanel::OnSlotActionAnswer(uint8_t slot, bool yes)
{
    if (!yes)
        return;
    // The slot byte is written first and then detached, so that GetDetached hands exactly this
    // payload to the action.
    PacketCodec::WriteByte(slot);
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(
        kSlotAction, PacketCodec::GetDetached(), PanelCallback<&SlotUpgradePanel::OnSlotActionPerformed, ActionCallback>(this), 0);
}

// Changes no slot and no amount itself; a failed action ends without a message.
void SlotUpgradePanel::OnSlotActionPerformed(bool ok, int32_t)
{
    if (!ok)
        return;
    // The slot opens with the server's next slot states (4/66).
    PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(kSlotOpenedText));
    Refresh();
}

void SlotUpgradePanel::OnQuoteMessage(Packet& packet)
{
    // The length is tested before the read and before the panel is looked up, so a reply shorter
    // than four bytes throws even when no panel is bound.
    if (packet.body.length - packet.body.position < 4)
        Runtime::Throw(Runtime::New<System::IO::EndOfStreamException>());
    const int32_t value = static_cast<int32_t>(PacketCodec::ReadUInt32(packet.body));
    SlotUpgradePanel* panel = s_Bound;
    // With no bound panel or with window 13 closed, the quote is read and dropped.
    if (panel != nullptr && panel->GetOwnerWindow() != nullptr)
        panel->OnCostReply(value);
}

// The three replies share group 4 and differ by subtype: 68 for the quote, 67 for the grade and 65
// for the placement.
void SlotUpgradePanel::RegisterHandlers()
{
    NetClient::RegisterHandler(kQuoteGroup, kQuoteSubtype, &OnQuoteMessage);
    NetClient::RegisterHandler(kQuoteGroup, kGradeSubtype, &OnGradeMessage);
    NetClient::RegisterHandler(kQuoteGroup, kPlaceSubtype, &OnPlaceMessage);
}

// kStored marks what comes with window 13's prefab, the widgets and the requirement table. The
// panel's own state, such as selectedSlot and quote, is registered without it.
void SlotUpgradePanel::RegisterClass(Runtime::ClassBuilder<SlotUpgradePanel>& builder)
{
    constexpr uint16_t kStored = Runtime::kFieldPublic;
    builder.Field("firstColour", &SlotUpgradePanel::firstColour);
    builder.Field("secondColour", &SlotUpgradePanel::secondColour);
    builder.Field("slotBytes", &SlotUpgradePanel::slotBytes);
    builder.Field("owner", &SlotUpgradePanel::owner);
    builder.Field("slotViews", &SlotUpgradePanel::slotViews, kStored);
    builder.Field("slotObjects", &SlotUpgradePanel::slotObjects, kStored);
    builder.Field("pickButton", &SlotUpgradePanel::pickButton, kStored);
    builder.Field("upgradeButton", &SlotUpgradePanel::upgradeButton, kStored);
    builder.Field("thirdButton", &SlotUpgradePanel::thirdButton, kStored);
    builder.Field("slotNameText", &SlotUpgradePanel::slotNameText, kStored);
    builder.Field("upgradeCostText", &SlotUpgradePanel::upgradeCostText, kStored);
    builder.Field("slotNames", &SlotUpgradePanel::slotNames, kStored);
    builder.Field("slotCostObjects", &SlotUpgradePanel::slotCostObjects, kStored);
    builder.Field("slotCosts", &SlotUpgradePanel::slotCosts, kStored);
    builder.Field("level50Group", &SlotUpgradePanel::level50Group, kStored);
    builder.Field("requirements", &SlotUpgradePanel::requirements, kStored);
    builder.Field("locked", &SlotUpgradePanel::locked);
    builder.Field("firstInfoText", &SlotUpgradePanel::firstInfoText, kStored);
    builder.Field("secondInfoText", &SlotUpgradePanel::secondInfoText, kStored);
    builder.Field("prices", &SlotUpgradePanel::prices);
    builder.Field("currentHighlight", &SlotUpgradePanel::currentHighlight);
    builder.Field("selectedSlot", &SlotUpgradePanel::selectedSlot);
    builder.Field("requirementArea", &SlotUpgradePanel::requirementArea, kStored);
    builder.Field("requirementText", &SlotUpgradePanel::requirementText, kStored);
    builder.Field("levelText", &SlotUpgradePanel::levelText, kStored);
    builder.Field("stars", &SlotUpgradePanel::stars, kStored);
    builder.Field("priceReady", &SlotUpgradePanel::priceReady);
    builder.Field("quoteReady", &SlotUpgradePanel::quoteReady);
    builder.Field("upgradePrice", &SlotUpgradePanel::upgradePrice);
    builder.Field("quote", &SlotUpgradePanel::quote);
    builder.Field("upgradingSlot", &SlotUpgradePanel::upgradingSlot);
    builder.Field("performedQuote", &SlotUpgradePanel::performedQuote);
    builder.Field("pendingSlot", &SlotUpgradePanel::pendingSlot);
    builder.Field("previousUnit", &SlotUpgradePanel::previousUnit);
    builder.Field("placedUnit", &SlotUpgradePanel::placedUnit);
    builder.Field("glowEffects", &SlotUpgradePanel::glowEffects);
    builder.Field("lastEffect", &SlotUpgradePanel::lastEffect);
    builder.Field("slotIcons", &SlotUpgradePanel::slotIcons, kStored);
    builder.Field("slotFrames", &SlotUpgradePanel::slotFrames, kStored);
    builder.Field("glowMarkers", &SlotUpgradePanel::glowMarkers, kStored);
    builder.Field("skillScrollList", &SlotUpgradePanel::skillScrollList, kStored);
}

void RegisterSlotUpgradeClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a repeated call, even one made while they run, returns at
    // once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Stored with window 13's prefab.
    constexpr uint32_t kStored = Runtime::kClassPublic | Runtime::kClassSerializable;
    Runtime::RegisterClass<SlotUpgradeView, System::Object>(game, "", "SlotUpgradeView", kStored);
    Runtime::RegisterClass<SlotUpgradePanel, System::Object>(game, "", "SlotUpgradePanel", kStored);
    // A plain struct without a runtime base class, so it is registered as a value type, unlike the
    // classes around it.
    Runtime::RegisterValueType<SkillListRow>(game, "", "SkillListRow");
    Runtime::RegisterClass<SlotSkillItem, NuvraEngine::MonoBehaviour>(game, "", "SlotSkillItem");
}
