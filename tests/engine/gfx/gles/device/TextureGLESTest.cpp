/*
 * Runs the GLES device against a live GL context and checks its texture work: uploads and their
 * refusal, decoding, sampling parameters, unit bindings, barriers, and textures that are created
 * outside the engine's ids. The fixture gives each test a 64x64 colour target and returns to the
 * back buffer afterwards. Tests judge the result by blitting into that target and reading pixels,
 * by counting GL calls with a recorder, or by querying GL itself. The device filters calls through
 * cached state, so tests that bind or delete textures with raw GL invalidate that state before
 * they end.
 */
#include "engine/core/Math/Color.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/gles/BlitProgramGLES.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/TextureUploadGLES.h"
#include "engine/gfx/image/ImageReference.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"

#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace gles_device_test;

namespace
{
class TextureGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &Device();
        // Forgets the cached GL state, so nothing an earlier test left bound can cause a call to
        // be filtered out.
        device->InvalidateState();
        SurfaceDescription desc;
        desc.width = 64;
        desc.height = 64;
        targetTexture = device->CreateTextureID();
        target = device->CreateColorSurface(targetTexture, desc, 0, 2, 0);
        RenderTargetSetup setup;
        setup.color[0] = target;
        setup.colorCount = 1;
        device->SetRenderTargets(setup);
        device->SetViewport({0, 0, 64, 64});
    }
    void TearDown() override
    {
        // The back buffer becomes current before the target is destroyed, so the device is never
        // left rendering to a destroyed surface.
        RenderTargetSetup back;
        back.color[0] = device->GetBackBufferColorSurface();
        back.depth = device->GetBackBufferDepthSurface();
        back.colorCount = 1;
        device->SetRenderTargets(back);
        device->DestroyRenderSurface(target);
        device->InvalidateState();
    }

    // Uploads one 4x4 level. Format 4 takes four bytes a texel, so the texels are 64 bytes. Filter
    // 0 is nearest sampling, which keeps each texel a flat block when it is blown up to the
    // target.
    TextureID Upload4x4(const std::vector<uint8_t>& texels, int format = 4)
    {
        const TextureID id = device->CreateTextureID();
        device->UploadTexture2D(id, 2, texels.data(), static_cast<int>(texels.size()), format, 4, 4, 1, 0, 0);
        GfxTextureParams params;
        params.filter = 0;
        params.wrap = 1;
        device->SetTextureParams(id, params);
        return id;
    }

    // Reads the whole target as tightly packed RGBA, 256 bytes a row. A failed readback is
    // recorded as a test failure, but the caller goes on with the returned buffer.
    std::vector<uint8_t> ReadTarget()
    {
        std::vector<uint8_t> pixels(64 * 64 * 4, 0);
        ImageReference image(64, 64, 64 * 4, 4, pixels.data());
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, 64, 64, 0, 0));
        return pixels;
    }

    // Sixteen distinct colours, so a swapped or shifted texel shows. Texel 5 is (80, 175, 25,
    // alpha); the last one, 15, is (240, 15, 75, alpha), so no channel wraps.
    static std::vector<uint8_t> Texels(uint8_t alpha)
    {
        std::vector<uint8_t> texels(4 * 4 * 4);
        for (int i = 0; i < 16; ++i)
        {
            texels[i * 4 + 0] = static_cast<uint8_t>(i * 16);
            texels[i * 4 + 1] = static_cast<uint8_t>(255 - i * 16);
            texels[i * 4 + 2] = static_cast<uint8_t>(i * 5);
            texels[i * 4 + 3] = alpha;
        }
        return texels;
    }

    // The bytes are promoted to int before the subtraction, so a negative difference is handled by
    // abs. The tolerance leaves room for rounding on the way through the blit.
    static void ExpectNear(const uint8_t* actual, const uint8_t* expected, int tolerance = 3)
    {
        for (int c = 0; c < 4; ++c)
            EXPECT_LE(std::abs(actual[c] - expected[c]), tolerance) << "channel " << c;
    }

    GfxDeviceGLES* device = nullptr;
    TextureID targetTexture = 0;
    RenderSurfaceBase* target = nullptr;
};
} // namespace

