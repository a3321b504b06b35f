// The battle window's skill bar: its six slots, the switch between the unit's two skill sets, the
// tap on a slot and the skill's panel. The unit's entries: the ultimate entry (charged by the
// energy) is the special one, the basic, fallback and special entries are the three fixed ones,
// and the record's ten further entries are the list.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/SkillRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/battle/views/BattleSkillSlot.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/entries/EntryListMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <vector>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::Vector2;

constexpr Color kFrameNormal{153.0f / 255.0f, 153.0f / 255.0f, 153.0f / 255.0f, 1.0f};
constexpr Color kFrameChosen{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kNameUsable{1.0f, 232.0f / 255.0f, 193.0f / 255.0f, 1.0f};
constexpr Color kNameDim{80.0f / 255.0f, 80.0f / 255.0f, 80.0f / 255.0f, 1.0f};
// Shifts the name to make room for the category icon; the switch slot, which hides the icon, puts
// its name at zero instead.
constexpr Vector2 kNameOffset{11.4f, 0.0f};
constexpr Vector2 kEnlarged{200.0f, 60.0f};
constexpr Vector2 kNormalSize{178.0f, 46.0f};
// Length of each half of the pulse, so growing and shrinking take 0.3 seconds together.
constexpr float kPulseSeconds = 0.15f;
// The special entry is usable from a full charge (charge >> 4 above 624).
constexpr uint32_t kFullChargeShifted = 624;
constexpr uint16_t kOrderAllSkill = 251;
constexpr uint32_t kOrderAllTitle = 21674;
constexpr uint32_t kLeaderTitle = 21673;
constexpr uint32_t kSkillTitle = 21675;
constexpr uint32_t kInfoFormat = 21166;
// A base to which the skill's value10 is added: a value10 of 3 reads text 21297. The category base
// below works the same way, so category 2 reads text 21291.
constexpr uint32_t kKindTextBase = 21294;
constexpr uint32_t kCategoryTextBase = 21289;
// A list entry is offered when its skill's category is at most this.
constexpr uint8_t kListCategoryLimit = 5;
// A slot's state is 1 when a tap may use the skill, 3 when a tap only shows the locked tip, and 0
// when a tap does nothing.
constexpr int32_t kStateReady = 1;
constexpr int32_t kStateLocked = 3;

// Uses the engine's own test, which also turns down an object that was destroyed while a pointer
// to it is still held. The small helpers below build on it, so a widget the layout lacks is
// skipped without a check at each call.
bool Alive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void Activate(NuvraEngine::GameObject* object, bool active)
{
    if (Alive(object))
        object->SetActive(active);
}

void Tint(NuvraEngine::UI::Graphic* graphic, const Color& colour)
{
    if (Alive(graphic))
        graphic->set_color(colour);
}

void Write(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Alive(text))
        text->set_text(value);
}

void PlaceName(NuvraEngine::UI::Text* text, Vector2 position)
{
    if (!Alive(text))
        return;
    // The cast gives null for a text whose transform is no RectTransform, and Alive turns that
    // down along with a destroyed one.
    if (auto* rect = Runtime::As<NuvraEngine::RectTransform>(text->get_transform()); Alive(rect))
        rect->set_anchoredPosition(position);
}

void SetFrameSprite(NuvraEngine::UI::Image* frame, NuvraEngine::Sprite* sprite)
{
    if (Alive(frame))
        frame->set_sprite(sprite);
}

