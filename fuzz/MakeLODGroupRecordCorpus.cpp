// Writes the seed corpus of fuzz_lod_group_record into the folder given as the only argument:
// builder-made files holding a mesh renderer, a cross-fading LOD group of three levels naming it
// (twice) and a group of ten levels (two more than a group keeps), stored little-endian with
// type trees, big-endian, and without type trees.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/renderers/LODGroup.h"
#include "engine/gfx/renderers/MeshRenderer.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CreateNullGfxDevice();

    auto* renderer = static_cast<MeshRenderer*>(
        Nuvra::Object::Produce(MeshRenderer::kClassID, 0, kMemRenderer, kCreateObjectDefault));
    auto* crossFade =
        static_cast<LODGroup*>(Nuvra::Object::Produce(LODGroup::kClassID, 0, kMemRenderer, kCreateObjectDefault));
    std::vector<LOD> lods(3);
    const float heights[3] = {0.6f, 0.3f, 0.1f};
    for (int i = 0; i < 3; ++i)
    {
        lods[size_t(i)].screenRelativeHeight = heights[i];
        lods[size_t(i)].fadeTransitionWidth = 0.25f;
    }
    lods[0].renderers.push_back(renderer->GetInstanceID());
    lods[1].renderers.push_back(renderer->GetInstanceID());
    crossFade->SetLODs(lods.data(), 3);
    crossFade->SetFadeMode(LODGroup::kFadeModeCrossFade);
    crossFade->SetAnimateCrossFading(true);
    crossFade->SetLocalReferencePoint(Vector3f(0.0f, 1.0f, 0.0f));
    crossFade->SetSize(2.0f);

    auto* many =
        static_cast<LODGroup*>(Nuvra::Object::Produce(LODGroup::kClassID, 0, kMemRenderer, kCreateObjectDefault));
    std::vector<LOD> ten(10);
    for (int i = 0; i < 10; ++i)
        ten[size_t(i)].screenRelativeHeight = 1.0f - 0.09f * float(i + 1);
    many->SetLODs(ten.data(), 10);
    many->SetFadeMode(LODGroup::kFadeModeSpeedTree);

    return WriteRecordSeedFiles(argv[1], {renderer, crossFade, many});
}