TEST_F(TextureGLES, UploadedTexelsBlitAndReadBack)
{
    const std::vector<uint8_t> texels = Texels(64);
    const TextureID id = Upload4x4(texels);
    BlitProgramGLES keep;
    // Created with 1 the blit carries the texture's alpha through; created with 0, further down,
    // it writes an alpha of 255.
    ASSERT_TRUE(keep.Create(1));
    keep.BlitTexture(*device, id);
    std::vector<uint8_t> pixels = ReadTarget();
    for (int ty = 0; ty < 4; ++ty)
    {
        for (int tx = 0; tx < 4; ++tx)
        {
            SCOPED_TRACE(tx + ty * 4);
            // Each texel covers 16x16 pixels and is sampled at the middle, away from block edges.
            // Texel (1, 2) is read at pixel (24, 40), which is pixel 40 * 64 + 24 = 2584. Rows are
            // compared in the same order, so a vertical flip would fail.
            ExpectNear(&pixels[((ty * 16 + 8) * 64 + tx * 16 + 8) * 4], &texels[(ty * 4 + tx) * 4]);
        }
    }
    keep.Release();

    BlitProgramGLES opaque;
    ASSERT_TRUE(opaque.Create(0));
    opaque.BlitTexture(*device, id);
    pixels = ReadTarget();
    // The texels have alpha 64, so 255 can only come from the opaque variant.
    EXPECT_EQ(pixels[(8 * 64 + 8) * 4 + 3], 255);
    opaque.Release();
    device->DeleteTexture(id);
}

TEST_F(TextureGLES, RectangleBlitScalesAndRestoresViewportAndScissor)
{
    const TextureID id = Upload4x4(Texels(255));
    BlitProgramGLES blit;
    ASSERT_TRUE(blit.Create(1));
    // Creating again an already created blit succeeds.
    EXPECT_TRUE(blit.Create(1));
    // A rectangle unlike the viewport and the blit's own, so the checks below can tell whether it
    // was put back.
    device->SetScissorRect({2, 3, 40, 41});
    blit.BlitTextureRect(*device, 64, 64, id, 16, 8, 32, 32, 0, 0, 32, 32);
    const float* used = blit.GetLastOffsetAndScale();
    // The rectangle as fractions of the 64x64 size: 16 / 64 = 0.25 and 8 / 64 = 0.125 for the
    // offset, 32 / 64 = 0.5 for the scale.
    EXPECT_FLOAT_EQ(used[0], 0.25f);
    EXPECT_FLOAT_EQ(used[1], 0.125f);
    EXPECT_FLOAT_EQ(used[2], 0.5f);
    EXPECT_FLOAT_EQ(used[3], 0.5f);
    EXPECT_TRUE(device->GetViewport() == (RectInt{0, 0, 64, 64}));
    EXPECT_TRUE(device->IsScissorEnabled());
    EXPECT_TRUE(device->GetScissorRect() == (RectInt{2, 3, 40, 41}));
    // The device's record could be right while GL differs, so GL is asked as well.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    device->DisableScissor();
    blit.Release();
    device->DeleteTexture(id);
}

TEST_F(TextureGLES, ConvertedUploadReturnsItsByteCount)
{
    // Three levels of 4x4, 2x2 and 1x1 at four bytes a texel: 64 + 16 + 4 = 84 bytes.
    std::vector<uint8_t> argb(4 * 4 * 4 + 2 * 2 * 4 + 4, 0x80);
    const TextureID id = device->CreateTextureID();
    device->UploadTexture2D(id, 2, argb.data(), static_cast<int>(argb.size()), 5, 4, 4, 3, 0, 0);
    EXPECT_EQ(device->GetLastUploadByteCount(), 64 + 16 + 4);
    device->DeleteTexture(id);
}

