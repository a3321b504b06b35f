/*
 * Checks how texture and surface IDs map to Metal textures, from upload through sampling to
 * deletion. An ID leads to a pooled record that holds the texture and its sampling parameters.
 * Uploads, native pointers and render surfaces fill such records, and deleting the ID or the
 * surface gives them up. The expected values are mostly Metal's own enum numbers, counts of levels
 * written, and addresses that show whether an object was shared or made anew. The last test covers
 * the format tables on their own.
 */
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/image/TextureFormat.h"
#include "tests/engine/gfx/metal/MetalDeviceTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
class GfxDeviceMetalTexturesTest : public MetalDeviceTest
{
protected:
    // A test may already have deleted some of these IDs. Deleting one again does nothing, so the
    // whole list can be walked.
    void TearDown() override
    {
        for (TextureID id : m_Ids)
            m_Device->DeleteTexture(id);
        MetalDeviceTest::TearDown();
    }
    TextureID NewId()
    {
        m_Ids.push_back(m_Device->CreateTextureID());
        return m_Ids.back();
    }
    // The buffer allows 16 bytes a texel and doubles that, which covers a full mip chain of the
    // formats used here. The returned pointer is owned by the ID's record and is null when the
    // format has no Metal counterpart.
    MTLTexture* Upload2D(int format, int size, int mips, int colorSpace = 0)
    {
        const TextureID id = NewId();
        std::vector<uint8_t> bytes(size_t(size) * size * 16 * 2, 7);
        m_Device->UploadTexture2D(id, 2, bytes.data(), int(bytes.size()), format, size, size, mips, 0, colorSpace);
        return m_Device->GetNativeTextureMetal(id);
    }
    std::vector<TextureID> m_Ids;
};

TEST_F(GfxDeviceMetalTexturesTest, UploadsLeaveOutTheLevelsBelowTheFormatsSmallestEdge)
{
    struct Case
    {
        int format;
        int mips;
        uint32_t levels;
        uint32_t pixelFormat;
    };
    // The nine levels of a 256 texture run down to 1. Levels smaller than the format's least edge
    // are left out: 256, 128, 64, 32, 16 and 8 make six for format 33.
    const Case cases[] = {
        {4, 9, 9, MTLPixelFormatRGBA8Unorm},
        {33, 9, 6, MTLPixelFormatPVRTC_RGBA_4BPP}, // 256 down to 8
        {30, 9, 5, MTLPixelFormatPVRTC_RGB_2BPP},  // down to 16
        {45, 9, 7, MTLPixelFormatETC2_RGB8},       // down to 4
        {33, 1, 1, MTLPixelFormatPVRTC_RGBA_4BPP}, // never below one level
        {17, 3, 3, MTLPixelFormatRGBA16Float},
    };
    for (const Case& c : cases)
    {
        MTLTexture* texture = Upload2D(c.format, 256, c.mips);
        ASSERT_NE(texture, nullptr) << c.format;
        EXPECT_EQ(texture->Descriptor().mipmapLevelCount, c.levels) << c.format;
        EXPECT_EQ(texture->PixelFormat(), c.pixelFormat) << c.format;
        // Each level that was made was also filled, by one replace call.
        EXPECT_EQ(texture->ReplaceCount(), c.levels) << c.format;
    }
    // A cube of 4-bit PVRTC stops at 16: five levels of six faces.
    const TextureID cube = NewId();
    // Faces lie 65536 bytes apart, which is more than a 4-bit chain of 256 needs.
    std::vector<uint8_t> bytes(6 * 65536, 0);
    m_Device->UploadTextureCube(cube, bytes.data(), int(bytes.size()), 65536, 256, 33, 9, 0, 0);
    EXPECT_EQ(m_Device->GetNativeTextureMetal(cube)->Descriptor().mipmapLevelCount, 5u);
    // Texture type 5 is Metal's cube type.
    EXPECT_EQ(m_Device->GetNativeTextureMetal(cube)->Descriptor().textureType, 5u);
    // No Metal format: nothing made, the id has no record.
    EXPECT_EQ(Upload2D(10, 16, 1), nullptr);
}

