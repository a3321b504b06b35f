// Render textures: the size rules of creation (halving never below 4), sample counts, setters
// refused once created, the live list, release of the active texture, grab clipping and binding
// as a global shader texture.
#include "engine/gfx/textures/RenderTexture.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/TextureSlot.h"
#include "engine/serialize/CopySerializedData.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "tests/engine/gfx/textures/TextureTestSupport.h"

#include <cstring>

using Nuvra::RenderTexture;

namespace
{
// Keeps every texture a test makes and destroys it in TearDown, which also runs when an ASSERT
// ends the test early. The textures go before the base fixture is torn down, because the device
// they were created on belongs to that base.
class RenderTextureTest : public TextureTestBase
{
protected:
    // Sets the size but creates nothing on the device. Tests can thus still change format,
    // dimension or samples, which the setters refuse once the texture is created.
    RenderTexture* Make(int width, int height)
    {
        RenderTexture* texture = Nuvra::CreateRenderTextureObject();
        texture->SetWidth(width);
        texture->SetHeight(height);
        made.push_back(texture);
        return texture;
    }
    void TearDown() override
    {
        for (RenderTexture* texture : made)
            DestroySingleObject(texture);
        TextureTestBase::TearDown();
    }
    std::vector<RenderTexture*> made;
};
} // namespace

TEST_F(RenderTextureTest, SizesAboveTheLimitHalveWhenPowersOfTwoAndFailOtherwise)
{
    // 1000 is above 512 and no power of two, so the size is not reduced and creation fails. 1024 x
    // 256 below is halved on both sides, to 512 x 128, which keeps its shape.
    GetGraphicsCaps().maxRenderTextureSize = 512;
    RenderTexture* odd = Make(1000, 600);
    EXPECT_FALSE(odd->Create());
    EXPECT_TRUE(Reported("RenderTexture.Create failed: requested size is too large."));
    EXPECT_FALSE(odd->IsCreated());

    RenderTexture* wide = Make(1024, 256);
    ASSERT_TRUE(wide->Create());
    EXPECT_EQ(wide->GetWidth(), 512);
    EXPECT_EQ(wide->GetHeight(), 128);
    EXPECT_FLOAT_EQ(wide->GetTexelSizeX(), 1.0f / 512);

    // One halving brings 2048 down to 1024 and takes the width from 8 to 4, the smallest side
    // allowed.
    GetGraphicsCaps().maxRenderTextureSize = 1024;
    RenderTexture* tall = Make(8, 2048);
    ASSERT_TRUE(tall->Create());
    EXPECT_EQ(tall->GetWidth(), 4);
    EXPECT_EQ(tall->GetHeight(), 1024);

    // 16 halves to 8 and then to 4, which is still above 2. As sides do not go below 4, no size
    // fits and creation fails with its own message.
    GetGraphicsCaps().maxRenderTextureSize = 2;
    RenderTexture* small = Make(16, 16);
    EXPECT_FALSE(small->Create());
    EXPECT_TRUE(Reported("RenderTexture.Create failed: maxRenderTextureSize is too small"));
}

TEST_F(RenderTextureTest, CubesAndSampleCountsFollowTheDevice)
{
    RenderTexture* cube = Make(64, 32);
    cube->SetDimension(4);
    EXPECT_FALSE(cube->Create());
    EXPECT_TRUE(Reported("RenderTexture.Create failed: cube maps must be power of two and width must match height"));

    // Loaded from disk as a cube of 64 x 32: the post-load hook makes it square.
    cube->OnAfterLoad(kLoadModeFromFile);
    EXPECT_EQ(cube->GetHeight(), 64);

    GraphicsCaps& caps = GetGraphicsCaps();
    caps.hasMultisampleRenderbuffers = true;
    caps.hasMultisampleRenderToTexture = true;
    // Bit n of a mask allows n samples: 0x116 has bits 1, 2, 4 and 8, while 0x16 stops at 4. The
    // texture asks for 8, which the colour side allows and the depth side does not, so both end up
    // with 4.
    caps.msaaSampleMasks[0] = 0x116;
    caps.depthMSAASampleMasks[2] = 0x16;
    RenderTexture* multisampled = Make(32, 32);
    multisampled->SetAntiAliasing(8);
    ASSERT_TRUE(multisampled->Create());
    EXPECT_EQ(device->surfaces.front().samples, 4);

    // Empties the recorded surfaces so that front() is the cube's and not the one from the texture
    // before.
    device->surfaces.clear();
    RenderTexture* cubeAA = Make(32, 32);
    cubeAA->SetDimension(4);
    cubeAA->SetAntiAliasing(4);
    ASSERT_TRUE(cubeAA->Create());
    // Both masks allow 4 samples, yet the cube gets 1: the dimension decides here, not the
    // device's sample support.
    EXPECT_EQ(device->surfaces.front().samples, 1);
    EXPECT_EQ(device->surfaces.front().dimension, 4);
}

