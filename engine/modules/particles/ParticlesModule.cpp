/*
 * Connects the particle system to the engine through one heap-allocated module object, and
 * disconnects it again. Installing publishes the object as the particle interface, fills two
 * player loop hooks and registers a scene-load callback and a shader warm-up; uninstalling undoes
 * each of these before deleting the object. The update work goes straight to static functions of
 * ParticleSystem, so the object holds no state.
 */
#include "engine/modules/particles/ParticlesModule.h"

#include "engine/core/Objects/CallbackArray.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/gfx/renderloops/SceneShaderWarmUp.h"
#include "engine/modules/particles/ParticleSystem.h"
#include "engine/modules/particles/ParticleSystemRenderer.h"

namespace
{
// Owned here and non-null only while installed, which makes a repeated install or uninstall a
// no-op.
ParticlesModule* gModule = nullptr;

// After a scene's objects woke: one update (start then finish) so its systems have their first
// particles and bounds before the renderers are updated.
void UpdateAfterSceneLoad(int32_t, PostLoadWakeQueue*, int32_t)
{
    ParticleSystem::BeginUpdateAll();
    ParticleSystem::EndUpdateAll();
}
} // namespace

void ParticlesModule::SyncJobs()
{
    ParticleSystem::SyncJobs();
}

void InstallParticlesModule()
{
    if (gModule != nullptr)
        return;
    gModule = new ParticlesModule;
    SetIParticleSystem(gModule);
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.particlesBeginUpdate = &ParticleSystem::BeginUpdateAll;
    hooks.particlesEndUpdate = &ParticleSystem::EndUpdateAll;
    CallbackArray::Register(GetGlobalCallbacks().sceneLoadedAfterAwake,
                            reinterpret_cast<CallbackArray::Function>(&UpdateAfterSceneLoad));
    AddSceneShaderWarmUp(&WarmUpParticleShaders, SceneShaderWarmUpOrder::kTransparent);
}

void UninstallParticlesModule()
{
    if (gModule == nullptr)
        return;
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.particlesBeginUpdate = nullptr;
    hooks.particlesEndUpdate = nullptr;
    // Has to name the same function and cast as the registration, since that is what identifies
    // the entry.
    CallbackArray::Unregister(GetGlobalCallbacks().sceneLoadedAfterAwake,
                              reinterpret_cast<CallbackArray::Function>(&UpdateAfterSceneLoad));
    RemoveSceneShaderWarmUp(&WarmUpParticleShaders);
    // Cleared before the delete so the interface never points to a destroyed object.
    SetIParticleSystem(nullptr);
    delete gModule;
    gModule = nullptr;
}
