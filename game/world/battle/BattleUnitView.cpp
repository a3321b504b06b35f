/*
 * Shows one battle unit on the field and keeps its health, marks, popups and animations in step
 * with the battle rules. InstallRulesHooks connects it: the rules data creates and resets views
 * through the hooks, while the turn manager plays hits and moves units in and out. TakeHit applies
 * one hit to the displayed health, and DieIfHpZero later starts the removal, which ends in
 * RemoveFromField. The body in holder is the shared link: the model is found through it on each
 * use, so most methods quietly do nothing once it is given up.
 */
#include "game/world/battle/BattleUnitView.h"

#include "game/world/battle/BattleEffectRoutines.h"
#include "game/world/effects/FxHandle.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/records/BattleUnitState.h"
#include "game/framework/TextUtil.h"
#include "game/ui/TweenShortcuts.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/FightActionReader.h"
#include "game/features/battle/rules/FightInfo.h"
#include "game/world/model/CharacterAnimCtrl.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/HeadLabel.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/physics/Physics.h"
#include "engine/ui/Image.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/Tween.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

namespace
{
// Scene effects of the unit table's kind (the selection rings).
constexpr int32_t kRingEffectKind = 2;

bool Live(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

System::String* Empty()
{
    return System::String::NewUtf8("");
}

BattlePopupEntry Entry(uint8_t kind, System::String* text, System::String* value)
{
    return BattlePopupEntry{kind, text, value};
}

System::String* Number(uint32_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

// (a / b) with 0 for a divisor of 0.
uint32_t Share(uint32_t a, int32_t b)
{
    // Whole-number division drops the remainder, so 100 shared by 3 is 33; a negative divisor
    // gives 0 as well.
    return b <= 0 ? 0u : a / static_cast<uint32_t>(b);
}
} // namespace

void BattlePopupEntry::RegisterClass(Runtime::ClassBuilder<BattlePopupEntry>& builder)
{
    builder.Field("kind", &BattlePopupEntry::kind);
    builder.Field("text", &BattlePopupEntry::text);
    builder.Field("value", &BattlePopupEntry::value);
}

float BattleUnitView::Init(int32_t serialValue, const BattleUnitState& record)
{
    // Init takes over identity and health only. Flags such as dead and visible keep their values,
    // which matters because the init hook reuses an existing view; Reset is what clears them.
    serial = serialValue;
    side = record.indexA;
    slot = record.indexB;
    unitId = record.word1;
    name = record.name;
    maxHp = static_cast<uint32_t>(record.core.attrs.attr4);
    hp = static_cast<uint32_t>(record.effects.valueA);
    leavesSlotMarker = record.flag5;
    // The reach is not part of the record: the value returned is the one SetBodySize stored, or
    // the initial one.
    return reach;
}

void BattleUnitView::SetBodySize(uint8_t radiusByte, uint8_t reachByte)
{
    // Both bytes count tenths of a unit, so 15 becomes 1.5.
    bodyRadius = static_cast<float>(radiusByte) * 0.1f;
    reach = static_cast<float>(reachByte) * 0.1f;
}

CharacterModel* BattleUnitView::GetModel() const
{
    // Looked up on every call instead of being stored, so callers see no model as soon as the
    // holder is gone. Callers must test the result for null.
    if (!Live(holder))
        return nullptr;
    CharacterModel* model = holder->get_CachedGameObject()->GetComponentInChildren<CharacterModel>();
    return Live(model) ? model : nullptr;
}

float BattleUnitView::GetHpRatio() const
{
    // A unit without a maximum counts as full, which also avoids dividing by zero.
    if (maxHp == 0)
        return 1.0f;
    // Capped because SetHp stores any value: 120 of 100 still fills the bar just once.
    return std::min(static_cast<float>(hp) / static_cast<float>(maxHp), 1.0f);
}

float BattleUnitView::GetEnergyRatio() const
{
    return std::min(static_cast<float>(energy) / static_cast<float>(kFullEnergy), 1.0f);
}

void BattleUnitView::SetHp(uint32_t value)
{
    // Stored without a limit, and the bar follows at once. Damage and Heal differ in both points:
    // they keep the value in range and leave the refresh to their caller.
    hp = value;
    RefreshHpBar();
}

BattleWindow* BattleUnitView::LiveWindow()
{
    if (!BattleMgr::HasInstance())
        return nullptr;
    // The manager hands the window out as a general object, so it is cast and then tested for
    // being alive; callers need only a null check.
    auto* window = Runtime::As<BattleWindow>(BattleMgr::get_Instance()->GetBattleWindow());
    return NuvraEngine::Object::op_Implicit(window) ? window : nullptr;
}

void BattleUnitView::RefreshHpBar()
{
    BattleWindow* window = LiveWindow();
    if (window == nullptr)
        return;
    const float ratio = GetHpRatio();
    // Units of side 0 also have a card in the window, which is updated in addition to the health
    // display used for both sides.
    if (side == 0)
        window->SetMarkerValue(serial, ratio);
    window->AnimateUnitHealth(serial, name, ratio);
}

void BattleUnitView::RefreshEnergyBar()
{
    // Energy is shown on the cards only, and only side 0 has them.
    if (side != 0)
        return;
    if (BattleWindow* window = LiveWindow())
        window->SetMarkerCharge(serial, GetEnergyRatio());
}

void BattleUnitView::Damage(uint32_t n)
{
    // The value is unsigned: taking 50 from 30 must stop at 0, since a plain subtraction would
    // wrap to a huge number.
    hp = hp < n ? 0 : hp - n;
}

void BattleUnitView::Heal(uint32_t n)
{
    // Added in 64 bits so that a large heal cannot wrap around before it is cut to the maximum.
    hp = static_cast<uint32_t>(std::min<uint64_t>(maxHp, static_cast<uint64_t>(hp) + n));
}

bool BattleUnitView::IsVisible() const
{
    return GetModel() != nullptr && visible;
}

void BattleUnitView::SetVisible(bool value)
{
    // The wish is remembered even when no model exists, and IsVisible asks for both the flag and a
    // model.
    visible = value;
    if (CharacterModel* model = GetModel())
        model->get_CachedGameObject()->SetActive(value);
}

int32_t BattleUnitView::GetStandState() const
{
    // The explicit test for a maximum of 0 gives a unit without health data the normal stance
    // whatever the threshold is.
    return maxHp == 0 || GetHpRatio() > kWeakStandRatio ? kStandState : kWeakStandState;
}

void BattleUnitView::ResetPose()
{
    CharacterModel* model = GetModel();
    if (model == nullptr)
        return;
    NuvraEngine::Transform* transform = model->get_CachedTransform();
    const NuvraEngine::Vector3 angles = transform->get_localEulerAngles();
    if (angles.x != 0.0f || angles.y != 0.0f || angles.z != 0.0f)
        transform->set_localEulerAngles(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
    model->PlayAnimatorState(GetStandState());
}

void BattleUnitView::Say(uint32_t textId)
{
    if (textId == kSilentText || !Live(holder))
        return;
    // The bubble's time follows the battle's pace: a time factor of 2 shows it for 1 second.
    holder->Talk(TextUtil::GetText(textId), kTalkKind, BattleTurnMgr::CurrentTimeFactor() * 0.5f);
}

void BattleUnitView::StepBack()
{
    CharacterModel* model = GetModel();
    if (model == nullptr)
        return;
    NuvraEngine::Transform* transform = model->get_CachedTransform();
    NuvraEngine::Vector3 back = transform->get_localPosition();
    // The step starts from wherever the model is now, but SettleLocalPosition ends at the local
    // origin, so several steps in a row do not add up to a lasting offset.
    back.z -= kStepBack;
    DG::Tweening::Tween* step = TweenShortcuts::DOLocalMove(transform, back, kStepBackSeconds);
    step->SetEase(DG::Tweening::Ease::Linear);
    step->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&BattleUnitView::SettleLocalPosition>(
        Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
}

void BattleUnitView::SettleLocalPosition()
{
    // The model is looked up again because it may have been given up while the step back was
    // running.
    CharacterModel* model = GetModel();
    if (model == nullptr)
        return;
    TweenShortcuts::DOLocalMove(model->get_CachedTransform(), NuvraEngine::Vector3{0.0f, 0.0f, 0.0f}, kSettleSeconds)
        ->SetEase(DG::Tweening::Ease::Linear);
}

void BattleUnitView::KillDeathTween()
{
    KillTween(deathTween);
}

void BattleUnitView::ShowKillChanceAura()
{
    // The move ends once the arrival (state kind 6) has played.
    CharacterModel* model = GetModel();
    if (model == nullptr)
    {
        // Without a model no animation can call back, so the move is ended directly; otherwise the
        // unit would stay in its move.
        EndMove();
        return;
    }
    // Set up before the early returns below, so the move ends whether or not the aura is shown.
    model->PlayStateWithCallback(static_cast<ModelStateCallback*>(
        System::Delegate::Of<&BattleUnitView::EndMove>(Runtime::ClassOf<ModelStateCallback>(), this)));
    if (!BattleMgr::HasInstance() || !BattleMgr::get_Instance()->IsRepeatAllowed())
        return;
    BattleManData* unit = BattleMgr::get_Instance()->FindUnitById(serial);
    if (unit == nullptr || unit->GetKillChance() == 0)
        return;
    NuvraEngine::Transform* anchor = model->GetAnchor(kKillChanceAnchor);
    if (!NuvraEngine::Object::op_Implicit(anchor))
        return;
    const float timeFactor = BattleTurnMgr::CurrentTimeFactor();
    // The last two arguments scale in opposite directions: a time factor of 0.5 passes 2.0 and
    // 1.0, a factor of 2 passes 0.5 and 4.0.
    SceneFx::PlayEffectTimed(2, kKillChanceAura, 0, false, anchor, nullptr, 1.0f / timeFactor, timeFactor * 2.0f);
}

BattleUnitView::List<BattlePopupEntry>* BattleUnitView::TakeHit(bool hurt, int32_t deathStyle, uint32_t hitWord,
                                                                const FightTargetResult& target, int32_t hitTotal,
                                                                uint8_t shakeKind)
{
    auto* popups = Runtime::New<List<BattlePopupEntry>>();
    const int32_t before = hitCounter;
    // Each call counts, misses included, so the counter can reach hitTotal on the last hit even
    // when earlier ones missed. The field is one byte wide, hence the cast.
    hitCounter = static_cast<uint8_t>(before + 1);
    CharacterModel* model = GetModel();
    if (target.outcome == kMissed)
    {
        StepBack();
        popups->Add(Entry(0, Empty(), Empty()));
        ShowPopups(popups);
        return popups;
    }
    // The remaining outcomes up to kProtected end here with an empty list and no change. Anything
    // above kProtected goes on and is treated like a hit.
    if (target.outcome != kHit && target.outcome <= kProtected)
        return popups;

    // One word carries both the effect to play and the anchor on the model where it appears.
    const uint16_t wordEffect = FightActionReader::EffectId(hitWord);
    const int32_t wordAnchor = FightActionReader::AnchorIndex(hitWord);
    uint32_t killText = 0;
    // A killOutcome of 1 to 4 picks its own reaction and text, and other values react by hit code.
    // The switch decides the look only: the damage and heal loops below run for every case.
    switch (target.killOutcome)
    {
    case 1:
        // Only this outcome marks the unit as leaving; the other three show a text and, for
        // outcome 2, the same step back as a miss.
        leaving = true;
        if (hurt && model != nullptr)
            model->PlayAnimatorState(kHurtState);
        PlayHitEffect(wordEffect, wordAnchor, shakeKind);
        PlayEffectById(kKillEffect, kKillEffectAnchor, false, true);
        killText = kKillTexts[0];
        break;
    case 2:
        StepBack();
        killText = kKillTexts[1];
        break;
    case 3:
        killText = kKillTexts[2];
        break;
    case 4:
        killText = kKillTexts[3];
        break;
    default:
        // An absorbed hit replaces the effect named in the hit word with a fixed one and plays
        // neither a hurt animation nor a shake.
        if (target.hitCode == kAbsorbed)
        {
            PlayHitEffect(kAbsorbEffect, 0, kNoShake);
            break;
        }
        // An immune unit skips the hurt animation but still gets the hit effect below.
        if (target.hitCode != kImmune && hurt && model != nullptr)
        {
            // With a hitTotal of 3, the first two hits go through kWeakStandState before
            // kHurtState, while the third plays kHurtState alone.
            if (before + 1 < hitTotal)
                model->PlayAnimatorState(kWeakStandState);
            model->PlayAnimatorState(kHurtState);
        }
        PlayHitEffect(wordEffect, wordAnchor, shakeKind);
        break;
    }

    if (killText != 0)
        popups->Add(Entry(kTextPopup, TextUtil::GetText(killText), Empty()));
    // The damage is split over the hits and then over the popups of this hit: 1000 over 3 hits and
    // 2 popups gives 333, then 166. The remainders are dropped, so the six popups add up to 996.
    // With a paramSum of 0 the share is 0 and the loop does not run.
    const uint32_t damageEach = Share(Share(target.damage, hitTotal), static_cast<int32_t>(target.paramSum));
    for (uint32_t i = 0; i < target.paramSum; ++i)
    {
        popups->Add(Entry(target.hitCode, Empty(), Number(damageEach)));
        Damage(damageEach);
    }
    // Healing comes after damage, and since both stop at their limits the order changes the
    // result. At 50 of 100, damage 80 then heal 40 leaves 40; the other way round would leave 10.
    const uint32_t healEach = Share(Share(target.heal, hitTotal), static_cast<int32_t>(target.healCount));
    for (uint32_t i = 0; i < target.healCount; ++i)
    {
        popups->Add(Entry(kHealPopup, Empty(), Number(healEach)));
        Heal(healEach);
    }

    ShowPopups(popups);
    // Refreshed once after all shares are applied, so the bar moves to the final value instead of
    // through each step.
    RefreshHpBar();
    // The death motion waits for the last hit of the action and needs a critical hit, a style and
    // no health left. It is only a motion: the dead flag is set by DieIfHpZero.
    if (deathStyle != 0 && target.hitCode == kCritical && hitCounter == hitTotal && hp == 0)
        StartDeathTween(deathStyle);
    return popups;
}

void BattleUnitView::ShowPopups(List<BattlePopupEntry>* popups)
{
    // Without a sink nothing is displayed, but TakeHit still returns the entries to its caller.
    if (popups != nullptr && s_PopupSink != nullptr)
        s_PopupSink(this, popups);
}

EffectGroupRoutine* BattleUnitView::CreateEffectGroupRoutine(List<List<EffectLine>*>* groups)
{
    return Runtime::New<EffectGroupRoutine>(this, groups);
}

EffectEntryRoutine* BattleUnitView::CreateEffectEntryRoutine(List<EffectLine>* lines)
{
    return Runtime::New<EffectEntryRoutine>(this, lines);
}

void BattleUnitView::StartDeathTween(int32_t deathStyle)
{
    CharacterModel* model = GetModel();
    if (model == nullptr)
        return;
    // An earlier motion is stopped first, since two turns writing the same angle would fight each
    // other.
    KillTween(deathTween);
    model->PlayAnimatorState(kWeakStandState);
    NuvraEngine::Transform* transform = model->get_CachedTransform();
    // The turn writes absolute angles, so the starting angle has to be kept before the first
    // write.
    deathTurnBase = transform->get_localEulerAngles().y;
    // Styles 1 and 2 share the slide backwards; 2 adds a spin. With style 1 deathTween stays null,
    // because the slide is not stored there.
    if (deathStyle == 1 || deathStyle == 2)
        TweenShortcuts::DOLocalMove(transform, NuvraEngine::Vector3{0.0f, 0.0f, kDeathFallBack}, kDeathSeconds);
    if (deathStyle == 2)
    {
        DG::Tweening::Sequence* spin = DG::Tweening::DOTween::Sequence();
        spin->Append(DeathTurn(360.0f, kDeathSpinSeconds));
        // -1 repeats without end, so this spin runs until KillDeathTween or KillTweens stops it.
        // One round is a full 360 degrees, so the restart causes no visible jump.
        spin->SetLoops(-1);
        deathTween = spin;
    }
    else if (deathStyle == 3)
    {
        // The flight is computed in world space from this point, unlike the local slide of styles
        // 1 and 2.
        deathStart = transform->get_position();
        DG::Tweening::Tween* flight =
            DG::Tweening::DOTween::To(this, &BattleUnitView::ReadZero, &BattleUnitView::WriteDeathFlight,
                                      static_cast<float>(kDeathFlightPoints), kDeathSeconds);
        flight->SetEase(DG::Tweening::Ease::Linear);
        DG::Tweening::Sequence* fall = DG::Tweening::DOTween::Sequence();
        fall->Append(flight);
        // Join starts the turn together with the flight instead of after it; 720 degrees make two
        // full turns.
        fall->Join(DeathTurn(720.0f, kDeathFlightTurnSeconds));
        fall->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&BattleUnitView::KillDeathTween>(
            Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
        deathTween = fall;
    }
}

DG::Tweening::Tween* BattleUnitView::DeathTurn(float degrees, float seconds)
{
    // The tween runs over a plain number from 0 to degrees. ReadZero supplies the start and
    // WriteDeathTurn adds the stored base angle, so the model's current angle does not affect the
    // range.
    DG::Tweening::Tween* turn =
        DG::Tweening::DOTween::To(this, &BattleUnitView::ReadZero, &BattleUnitView::WriteDeathTurn, degrees, seconds);
    turn->SetEase(DG::Tweening::Ease::Linear);
    return turn;
}

void BattleUnitView::ReadZero(System::Object*, float* values)
{
    values[0] = 0.0f;
}

void BattleUnitView::WriteDeathTurn(System::Object* target, const float* values)
{
    auto* view = static_cast<BattleUnitView*>(target);
    CharacterModel* model = view->GetModel();
    // The tween can outlive the model, so each write looks it up again and skips when there is
    // none.
    if (model == nullptr)
        return;
    NuvraEngine::Transform* transform = model->get_CachedTransform();
    NuvraEngine::Vector3 angles = transform->get_localEulerAngles();
    // With a base of 90, a tween value of 180 sets 270; the other two angles keep what they have.
    angles.y = view->deathTurnBase + values[0];
    transform->set_localEulerAngles(angles);
}

void BattleUnitView::WriteDeathFlight(System::Object* target, const float* values)
{
    auto* view = static_cast<BattleUnitView*>(target);
    CharacterModel* model = view->GetModel();
    if (model == nullptr)
        return;
    // Point j of the arc is j up (10 - j past the top) and 3j away from the enemy; the segments
    // are of one length, so the flight keeps one speed.
    const float t = values[0];
    const float half = static_cast<float>(kDeathFlightPoints) * 0.5f;
    // Side 1 flies towards positive z and the other side towards negative z.
    const float away = view->side == 1 ? kDeathFlightStep : -kDeathFlightStep;
    // Each write starts again from deathStart, so no rounding error builds up. At t equal to
    // kDeathFlightPoints the height is back at the start and only the distance remains.
    NuvraEngine::Vector3 place = view->deathStart;
    place.y += t <= half ? t : static_cast<float>(kDeathFlightPoints) - t;
    place.z += away * t;
    model->get_CachedTransform()->set_position(place);
}

bool BattleUnitView::DieIfHpZero()
{
    if (hp != 0)
        return false;
    PlaceSlotMarker();
    dead = true;
    if (CharacterModel* model = GetModel())
    {
        auto* callback = static_cast<ModelStateCallback*>(
            System::Delegate::Of<&BattleUnitView::RemoveFromField>(Runtime::ClassOf<ModelStateCallback>(), this));
        // The removal waits for the animation's callback, so the body stays in view until the hit
        // has played.
        model->PlayHitWithCallback(callback);
    }
    // The turn manager's counters move on whether or not there was a model to animate.
    if (BattleTurnMgr::HasInstance())
        BattleTurnMgr::get_Instance()->TickCounters();
    return true;
}

void BattleUnitView::PlaceSlotMarker()
{
    if (!leavesSlotMarker || slotMarkerPlaced)
        return;
    // The flag is set only when the window really made an indicator, so a call without a window
    // leaves a later one free to try again.
    if (BattleWindow* window = LiveWindow())
        slotMarkerPlaced = window->AddSlotIndicatorAt(side, slot) != nullptr;
}

void BattleUnitView::RemoveFromField()
{
    // The picking box a selection ring gave the model, and the ring.
    if (CharacterModel* model = GetModel())
    {
        auto* box = model->get_gameObject()->GetComponent<NuvraEngine::BoxCollider>();
        if (Live(box))
            NuvraEngine::Object::Destroy(box);
    }
    HideSelectionRing();
    // The window lets go of the unit: an own unit's card, and the detail panel when it shows it.
    if (BattleWindow* window = LiveWindow())
    {
        if (side == 0)
            window->ResetMarker(serial);
        // Serial 0 is left out, so a view without a serial does not close the panel when the
        // selected id is also 0.
        if (serial != 0 && window->GetSelectedUnitId() == serial)
            window->DeselectUnit();
    }
    visible = false;
    // The body leaves the field: hidden and given up (the battle's model loader, which made it,
    // takes it back with the battle's models).
    if (GetModel() != nullptr)
        SetHighlight(false);
    if (Live(holder))
        holder->SetShown(false);
    holder = nullptr;
}

void BattleUnitView::Reset()
{
    SetHighlight(false);
    RestoreTint();
    // The tweens are stopped before the body is let go, so no running tween is left behind for a
    // view about to be reused.
    KillTweens();
    HideSelectionRing();
    visible = false;
    dead = false;
    skipDeathAnimation = false;
    leavesSlotMarker = false;
    slotMarkerPlaced = false;
    maxHp = 0;
    hp = 0;
    // Comes last because it clears the holder, while the steps at the top still need the model.
    RemoveFromField();
}

bool BattleUnitView::ViewAlive(System::Object* object)
{
    auto* view = Runtime::As<BattleUnitView>(object);
    if (view == nullptr)
        return false;
    // A view that has no body yet counts as alive; only one whose body has lost its model is
    // reported as gone.
    return !view->HasBody() || view->GetModel() != nullptr;
}

void BattleUnitView::InstallRulesHooks()
{
    // The present hooks are read first and only the ones below replaced, so hooks set elsewhere
    // survive.
    BattleManData::ViewHooks hooks = BattleManData::GetViewHooks();
    hooks.init = [](BattleManData* unit, int32_t serialValue, const BattleUnitState& record) {
        auto* view = Runtime::As<BattleUnitView>(unit->GetView());
        if (view == nullptr)
        {
            // The view is made once per unit and reused afterwards, so a second init updates the
            // same object.
            view = Runtime::New<BattleUnitView>();
            unit->SetView(view);
        }
        view->Init(serialValue, record);
        // Init does not take over the energy, so it is set separately.
        view->SetEnergy(record.effects.wordA);
    };
    hooks.reset = [](BattleManData* unit) {
        if (auto* view = Runtime::As<BattleUnitView>(unit->GetView()))
            view->Reset();
    };
    hooks.energy = [](BattleManData* unit, uint16_t value) {
        if (auto* view = Runtime::As<BattleUnitView>(unit->GetView()))
            view->SetEnergy(value);
    };
    hooks.stopEffect = [](BattleManData* unit, uint16_t effectId) {
        auto* view = Runtime::As<BattleUnitView>(unit->GetView());
        // A missing view and a missing model lead to the same result: there is no effect to stop.
        if (CharacterModel* model = view != nullptr ? view->GetModel() : nullptr)
            model->StopEffectById(effectId);
    };
    hooks.marks = [](BattleManData* unit, BattleUnitMarks marks) {
        if (auto* view = Runtime::As<BattleUnitView>(unit->GetView()))
            view->ShowMarks(marks);
    };
    hooks.gameObject = [](BattleManData* unit) -> System::Object* {
        auto* view = Runtime::As<BattleUnitView>(unit->GetView());
        ActorBody* body = view != nullptr ? view->GetHolder() : nullptr;
        return Live(body) ? body->get_CachedGameObject() : nullptr;
    };
    BattleManData::SetViewHooks(hooks);
    BattleManData::SetViewCheck(&BattleUnitView::ViewAlive);
    CharacterAnimCtrl::SetUnitModelSource([](uint8_t side, uint8_t slot) -> CharacterModel* {
        BattleUnitView* view = BattleUnitView::At(side, slot);
        return view != nullptr ? view->GetModel() : nullptr;
    });
    BattleTurnMgr::SetSkillHitPlayer(&BattleUnitView::PlaySkillHit);
    BattleTurnMgr::SetUnitMover([](System::Object* object, uint8_t kind, bool entering) {
        auto* view = Runtime::As<BattleUnitView>(object);
        if (view == nullptr)
            return;
        if (entering)
            view->Enter(kind);
        else
            view->Exit(kind);
    });
}

void BattleUnitView::KillTween(DG::Tweening::Tween*& tween)
{
    // DOTween lets go of a tween once it has finished, so it is asked first. Kill(false) stops it
    // where it is, without jumping to the end value.
    if (tween != nullptr && tween->IsActive())
        tween->Kill(false);
    // The pointer is passed by reference, so the field itself is cleared and a repeated call does
    // nothing.
    tween = nullptr;
}

void BattleUnitView::ShowSelectionRing()
{
    // Any earlier ring is stopped first, so showing it twice does not leave two rings.
    HideSelectionRing();
    CharacterModel* model = GetModel();
    if (model == nullptr)
        return;
    selectionRing = SceneFx::PlayEffect(kRingEffectKind, side == 0 ? kOwnRingEffect : kEnemyRingEffect, true,
                                        model->get_transform());
    NuvraEngine::GameObject* object = model->get_gameObject();
    auto* box = object->GetComponent<NuvraEngine::BoxCollider>();
    // The box is reused when present, so repeated selections do not stack colliders. Hiding the
    // ring keeps it; RemoveFromField takes it away.
    if (!Live(box))
        box = object->AddComponent<NuvraEngine::BoxCollider>();
    box->set_size(NuvraEngine::Vector3{2.0f, 1.0f, 2.0f});
}

void BattleUnitView::HideSelectionRing()
{
    if (selectionRing != nullptr)
        SceneFx::StopEffect(selectionRing);
    selectionRing = nullptr;
}

HeadLabel* BattleUnitView::OverheadLabel() const
{
    HeadLabel* label = Live(holder) ? holder->GetHeadLabel() : nullptr;
    return Live(label) ? label : nullptr;
}

void BattleUnitView::TintOverheadBar(bool highlighted) const
{
    HeadLabel* label = OverheadLabel();
    NuvraEngine::UI::Image* fill = label != nullptr ? label->GetWidgets().hpFill : nullptr;
    // A highlighted bar is grey (153 of 255 is 0.6 per channel), a normal one is full red.
    if (Live(fill))
        fill->set_color(highlighted ? NuvraEngine::Color{153 / 255.0f, 153 / 255.0f, 153 / 255.0f, 1.0f}
                                    : NuvraEngine::Color{1.0f, 0.0f, 0.0f, 1.0f});
}

void BattleUnitView::ShowOverheadBar(bool highlighted)
{
    HeadLabel* label = OverheadLabel();
    if (label == nullptr)
        return;
    label->SetHpBarWanted(true);
    // The fill is set on every showing, because RefreshHpBar updates only the window and not this
    // bar.
    label->SetHpFill(true, GetHpRatio());
    TintOverheadBar(highlighted);
}

void BattleUnitView::HideOverheadBar()
{
    if (HeadLabel* label = OverheadLabel())
        label->SetHpBarWanted(false);
}

void BattleUnitView::ShowMarks(BattleUnitMarks marks)
{
    switch (marks)
    {
    case BattleUnitMarks::Cleared:
        // Cleared undoes both other marks: the ring goes, and the bar is turned back to red before
        // it is hidden.
        HideSelectionRing();
        TintOverheadBar(false);
        HideOverheadBar();
        break;
    case BattleUnitMarks::SideShown:
        // SideShown gives a grey bar and leaves an existing ring alone, while Target gives a ring
        // and a red bar.
        ShowOverheadBar(true);
        break;
    case BattleUnitMarks::Target:
        ShowSelectionRing();
        ShowOverheadBar(false);
        break;
    case BattleUnitMarks::Flashed:
        FlashHit();
        break;
    }
}

void BattleUnitView::KillTweens()
{
    KillTween(deathTween);
    KillTween(blinkTween);
    KillTween(flashTween);
}

BattleUnitView::List<uint8_t>* BattleUnitView::GetAnimationStates(int32_t animationId)
{
    auto* states = Runtime::New<List<uint8_t>>();
    // Keeps the last three digits and makes them non-negative: 1203 becomes 203, and -5 becomes
    // 995.
    const int32_t a = ((animationId % 1000) + 1000) % 1000;
    // Splits the number into its digits from the left: 307 gives 3, 0 and 7, and the loop skips
    // the 0, leaving states 3 and 7.
    const int32_t digits[3] = {a >= 100 ? a / 100 : 0, (a % 100) >= 10 ? (a % 100) / 10 : 0, a % 10};
    CharacterModel* model = GetModel();
    CharacterAnimCtrl* control = model != nullptr ? model->GetAnimCtrl() : nullptr;
    for (int32_t digit : digits)
    {
        if (digit == 0)
            continue;
        states->Add(static_cast<uint8_t>(digit));
        // The digits are queued in the order they are listed. Without a live controller nothing is
        // queued, but the list returned is the same.
        if (Live(control))
            control->QueueAction(digit);
    }
    return states;
}

void BattleUnitView::RegisterClass(Runtime::ClassBuilder<BattleUnitView>& builder)
{
    builder.Field("side", &BattleUnitView::side);
    builder.Field("slot", &BattleUnitView::slot);
    builder.Field("hitCounter", &BattleUnitView::hitCounter);
    builder.Field("maxHp", &BattleUnitView::maxHp);
    builder.Field("hp", &BattleUnitView::hp);
    builder.Field("serial", &BattleUnitView::serial);
    builder.Field("unitId", &BattleUnitView::unitId);
    builder.Field("visible", &BattleUnitView::visible);
    builder.Field("dead", &BattleUnitView::dead);
    builder.Field("leaving", &BattleUnitView::leaving);
    builder.Field("moving", &BattleUnitView::moving);
    builder.Field("skipDeathAnimation", &BattleUnitView::skipDeathAnimation);
    builder.Field("targetPosition", &BattleUnitView::targetPosition);
    builder.Field("holder", &BattleUnitView::holder);
    builder.Field("deathTween", &BattleUnitView::deathTween);
    builder.Field("blinkTween", &BattleUnitView::blinkTween);
    builder.Field("flashTween", &BattleUnitView::flashTween);
    builder.Field("selectionRing", &BattleUnitView::selectionRing);
    builder.Field("walkEnd", &BattleUnitView::walkEnd);
    builder.Field("leavesSlotMarker", &BattleUnitView::leavesSlotMarker);
    builder.Field("slotMarkerPlaced", &BattleUnitView::slotMarkerPlaced);
    builder.Field("energy", &BattleUnitView::energy);
    builder.Field("bodyRadius", &BattleUnitView::bodyRadius);
    builder.Field("reach", &BattleUnitView::reach);
    builder.Field("name", &BattleUnitView::name);
}
