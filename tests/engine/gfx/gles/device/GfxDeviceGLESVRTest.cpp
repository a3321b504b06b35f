// The OpenGL ES device and an installed VR device: surfaces flagged for VR storage ask the device
// for storage and for their sampling, a recreated context fires the teardown and recreation
// lists around the resources' recreation, and the render targets are re-applied on request.
#include "engine/core/Math/Color.h"
#include "engine/gfx/device/GfxDeviceCallbacks.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/vr/IVRDevice.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gles_device_test;

namespace
{
// A recording fake for the VR device. The two texture queries log the GL name they are given, and
// the other overrides do nothing or return a neutral value. It is a fixture member, so each test
// starts with empty logs.
class SamplingVRDevice : public IVRDevice
{
public:
    // The device goes on to ask about sampling after this 0, which is why both logs end up holding
    // the same name.
    int ProvideTextureStorage(uint32_t glTexture, RenderSurfaceBase*, void*, void*) override
    {
        storageAsked.push_back(glTexture);
        return 0;
    }
    void NotifyA(int) override {}
    void NotifyB(int) override {}
    void NotifyC(int) override {}
    // The answer can be switched through handlesSampling: false leaves the filter to the device,
    // true makes the device leave the texture alone. lastTexture keeps the pointer of the latest
    // call only.
    bool HandlesTextureSampling(uint32_t textureName, void* texture) override
    {
        samplingAsked.push_back(textureName);
        lastTexture = texture;
        return handlesSampling;
    }
    bool IsStereoRenderingActive() override { return false; }
    void SetupCamera(VRCameraView*) override {}
    void GetCullingParameters(Matrix4x4f&, Matrix4x4f&, float&) override {}
    void SetRenderEye(int) override {}
    VREyeParameters GetEyeParameters(int) override { return VREyeParameters{}; }
    void EyeRendered(int) override {}
    void FinishCamera() override {}

    bool handlesSampling = false;
    std::vector<uint32_t> storageAsked;
    std::vector<uint32_t> samplingAsked;
    void* lastTexture = nullptr;
};

// Asks GL itself rather than the device's records. It leaves texture 0 bound instead of restoring
// the previous binding, so a caller must not count on an earlier GL_TEXTURE_2D binding afterwards.
GLint MinFilterOf(GLuint texture)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    glBindTexture(GL_TEXTURE_2D, 0);
    return filter;
}

// Both are globals because the callbacks and the host hook below are lambdas without captures and
// can reach no locals.
std::vector<std::string> g_Lists;
bool g_Recreated = true;

class GfxDeviceGLESVRTest : public testing::Test
{
protected:
    // The fixture borrows the device and never deletes it. The VR device is installed by address,
    // so it has to be uninstalled before the fixture goes away.
    void SetUp() override
    {
        device = &Device();
        device->InvalidateState();
        SetIVRDevice(&vr);
    }
    // Runs even when an ASSERT ends a test early. The fake is uninstalled first, so no global
    // pointer to it outlives the fixture, and the surfaces are destroyed with no VR device
    // installed.
    void TearDown() override
    {
        SetIVRDevice(nullptr);
        for (RenderSurfaceBase*& surface : surfaces)
            device->DestroyRenderSurface(surface);
        device->InvalidateState();
    }
    // Each surface is also kept in the list that TearDown destroys, so a test must not destroy it
    // itself.
    RenderSurfaceBase* Color(uint32_t flags)
    {
        SurfaceDescription desc;
        desc.width = 16;
        desc.height = 16;
        RenderSurfaceBase* surface = device->CreateColorSurface(device->CreateTextureID(), desc, 0, 2, flags);
        surfaces.push_back(surface);
        return surface;
    }
    // Lets a test move the device off its own surface before TearDown destroys that surface.
    RenderTargetSetup BackBuffer()
    {
        RenderTargetSetup setup;
        setup.color[0] = device->GetBackBufferColorSurface();
        setup.depth = device->GetBackBufferDepthSurface();
        setup.colorCount = 1;
        return setup;
    }
    // Goes from the engine's texture ID to the GL name through the texture record. 0 means no
    // record was found.
    static GLuint NameOf(const RenderSurfaceBase* surface)
    {
        const TextureRecordGLES* record = FindTextureRecordGLES(surface->textureID);
        return record != nullptr ? record->glName : 0;
    }

    GfxDeviceGLES* device = nullptr;
    SamplingVRDevice vr;
    std::vector<RenderSurfaceBase*> surfaces;
};
} // namespace

