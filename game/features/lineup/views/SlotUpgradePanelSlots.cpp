// The slot page's six slots and its layout by level, the grade upgrade (item 6931's 4/67 or
// priced action 121) and the placing of a unit into a slot (4/65), with their replies.
#include "game/features/lineup/views/SlotUpgradePanel.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/LineupRows.h"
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
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
// Binds a panel method, named at compile time, into the delegate type asked for. The cast holds
// because the delegate is created from that same type's class.
template <auto Method, class Delegate>
Delegate* GradeCallback(SlotUpgradePanel* panel)
{
    return static_cast<Delegate*>(System::Delegate::Of<Method>(Runtime::ClassOf<Delegate>(), panel));
}

void GradeMessage(uint32_t text)
{
    PromptMgr::get_Instance()->ShowMessage(SlotUpgradePanel::kTipStyle, TextUtil::GetText(text));
}

// Asked by both RefreshUpgradeCost and RequestGradeUpgrade, so the cost shown and the way the
// upgrade is made follow one rule.
bool HoldsGradeItem()
{
    return BagMgr::get_Instance()->CountOfId(SlotUpgradePanel::kGradeItem) != 0;
}

// Rows 0 and 255 both stand for no unit, so neither may be used to read or store a unit row.
bool NamesUnit(uint8_t row)
{
    return row != 0 && row != 255;
}

// Gives null for a missing array, an index past its end or an element that fails the engine's
// object test, so callers need only one null test. It does not check for a negative index;
// PlayUpgradeEffect, which takes its slot from outside, tests the range first.
template <class T>
T* SlotWidget(System::ArrayOf<T*>* widgets, int32_t index)
{
    return widgets != nullptr && index < widgets->GetLength() && NuvraEngine::Object::op_Implicit(widgets->At(index))
               ? widgets->At(index)
               : nullptr;
}

// Only x differs between the two layouts; y and z are fixed here for both buttons.
void PlaceSlotButton(NuvraEngine::UI::Button* button, float x)
{
    if (NuvraEngine::Object::op_Implicit(button))
        button->get_transform()->set_localPosition(NuvraEngine::Vector3{x, -48.0f, 0.0f});
}

void PlaceSlotLine(NuvraEngine::UI::Text* line, float y)
{
    NuvraEngine::RectTransform* rect = NuvraEngine::Object::op_Implicit(line) ? line->get_rectTransform() : nullptr;
    if (NuvraEngine::Object::op_Implicit(rect))
        rect->set_anchoredPosition(NuvraEngine::Vector2{-30.0f, y});
}

// Takes 64 bits so that levels, prices and the header amount can all go through it without being
// cut.
System::String* SlotNumber(int64_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}
} // namespace

// Picks between two layouts by the main level, with kLevel50 itself counting as high. Below it the
// two buttons stand at 130 and -130 and the group is hidden; from it on they move to 170 and 0 and
// the group is shown. RefreshSlots calls this first, so a level gained meanwhile shows at the next
// refresh.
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

// Tells whether the requirement for opening a slot is met. It does not look at whether the slot is
// open already, so callers test for record 0 first. An index out of range or a missing requirement
// array counts as not met.
bool SlotUpgradePanel::IsSlotUnlockable(int32_t slot) const
{
    if (slot < 0 || slot >= kSlotCount || requirements == nullptr || slot >= requirements->GetLength())
        return false;
    const uint8_t required = requirements->At(slot);
    // The first three slots need a main level above the requirement: with 30 required, level 30 is
    // refused and 31 passes.
    if (slot < 3)
        return PlayerDataMgr::get_Instance()->GetMainLevel() > required;
    // The later slots compare another value, supplied through a hook, and here reaching the
    // requirement is enough. Without the hook they stay locked.
    return s_RequirementValue != nullptr && s_RequirementValue() >= required;
}

// Function pointers for playing and stopping effects. Either may be null, so each use tests its
// own; without them the page works but shows no effects.
SlotUpgradePanel::EffectHooks SlotUpgradePanel::s_EffectHooks;

