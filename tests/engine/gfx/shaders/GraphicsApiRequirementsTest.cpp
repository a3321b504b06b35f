// The capability record's start-up values, the derived render-path flags and the check of the
// driver's OpenGL version against the API level the device was created for.
#include "engine/gfx/shaders/GraphicsApiRequirements.h"

#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/GraphicsCaps.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// ReportedMemory takes no arguments, so the figure it returns has to sit in a variable that the
// tests can change between cases.
int g_MemoryMB = 0;
int ReportedMemory()
{
    return g_MemoryMB;
}

// The host reports `g_MemoryMB` while it lives.
class HostMemory
{
public:
    HostMemory() : m_Saved(GetGfxHostServices())
    {
        // Starts from a copy of the current services, so every callback other than the memory
        // query stays as it was.
        GfxHostServices services = m_Saved;
        services.getPhysicalMemoryMB = &ReportedMemory;
        SetGfxHostServices(services);
    }
    ~HostMemory() { SetGfxHostServices(m_Saved); }

private:
    GfxHostServices m_Saved;
};

// A device able to run the light pre-pass but for the memory.
GraphicsCaps PrePassCapableCaps()
{
    // Each field set here is one that a row of the pre-pass test takes away again, which shows
    // that every one of them is needed.
    GraphicsCaps caps;
    caps.graphicsShaderLevel = 30;
    caps.supportsRenderTextures = true;
    caps.hasDepthTextures = true;
    caps.supportsStencil = true;
    caps.hasDepthStencilTextures = true;
    return caps;
}
} // namespace

TEST(GraphicsCapsTest, StartsWithTheValuesOfADeviceThatOffersLittle)
{
    const GraphicsCaps caps;
    EXPECT_EQ(caps.graphicsShaderLevel, 20);
    EXPECT_EQ(caps.graphicsMemorySize, 16.0f);
    EXPECT_EQ(caps.maxTextureUnits, 8);
    EXPECT_EQ(caps.maxTextureSize, 256);
    EXPECT_EQ(caps.maxCubeMapSize, 64);
    EXPECT_EQ(caps.maxRenderbufferSize, 128);
    EXPECT_EQ(caps.supportedRenderTargetCount, 1);
    EXPECT_EQ(caps.alwaysBoundChannels, 4u);
    EXPECT_FALSE(caps.supportsLightPrePass);
    EXPECT_EQ(caps.glLevel, 0);
}

TEST(GraphicsCapsTest, LightPrePassNeedsEveryFeatureAndEnoughOrUnknownMemory)
{
    struct Case
    {
        const char* name;
        void (*change)(GraphicsCaps&);
        int memoryMB;
        bool prePass;
    };
    // The first two rows fix the limit: 449 MB is refused and 450 MB is enough. A reading of 0
    // counts as unknown and passes, although it is below 450. The rows that remove a feature
    // report 1024 MB, so memory cannot be the reason for their refusal.
    const Case cases[] = {
        {"449 MB", nullptr, 449, false},
        {"450 MB", nullptr, 450, true},
        {"memory not readable", nullptr, 0, true},
        {"shader level 20", [](GraphicsCaps& c) { c.graphicsShaderLevel = 20; }, 1024, false},
        {"no render textures", [](GraphicsCaps& c) { c.supportsRenderTextures = false; }, 1024, false},
        {"no depth render textures", [](GraphicsCaps& c) { c.hasDepthTextures = false; }, 1024, false},
        {"no stencil in render textures", [](GraphicsCaps& c) { c.supportsStencil = false; }, 1024, false},
        {"no packed depth-stencil", [](GraphicsCaps& c) { c.hasDepthStencilTextures = false; }, 1024, false},
    };
    HostMemory host;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh record for each row keeps a feature removed by one row from being missing in the
        // next.
        GraphicsCaps caps = PrePassCapableCaps();
        // Set to true beforehand, so that finding it false below proves FinishDerivedFlags cleared
        // it, even in rows where the pre-pass is granted.
        caps.hasDeferredShading = true;
        if (c.change != nullptr)
            c.change(caps);
        // The memory figure must be in place before FinishDerivedFlags, which derives the pre-pass
        // flag from it.
        g_MemoryMB = c.memoryMB;
        caps.FinishDerivedFlags();
        EXPECT_EQ(caps.supportsLightPrePass, c.prePass);
        EXPECT_FALSE(caps.hasDeferredShading);
    }
}

TEST(GraphicsApiRequirementsTest, TheDriverVersionMustMeetTheLevelOfTheDevice)
{
    struct Case
    {
        int32_t renderer;
        int32_t level;
        int32_t major;
        int32_t minor;
        const char* message;
    };
    // An empty message means the version is accepted. Version 2.9 at level 2 shows that the major
    // number is compared first: 2 is below 3, so the minor 9 does not help. At level 3 the majors
    // are equal and the minor decides, 0 against the required 1. Version 0.0 at level 2 gets a
    // message of its own, without version numbers, while at level 7 and for renderers 16 and 4 it
    // is accepted.
    const Case cases[] = {
        {11, 2, 0, 0, "Your GPU (Mesa Test) or driver doesn't support OpenGL ES 3"},
        {11, 2, 3, 0, ""},
        {11, 2, 2, 9, "OpenGL ES 3.0 is required. Your GPU (Mesa Test) or OpenGL ES drivers only supports OpenGL 2.9"},
        {11, 3, 3, 0, "OpenGL ES 3.1 is required. Your GPU (Mesa Test) or OpenGL ES drivers only supports OpenGL 3.0"},
        {11, 4, 3, 1, ""},
        {8, 1, 2, 0, ""},
        {8, 1, 1, 9, "OpenGL ES 2.0 is required. Your GPU (Mesa Test) or OpenGL ES drivers only supports OpenGL 1.9"},
        {11, 7, 0, 0, ""},
        {17, 8, 3, 1, "OpenGL 3.2 is required. Your GPU (Mesa Test) or OpenGL drivers only supports OpenGL 3.1"},
        {17, 8, 3, 2, ""},
        {16, 0, 0, 0, ""},
        {4, 0, 0, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "renderer " << c.renderer << " level " << c.level << " version "
                                        << c.major << "." << c.minor);
        GraphicsCaps caps;
        // The name is quoted inside the messages, so it has to match the text in the table.
        caps.graphicsDeviceName = "Mesa Test";
        caps.glLevel = c.level;
        caps.glMajorVersion = c.major;
        caps.glMinorVersion = c.minor;
        EXPECT_EQ(CheckGraphicsApiRequirements(caps, c.renderer), c.message);
    }
}
