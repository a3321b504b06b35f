// The disk cache of outputs: folder names from the hash, files written by a first computation,
// read by a second without computing, damaged files deleted and computed again, and a stale
// cache ignored.
#include "engine/serialize/assets/CachingManager.h"
#include "engine/serialize/files/FileOperations.h"
#include "tests/engine/gfx/textures/procedural/ProceduralTestSupport.h"

#include <cstdlib>
#include <string>

using namespace Nuvra;
using ProceduralWriter::kGradientUID;
using ProceduralWriter::kNoiseUID;

namespace
{
class ProceduralCacheTest : public ProceduralTestBase
{
protected:
    void SetUp() override
    {
        ProceduralTestBase::SetUp();
        char pattern[] = "/tmp/nuvra-procedural-cache-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        SetCacheLibraryFolder(m_Folder);
        DestroyCachingManager();
        GetCachingManager().GetCurrentCache()->WaitForIndex();
    }
    void TearDown() override
    {
        ProceduralTestBase::TearDown();
        DestroyCachingManager();
        SetCacheLibraryFolder("");
        DeletePath(m_Folder.c_str());
    }

    ProceduralMaterial* CachedMaterial()
    {
        ProceduralWriter::MaterialRecipe recipe = Recipe(archive, Textures({kNoiseUID, kGradientUID}), 4);
        recipe.hash[0] = 1;
        recipe.hash[2] = 255;
        return Material(recipe);
    }

    std::string m_Folder;
    SubstanceArchive* archive = nullptr;
};
} // namespace

TEST_F(ProceduralCacheTest, FolderNamesAreTheHashBytesAsDecimals)
{
    Hash128 hash;
    EXPECT_EQ(GetCacheFolderName(hash), "0000000000000000");
    hash.bytes[0] = 1;
    hash.bytes[2] = 255;
    hash.bytes[15] = 42;
    EXPECT_EQ(GetCacheFolderName(hash), "1025500000000000042");
    SubstanceOutput output;
    output.substanceTextureUID = (uint64_t(77) << 32) | 5;
    EXPECT_EQ(GetCacheFileName(output), "77.cache");
}

TEST_F(ProceduralCacheTest, SecondRunReadsEveryOutputAndDamagedFilesAreComputedAgain)
{
    archive = Archive();
    ProceduralMaterial* first = CachedMaterial();
    system->WaitUntilIdle(nullptr);
    EXPECT_EQ(system->GetKitOutputs(), 2u);
    EXPECT_EQ(system->GetCachedOutputs(), 0u);
    EXPECT_NE(first->GetData().flags & kProceduralCacheWritten, 0u);
    const std::string folder = GetCacheFolder(first->GetData(), false);
    ASSERT_NE(folder.find("/102550000000000000"), std::string::npos) << folder;
    const std::string noiseFile = folder + "/1.cache", gradientFile = folder + "/2.cache";
    ASSERT_TRUE(FileExists(noiseFile.c_str()));
    ASSERT_TRUE(FileExists(gradientFile.c_str()));
    EXPECT_EQ(FileSize(noiseFile.c_str()), 12u + 8u * 8u * 4u);
    const std::vector<uint8_t> noisePixels = LastUpload(first->GetTextures()[0]);

    // A second material of the same hash: everything from the cache, no kit output, every
    // input's flag 0x8 cleared.
    ProceduralMaterial* second = CachedMaterial();
    system->WaitUntilIdle(nullptr);
    EXPECT_EQ(system->GetKitOutputs(), 2u);
    EXPECT_EQ(system->GetCachedOutputs(), 2u);
    EXPECT_EQ(LastUpload(second->GetTextures()[0]), noisePixels);
    for (const SubstanceInput& input : second->GetData().inputs)
        EXPECT_EQ(input.flags & kInputPushNext, 0u);

    // A file one byte short (or long) is deleted and its output computed again.
    for (int change : {-1, +1})
    {
        SCOPED_TRACE(change);
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(noiseFile.c_str(), bytes));
        if (change < 0)
            bytes.pop_back();
        else
            bytes.push_back('\0');
        ASSERT_TRUE(WriteWholeFile(noiseFile.c_str(), bytes.data(), bytes.size()));
        const uint64_t before = system->GetKitOutputs();
        ProceduralMaterial* third = CachedMaterial();
        system->WaitUntilIdle(nullptr);
        EXPECT_GT(system->GetKitOutputs(), before);
        EXPECT_EQ(LastUpload(third->GetTextures()[0]), noisePixels);
    }
}

TEST_F(ProceduralCacheTest, AnInputChangeMakesTheCacheStaleUntilReload)
{
    archive = Archive();
    ProceduralMaterial* material = CachedMaterial();
    system->WaitUntilIdle(nullptr);
    const float seed[4] = {5, 0, 0, 0};
    material->SetInputByName("$randomseed", seed);
    EXPECT_NE(material->GetData().flags & kProceduralCacheStale, 0u);
    const uint64_t before = system->GetKitOutputs();
    material->RebuildTextures();
    system->WaitUntilIdle(nullptr);
    EXPECT_EQ(system->GetKitOutputs(), before + 1);
    // The cache still holds the first noise: a fresh load of the material reads it.
    const std::vector<uint8_t> changed = LastUpload(material->GetTextures()[0]);
    ProceduralMaterial* reloaded = CachedMaterial();
    system->WaitUntilIdle(nullptr);
    EXPECT_EQ(system->GetKitOutputs(), before + 1);
    EXPECT_NE(LastUpload(reloaded->GetTextures()[0]), changed);
}