System::Object* SlotUpgradePanel::GetGlowEffect(int32_t slot) const
{
    return slot >= 0 && slot < kSlotCount ? glowEffects->At(slot) : nullptr;
}

// Plays the upgrade effect at the slot's icon. Callers pass pendingSlot, the slot the request was
// made for, not the one selected when the reply arrives. With a bad index, no icon or no hook,
// nothing plays and lastEffect keeps its old value.
void SlotUpgradePanel::PlayUpgradeEffect(int32_t slot)
{
    NuvraEngine::UI::Image* icon = slot >= 0 && slot < kSlotCount ? SlotWidget(slotIcons, slot) : nullptr;
    if (icon != nullptr && s_EffectHooks.play != nullptr)
        lastEffect = s_EffectHooks.play(0, kUpgradeEffect, false, icon->get_transform(), NuvraEngine::Vector3{0, 0, 0});
}

// The amount's label belongs to the owner window's header, not to this panel, so it is found by
// name at each refresh. If any step on the way is missing, the refresh goes on without it.
void SlotUpgradePanel::RefreshHeaderAmount()
{
    FormationWindow* window = GetOwnerWindow();
    NuvraEngine::GameObject* header = window != nullptr ? window->slotPageHeader : nullptr;
    if (!NuvraEngine::Object::op_Implicit(header))
        return;
    NuvraEngine::Transform* child = header->get_transform()->Find(System::String::NewUtf8(kHeaderAmountName));
    NuvraEngine::UI::Text* label =
        NuvraEngine::Object::op_Implicit(child) ? child->get_gameObject()->GetComponent<NuvraEngine::UI::Text>() : nullptr;
    if (NuvraEngine::Object::op_Implicit(label))
        label->set_text(SlotNumber(PlayerDataMgr::get_Instance()->GetHeaderAmount()));
}

// The slot's icon, its frame and glow: reset first, then by the slot's state (a unit's row or
// none), its effect 55 kept to be stopped by the next refresh.
void SlotUpgradePanel::RefreshSlotLook(int32_t i, const UpgradeSlot& slot)
{
    NuvraEngine::UI::Image* icon = SlotWidget(slotIcons, i);
    NuvraEngine::UI::Image* frame = SlotWidget(slotFrames, i);
    NuvraEngine::Behaviour* glow = SlotWidget(glowMarkers, i);
    // The frame and glow are reset up front because the branches for unopened and empty slots
    // return early; otherwise a removed unit's frame would stay.
    if (frame != nullptr)
        frame->set_sprite(GameUtil::GetSpriteByGrade(0));
    if (glow != nullptr)
        glow->set_enabled(false);
    // Stopped before the entry is cleared, since the entry is what the stop hook needs. Without
    // this, each refresh of a matching slot would start one more glow over the last.
    if (glowEffects->At(i) != nullptr && s_EffectHooks.stop != nullptr)
        s_EffectHooks.stop(glowEffects->At(i));
    glowEffects->At(i) = nullptr;
    // Sprite and size are set together because the pictures differ in size: 40 by 47 for an
    // unlockable slot, 42 by 42 for an empty one, 64 by 64 for a lock or a unit.
    const auto look = [icon](NuvraEngine::Sprite* sprite, float width, float height) {
        if (icon == nullptr)
            return;
        icon->set_sprite(sprite);
        if (NuvraEngine::RectTransform* rect = icon->get_rectTransform(); NuvraEngine::Object::op_Implicit(rect))
            rect->set_sizeDelta(NuvraEngine::Vector2{width, height});
    };
    // Not opened yet: the picture tells whether the slot could be opened now.
    if (slot.recordId == 0)
    {
        if (IsSlotUnlockable(i))
            look(UIMgr::GetCachedAsset(System::String::NewUtf8(kUnlockableSprite)), 40.0f, 47.0f);
        else
            look(UIMgr::GetCachedAsset(System::String::NewUtf8(kLockedSprite)), 64.0f, 64.0f);
        return;
    }
    if (!NamesUnit(slot.ownedRow))
    {
        look(UIMgr::GetCachedAsset(System::String::NewUtf8(kEmptySprite)), 42.0f, 42.0f);
        return;
    }
    const uint16_t typeId = PlayerDataMgr::get_Instance()->GetUnitRow(slot.ownedRow).dataId;
    DataMgr* data = DataMgr::get_Instance();
    // Before the tables load a unit's type is a zeroed row.
    const CharacterRow type = data->GetCharacterTable() != nullptr ? data->GetCharacter(typeId) : CharacterRow{};
    look(GameUtil::GetUnitIcon(typeId), 64.0f, 64.0f);
    // Frame 0 is the look of a slot without a unit, so unit grades are moved up by one: a unit of
    // grade 0 gets frame 1.
    if (frame != nullptr)
        frame->set_sprite(GameUtil::GetSpriteByGrade(type.grade + 1));
    if (glow != nullptr)
        glow->set_enabled(true);
    // The returned effect is kept in the slot's entry, where the next refresh finds it to stop it
    // and GetGlowEffect can read it.
    if (LineupMgr::get_Instance()->SlotConditionMatches(i) && icon != nullptr && s_EffectHooks.play != nullptr)
        glowEffects->At(i) = s_EffectHooks.play(0, kGlowEffect, true, icon->get_transform(), NuvraEngine::Vector3{0, 0, 0});
}