TEST_F(GfxDeviceMetalTexturesTest, RGB24IsConvertedToRGBA32AndSRGBPicksTheSRGBFormat)
{
    const TextureID id = NewId();
    // Four pixels of three bytes. Each gains an alpha of 255, so 12 bytes become 16.
    const uint8_t rgb[2 * 2 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    m_Device->UploadTexture2D(id, 2, rgb, int(sizeof(rgb)), kTexFormatRGB24, 2, 2, 1, 0, 0);
    MTLTexture* texture = m_Device->GetNativeTextureMetal(id);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->PixelFormat(), MTLPixelFormatRGBA8Unorm);
    EXPECT_EQ(texture->Level(0, 0), (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}));
    EXPECT_EQ(Upload2D(kTexFormatRGB24, 4, 1, 1)->PixelFormat(), MTLPixelFormatRGBA8Unorm_sRGB);
    EXPECT_EQ(Upload2D(kTexFormatBGRA32, 4, 1, 1)->PixelFormat(), MTLPixelFormatBGRA8Unorm_sRGB);
    EXPECT_EQ(Upload2D(kTexFormatAlpha8, 4, 1, 1)->PixelFormat(), MTLPixelFormatA8Unorm); // no sRGB variant
}

TEST_F(GfxDeviceMetalTexturesTest, ACubeReadsEachFaceAtItsOffsetAndShortDataIsNeverOverread)
{
    const TextureID id = NewId();
    const int faceSize = 2 * 2 * 4 + 16; // faces are padded: the offset, not the level size, places them
    std::vector<uint8_t> bytes(size_t(6 * faceSize));
    for (int f = 0; f < 6; ++f)
        std::fill(bytes.begin() + f * faceSize, bytes.begin() + f * faceSize + 16, uint8_t(10 + f));
    m_Device->UploadTextureCube(id, bytes.data(), int(bytes.size()), faceSize, 2, kTexFormatRGBA32, 1, 0, 0);
    MTLTexture* cube = m_Device->GetNativeTextureMetal(id);
    ASSERT_NE(cube, nullptr);
    for (uint32_t f = 0; f < 6; ++f)
        EXPECT_EQ(cube->Level(f, 0), std::vector<uint8_t>(16, uint8_t(10 + f))) << f;

    // Bytes for one level of three: the texture is made, only what the bytes hold is filled.
    const TextureID shortId = NewId();
    // 256 bytes hold the 8 by 8 level. The 4 by 4 and 2 by 2 levels would need 64 and 16 more, so
    // one replace call is expected.
    std::vector<uint8_t> one(size_t(8 * 8 * 4), 1);
    m_Device->UploadTexture2D(shortId, 2, one.data(), int(one.size()), kTexFormatRGBA32, 8, 8, 3, 0, 0);
    EXPECT_EQ(m_Device->GetNativeTextureMetal(shortId)->ReplaceCount(), 1u);
    // The faces beyond the bytes are left alone.
    const TextureID shortCube = NewId();
    // Two faces' worth of bytes are announced, so two of the six faces are filled.
    m_Device->UploadTextureCube(shortCube, bytes.data(), faceSize * 2, faceSize, 2, kTexFormatRGBA32, 1, 0, 0);
    EXPECT_EQ(m_Device->GetNativeTextureMetal(shortCube)->ReplaceCount(), 2u);
}