bool Contains(const std::vector<uint16_t>& ids, uint16_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A button's size, tweened as one two-value property.
void GetSize(System::Object* target, float* values)
{
    // The button can be destroyed while a tween on it is running, so each read and write of the
    // size tests it again.
    if (auto* rect = static_cast<NuvraEngine::RectTransform*>(target); Alive(rect))
    {
        const Vector2 size = rect->get_sizeDelta();
        values[0] = size.x;
        values[1] = size.y;
    }
}
// Takes the two values in the order GetSize gives them, x and then y; the two functions must stay
// in step.
void SetSize(System::Object* target, const float* values)
{
    if (auto* rect = static_cast<NuvraEngine::RectTransform*>(target); Alive(rect))
        rect->set_sizeDelta(Vector2{values[0], values[1]});
}

// Pulses one button: enlarged, then back.
class SkillButtonPulse final : public System::Object
{
public:
    SkillButtonPulse() {}
    explicit SkillButtonPulse(NuvraEngine::RectTransform* target) : rect(target) {}

    // Grows the button to 200 by 60 and leaves the way back to Shrink, which the tween calls on
    // completion.
    void Start()
    {
        const float end[2] = {kEnlarged.x, kEnlarged.y};
        DG::Tweening::Tweener* grow = DG::Tweening::DOTween::To(rect, &GetSize, &SetSize, end, 2, kPulseSeconds);
        grow->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
            System::Delegate::Of<&SkillButtonPulse::Shrink>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
    }
    // Ends at the fixed 178 by 46 and not at the size found when the pulse began, so a pulse that
    // starts on an already enlarged button still aims for the normal size.
    void Shrink()
    {
        if (!Alive(rect))
            return;
        const float end[2] = {kNormalSize.x, kNormalSize.y};
        DG::Tweening::DOTween::To(rect, &GetSize, &SetSize, end, 2, kPulseSeconds);
    }

    static void RegisterClass(Runtime::ClassBuilder<SkillButtonPulse>& builder)
    {
        builder.Field("rect", &SkillButtonPulse::rect);
    }

private:
    NuvraEngine::RectTransform* rect = nullptr;
};
} // namespace

void BattleSkillSlot::RegisterClass(Runtime::ClassBuilder<BattleSkillSlot>& builder)
{
    builder.Field("root", &BattleSkillSlot::root);
    builder.Field("frame", &BattleSkillSlot::frame);
    builder.Field("categoryIcon", &BattleSkillSlot::categoryIcon);
    builder.Field("name", &BattleSkillSlot::name);
    builder.Field("button", &BattleSkillSlot::button);
    builder.Field("state", &BattleSkillSlot::state);
}

// Passes itself on, so the window gets the entry, position and state that were stored when the
// slot was filled. The window is null until BindSkillSlotButton has set it.
void BattleSkillSlotTap::OnClick()
{
    if (window != nullptr)
        window->OnSkillSlotClick(this);
}

void BattleSkillSlotTap::RegisterClass(Runtime::ClassBuilder<BattleSkillSlotTap>& builder)
{
    builder.Field("entry", &BattleSkillSlotTap::entry);
    builder.Field("unitPosition", &BattleSkillSlotTap::unitPosition);
    builder.Field("state", &BattleSkillSlotTap::state);
    builder.Field("slotIndex", &BattleSkillSlotTap::slotIndex);
    builder.Field("button", &BattleSkillSlotTap::button);
    builder.Field("window", &BattleSkillSlotTap::window);
    builder.Method<&BattleSkillSlotTap::OnClick>("OnClick");
}

// SkillButtonPulse sits in this file's unnamed namespace and cannot be named elsewhere, so its
// registration has to stay here.
void RegisterBattleSkillBarClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BattleSkillSlot, System::Object>(game, "", "BattleSkillSlot");
    Runtime::RegisterClass<BattleSkillSlotTap, System::Object>(game, "", "BattleSkillSlotTap");
    Runtime::RegisterClass<SkillButtonPulse, System::Object>(game, "", "SkillButtonPulse");
}

// Keeps the id beside the written text, as OnSkillSlotClick does with the title it chooses.
void BattleWindow::ShowCommandTitle(uint32_t textId)
{
    titleTextId = textId;
    Write(titleLabel, TextUtil::GetText(textId));
}

// The first call creates the array. An index outside 0 to kSkillSlotCount - 1 is ignored.
void BattleWindow::SetSkillSlot(int32_t index, BattleSkillSlot* slot)
{
    if (skillSlots == nullptr)
        skillSlots = System::ArrayOf<BattleSkillSlot*>::New(kSkillSlotCount);
    if (index >= 0 && index < kSkillSlotCount)
        skillSlots->At(index) = slot;
}

// Gives null for a missing array, an index out of range and a slot that was never set alike, so
// callers need a single check.
BattleSkillSlot* BattleWindow::GetSkillSlot(int32_t index) const
{
    return skillSlots != nullptr && index >= 0 && index < kSkillSlotCount ? skillSlots->At(index) : nullptr;
}