// Gives the button the one action that fits the slot's state: open it, pick a unit for it, or show
// it. The slot index goes along with the click, so the three handlers serve all slots.
void SlotUpgradePanel::BindSlotButton(int32_t i, const UpgradeSlot& slot)
{
    NuvraEngine::GameObject* object = SlotWidget(slotObjects, i);
    NuvraEngine::UI::Button* button = object != nullptr ? object->GetComponent<NuvraEngine::UI::Button>() : nullptr;
    if (!NuvraEngine::Object::op_Implicit(button))
        return;
    // Cleared on each refresh, or listeners would pile up and one click would run several actions.
    // A slot that can't be opened yet gets none back, so its button does nothing.
    button->get_onClick()->RemoveAllListeners();
    NuvraEngine::Events::EngineAction1<int32_t>* click = nullptr;
    if (slot.recordId == 0)
    {
        if (IsSlotUnlockable(i))
            click = GradeCallback<&SlotUpgradePanel::ConfirmSlotAction, NuvraEngine::Events::EngineAction1<int32_t>>(this);
    }
    else if (!NamesUnit(slot.ownedRow))
        click = GradeCallback<&SlotUpgradePanel::SelectSlotAndPick, NuvraEngine::Events::EngineAction1<int32_t>>(this);
    else
        click = GradeCallback<&SlotUpgradePanel::ShowSlot, NuvraEngine::Events::EngineAction1<int32_t>>(this);
    if (click != nullptr)
        GameUtil::BindClickInt(button, click, i);
}

