// BattleUnitView: the presentation object of one battle unit (every BattleManData is given one):
// its side and slot, the HP and energy it shows, its body in the scene (an ActorBody whose
// CharacterModel carries the animator) and the hits, poses and words it shows. The shown HP is a
// copy the presentation lowers and raises as hits are shown; the battle values stay in
// BattleManData and nothing here writes them.
// - Ratios: HP min(hp / maxHp, 1) (1 without maximum HP), energy min(energy / 10000, 1).
// - Stand: the weak stand (animator state kind 2) at an HP ratio of 0.3 or less, else the normal
//   stand (kind 1); without maximum HP always the normal one.
// - TakeHit shows one target entry of a resolved action: the step back of a miss, the hurt
//   states and hit effects, the kill outcomes' words, and the damage and heal numbers, which move
//   the shown HP; it hands the popup entries to the popup sink and answers them. A unit whose model did
//   not load still takes damage, heals and dies (its HP and flags change, no model calls).
// - GetAnimationStates turns a skill animation id into its animator states: the hundreds, tens
//   and units digits of id mod 1000, zero digits left out (1205 gives 2, 5).
// - Steps: the presentation of one resolved action is a chain of steps (each takes the action and
//   answers its duration in seconds, the action queue waits that long): the acting unit's
//   approach, cast, effects, close and turn end, the ally's follow-up and the triggered reply.
//   A cast (the acting unit's, the follow-up's, the triggered one) whose model has an animation
//   control and whose skill has an animation hands the action to the control and lasts the
//   animation's timed length: its hits come with the animation's hit events (PlaySkillHit,
//   installed as the turn controller's hit player); any other cast shows every hit at once. Every step copies the unit's battle HP back before it
//   checks for death.
// - Command marks (the battle's marks hook): the selection ring, effect 4044 for side 0 or 4045
//   for side 1 looping on the model with a box collider of (2, 1, 2) for picking (the model's
//   own, added when missing); the overhead bar, the head label's hit-point bar at the HP ratio,
//   its fill grey (153, 153, 153) highlighted, else red. Cleared: ring stopped, fill red, bar
//   hidden; the side shown for a skill: the bar highlighted; a valid target: ring and red bar.
// A plain managed class; main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class ActorBody;
class BattleManData;
class EffectEntryRoutine;
class EffectGroupRoutine;
struct EffectLine;
class BattleWindow;
class CharacterModel;
class HeadLabel;
enum class BattleUnitMarks : int32_t;
class FxHandle;
struct BattleUnitState;
struct FightAction;
struct FightTargetResult;
struct SkillRow;
struct sFightInfo;

namespace DG::Tweening
{
class Tween;
class TweenCallback;
}
namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

// One number or word over a unit: the popup kind, its main text and its value text.
struct BattlePopupEntry
{
    uint8_t kind;
    System::String* text;
    System::String* value;

    bool Equals(const BattlePopupEntry& other) const
    {
        return kind == other.kind && text == other.text && value == other.value;
    }
    static void RegisterClass(Runtime::ClassBuilder<BattlePopupEntry>& builder);
};

class BattleUnitView final : public System::Object
{
public:
    template <class T>
    using List = System::Collections::Generic::List<T>;

    static constexpr uint32_t kFullEnergy = 10000;
    static constexpr float kWeakStandRatio = 0.3f;
    static constexpr uint32_t kSilentText = 63021;
    static constexpr int32_t kTalkKind = 196;
    // Animator state kinds (CharacterModel::PlayAnimatorState).
    static constexpr int32_t kStandState = 1;
    static constexpr int32_t kWeakStandState = 2;
    static constexpr int32_t kHurtState = 7;
    // Target outcomes and hit codes of a resolved action.
    static constexpr uint8_t kMissed = 1;
    static constexpr uint8_t kHit = 2;
    static constexpr uint8_t kProtected = 3;
    static constexpr uint8_t kCritical = 4;
    static constexpr uint8_t kImmune = 16;
    static constexpr uint8_t kAbsorbed = 18;
    static constexpr uint8_t kHealPopup = 3;
    static constexpr uint8_t kTextPopup = 1;
    // The words of the kill outcomes 1 to 4.
    static constexpr uint32_t kKillTexts[4] = {20875, 20876, 20874, 21467};
    static constexpr uint16_t kKillEffect = 1057;
    static constexpr int32_t kKillEffectAnchor = 2;
    static constexpr uint8_t kNoShake = 0;
    static constexpr uint16_t kAbsorbEffect = 1044;
    static constexpr float kStepBack = 0.5f;
    static constexpr float kSettleSeconds = 0.2f;
    static constexpr float kDeathFallBack = -30.0f;
    static constexpr float kDeathSeconds = 2.0f;
    static constexpr float kDeathSpinSeconds = 0.3f;
    static constexpr float kDeathFlightTurnSeconds = 1.0f;
    static constexpr float kDeathFlightStep = 3.0f;
    static constexpr int32_t kDeathFlightPoints = 10;
    static constexpr uint16_t kKillChanceAura = 4033;
    static constexpr int32_t kKillChanceAnchor = 1;
    static constexpr float kStepBackSeconds = 0.2f;

