// Writes the seed corpus of fuzz_procedural_records into the folder given as the only argument:
// the procedural writer's packages (prefix 0), files holding an archive, a baked texture and a
// material (prefix 1) and a disk-cache file of an 8 x 8 RAW output (prefix 2).
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Objects/Object.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/textures/procedural/ProceduralMaterial.h"
#include "engine/gfx/textures/procedural/ProceduralTexture.h"
#include "engine/gfx/textures/procedural/SubstanceArchive.h"
#include "tools/procedural/ProceduralWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
bool WriteSeed(const std::string& folder, const char* name, uint8_t prefix, const std::vector<uint8_t>& bytes)
{
    FILE* file = fopen((folder + "/" + name).c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool ok = fputc(prefix, file) != EOF && fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && ok;
}
} // namespace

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
    const std::string folder = argv[1];
    bool ok = WriteSeed(folder, "package-8", 0, ProceduralWriter::DemoPackage(3)) &&
              WriteSeed(folder, "package-1", 0, ProceduralWriter::DemoPackage(0));

    Nuvra::SubstanceArchive* archive = ProceduralWriter::CreateArchive(ProceduralWriter::DemoPackage(2), "seed");
    ProceduralWriter::TextureRecipe recipe;
    recipe.baked.assign(4 * 4 * 4, 0x40);
    recipe.bakedSize = 4;
    Nuvra::ProceduralTexture* texture = ProceduralWriter::CreateTexture(recipe, "seed");
    ProceduralWriter::MaterialRecipe material;
    material.loadingBehavior = 3;
    material.inputs.picture = true;
    Nuvra::ProceduralMaterial* made = ProceduralWriter::CreateMaterial(material);
    ok = ok && WriteSeed(folder, "archive", 1, ProceduralWriter::ObjectFile(*archive)) &&
         WriteSeed(folder, "texture", 1, ProceduralWriter::ObjectFile(*texture)) &&
         WriteSeed(folder, "material", 1, ProceduralWriter::ObjectFile(*made)) &&
         WriteSeed(folder, "material-old", 1, ProceduralWriter::OldMaterialFile(10, 0x5, 0x6));
    DestroySingleObject(made);
    DestroySingleObject(texture);
    DestroySingleObject(archive);

    std::vector<uint8_t> cache = {8, 0, 8, 0, 0, 0, 1, 0, 0, 1, 0, 0};
    cache.resize(12 + 256, 0x7F);
    ok = ok && WriteSeed(folder, "cache-8", 2, cache);
    if (!ok)
    {
        fprintf(stderr, "could not write the seeds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
