// The slot page's six slots and its layout by level, the grade upgrade (item 6931's 4/67 or
// priced action 121) and the placing of a unit into a slot (4/65), with their replies.
#include "game/features/lineup/SlotUpgradePanel.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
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
// Draws the slot page's slots and handles upgrading a slot's grade and placing a unit in it.
// RefreshSlots lays the page out by main level, then shows each slot as unlockable with a price,
// locked with its requirement, or filled with its grade-tinted name, and finishes with the upgrade
// cost. The action methods work on selectedSlot and send either a packet or a paid action.
// Placement replies return through the bound panel, where OnUnitPlaced relies on the rows that
// SendPlaceUnit stored beforehand.
template <auto Method, class Delegate>
Delegate* GradeCallback(SlotUpgradePanel* panel)
{
    return static_cast<Delegate*>(System::Delegate::Of<Method>(Runtime::ClassOf<Delegate>(), panel));
}

// Takes a text id, not a string; the lookup happens here so that callers pass only their constant.
void GradeMessage(uint32_t text)
{
    PromptMgr::get_Instance()->ShowMessage(SlotUpgradePanel::kTipStyle, TextUtil::GetText(text));
}

// RefreshUpgradeCost and RequestGradeUpgrade each count the item anew, so an item gained or used
// up since the last refresh still decides the route.
bool HoldsGradeItem()
{
    return BagMgr::get_Instance()->CountOfId(SlotUpgradePanel::kGradeItem) != 0;
}

// Both 0 and 255 mean an empty place. Testing only one of them would let the other be treated as a
// real unit row.
bool NamesUnit(uint8_t row)
{
    return row != 0 && row != 255;
}

// Gives null for an absent array, an index past its end or an element that fails the engine's
// object test, so callers need one check. With four widgets, index 5 gives null. Negative indexes
// are not caught; the callers count up from 0.
template <class T>
T* SlotWidget(System::ArrayOf<T*>* widgets, int32_t index)
{
    return widgets != nullptr && index < widgets->GetLength() && NuvraEngine::Object::op_Implicit(widgets->At(index))
               ? widgets->At(index)
               : nullptr;
}

// Only x varies between layouts; the height stays at -48.
void PlaceSlotButton(NuvraEngine::UI::Button* button, float x)
{
    if (NuvraEngine::Object::op_Implicit(button))
        button->get_transform()->set_localPosition(NuvraEngine::Vector3{x, -48.0f, 0.0f});
}

void PlaceSlotLine(NuvraEngine::UI::Text* line, float y)
{
    // The line is tested before its rect is fetched, and the rect is tested again on its own, so a
    // missing text moves nothing.
    NuvraEngine::RectTransform* rect = NuvraEngine::Object::op_Implicit(line) ? line->get_rectTransform() : nullptr;
    if (NuvraEngine::Object::op_Implicit(rect))
        rect->set_anchoredPosition(NuvraEngine::Vector2{-30.0f, y});
}

System::String* SlotNumber(int64_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}
} // namespace

// Below kLevel50 the two buttons sit evenly around the centre at 130 and -130. From that level on,
// the pick button moves to 0, the third button to 170, and the info lines drop from 54 to 32 and
// from 20 to 2, while the extra group is switched on. Both cases set every value, so the method
// can be called repeatedly.
void SlotUpgradePanel::ApplyLevelLayout()
{
    const bool high = PlayerDataMgr::get_Instance()->GetMainLevel() >= kLevel50;
    PlaceSlotButton(thirdButton, high ? 170.0f : 130.0f);
    PlaceSlotButton(pickButton, high ? 0.0f : -130.0f);
    PlaceSlotLine(firstInfoText, high ? 32.0f : 54.0f);
    PlaceSlotLine(secondInfoText, high ? 2.0f : 20.0f);
    if (NuvraEngine::Object::op_Implicit(level50Group))
        level50Group->SetActive(high);
}