TEST_F(TextureGLES, ShortOrOversizedUploadsAreRefused)
{
    struct Case
    {
        int width, height, mips, bytes;
    };
    const int maxSize = GetGraphicsCaps().maxTextureSize;
    // In order: one byte short of the 64 needed; room for two levels (80 bytes) where three need
    // 84; no width; and one texel wider than the device allows, with enough bytes, so that its
    // size is the only ground for refusal.
    const Case cases[] = {{4, 4, 1, 63}, {4, 4, 3, 64 + 16}, {0, 4, 1, 64}, {maxSize + 1, 1, 1, (maxSize + 1) * 4}};
    // Large enough for the widest case. The short cases differ in the byte count they state, not
    // in the buffer.
    std::vector<uint8_t> data(static_cast<size_t>((maxSize + 1) * 4), 1);
    for (const Case& c : cases)
    {
        const TextureID id = device->CreateTextureID();
        CallRecorder calls(device->GetDispatch());
        device->UploadTexture2D(id, 2, data.data(), c.bytes, 4, c.width, c.height, c.mips, 0, 0);
        EXPECT_EQ(device->GetLastUploadByteCount(), 0) << c.width << "x" << c.height;
        // A refusal comes before any storage or texel call, so the id also has no GL texture
        // afterwards.
        EXPECT_EQ(calls.Count(kGL_TexStorage2D) + calls.Count(kGL_TexImage2D) + calls.Count(kGL_TexSubImage2D), 0);
        EXPECT_EQ(device->GetNativeTexturePointer(id), 0);
    }
    // A cube needs six face strides.
    const TextureID cube = device->CreateTextureID();
    // Six faces of 64 bytes are 384; this states 383.
    device->UploadTextureCube(cube, data.data(), 6 * 64 - 1, 64, 4, 4, 1, 0, 0);
    EXPECT_EQ(device->GetLastUploadByteCount(), 0);
}

