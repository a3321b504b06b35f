// Writes the seed corpus of fuzz_particle_records into the folder given as the only argument:
// builder-made files (both byte orders, with and without type trees) holding a particle system
// with every module (curves in each mode, stored values the validations clamp), its renderer, a
// looping burst and a wind zone.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/gfx/GfxClassRegistration.h"
#include "engine/modules/particles/ParticleSystem.h"
#include "engine/modules/particles/ParticleSystemRenderer.h"
#include "engine/modules/particles/ParticlesClassRegistration.h"
#include "engine/modules/terrain/wind/WindZone.h"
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
        std::fprintf(stderr, "usage: make_particle_records_corpus <folder>\n");
        return 2;
    }
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    RegisterParticlesClassCallbacks();
    InitializeClassRegistry();
    auto* every = Make<ParticleSystem>();
    FillEveryModule(*every);
    auto* renderer = Make<ParticleSystemRenderer>();
    FillRendererSettings(*renderer);
    auto* burst = Make<ParticleSystem>();
    FillLoopingBurst(*burst, 40, 1.0f, 0xFF40A0FFu);
    auto* zone = Make<WindZone>();
    FillWindZone(*zone);
    return WriteRecordSeedFiles(argv[1], {every, renderer, burst, Make<ParticleSystemRenderer>(), zone});
}