TEST_F(GfxDeviceMetalTexturesTest, SamplersAreCachedByTheirKeyBytes)
{
    struct Case
    {
        int filter;
        int wrap;
        int anisotropy;
        bool mipmaps;
        std::vector<double> summary; // min, mag, mip filters, max anisotropy, r, t, s address modes
        const char* label;
    };
    // Wrap 0 gives repeat (2) and wrap 1 clamp to edge (0) on all three axes. Anisotropy is held
    // between 1 and 16, so 0 becomes 1 and 20 becomes 16.
    const std::vector<Case> cases = {
        {0, 0, 0, false, {0, 0, 1, 1, 2, 2, 2}, "Sampler_flt0_wrap0"},
        {1, 1, 1, true, {1, 1, 1, 1, 0, 0, 0}, "Sampler_flt1_wrap1"},
        {2, 0, 0, false, {1, 1, 2, 1, 2, 2, 2}, "Sampler_flt2_wrap0"}, // trilinear without mips
        {2, 0, 0, true, {1, 1, 2, 1, 2, 2, 2}, "Sampler_flt2_wrap0"},  // kept apart from it
        {1, 0, 20, false, {1, 1, 1, 16, 2, 2, 2}, "Sampler_flt1_wrap0"},
    };
    const TextureID id = NewId();
    m_Device->UploadTexture2D(id, 2, std::vector<uint8_t>(64).data(), 64, kTexFormatRGBA32, 4, 4, 1, 0, 0);
    std::vector<const MTLStateObject*> made;
    for (const Case& c : cases)
    {
        GfxTextureParams params;
        params.filter = c.filter;
        params.wrap = c.wrap;
        params.anisotropy = c.anisotropy;
        params.hasMipmaps = c.mipmaps;
        m_Device->SetTextureParams(id, params);
        // The record's current parameters form the key. Asking twice with the same ones has to
        // return the same object.
        const auto& sampler = m_Device->GetOrCreateSampler(*m_Device->GetTextureEntry(id));
        EXPECT_EQ(sampler->Summary(), c.summary) << c.label;
        EXPECT_EQ(sampler->Label(), c.label);
        EXPECT_EQ(m_Device->GetOrCreateSampler(*m_Device->GetTextureEntry(id)).get(), sampler.get());
        made.push_back(sampler.get());
    }
    EXPECT_EQ(m_Device->GetSamplerCount(), int(cases.size()));
    // These two samplers have equal settings and labels. The mipmap flag is part of the key, so
    // each gets its own entry.
    EXPECT_NE(made[2], made[3]);
    // An id without a record keeps nothing.
    m_Device->SetTextureParams(999999, GfxTextureParams());
    EXPECT_EQ(m_Device->GetTextureEntry(999999), nullptr);
}

TEST_F(GfxDeviceMetalTexturesTest, RecordsComeFromAPoolAndDeletingReturnsThem)
{
    // Earlier tests may have left chunks in the pool, so the test compares against this count and
    // not against zero.
    const int chunksBefore = TextureEntryPoolChunkCount();
    std::vector<TextureID> ids;
    for (int i = 0; i < 300; ++i)
    {
        ids.push_back(m_Device->CreateTextureID());
        m_Device->CreateDefaultTextureMetal(ids.back());
    }
    const int chunksFull = TextureEntryPoolChunkCount();
    EXPECT_GE(chunksFull, chunksBefore);
    // 300 records fit in at most two new chunks, so records are not allocated one by one.
    EXPECT_LE(chunksFull, chunksBefore + 2);
    const TextureEntryMetal* entry = m_Device->GetTextureEntry(ids[0]);
    ASSERT_NE(entry, nullptr);
    // An ID without an image of its own gets a 4 by 4 BGRA placeholder with filter 1 and wrap 1.
    EXPECT_EQ(entry->texture->Width(), 4u);
    EXPECT_EQ(entry->texture->PixelFormat(), MTLPixelFormatBGRA8Unorm);
    EXPECT_EQ(entry->filter, 1);
    EXPECT_EQ(entry->wrap, 1);
    EXPECT_EQ(m_Device->GetTextureEntry(ids[1])->texture, entry->texture); // one placeholder per process
    for (TextureID id : ids)
        m_Device->DeleteTexture(id);
    EXPECT_EQ(m_Device->GetTextureEntry(ids[0]), nullptr);
    // The records are needed again after being freed. The chunk count must not grow, or deleting
    // would be leaking them.
    for (int i = 0; i < 300; ++i)
        m_Device->CreateDefaultTextureMetal(ids[size_t(i)]);
    EXPECT_EQ(TextureEntryPoolChunkCount(), chunksFull); // freed records are reused
    for (TextureID id : ids)
        m_Device->DeleteTexture(id);
    m_Device->DeleteTexture(ids[0]); // twice: nothing
}

