/*
 * Forwards particle system properties and playback commands to engine functions. Play, Stop and
 * Clear share one helper that applies a given call to this system alone, or first gathers the
 * systems below it through the transform tree and then calls each in turn. The list lives for one
 * command, so a later command sees the hierarchy as it is then.
 */
#include "engine/scripting/api/particles/ParticleSystem.h"

#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/ClassBuilder.h"

#include <vector>

namespace NuvraEngine
{
namespace
{
InternalCall<float(ParticleSystem*)> s_GetStartDelay{"NuvraEngine.ParticleSystem::get_startDelay()"};
InternalCall<float(ParticleSystem*)> s_GetStartLifetime{"NuvraEngine.ParticleSystem::get_startLifetime()"};
// The managed boolean crosses as a 32-bit integer, which is why set_loop converts it to 1 or 0.
InternalCall<void(ParticleSystem*, int32_t)> s_SetLoop{"NuvraEngine.ParticleSystem::set_loop(System.Boolean)"};
InternalCall<void(ParticleSystem*, float)> s_SetPlaybackSpeed{
    "NuvraEngine.ParticleSystem::set_playbackSpeed(System.Single)"};
InternalCall<void(ParticleSystem*)> s_Play{"NuvraEngine.ParticleSystem::Internal_Play(NuvraEngine.ParticleSystem)"};
InternalCall<void(ParticleSystem*)> s_Stop{"NuvraEngine.ParticleSystem::Internal_Stop(NuvraEngine.ParticleSystem)"};
InternalCall<void(ParticleSystem*)> s_Clear{"NuvraEngine.ParticleSystem::Internal_Clear(NuvraEngine.ParticleSystem)"};

// Appends a parent before its children. If A has a system, its child B none and B's child C one, A
// is added but C isn't reached.
void Walk(Transform* transform, std::vector<ParticleSystem*>& out)
{
    const int32_t count = transform->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* child = transform->GetChild(i);
        if (child == nullptr)
            continue;
        ParticleSystem* system = child->GetComponent<ParticleSystem>();
        // Skipping here also skips the recursion, so the whole branch is left out. A system
        // without a cached pointer is treated like a missing one.
        if (system == nullptr || system->GetCachedPtr() == nullptr)
            continue;
        out.push_back(system);
        Walk(child, out);
    }
}

template <class Call>
void ForEachWithChildren(ParticleSystem* self, bool withChildren, Call& call)
{
    // The single case goes straight to the engine call, without the pointer check made below.
    if (!withChildren)
    {
        call(self);
        return;
    }
    // Raised before anything is gathered, so no system in the tree has been touched when this
    // fails.
    if (self->GetCachedPtr() == nullptr)
        RaiseNullExceptionObject(nullptr);
    // This system leads the list, so it receives the call before its descendants.
    std::vector<ParticleSystem*> systems{self};
    if (Transform* transform = self->get_transform())
        Walk(transform, systems);
    for (ParticleSystem* system : systems)
        call(system);
}
} // namespace

float ParticleSystem::get_startDelay()
{
    return s_GetStartDelay(this);
}

float ParticleSystem::get_startLifetime()
{
    return s_GetStartLifetime(this);
}

void ParticleSystem::set_loop(bool value)
{
    s_SetLoop(this, value ? 1 : 0);
}

void ParticleSystem::set_playbackSpeed(float value)
{
    s_SetPlaybackSpeed(this, value);
}

void ParticleSystem::Play(bool withChildren)
{
    ForEachWithChildren(this, withChildren, s_Play);
}

void ParticleSystem::Stop(bool withChildren)
{
    ForEachWithChildren(this, withChildren, s_Stop);
}

void ParticleSystem::Clear(bool withChildren)
{
    ForEachWithChildren(this, withChildren, s_Clear);
}
} // namespace NuvraEngine
