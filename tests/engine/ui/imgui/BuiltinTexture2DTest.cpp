// The built-in texture set: each texture's name, size, format, contents and sampling, the
// default texture per dimension, the device's built-in texture values, and a second
// initialisation that changes nothing.
#include "engine/ui/imgui/BuiltinTexture2D.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/SharedTextureData.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/gfx/textures/Texture3D.h"
#include "tests/engine/gfx/textures/TextureTestSupport.h"

#include <cstring>
#include <string>

using namespace Nuvra;

namespace
{
// The built-in set outlives a single test, so the fixture clears it on both sides: a set left by
// earlier code would make the initialisation under test do nothing.
class BuiltinTexture2DTest : public TextureTestBase
{
protected:
    // Every test starts before the set is made; the textures go while their device still lives.
    void SetUp() override
    {
        TextureTestBase::SetUp();
        ResetBuiltinTexturesForTesting();
    }
    void TearDown() override
    {
        // This must stay ahead of the base teardown, the reverse of the order in SetUp.
        ResetBuiltinTexturesForTesting();
        TextureTestBase::TearDown();
    }
};

// Answers the first byte of a texture's kept pixels, or null when the slot is empty or holds no
// pixel data. The buffer still belongs to the texture. The cast is unchecked, so the volume slots
// must not be passed here.
const uint8_t* Pixels(BuiltinTextureKind slot)
{
    auto* texture = static_cast<Texture2D*>(GetBuiltinTexture(slot));
    return texture != nullptr && texture->GetPixelData() != nullptr ? texture->GetPixelData()->GetBuffer() : nullptr;
}
} // namespace

