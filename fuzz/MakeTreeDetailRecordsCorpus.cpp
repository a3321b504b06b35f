// Writes the seed corpus of fuzz_tree_detail_records into the folder given as the only argument:
// builder-made files (both byte orders, with and without type trees) holding a terrain data with
// a grass layer, a mesh detail layer and two tree prototypes with instances, a terrain component
// and a wind asset with non-default oscillations.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "engine/modules/terrain/wind/SpeedTreeWindAsset.h"
#include "tools/terrain/TerrainFixtures.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_tree_detail_records_corpus <folder>\n");
        return 2;
    }
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    Nuvra::RegisterTerrainClassCallbacks();
    InitializeClassRegistry();
    using namespace Nuvra::Tools;
    Nuvra::TerrainData* data = CreateTerrainData("Meadow", 1, Vector3f(1, 10, 1), HillsHeight);
    Nuvra::Texture2D* grass = CreateTestTexture(4, 4, ColorRGBA32(60, 180, 40, 255));
    const int blades = AddDetailTexturePrototype(*data, grass, Nuvra::kDetailGrass);
    const int flowers = AddDetailTexturePrototype(*data, grass, Nuvra::kDetailBillboard);
    Nuvra::DetailPrototype& bush = data->GetDetailDatabase().m_DetailPrototypes.emplace_back();
    bush.usePrototypeMesh = 1;
    bush.prototype = data->GetInstanceID(); // any reference: the harness points it at its prefab
    bush.renderMode = Nuvra::kDetailVertexLit;
    SetDetailLayer(*data, 2, 4, blades, [](int x, int z) { return (x + z) % 3; });
    SetDetailLayer(*data, 2, 4, flowers, [](int x, int) { return x % 2; });
    SetDetailLayer(*data, 2, 4, 2, [](int, int z) { return z == 1 ? 1 : 0; });
    data->GetDetailDatabase().m_PreloadTextureAtlasData = {grass->GetInstanceID(), grass->GetInstanceID()};
    // Prefab references name an object of the file (the harness points them at its prefabs).
    const int oak = AddTreePrototype(*data, nullptr);
    const int pine = AddTreePrototype(*data, nullptr, 0.5f);
    for (Nuvra::TreePrototype& prototype : data->GetTreeDatabase().GetPrototypes())
        prototype.prefab = data->GetInstanceID();
    for (int i = 0; i < 6; ++i)
        AddTreeInstance(*data, i % 2 == 0 ? oak : pine, Vector3f(0.1f + 0.15f * float(i), 0.2f, 0.3f + 0.1f * float(i)),
                        1.0f + 0.1f * float(i), 1.2f, 0.5f * float(i));
    auto* terrain = static_cast<Nuvra::Terrain*>(
        Nuvra::Object::Produce(Nuvra::Terrain::kClassID, 0, kMemDefault, kCreateObjectDefault));
    auto* wind = static_cast<SpeedTreeWindAsset*>(
        Nuvra::Object::Produce(SpeedTreeWindAsset::kClassID, 0, kMemDefault, kCreateObjectDefault));
    for (int n = 0; n < 10; ++n)
        for (int k = 0; k < 10; ++k)
            wind->GetWind().m_Params.m_afOscillation[n][k] = 0.5f * float(n + k);
    wind->GetWind().m_MaxBranchLevel1Length = 3;
    wind->GetWind().m_Options[Nuvra::SpeedTreeWind::kBranchDirectional1] = true;
    return WriteRecordSeedFiles(argv[1], {data, terrain, wind, grass});
}