// The logs add up over the whole test: 0 entries after the plain surface, 1 after the first
// flagged one, 2 after the second, and still 2 once the VR device is uninstalled.
TEST_F(GfxDeviceGLESVRTest, TheDeviceSamplesAVRTextureOnlyWhenTheVRDeviceDoesNot)
{
    // Unflagged: the VR device is not asked, the bilinear sampling is applied.
    RenderSurfaceBase* plain = Color(0);
    EXPECT_TRUE(vr.samplingAsked.empty());
    EXPECT_EQ(MinFilterOf(NameOf(plain)), GL_LINEAR);

    RenderSurfaceBase* applied = Color(kSurfaceVRStorage);
    ASSERT_EQ(vr.samplingAsked.size(), 1u);
    EXPECT_EQ(vr.samplingAsked[0], NameOf(applied));
    EXPECT_EQ(vr.storageAsked, vr.samplingAsked) << "asked for storage first, for the same texture";
    EXPECT_EQ(vr.lastTexture, applied);
    EXPECT_EQ(MinFilterOf(NameOf(applied)), GL_LINEAR);

    // The VR device samples it itself: the GL default stays.
    vr.handlesSampling = true;
    RenderSurfaceBase* handled = Color(kSurfaceVRStorage);
    ASSERT_EQ(vr.samplingAsked.size(), 2u);
    // GL gives a new texture this minifying filter, so reading it back shows that nobody set
    // another one.
    EXPECT_EQ(MinFilterOf(NameOf(handled)), GL_NEAREST_MIPMAP_LINEAR);

    // Without an installed VR device the flag changes nothing.
    SetIVRDevice(nullptr);
    RenderSurfaceBase* alone = Color(kSurfaceVRStorage);
    EXPECT_EQ(vr.samplingAsked.size(), 2u);
    EXPECT_EQ(MinFilterOf(NameOf(alone)), GL_LINEAR);
}

TEST_F(GfxDeviceGLESVRTest, ARecreatedContextFiresTheTeardownListBeforeAndTheRecreationListAfter)
{
    GfxDeviceCallbackLists& lists = GetGfxDeviceCallbacks();
    const CallbackArray::Function teardown = [] { g_Lists.push_back("teardown"); };
    const CallbackArray::Function recreated = [] { g_Lists.push_back("recreated"); };
    CallbackArray::Register(lists.BeforeDeviceTeardown(), teardown);
    CallbackArray::Register(lists.AfterDeviceRecreated(), recreated);
    GfxHostServices host = GetGfxHostServices();
    // A copy with one hook replaced, so the other services keep working and the untouched original
    // can be put back at the end.
    GfxHostServices lost = host;
    // Returning true reports a usable context in both halves of the test; only the out parameter
    // tells them apart.
    lost.checkContextLost = [](bool& wasRecreated) {
        wasRecreated = g_Recreated;
        return true;
    };
    SetGfxHostServices(lost);

    // A usable context that was not recreated fires nothing.
    g_Recreated = false;
    g_Lists.clear();
    EXPECT_TRUE(device->HandleInvalidState());
    EXPECT_TRUE(g_Lists.empty());

    g_Recreated = true;
    EXPECT_TRUE(device->HandleInvalidState());
    // Comparing the whole list checks the order and also that each callback fired exactly once.
    EXPECT_EQ(g_Lists, (std::vector<std::string>{"teardown", "recreated"}));
    // Rendering goes on with the main context's record once the host hands its back buffer over.
    FramebufferGLES& framebuffer = device->GetFramebufferManager();
    framebuffer.SetBackBuffer(nullptr, nullptr, SystemFramebuffer());
    framebuffer.RequestByKind(FramebufferGLES::kSetupDefault, false);
    device->Clear(kGfxClearAll, ColorRGBAf(0, 1, 0, 1), 1.0f, 0);
    unsigned char pixel[4];
    ReadPixel(1, 1, pixel);
    // Index 1 is green: the clear colour's 1.0 comes back as 255.
    EXPECT_EQ(pixel[1], 255);

    // Services and callback lists are global, so later tests would still reach these lambdas
    // without this cleanup. The checks above are all EXPECT, so a failed one cannot skip it.
    // Unregistering takes the same function values as registering, hence the named variables.
    SetGfxHostServices(host);
    CallbackArray::Unregister(lists.BeforeDeviceTeardown(), teardown);
    CallbackArray::Unregister(lists.AfterDeviceRecreated(), recreated);
}

TEST_F(GfxDeviceGLESVRTest, ReapplyingTheRenderTargetsBindsTheRequestedOnesAgain)
{
    RenderSurfaceBase* color = Color(0);
    RenderTargetSetup setup;
    setup.color[0] = color;
    setup.colorCount = 1;
    device->SetRenderTargets(setup);
    FramebufferGLES& framebuffer = device->GetFramebufferManager();
    framebuffer.ApplyPending();
    ASSERT_TRUE(framebuffer.IsApplied());
    // Only the applied mark is dropped here. The requested setup survives, and the next
    // ApplyPending makes it the active one again.
    device->ReapplyRenderTargets();
    EXPECT_FALSE(framebuffer.IsApplied());
    EXPECT_EQ(framebuffer.GetRequestedSetup().color[0], color);
    framebuffer.ApplyPending();
    EXPECT_EQ(framebuffer.GetActiveSetup().color[0], color);
    // The colour surface is destroyed in TearDown, so it must stop being the render target first.
    device->SetRenderTargets(BackBuffer());
}
