// UnitTrainingWindow: the training slots of tab 1, the hold-to-train interaction, the cost of the
// held levels and the currency label.
#include "game/features/entries/views/UnitTrainingWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/SkillSlotRule.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/SkillRow.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/StarUpTab.h"
#include "game/features/entries/views/UnitTrainingWidgets.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
using UnitTrainingWidgets::Live;
System::String* Decimal(int64_t value) { return System::String::NewUtf8(std::to_string(value).c_str()); }

// These three keep the main unit's skill rules in MainSkillTree, so the slot code below asks for
// open, top level and cost without knowing how they are decided.
bool MainSkillOpen(uint16_t skillId) { return MainSkillTree::IsOpen(skillId); }
bool MainSkillAtMax(uint16_t skillId, int32_t level) { return MainSkillTree::IsAtMax(skillId, level); }
uint32_t MainSkillCost(uint16_t skillId, int32_t level) { return MainSkillTree::Cost(skillId, level); }
} // namespace

void UnitTrainingWindow::RefreshMainTraining() { MainSkillTree::Refresh(); }

// The level must already include the held levels and the funds must already be reduced by their
// cost, as FillSlot passes them. Locked is tested before the top, and the top before the funds.
// There is no capped state here, because a main skill is not limited by the unit's level.
int32_t UnitTrainingWindow::MainSlotStateOf(uint16_t skillId, uint16_t shownLevel, int64_t funds)
{
    if (!MainSkillOpen(skillId))
        return kSlotLocked;
    if (MainSkillAtMax(skillId, shownLevel))
        return kSlotAtMax;
    if (funds < static_cast<int64_t>(MainSkillCost(skillId, shownLevel)))
        return kSlotShort;
    return kSlotTrainable;
}

// The first matching state wins, so a slot at the unit's level is capped even when funds are short
// as well. For a unit of level 20 and a top level above that, a slot at 20 is capped with no funds
// at all, while one at 19 is short below 19 * kSlotLevelCost.
int32_t UnitTrainingWindow::SlotStateOf(const PlayerRow& row, int32_t slot, uint16_t shownLevel, int64_t funds)
{
    if (!IsSkillSlotActive(static_cast<uint8_t>(slot), row.StarRank()))
        return kSlotLocked;
    if (shownLevel >= kMaxSlotLevel)
        return kSlotAtMax;
    if (shownLevel >= row.Level())
        return kSlotCapped;
    if (funds < static_cast<int64_t>(shownLevel) * kSlotLevelCost)
        return kSlotShort;
    return kSlotTrainable;
}

bool UnitTrainingWindow::CanTrainSelected(const PlayerRow& row, uint8_t slot, bool& isShort) const
{
    // Reset first, so that each early return reports a refusal that has nothing to do with funds.
    // Callers show the shortage message only when this is true.
    isShort = false;
    if (slot >= kSlotCount)
        return false;
    // Never past the slot's top level, whatever the unit's level.
    const uint32_t shown = row.pairs[slot].amount + (slot == TrainingEntriesSelected() ? heldLevels : 0u);
    if (IsMainUnit())
    {
        // The main unit's skill: open by its level, below the skill's top level, and the main
        // currency left after the held levels covering the next one.
        const uint16_t skillId = row.pairs[slot].key;
        if (!MainSkillOpen(skillId) || MainSkillAtMax(skillId, static_cast<int32_t>(shown)))
            return false;
        // The held levels are not yet taken from the balance, so their cost is subtracted here.
        // The values are signed, because an unsigned difference below zero would wrap to a huge
        // amount.
        const int64_t funds = static_cast<int64_t>(PlayerDataMgr::get_Instance()->GetResourceAmount(kMainResource)) -
                              static_cast<int64_t>(GetTrainCost(true));
        isShort = funds < static_cast<int64_t>(MainSkillCost(skillId, static_cast<int32_t>(shown)));
        return !isShort;
    }
    if (shown >= kMaxSlotLevel)
        return false;
    // heldLevels is passed along because the row contains only the levels from before the hold.
    return EntryListMgr::get_Instance()->CanUpgradeSkill(row, slot, heldLevels, isShort);
}

// The selection is kept in EntryListMgr, not in this window. It decides which slot the held levels
// belong to and what they cost, so it has to be set before either is used.
uint8_t UnitTrainingWindow::TrainingEntriesSelected() { return EntryListMgr::get_Instance()->GetSelectedSkill(); }

