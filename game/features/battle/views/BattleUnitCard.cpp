/*
 * Drives one pooled battle card: hit-point, energy and counter changes become bar fills, tweens
 * and scene effects, and a tap on the card becomes the use of a skill. A new change to a bar or to
 * the counter first kills the tween still running for it, so two never write to the same part.
 * Effects go through two static hooks shared by all cards, and the handles of the glow and the
 * card effects are kept until they are stopped. The parts and button are handed over first, Setup
 * then binds the card to a unit, and OnDespawn ends whatever still runs before the card is reused.
 */
#include "game/features/battle/views/BattleUnitCard.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "game/features/battle/views/BattleSkillSlot.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "platform/runtime/Cast.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
using NuvraEngine::UI::Image;

// Takes null as well: the part fields start as null and are passed here unchecked.
bool Live(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// Gives the tween its start value, so a bar moves on from the fill it shows at that moment.
void GetFill(System::Object* target, float* values)
{
    auto* image = static_cast<Image*>(target);
    if (Live(image))
        values[0] = image->get_fillAmount();
}

// The image can go away while its tween still runs; such a step is then dropped.
void SetFill(System::Object* target, const float* values)
{
    auto* image = static_cast<Image*>(target);
    if (Live(image))
        image->set_fillAmount(values[0]);
}

// Channels come in as 0 to 255 and go out as 0 to 1, so 156 becomes about 0.61. Alpha is fixed at
// 1, which TintCardPart relies on.
NuvraEngine::Color Rgb(float r, float g, float b)
{
    return NuvraEngine::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

// Kills the tween (not completing it) and forgets it.
void Stop(DG::Tweening::Tween*& tween)
{
    // The IsActive test matters for energyTween: it has no completion callback to clear it, so it
    // may still point at a tween that has ended.
    if (tween != nullptr && tween->IsActive())
        tween->Kill(false);
    tween = nullptr;
}

DG::Tweening::Tween* Fill(Image* image, float fraction, float seconds)
{
    const float end[1] = {fraction};
    DG::Tweening::Tween* tween = DG::Tweening::DOTween::To(image, &GetFill, &SetFill, end, 1, seconds);
    tween->SetEase(DG::Tweening::Ease::Linear);
    return tween;
}
} // namespace

namespace
{
// The method is a template argument, so each instantiation yields a delegate bound to one card and
// one parameterless method; values a callback needs must sit in fields, as pendingGrade does.
template <void (BattleUnitCard::*Method)()>
DG::Tweening::TweenCallback* Callback(BattleUnitCard* card)
{
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<Method>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), card));
}

void ShowCardPart(NuvraEngine::Component* part, bool shown)
{
    if (Live(part))
        part->get_gameObject()->SetActive(shown);
}

// Setting the colour also puts alpha back to 1, which makes a ghost text faded out by an earlier
// animation visible again.
void TintCardPart(NuvraEngine::UI::Graphic* graphic)
{
    // The counter's light cream.
    if (Live(graphic))
        graphic->set_color(Rgb(255, 246, 234));
}
} // namespace

// Replaces the hooks for every card at once. A handle is later stopped through whichever stopper
// is installed then, so player and stopper must belong together.
void BattleUnitCard::SetEffectHooks(EffectPlayer player, EffectStopper stopper)
{
    s_Player = player;
    s_Stopper = stopper;
}

void BattleUnitCard::SetParts(Image* hp, Image* energy, NuvraEngine::GameObject* ready, NuvraEngine::Behaviour* animator)
{
    hpFill = hp;
    energyFill = energy;
    readyMark = ready;
    readyAnimator = animator;
}

// Running tweens are stopped before the fills are written, or their next step would overwrite the
// new unit's values. Bar colours and the ready mark are left alone; SetHp and SetEnergy set those.
void BattleUnitCard::Setup(int32_t serial, float hpFraction, float energyFraction)
{
    selected = false;
    unitSerial = serial;
    Stop(hpTween);
    Stop(energyTween);
    if (Live(hpFill))
        hpFill->set_fillAmount(hpFraction);
    if (Live(energyFill))
        energyFill->set_fillAmount(energyFraction);
    // Without this the previous unit's text could count as already shown in SetCounterText and the
    // new unit's update would be skipped.
    if (Live(counterText))
        counterText->set_text(System::String::GetEmpty());
    ShowCardPart(gradeFrame, false);
    ShowCardPart(gradeGlow, false);
    if (Live(button))
    {
        // A reused card still carries its earlier listener; removing all first keeps a single
        // binding, but also drops listeners added elsewhere.
        button->get_onClick()->RemoveAllListeners();
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&BattleUnitCard::OnCardClicked>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    }
}

