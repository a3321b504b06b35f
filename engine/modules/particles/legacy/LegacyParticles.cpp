/*
 * Holds the state the legacy particle classes share: four seeded generators, the bounds helpers of
 * the frame record, and the hooks that run the frame pass. Installing seeds the generators before
 * it connects the player loop and the scene-load callback; uninstalling disconnects both.
 */
#include "engine/modules/particles/legacy/LegacyParticles.h"

#include "engine/core/Objects/CallbackArray.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Objects/PlayerLoopHooks.h"

#include <algorithm>
#include <limits>

namespace
{
// Listed in the order of LegacyRandomKind, which indexes both this table and the generators.
constexpr uint32_t kSeeds[kLegacyRandomCount] = {5u, 3u, 4u, 2u};

ModuleRandom gRandoms[kLegacyRandomCount] = {ModuleRandom(5u), ModuleRandom(3u), ModuleRandom(4u),
                                             ModuleRandom(2u)};
bool gInstalled = false;

// The scene's first legacy frame runs with the generators as they were; they are re-seeded after.
void AfterSceneLoad(int32_t, PostLoadWakeQueue*, int32_t)
{
    UpdateAllLegacyParticleSystems();
    ResetLegacyRandoms();
}
} // namespace

void ParticleUpdateData::ResetBounds()
{
    // An inverted box: the first point encapsulated becomes both corners, and with no point the
    // minimum stays above the maximum.
    const float inf = std::numeric_limits<float>::infinity();
    boundsMin = Vector3f(inf, inf, inf);
    boundsMax = Vector3f(-inf, -inf, -inf);
}

void ParticleUpdateData::Encapsulate(const Vector3f& p)
{
    boundsMin = Vector3f(std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y), std::min(boundsMin.z, p.z));
    boundsMax = Vector3f(std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y), std::max(boundsMax.z, p.z));
}

ModuleRandom& GetLegacyRandom(LegacyRandomKind kind)
{
    // Returns the shared generator itself, so each draw shifts the sequence for every later user
    // of that kind.
    return gRandoms[kind];
}

void ResetLegacyRandoms()
{
    for (int i = 0; i < kLegacyRandomCount; ++i)
        gRandoms[i].SetSeed(kSeeds[i]);
}

void InstallLegacyParticlesModule()
{
    // The flag makes a repeated call harmless, so the callback is registered once.
    if (gInstalled)
        return;
    gInstalled = true;
    ResetLegacyRandoms();
    GetPlayerLoopHooks().legacyParticlesUpdate = &UpdateAllLegacyParticleSystems;
    CallbackArray::Register(GetGlobalCallbacks().sceneLoadedAfterAwake,
                            reinterpret_cast<CallbackArray::Function>(&AfterSceneLoad));
}

void UninstallLegacyParticlesModule()
{
    if (!gInstalled)
        return;
    gInstalled = false;
    GetPlayerLoopHooks().legacyParticlesUpdate = nullptr;
    CallbackArray::Unregister(GetGlobalCallbacks().sceneLoadedAfterAwake,
                              reinterpret_cast<CallbackArray::Function>(&AfterSceneLoad));
}