    // Shows a list of popup entries over the view's unit (the battle window installs it).
    using PopupSink = void (*)(BattleUnitView* view, System::Collections::Generic::List<BattlePopupEntry>* popups);

    BattleUnitView() {}

    static void SetPopupSink(PopupSink sink) { s_PopupSink = sink; }
    // Through the sink; nothing without one or for a null list.
    void ShowPopups(List<BattlePopupEntry>* popups);
    EffectGroupRoutine* CreateEffectGroupRoutine(List<List<EffectLine>*>* groups);
    EffectEntryRoutine* CreateEffectEntryRoutine(List<EffectLine>* lines);

    // Side, slot, unit id, name, maximum and current HP and the slot-marker byte of the record
    // (offsets 0, 1, 4, 24, 56, 96, 36); answers reach.
    float Init(int32_t serialValue, const BattleUnitState& record);

    uint8_t GetSide() const { return side; }
    void SetSide(uint8_t value) { side = value; }
    uint8_t GetSlot() const { return slot; }
    void SetSlot(uint8_t value) { slot = value; }
    int32_t GetSerial() const { return serial; }
    uint16_t GetUnitId() const { return unitId; }
    System::String* GetName() const { return name; }
    uint32_t GetMaxHp() const { return maxHp; }
    void SetMaxHp(uint32_t value) { maxHp = value; }
    uint32_t GetHp() const { return hp; }
    // The shown HP, then RefreshHpBar.
    void SetHp(uint32_t value);
    // The battle manager's battle window while it is alive; else null.
    static BattleWindow* LiveWindow();
    // The battle window's bars of the unit: its card's HP (own side) and the detail panel's bar
    // while the unit is the selected one; its card's charge (own side only). Nothing without the
    // window.
    void RefreshHpBar();
    void RefreshEnergyBar();
    uint16_t GetEnergy() const { return energy; }
    void SetEnergy(uint16_t value) { energy = value; }
    uint8_t GetHitCounter() const { return hitCounter; }
    void SetHitCounter(uint8_t value) { hitCounter = value; }
    bool IsDead() const { return dead; }
    void SetDead(bool value) { dead = value; }
    bool IsLeaving() const { return leaving; }
    bool IsMoving() const { return moving; }
    void SetMoving(bool value) { moving = value; }
    bool GetSkipDeathAnimation() const { return skipDeathAnimation; }
    void SetSkipDeathAnimation(bool value) { skipDeathAnimation = value; }
    bool LeavesSlotMarker() const { return leavesSlotMarker; }
    const NuvraEngine::Vector3& GetTargetPosition() const { return targetPosition; }
    void SetTargetPosition(const NuvraEngine::Vector3& value) { targetPosition = value; }
    float GetBodyRadius() const { return bodyRadius; }
    float GetReach() const { return reach; }
    // The model table's two size bytes (x 0.1 each).
    void SetBodySize(uint8_t radiusByte, uint8_t reachByte);
    ActorBody* GetHolder() const { return holder; }
    void SetHolder(ActorBody* value) { holder = value; }
    // The holder's character model; null when the holder or its model is missing.
    CharacterModel* GetModel() const;

    float GetHpRatio() const;
    float GetEnergyRatio() const;
    void Damage(uint32_t n);
    void Heal(uint32_t n);
    bool IsVisible() const;
    void SetVisible(bool value);
    // The stand ResetPose plays: kStandState or kWeakStandState.
    int32_t GetStandState() const;
    void ResetPose();
    // Nothing for kSilentText or without a holder; else the holder says the text.
    void Say(uint32_t textId);