// The row is fetched once, so all slots are drawn from the same state of the unit.
void UnitTrainingWindow::FillSlots()
{
    const PlayerRow row = ShownRow();
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        FillSlot(slot, row);
}

// Draws one slot from the row plus two amounts that are not part of it: the planned levels during
// ApplyAutoTraining's redraw and the held levels on the selected slot. The resulting state then
// drives the texts, colours and controls.
void UnitTrainingWindow::FillSlot(int32_t slot, const PlayerRow& row)
{
    // A copy, so adding planned levels leaves the caller's row unchanged.
    PlayerRowPair pair = row.pairs[slot];
    // The plan has entries for the open slots only, hence the size check before the index.
    if (drawWithPlan && slot < static_cast<int32_t>(plannedLevels.size()))
        pair.amount = static_cast<uint16_t>(pair.amount + plannedLevels[slot]);
    const SkillRow skill = DataMgr::get_Instance()->GetSkill(pair.key);
    // With a stored level of 12 and 3 held levels the selected slot shows 15; another slot at 12
    // still shows 12.
    const uint16_t shownLevel =
        static_cast<uint16_t>(pair.amount + (slot == TrainingEntriesSelected() ? heldLevels : 0));
    NuvraEngine::GameObject* trainable = UnitTrainingWidgets::At(slotTrainableMarks, slot);
    UnitTrainingWidgets::Show(trainable, false);
    // The mark and the state are reset before the skill is tested, so a slot with no skill does
    // not keep those of a unit shown earlier.
    slotStates[slot] = 0;
    if (skill.id == 0)
        return;
    bool isShort = false;
    UnitTrainingWidgets::Show(trainable, CanTrainSelected(row, static_cast<uint8_t>(slot), isShort));
    NuvraEngine::UI::Image* icon = UnitTrainingWidgets::At(slotIconImages, slot);
    if (Live(icon))
        icon->set_sprite(GameUtil::GetIconSprite(skill.iconNumber));
    UnitTrainingWidgets::SetText(UnitTrainingWidgets::At(slotNameTexts, slot), TextUtil::GetText(skill.nameText));
    FillSlotKind(slot, skill);
    const bool main = IsMainUnit();
    // Funds are what remains after the held levels. They are the same for each slot, so holding
    // one can turn the others short too.
    const int64_t funds = static_cast<int64_t>(PlayerDataMgr::get_Instance()->GetResourceAmount(main ? kMainResource : kTrainResource)) -
                          static_cast<int64_t>(GetTrainCost(main));
    const int32_t state = main ? MainSlotStateOf(pair.key, shownLevel, funds) : SlotStateOf(row, slot, shownLevel, funds);
    const int64_t nextCost = main ? static_cast<int64_t>(MainSkillCost(pair.key, shownLevel))
                                  : static_cast<int64_t>(shownLevel) * kSlotLevelCost;
    slotStates[slot] = state;

    NuvraEngine::UI::Text* cost = UnitTrainingWidgets::At(slotCostTexts, slot);
    NuvraEngine::UI::Text* level = UnitTrainingWidgets::At(slotLevelTexts, slot);
    NuvraEngine::UI::Text* button = UnitTrainingWidgets::At(slotButtonTexts, slot);
    NuvraEngine::GameObject* lock = UnitTrainingWidgets::At(slotLockMarks, slot);
    // Hidden first and shown again only in the locked case, so a slot that has opened since the
    // last draw loses its lock.
    UnitTrainingWidgets::Show(lock, false);
    FillSlotControls(slot, state, main);
    // The number and the normal button label go in first; the switch below replaces them where a
    // state needs other words, so it has to stay after these lines.
    UnitTrainingWidgets::SetText(cost, Decimal(nextCost));
    UnitTrainingWidgets::SetText(button, TextUtil::GetText(kButtonText));
    // The label stands for the train button: hidden on a locked slot only.
    if (Live(button))
        button->get_gameObject()->SetActive(state != kSlotLocked);
    if (Live(level))
        level->get_gameObject()->SetActive(state != kSlotLocked);
    // The state's colours: the cost red when the slot is locked, at its top or short of funds,
    // the button's label cream while the slot trains and light grey at the top or the cap.
    // The icon dark on a locked slot.
    if (Live(icon))
        icon->set_color(state == kSlotLocked ? ColorTable::FromBytes(15, 15, 15, 255) : ColorTable::FromBytes(255, 255, 255, 255));
    const bool costRed = state == kSlotShort || state == kSlotAtMax || state == kSlotLocked ||
                         (state == kSlotCapped && funds < nextCost);
    if (Live(cost))
        cost->set_color(costRed ? ColorTable::FromBytes(178, 14, 14, 255) : ColorTable::FromBytes(64, 32, 10, 255));
    if (Live(button) && state != kSlotLocked)
        button->set_color(state == kSlotTrainable || state == kSlotShort ? ColorTable::FromBytes(255, 232, 193, 255)
                                                                          : ColorTable::FromBytes(245, 245, 245, 255));
    switch (state)
    {
    case kSlotAtMax:
        UnitTrainingWidgets::SetText(button, TextUtil::GetText(kMaxButtonText));
        UnitTrainingWidgets::SetText(cost, TextUtil::GetText(kMaxCostText));
        UnitTrainingWidgets::SetText(level, TextUtil::GetText(kMaxLevelText));
        break;
    // The level text is not set here, as its label is hidden while locked. The cost label names
    // the requirement instead: a skill level rule for the main unit, otherwise slot + 2, so slot 3
    // shows 5.
    case kSlotLocked:
        if (main)
        {
            const int32_t required = MainSkillTree::RequiredLevel(pair.key);
            UnitTrainingWidgets::SetText(cost, System::StringFormatter::Format(TextUtil::GetText(kLevelRequirementText),
                                                                               {Runtime::Box<int32_t>(required)}));
        }
        else
            UnitTrainingWidgets::SetText(cost, System::StringFormatter::Format(TextUtil::GetText(kStarRequirementText),
                                                                               {Runtime::Box<int32_t>(slot + 2)}));
        UnitTrainingWidgets::Show(lock, true);
        break;
    // Trainable, short and capped slots all show their level with the held levels included.
    default: UnitTrainingWidgets::SetText(level, Decimal(shownLevel)); break;
    }
}

