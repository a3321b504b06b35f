/*
 * Checks how the global graphics device is chosen and created from what the host reports. A host
 * callback supplies an API number, CreateGfxDevice maps it to a renderer, and the installed GLES
 * creator builds a test device that records the request. The host services, creator, callbacks,
 * command line and device are shared by the whole process, so the fixture clears them around each
 * test. The last test uses a creator that also fills the capability record, from which creation
 * derives the render path flags.
 */
#include "engine/gfx/device/GfxDeviceCreation.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/TextureIdMap.h"
#include "engine/core/Utilities/CommandLine.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/device/GfxTestDevices.h"

#include <gtest/gtest.h>

#include <new>
#include <utility>

namespace
{
// The answer CreationTestApi gives to the host query. Tests set it before calling CreateGfxDevice.
int g_CreationApi = 0;
int g_GLESCreatorCalls = 0;
int g_GLESLevelRequest = 0;
int g_BeforeCreationCalls = 0;

int CreationTestApi()
{
    return g_CreationApi;
}

GfxDevice* RecordingGLESCreator(int levelRequest)
{
    ++g_GLESCreatorCalls;
    g_GLESLevelRequest = levelRequest;
    void* memory = AllocateMemory(sizeof(ConfigurableGfxDevice), alignof(ConfigurableGfxDevice), kMemGfxDevice);
    // Built by placement new in memory from the engine's allocator, so the block belongs to that
    // allocator and not to the ordinary heap operators.
    auto* device = new (memory) ConfigurableGfxDevice();
    device->SetRendererForTest(kGfxRendererOpenGLES3x);
    return device;
}

class GfxDeviceCreationTest : public testing::Test
{
protected:
    GfxDeviceCreationTest()
    {
        // Removes a device that an earlier test in this process may have left, so creation starts
        // from none.
        DestroyGfxDevice();
        g_GLESCreatorCalls = 0;
        g_BeforeCreationCalls = 0;
        // Every other service stays null, so a test that needs one more must add it to a copy of
        // this record.
        GfxHostServices host = {};
        host.getRenderingApi = &CreationTestApi;
        SetGfxHostServices(host);
    }
    ~GfxDeviceCreationTest() override
    {
        DestroyGfxDevice();
        SetGLESGfxDeviceCreator(nullptr);
        SetGfxHostServices(GfxHostServices{});
        // Runs after every test, including those that never registered the callback.
        CallbackArray::Unregister(GetEngineCallbacks().beforeGfxDeviceCreated(), &CountBeforeCreation);
        // Replaces the command line, so that the -batchmode switch of one test does not reach the
        // next.
        const char* const none[] = {"test"};
        InitCommandLine(1, none);
    }
    // Static because the callback array takes a plain function pointer and passes no fixture
    // object.
    static void CountBeforeCreation() { ++g_BeforeCreationCalls; }
};

TEST_F(GfxDeviceCreationTest, HostApiChoiceMapsToRenderers)
{
    const struct
    {
        // The values 2, 3 and 4 have renderers of their own. The others tried, including 0 and a
        // negative one, all give 4.
        int api;
        int32_t renderer;
    } cases[] = {{2, 8}, {3, 11}, {4, 16}, {5, 4}, {0, 4}, {-1, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(GetRendererForRenderingApi(c.api), c.renderer) << c.api;
}

TEST_F(GfxDeviceCreationTest, OpenGLES3ChoiceCreatesTheDirectDevice)
{
    SetGLESGfxDeviceCreator(&RecordingGLESCreator);
    CallbackArray::Register(GetEngineCallbacks().beforeGfxDeviceCreated(), &CountBeforeCreation);
    g_CreationApi = 3;
    // Asks for a threaded mode on purpose: the direct device must bring it back to 0, as the last
    // check shows.
    SetGfxThreadingMode(1);
    ASSERT_TRUE(CreateGfxDevice());
    EXPECT_EQ(g_BeforeCreationCalls, 1);
    EXPECT_EQ(g_GLESCreatorCalls, 1);
    EXPECT_EQ(g_GLESLevelRequest, 4);
    ASSERT_TRUE(IsGfxDeviceCreated());
    EXPECT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererOpenGLES3x);
    // The real device and the current one are the same object, so no wrapper sits between them.
    EXPECT_EQ(&GetRealGfxDevice(), &GetGfxDevice());
    EXPECT_EQ(GetGfxThreadingMode(), 0);
}

TEST_F(GfxDeviceCreationTest, WithoutAnOpenGLESLayerTheNullDeviceStandsIn)
{
    // No GLES creator is installed in this test, so API 2 falls back to the null device and
    // creation still succeeds.
    g_CreationApi = 2;
    ASSERT_TRUE(CreateGfxDevice());
    EXPECT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererNull);
    // The first device has to go before the next creation, or the later check that none exists
    // would find it.
    DestroyGfxDevice();
    // Metal has no device here.
    g_CreationApi = 4;
    EXPECT_FALSE(CreateGfxDevice());
    EXPECT_FALSE(IsGfxDeviceCreated());
}

TEST_F(GfxDeviceCreationTest, AnUnknownApiGivesNoDeviceButTheTextureMapExists)
{
    SetGLESGfxDeviceCreator(&RecordingGLESCreator);
    g_CreationApi = 5;
    EXPECT_FALSE(CreateGfxDevice());
    EXPECT_FALSE(IsGfxDeviceCreated());
    EXPECT_EQ(g_GLESCreatorCalls, 0);
    // The texture map is set up before the renderer choice can fail, so it is there even though no
    // device is.
    EXPECT_EQ(TextureIdMap::Get().BucketCount(), 32u);
    SetGfxHostServices(GfxHostServices{}); // no host choice at all
    EXPECT_FALSE(CreateGfxDevice());
}

TEST_F(GfxDeviceCreationTest, BatchModeTurnsTheThreadingWishOffWithTheSameDevice)
{
    SetGLESGfxDeviceCreator(&RecordingGLESCreator);
    g_CreationApi = 3;
    // The first entry is the program name, so the switch goes second.
    const char* const batch[] = {"player", "-batchmode"};
    InitCommandLine(2, batch);
    EXPECT_FALSE(ComputeGfxThreadingWish());
    ASSERT_TRUE(CreateGfxDevice());
    EXPECT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererOpenGLES3x);
    EXPECT_EQ(GetGfxThreadingMode(), 0);
}

