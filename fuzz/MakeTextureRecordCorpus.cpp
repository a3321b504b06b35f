// Writes the seed corpus of fuzz_texture_record into the folder given as the only argument:
// builder-made files holding a 2D texture, a cube map, a volume texture and a render texture, in
// both byte orders and without type trees.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Objects/Object.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/gfx/textures/Texture3D.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <cstdio>
#include <string>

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

    Nuvra::Texture2D* flat = Nuvra::CreateTexture2DObject();
    flat->InitTexture(6, 5, 7, true);
    flat->SetName("seed");
    Nuvra::Cubemap* cube = Nuvra::CreateCubemapObject();
    cube->Init(4, 4, 4, Nuvra::Texture2D::kInitMipMaps, 6, -1);
    Nuvra::Texture3D* volume = Nuvra::CreateTexture3DObject(kLoadModeCreatedAtRunTime);
    volume->InitTexture(4, 2, 2, 1, true);
    Nuvra::RenderTexture* target = Nuvra::CreateRenderTextureObject();
    target->SetWidth(64);
    target->SetHeight(32);

    struct Seed
    {
        const char* name;
        bool bigEndian;
        bool typeTrees;
    };
    const Seed seeds[] = {{"little", false, true}, {"big", true, true}, {"no_trees", false, false}};
    int failures = 0;
    for (const Seed& seed : seeds)
    {
        SerializedFileBuilder builder;
        builder.SetBigEndian(seed.bigEndian);
        builder.SetTypeTreesPresent(seed.typeTrees);
        builder.AddObject(1, *flat);
        builder.AddObject(2, *cube);
        builder.AddObject(3, *volume);
        builder.AddObject(4, *target);
        const std::string path = std::string(argv[1]) + "/" + seed.name;
        failures += builder.WriteToFile(path.c_str()) ? 0 : 1;
    }
    DestroySingleObject(flat);
    DestroySingleObject(cube);
    DestroySingleObject(volume);
    DestroySingleObject(target);
    return failures == 0 ? 0 : 1;
}