void UnitTrainingWindow::FillSlotControls(int32_t slot, int32_t state, bool main)
{
    // The train button: hidden on a locked slot; grey at the top and at the unit's level, and
    // then closed at the top only. The currency icon beside a cost the slot can still pay.
    NuvraEngine::UI::Selectable* train = UnitTrainingWidgets::At(slotTrainButtons, slot);
    NuvraEngine::UI::Image* currency = UnitTrainingWidgets::At(slotCurrencyIcons, slot);
    NuvraEngine::UI::Shadow* shadow = UnitTrainingWidgets::At(slotButtonShadows, slot);
    const bool grey = state == kSlotAtMax || state == kSlotCapped;
    if (Live(train))
    {
        train->get_gameObject()->SetActive(state != kSlotLocked);
        // The sprite belongs to the Image on the button's own object. A locked slot keeps its old
        // sprite, since the button is hidden anyway.
        if (NuvraEngine::UI::Image* image = train->get_gameObject()->GetComponent<NuvraEngine::UI::Image>();
            state != kSlotLocked && Live(image))
            image->set_sprite(UIMgr::GetCachedAsset(
                System::String::NewUtf8(grey ? StarUpTab::kDisabledButtonSprite : StarUpTab::kEnabledButtonSprite)));
        // A capped slot looks grey but can still be pressed; OnSlotPressed then decides through
        // CanTrainSelected.
        if (state != kSlotLocked)
            train->set_interactable(state != kSlotAtMax);
    }
    // The shadow follows the sprite: grey under a grey button, brown under an enabled one.
    if (Live(shadow) && state != kSlotLocked)
        shadow->set_effectColor(grey ? ColorTable::FromBytes(46, 46, 46, 255) : ColorTable::FromBytes(64, 32, 10, 255));
    // In the two excluded states the cost label holds words instead of a number, so no currency
    // icon belongs beside it.
    const bool paying = state != kSlotAtMax && state != kSlotLocked;
    if (Live(currency))
    {
        currency->get_gameObject()->SetActive(paying);
        if (paying)
            currency->set_sprite(
                UIMgr::GetCachedAsset(System::String::NewUtf8(main ? kMainCurrencySprite : kTrainCurrencySprite)));
    }
}

