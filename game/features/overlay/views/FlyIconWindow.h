// FlyIconWindow: window 139 (layer 5), an overlay that shows one icon at the request's start
// position with a scene effect under it, shakes it, flies it to a target and closes itself.
// Shown (visibility true): the icon takes the request's sprite and start position; the target
// becomes the default target unless the request keeps it (then the previous flight's target,
// (0, 0) on a new window); the effect (kind 0, id 34, looping) starts under the icon; then a
// sequence runs a rotation shake of 1 s (0, 0, 90), a pause of 0.3 s and a move of the icon's
// local position to the offset from the icon to the target in the request's duration. A show
// during a flight starts a second flight and leaves the first running. Each flight keeps the
// effect it started and the request's onFinished of its show; its end (the sequence's kill)
// stops that effect, calls that callback once (clearing the request's onFinished while it is
// still that one) and hides window 139 with notification, so two overlapping flights stop both
// effects and call each request's callback at its own flight's end. The scene effects are the
// world presentation's: it installs them at start (without them no effect plays).
// ResetTarget(false) sets the target to the default target; true keeps it. Main thread.
// Block 5 of the game's features.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

namespace DG::Tweening
{
class Sequence;
}

namespace NuvraEngine
{
class Transform;
namespace Events
{
class EngineAction;
}
namespace UI
{
class Image;
}
} // namespace NuvraEngine

class FlyIconWindow;

// One flight of window 139: its window, the effect it started and the callback of its request.
class FlyIconFlight final : public System::Object
{
public:
    FlyIconFlight() {}

    // The sequence's kill callback.
    void OnKill();

    FlyIconWindow* window = nullptr;
    System::Object* effect = nullptr;
    NuvraEngine::Events::EngineAction* onFinished = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<FlyIconFlight>& builder);
};

class FlyIconWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 139;
    static constexpr int32_t kEffectKind = 0;
    static constexpr uint16_t kEffectId = 34;
    static constexpr float kShakeSeconds = 1.0f;
    static constexpr float kShakeAngle = 90.0f;
    static constexpr int32_t kShakeVibrato = 10;
    static constexpr float kShakeRandomness = 90.0f;
    static constexpr float kPauseSeconds = 0.3f;

    struct EffectHooks
    {
        System::Object* (*play)(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent) = nullptr;
        void (*stop)(System::Object* effect) = nullptr;
    };
    static void SetEffectHooks(const EffectHooks& hooks) { s_Effects = hooks; }

    System::String* GetWindowName() override;
    void OnVisible(bool visible) override;
    void ResetTarget(bool keep);
    // The end of one flight (see above).
    void OnFlightEnd(FlyIconFlight* ended);

    NuvraEngine::Vector2 GetTarget() const { return target; }
    DG::Tweening::Sequence* GetFlight() const { return flight; }
    System::Object* GetEffect() const { return effect; }

    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::Vector2 defaultTarget{0.0f, 0.0f};

    static void RegisterClass(Runtime::ClassBuilder<FlyIconWindow>& builder);

private:
    void SetUp();
    void Fly();

    NuvraEngine::Vector2 target{0.0f, 0.0f};
    DG::Tweening::Sequence* flight = nullptr;
    System::Object* effect = nullptr;

    static EffectHooks s_Effects;
};