// The pool is a runtime static: the start-up pass made it, and the clean-up pass destroys it with
// its chunks (checked in a child process, whose runtime statics alone are cleaned up).
TEST_F(GfxDeviceMetalTexturesTest, ThePoolIsDestroyedWithTheRuntimeStatics)
{
    // In this style the child runs the test binary afresh instead of going on from a fork, so the
    // clean-up cannot touch the parent's statics.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The device goes before the runtime statics because its records live in the pool. _Exit skips
    // the ordinary exit handlers, and code 0 means the pool held a chunk before the clean-up and
    // none after it.
    EXPECT_EXIT(
        {
            m_Device->CreateDefaultTextureMetal(m_Device->CreateTextureID());
            const bool held = TextureEntryPoolChunkCount() > 0;
            m_Device.reset();
            DestroyRuntimeStatics();
            std::_Exit(held && TextureEntryPoolChunkCount() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A native pointer registers the live texture at that address under another ID; an address of
// no live texture (a freed one, or anything else) registers nothing.
TEST_F(GfxDeviceMetalTexturesTest, NativePointersRegisterOnlyLiveTextures)
{
    MTLTexture* uploaded = Upload2D(kTexFormatRGBA32, 8, 1);
    ASSERT_NE(uploaded, nullptr);
    const TextureID alias = NewId();
    // Both IDs now lead to one texture, and each keeps it alive.
    m_Device->RegisterNativeTexture(alias, reinterpret_cast<intptr_t>(uploaded), 2);
    EXPECT_EQ(m_Device->GetNativeTextureMetal(alias), uploaded);
    EXPECT_EQ(m_Device->GetNativeTexturePointer(alias), reinterpret_cast<intptr_t>(uploaded));

    int notATexture = 0;
    const TextureID stranger = NewId();
    // The address is looked up among the live textures and not followed, so a pointer to an int is
    // refused. A null address is refused as well.
    m_Device->RegisterNativeTexture(stranger, reinterpret_cast<intptr_t>(&notATexture), 2);
    m_Device->RegisterNativeTexture(stranger, 0, 2);
    EXPECT_EQ(m_Device->GetTextureEntry(stranger), nullptr);

    // Both IDs gone, the texture is freed: its address no longer registers.
    const intptr_t freed = reinterpret_cast<intptr_t>(uploaded);
    m_Device->DeleteTexture(alias);
    // The first ID handed out is the one Upload2D used. The alias is already gone, so this drops
    // the last hold on the texture.
    m_Device->DeleteTexture(m_Ids.front());
    const TextureID late = NewId();
    m_Device->RegisterNativeTexture(late, freed, 2);
    EXPECT_EQ(m_Device->GetTextureEntry(late), nullptr);
}

TEST_F(GfxDeviceMetalTexturesTest, SurfacesRegisterTheirTexturesAndResolveHandsOverTheSingleSampleOne)
{
    SurfaceDescription desc;
    desc.width = desc.height = 8;
    desc.samples = 2;
    desc.format = 7;
    const TextureID msaaId = NewId();
    RenderSurfaceBase* msaa = m_Device->CreateRenderColorSurface(msaaId, desc);
    auto* metal = static_cast<RenderSurfaceMetal*>(msaa);
    // Type 4 is a multisampled 2D texture and type 2 a plain one. The surface's ID stands for the
    // multisampled one.
    EXPECT_EQ(metal->texture->Descriptor().textureType, 4u);
    EXPECT_EQ(metal->texture->PixelFormat(), MTLPixelFormatRGBA8Unorm);
    EXPECT_EQ(metal->secondTexture->Descriptor().textureType, 2u);
    EXPECT_EQ(m_Device->GetNativeTextureMetal(msaaId), metal->texture.get());

    desc.samples = 1;
    desc.flags = kSurfaceFlagSRGB;
    desc.format = 0;
    const TextureID plainId = NewId();
    RenderSurfaceBase* plain = m_Device->CreateRenderColorSurface(plainId, desc);
    EXPECT_EQ(static_cast<RenderSurfaceMetal*>(plain)->texture->PixelFormat(), MTLPixelFormatBGRA8Unorm_sRGB);
    // Resolving copies no pixels here. The ID of the plain surface is pointed at the multisampled
    // surface's secondTexture.
    m_Device->ResolveColorSurface(msaa, plain);
    EXPECT_EQ(m_Device->GetNativeTextureMetal(plainId), metal->secondTexture.get());

    desc.format = 3; // no colour texture
    RenderSurfaceBase* none = m_Device->CreateRenderColorSurface(NewId(), desc);
    EXPECT_FALSE(static_cast<RenderSurfaceMetal*>(none)->texture);

    desc.backBuffer = true;
    desc.format = 0;
    RenderSurfaceBase* back = m_Device->CreateRenderColorSurface(0, desc);
    RenderSurfaceBase* backRef = back;
    m_Device->DestroyRenderSurface(backRef);
    EXPECT_EQ(backRef, back); // a back buffer is left alone
    // With the flag cleared, the loop at the end can destroy this surface like the others.
    static_cast<RenderSurfaceMetal*>(back)->backBuffer = false;

    m_Device->SetRenderSurfaceDebugName(msaa, "Target");
    // The name reaches the resolve texture too.
    EXPECT_EQ(metal->secondTexture->Label(), "Target");
    for (RenderSurfaceBase* surface : {msaa, plain, none, back})
        m_Device->DestroyRenderSurface(surface);
    // Destroying the surface also removes the record of its texture ID.
    EXPECT_EQ(m_Device->GetNativeTextureMetal(msaaId), nullptr);
}

TEST(MetalPixelFormats, TextureAndRenderTextureFormatsMapAsTheDeviceUploadsThem)
{
    struct Case
    {
        int format;
        uint32_t linear;
        uint32_t srgb;
        int upload;
    };
    // Each row is the texture format, its Metal format in linear and in sRGB, and the format the
    // bytes are uploaded in. Formats 5 and 8 go up as 4, so their data is converted first. Equal
    // Metal numbers mean there is no sRGB variant, and 0 means there is no Metal format.
    const Case cases[] = {
        {2, 42, 42, 13}, {5, 70, 71, 4},  {8, 70, 71, 4},     {6, 125, 125, 6}, {14, 80, 81, 14},
        {9, 20, 20, 9},  {47, 178, 179, 47}, {44, 176, 176, 44}, {12, 0, 0, 12},
    };
    for (const Case& c : cases)
    {
        // Starting from -1 shows up a lookup that leaves the upload format unset.
        int upload = -1;
        EXPECT_EQ(MetalPixelFormatForTextureFormat(c.format, false, &upload), c.linear) << c.format;
        // The upload format is optional, and null leaves it out.
        EXPECT_EQ(MetalPixelFormatForTextureFormat(c.format, true, nullptr), c.srgb) << c.format;
        EXPECT_EQ(upload, c.upload) << c.format;
    }
    EXPECT_EQ(MetalColorPixelFormat(20, true), 81u);
    // A half-float target has no sRGB variant, so asking for one returns the same format.
    EXPECT_EQ(MetalColorPixelFormat(2, true), 115u);
    EXPECT_EQ(MetalColorPixelFormat(16, true), 11u);
    EXPECT_EQ(MetalColorPixelFormat(21, false), 0u);
    // The way back drops the sRGB distinction: 71 is the sRGB form of format 4 and returns plain
    // 4.
    EXPECT_EQ(TextureFormatForMetalPixelFormat(71), 4);
    EXPECT_EQ(TextureFormatForMetalPixelFormat(115), 17);
    EXPECT_EQ(TextureFormatForMetalPixelFormat(125), 20);
    EXPECT_EQ(TextureFormatForMetalPixelFormat(40), 14);
}
} // namespace