TEST_F(RenderTextureTest, NativeDepthWithoutDepthBufferGetsSixteenBits)
{
    GetGraphicsCaps().hasDepthTextures = true;
    RenderTexture* depth = Make(32, 32);
    depth->SetColorFormat(1);
    depth->SetDepthFormat(0);
    ASSERT_TRUE(depth->Create());
    EXPECT_EQ(depth->GetDepthFormat(), 1);
    ASSERT_EQ(device->surfaces.size(), 2u);
    EXPECT_EQ(device->surfaces[0].flags & 0x40u, 0x40u);
    // The depth surface carries the texture's own ID, so whoever binds this texture gets its
    // depth.
    EXPECT_EQ(depth->GetDepthSurface()->textureID, TextureID(depth->GetTextureID()));
}

TEST_F(RenderTextureTest, SettersAreRefusedWhileCreated)
{
    RenderTexture* texture = Make(64, 64);
    ASSERT_TRUE(texture->Create());
    texture->SetWidth(32);
    EXPECT_TRUE(Reported("Setting width of already created render texture is not supported!"));
    EXPECT_EQ(texture->GetWidth(), 64);
    // A bad value is reported as invalid even though the texture is created and could not be
    // changed anyway. The same goes for the colour format below.
    texture->SetAntiAliasing(3);
    EXPECT_TRUE(Reported("Invalid antiAliasing value (must be 1, 2, 4 or 8)"));
    texture->SetColorFormat(40);
    EXPECT_TRUE(Reported("Invalid RenderTextureFormat!"));
    // Releasing lifts the refusal, so the same width change now goes through. The byte count is
    // shared by all render textures and falls back to 0 with the last created one gone.
    texture->Release();
    texture->SetWidth(32);
    EXPECT_EQ(texture->GetWidth(), 32);
    EXPECT_EQ(RenderTexture::GetRenderTextureBytes(), 0);
}

TEST_F(RenderTextureTest, ActiveTextureSetsTheViewportAndReleasingItClearsTheActiveList)
{
    RenderTexture* texture = Make(64, 32);
    // The texture has not been created yet: SetActive does it on the way, which the IsCreated
    // check below confirms. The viewport then covers the whole texture.
    ASSERT_TRUE(RenderTexture::SetActive(texture, 0, -1, 0));
    EXPECT_EQ(RenderTexture::GetActive(), texture);
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_EQ(device->GetViewport(), (RectInt{0, 0, 64, 32}));
    EXPECT_TRUE(device->GetInvertProjectionMatrix());
    EXPECT_GT(RenderTexture::GetRenderTextureBytes(), 0);

    texture->Release();
    EXPECT_TRUE(Reported("Releasing render texture that is set to be RenderTexture.active!"));
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);

    RenderTexture* volume = Make(8, 8);
    volume->SetDimension(3);
    GetGraphicsCaps().hasRenderTo3D = true;
    // Remembers how many targets the device has been given, to show that a refused texture leaves
    // the current target alone. Support for 3D rendering is switched on, so the refusal comes from
    // the texture's dimension.
    const size_t targets = device->targets.size();
    EXPECT_FALSE(RenderTexture::SetActive(volume, 0, -1, 0));
    // The second call is deliberate: it fails like the first but must not repeat the message, as
    // the count of 1 below demands.
    EXPECT_FALSE(RenderTexture::SetActive(volume, 0, -1, 0));
    EXPECT_EQ(device->targets.size(), targets);
    int reports = 0;
    for (const CapturedMessage& message : log.Messages())
        reports += message.text == "3D RenderTexture cannot be set as active render target";
    EXPECT_EQ(reports, 1);
}

TEST_F(RenderTextureTest, MemorySizeCountsFormatsFacesAndDepth)
{
    // Colour and depth add up: 16 * 16 * 4 for each gives 2048 bytes. In the next case the depth
    // format is 0 and adds nothing, and the six faces give 16 * 16 * 8 * 6 = 12288. In the last
    // one the depth part is 16 * 16 * 2 = 512, not multiplied by the third argument, 4.
    EXPECT_EQ(Nuvra::ComputeRenderTextureMemorySize(16, 16, 1, 0, 2, 2, false), 16 * 16 * 4 + 16 * 16 * 4);
    EXPECT_EQ(Nuvra::ComputeRenderTextureMemorySize(16, 16, 1, 2, 0, 4, false), 16 * 16 * 8 * 6);
    EXPECT_EQ(Nuvra::ComputeRenderTextureMemorySize(16, 16, 4, 16, 1, 3, false), 16 * 16 * 4 + 16 * 16 * 2);
}