// Any part may be null: ShowSkillInfo and HideSkillInfo test each one before they use it.
void BattleWindow::SetSkillInfoParts(NuvraEngine::GameObject* root, NuvraEngine::UI::Image* icon,
                                     NuvraEngine::UI::Graphic* iconTint, NuvraEngine::UI::Text* name,
                                     NuvraEngine::UI::Text* description, NuvraEngine::UI::Text* value)
{
    skillInfoRoot = root;
    skillInfoIcon = icon;
    skillInfoTint = iconTint;
    skillInfoName = name;
    skillInfoDescription = description;
    skillInfoValue = value;
}

// Fills the slots from the front with one of the unit's two sets, then turns the first slot after
// them into the switch to the other set. A null unit leaves the bar as it is. What a tap does is
// fixed here, so a change in the unit's energy or flags shows only after another call.
void BattleWindow::ShowSkillBar(BattleManData* unit, bool listMode)
{
    if (unit == nullptr)
        return;
    skillUnit = unit;
    skillListMode = listMode;
    // The ids already placed in list mode. Each slot searches from the start and takes the first
    // entry not in here, so a repeated id gets one slot: with effectB 40 and further entries 0,
    // 12, 12, 15, all within the category limit, the slots show 40, 12 and 15.
    std::vector<uint16_t> shown;
    shown.reserve(3);
    const int32_t position = unit->GetSlot();
    const BattleEffectSet& slots = unit->GetRecord().effects;
    // Zero stands for no choice. It cannot match a slot, because empty entries leave the loop
    // before the comparison.
    const uint16_t chosen = BattleMgr::HasInstance() ? BattleMgr::get_Instance()->GetPendingCommand().skillId : 0;
    PlayerProgress* progress = PlayerProgress::get_Instance();
    // Counts the filled slots and later serves as the index of the switch slot, which relies on
    // the filled ones standing first without a gap.
    int32_t filled = 0;
    for (int32_t i = 0; i < kSkillSlotCount; ++i)
    {
        BattleSkillSlot* slot = GetSkillSlot(i);
        if (slot == nullptr)
            continue;
        int32_t state = kStateReady;
        BattleEffectEntry entry{};
        // The slot may have been the switch in the last fill, with its icon hidden, its name moved
        // and another frame sprite, so its looks are put back before anything else.
        Activate(Alive(slot->categoryIcon) ? slot->categoryIcon->get_gameObject() : nullptr, true);
        PlaceName(slot->name, kNameOffset);
        SetFrameSprite(slot->frame, frameSprite);
        Tint(slot->frame, kFrameNormal);
        if (listMode)
        {
            if (!Contains(shown, slots.effectB.id))
            {
                entry = slots.effectB;
                // The shift divides by 16: an energy of 9999 gives 624 and the entry stays
                // unusable, while 10000 gives 625 and it may be used.
                if ((static_cast<uint32_t>(unit->GetEnergy()) >> 4) <= kFullChargeShifted)
                    state = 0;
            }
            if (entry.id != 0)
                shown.push_back(entry.id);
            else
                for (int32_t k = 0; slots.effects != nullptr && k < slots.effects->GetLength(); ++k)
                {
                    const BattleEffectEntry& further = slots.effects->At(k);
                    if (further.id != 0 && !Contains(shown, further.id) &&
                        BattleRules::FindSkill(further.id).category <= kListCategoryLimit)
                    {
                        entry = further;
                        shown.push_back(further.id);
                        break;
                    }
                }
        }
        else if (i == 0 || i == 1)
        {
            // The first two fixed entries each hang on a progress flag of their own, and without
            // it the slot is shown as locked. The third has no such condition.
            entry = i == 0 ? slots.effectA : slots.effectC;
            if (!progress->HasFlag(kFixedFlags[i]))
                state = kStateLocked;
        }
        else if (i == 2)
            entry = slots.effectD;
        // With no entry left for this slot it is hidden and not counted, which leaves it free to
        // become the switch.
        if (entry.id == 0)
        {
            Activate(slot->root, false);
            continue;
        }
        // Asked only of a slot that is still ready, so the result cannot overwrite a locked state
        // or a missing charge. The seal is tested afterwards and overrides both: a locked slot of
        // a sealed unit gets 0 and shows no tip.
        if (state == kStateReady)
            state = BattleRules::SkillUsable(unit, entry);
        // A sealed unit keeps only its basic and fallback skills.
        if (BattleRules::IsSkillSealed(unit, entry.id))
            state = 0;
        const SkillRow skill = BattleRules::FindSkill(entry.id);
        Write(slot->name, TextUtil::GetText(skill.nameText));
        // Categories 1 to 4 use sprites 0 to 3 and any other category uses sprite 4: category 2
        // takes sprite 1, category 7 takes sprite 4. The length is checked first because of these
        // fixed indices.
        if (Alive(slot->categoryIcon) && categorySprites != nullptr && categorySprites->GetLength() >= kCategoryIconCount)
            slot->categoryIcon->set_sprite(
                categorySprites->At(skill.category >= 1 && skill.category <= 4 ? skill.category - 1 : 4));
        slot->state = state;
        // A new object for each fill holds the entry, position and state as shown, so the click
        // does not depend on what the window's fields hold by then.
        auto* tap = Runtime::New<BattleSkillSlotTap>();
        tap->entry = entry;
        tap->unitPosition = position;
        tap->state = state;
        BindSkillSlotButton(slot->button, i, tap);
        Tint(slot->name, state == kStateReady ? kNameUsable : kNameDim);
        if (entry.id == chosen)
            Tint(slot->frame, kFrameChosen);
        Activate(slot->root, true);
        // Only the first slot carries the looping ready effect. The null check keeps a refill from
        // starting a second one on top, and a slot that no longer qualifies stops the effect and
        // drops its handle.
        if (i == 0)
        {
            const uint8_t mode = skill.value7;
            if ((mode == 3 || mode == 4) && state == kStateReady)
            {
                if (readyEffect == nullptr && s_SkillEffects.play != nullptr && Alive(slot->root))
                    readyEffect = s_SkillEffects.play(kReadyEffect, true, slot->root->get_transform(), nullptr);
            }
            else
            {
                if (readyEffect != nullptr && s_SkillEffects.stop != nullptr)
                    s_SkillEffects.stop(readyEffect);
                readyEffect = nullptr;
            }
        }
        ++filled;
    }
    // Stays -1 when all the slots are filled or the next one was never set; the bar then offers no
    // way to the other set.
    switchSlot = -1;
    if (filled < kSkillSlotCount)
        if (BattleSkillSlot* slot = GetSkillSlot(filled))
        {
            switchSlot = filled;
            Activate(slot->root, true);
            Activate(Alive(slot->categoryIcon) ? slot->categoryIcon->get_gameObject() : nullptr, false);
            PlaceName(slot->name, Vector2{0.0f, 0.0f});
            Tint(slot->name, kNameUsable);
            // The label and frame name the set the tap leads to, not the one on show.
            Write(slot->name, TextUtil::GetText(listMode ? kToFixedText : kToListText));
            SetFrameSprite(slot->frame, listMode ? toFixedSprite : toListSprite);
            slot->state = kStateReady;
            if (Alive(slot->button))
            {
                // The button may still carry the skill tap of an earlier fill, which would fire
                // along with the switch.
                slot->button->get_onClick()->RemoveAllListeners();
                slot->button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
                    System::Delegate::Of<&BattleWindow::ToggleSkillSet>(
                        Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
            }
        }
    // A freshly filled bar takes taps again, even if the effect of the last use has not reported
    // its end.
    skillUseInProgress = false;
}

// Completes the tap and makes it the button's sole listener. Without the removal every refill
// would add one more, and a single press would send several commands.
void BattleWindow::BindSkillSlotButton(NuvraEngine::UI::Button* button, int32_t slotIndex, BattleSkillSlotTap* tap)
{
    tap->slotIndex = slotIndex;
    tap->button = button;
    tap->window = this;
    if (!Alive(button))
        return;
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&BattleSkillSlotTap::OnClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), tap)));
}