    List<BattlePopupEntry>* TakeHit(bool hurt, int32_t deathStyle, uint32_t hitWord, const FightTargetResult& target,
                                    int32_t hitTotal, uint8_t shakeKind);
    // A hit's effect on this unit: the camera shake of the skill's kind (the turn controller's),
    // then the effect following the model's anchor.
    void PlayHitEffect(uint16_t effectId, int32_t anchor, uint8_t shakeKind);
    // The effect table's record of the id played on the model's anchor (CharacterModel::GetAnchor):
    // persistent, it becomes the model's current action effect; else a kind-2 effect of the
    // record's asset, parented to the anchor when following, else at the anchor's world position
    // (layer 11 under the spotlight, else 0; speed 1 / time factor). Then each of the record's
    // sound codes is scheduled on the model at 1 / time factor. Nothing for id 0, a record of
    // asset 0 or a view without a model; no effect (the sounds still) without the anchor. Answers
    // the played handle (null when none or persistent).
    FxHandle* PlayEffectById(uint16_t effectId, int32_t anchor, bool persistent, bool follow);
    // False unless the shown HP is 0; else the view is dead (a unit that leaves a slot marker
    // gets it on its slot; the model, when there is one, plays its death and leaves the field at
    // its end), the turn controller's counters move on.
    bool DieIfHpZero();
    // The battle window's slot indicator on the view's side and slot, for a unit that leaves one.
    void PlaceSlotMarker();
    // Out of the fight: the model's picking box and selection ring gone, the window's card of an
    // own unit disabled and its detail panel closed when it shows the unit; no longer visible,
    // the highlight off, the body hidden and given up (the reference cleared; the battle's model
    // loader that made it takes it back with the battle's models).
    void RemoveFromField();
    void KillTweens();
    static void KillTween(DG::Tweening::Tween*& tween);
    // The animator states of a skill animation id, announced to the model's animation control
    // when it has one.
    List<uint8_t>* GetAnimationStates(int32_t animationId);

    // The view of the unit, made and filled from its record the first time.
    static BattleUnitView* Of(BattleManData* unit);
    // The canvas position of the view's model (BattleMgr::WorldToCanvas); zero for a null view or
    // one without a model.
    static NuvraEngine::Vector3 UnitToCanvas(BattleUnitView* view);
    // The view of the unit in (side, slot); null for an empty cell or one outside the grids.
    static BattleUnitView* At(int32_t side, int32_t slot);

    // Hit-word i of the skill (effect id in bits 0-15, anchor in 16-23); 0 past the list.
    static uint32_t HitWord(const SkillRow& skill, int32_t index);
    // The skill's type (3 or 4: a special skill), approach kind and style, animation id,
    // camera shake, return limit and flag word (bit 4 no hurt, bit 5 a random death style).
    static uint8_t SkillType(const SkillRow& skill);
    static uint8_t ApproachKind(const SkillRow& skill);
    static uint8_t ApproachStyle(const SkillRow& skill);
    static uint8_t ShakeKind(const SkillRow& skill);
    static uint8_t ReturnLimit(const SkillRow& skill);
    static bool Hurts(const SkillRow& skill);
    // The skill's area position kind (byte 26): where the area word's effect plays.
    static uint8_t AreaKind(const SkillRow& skill);
    // 1-3 from the engine's random numbers seeded by the clock when the skill's flag bit 5 is
    // set (a random death style); else 0.
    static int32_t DrawDeathStyle(const SkillRow& skill);
    // One hit event of a skill animation: every target with a view takes hit word hitIndex of
    // hitTotal hits (the death style drawn once for the event); the first event of the action
    // also plays the area effect.
    static void PlaySkillHit(List<FightTargetResult>* targets, const SkillRow& skill, int32_t hitIndex,
                             int32_t hitTotal, bool first);
    // The area word's effect (kind 2, once, layer 11 under the spotlight, else 0, speed 1 / time
    // factor) with the first target's model's rotation, placed by the area kind: 3 the middle
    // slot of the first target's row, 5 of its column, 8 its side's centre slot, 4, 6 and 7 the
    // first target's model anchor of the word's index. Null for any other kind, a word without
    // an effect id, no targets, or a place that is missing (no slot anchor, no model anchor).
    static FxHandle* PlayAreaEffect(List<FightTargetResult>* targets, const SkillRow& skill);