// Answers false for a slot outside the range or without a loaded requirement. The first three
// slots need a main level above their requirement, so a requirement of 20 opens at 21. Later slots
// compare a separately supplied value and open at exactly 20; without that source they stay
// closed.
bool SlotUpgradePanel::IsSlotUnlockable(int32_t slot) const
{
    if (slot < 0 || slot >= kSlotCount || requirements == nullptr || slot >= requirements->GetLength())
        return false;
    const uint8_t required = requirements->At(slot);
    if (slot < 3)
        return PlayerDataMgr::get_Instance()->GetMainLevel() > required;
    return s_RequirementValue != nullptr && s_RequirementValue() >= required;
}

// Expects prices to be filled, since an unlockable slot reads entry 0 as its unlock price.
void SlotUpgradePanel::RefreshSlots()
{
    ApplyLevelLayout();
    LineupMgr* lineups = LineupMgr::get_Instance();
    LineupTables* tables = LineupTables::get_Instance();
    const NuvraEngine::Color grey = ColorTable::FromBytes(153, 153, 153, 255);
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        NuvraEngine::UI::Text* name = SlotWidget(slotNames, i);
        NuvraEngine::GameObject* costObject = SlotWidget(slotCostObjects, i);
        // Hidden before anything else, so a slot that has since been filled or locked loses its
        // old price, even when its name widget is missing.
        if (costObject != nullptr)
            costObject->SetActive(false);
        if (name == nullptr)
            continue;
        const UpgradeSlot slot = lineups->GetUpgradeSlot(i);
        // Record 0 means the slot has not been opened yet, so it shows either the offer to unlock
        // it or what it still requires.
        if (slot.recordId == 0)
        {
            if (IsSlotUnlockable(i))
            {
                name->set_text(TextUtil::GetText(kUnlockableText));
                name->set_color(ColorTable::FromBytes(247, 242, 83, 255));
                if (costObject != nullptr)
                    costObject->SetActive(true);
                if (NuvraEngine::UI::Text* cost = SlotWidget(slotCosts, i))
                    cost->set_text(SlotNumber(prices->At(0)));
                continue;
            }
            // Slot 0 shows the bare number, slots 1 and 2 the near prefix and later ones the far
            // prefix. The split at 3 is the same one IsSlotUnlockable uses to choose what the
            // number is compared with.
            System::String* prefix =
                i == 0 ? TextUtil::GetEmptyText() : TextUtil::GetText(i < 3 ? kNearPrefixText : kFarPrefixText);
            name->set_text(System::String::Concat(prefix, SlotNumber(requirements->At(i))));
            name->set_color(grey);
            continue;
        }
        // The colour index is one above the grade, so grade 2 takes grade colour 3.
        const NuvraEngine::Color tint = ColorTable::GetGradeColor(tables->GetAssistEffect(slot.recordId).grade + 1);
        name->set_text(TextUtil::Colorize(TextUtil::GetText(tables->GetSlotRecord(slot.recordId).nameTextId), tint.r, tint.g,
                                          tint.b, tint.a));
        // The grade tint is part of the string, while this sets the widget's own colour for an
        // opened slot that has no unit.
        if (!NamesUnit(slot.ownedRow))
            name->set_color(grey);
    }
    RefreshUpgradeCost();
}

void SlotUpgradePanel::ConfirmGradeUpgrade()
{
    const UpgradeSlot slot = LineupMgr::get_Instance()->GetUpgradeSlot(selectedSlot);
    LineupTables* tables = LineupTables::get_Instance();
    // The dialog is reserved for slots that have reached kFirstGradeFree; a lower grade goes
    // straight to the request.
    if (tables->GetAssistEffect(slot.recordId).grade < kFirstGradeFree)
    {
        RequestGradeUpgrade();
        return;
    }
    // The question begins with the slot's own name, so the player can see which slot is meant.
    System::String* text = System::String::Concat(TextUtil::GetText(tables->GetSlotRecord(slot.recordId).nameTextId),
                                                  System::String::NewUtf8(kSeparator));
    text = System::String::Concat(text, TextUtil::GetText(kGradeConfirmText));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(
        TextUtil::GetText(kGradeTitle), text, nullptr, 0, nullptr, 0, nullptr,
        GradeCallback<&SlotUpgradePanel::OnGradeUpgradeConfirmed, DialogCallback>(this), 0, TextUtil::GetText(kConfirmLabel),
        4);
}