// Call it while the frame is at rest: the rotation read here is the base of every turn and is what
// SetCounterText restores, so a frame caught mid-turn would stay tilted.
void BattleUnitCard::SetTextParts(Image* frame, NuvraEngine::UI::Graphic* glow, NuvraEngine::UI::Text* counter,
                                  NuvraEngine::UI::Text* ghost)
{
    gradeFrame = frame;
    gradeGlow = glow;
    counterText = counter;
    ghostText = ghost;
    // The frame's resting rotation is the one it has on the card.
    if (Live(frame))
        frameRotation = frame->get_transform()->get_localRotation();
}

void BattleUnitCard::SetPortrait(NuvraEngine::Sprite* sprite)
{
    if (Live(portrait))
        portrait->set_sprite(sprite);
}

// A grade in range only swaps the sprite and does not show a hidden frame; SetCounterText shows it
// beforehand.
void BattleUnitCard::SetGradeIcon(int32_t grade)
{
    if (!Live(gradeFrame))
        return;
    if (grade < 1 || grade > kGradeCount)
    {
        ShowCardPart(gradeFrame, false);
        return;
    }
    const std::string name = "card_grade_" + std::to_string(grade);
    gradeFrame->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(name.c_str())));
}

void BattleUnitCard::SetCounterText(System::String* text, int32_t grade, bool animate)
{
    if (text == nullptr)
        text = System::String::GetEmpty();
    // Leaves before KillSequence, so repeating the same text lets a running animation finish; the
    // grade passed with it is ignored.
    if (Live(counterText) && System::String::Equals(counterText->get_text(), text))
        return;
    // A killed sequence stops wherever it was and its TurnDone may never run, so the lines below
    // restore the tint, the ghost's scale and the frame's rotation.
    KillSequence();
    ShowCardPart(gradeFrame, true);
    ShowCardPart(gradeGlow, true);
    TintCardPart(gradeGlow);
    TintCardPart(counterText);
    TintCardPart(ghostText);
    if (Live(ghostText))
    {
        ghostText->set_text(text);
        ghostText->get_transform()->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
    }
    if (Live(gradeFrame))
        gradeFrame->get_transform()->set_localRotation(frameRotation);
    // The new text shows at once in both forms: the animation plays over it (the ghost copy
    // grows and fades from it), so a card never keeps an old text after a change.
    if (Live(counterText))
        counterText->set_text(text);
    if (!animate)
    {
        SetGradeIcon(grade);
        return;
    }
    pendingGrade = grade;
    // The turn starts from this value. After a completed turn it stands at 360, and a tween from
    // 360 to 360 would not move the frame.
    turnAngle = 0.0f;
    sequence = DG::Tweening::DOTween::Sequence();
    sequence->Pause();
    sequence->OnComplete(Callback<&BattleUnitCard::SequenceDone>(this));
    sequence->AppendCallback(Callback<&BattleUnitCard::PlayCounterEffect>(this));
    if (Live(gradeFrame))
    {
        // An angle is tweened rather than the rotation, because 0 and 360 degrees are the same
        // orientation and leave nothing to interpolate.
        const float full[1] = {360.0f};
        DG::Tweening::Tweener* turn = DG::Tweening::DOTween::To(this, &GetTurnAngle, &SetTurnAngle, full, 1, kTurnSeconds);
        turn->SetEase(DG::Tweening::Ease::Linear);
        turn->OnComplete(Callback<&BattleUnitCard::TurnDone>(this));
        sequence->Append(turn);
    }
    else
        sequence->AppendCallback(Callback<&BattleUnitCard::TurnDone>(this));
    // Join starts a tween together with the last one appended, so turn, growth and fade all begin
    // at 0; the turn ends at 0.3 s and the whole sequence at 1 s.
    if (Live(ghostText))
    {
        DG::Tweening::Tweener* grow =
            TweenShortcuts::DOScale(ghostText->get_transform(), NuvraEngine::Vector3{2.0f, 2.0f, 2.0f}, kGhostSeconds);
        grow->SetEase(DG::Tweening::Ease::Linear);
        sequence->Join(grow);
        DG::Tweening::Tweener* fade = TweenShortcuts::DOFade(ghostText, 0.0f, kGhostSeconds);
        fade->SetEase(DG::Tweening::Ease::Linear);
        sequence->Join(fade);
    }
    sequence->Play();
}

void BattleUnitCard::GetTurnAngle(System::Object* target, float* values)
{
    values[0] = static_cast<BattleUnitCard*>(target)->turnAngle;
}

// Each step is computed from the resting rotation, not from the previous step, so no error builds
// up and 360 lands back on the resting pose.
void BattleUnitCard::SetTurnAngle(System::Object* target, const float* values)
{
    auto* card = static_cast<BattleUnitCard*>(target);
    card->turnAngle = values[0];
    if (Live(card->gradeFrame))
        card->gradeFrame->get_transform()->set_localRotation(card->frameRotation *
                                                             NuvraEngine::Quaternion::Euler(0.0f, values[0], 0.0f));
}