TEST_F(TextureGLES, CompressedFormatsUploadCompressed)
{
    // One DXT1 block and one ETC2 block (4x4 each).
    const uint8_t dxt1[8] = {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
    const uint8_t etc2[8] = {0xF0, 0x00, 0x00, 0x02, 0, 0, 0, 0};
    struct Case
    {
        int format;
        const uint8_t* data;
    };
    // Format 45 is required of the context, while format 10 is optional and skipped below when
    // missing.
    ASSERT_TRUE(GetGraphicsCaps().supportsTextureFormat[45]);
    for (const Case c : {Case{10, dxt1}, Case{45, etc2}})
    {
        if (!GetGraphicsCaps().supportsTextureFormat[c.format])
        {
            std::printf("format %d is not supported here: decoded instead\n", c.format);
            continue;
        }
        const TextureID id = device->CreateTextureID();
        CallRecorder calls(device->GetDispatch());
        device->UploadTexture2D(id, 2, c.data, 8, c.format, 4, 4, 1, 0, 0);
        // The upload may define the level in one call or fill storage made beforehand. Either way
        // exactly one compressed call carries the block.
        EXPECT_EQ(calls.Count(kGL_CompressedTexImage2D) + calls.Count(kGL_CompressedTexSubImage2D), 1) << c.format;
        // The compressed size is reported; decoded to four bytes a texel the same block would be
        // 64.
        EXPECT_EQ(device->GetLastUploadByteCount(), 8);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        device->DeleteTexture(id);
    }
}

TEST_F(TextureGLES, UnsupportedPVRTCIsDecodedWithAWarning)
{
    // The decoding path runs only where the format is missing, so a context that supports it
    // cannot run this test.
    ASSERT_FALSE(GetGraphicsCaps().supportsTextureFormat[33]);
    // 8x8 4-bit RGBA: 4 blocks, all modulation 0 (colour A), colour A opaque (R 31, G 0, B 0).
    std::vector<uint8_t> blocks(32, 0);
    // Each block is 8 bytes: the first four hold the modulation and stay zero, the last four hold
    // the colours.
    for (int block = 0; block < 4; ++block)
    {
        // 0x8000 with 31 << 10 is 0xFC00. Written low byte first, it becomes 00 FC 00 00 in the
        // block.
        const uint32_t colorWord = 0x8000u | (31u << 10);
        for (int b = 0; b < 4; ++b)
            blocks[block * 8 + 4 + b] = static_cast<uint8_t>(colorWord >> (8 * b));
    }
    // Has to exist before the upload, which is what prints the warning.
    ConsoleCapture console;
    const TextureID id = device->CreateTextureID();
    device->UploadTexture2D(id, 2, blocks.data(), 32, 33, 8, 8, 1, 0, 0);
    EXPECT_TRUE(console.Contains("WARNING: PVRTC texture format is not supported, decompressing texture\n"));
    GfxTextureParams params;
    params.filter = 0;
    device->SetTextureParams(id, params);
    BlitProgramGLES blit;
    ASSERT_TRUE(blit.Create(1));
    blit.BlitTexture(*device, id);
    const std::vector<uint8_t> pixels = ReadTarget();
    const uint8_t red[4] = {255, 0, 0, 255};
    // All four blocks are alike, so the middle of the target, where they meet, must be plain red
    // too.
    ExpectNear(&pixels[(32 * 64 + 32) * 4], red);
    blit.Release();
    device->DeleteTexture(id);
}

// Anisotropy reaches only textures with mip levels: a one-level texture keeps 1 whatever is asked
// (the forced quality mode asks 9 of every texture), also after it had a larger value, and
// trilinear filtering without levels is bilinear.
TEST_F(TextureGLES, AnisotropyAndTrilinearNeedMipLevels)
{
    ASSERT_TRUE(GetGraphicsCaps().hasAnisotropy);
    const TextureID id = Upload4x4(Texels(255));
    // The GL name is needed because the parameters are read back from GL, not from the device's
    // records.
    const GLuint name = FindTextureRecordGLES(id)->glName;
    // The cases run in order on one texture, and the order counts: the value rises to 9, must fall
    // back to 1, rises to 16 and must fall back again.
    struct Case
    {
        bool hasMipmaps;
        int filter;
        int anisotropy;
        float expectedAnisotropy;
        GLint expectedMinFilter;
    } const cases[] = {
        {true, 2, 9, 9.0f, GL_LINEAR_MIPMAP_LINEAR},
        {false, 1, 9, 1.0f, GL_LINEAR},
        {true, 1, 16, 16.0f, GL_LINEAR_MIPMAP_NEAREST},
        {false, 2, 16, 1.0f, GL_LINEAR},
        {false, 0, 1, 1.0f, GL_NEAREST},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mipmaps " << c.hasMipmaps << " anisotropy " << c.anisotropy);
        GfxTextureParams params;
        params.filter = c.filter;
        params.anisotropy = c.anisotropy;
        params.hasMipmaps = c.hasMipmaps;
        device->SetTextureParams(id, params);
        // The queries read whatever texture is bound on the active unit, so the texture is bound
        // by hand first.
        glBindTexture(GL_TEXTURE_2D, name);
        // Neither starting value equals an expected one, so a query that writes nothing cannot
        // pass.
        GLfloat anisotropy = 0.0f;
        GLint minFilter = 0;
        glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        EXPECT_EQ(anisotropy, c.expectedAnisotropy);
        EXPECT_EQ(minFilter, c.expectedMinFilter);
    }
    // The binds in the loop went past the device, so its cached bindings are dropped before it is
    // used again.
    device->InvalidateState();
    device->DeleteTexture(id);
}

TEST_F(TextureGLES, BindingsAreFilteredUntilInvalidation)
{
    // An id that was created but never given any texels has no GL texture; binding it leaves unit
    // 3 with 0.
    const TextureID never = device->CreateTextureID();
    const GfxTextureBinding unknown = {3, 0, never};
    device->SetTextures(kShaderStageFragment, 1, &unknown);
    EXPECT_EQ(device->GetDispatch().GetBoundTexture(3), 0u);

    const TextureID id = Upload4x4(Texels(255));
    const GfxTextureBinding binding = {2, 0, id};
    device->SetTextures(kShaderStageFragment, 1, &binding);
    {
        CallRecorder calls(device->GetDispatch());
        // The same id on the same unit is already known, so no GL call is made at all.
        device->SetTextures(kShaderStageFragment, 1, &binding);
        EXPECT_EQ(calls.Total(), 0);
    }
    device->InvalidateState();
    {
        CallRecorder calls(device->GetDispatch());
        // After the invalidation the same request goes out again in full: one unit selection and
        // one bind.
        device->SetTextures(kShaderStageFragment, 1, &binding);
        EXPECT_EQ(calls.Count(kGL_ActiveTexture), 1);
        EXPECT_EQ(calls.Count(kGL_BindTexture), 1);
    }
    device->DeleteTexture(id);
    // Deleting clears the cached unit too. Otherwise a new texture that reuses the GL name could
    // be taken for already bound.
    EXPECT_EQ(device->GetDispatch().GetBoundTexture(2), 0u);
}

TEST_F(TextureGLES, RegisteringANewNativeTextureRebindsTheId)
{
    // These names are made with raw GL, so the test owns them and deletes them itself at the end.
    GLuint names[2] = {};
    glGenTextures(2, names);
    const TextureID id = device->CreateTextureID();
    const GfxTextureBinding binding = {4, 0, id};
    device->RegisterNativeTexture(id, names[0], 2);
    device->SetTextures(kShaderStageFragment, 1, &binding);
    EXPECT_EQ(device->GetDispatch().GetBoundTexture(4), names[0]);
    // The id and the binding stay the same and only the GL name behind them changes. A filter that
    // compared ids alone would skip the next bind and leave the old texture on unit 4.
    device->RegisterNativeTexture(id, names[1], 2);
    device->SetTextures(kShaderStageFragment, 1, &binding);
    EXPECT_EQ(device->GetDispatch().GetBoundTexture(4), names[1]);
    device->UnregisterNativeTexture(id);
    device->SetTextures(kShaderStageFragment, 1, &binding);
    EXPECT_EQ(device->GetDispatch().GetBoundTexture(4), 0u);
    // glIsTexture is true only for a name that has been bound and not deleted, so it shows that
    // unregistering left the texture alone.
    EXPECT_TRUE(glIsTexture(names[1])); // still owned by its creator
    glDeleteTextures(2, names);
    device->InvalidateState();
}

namespace
{
// The RGBA pixel at (x, y) of one level of a GL texture target (a 2D target or a cube face).
void ReadTextureTexel(GLenum target, GLuint texture, int level, int x, int y, uint8_t rgba[4])
{
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, texture, level);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
}
} // namespace

