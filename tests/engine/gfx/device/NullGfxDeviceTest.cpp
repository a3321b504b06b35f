/*
 * Checks the null graphics device in its role as the single global device: creation and refusal of
 * a second one, the capabilities that follow its lifetime, its frame counters, and the way the
 * player loop and player settings reach it once the services are installed. These tests work on
 * process-wide state, so the fixture swaps in empty loop hooks and services and puts the old ones
 * back afterwards. A test installs the services itself when it needs them, before or after
 * creating the device. References obtained from a create call are good only until
 * DestroyGfxDevice.
 */
#include "engine/gfx/device/NullGfxDevice.h"

#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/DefaultCursor.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/gfx/device/GfxDevice.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Every test starts and ends without a global device, services or graphics queries.
class NullGfxDeviceTest : public testing::Test
{
protected:
    // The initializer list copies the globals before the body overwrites them; reading them any
    // later would save the empty values.
    NullGfxDeviceTest() : savedHooks(GetPlayerLoopHooks()), savedServices(GetPlayerLoopServices())
    {
        DestroyGfxDevice();
        GetPlayerLoopHooks() = PlayerLoopHooks{};
        SetPlayerLoopServices(PlayerLoopServices{});
    }
    ~NullGfxDeviceTest() override
    {
        DestroyGfxDevice();
        // The fixture holds no earlier queries pointer, so this one is cleared rather than
        // restored.
        Nuvra::SetPlayerSettingsGraphicsQueries(nullptr);
        GetPlayerLoopHooks() = savedHooks;
        SetPlayerLoopServices(savedServices);
    }

    PlayerLoopHooks savedHooks;
    PlayerLoopServices savedServices;
};

TEST_F(NullGfxDeviceTest, GlobalDeviceIsCreatedOnceAndDestroyed)
{
    EXPECT_FALSE(IsGfxDeviceCreated());
    NullGfxDevice* device = CreateNullGfxDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(IsGfxDeviceCreated());
    EXPECT_EQ(&GetGfxDevice(), device);

    {
        ConsoleCapture capture;
        // A refused creation returns null, not the existing device, so the call cannot double as a
        // getter.
        EXPECT_EQ(CreateNullGfxDevice(), nullptr);
        EXPECT_FALSE(SetGfxDevice(device));
        const std::string& text = capture.Text();
        const std::string message = "A graphics device exists already";
        const size_t first = text.find(message);
        ASSERT_NE(first, std::string::npos);
        // Searching from first + 1 skips the match already found, so this needs a second message:
        // one from the create call and one from SetGfxDevice.
        EXPECT_NE(text.find(message, first + 1), std::string::npos);
    }
    EXPECT_EQ(&GetGfxDevice(), device);

    DestroyGfxDevice();
    EXPECT_FALSE(IsGfxDeviceCreated());
    DestroyGfxDevice(); // nothing left to destroy
    EXPECT_FALSE(IsGfxDeviceCreated());
}

TEST_F(NullGfxDeviceTest, CapabilitiesAreDefaultsWithoutADevice)
{
    // Held by reference through creation and destruction: the capabilities have to change in
    // place, and a copy would keep showing the defaults.
    const GraphicsCaps& caps = GetGraphicsCaps();
    auto expectDefaults = [&caps] {
        EXPECT_FALSE(caps.hasSRGBReadWrite);
        EXPECT_EQ(caps.maxTextureSize, 256);
        EXPECT_TRUE(caps.supportsTextureFormat[0]);
        EXPECT_TRUE(caps.supportsTextureFormat[21]);
        EXPECT_FALSE(caps.supportsTextureFormat[22]);
    };
    expectDefaults();
    CreateNullGfxDevice();
    EXPECT_TRUE(caps.hasSRGBReadWrite);
    EXPECT_EQ(caps.maxTextureSize, 4096);
    EXPECT_TRUE(caps.supportsTextureFormat[kTextureFormatCount - 1]);
    DestroyGfxDevice();
    expectDefaults();
}

TEST_F(NullGfxDeviceTest, FrameProtocolOnTheDevice)
{
    // Dereferenced at once because the fixture left no device behind; with one present the call
    // would return null.
    NullGfxDevice& device = *CreateNullGfxDevice();
    EXPECT_TRUE(device.IsValidState());
    EXPECT_TRUE(device.HandleInvalidState());
    EXPECT_FALSE(device.IsInsideFrame());

    device.BeginFrame();
    EXPECT_TRUE(device.IsInsideFrame());
    // Non-zero values make the reset visible, since the statistics are expected to read 0 further
    // down.
    device.GetFrameStats().drawCalls = 3;
    device.GetFrameStats().primitives = 12;
    device.GetFrameStats().vertices = 36;
    device.FinishFrame();
    device.EndFrame();
    EXPECT_FALSE(device.IsInsideFrame());
    device.FrameComplete(0);
    device.PresentFrame();
    device.FinishDynamicVBOFrame();
    device.ResetFrameStats();

    EXPECT_EQ(device.GetBegunFrameCount(), 1);
    EXPECT_EQ(device.GetFinishedFrameCount(), 1);
    EXPECT_EQ(device.GetCompletedFrameCount(), 1);
    EXPECT_EQ(device.GetPresentedFrameCount(), 1);
    EXPECT_EQ(device.GetDynamicVBOFrameEndCount(), 1);
    EXPECT_EQ(device.GetFrameStats().drawCalls, 0);
    EXPECT_EQ(device.GetFrameStats().primitives, 0);
    EXPECT_EQ(device.GetFrameStats().vertices, 0);

    EXPECT_FALSE(device.GetSRGBWrite());
    device.SetSRGBWrite(true);
    EXPECT_TRUE(device.GetSRGBWrite());
}