// Redraws the whole page from the present state, slot by slot, then the upgrade cost and the skill
// list. Look and button are handled before the name label is tested, so a slot without a label
// still gets both.
void SlotUpgradePanel::RefreshSlots()
{
    ApplyLevelLayout();
    RefreshHeaderAmount();
    LineupMgr* lineups = LineupMgr::get_Instance();
    LineupTables* tables = LineupTables::get_Instance();
    const NuvraEngine::Color grey = ColorTable::FromBytes(153, 153, 153, 255);
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        NuvraEngine::UI::Text* name = SlotWidget(slotNames, i);
        NuvraEngine::GameObject* costObject = SlotWidget(slotCostObjects, i);
        // Hidden for every slot first; only the unlockable branch below shows it again.
        if (costObject != nullptr)
            costObject->SetActive(false);
        const UpgradeSlot slot = lineups->GetUpgradeSlot(i);
        RefreshSlotLook(i, slot);
        BindSlotButton(i, slot);
        if (name == nullptr)
            continue;
        if (slot.recordId == 0)
        {
            if (IsSlotUnlockable(i))
            {
                name->set_text(TextUtil::GetText(kUnlockableText));
                name->set_color(ColorTable::FromBytes(247, 242, 83, 255));
                if (costObject != nullptr)
                    costObject->SetActive(true);
                // Price 0 is for opening a slot; price 1, used in RefreshUpgradeCost, is for
                // raising a grade.
                if (NuvraEngine::UI::Text* cost = SlotWidget(slotCosts, i))
                    cost->set_text(SlotNumber(prices->At(0)));
                continue;
            }
            // Slot 0 takes the empty text as its prefix, slots 1 and 2 the near one and the rest
            // the far one, following the split in IsSlotUnlockable between level and hook value.
            System::String* prefix =
                i == 0 ? TextUtil::GetEmptyText() : TextUtil::GetText(i < 3 ? kNearPrefixText : kFarPrefixText);
            name->set_text(System::String::Concat(prefix, SlotNumber(requirements->At(i))));
            name->set_color(grey);
            continue;
        }
        // Grade colours are moved up by one, as the frames are: grade 0 uses colour 1.
        const NuvraEngine::Color tint = ColorTable::GetGradeColor(tables->GetAssistEffect(slot.recordId).grade + 1);
        name->set_text(TextUtil::Colorize(TextUtil::GetText(tables->GetSlotRecord(slot.recordId).nameTextId), tint.r, tint.g,
                                          tint.b, tint.a));
        if (!NamesUnit(slot.ownedRow))
            name->set_color(grey);
    }
    RefreshUpgradeCost();
    RefreshSkillList();
}

// A selected slot whose grade is below kFirstGradeFree is upgraded at once. From that grade on the
// player is asked first, and the request goes out only through OnGradeUpgradeConfirmed.
void SlotUpgradePanel::ConfirmGradeUpgrade()
{
    const UpgradeSlot slot = LineupMgr::get_Instance()->GetUpgradeSlot(selectedSlot);
    LineupTables* tables = LineupTables::get_Instance();
    if (tables->GetAssistEffect(slot.recordId).grade < kFirstGradeFree)
    {
        RequestGradeUpgrade();
        return;
    }
    System::String* text = TextUtil::GetText(tables->GetSlotRecord(slot.recordId).nameTextId);
    // Appended in this order after the slot's name: separator, present bonus, separator, question.
    // The bonus is that of the current grade with the placed unit's multiplier.
    for (System::String* part : {System::String::NewUtf8(kSeparator), SlotBonusText(selectedSlot),
                                 System::String::NewUtf8(kSeparator), TextUtil::GetText(kGradeConfirmText)})
        text = System::String::Concat(text, part);
    PromptMgr::get_Instance()->ShowThreeButtonDialog(
        TextUtil::GetText(kGradeTitle), text, nullptr, 0, nullptr, 0, nullptr,
        GradeCallback<&SlotUpgradePanel::OnGradeUpgradeConfirmed, DialogCallback>(this), 0, TextUtil::GetText(kConfirmLabel),
        4);
}

void SlotUpgradePanel::OnGradeUpgradeConfirmed(System::Object*, int32_t)
{
    RequestGradeUpgrade();
}

// Two ways to the same upgrade. With the item in the bag the slot is sent straight away and
// OnGradeMessage takes the reply; without it the paid action is requested first, and
// PerformGradeUpgrade goes on from its answer.
void SlotUpgradePanel::RequestGradeUpgrade()
{
    if (HoldsGradeItem())
    {
        // Remembered because the player may select another slot before the reply comes, and the
        // effect belongs to the slot that was sent.
        pendingSlot = selectedSlot;
        PacketCodec::WriteByte(selectedSlot);
        NetClient::Send(kQuoteGroup, kGradeSubtype, true);
        return;
    }
    PaidActionMgr::get_Instance()->RequestOne(
        kSecondAction, GradeCallback<&SlotUpgradePanel::PerformGradeUpgrade, IdsCallback>(this), true, 0);
}

