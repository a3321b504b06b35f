// Stored forms: procedural textures (placeholder, baked data, formats), materials (old layouts,
// flag rules) and archives, written and read through serialized files.
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "tests/engine/gfx/textures/procedural/ProceduralTestSupport.h"

using namespace Nuvra;

namespace
{
// Checks what survives a trip through a serialized file: the writer builds an object or an old
// record, its bytes go into a vector, and ReadInto fills a second object whose fields are
// compared. The texture and archive tests let the post-load step run, while the material tests
// skip it and so see the result of the read alone. Objects go through Keep so that the base
// fixture destroys them, and textures are also judged by the uploads the device recorded.
class ProceduralRecordsTest : public ProceduralTestBase
{
protected:
    // Reads path ID 1 of the file into `object` and runs its post-load step.
    void ReadInto(std::vector<uint8_t> file, Object& object, bool afterLoad = true)
    {
        // The by-value vector keeps the bytes alive until this function returns, so the reader's
        // pointer stays valid past the Release below.
        SerializedFile* serialized = new SerializedFile();
        // Zero means the file opened; on any other result the read is skipped and the object keeps
        // the values it was created with.
        if (serialized->OpenForReading(new MemoryCacheReader(file.data(), file.size()), "mainData",
                                       ResourceImageGroup(), 0, 0, -1) == 0)
            serialized->ReadObject(1, 1, false, object);
        serialized->Release();
        if (afterLoad)
            object.OnAfterLoad(0);
    }
};
} // namespace