TEST_F(RenderTextureTest, RecordStoresTheDepthFormatBeforeTheColourFormat)
{
    RenderTexture* stored = Make(64, 32);
    stored->SetAntiAliasing(4);
    stored->SetDepthFormat(1);
    stored->SetColorFormat(2);
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*stored, buffer, 0));
    const std::vector<uint8_t> bytes(buffer.begin(), buffer.end());
    // Name (empty), width, height, anti-aliasing, depth format, colour format, three bools.
    int32_t fields[5];
    // The empty name is stored as a length of 4 bytes, so the five integers start at offset 4.
    std::memcpy(fields, bytes.data() + 4, sizeof(fields));
    EXPECT_EQ(fields[0], 64);
    EXPECT_EQ(fields[1], 32);
    EXPECT_EQ(fields[2], 4);
    EXPECT_EQ(fields[3], 1);
    EXPECT_EQ(fields[4], 2);
    // The three bools are padded to 4 bytes, and another 16 follow them: 4 + 20 + 4 + 16 = 44.
    ASSERT_EQ(bytes.size(), 4u + 20u + 4u + 16u);

    // Loaded with a 0 x 0 size and 16 samples: the post-load hook repairs both.
    std::vector<uint8_t> damaged = bytes;
    const int32_t zero = 0, sixteen = 16;
    // Offset 4 is the width; offset 12 is the anti-aliasing, after the name length, width and
    // height. The stored height of 32 is left as it is.
    std::memcpy(damaged.data() + 4, &zero, 4);
    std::memcpy(damaged.data() + 12, &sixteen, 4);
    RenderTexture* loaded = Make(8, 8);
    MemoryCacheReader source(damaged.data(), damaged.size());
    StreamReadTransfer transfer(0, kMemDefault);
    transfer.GetCursor().Begin(source, 0, damaged.size());
    loaded->TransferFields(transfer);
    // The reader must end exactly at the last byte, which shows that reading and writing agree on
    // the layout, padding included.
    EXPECT_EQ(transfer.GetCursor().End(), damaged.size());
    // Reading takes the fields as stored; the hook then raises the width from 0 to 1 and lowers 16
    // samples to 8. Valid fields such as the two formats pass through unchanged.
    loaded->OnAfterLoad(kLoadModeFromFile);
    EXPECT_EQ(loaded->GetWidth(), 1);
    EXPECT_EQ(loaded->GetHeight(), 32);
    EXPECT_EQ(loaded->GetAntiAliasing(), 8);
    EXPECT_EQ(loaded->GetDepthFormat(), 1);
    EXPECT_EQ(loaded->GetColorFormat(), 2);
}

TEST_F(RenderTextureTest, AGlobalShaderTextureIsBoundUnscaledInTheGlobalSheet)
{
    RenderTexture* texture = Make(64, 32);
    Marliq::PropertySheet& global = GetGlobalShaderState().GetGlobalProperties();
    const int32_t name = ShaderPropertyName::NameToID("_GlobalGrab");
    // Leaves a scale of 2 and an offset of 0.5 behind on purpose. The expected 1, 1, 0, 0 can then
    // come only from the binding resetting them.
    global.SetTextureWithPlacement(name, nullptr, 2, 2, 0.5f, 0.5f);
    texture->SetGlobalShaderTexture("_GlobalGrab");
    const Marliq::PropertySheet::TextureEntry entry = global.GetTextureEntry(global.FindTextureProperty(name));
    EXPECT_EQ(entry.slot->GetTexture(), texture);
    const float* st = global.GetValueFloats(entry.stOffset);
    EXPECT_EQ(st[0], 1.0f);
    EXPECT_EQ(st[1], 1.0f);
    EXPECT_EQ(st[2], 0.0f);
    EXPECT_EQ(st[3], 0.0f);
    const float* texelSize = global.GetValueFloats(entry.texelSizeOffset);
    // The last two floats of the texel size hold the width and height in pixels.
    EXPECT_EQ(texelSize[2], 64.0f);
    EXPECT_EQ(texelSize[3], 32.0f);
    // The global sheet outlives the test, so the slot is emptied before TearDown destroys the
    // texture it refers to.
    global.SetTextureWithPlacement(name, nullptr, 1, 1, 0, 0);
}