// Second step of the paid way. The slot is read now, not when the action was requested, so it is
// the one selected at this moment that is sent and remembered.
void SlotUpgradePanel::PerformGradeUpgrade(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    pendingSlot = selectedSlot;
    PacketCodec::WriteByte(selectedSlot);
    // The order matters: the slot byte is written, then detached from the packet being built, and
    // only then handed over as the action's data.
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(
        kSecondAction, PacketCodec::GetDetached(),
        GradeCallback<&SlotUpgradePanel::OnGradeUpgradePerformed, ActionCallback>(this), 0);
}

// Last step of the paid way: the message and effect that OnGradeMessage gives on the item way,
// with a text of its own. A failed action shows nothing here.
void SlotUpgradePanel::OnGradeUpgradePerformed(bool ok, int32_t)
{
    if (!ok)
        return;
    GradeMessage(kGradePaidText);
    PlayUpgradeEffect(pendingSlot);
}

// With the item held the text names no price; otherwise price 1 is put into the cost text.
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

// Sends the slot first and the unit row second. No unit row is changed yet; that waits for
// OnUnitPlaced.
void SlotUpgradePanel::SendPlaceUnit(uint8_t unitRow)
{
    // Taken before sending, as the slot may name the new unit by the time the reply is handled,
    // and the replaced unit must lose its mark then.
    previousUnit = LineupMgr::get_Instance()->GetUpgradeSlot(selectedSlot).ownedRow;
    placedUnit = unitRow;
    PacketCodec::WriteByte(selectedSlot);
    PacketCodec::WriteByte(unitRow);
    NetClient::Send(kQuoteGroup, kPlaceSubtype, true);
}

// Brings the local data in line after the server accepted the unit: the new unit gets the placed
// mark and the replaced one loses it. It relies on placedUnit and previousUnit as SendPlaceUnit
// left them.
void SlotUpgradePanel::OnUnitPlaced()
{
    if (FormationWindow* window = GetOwnerWindow())
        window->upgradeRefresh = true;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (NamesUnit(placedUnit))
    {
        // The row is a local copy, so the changed mark counts only once StoreUnit writes it back.
        PlayerRow row = player->GetUnitRow(placedUnit);
        row.inFormation = kPlacedMark;
        player->StoreUnit(placedUnit, row);
    }
    // Skipped when the slot was empty before, since there is then no earlier unit to release.
    if (NamesUnit(previousUnit))
    {
        PlayerRow row = player->GetUnitRow(previousUnit);
        row.inFormation = 0;
        player->StoreUnit(previousUnit, row);
        ShowSlot(selectedSlot);
    }
    // Comes last, so the lineup is worked out after both units' marks are stored.
    LineupMgr::get_Instance()->RecalculateLineup();
}

// Reply to the upgrade made with the item. A first byte of 1 means success; any other value is
// passed over without a message. The handler is given no panel, so it reaches the page through
// s_Bound, and the text appears even when no panel is bound.
void SlotUpgradePanel::OnGradeMessage(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) != 1)
        return;
    GradeMessage(kGradeDoneText);
    if (s_Bound != nullptr)
        s_Bound->PlayUpgradeEffect(s_Bound->pendingSlot);
}

// Reply to SendPlaceUnit. Here a first byte other than 1 does show a message, and the view stays
// open so another unit can be tried.
void SlotUpgradePanel::OnPlaceMessage(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) != 1)
    {
        PromptMgr::get_Instance()->ShowMessage(kTipStyle, System::String::NewUtf8(kPlaceFailedText));
        return;
    }
    // Goes back before the panel is looked up, so this happens even when the slot page is no
    // longer bound.
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->Back();
    SlotUpgradePanel* panel = s_Bound;
    FormationWindow* window = panel != nullptr ? panel->GetOwnerWindow() : nullptr;
    // With the page's window gone or hidden, the marks are not changed from here.
    if (window == nullptr || !window->IsShown())
        return;
    panel->OnUnitPlaced();
    // Runs after OnUnitPlaced, which sets the replaced unit's mark to 0, so the formation's
    // members are marked over that result.
    PlayerDataMgr::get_Instance()->MarkCurrentFormationMembers();
}
