// The texture base: the anisotropy rules and limits, settings reaching the device only on a
// change, the consistency clamps, the mip-chain upload road and the id map.
#include "engine/gfx/textures/Texture.h"

#include "engine/core/Objects/QualitySettings.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/gfx/textures/TextureIDMap.h"
#include "tests/engine/gfx/textures/TextureTestSupport.h"

#include <vector>

using Nuvra::Texture;
using Nuvra::Texture2D;

namespace
{
class TextureTest : public TextureTestBase
{
protected:
    void TearDown() override
    {
        // The mode is static and outlives a test, so it returns to 1 here. This comes before the
        // base TearDown because a mode change can send settings to the device.
        Texture::SetAnisotropicFilteringMode(1, true);
        TextureTestBase::TearDown();
    }
};
} // namespace

TEST_F(TextureTest, EffectiveAnisotropyFollowsFilterModeAndLimits)
{
    struct Case
    {
        int mode;
        int filter;
        int aniso;
        int applied;
    };
    // Mode 1 takes the texture's own value, held between 1 and 16, but filter 0 brings 8 down to
    // 1. Mode 2 raises the value to at least 9: 1 becomes 9, 12 stays, 20 is cut to 16. Mode 0
    // turns 12 into 1.
    const Case cases[] = {
        {1, 0, 8, 1},  {1, 2, 0, 1},  {1, 1, 20, 16}, {1, 1, 4, 4},
        {2, 1, 1, 9},  {2, 1, 12, 12}, {2, 1, 20, 16}, {0, 1, 12, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " filter " << c.filter << " aniso " << c.aniso);
        // Has to come before the query: the settings object holds no mode, and GetEffectiveAniso
        // works from the global state set here.
        Texture::SetAnisotropicFilteringMode(c.mode, true);
        GLTextureSettings settings;
        settings.m_FilterMode = c.filter;
        settings.m_Aniso = c.aniso;
        EXPECT_EQ(settings.GetEffectiveAniso(), c.applied);
    }
}

TEST_F(TextureTest, LimitsOutOfRangeAreReportedAndStillStored)
{
    // Both limits are wrong on purpose, one on each side. The reports are warnings only, since
    // GetAnisoLimits returns 0 and 32 just as they were passed.
    SetAnisoLimits(0, 32);
    EXPECT_TRUE(Reported("gUserMinAniso < 1"));
    EXPECT_TRUE(Reported("gUserMaxAniso > 16"));
    int minimum = 0, maximum = 0;
    GetAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 32);
    GLTextureSettings settings;
    settings.m_Aniso = 20;
    // 20 lies inside the stored range of 0 to 32 and passes unchanged; with the upper limit of 16
    // it would have been cut.
    EXPECT_EQ(settings.GetEffectiveAniso(), 20);
}

TEST_F(TextureTest, ConsistencyClampsLoadedModes)
{
    GLTextureSettings settings;
    settings.m_FilterMode = 7;
    settings.m_WrapMode = -3;
    // One value lies above its range and one below, so both ends of the clamp are covered: 7 drops
    // to 2 and -3 rises to 0.
    settings.CheckConsistency();
    EXPECT_EQ(settings.m_FilterMode, 2);
    EXPECT_EQ(settings.m_WrapMode, 0);
}

TEST_F(TextureTest, SettersApplyOnlyOnChangeAndForcedModeReappliesEveryTexture)
{
    Texture2D* texture = Nuvra::CreateTexture2DObject();
    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatRGBA32, false));
    // Drops whatever creation and init sent, so the list holds only what the setters cause. Of two
    // equal calls, just the first may add an entry.
    device->settings.clear();
    texture->SetFilterMode(2);
    texture->SetFilterMode(2);
    ASSERT_EQ(device->settings.size(), 1u);
    EXPECT_EQ(device->settings[0].first, TextureID(texture->GetTextureID()));
    EXPECT_EQ(device->settings[0].second.filter, 2);

    device->settings.clear();
    // The switch to mode 2 reaches the texture without any setter being called on it, and its
    // anisotropy arrives at the device as the forced minimum of 9.
    Texture::SetAnisotropicFilteringMode(2, false);
    ASSERT_FALSE(device->settings.empty());
    EXPECT_EQ(device->settings.back().second.anisotropy, 9);
    device->settings.clear();
    // Repeating the mode already in force changes nothing, so no texture is sent again.
    Texture::SetAnisotropicFilteringMode(2, false);
    EXPECT_TRUE(device->settings.empty());
    DestroySingleObject(texture);
}

// A quality level reaches the textures through the quality settings' targets: its anisotropic
// mode and its texture limit.
TEST_F(TextureTest, QualityLevelsSetTheAnisotropicModeAndTheMipLimit)
{
    const Nuvra::QualitySettingsTargets& targets = Nuvra::GetQualitySettingsTargets();
    // The targets are function pointers that get called below, so a missing one has to end the
    // test here and not crash it.
    ASSERT_NE(targets.setAnisotropicMode, nullptr);
    ASSERT_NE(targets.setTextureQuality, nullptr);
    // Mode and limit are global and would carry over into later tests. They are saved before the
    // first change and put back at the end.
    const int mode = Texture::GetAnisotropicFilteringMode();
    const int limit = Texture::GetGlobalMipLimit();
    targets.setAnisotropicMode(0);
    EXPECT_EQ(Texture::GetAnisotropicFilteringMode(), 0);
    targets.setTextureQuality(2, false);
    EXPECT_EQ(Texture::GetGlobalMipLimit(), 2);
    Texture::SetAnisotropicFilteringMode(mode, false);
    Texture::SetGlobalMipLimit(limit, false);
}