    // Highlights on the model's main renderer's shared material (nothing without a model or a
    // renderer): the highlight colour, its strength and the tint, under these property names
    // (the battle unit shader's). A target blinks yellow, its strength from 1 to 7 and back in
    // 0.5 s each, endlessly; SetHighlight on is strength 5 in yellow, off kills the blink and gives
    // strength 1 in black. A hit flashes the tint red and gives the resting tint (189, 189, 189)
    // back after kFlashSeconds; ClearHighlight is both off.
    static constexpr const char* kHighlightColorProperty = "_HighlightColor";
    static constexpr const char* kHighlightStrengthProperty = "_HighlightStrength";
    static constexpr const char* kTintProperty = "_Tint";
    static constexpr float kBlinkStrength = 7.0f;
    static constexpr float kBlinkHalfSeconds = 0.5f;
    static constexpr float kHighlightStrength = 5.0f;
    static constexpr float kRestStrength = 1.0f;
    static constexpr float kFlashSeconds = 0.3f;
    static constexpr float kRestTint = 189.0f / 255.0f;
    void StartTargetBlink();
    void SetHighlight(bool on);
    void FlashHit();
    void RestoreTint();
    void ClearHighlight();
    DG::Tweening::Tween* GetBlinkTween() const { return blinkTween; }
    DG::Tweening::Tween* GetFlashTween() const { return flashTween; }

    static constexpr uint16_t kOwnRingEffect = 4044;
    static constexpr uint16_t kEnemyRingEffect = 4045;
    void ShowSelectionRing();
    void HideSelectionRing();
    FxHandle* GetSelectionRing() const { return selectionRing; }
    void ShowOverheadBar(bool highlighted);
    void HideOverheadBar();
    void ShowMarks(BattleUnitMarks marks);

    // The unit's battle HP (the manager's unit of this serial) into the shown HP.
    void CopyBattleHp();
    void CopyBattleEnergy();
    // The shown HP from the unit; when not 0 ResetPose; else dead (the model plays its death).
    bool CheckDeath();
    void ReturnToSlot();
    // Onto the field from the unit's place behind its slot (the holder at the manager's unit
    // model offset): kind 1 walks in (state 4, then the stand), 2 is placed on the anchor, 3
    // drops from 10 units above it over 1 s (in-cubic), any other walks in with state 5.
    void Enter(int32_t kind);
    // Off the field: without a holder the view is reset at once; else the holder leaves by the
    // unit model offset (backwards for its side): kind 2 jumps there, 1 walks (state 4), others
    // walk with state 5; the view is reset at the end.
    void Exit(int32_t kind);
    // As MoveTo with kind -1 playing no state, ease in-out-cubic and the callback (may be null)
    // at the end; without a model the callback runs at once (the exit still resets the view).
    void WalkTo(int32_t kind, DG::Tweening::TweenCallback* callback, const NuvraEngine::Vector3& position);
    // A walk's end: the move over, then its callback.
    void EndWalk();
    // The view forgets its unit: highlight off and the resting tint, tweens killed, its selection
    // ring stopped, the flags and HP cleared, off the field (its body hidden and given up).
    void Reset();
    // A body was given to the view (its object may since be gone).
    bool HasBody() const { return holder != nullptr; }
    // The rules' hooks into the views (the unit's view made and filled from its record, reset,
    // the energy copy, a status effect stopped on the model, the body's object), the check that
    // counts a unit alive only with its view, the turn controller's entrances and exits and its
    // skill hit player (PlaySkillHit), and the animation control's unit models.
    static void InstallRulesHooks();
    // A unit's view counts when it exists and its model exists; a view that never got a body
    // (its model did not load, or its slot has no anchor) plays on without one.
    static bool ViewAlive(System::Object* view);
    // Nothing without a model; else moving, the animator state kind and a move to the position
    // over time factor x 0.5 s (out-sine); at its end ShowKillChanceAura ends the move.
    void MoveTo(int32_t kind, const NuvraEngine::Vector3& position);
    void EndMove() { moving = false; }
    // Plays the arrival (state kind 6) and ends the move once it has played (at once without a
    // model or an animator), and shows the kill-chance aura (effect 4033 on anchor 1) over a unit with a
    // kill chance while the battle may be repeated.
    void ShowKillChanceAura();
    // Tween end callbacks: the model's local position back to the slot's origin (0.2 s, linear),
    // and the death tween killed (without completing).
    void SettleLocalPosition();
    void KillDeathTween();
    // Every target of the action that has a view takes its hit at once (hit word 0, one hit).
    static void ApplyHits(const FightAction& action);
    // Guarded and protected targets move; others stay.
    static void MoveTargets(const sFightInfo& info);
    float PlayTargetLines(const FightTargetResult& target);