// At namespace level so that the lambda stored in the services can count without capturing
// anything.
int g_KeptEntryCalls = 0;

TEST_F(NullGfxDeviceTest, EachPlayerLoopFramePresentsOneFrameOnTheDevice)
{
    // Has to be set before InstallGfxDeviceServices, as the test shows that installing leaves this
    // entry alone.
    GetPlayerLoopServices().audioUpdate = [] { ++g_KeptEntryCalls; };
    g_KeptEntryCalls = 0;
    Nuvra::Behaviour::InitializeClass(); // the loop's update managers
    NullGfxDevice& device = *CreateNullGfxDevice();
    InstallGfxDeviceServices();
    // The flag starts out false, so it is turned on here; otherwise a loop that switched it off
    // and forgot to restore it would still pass.
    device.SetSRGBWrite(true);

    PlayerLoop();
    EXPECT_EQ(device.GetBegunFrameCount(), 1);
    EXPECT_EQ(device.GetFinishedFrameCount(), 1);
    EXPECT_EQ(device.GetCompletedFrameCount(), 1);
    EXPECT_EQ(device.GetPresentedFrameCount(), 1);
    EXPECT_EQ(device.GetDynamicVBOFrameEndCount(), 1);
    EXPECT_FALSE(device.IsInsideFrame());
    // The GUI overlay switched sRGB writes off and back.
    EXPECT_TRUE(device.GetSRGBWrite());
    // The install kept the entries of the other layers.
    EXPECT_EQ(g_KeptEntryCalls, 1);

    // Left over from outside a frame; the next loop has to bring it back to 0.
    device.GetFrameStats().drawCalls = 5;
    PlayerLoop();
    EXPECT_EQ(device.GetPresentedFrameCount(), 2);
    EXPECT_EQ(device.GetBegunFrameCount(), 2);
    EXPECT_EQ(device.GetFrameStats().drawCalls, 0);

    // Without a device the installed entries fall back and the frame still runs.
    DestroyGfxDevice();
    // The third loop, so the kept entry has run 3 times. The device reference now refers to a
    // destroyed object, and only globals are read from here on.
    PlayerLoop();
    EXPECT_EQ(g_KeptEntryCalls, 3);
    EXPECT_FALSE(IsInPlayerLoop());
    Nuvra::Behaviour::CleanupClass();
}

TEST_F(NullGfxDeviceTest, PlayerSettingsSeeTheDeviceAndItsSRGBSupport)
{
    RegisterObjectTestClasses();
    Nuvra::PlayerSettings settings(kMemBaseObject, kCreateObjectDefault);
    settings.Reset();
    // Asks for colour space 1. The effective value is 1 only while a device exists and
    // hasSRGBReadWrite is true, and 0 in the other states tried below.
    settings.m_ActiveColorSpace = 1;
    Nuvra::Object* texture = Nuvra::Object::Produce(TestThing::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    settings.defaultCursor = texture->GetInstanceID();

    // The default cursor is applied on load only while a device exists.
    auto cursorAppliedOnLoad = [&settings] {
        // Cleared before the load so an earlier cursor cannot count as applied, and again
        // afterwards so nothing leaks into the next check.
        Nuvra::CleanupCursorState();
        settings.OnAfterLoad(1);
        const bool applied = Nuvra::GetCursorState().cursorSet;
        Nuvra::CleanupCursorState();
        return applied;
    };

    InstallGfxDeviceServices();
    EXPECT_FALSE(cursorAppliedOnLoad());
    EXPECT_EQ(settings.GetEffectiveColorSpace(), 0);

    CreateNullGfxDevice();
    EXPECT_TRUE(cursorAppliedOnLoad());
    EXPECT_EQ(settings.GetEffectiveColorSpace(), 1);
    // Written straight into the global capabilities: the settings must read the flag on each
    // query, not remember the answer from the line before.
    GetGraphicsCaps().hasSRGBReadWrite = false;
    EXPECT_EQ(settings.GetEffectiveColorSpace(), 0);
    GetGraphicsCaps().hasSRGBReadWrite = true;

    DestroyGfxDevice();
    EXPECT_FALSE(cursorAppliedOnLoad());
    EXPECT_EQ(settings.GetEffectiveColorSpace(), 0);

    // Destroyed last because the settings refer to the texture by instance ID in each load above.
    DestroySingleObject(texture);
}
} // namespace
