/*
 * Connects script calls on a particle system to the native component. Each call resolves its
 * wrapper through SyncedNative, which also waits for the frame's jobs, and then reads a setting,
 * writes one or forwards to a playback method. A table pairs the script-side names with these
 * functions for registration.
 */
#include "engine/modules/particles/ParticleSystemBindings.h"

#include "engine/modules/particles/ParticleSystem.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/api/particles/ParticleSystem.h"

namespace
{
using ScriptParticleSystem = NuvraEngine::ParticleSystem;

::ParticleSystem& SyncedNative(ScriptParticleSystem* wrapper)
{
    // Covers both a null wrapper and one whose native object is gone. The code after the check
    // relies on the raise not returning.
    auto* native = wrapper == nullptr ? nullptr : static_cast<Nuvra::Object*>(wrapper->GetCachedPtr());
    if (native == nullptr)
        RaiseNullExceptionObject(nullptr);
    ::ParticleSystem::SyncJobs();
    // The jobs have finished by now, so the caller may change settings or buffers without racing
    // an update.
    return *static_cast<::ParticleSystem*>(native);
}

float GetStartDelay(ScriptParticleSystem* self)
{
    return SyncedNative(self).GetSettings().startDelay;
}

float GetStartLifetime(ScriptParticleSystem* self)
{
    return SyncedNative(self).initial.startLifetime.GetScalar();
}

void SetLoop(ScriptParticleSystem* self, int32_t value)
{
    SyncedNative(self).GetSettings().looping = value != 0;
}

void SetPlaybackSpeed(ScriptParticleSystem* self, float value)
{
    SyncedNative(self).GetSettings().speed = value;
}

void InternalPlay(ScriptParticleSystem* self)
{
    SyncedNative(self).Play(true);
}

void InternalStop(ScriptParticleSystem* self)
{
    SyncedNative(self).Stop();
}

void InternalClear(ScriptParticleSystem* self)
{
    SyncedNative(self).Clear(true);
}

struct Entry
{
    const char* name;
    const void* function;
};

// Erases the signature so that functions of different types fit one table. The compiler therefore
// cannot check parameters against the script declaration; they must be kept in step by hand.
template <class F>
const void* Function(F* function)
{
    return reinterpret_cast<const void*>(function);
}
} // namespace

void RegisterParticleSystemInternalCalls()
{
    static const Entry entries[] = {
        {"NuvraEngine.ParticleSystem::get_startDelay", Function(&GetStartDelay)},
        {"NuvraEngine.ParticleSystem::set_loop", Function(&SetLoop)},
        {"NuvraEngine.ParticleSystem::set_playbackSpeed", Function(&SetPlaybackSpeed)},
        {"NuvraEngine.ParticleSystem::get_startLifetime", Function(&GetStartLifetime)},
        {"NuvraEngine.ParticleSystem::Internal_Play", Function(&InternalPlay)},
        {"NuvraEngine.ParticleSystem::Internal_Stop", Function(&InternalStop)},
        {"NuvraEngine.ParticleSystem::Internal_Clear", Function(&InternalClear)},
    };
    for (const Entry& entry : entries)
        RegisterInternalCall(entry.name, entry.function);
}