TEST_F(ProceduralRecordsTest, TexturesShowAPlaceholderOrTheirBakedDataAndBoundTheirFormat)
{
    // Without baked data: one opaque blue ARGB pixel, upload state 1.
    ProceduralTexture* plain = Keep(ProceduralWriter::CreateTexture({}, "Plain"));
    plain->OnAfterLoad(0);
    ASSERT_FALSE(device->uploads.empty());
    EXPECT_EQ(device->uploads.back().format, kTexFormatARGB32);
    EXPECT_EQ(device->uploads.back().bytes, (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(plain->GetOutput().uploadState, 1);
    // Its settings applied again (a quality change does so) keep the one level unmipmapped.
    device->settings.clear();
    plain->ApplySettings();
    // The list was cleared just before, so this one entry must come from ApplySettings.
    ASSERT_EQ(device->settings.size(), 1u);
    EXPECT_FALSE(device->settings.back().second.hasMipmaps);

    // Baked data shows at load (state 3) and is dropped afterwards; a stored Format 7 reads 0
    // (PVRTC RGBA 4 bits, format 33); lightmap format 3 becomes 4.
    ProceduralWriter::TextureRecipe recipe;
    // 16 bytes, four for each pixel of a 2 by 2 image, which agrees with bakedSize.
    recipe.baked.assign(2 * 2 * 4, 0x33);
    recipe.bakedSize = 2;
    ProceduralTexture* source = Keep(ProceduralWriter::CreateTexture(recipe, "Baked"));
    source->GetOutput().format = 7;
    source->SetLightmapFormat(3);
    const std::vector<uint8_t> file = ProceduralWriter::ObjectFile(*source);
    ProceduralTexture* loaded = Keep(CreateProceduralTextureObject(0));
    // Forgets earlier uploads, so that the last one checked below belongs to this load.
    device->uploads.clear();
    ReadInto(file, *loaded);
    EXPECT_EQ(loaded->GetOutput().format, 0);
    EXPECT_EQ(loaded->GetOutput().chosenFormat, 33);
    EXPECT_EQ(loaded->GetLightmapFormat(), 4);
    EXPECT_EQ(loaded->GetOutput().uploadState, 3);
    EXPECT_TRUE(loaded->GetBakedData().empty());
    // The uploaded parameters outlive the dropped bytes: the width is still the baked 2.
    EXPECT_EQ(loaded->GetUploadedParameters().width, 2);
    ASSERT_FALSE(device->uploads.empty());
    EXPECT_EQ(device->uploads.back().bytes, recipe.baked);

    // Baked bytes that do not match their parameters are dropped: the placeholder shows.
    source->GetBakedData().pop_back();
    // The source never ran its own post-load step, so it still held its baked bytes: now 15, where
    // 2 by 2 pixels need 16.
    ProceduralTexture* damaged = Keep(CreateProceduralTextureObject(0));
    ReadInto(ProceduralWriter::ObjectFile(*source), *damaged);
    EXPECT_EQ(damaged->GetOutput().uploadState, 1);
}

TEST_F(ProceduralRecordsTest, OldMaterialRecordsConvertTheirSizeFlagsAndInputs)
{
    // The first three fields go into the old record, the last four are expected after reading it.
    struct Case
    {
        int32_t maximumSize;
        uint32_t flags, inputFlags;
        int32_t width, behavior;
        uint32_t loadedFlags, loadedInputFlags;
    };
    // First row: size 10 stays 10, flag bit 0x1 is gone and behaviour 1 expected, and input flags
    // 0x6 become 0xA (0x2 stays, 0x4 turns into 0x8). Second row: size -1 gives 9, bit 0x20000 is
    // dropped, and 0x19, which has no 0x4 bit, stays as it is.
    const Case cases[] = {
        {10, 0x5, 0x6, 10, 1, 0x4, 0xA},
        {-1, 0x20004, 0x19, 9, 0, 0x4, 0x19},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.maximumSize);
        ProceduralMaterial* material = Keep(ProceduralWriter::CreateMaterial(Recipe(nullptr, {})));
        material->GetData().prototypeName.clear();
        ReadInto(ProceduralWriter::OldMaterialFile(c.maximumSize, c.flags, c.inputFlags), *material, false);
        EXPECT_EQ(material->GetWidth(), c.width);
        // The old record has a single size, so the expected width serves for the height too.
        EXPECT_EQ(material->GetHeight(), c.width);
        EXPECT_TRUE(material->GetGenerateMipmaps());
        EXPECT_EQ(material->GetData().loadingBehavior, c.behavior);
        EXPECT_EQ(material->GetData().flags, c.loadedFlags);
        ASSERT_EQ(material->GetData().inputs.size(), 1u);
        EXPECT_EQ(material->GetData().inputs[0].flags, c.loadedInputFlags);
    }
}

TEST_F(ProceduralRecordsTest, WritingKeepsTheStaleBitInTheRecordOnly)
{
    SubstanceArchive* archive = Archive();
    ProceduralWriter::MaterialRecipe recipe = Recipe(archive, Textures({ProceduralWriter::kNoiseUID}), 4);
    recipe.flags = kProceduralCacheStale | kProceduralAnimated;
    recipe.hash[0] = 7;
    ProceduralMaterial* source = Keep(ProceduralWriter::CreateMaterial(recipe));
    source->GetData().inputs[1].enumValues.push_back({3, EngineString("three")});
    source->GetData().inputs[1].componentLabels.push_back(EngineString("seed"));
    const std::vector<uint8_t> file = ProceduralWriter::ObjectFile(*source);
    // Checked on the source, not the copy: once written, the live object no longer carries the
    // stale flag it was given.
    EXPECT_EQ(source->GetData().flags, uint32_t(kProceduralAnimated));
    // Made with no archive, no textures and the default behaviour 1, so the 4 expected below can
    // only come from the file.
    ProceduralMaterial* loaded = Keep(ProceduralWriter::CreateMaterial(Recipe(nullptr, {})));
    ReadInto(file, *loaded, false);
    EXPECT_EQ(loaded->GetData().flags, uint32_t(kProceduralAnimated));
    EXPECT_EQ(loaded->GetData().loadingBehavior, 4);
    EXPECT_EQ(loaded->GetData().hash.bytes[0], 7);
    ASSERT_EQ(loaded->GetData().inputs.size(), 2u);
    const SubstanceInput& seed = loaded->GetData().inputs[1];
    EXPECT_EQ(seed.name, "$randomseed");
    // A set, so the stored order does not matter. The blend output is listed although this
    // material has a texture for the noise output only.
    EXPECT_EQ(seed.alteredTexturesUID, (std::set<uint32_t>{ProceduralWriter::kNoiseUID, ProceduralWriter::kBlendUID}));
    ASSERT_EQ(seed.enumValues.size(), 1u);
    EXPECT_EQ(seed.enumValues[0].text, "three");
    ASSERT_EQ(seed.componentLabels.size(), 1u);
    EXPECT_EQ(seed.flags, uint32_t(kInputPushNext));
    // References to objects made at run time are not stored (no file of theirs).
    EXPECT_EQ(loaded->GetTextures(), std::vector<int32_t>{0});
}

TEST_F(ProceduralRecordsTest, ArchivesKeepTheirPackageBytes)
{
    const std::vector<uint8_t> package = ProceduralWriter::DemoPackage(2);
    SubstanceArchive* source = Archive(package);
    // Made by the object factory instead of the writer, so no package is handed to it before the
    // read.
    SubstanceArchive* loaded = Keep(static_cast<SubstanceArchive*>(
        Object::AllocateAndAssignInstanceID(ProduceObjectOfClass<SubstanceArchive>(kMemSubstance, kCreateObjectDefault))));
    ReadInto(ProceduralWriter::ObjectFile(*source), *loaded);
    EXPECT_EQ(loaded->GetData()->packageData, package);
    // The owner is the object that was read into, not the source whose bytes were stored.
    EXPECT_EQ(loaded->GetData()->owner, loaded->GetInstanceID());
}