// Slot 0 has no kind to show. For units other than the main one slot 1 gets a fixed text and
// colour and returns early; the main unit's slot 1 and all later slots take theirs from the skill.
// The mark is set from slot 2 on.
void UnitTrainingWindow::FillSlotKind(int32_t slot, const SkillRow& skill)
{
    if (slot == 0)
        return;
    NuvraEngine::UI::Text* kind = UnitTrainingWidgets::At(slotKindTexts, slot);
    NuvraEngine::UI::Image* frame = UnitTrainingWidgets::At(slotFrameImages, slot);
    if (slot == 1 && Live(frame))
        frame->set_sprite(
            UIMgr::GetCachedAsset(System::String::NewUtf8(IsMainUnit() ? kMainSlotFrameSprite : kSlotFrameSprite)));
    if (slot == 1 && !IsMainUnit())
    {
        UnitTrainingWidgets::SetText(kind, TextUtil::GetText(kPlainKindText));
        if (Live(frame))
            frame->set_color(ColorTable::FromBytes(245, 245, 245, 255));
        return;
    }
    if (NuvraEngine::UI::Image* grade = UnitTrainingWidgets::At(slotGradeImages, slot); Live(grade))
        grade->set_color(ColorTable::GetColorByIndex(skill.category));
    UnitTrainingWidgets::SetText(kind, GameUtil::GetPairText(skill.value7, skill.category));
    if (Live(frame))
        frame->set_color(ColorTable::GetColorByKindAndIndex(skill.value7, skill.category));
    if (slot >= 2)
        UnitTrainingWidgets::Show(UnitTrainingWidgets::At(slotMarkedMarks, slot), skill.value7 == kMarkedSkillKind);
}

// Starts a hold. From idle it goes to holding, StepHold moves it to sent on release, and only a
// requested reset brings it back to idle. Until then further presses are ignored, so heldLevels is
// not overwritten while it still counts.
void UnitTrainingWindow::OnSlotPressed(NuvraEngine::GameObject* pressed)
{
    if (holdState != kHoldIdle)
        return;
    // A name that matches none of kSlotNames leaves slot 0 chosen.
    int32_t slot = 0;
    System::String* name = pressed->get_name();
    for (int32_t i = 0; i < kSlotCount; ++i)
        if (name != nullptr && name->EqualsAscii(kSlotNames[i]))
            slot = i;
    const PlayerRow row = ShownRow();
    EntryListMgr::get_Instance()->SetSelectedSkill(static_cast<uint8_t>(slot));
    // Cleared before the check, because CanTrainSelected adds the held levels to the slot just
    // selected and would otherwise count leftovers.
    heldLevels = 0;
    bool isShort = false;
    if (!CanTrainSelected(row, static_cast<uint8_t>(slot), isShort))
    {
        if (isShort)
            ShowNotEnough(0, IsMainUnit() ? kMainResource : kTrainResource);
        return;
    }
    // The first level counts at once and the timer starts full, so a short tap trains one level
    // and the second follows only after a whole interval.
    holdTimer = kHoldRepeatInterval;
    heldLevels = 1;
    OnHoldStep();
    // The pager stays off from the press until StepHold sees the release.
    if (Live(pagerScroll))
        pagerScroll->set_enabled(false);
    holdState = kHoldHolding;
}

void UnitTrainingWindow::Update()
{
    StepHold(NuvraEngine::Time::get_deltaTime(), NuvraEngine::Input::GetMouseButton(0));
}

// Takes the time and the pointer as arguments, so the hold logic itself reads no engine input.
// Each call makes at most one transition or adds at most one level.
void UnitTrainingWindow::StepHold(float deltaTime, bool pointerHeld)
{
    // The held levels are dropped here and not when they are sent. Until the reset FillSlot keeps
    // adding them, so the slot goes on showing the trained level.
    if (holdState == kHoldResetRequested)
    {
        heldLevels = 0;
        holdState = kHoldIdle;
        return;
    }
    if (holdState != kHoldHolding)
        return;
    // Release is tested before the timer, so the frame in which the pointer goes up adds no
    // further level.
    if (!pointerHeld)
    {
        SendHeldLevels();
        holdState = kHoldSent;
        if (Live(pagerScroll))
            pagerScroll->set_enabled(true);
        return;
    }
    holdTimer -= deltaTime;
    if (holdTimer > 0.0f)
        return;
    const PlayerRow row = ShownRow();
    bool isShort = false;
    // The hold does not end when no further level fits: holdState stays holding, and the levels
    // counted so far are still sent on release.
    if (!CanTrainSelected(row, TrainingEntriesSelected(), isShort))
    {
        FillSlots();
        RefreshTrainHint();
        FillPower();
        if (isShort)
            ShowNotEnough(0, IsMainUnit() ? kMainResource : kTrainResource);
        return;
    }
    // The timer restarts at a full interval instead of carrying over the rest, so one very long
    // frame adds a single level, not several.
    holdTimer = kHoldRepeatInterval;
    ++heldLevels;
    OnHoldStep();
}