TEST_F(TextureGLES, CubeSidesComeFromTheSizeArgument)
{
    // 3x3 faces with two levels (3x3 and 1x1): 40 bytes a face, each face and level its colour.
    const int faceBytes = 3 * 3 * 4 + 4;
    std::vector<uint8_t> data(6 * faceBytes);
    for (int face = 0; face < 6; ++face)
    {
        // Texels 0 to 8 are the first level with green 200, and texel 9 is the second level with
        // green 20. Red and blue tell the faces apart: face 5 has red 200 and blue 35.
        for (int texel = 0; texel < 10; ++texel)
        {
            uint8_t* out = &data[face * faceBytes + texel * 4];
            out[0] = static_cast<uint8_t>(face * 40);
            out[1] = static_cast<uint8_t>(texel < 9 ? 200 : 20);
            out[2] = static_cast<uint8_t>(face * 7);
            out[3] = 255;
        }
    }
    const TextureID cube = device->CreateTextureID();
    device->UploadTextureCube(cube, data.data(), static_cast<int>(data.size()), faceBytes, 3, 4, 2, 0, 0);
    EXPECT_EQ(device->GetLastUploadByteCount(), 6 * faceBytes);
    const GLuint name = static_cast<GLuint>(device->GetNativeTexturePointer(cube));
    ASSERT_NE(name, 0u);
    for (int face : {0, 2, 5})
    {
        SCOPED_TRACE(face);
        // The six face targets are consecutive values, so the face index can be added.
        const GLenum target = static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
        uint8_t texel[4] = {};
        // The far corner of the face. A wrong side or face stride would shift into another level's
        // or face's colour.
        ReadTextureTexel(target, name, 0, 2, 2, texel);
        const uint8_t top[4] = {static_cast<uint8_t>(face * 40), 200, static_cast<uint8_t>(face * 7), 255};
        ExpectNear(texel, top, 0);
        ReadTextureTexel(target, name, 1, 0, 0, texel);
        const uint8_t last[4] = {static_cast<uint8_t>(face * 40), 20, static_cast<uint8_t>(face * 7), 255};
        ExpectNear(texel, last, 0);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    device->DeleteTexture(cube);
}

TEST_F(TextureGLES, FinishWorkaroundWaitsOncePerFrameBeforeReplacingATexture)
{
    // A reference to the shared caps, not a copy, so the flag set below has to be cleared before
    // the test ends.
    GraphicsCaps& caps = GetGraphicsCaps();
    const std::vector<uint8_t> texels = Texels(255);
    const TextureID first = device->CreateTextureID();
    const TextureID second = device->CreateTextureID();
    auto upload = [&](TextureID id) {
        device->UploadTexture2D(id, 2, texels.data(), static_cast<int>(texels.size()), 4, 4, 4, 1, 0, 0);
    };
    // Starts from a new frame, so a wait from earlier uploads cannot count for this one.
    device->EndFrame();
    caps.finishBeforeFirstUpload = true;
    // One recorder spans the whole test, so the expected counts add up over the frames.
    CallRecorder calls(device->GetDispatch());
    upload(first); // a new texture: nothing can read it yet
    EXPECT_EQ(calls.Count(kGL_Finish), 0);
    upload(second);
    // The first replacement of existing contents in this frame, and the one that waits. The two
    // uploads after it find the wait already done.
    upload(first);
    EXPECT_EQ(calls.Count(kGL_Finish), 1);
    upload(second);
    upload(first);
    EXPECT_EQ(calls.Count(kGL_Finish), 1);
    device->EndFrame();
    // A new frame needs its own wait, which raises the total to 2.
    upload(second);
    EXPECT_EQ(calls.Count(kGL_Finish), 2);
    caps.finishBeforeFirstUpload = false;
    device->EndFrame();
    upload(second);
    EXPECT_EQ(calls.Count(kGL_Finish), 2);
    device->DeleteTexture(first);
    device->DeleteTexture(second);
}

TEST_F(TextureGLES, WrittenTexturesMakeTheirBarriersPending)
{
    const std::vector<uint8_t> texels = Texels(255);
    const TextureID id = Upload4x4(texels);
    DeviceStateGLES& state = device->GetState();
    state.pendingBarriers = 0;
    // Fakes a write by making the texture's serial one newer than the last barrier of this kind.
    // Slot 3 goes with texture fetches and slot 7, below, with texture updates.
    FindTextureRecordGLES(id)->lastWriteSerial = state.lastBarrierSerials[3] + 1;
    const GfxTextureBinding binding = {1, 0, id};
    device->SetTextures(kShaderStageFragment, 1, &binding);
    EXPECT_EQ(state.pendingBarriers, static_cast<uint32_t>(GL_TEXTURE_FETCH_BARRIER_BIT));
    FindTextureRecordGLES(id)->lastWriteSerial = state.lastBarrierSerials[7] + 1;
    device->UploadTexture2D(id, 2, texels.data(), static_cast<int>(texels.size()), 4, 4, 4, 1, 0, 0);
    // The upload adds its bit and keeps the one from the binding, since no barrier has been issued
    // in between.
    EXPECT_EQ(state.pendingBarriers, static_cast<uint32_t>(GL_TEXTURE_FETCH_BARRIER_BIT | GL_TEXTURE_UPDATE_BARRIER_BIT));
    // The writes were pretended, so the pending bits are cleared and do not reach later work.
    state.pendingBarriers = 0;
    device->DeleteTexture(id);
}

TEST_F(TextureGLES, ExternalBGRATexturesReadBackAsRGBAAndKeepTheBindingCacheTrue)
{
    const TextureID id = Upload4x4(Texels(255));
    const GfxTextureBinding binding = {0, 0, id};
    device->SetTextures(kShaderStageFragment, 1, &binding);
    // Kept to compare with what GL reports once the texture is bound again.
    const uint32_t engineName = device->GetDispatch().GetBoundTexture(0);

    // 3 x 2 BGRA pixels, rows 16 bytes apart, first row lowest.
    const uint8_t rows[32] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 7, 7, 7, 7,
                              10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 7, 7, 7, 7};
    const uint32_t name = device->CreateExternalTextureBGRA(rows, 3, 2, 16);
    ASSERT_NE(name, 0u);
    // Creating the external texture used unit 0, and the cache no longer claims that the engine's
    // texture is there.
    EXPECT_EQ(device->GetDispatch().GetBoundTexture(0), 0u);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1); // the device's own setting, untouched
    // Red and blue trade places and alpha stays: the BGRA pixel 10, 20, 30, 40 is expected as 30,
    // 20, 10, 40.
    const uint8_t expected[6][4] = {{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255},
                                    {30, 20, 10, 40}, {70, 60, 50, 80}, {110, 100, 90, 120}};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        uint8_t texel[4] = {};
        // The index runs along the rows: 4 is column 1 of row 1.
        ReadTextureTexel(GL_TEXTURE_2D, name, 0, i % 3, i / 3, texel);
        EXPECT_EQ(std::vector<uint8_t>(texel, texel + 4), std::vector<uint8_t>(expected[i], expected[i] + 4));
    }

    // The engine texture goes back onto unit 0 in GL itself: the cache knows the unit was used
    // meanwhile.
    device->SetTextures(kShaderStageFragment, 1, &binding);
    GLint active = -1;
    GLint bound = -1;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(active, GL_TEXTURE0);
    EXPECT_EQ(static_cast<uint32_t>(bound), engineName);

    // Deleting a bound external texture unbinds it, and a later binding of its unit is sent.
    device->BindTextureUnit(name, 2, 5, 4);
    device->DeleteExternalTexture(name);
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(device->GetDispatch().GetBoundTexture(5), 0u);
    EXPECT_EQ(device->GetState().units[5].texture, -1);
    device->DeleteTexture(id);
}

TEST_F(TextureGLES, ExternalBGRATexturesRefuseBadPixels)
{
    const uint8_t pixels[16] = {};
    struct Case
    {
        const uint8_t* pixels;
        int width;
        int height;
        int rowBytes;
    };
    // In order: no pixels, no width, a negative height, and rows of 7 and 6 bytes where two pixels
    // need 8. The last case has a row size that fits its width, 4 * 2^20 = 2^22, so the width
    // itself must be refused, and before the 16 byte array is read.
    const Case cases[] = {{nullptr, 2, 2, 8}, {pixels, 0, 2, 8}, {pixels, 2, -1, 8},
                          {pixels, 2, 2, 7}, {pixels, 2, 2, 6}, {pixels, 1 << 20, 1, 1 << 22}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width * 100 + c.rowBytes);
        CallRecorder calls(device->GetDispatch());
        EXPECT_EQ(device->CreateExternalTextureBGRA(c.pixels, c.width, c.height, c.rowBytes), 0u);
        // Refused before anything is bound, so the cached bindings stay right.
        EXPECT_EQ(calls.Count(kGL_BindTexture), 0);
    }
    device->DeleteExternalTexture(0); // nothing to delete
}
