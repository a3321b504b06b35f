// FxHandle: one running scene effect as its caller holds it. Flags (bit n is 1 << (n - 1)): 1
// playing, 2 stopped, 3 loop, 4 local placement, 6 particles stopped, 7 hidden, 8 world
// placement. Layer (5 for kind 0), Speed, StartTime and Lifetime (engine seconds; after set-up the
// effective lifetime, 0 = until stopped), the three offsets, the instance, the parent (null: the
// effects' own transform), the completion callback (called at most once), kind 0-3 and id.
// - IsEssential: kind 2 ids 4030 and 4032, kind 0 ids 1-10, 21-46, 61-62, 64-66.
// - UpdateTiming: nothing while hidden or particles stopped; a playing effect stops playing once
//   its lifetime (when above 0) is over; a waiting one starts once its start time has come.
// - Show clears the hidden and particles-stopped bits, activates the instance and plays its
//   particle systems (with children); Hide (unless hidden) stops and clears them, deactivates the
//   instance and sets the hidden bit; StopParticles (unless its bit is set) stops and clears them
//   and sets its bit.
// - SetSpeed gives every particle system the playback speed and every animator the speed, then
//   rescales the remaining lifetime: Lifetime = elapsed + (Lifetime - elapsed) / speed.
// Particles and Animators are the instance's components found at set-up (dead ones are skipped).
// A managed object; main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
} // namespace NuvraEngine

namespace System
{
template <class T>
class ArrayOf;
}

class FxHandle;

// (FxHandle handle).
class FxFinishedCallback final : public System::MulticastDelegate
{
};

class FxHandle final : public System::Object
{
public:
    static constexpr uint8_t kPlaying = 1 << 0;
    static constexpr uint8_t kStopped = 1 << 1;
    static constexpr uint8_t kLoop = 1 << 2;
    static constexpr uint8_t kLocalPlacement = 1 << 3;
    static constexpr uint8_t kParticlesStopped = 1 << 5;
    static constexpr uint8_t kHidden = 1 << 6;
    static constexpr uint8_t kWorldPlacement = 1 << 7;

    FxHandle() {}

    static bool IsEssential(int32_t kind, uint16_t id);
    bool Has(uint8_t flag) const { return (Flags & flag) != 0; }
    void Set(uint8_t flag, bool on) { Flags = static_cast<uint8_t>(on ? Flags | flag : Flags & ~flag); }
    bool IsStopped() const { return Has(kStopped); }
    bool IsPlaying() const { return Has(kPlaying); }

    void UpdateTiming(float now);
    void Show();
    void Hide();
    void StopParticles();
    void SetSpeed(float speed, float now);
    // Flags, layer, speed and times zero, offsets zero, scale offset one, references, kind and id
    // cleared.
    void Reset();
    // Stops and clears every live particle system (with children).
    void StopAndClearParticles();

    uint8_t Flags = 0;
    int32_t Layer = 0;
    float Speed = 1.0f;
    float StartTime = 0.0f;
    float Lifetime = 0.0f;
    NuvraEngine::Vector3 PositionOffset{};
    NuvraEngine::Vector3 RotationOffset{};
    NuvraEngine::Vector3 ScaleOffset{};
    NuvraEngine::GameObject* Instance = nullptr;
    NuvraEngine::Transform* Parent = nullptr;
    FxFinishedCallback* OnFinished = nullptr;
    System::ArrayOf<NuvraEngine::ParticleSystem*>* Particles = nullptr;
    System::ArrayOf<NuvraEngine::Animator*>* Animators = nullptr;
    uint8_t Kind = 0;
    uint16_t Id = 0;
    // The instance is an empty placeholder (the display options show only the essential effects).
    bool Placeholder = false;

    static void RegisterClass(Runtime::ClassBuilder<FxHandle>& builder);
};
