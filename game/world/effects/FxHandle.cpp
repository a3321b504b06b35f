/*
 * Keeps the state of one effect and applies it to the instance's particle systems and animators. A
 * set of flag bits links the methods: Hide and StopParticles set bits that make UpdateTiming stand
 * still, and Show clears them. Times are passed in by the caller, so nothing here reads a clock.
 */
#include "game/world/effects/FxHandle.h"

#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/particles/ParticleSystem.h"
#include "platform/runtime/System/ArrayOf.h"

namespace
{
// Accepts a null array, and tests each element because a component may be destroyed while the
// array still refers to it.
template <class T, class F>
void ForEachLive(System::ArrayOf<T*>* items, F&& action)
{
    for (int32_t i = 0; items != nullptr && i < items->GetLength(); ++i)
        if (NuvraEngine::Object::op_Implicit(items->At(i)))
            action(items->At(i));
}
} // namespace

// The ranges include both ends: for kind 0, id 46 passes while 47 and 63 do not. Kinds other than
// 0 and 2 have no essential ids.
bool FxHandle::IsEssential(int32_t kind, uint16_t id)
{
    if (kind == 2)
        return id == 4030 || id == 4032;
    if (kind == 0)
        return (id >= 1 && id <= 10) || (id >= 21 && id <= 46) || id == 61 || id == 62 || (id >= 64 && id <= 66);
    return false;
}

void FxHandle::UpdateTiming(float now)
{
    if (Has(kHidden) || Has(kParticlesStopped))
        return;
    if (Has(kPlaying))
    {
        // With StartTime 10 and Lifetime 3 the bit is cleared at 13. A later call would find the
        // start time passed and set it again, so a caller interested in the end must read the bit
        // between calls.
        if (Lifetime > 0.0f && now >= StartTime + Lifetime)
            Set(kPlaying, false);
    }
    else if (now >= StartTime)
        Set(kPlaying, true);
}

void FxHandle::Show()
{
    Set(kParticlesStopped, false);
    Set(kHidden, false);
    // Activation comes before Play, since particle systems on an inactive object do not play.
    if (NuvraEngine::Object::op_Implicit(Instance))
        Instance->SetActive(true);
    ForEachLive(Particles, [](NuvraEngine::ParticleSystem* system) { system->Play(true); });
}

void FxHandle::StopAndClearParticles()
{
    ForEachLive(Particles, [](NuvraEngine::ParticleSystem* system) {
        // Stop ends emission only; Clear removes the particles already in the air.
        system->Stop(true);
        system->Clear(true);
    });
}

void FxHandle::Hide()
{
    if (Has(kHidden))
        return;
    StopAndClearParticles();
    if (NuvraEngine::Object::op_Implicit(Instance))
        Instance->SetActive(false);
    Set(kHidden, true);
}

void FxHandle::StopParticles()
{
    if (Has(kParticlesStopped))
        return;
    StopAndClearParticles();
    // The instance stays active, unlike in Hide, so whatever else it shows remains visible.
    Set(kParticlesStopped, true);
}

void FxHandle::SetSpeed(float speed, float now)
{
    Speed = speed;
    ForEachLive(Particles, [speed](NuvraEngine::ParticleSystem* system) { system->set_playbackSpeed(speed); });
    ForEachLive(Animators, [speed](NuvraEngine::Animator* animator) { animator->set_speed(speed); });
    const float elapsed = now - StartTime;
    // Only the time still to run is scaled. Started at 10 with Lifetime 6, a speed of 2 set at 12
    // gives 2 + 4 / 2 = 4, so the effect ends at 14 instead of 16.
    Lifetime = elapsed + (Lifetime - elapsed) / speed;
}

// The result differs from a new handle: Speed is 0 instead of 1 and ScaleOffset is one instead of
// zero. Instance is only let go, not destroyed.
void FxHandle::Reset()
{
    Flags = 0;
    Layer = 0;
    Speed = 0.0f;
    StartTime = 0.0f;
    Lifetime = 0.0f;
    PositionOffset = NuvraEngine::Vector3{0, 0, 0};
    RotationOffset = NuvraEngine::Vector3{0, 0, 0};
    ScaleOffset = NuvraEngine::Vector3{1, 1, 1};
    Instance = nullptr;
    Parent = nullptr;
    OnFinished = nullptr;
    Particles = nullptr;
    Animators = nullptr;
    Kind = 0;
    Id = 0;
    Placeholder = false;
}

void FxHandle::RegisterClass(Runtime::ClassBuilder<FxHandle>& builder)
{
    builder.Field("Flags", &FxHandle::Flags);
    builder.Field("Layer", &FxHandle::Layer);
    builder.Field("Speed", &FxHandle::Speed);
    builder.Field("StartTime", &FxHandle::StartTime);
    builder.Field("Lifetime", &FxHandle::Lifetime);
    builder.Field("PositionOffset", &FxHandle::PositionOffset);
    builder.Field("RotationOffset", &FxHandle::RotationOffset);
    builder.Field("ScaleOffset", &FxHandle::ScaleOffset);
    builder.Field("Instance", &FxHandle::Instance);
    builder.Field("Parent", &FxHandle::Parent);
    builder.Field("OnFinished", &FxHandle::OnFinished);
    builder.Field("Particles", &FxHandle::Particles);
    builder.Field("Animators", &FxHandle::Animators);
    builder.Field("Kind", &FxHandle::Kind);
    builder.Field("Id", &FxHandle::Id);
    builder.Field("Placeholder", &FxHandle::Placeholder);
}
