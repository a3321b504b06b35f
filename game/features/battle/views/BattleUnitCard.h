// BattleUnitCard: one card of the battle screen per unit of the player: its hit-point and energy
// bars, the ready mark and glow while the energy bar is full, and whether it belongs to the unit
// being commanded.
// - SetHp tweens the hit-point bar to the fraction over time factor x 0.8 s, linear, and colours
//   it at the end: green (156, 255, 88) from 0.5, yellow (255, 255, 0) from 0.3, red below.
// - SetEnergy tweens the energy bar over 0.8 s (not scaled). At 1 or more the ready mark shows,
//   the ready animator runs and the ready glow starts (one glow however often it is asked);
//   below, they stop and the bar turns (247, 242, 83).
// - The glow and the one-shot effects are scene effects: the presentation installs the player
//   (SetEffectHooks); without one no effect plays and none is kept.
// - The counter text and the grade icon (SetCounterText): a text already shown changes nothing;
//   a new one shows the grade frame and its glow, all tinted (255, 246, 234), and either takes
//   the text and the grade's icon at once or, animated, plays effect 49 on the text, turns the
//   frame once about the vertical axis in 0.3 s (its end sets the grade's icon and plays effect 9
//   on the frame) while the ghost copy grows to twice its size and fades out in 1 s. Grades 1 to
//   5 have an icon each ("card_grade_1" .. "card_grade_5"); any other grade hides the frame.
// - The portrait (SetPortrait): the sprite of the unit's portrait on the card's button; the battle
//   window gives each card its unit's (the same name as the detail panel's portrait).
// - The card's button: a tap on the card of the unit being commanded, in the command phase without
//   auto battle, uses the skill bar's first usable skill and moves on to the next unit
//   (OnCardClicked; Setup binds it).
// A component on the card's prefab; main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "game/lib/generic/GameObjectPool.h"

#include <cstdint>

namespace NuvraEngine
{
class Behaviour;
class Sprite;
class Transform;
namespace UI
{
class Button;
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine
namespace DG::Tweening
{
class Sequence;
class Tween;
} // namespace DG::Tweening
namespace System::Collections::Generic
{
template <class T>
class List;
}

class BattleUnitCard final : public CachedBehaviour, public ISpawnable
{
public:
    static constexpr float kHpSeconds = 0.8f;
    static constexpr float kEnergySeconds = 0.8f;
    static constexpr float kGreenFrom = 0.5f;
    static constexpr float kYellowFrom = 0.3f;
    static constexpr uint16_t kReadyGlow = 7;
    static constexpr uint16_t kReadyBurst = 10;
    static constexpr uint16_t kCounterEffect = 49;
    static constexpr uint16_t kGradeEffect = 9;
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kGhostSeconds = 1.0f;
    static constexpr int32_t kGradeCount = 5;
    // Plays scene effect id (kind 5) on the target, looping or once; answers its handle.
    using EffectPlayer = System::Object* (*)(uint16_t id, bool loop, NuvraEngine::Transform* target);
    using EffectStopper = void (*)(System::Object* handle);

    BattleUnitCard() {}

    static void SetEffectHooks(EffectPlayer player, EffectStopper stopper);

    // The bars take the fractions at once; not selected.
    void Setup(int32_t serial, float hpFraction, float energyFraction);
    int32_t GetSerial() const { return unitSerial; }
    bool IsSelected() const { return selected; }
    void SetSelected(bool flag) { selected = flag; }
    void SetParts(NuvraEngine::UI::Image* hp, NuvraEngine::UI::Image* energy, NuvraEngine::GameObject* ready,
                  NuvraEngine::Behaviour* animator);
    void SetButton(NuvraEngine::UI::Button* value) { button = value; }
    void SetPortraitPart(NuvraEngine::UI::Image* image) { portrait = image; }
    // The portrait image shows the sprite (none: the image's own look).
    void SetPortrait(NuvraEngine::Sprite* sprite);
    NuvraEngine::UI::Image* GetPortrait() const { return portrait; }
    NuvraEngine::UI::Button* GetButton() const { return button; }
    void OnCardClicked();
    // The grade frame's resting rotation is taken from the frame.
    void SetTextParts(NuvraEngine::UI::Image* frame, NuvraEngine::UI::Graphic* glow, NuvraEngine::UI::Text* counter,
                      NuvraEngine::UI::Text* ghost);
    void SetFrameRotation(NuvraEngine::Quaternion value) { frameRotation = value; }
    void SetGradeIcon(int32_t grade);
    void SetCounterText(System::String* text, int32_t grade, bool animate);
    DG::Tweening::Sequence* GetSequence() const { return sequence; }
    NuvraEngine::UI::Text* GetCounterText() const { return counterText; }
    // Plays scene effect id on the target and keeps its handle until StopCardEffects.
    void PlayCardEffect(uint16_t effectId, bool loop, NuvraEngine::Transform* target);
    void StopCardEffects();
    int32_t GetCardEffectCount() const;
    // Out of the fight: the button answers no more taps and the ready glow stops.
    void Disable();
    void SetHp(float fraction);
    void SetEnergy(float fraction);
    // 1: the glow stops and a burst plays once; 0: the glow starts unless it runs; else nothing.
    void PlayReadyEffect(int32_t kind);
    void StopReadyEffect();
    System::Object* GetReadyEffect() const { return readyEffect; }
    NuvraEngine::UI::Image* GetHpBar() const { return hpFill; }

    // Pooled by the battle window: a card given back stops its glow and bar tweens.
    void OnSpawn() override {}
    void OnDespawn() override;

    static void RegisterClass(Runtime::ClassBuilder<BattleUnitCard>& builder);

private:
    void ColourHp();
    void SequenceDone();
    void PlayCounterEffect();
    void TurnDone();
    void KillSequence();
    // The frame's turn tweens this angle (degrees about the vertical axis over frameRotation).
    static void GetTurnAngle(System::Object* target, float* values);
    static void SetTurnAngle(System::Object* target, const float* values);
    NuvraEngine::Transform* EffectTarget();

    NuvraEngine::Quaternion frameRotation{0.0f, 0.0f, 0.0f, 0.0f};
    DG::Tweening::Sequence* sequence = nullptr;
    System::Collections::Generic::List<System::Object*>* cardEffects = nullptr;
    DG::Tweening::Tween* hpTween = nullptr;
    DG::Tweening::Tween* energyTween = nullptr;
    System::Object* readyEffect = nullptr;
    int32_t unitSerial = 0;
    bool selected = false;
    NuvraEngine::UI::Image* energyFill = nullptr;
    NuvraEngine::GameObject* readyMark = nullptr;
    NuvraEngine::UI::Image* hpFill = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Image* portrait = nullptr;
    NuvraEngine::Behaviour* readyAnimator = nullptr;
    NuvraEngine::UI::Image* gradeFrame = nullptr;
    NuvraEngine::UI::Graphic* gradeGlow = nullptr;
    NuvraEngine::UI::Text* counterText = nullptr;
    NuvraEngine::UI::Text* ghostText = nullptr;
    float hpTarget = 1.0f;
    // The grade the running turn gives the frame at its end.
    int32_t pendingGrade = 0;
    float turnAngle = 0.0f;

    static inline EffectPlayer s_Player = nullptr;
    static inline EffectStopper s_Stopper = nullptr;
};
