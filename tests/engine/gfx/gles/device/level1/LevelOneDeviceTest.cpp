/*
 * Checks that a level-1 device specifies every mip level of a 2D texture by its own glTexImage2D
 * call with an unsized format. It does so twice, for an allocation made directly through the
 * dispatch and for an upload through the device. In both cases a call recorder on the dispatch
 * supplies the arguments that were sent, and the driver is then asked which sizes it really holds.
 * Both answers are held against one shared table of sizes.
 */
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gles_device_test;

namespace
{
// Each side is halved and rounded down, so 25 x 15 is followed by 12 x 7.
const int kLevelSizes[4][2] = {{100, 60}, {50, 30}, {25, 15}, {12, 7}};

// Each recorded glTexImage2D allocates the next halved level with the unsized base format.
void ExpectUnsizedLevels(const std::vector<RecordedCall>& levels)
{
    // Stops this helper before the loop would index past a shorter list.
    ASSERT_EQ(levels.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // The indices follow the parameters of glTexImage2D: 1 is the level, 2 the internal
        // format, 3 the width and 4 the height.
        EXPECT_EQ(levels[i].args[1], i);
        EXPECT_EQ(levels[i].args[2], GL_RGBA);
        EXPECT_EQ(levels[i].args[3], kLevelSizes[i][0]);
        EXPECT_EQ(levels[i].args[4], kLevelSizes[i][1]);
    }
}

// Asks the driver itself, so a call that was sent but rejected shows up here. Afterwards texture 0
// is bound to the 2D target.
void ExpectLevelSizes(GLuint texture)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    for (int i = 0; i < 4; ++i)
    {
        GLint width = 0;
        GLint height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, i, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, i, GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(width, kLevelSizes[i][0]) << "level " << i;
        EXPECT_EQ(height, kLevelSizes[i][1]) << "level " << i;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}
} // namespace

TEST(GfxDeviceGLESLevelOne, TexturesAllocateEveryHalvedLevelUnsized)
{
    InstallHost(3);
    GfxDevice* created = nullptr;
    {
        ConsoleCapture console;
        created = CreateGLESGfxDevice(1);
        EXPECT_TRUE(console.Contains("OPENGL LOG: Creating OpenGL ES 2.0 graphics device\n"));
    }
    ASSERT_NE(created, nullptr);
    auto* device = static_cast<GfxDeviceGLES*>(created);
    ASSERT_EQ(device->GetGLLevel(), 1);
    // The driver offers no texture storage to an OpenGL ES 2 device here, so every level is
    // allocated on its own.
    ASSERT_FALSE(GetGraphicsCapsGLES().hasTextureStorage);
    GLDispatchGLES& dispatch = device->GetDispatch();
    {
        CallRecorder calls(dispatch);
        uint32_t name = dispatch.CreateTexture(2, 4, 4, false, 100, 60, 1, false);
        ExpectUnsizedLevels(calls.CallsOf(kGL_TexImage2D));
        ExpectLevelSizes(name);
        dispatch.DeleteTexture(name);
    }
    {
        // All four levels lie tightly packed one after the other: 6000 + 1500 + 375 + 84 = 7959
        // texels of 4 bytes, 31836 bytes in all.
        std::vector<uint8_t> texels(static_cast<size_t>(100 * 60 + 50 * 30 + 25 * 15 + 12 * 7) * 4, 0x5A);
        const TextureID id = device->CreateTextureID();
        CallRecorder calls(dispatch);
        device->UploadTexture2D(id, 2, texels.data(), static_cast<int>(texels.size()), 4, 100, 60, 4, 0, 0);
        ExpectUnsizedLevels(calls.CallsOf(kGL_TexImage2D));
        // The count covers the whole chain, not just the 24000 bytes of the first level.
        EXPECT_EQ(device->GetLastUploadByteCount(), static_cast<int64_t>(texels.size()));
        ExpectLevelSizes(static_cast<GLuint>(device->GetNativeTexturePointer(id)));
        device->DeleteTexture(id);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The device was never handed to SetGfxDevice, so the test deletes it itself.
    DeleteGfxDevice(created);
}