void BattleUnitCard::PlayCounterEffect()
{
    if (Live(counterText))
        PlayCardEffect(kCounterEffect, false, counterText->get_transform());
}

void BattleUnitCard::TurnDone()
{
    SetGradeIcon(pendingGrade);
    if (Live(gradeFrame))
        PlayCardEffect(kGradeEffect, false, gradeFrame->get_transform());
}

// Clears the pointer once the sequence has ended, so GetSequence answers null when no animation is
// pending.
void BattleUnitCard::SequenceDone()
{
    sequence = nullptr;
}

void BattleUnitCard::KillSequence()
{
    if (sequence != nullptr && sequence->IsActive())
        sequence->Kill(false);
    sequence = nullptr;
}

// Handles of one-shot effects are kept too, so the count grows with each animated counter change:
// by two when text and frame are both there and the player answers handles.
void BattleUnitCard::PlayCardEffect(uint16_t effectId, bool loop, NuvraEngine::Transform* target)
{
    if (s_Player == nullptr)
        return;
    System::Object* handle = s_Player(effectId, loop, target);
    if (handle == nullptr)
        return;
    if (cardEffects == nullptr)
        cardEffects = Runtime::New<System::Collections::Generic::List<System::Object*>>();
    cardEffects->Add(handle);
}

// The list is emptied even without a stopper, and the list object itself is kept for the next
// effects.
void BattleUnitCard::StopCardEffects()
{
    for (int32_t i = 0; cardEffects != nullptr && i < cardEffects->GetCount(); ++i)
        if (s_Stopper != nullptr)
            s_Stopper((*cardEffects)[i]);
    if (cardEffects != nullptr)
        cardEffects->Clear();
}

int32_t BattleUnitCard::GetCardEffectCount() const
{
    return cardEffects == nullptr ? 0 : cardEffects->GetCount();
}

void BattleUnitCard::OnCardClicked()
{
    if (!selected || !BattleTurnMgr::HasInstance() || !BattleMgr::HasInstance())
        return;
    BattleTurnMgr* turns = BattleTurnMgr::get_Instance();
    if (turns->GetAutoCommand() || turns->GetState() != BattleTurnMgr::kCommandPhase)
        return;
    BattleMgr* mgr = BattleMgr::get_Instance();
    // Only the card of the unit being commanded (the cursor has moved past it).
    const int32_t index = mgr->GetCommandCursor() - 1;
    // Cursor 1 means own unit 0 is being commanded; cursor 0 gives -1 and is refused. The range
    // test must come before the serial lookup that uses the index.
    if (index < 0 || index >= BattleMgr::kOwnUnitCount || mgr->GetOwnUnitSerial(index) != unitSerial)
        return;
    // Cleared before the calls below, so a selection they make is not overwritten, and a further
    // tap does nothing until the card is selected again.
    selected = false;
    if (auto* window = Runtime::As<BattleWindow>(mgr->GetBattleWindow()))
        for (int32_t i = 0; i < BattleWindow::kSkillSlotCount; ++i)
        {
            BattleSkillSlot* slot = window->GetSkillSlot(i);
            if (slot != nullptr && slot->state == 1 && Live(slot->button))
            {
                // Goes through the slot's own button, so the skill runs as if tapped on the bar.
                // With states 0, 3, 1, 1 slot 2 is used and slot 3 is left.
                slot->button->get_onClick()->Invoke();
                break;
            }
        }
    // Reached also when no slot was usable: the command still passes to the next unit.
    mgr->SelectNextActor();
}

