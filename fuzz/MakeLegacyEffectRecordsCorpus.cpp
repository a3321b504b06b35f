// Writes the seed corpus of fuzz_legacy_effect_records into the folder given as the only
// argument: builder-made files (both byte orders, with and without type trees) holding the
// writer's legacy smoke effect (emitter, animator, renderer, collider) and a mesh emitter, and the
// scene-effects writer's projector, demo flare (of five elements), lens flare of that flare and a
// halo.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/gfx/GfxClassRegistration.h"
#include "engine/modules/particles/ParticlesClassRegistration.h"
#include "engine/modules/particles/legacy/ParticleAnimator.h"
#include "engine/modules/particles/legacy/ParticleEmitter.h"
#include "engine/modules/particles/legacy/ParticleRenderer.h"
#include "engine/modules/particles/legacy/WorldParticleCollider.h"
#include "engine/gfx/lighting/Flare.h"
#include "engine/gfx/lighting/Halo.h"
#include "engine/gfx/lighting/LensFlare.h"
#include "engine/gfx/lighting/Projector.h"
#include "tools/lighting/SceneEffectsWriter.h"
#include "tools/particles/ParticleFixtures.h"

#include <cstdio>

namespace
{
template <class T>
T* Make()
{
    return static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemDefault, kCreateObjectDefault));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_legacy_effect_records_corpus <folder>\n");
        return 2;
    }
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    RegisterParticlesClassCallbacks();
    InitializeClassRegistry();
    auto* emitter = Make<EllipsoidParticleEmitter>();
    auto* animator = Make<ParticleAnimator>();
    auto* renderer = Make<ParticleRenderer>();
    auto* collider = Make<WorldParticleCollider>();
    FillLegacyEffect(*emitter, *animator, *renderer, *collider);
    auto* mesh = Make<MeshParticleEmitter>();
    mesh->m_Systematic = true;
    mesh->m_OneShot = true;
    mesh->maxEmission = 20000.0f;
    auto* projector = Make<Projector>();
    Nuvra::Tools::FillProjector(*projector, nullptr);
    projector->m_IgnoreLayers = 0x10;
    auto* flare = Make<Flare>();
    Nuvra::Tools::FillDemoFlare(*flare, nullptr);
    flare->m_TextureLayout = 3;
    auto* lensFlare = Make<LensFlare>();
    Nuvra::Tools::FillLensFlare(*lensFlare, flare);
    auto* halo = Make<Halo>();
    Nuvra::Tools::FillHalo(*halo, 2.0f, 255, 64, 32);
    return WriteRecordSeedFiles(argv[1], {emitter, animator, renderer, collider, mesh, Make<ParticleRenderer>(), projector,
                                          flare, lensFlare, halo});
}