    float AttackApproach(sFightInfo info);
    float SkillCast(sFightInfo info);
    float PlayEffects(sFightInfo info);
    float CloseAction(sFightInfo info);
    float FollowUpBegin(sFightInfo info);
    float FollowUpCast(sFightInfo info);
    float FollowUpEffects(sFightInfo info);
    float FollowUpReturn(sFightInfo info);
    float TriggeredCast(sFightInfo info);
    float TriggeredEffects(sFightInfo info);
    float TriggeredEnd(sFightInfo info);
    float ShowEndOfTurnLines(sFightInfo info);
    float EndCloseUpPose(sFightInfo info);
    float CloseTurn(sFightInfo info);
    float EndBatch(sFightInfo info);

    static void RegisterClass(Runtime::ClassBuilder<BattleUnitView>& builder);

private:
    NuvraEngine::Vector3 Anchor() const;
    void MoveModel(const NuvraEngine::Vector3& position, float seconds, int32_t ease);
    void PlaceOnAnchor();
    float Approach(const FightAction& action, const FightAction& main, int32_t comboSide);
    // A cast of the action: with the model's animation control and a skill animation the action
    // goes to the control (its animation states queued) and the answer is the animation's timed
    // length in seconds (the hits come with its hit events); otherwise every target takes its hit
    // at once and the answer is -1.
    float Cast(const FightAction& action);
    // The action's own lines (one list per target, a group routine) and each target's lines.
    void PlayActionEffects(const FightAction& action);
    // The action's targets back to their slots, the HP copied and the death check; then the
    // model's skill action cleared. Null when the unit died or has no model (the step ends).
    CharacterModel* EndOnField(const FightAction& action);

    void StepBack();
    // Style 1 falls back 30 units (2 s); style 2 falls back turning a full turn every 0.3 s, without
    // end; style 3 flies a ten-point arc away from the enemy (up 5, down 5, 3 units a point, 2 s)
    // with two turns in its first second, and ends by KillDeathTween.
    void StartDeathTween(int32_t deathStyle);
    DG::Tweening::Tween* DeathTurn(float degrees, float seconds);
    static void ReadZero(System::Object* target, float* values);
    static void WriteDeathTurn(System::Object* target, const float* values);
    static void WriteDeathFlight(System::Object* target, const float* values);
    // The holder's head label; null without one.
    HeadLabel* OverheadLabel() const;
    void TintOverheadBar(bool highlighted) const;

    uint8_t side = 0;
    uint8_t slot = 0;
    uint8_t hitCounter = 0;
    uint32_t maxHp = 0;
    uint32_t hp = 0;
    int32_t serial = 0;
    uint16_t unitId = 0;
    bool visible = false;
    bool dead = false;
    bool leaving = false;
    bool moving = false;
    bool skipDeathAnimation = false;
    NuvraEngine::Vector3 targetPosition{0.0f, 0.0f, 0.0f};
    // Where the death flight starts and the model's turn before the death tween began.
    NuvraEngine::Vector3 deathStart{0.0f, 0.0f, 0.0f};
    float deathTurnBase = 0.0f;
    ActorBody* holder = nullptr;
    DG::Tweening::Tween* deathTween = nullptr;
    DG::Tweening::Tween* blinkTween = nullptr;
    DG::Tweening::Tween* flashTween = nullptr;
    FxHandle* selectionRing = nullptr;
    DG::Tweening::TweenCallback* walkEnd = nullptr;
    bool leavesSlotMarker = false;
    // Set once the slot's indicator is placed: one a fall, however many steps report it.
    bool slotMarkerPlaced = false;
    uint16_t energy = 0;
    float bodyRadius = 0.0f;
    float reach = 0.0f;
    System::String* name = nullptr;

    static inline PopupSink s_PopupSink = nullptr;
};