// The bar keeps its old colour while it moves: going from 0.6 to 0.2 it stays as it was until the
// end, then turns red. A time factor of 0.5 makes the move last 0.4 s.
void BattleUnitCard::SetHp(float fraction)
{
    hpTarget = fraction;
    Stop(hpTween);
    if (!Live(hpFill))
        return;
    hpTween = Fill(hpFill, fraction, BattleTurnMgr::CurrentTimeFactor() * kHpSeconds);
    hpTween->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&BattleUnitCard::ColourHp>(
        Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
}

// Judges by hpTarget, not by the fill shown. The tests run from the top down, so 0.5 is green,
// 0.49 yellow and 0.29 red.
void BattleUnitCard::ColourHp()
{
    hpTween = nullptr;
    if (!Live(hpFill))
        return;
    if (hpTarget >= kGreenFrom)
        hpFill->set_color(Rgb(156, 255, 88));
    else if (hpTarget >= kYellowFrom)
        hpFill->set_color(Rgb(255, 255, 0));
    else
        hpFill->set_color(Rgb(255, 0, 0));
}

void BattleUnitCard::SetEnergy(float fraction)
{
    Stop(energyTween);
    if (Live(energyFill))
        energyTween = Fill(energyFill, fraction, kEnergySeconds);
    // Decided by the requested fraction, so the ready mark and glow appear at once while the bar
    // is still filling.
    if (fraction >= 1.0f)
    {
        if (Live(readyMark))
            readyMark->SetActive(true);
        if (Live(readyAnimator))
            readyAnimator->set_enabled(true);
        PlayReadyEffect(0);
        return;
    }
    // Switching the animator off can leave its transform at any size it had reached, hence the
    // reset to scale 1.
    if (Live(readyAnimator))
    {
        readyAnimator->set_enabled(false);
        readyAnimator->get_transform()->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
    }
    if (Live(readyMark))
        readyMark->SetActive(false);
    if (Live(energyFill))
        energyFill->set_color(Rgb(247, 242, 83));
    StopReadyEffect();
}

NuvraEngine::Transform* BattleUnitCard::EffectTarget()
{
    return get_CachedTransform();
}

// The burst's handle is not stored, so StopReadyEffect does not reach it. If the player answers
// null for the glow, the next request tries again.
void BattleUnitCard::PlayReadyEffect(int32_t kind)
{
    if (kind == 1)
    {
        StopReadyEffect();
        if (s_Player != nullptr)
            s_Player(kReadyBurst, false, EffectTarget());
    }
    else if (kind == 0 && readyEffect == nullptr && s_Player != nullptr)
        readyEffect = s_Player(kReadyGlow, true, EffectTarget());
}

// The button stays unbound until Setup runs again; bar tweens already running go on.
void BattleUnitCard::Disable()
{
    if (Live(button))
        button->get_onClick()->RemoveAllListeners();
    StopReadyEffect();
}

// The handle is forgotten even without a stopper, because PlayReadyEffect starts a glow only while
// it is null.
void BattleUnitCard::StopReadyEffect()
{
    if (readyEffect != nullptr && s_Stopper != nullptr)
        s_Stopper(readyEffect);
    readyEffect = nullptr;
}

// The tweens and their callbacks refer to this card and its parts, so any left running would write
// into it after reuse. The button's listener stays until the next Setup, but with selected off
// OnCardClicked ignores it.
void BattleUnitCard::OnDespawn()
{
    Stop(hpTween);
    Stop(energyTween);
    KillSequence();
    StopReadyEffect();
    StopCardEffects();
    selected = false;
}

void BattleUnitCard::RegisterClass(Runtime::ClassBuilder<BattleUnitCard>& builder)
{
    // The prefab's parts and its frame's resting rotation are stored, so that a pooled copy keeps
    // its own; the fields go in the order the class declares them (one out of order is left out).
    builder.Field("frameRotation", &BattleUnitCard::frameRotation, Runtime::kFieldPublic);
    // A new field needs its line at the matching place: energyFill, for instance, stands between
    // selected and readyMark in both lists.
    builder.Field("sequence", &BattleUnitCard::sequence);
    builder.Field("cardEffects", &BattleUnitCard::cardEffects);
    builder.Field("hpTween", &BattleUnitCard::hpTween);
    builder.Field("energyTween", &BattleUnitCard::energyTween);
    builder.Field("readyEffect", &BattleUnitCard::readyEffect);
    builder.Field("unitSerial", &BattleUnitCard::unitSerial);
    builder.Field("selected", &BattleUnitCard::selected);
    builder.Field("energyFill", &BattleUnitCard::energyFill, Runtime::kFieldPublic);
    builder.Field("readyMark", &BattleUnitCard::readyMark, Runtime::kFieldPublic);
    builder.Field("hpFill", &BattleUnitCard::hpFill, Runtime::kFieldPublic);
    builder.Field("button", &BattleUnitCard::button, Runtime::kFieldPublic);
    builder.Field("portrait", &BattleUnitCard::portrait, Runtime::kFieldPublic);
    builder.Field("readyAnimator", &BattleUnitCard::readyAnimator, Runtime::kFieldPublic);
    builder.Field("gradeFrame", &BattleUnitCard::gradeFrame, Runtime::kFieldPublic);
    builder.Field("gradeGlow", &BattleUnitCard::gradeGlow, Runtime::kFieldPublic);
    builder.Field("counterText", &BattleUnitCard::counterText, Runtime::kFieldPublic);
    builder.Field("ghostText", &BattleUnitCard::ghostText, Runtime::kFieldPublic);
    builder.Field("hpTarget", &BattleUnitCard::hpTarget);
    builder.Field("pendingGrade", &BattleUnitCard::pendingGrade);
    builder.Field("turnAngle", &BattleUnitCard::turnAngle);
    builder.Method<&BattleUnitCard::OnCardClicked>("OnCardClicked");
}