TEST_F(BuiltinTexture2DTest, CreatesTheTabledSetOnce)
{
    InitializeBuiltinTextures();
    ASSERT_TRUE(AreBuiltinTexturesInitialized());
    struct Expected
    {
        BuiltinTextureKind slot;
        const char* name;
        int width;
        int height;
        int format;
        int wrap;
    };
    // The two volume textures are left out because the loop treats each entry as a Texture2D; they
    // are checked separately further down.
    const Expected table[] = {
        {kBuiltinNormalMap, "NuvraNormalMap", 4, 4, 4, 0},
        {kBuiltinWhite, "NuvraWhite", 4, 4, 4, 0},
        {kBuiltinBlack, "NuvraBlack", 4, 4, 4, 0},
        {kBuiltinRandomRotation, "NuvraRandomRotation", 16, 16, 4, 0},
        {kBuiltinRed, "NuvraRed", 4, 4, 4, 0},
        {kBuiltinGrey, "NuvraGrey", 4, 4, 4, 0},
        {kBuiltinGrayscaleRamp, "NuvraGrayscaleRamp", 256, 2, 4, 1},
        {kBuiltinHalo, "NuvraHalo", 64, 64, 1, 1},
        {kBuiltinAttenuation, "NuvraAttenuation", 1024, 1, 9, 1},
        {kBuiltinBlackCube, "NuvraBlackCube", 1, 1, 4, 1},
        {kBuiltinDefault2D, "NuvraDefault2D", 16, 16, 4, 0},
        {kBuiltinDefaultCube, "NuvraDefaultCube", 1, 1, 4, 1},
        {kBuiltinDitherMask2D, "NuvraDitherMask2D", 4, 64, 1, 0},
        {kBuiltinNHxRoughness, "NuvraNHxRoughness", 256, 64, 9, 1},
    };
    for (const Expected& want : table)
    {
        // The rows share the same expectation lines, so the trace puts the texture's name into a
        // failure message.
        SCOPED_TRACE(want.name);
        auto* texture = static_cast<Texture2D*>(GetBuiltinTexture(want.slot));
        ASSERT_NE(texture, nullptr);
        EXPECT_STREQ(texture->GetName(), want.name);
        EXPECT_EQ(texture->GetHideFlags(), kBuiltinHideFlags);
        EXPECT_EQ(texture->GetDataWidth(), want.width);
        EXPECT_EQ(texture->GetDataHeight(), want.height);
        EXPECT_EQ(texture->GetTextureFormat(), want.format);
        EXPECT_EQ(texture->GetSettings().m_WrapMode, want.wrap);
        EXPECT_TRUE(texture->IsUploaded());
    }
    // Contents.
    EXPECT_EQ(std::memcmp(Pixels(kBuiltinNormalMap), "\x7F\x7F\xFF\x7F", 4), 0);
    // The length is explicit because the expected pixel contains zero bytes, where a string
    // comparison would stop.
    EXPECT_EQ(std::memcmp(Pixels(kBuiltinRed), "\xFF\x00\x00\x00", 4), 0);
    // With four bytes per pixel, offset 4 * 200 + 2 = 802 is the third byte of pixel 200 in the
    // first row. The ramp stores the column number, hence 200.
    EXPECT_EQ(Pixels(kBuiltinGrayscaleRamp)[4 * 200 + 2], 200);
    // One byte per pixel and 64 per row: index 2079 is row 32, column 31, one of the four centre
    // pixels. The halo is full there and zero in the corner.
    EXPECT_EQ(Pixels(kBuiltinHalo)[32 * 64 + 31], 255);
    EXPECT_EQ(Pixels(kBuiltinHalo)[0], 0);
    uint16_t first = 0;
    // Copying the two bytes avoids reading a byte buffer through a wider pointer type.
    std::memcpy(&first, Pixels(kBuiltinAttenuation), 2);
    EXPECT_EQ(first, 65535);
    // A full chain for 4 x 4 has the levels 4, 2 and 1.
    EXPECT_EQ(GetBuiltinTexture(kBuiltinRed)->GetMipCount(), 3);
    EXPECT_EQ(GetBuiltinTexture(kBuiltinDitherMask2D)->GetSettings().m_FilterMode, 0);
    auto* volume = static_cast<Texture3D*>(GetBuiltinTexture(kBuiltinDitherMask3D));
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->GetDepth(), 16);
    // The flat mask is 4 x 64 = 256 bytes, which is the volume's 16 slices of 16 bytes stacked in
    // order.
    EXPECT_EQ(std::memcmp(volume->GetImageData(), Pixels(kBuiltinDitherMask2D), 256), 0);

    // Defaults by dimension and the device's built-in values.
    EXPECT_EQ(GetDefaultTextureIDForDimension(2), GetBuiltinTexture(kBuiltinDefault2D)->GetTextureID());
    // Dimension 5 shares the 2D default, while 0 below has no default and answers id 0.
    EXPECT_EQ(GetDefaultTextureIDForDimension(5), GetBuiltinTexture(kBuiltinDefault2D)->GetTextureID());
    EXPECT_EQ(GetDefaultTextureIDForDimension(3), GetBuiltinTexture(kBuiltinDefault3D)->GetTextureID());
    EXPECT_EQ(GetDefaultTextureIDForDimension(4), GetBuiltinTexture(kBuiltinDefaultCube)->GetTextureID());
    EXPECT_EQ(GetDefaultTextureIDForDimension(0), 0u);
    const BuiltinShaderValues& values = GetGfxDevice().GetBuiltinValues();
    EXPECT_EQ(uint32_t(values.textures[0].textureID), GetWhiteTexture()->GetTextureID());
    EXPECT_EQ(uint32_t(values.textures[8].textureID), GetBlackCubeTextureID());
    EXPECT_EQ(values.textures[8].dimension, 4);
    EXPECT_EQ(uint32_t(values.textures[13].textureID), GetBlackTextureID());
    EXPECT_EQ(uint32_t(values.textures[15].textureID), volume->GetTextureID());
    EXPECT_EQ(values.textures[15].dimension, 3);

    // A second call creates nothing and uploads nothing.
    const size_t uploads = device->uploads.size();
    // Taken before the second call, since an id read only afterwards could not reveal a replaced
    // texture.
    const uint32_t white = GetWhiteTexture()->GetTextureID();
    InitializeBuiltinTextures();
    EXPECT_EQ(device->uploads.size(), uploads);
    EXPECT_EQ(GetWhiteTexture()->GetTextureID(), white);
}
