// Writes the seed corpus of fuzz_texture_record into the folder given as the only argument:
// builder-made files holding a 2D texture, a cube map, a volume texture and a render texture, in
// both byte orders and without type trees, and a cube map whose six faces are not square (it once
// made the mip rebuild read past the face data).
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/core/Objects/Object.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/gfx/textures/Texture3D.h"

#include <cstdio>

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
    Nuvra::Cubemap* wideCube = Nuvra::CreateCubemapObject();
    wideCube->Nuvra::Texture2D::Init(8, 4, 4, Nuvra::Texture2D::kInitMipMaps, 6, -1);
    Nuvra::Texture3D* volume = Nuvra::CreateTexture3DObject(kLoadModeCreatedAtRunTime);
    volume->InitTexture(4, 2, 2, 1, true);
    Nuvra::RenderTexture* target = Nuvra::CreateRenderTextureObject();
    target->SetWidth(64);
    target->SetHeight(32);

    const int status = WriteRecordSeedFiles(argv[1], {flat, cube, wideCube, volume, target});
    DestroySingleObject(flat);
    DestroySingleObject(cube);
    DestroySingleObject(wideCube);
    DestroySingleObject(volume);
    DestroySingleObject(target);
    return status;
}
