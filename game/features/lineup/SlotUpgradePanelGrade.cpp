// The slot page's grade upgrade (item 6931's 4/67 or priced action 121) and the placing of a unit
// into a slot (4/65), with their replies.
#include "game/features/lineup/SlotUpgradePanel.h"

#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
// Carries a grade upgrade and a unit placement from the player's choice to the server's reply. An
// upgrade passes through an optional dialog into RequestGradeUpgrade, which either spends a held
// item with a direct packet or goes through PaidActionMgr in two steps, each continued by a
// callback built here. A placement is sent by SendPlaceUnit, which keeps the new and the old unit
// row in the panel; OnPlaceMessage later finds the bound panel and OnUnitPlaced uses those rows.
// They must therefore stay unchanged between request and reply.
template <auto Method, class Delegate>
Delegate* GradeCallback(SlotUpgradePanel* panel)
{
    return static_cast<Delegate*>(System::Delegate::Of<Method>(Runtime::ClassOf<Delegate>(), panel));
}

void GradeMessage(uint32_t text)
{
    PromptMgr::get_Instance()->ShowMessage(SlotUpgradePanel::kTipStyle, TextUtil::GetText(text));
}

// Decides both the cost label and the way the upgrade is requested, so the two agree as long as
// both use this one test.
bool HoldsGradeItem()
{
    return BagMgr::get_Instance()->CountOfId(SlotUpgradePanel::kGradeItem) != 0;
}

// Rows 0 and 255 both stand for no unit, so neither may be looked up or stored as one.
bool NamesUnit(uint8_t row)
{
    return row != 0 && row != 255;
}
} // namespace

// Grades below kFirstGradeFree are requested at once; from that grade on, nothing is requested
// until the dialog's handler runs.
void SlotUpgradePanel::ConfirmGradeUpgrade()
{
    const UpgradeSlot slot = LineupMgr::get_Instance()->GetUpgradeSlot(selectedSlot);
    LineupTables* tables = LineupTables::get_Instance();
    if (tables->GetAssistEffect(slot.recordId).grade < kFirstGradeFree)
    {
        RequestGradeUpgrade();
        return;
    }
    System::String* text = System::String::Concat(TextUtil::GetText(tables->GetSlotRecord(slot.recordId).nameTextId),
                                                  System::String::NewUtf8(kSeparator));
    text = System::String::Concat(text, TextUtil::GetText(kGradeConfirmText));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(
        TextUtil::GetText(kGradeTitle), text, nullptr, 0, nullptr, 0, nullptr,
        GradeCallback<&SlotUpgradePanel::OnGradeUpgradeConfirmed, DialogCallback>(this), 0, TextUtil::GetText(kConfirmLabel),
        4);
}

void SlotUpgradePanel::OnGradeUpgradeConfirmed(System::Object*, int32_t)
{
    RequestGradeUpgrade();
}

void SlotUpgradePanel::RequestGradeUpgrade()
{
    if (HoldsGradeItem())
    {
        // The slot byte must be written before Send, which is given only the group and subtype and
        // no body of its own.
        pendingSlot = selectedSlot;
        PacketCodec::WriteByte(selectedSlot);
        NetClient::Send(kQuoteGroup, kGradeSubtype, true);
        return;
    }
    // This only opens the paid route. The slot is written in PerformGradeUpgrade, once the
    // callback reports success.
    PaidActionMgr::get_Instance()->RequestOne(
        kSecondAction, GradeCallback<&SlotUpgradePanel::PerformGradeUpgrade, IdsCallback>(this), true, 0);
}

void SlotUpgradePanel::PerformGradeUpgrade(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    pendingSlot = selectedSlot;
    PacketCodec::WriteByte(selectedSlot);
    // The written slot byte has to be detached before GetDetached can hand it to PerformWithData
    // as the action's data.
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(
        kSecondAction, PacketCodec::GetDetached(),
        GradeCallback<&SlotUpgradePanel::OnGradeUpgradePerformed, ActionCallback>(this), 0);
}

// A failed action shows no message from here.
void SlotUpgradePanel::OnGradeUpgradePerformed(bool ok, int32_t)
{
    if (ok)
        GradeMessage(kGradePaidText);
}

void SlotUpgradePanel::RefreshUpgradeCost()
{
    if (!NuvraEngine::Object::op_Implicit(upgradeCostText))
        return;
    // A held item replaces the price with a fixed text, matching the route RequestGradeUpgrade
    // will take. Otherwise prices must already be filled, as its entry 1 is the upgrade price.
    if (HoldsGradeItem())
        upgradeCostText->set_text(TextUtil::GetText(kGradeItemText));
    else
        upgradeCostText->set_text(System::StringFormatter::Format(
            TextUtil::GetText(kGradeCostText),
            {System::String::NewUtf8(std::to_string(prices->At(1)).c_str())}));
}

void SlotUpgradePanel::SendPlaceUnit(uint8_t unitRow)
{
    // Read before the request goes out, because OnUnitPlaced needs the row that the new unit
    // displaces.
    previousUnit = LineupMgr::get_Instance()->GetUpgradeSlot(selectedSlot).ownedRow;
    placedUnit = unitRow;
    // The body is the slot first, then the unit row; swapping the writes would change the message.
    PacketCodec::WriteByte(selectedSlot);
    PacketCodec::WriteByte(unitRow);
    NetClient::Send(kQuoteGroup, kPlaceSubtype, true);
}

void SlotUpgradePanel::OnUnitPlaced()
{
    if (FormationWindow* window = GetOwnerWindow())
        window->upgradeRefresh = true;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (NamesUnit(placedUnit))
    {
        PlayerRow row = player->GetUnitRow(placedUnit);
        // The row is a local value, so the mark takes effect only through StoreUnit.
        row.inFormation = kPlacedMark;
        player->StoreUnit(placedUnit, row);
    }
    if (NamesUnit(previousUnit))
    {
        PlayerRow row = player->GetUnitRow(previousUnit);
        row.inFormation = 0;
        player->StoreUnit(previousUnit, row);
        ShowSlot(selectedSlot);
    }
    // Runs after both marks are stored, so the recalculation comes after the rows have changed.
    LineupMgr::get_Instance()->RecalculateLineup();
}

void SlotUpgradePanel::OnGradeMessage(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) != 1)
        return;
    GradeMessage(kGradeDoneText);
}

void SlotUpgradePanel::OnPlaceMessage(Packet& packet)
{
    // Result 1 means success. Any other value shows the failure text and leaves the window and the
    // unit marks as they were.
    if (PacketCodec::ReadByte(packet.body) != 1)
    {
        PromptMgr::get_Instance()->ShowMessage(kTipStyle, System::String::NewUtf8(kPlaceFailedText));
        return;
    }
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->Back();
    SlotUpgradePanel* panel = s_Bound;
    FormationWindow* window = panel != nullptr ? panel->GetOwnerWindow() : nullptr;
    // The reply can arrive when no panel is bound or its window is hidden; the panel's follow-up
    // work is then skipped.
    if (window == nullptr || !window->IsShown())
        return;
    panel->OnUnitPlaced();
    PlayerDataMgr::get_Instance()->MarkCurrentFormationMembers();
}