TEST_F(GfxDeviceCreationTest, ClientPathWithoutTheThreadedLayerYieldsNothing)
{
    ConsoleCapture capture;
    EXPECT_EQ(CreateDeviceOrClient(kGfxRendererOpenGLES3x, kGfxCreateThreaded), nullptr);
    // The message is logged before the client is refused, so it appears although the call returns
    // null.
    EXPECT_TRUE(capture.Contains("GfxDevice: creating device client; threaded=1\n"));
    EXPECT_EQ(GetGfxThreadingMode(), 0);
    EXPECT_EQ(CreateDeviceOrClient(kGfxRendererOpenGLES3x, kGfxCreateClientOnly), nullptr);
    EXPECT_EQ(GetGfxThreadingMode(), 0);
}
} // namespace

namespace
{
// Megabytes of physical memory that the host callback reports.
int g_CreationMemoryMB = 0;
int CreationTestMemory()
{
    return g_CreationMemoryMB;
}

// A creator whose device reports what a light pre-pass needs, as a real device fills the record.
GfxDevice* PrePassCapableCreator(int levelRequest)
{
    GfxDevice* device = RecordingGLESCreator(levelRequest);
    // The capabilities are written during creation, before CreateGfxDevice derives its flags from
    // them. Setting them ahead of the call would not show that order.
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.graphicsShaderLevel = 40;
    caps.supportsRenderTextures = true;
    caps.hasDepthTextures = true;
    caps.supportsStencil = true;
    caps.hasDepthStencilTextures = true;
    return device;
}
} // namespace

TEST_F(GfxDeviceCreationTest, TheCreatedDeviceGetsItsRenderPathFlagsDerivedFromTheMemory)
{
    SetGLESGfxDeviceCreator(&PrePassCapableCreator);
    // Starts from the current services so that the API callback the fixture installed survives.
    GfxHostServices host = GetGfxHostServices();
    host.getPhysicalMemoryMB = &CreationTestMemory;
    SetGfxHostServices(host);
    g_CreationApi = 3;
    // The limit lies at 450 MB: 449 turns the light pre-pass off and 450 allows it. A report of 0
    // does not count as too little memory.
    for (auto [memory, prePass] : {std::pair{449, false}, std::pair{450, true}, std::pair{0, true}})
    {
        SCOPED_TRACE(memory);
        g_CreationMemoryMB = memory;
        // Set to true beforehand, so the later check proves that creation itself cleared it.
        GetGraphicsCaps().hasDeferredShading = true;
        ASSERT_TRUE(CreateGfxDevice());
        EXPECT_EQ(GetGraphicsCaps().supportsLightPrePass, prePass);
        EXPECT_FALSE(GetGraphicsCaps().hasDeferredShading);
        // Each memory size needs a fresh creation, since the flags are derived at that point.
        DestroyGfxDevice();
    }
}