// The dialog's arguments are unused, because the request takes its slot from selectedSlot.
void SlotUpgradePanel::OnGradeUpgradeConfirmed(System::Object*, int32_t)
{
    RequestGradeUpgrade();
}

void SlotUpgradePanel::RequestGradeUpgrade()
{
    // A held item takes precedence: the paid route is tried only when the bag has none.
    if (HoldsGradeItem())
    {
        pendingSlot = selectedSlot;
        PacketCodec::WriteByte(selectedSlot);
        NetClient::Send(kQuoteGroup, kGradeSubtype, true);
        return;
    }
    PaidActionMgr::get_Instance()->RequestOne(
        kSecondAction, GradeCallback<&SlotUpgradePanel::PerformGradeUpgrade, IdsCallback>(this), true, 0);
}

// Continues the paid route after RequestOne. A refusal returns before pendingSlot changes or a
// byte is written, so nothing is left over in the outgoing body.
void SlotUpgradePanel::PerformGradeUpgrade(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    pendingSlot = selectedSlot;
    PacketCodec::WriteByte(selectedSlot);
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(
        kSecondAction, PacketCodec::GetDetached(),
        GradeCallback<&SlotUpgradePanel::OnGradeUpgradePerformed, ActionCallback>(this), 0);
}

void SlotUpgradePanel::OnGradeUpgradePerformed(bool ok, int32_t)
{
    if (ok)
        GradeMessage(kGradePaidText);
}

void SlotUpgradePanel::RefreshUpgradeCost()
{
    if (!NuvraEngine::Object::op_Implicit(upgradeCostText))
        return;
    if (HoldsGradeItem())
        upgradeCostText->set_text(TextUtil::GetText(kGradeItemText));
    else
        upgradeCostText->set_text(System::StringFormatter::Format(
            TextUtil::GetText(kGradeCostText),
            {System::String::NewUtf8(std::to_string(prices->At(1)).c_str())}));
}

// Both rows are recorded before sending, as the reply handler reads only a result byte and no unit
// from the packet. If unit 7 replaces unit 4, placedUnit is 7 and previousUnit is 4 when the reply
// arrives.
void SlotUpgradePanel::SendPlaceUnit(uint8_t unitRow)
{
    previousUnit = LineupMgr::get_Instance()->GetUpgradeSlot(selectedSlot).ownedRow;
    placedUnit = unitRow;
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
        row.inFormation = kPlacedMark;
        player->StoreUnit(placedUnit, row);
    }
    // A slot that was empty before has no unit to release, so this part is skipped.
    if (NamesUnit(previousUnit))
    {
        PlayerRow row = player->GetUnitRow(previousUnit);
        row.inFormation = 0;
        player->StoreUnit(previousUnit, row);
        ShowSlot(selectedSlot);
    }
    LineupMgr::get_Instance()->RecalculateLineup();
}

// Only result 1 confirms the upgrade to the player; other results are dropped without a message.
void SlotUpgradePanel::OnGradeMessage(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) != 1)
        return;
    GradeMessage(kGradeDoneText);
}

void SlotUpgradePanel::OnPlaceMessage(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) != 1)
    {
        PromptMgr::get_Instance()->ShowMessage(kTipStyle, System::String::NewUtf8(kPlaceFailedText));
        return;
    }
    // The back step comes before the visibility test, so the panel is updated only if its window
    // is shown afterwards.
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->Back();
    SlotUpgradePanel* panel = s_Bound;
    FormationWindow* window = panel != nullptr ? panel->GetOwnerWindow() : nullptr;
    if (window == nullptr || !window->IsShown())
        return;
    // The unit rows are updated first, so the formation marking that follows works after the
    // placed and displaced units have been stored.
    panel->OnUnitPlaced();
    PlayerDataMgr::get_Instance()->MarkCurrentFormationMembers();
}