// Refills the bar for the same unit with the other set; before the first ShowSkillBar there is no
// unit and nothing happens.
void BattleWindow::ToggleSkillSet()
{
    ShowSkillBar(skillUnit, !skillListMode);
}

// Turns a tap into a command. The battle manager has to accept the skill first, and only then do
// the marker, title, frames, panel and effects change, so a refused skill leaves the window
// untouched.
void BattleWindow::OnSkillSlotClick(BattleSkillSlotTap* tap)
{
    if (tap == nullptr)
        return;
    // Tested ahead of the general check on readiness, which would return without showing the tip.
    if (tap->state == kStateLocked)
    {
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kLockedTip));
        return;
    }
    // While the panel slides between two units the bar still holds the last one's skills: a tap
    // then would give that unit a second command.
    if (tap->state != kStateReady || skillUseInProgress || panelSequence != nullptr || !BattleMgr::HasInstance())
        return;
    BattleMgr* mgr = BattleMgr::get_Instance();
    // The battle manager keeps the choice when the skill has targets for the unit.
    if (!mgr->OnSkillChosen(tap->entry.id, static_cast<uint8_t>(tap->unitPosition)))
        return;
    // Turns further taps away while the use effect plays. It is set before the effect starts, so
    // an end reported at once comes after it.
    skillUseInProgress = true;
    BattleManData* unit = mgr->GetFormationSlot(0, tap->unitPosition);
    HighlightMarker(unit->GetSerial());
    const uint16_t firstFixed = unit->GetRecord().effects.effectA.id;
    // The tapped skill decides first and the unit's effectA second: tapping 251 gives title 21674,
    // tapping another skill of a unit whose effectA is 251 gives 21673, and the rest give 21675.
    titleTextId = tap->entry.id == kOrderAllSkill ? kOrderAllTitle : firstFixed == kOrderAllSkill ? kLeaderTitle : kSkillTitle;
    Write(titleLabel, TextUtil::GetText(titleTextId));
    // Goes over all the slots, because the frame of an earlier choice may still be bright.
    for (int32_t i = 0; i < kSkillSlotCount; ++i)
        if (BattleSkillSlot* slot = GetSkillSlot(i))
            Tint(slot->frame, i == tap->slotIndex ? kFrameChosen : kFrameNormal);
    ShowMarkerSkill(unit->GetSerial(), BattleRules::FindSkill(tap->entry.id), true);
    ShowSkillInfo(tap->entry.id, tap->entry.wordB);
    if (Alive(tap->button))
        if (auto* rect = Runtime::As<NuvraEngine::RectTransform>(tap->button->get_transform()))
            Runtime::New<SkillButtonPulse>(rect)->Start();
    BattleSkillSlot* slot = GetSkillSlot(tap->slotIndex);
    auto* onEnd = static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&BattleWindow::EndSkillUse>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this));
    // The conditions run in order, so the effect is tried only with a hook and a living slot. If
    // none starts, no end will be reported, and the flag must be cleared here or the bar would
    // stay blocked until its next fill.
    if (s_SkillEffects.play == nullptr || slot == nullptr || !Alive(slot->root) ||
        s_SkillEffects.play(kUseEffect, false, slot->root->get_transform(), onEnd) == nullptr)
        skillUseInProgress = false;
}

// Writes every part of the panel first and shows it last, so the former skill's texts do not
// appear.
void BattleWindow::ShowSkillInfo(uint16_t skillId, int32_t level)
{
    const SkillRow skill = BattleRules::FindSkill(skillId);
    Write(skillInfoName, TextUtil::GetText(skill.nameText));
    if (Alive(skillInfoIcon))
        skillInfoIcon->set_sprite(GameUtil::GetIconSprite(skill.iconNumber));
    Tint(skillInfoTint, ColorTable::GetColorByIndex(skill.category));
    // The order matters to the format text: the kind is argument 0 and the category argument 1.
    auto* parts = System::ArrayOf<System::Object*>::New(2);
    parts->At(0) = TextUtil::GetText(kKindTextBase + skill.value10);
    parts->At(1) = TextUtil::GetText(kCategoryTextBase + skill.category);
    Write(skillInfoDescription, TextUtil::GetText(kInfoFormat, parts));
    Write(skillInfoValue, EntryListMgr::BuildSkillDescription(skill.id, level));
    Activate(skillInfoRoot, true);
}

// Hides the root alone; the texts and icon keep their values until the next ShowSkillInfo.
void BattleWindow::HideSkillInfo()
{
    Activate(skillInfoRoot, false);
}
