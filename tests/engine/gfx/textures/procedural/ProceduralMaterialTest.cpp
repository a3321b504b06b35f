// Procedural materials on their own: how a set value is normalised and stored, and the refresh
// after the texture system reloaded its textures (a device reset, a new global mip limit).
#include "engine/serialize/PathNamePersistentManager.h"
#include "tests/engine/gfx/textures/procedural/ProceduralTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Nuvra;
using ProceduralWriter::kGradientUID;
using ProceduralWriter::kNoiseUID;

namespace
{
class ProceduralMaterialTest : public ProceduralTestBase
{
protected:
    void TearDown() override
    {
        Texture::SetProceduralReloadHook(nullptr);
        Texture::SetGlobalMipLimit(0, false);
        ProceduralTestBase::TearDown();
    }
};

SubstanceInput MakeInput(int internalType, bool clamp, float minimum, float maximum)
{
    SubstanceInput input;
    input.name = "value";
    input.internalType = internalType;
    input.minimum = minimum;
    input.maximum = maximum;
    input.flags = clamp ? uint32_t(kInputClamp) : 0u;
    for (float& v : input.value.scalar)
        v = 99.0f; // unlike every stored result below
    return input;
}
} // namespace

TEST_F(ProceduralMaterialTest, SetValuesAreRoundedClampedAndStoredWhenTheyDiffer)
{
    ProceduralMaterial* material = Material(Recipe(Archive(), Textures({kNoiseUID}), 0));
    struct Case
    {
        const char* what;
        int internalType;
        bool clamp;
        float minimum, maximum;
        float given[4];
        float stored[4];
    };
    const float lowest = -3.4028235e38f, largest = 3.4028235e38f;
    const Case cases[] = {
        {"float above the maximum", 0, true, 0.0f, 1.0f, {1.5f}, {1.0f}},
        {"float below the minimum", 0, true, 0.0f, 1.0f, {-0.5f}, {0.0f}},
        {"float unclamped", 0, false, 0.0f, 1.0f, {7.25f}, {7.25f}},
        {"float2 clamps each component", 1, true, -1.0f, 1.0f, {-3.0f, 3.0f}, {-1.0f, 1.0f}},
        {"float4 within range", 3, true, lowest, largest, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"int rounds then clamps", 4, true, 0.0f, 2.0f, {2.5f}, {2.0f}},
        {"int without clamp truncates v + 0.5", 4, false, 0.0f, 2.0f, {-0.7f}, {0.0f}},
        {"int 1.49 rounds down", 4, false, lowest, largest, {1.49f}, {1.0f}},
        {"int bounds are truncated", 4, true, 0.9f, 2.9f, {9.0f}, {2.0f}},
        {"int below a truncated minimum", 4, true, 0.9f, 2.9f, {-4.0f}, {0.0f}},
        {"int3 rounds each component", 9, false, lowest, largest, {0.5f, 1.4f, -2.6f}, {1.0f, 1.0f, -2.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SubstanceInput input = MakeInput(c.internalType, c.clamp, c.minimum, c.maximum);
        material->SetInputValue(input, c.given, 0);
        for (int k = 0; k < SubstanceComponentCount(c.internalType); ++k)
            EXPECT_EQ(input.value.scalar[k], c.stored[k]) << "component " << k;
        EXPECT_NE(input.flags & kInputModified, 0u);
        // The same value again changes nothing and marks nothing.
        input.flags &= ~uint32_t(kInputModified);
        material->SetInputValue(input, c.given, 0);
        EXPECT_EQ(input.flags & kInputModified, 0u);
    }
    EXPECT_EQ(material->GetData().flags & kProceduralCacheStale, 0u) << "behaviour 0 has no disk cache";
}

TEST_F(ProceduralMaterialTest, EnumerationsTexturesAndTheStaleCache)
{
    ProceduralMaterial* material = Material(Recipe(Archive(), Textures({kNoiseUID}), 4));
    system->WaitUntilIdle(nullptr);
    material->GetData().flags &= ~uint32_t(kProceduralCacheStale);

    SubstanceInput choice = MakeInput(4, false, 0.0f, 10.0f);
    choice.type = 7;
    choice.enumValues = {{3, "three"}, {5, "five"}};
    const float listed[4] = {5.2f};
    material->SetInputValue(choice, listed, 0);
    EXPECT_EQ(choice.value.scalar[0], 5.2f) << "a listed value is kept as given";
    const float unlisted[4] = {4.0f};
    material->SetInputValue(choice, unlisted, 0);
    EXPECT_EQ(choice.value.scalar[0], 3.0f) << "an unlisted value takes the first item's";
    EXPECT_NE(material->GetData().flags & kProceduralCacheStale, 0u) << "a change on behaviour 4";

    material->GetData().flags &= ~uint32_t(kProceduralCacheStale);
    SubstanceInput picture = MakeInput(5, false, 0.0f, 0.0f);
    picture.type = 8;
    picture.value.texture.SetInstanceID(material->GetTextures()[0]);
    material->SetInputValue(picture, listed, material->GetTextures()[0]);
    EXPECT_NE(picture.flags & kInputModified, 0u) << "the same texture still marks the input";
    EXPECT_NE(material->GetData().flags & kProceduralCacheStale, 0u);

    // Through the system a broken material takes nothing.
    SubstanceInput* time = material->FindInput("$time");
    ASSERT_NE(time, nullptr);
    material->GetData().flags |= kProceduralBroken;
    const float later[4] = {3.0f};
    material->SetInputByName("$time", later);
    EXPECT_NE(time->value.scalar[0], 3.0f);
    material->GetData().flags &= ~uint32_t(kProceduralBroken);
    material->SetInputByName("$time", later);
    EXPECT_EQ(time->value.scalar[0], 3.0f);
    material->SetInputByName("no such input", listed);
}

TEST_F(ProceduralMaterialTest, TextureReloadsRegenerateMaterialsWhoseTexturesHadResults)
{
    Texture::SetProceduralReloadHook(&ProceduralMaterial::ReloadAll);
    SubstanceArchive* archive = Archive();
    ProceduralMaterial* computed = Material(Recipe(archive, Textures({kNoiseUID, kGradientUID})));
    // Behaviour 0: its textures stay placeholders (upload state 1), so a reload leaves it alone.
    ProceduralMaterial* lazy = Material(Recipe(archive, Textures({kNoiseUID}), 0));
    system->WaitUntilIdle(nullptr);
    const int32_t noise = computed->GetTextures()[0];
    ASSERT_EQ(TextureOf(noise)->GetOutput().uploadState, 4);
    const std::vector<uint8_t> before = LastUpload(noise);

    struct Case
    {
        const char* what;
        void (*reload)();
    };
    const Case cases[] = {
        {"device reset", [] { Texture::ReloadAll(true, true, false); }},
        {"new global mip limit", [] { Texture::SetGlobalMipLimit(Texture::GetGlobalMipLimit() + 1, true); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const uint64_t computations = system->GetComputations();
        const size_t noiseUploads = UploadCount(noise);
        c.reload();
        EXPECT_FALSE(system->IsBusy()) << "the refresh waits for the system";
        EXPECT_EQ(system->GetComputations(), computations + 1) << "only the computed material";
        EXPECT_EQ(UploadCount(noise), noiseUploads + 1);
        EXPECT_EQ(LastUpload(noise), before);
        EXPECT_EQ(TextureOf(noise)->GetOutput().uploadState, 4);
        EXPECT_EQ(computed->GetPendingGenerations(), 0);
        EXPECT_EQ(lazy->GetData().GetHandle(), nullptr);
        EXPECT_EQ(TextureOf(lazy->GetTextures()[0])->GetOutput().uploadState, 1);
    }

    // Without the hook (no procedural class) the ordinary reload leaves procedural textures alone.
    Texture::SetProceduralReloadHook(nullptr);
    const uint64_t computations = system->GetComputations();
    Texture::ReloadAll(true, true, false);
    EXPECT_EQ(system->GetComputations(), computations);
}

TEST_F(ProceduralMaterialTest, AReloadShowsTheBakedDataOfANeverLinkedMaterialAgainFromItsFile)
{
    // Behaviour 3 is never generated: its textures' baked data, emptied after the first upload,
    // is read back from their file and uploaded again.
    Texture::SetProceduralReloadHook(&ProceduralMaterial::ReloadAll);
    ProceduralWriter::TextureRecipe recipe;
    recipe.baked.assign(4 * 4 * 4, 0x6B);
    recipe.bakedSize = 4;
    ProceduralTexture* source = Keep(ProceduralWriter::CreateTexture(recipe, "Baked"));
    const std::vector<uint8_t> bytes = ProceduralWriter::ObjectFile(*source);
    char pattern[] = "/tmp/procedural-reload-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/baked.assets";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ASSERT_EQ(GetPersistentManagerPtr(), nullptr);
    CreatePathNamePersistentManager();
    const int32_t id = GetPersistentManager().GetInstanceIDOfObject(path.c_str(), 1);
    ProceduralTexture* texture = dynamic_cast<ProceduralTexture*>(PPtr<Object>(id).Get());
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->IsPersistent());
    EXPECT_EQ(texture->GetOutput().uploadState, 3);
    EXPECT_TRUE(texture->GetBakedData().empty());
    ProceduralMaterial* offline = Material(Recipe(nullptr, {id}, 3));
    system->WaitUntilIdle(nullptr);
    const size_t uploads = UploadCount(id);
    const uint64_t computations = system->GetComputations();

    Texture::ReloadAll(true, true, false);
    EXPECT_EQ(UploadCount(id), uploads + 1);
    EXPECT_EQ(LastUpload(id), recipe.baked);
    EXPECT_EQ(texture->GetOutput().uploadState, 3);
    EXPECT_TRUE(texture->GetBakedData().empty()) << "emptied after the upload again";
    EXPECT_EQ(system->GetComputations(), computations);
    EXPECT_EQ(offline->GetData().GetHandle(), nullptr);

    DestroySingleObject(texture);
    CleanupPersistentManager();
    std::filesystem::remove_all(pattern);
}

TEST_F(ProceduralMaterialTest, ALinkTimeInputSetOnAFixedAssemblyRelinks)
{
    ProceduralWriter::MaterialRecipe recipe = Recipe(Archive(), Textures({kNoiseUID}));
    recipe.flags = kProceduralFixedSizeAndSeed;
    ProceduralMaterial* material = Material(recipe);
    system->WaitUntilIdle(nullptr);
    ASSERT_NE(material->GetData().GetHandle(), nullptr);
    SubstanceInput* seed = material->FindInput("$randomseed");
    ASSERT_NE(seed, nullptr);
    const float same[4] = {seed->value.scalar[0]};
    material->SetInputByName("$randomseed", same); // unchanged, and still a relink
    EXPECT_EQ(material->GetData().GetHandle(), nullptr);
    EXPECT_EQ(material->GetData().flags & kProceduralFixedSizeAndSeed, 0u);
    EXPECT_NE(seed->flags & kInputPushNext, 0u);
    EXPECT_EQ(system->GetMainQueueSize(), 1u) << "a link request";
    system->WaitUntilIdle(nullptr);
    ASSERT_NE(material->GetData().GetHandle(), nullptr);
    // From then on the seed is an input like any other: setting it again keeps the handle.
    SubstanceHandle* handle = material->GetData().GetHandle();
    const float other[4] = {same[0] + 3.0f};
    material->SetInputByName("$randomseed", other);
    EXPECT_EQ(material->GetData().GetHandle(), handle);
}