// Expects heldLevels to be raised already, since the slots, hint and costs are all drawn from it.
// The level and its cost are only shown at this point; nothing is sent and the stored balance does
// not change.
void UnitTrainingWindow::OnHoldStep()
{
    FillSlots();
    RefreshCurrencyLabel(false);
    RefreshTrainHint();
    ShowSlotGainText(TrainingEntriesSelected());
    trainStepDone = true;
    RefreshAfterChange();
    // This second call decides what the label shows in the end: the balance less the cost of the
    // held levels. Moved before the first one, it would be overwritten with the full balance.
    RefreshCurrencyLabel(true);
    FillPower();
}

void UnitTrainingWindow::ShowSlotGainText(int32_t slot)
{
    // The slot comes from the selection in EntryListMgr, so it is checked before it indexes the
    // row's pairs.
    if (slot < 0 || slot >= kSlotCount)
        return;
    const SkillRow skill = DataMgr::get_Instance()->GetSkill(ShownRow().pairs[slot].key);
    NuvraEngine::Transform* anchor = UnitTrainingWidgets::At(slotGainAnchors, slot);
    const NuvraEngine::Vector3 at = Live(anchor) ? anchor->get_localPosition() : NuvraEngine::Vector3{0.0f, 0.0f, 0.0f};
    const NuvraEngine::Color orange = ColorTable::FromBytes(241, 118, 44, 255);
    FloatTextMgr::get_Instance()->AddText(TextUtil::GetText(skill.extraText), orange.r, orange.g, orange.b, orange.a, at.x, at.y, at.z);
    FloatTextMgr::OpenWindow9();
}

// One message covers the whole hold and carries the number of levels gained, not the level
// reached: from 12 to 15 it sends 3. The counter is left as it is for StepHold to clear.
void UnitTrainingWindow::SendHeldLevels()
{
    PacketCodec::WriteByte(unitIndex);
    PacketCodec::WriteByte(TrainingEntriesSelected());
    PacketCodec::WriteUInt16(heldLevels);
    NetClient::Send(kGroup, kTrainSubtype, false);
}

// Each held level costs by the level it starts from. A slot at 10 with 3 held levels sums 10 + 11
// + 12 = 33 times kSlotLevelCost; with none held the result is 0. mainCurrency picks the price
// rule, so it has to match the unit on show.
uint32_t UnitTrainingWindow::GetTrainCost(bool mainCurrency) const
{
    const PlayerRow row = ShownRow();
    const uint8_t slot = TrainingEntriesSelected();
    if (slot >= kSlotCount)
        return 0;
    uint32_t sum = 0;
    for (uint32_t i = 0; i < heldLevels; ++i)
    {
        const uint32_t level = row.pairs[slot].amount + i;
        sum += mainCurrency ? MainSkillCost(row.pairs[slot].key, static_cast<uint16_t>(level)) : level * kSlotLevelCost;
    }
    return sum;
}

// Without the cost the label shows the stored balance, with it what the held levels leave: 500
// with a cost of 120 gives 380. The signed 64-bit values let a cost above the balance show as a
// negative number instead of wrapping.
void UnitTrainingWindow::RefreshCurrencyLabel(bool withCost)
{
    const bool main = IsMainUnit();
    const int64_t amount = PlayerDataMgr::get_Instance()->GetResourceAmount(main ? kMainResource : kTrainResource);
    const int64_t cost = withCost ? GetTrainCost(main) : 0;
    UnitTrainingWidgets::SetText(currencyText, Decimal(amount - cost));
    if (Live(currencyIcon))
        currencyIcon->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(main ? kMainCurrencySprite : kTrainCurrencySprite)));
}