TEST_F(TextureTest, MipLimitSkipsLevelsButNeverBelowEightPixels)
{
    struct Case
    {
        int side;
        int limit;
        int uploadedSide;
        int uploadedMips;
    };
    // The 64-pixel chain has 7 levels; a limit of 2 drops 64 and 32 and leaves 5. For 16 pixels
    // the same limit would end at 4, so only one level is dropped. A texture of 8 pixels keeps its
    // whole chain whatever the limit.
    const Case cases[] = {{64, 2, 16, 5}, {16, 2, 8, 4}, {64, 0, 64, 7}, {8, 3, 8, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " limit " << c.limit);
        const int mips = CalculateMipMapCount(c.side, c.side, 1);
        const int size = CalculateFullMipChainSize(c.side, c.side, kTexFormatRGBA32);
        std::vector<uint8_t> chain(size_t(size), 0);
        device->uploads.clear();
        Nuvra::UploadTexture2DLevels(5, chain.data(), size, c.side, c.side, mips, kTexFormatRGBA32, 3, 0, 0, c.limit);
        ASSERT_EQ(device->uploads.size(), 1u);
        const auto& upload = device->uploads[0];
        EXPECT_EQ(upload.width, c.uploadedSide);
        EXPECT_EQ(upload.mipCount, c.uploadedMips);
        const int skipped = mips - c.uploadedMips;
        // Skipping moves the pointer forward inside the caller's chain and copies nothing. For
        // side 64 with limit 2 it moves by 16384 + 4096 = 20480 of the 21844 bytes, which leaves
        // 1364 to upload.
        EXPECT_EQ(upload.data - chain.data(), CalculateImageMipMapSize(c.side, c.side, kTexFormatRGBA32, skipped));
        EXPECT_EQ(upload.dataSize, size - int(upload.data - chain.data()));
    }
}

TEST_F(TextureTest, TooLargeAtEveryLevelUploadsTheOnePixelPlaceholder)
{
    // A single 64-pixel level has nothing smaller to fall back on, so the device gets a
    // replacement texture and not data it cannot hold.
    GetGraphicsCaps().maxTextureSize = 16;
    std::vector<uint8_t> level(64 * 64 * 4, 0);
    Nuvra::UploadTexture2DLevels(5, level.data(), int(level.size()), 64, 64, 1, kTexFormatRGBA32, 3, 0, 0, 0);
    ASSERT_EQ(device->uploads.size(), 1u);
    const auto& upload = device->uploads[0];
    EXPECT_EQ(upload.width, 1);
    EXPECT_EQ(upload.height, 1);
    EXPECT_EQ(upload.format, kTexFormatARGB32);
    // Compares the copy made during the upload, because the placeholder's own memory need not
    // exist any longer.
    EXPECT_EQ(upload.bytes, (std::vector<uint8_t>{0xFF, 0x80, 0x80, 0xFF}));

    // With a chain, levels above the limit are skipped instead.
    const int size = CalculateFullMipChainSize(64, 64, kTexFormatRGBA32);
    std::vector<uint8_t> chain(size_t(size), 0);
    device->uploads.clear();
    Nuvra::UploadTexture2DLevels(5, chain.data(), size, 64, 64, 7, kTexFormatRGBA32, 3, 0, 0, 0);
    ASSERT_EQ(device->uploads.size(), 1u);
    // The levels of 64 and 32 exceed the device maximum of 16, so 5 of 7 remain. The mip limit
    // passed is 0, so this skipping depends on the device alone.
    EXPECT_EQ(device->uploads[0].width, 16);
    EXPECT_EQ(device->uploads[0].mipCount, 5);
}

TEST_F(TextureTest, UploadEntersTheIdMapAndDestructionRemovesIt)
{
    Texture2D* texture = Nuvra::CreateTexture2DObject();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, false));
    // Copied now because the texture is gone when the last two checks need its id.
    const uint32_t id = texture->GetTextureID();
    EXPECT_EQ(Nuvra::TextureIDMap::Find(id), nullptr);
    // Neither creation nor init enters the texture in the map; the upload made by Apply does.
    texture->Apply(false, false);
    EXPECT_EQ(Nuvra::TextureIDMap::Find(id), texture);
    DestroySingleObject(texture);
    EXPECT_EQ(Nuvra::TextureIDMap::Find(id), nullptr);
    // Counts this id only, so deletions of other textures do not matter, and a second deletion of
    // the same one would fail.
    EXPECT_EQ(std::count(device->deleted.begin(), device->deleted.end(), TextureID(id)), 1);
}
