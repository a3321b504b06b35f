// Writes the seed corpus of fuzz_terrain_data into the folder given as the only argument:
// builder-made files (both byte orders, with and without type trees) holding the terrain
// writer's terrain data (hills on 33 x 33 samples with two splat layers and an alpha map, a step
// on 17 x 17) and a terrain component.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "tools/terrain/TerrainFixtures.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_terrain_data_corpus <folder>\n");
        return 2;
    }
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    Nuvra::RegisterTerrainClassCallbacks();
    InitializeClassRegistry();
    using namespace Nuvra::Tools;
    Nuvra::TerrainData* hills = CreateTerrainData("Hills", 1, Vector3f(2, 30, 2), HillsHeight);
    AddSplatLayer(*hills, CreateTestTexture(4, 4, ColorRGBA32(80, 160, 40, 255)), 8);
    AddSplatLayer(*hills, CreateTestTexture(4, 4, ColorRGBA32(150, 120, 90, 255)), 8);
    AddAlphaMap(*hills, 8, [](int x, int) { return ColorRGBA32(uint8_t(255 - 30 * x), uint8_t(30 * x), 0, 0); });
    hills->GetSplatDatabase().m_BaseMapResolution = 16;
    Nuvra::TerrainData* step = CreateTerrainData("Step", 0, Vector3f(1, 10, 1), StepHeight);
    auto* terrain = static_cast<Nuvra::Terrain*>(
        Nuvra::Object::Produce(Nuvra::Terrain::kClassID, 0, kMemDefault, kCreateObjectDefault));
    terrain->m_HeightmapPixelError = 2;
    return WriteRecordSeedFiles(argv[1], {hills, step, terrain});
}
