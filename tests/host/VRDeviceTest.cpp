// The VR module and devices: the kind choice, device creation with its log line and hooks,
// switches and their refusals, the scene-load hook, the stereo eye and culling figures, and the
// engine's render services of the split device.
#include "host/PlayerStartup.h"
#include "host/VR/VRDevice.h"
#include "host/VR/VREngineRenderServices.h"
#include "host/VR/VRModule.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/core/Utilities/PlayerPrefsStore.h"
#include "engine/gfx/GraphicsSettings.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceCallbacks.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/serialize/assets/BuildSettings.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{
std::string gVRConsole;

int CaptureVRConsole(int, const char* format, va_list args)
{
    char text[1024];
    std::vsnprintf(text, sizeof(text), format, args);
    gVRConsole += text;
    return 1;
}

class VRMemoryPrefs : public PlayerPrefsStore
{
public:
    bool GetString(const std::string&, std::string&) const override { return false; }
    bool GetInt(const std::string& key, int& value) const override
    {
        auto found = ints.find(key);
        if (found == ints.end())
            return false;
        value = found->second;
        return true;
    }
    bool SetString(const std::string&, const std::string&) override { return true; }
    bool SetInt(const std::string& key, int value) override
    {
        ints[key] = value;
        return true;
    }
    bool Sync() override { return true; }
    std::map<std::string, int> ints;
};

class VRDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gVRConsole.clear();
        m_PreviousConsole = GetPrintfConsoleCallback();
        SetPrintfConsoleCallback(&CaptureVRConsole);
        PlayerPrefs::SetStore(&m_Prefs);
        SetManagerInContext(ManagerContext::kPlayerSettings, &m_Settings);
        SetManagerInContext(ManagerContext::kBuildSettings, &m_Build);
        SetPlayerPause(kPlayerRunning);
    }
    void TearDown() override
    {
        DestroyVRDevice();
        SetPlayerPause(kPlayerRunning);
        SetManagerInContext(ManagerContext::kBuildSettings, nullptr);
        SetManagerInContext(ManagerContext::kPlayerSettings, nullptr);
        PlayerPrefs::SetStore(nullptr);
        SetPrintfConsoleCallback(m_PreviousConsole);
    }
    void Configure(bool vrSupported, bool stereo)
    {
        m_Settings.virtualRealitySupported = vrSupported;
        m_Settings.m_Stereoscopic3D = stereo;
    }

    PrintfConsoleCallback m_PreviousConsole = nullptr;
    VRMemoryPrefs m_Prefs;
    Nuvra::PlayerSettings m_Settings{kMemBaseObject, kCreateObjectDefault};
    Nuvra::BuildSettings m_Build{kMemBaseObject, kCreateObjectDefault};
};

// A null device that writes down what it is told of the player's pause.
class PauseRecordingDevice : public VRDeviceNull
{
public:
    explicit PauseRecordingDevice(std::vector<bool>& told) : m_Told(told) {}
    void SetPaused(bool paused) override { m_Told.push_back(paused); }

private:
    std::vector<bool>& m_Told;
};
} // namespace

TEST_F(VRDeviceTest, TheDeviceIsToldOfEveryPauseChangeOnly)
{
    std::vector<bool> told;
    InstallVRDevice(std::make_unique<PauseRecordingDevice>(told));
    SetPlayerPause(kPlayerPaused);
    SetPlayerPause(kPlayerPaused); // no change
    SetPlayerPause(kPlayerRunning);
    SetPlayerPause(1); // not a pause state
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    // Without a device a change tells nobody and the state is kept.
    DestroyVRDevice();
    SetPlayerPause(kPlayerPaused);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused);
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(VRDeviceTest, TheKindFollowsSettingsAndThePreference)
{
    struct Case
    {
        bool vr;
        bool stereo;
        int preference; // -1: missing
        int kind;
        const char* log;
    };
    const Case cases[] = {
        {false, false, -1, kVRDeviceNone, ""},
        {true, false, -1, kVRDeviceOculus, ""},
        {false, true, 0, kVRDeviceNone, ""},
        {true, true, 0, kVRDeviceOculus, ""},
        {false, true, -1, kVRDeviceStereo, "[VRDevice] Successfully created device stereo.\n"},
        {false, true, 1, kVRDeviceStereo, "[VRDevice] Successfully created device stereo.\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.vr) + std::to_string(c.stereo) + std::to_string(c.preference));
        Configure(c.vr, c.stereo);
        m_Prefs.ints.clear();
        if (c.preference >= 0)
            m_Prefs.ints["Screenmanager Stereo 3D"] = c.preference;
        gVRConsole.clear();
        const int kind = ChooseVRDeviceKind();
        EXPECT_EQ(kind, c.kind);
        CreateVRDevice(kind);
        EXPECT_EQ(gVRConsole, c.log);
        ASSERT_NE(GetVRDevice(), nullptr);
        EXPECT_EQ(GetIVRDevice(), GetVRDevice());
        const bool stereoDevice = c.kind == kVRDeviceStereo;
        EXPECT_EQ(GetVRDevice()->GetKind(), stereoDevice ? kVRDeviceStereo : kVRDeviceNone);
        EXPECT_EQ(GetPlayerLoopHooks().vrEndOfFrame != nullptr, stereoDevice);
        EXPECT_FALSE(GetVRDevice()->IsStereoRenderingActive()); // no stereoscopic display here
    }
    DestroyVRDevice();
    EXPECT_EQ(GetIVRDevice(), nullptr);
    EXPECT_EQ(GetPlayerLoopHooks().vrAfterLateUpdate, nullptr);
}

TEST_F(VRDeviceTest, StereoEyesSitHalfTheSeparationApart)
{
    CreateVRDevice(kVRDeviceStereo);
    VRCameraView camera;
    camera.worldToCamera.SetIdentity();
    camera.worldToCamera.Get(0, 3) = 1.0f;
    camera.projection.SetIdentity();
    camera.stereoSeparation = 0.064f;
    camera.fieldOfView = 90.0f;
    camera.aspect = 2.0f;
    GetVRDevice()->SetupCamera(&camera);
    auto* stereo = static_cast<VRDeviceStereo*>(GetVRDevice());
    EXPECT_FLOAT_EQ(stereo->GetWorldToEye(0).Get(0, 3), 1.0f + 0.032f);
    EXPECT_FLOAT_EQ(stereo->GetWorldToEye(1).Get(0, 3), 1.0f - 0.032f);
    const VREyeParameters left = stereo->GetEyeParameters(0);
    EXPECT_NEAR(left.position.x, -(1.0f + 0.032f), 1e-6);
    EXPECT_FLOAT_EQ(left.fieldOfView, 90.0f);
    EXPECT_FLOAT_EQ(left.aspect, 2.0f);

    // The combined frustum: the view pulled back by separation / 2 / tan(fov / 2).
    Matrix4x4f view;
    Matrix4x4f projection;
    float offset = 0;
    stereo->GetCullingParameters(view, projection, offset);
    EXPECT_FLOAT_EQ(offset, -0.064f);
    EXPECT_NEAR(view.Get(2, 3), 0.032f, 1e-6);

    gVRConsole.clear();
    camera.stereoMirrorMode = 1;
    stereo->FinishCamera();
    EXPECT_EQ(gVRConsole, "StereoMirrorMode not yet supported with Stereo renderer.\n");
}

TEST_F(VRDeviceTest, SwitchesNeedSupportAndWaitWhilePaused)
{
    Configure(false, false);
    CreateVRDevice(ChooseVRDeviceKind());
    gVRConsole.clear();
    RequestVRDeviceSwitch(kVRDeviceStereo, false);
    EXPECT_NE(gVRConsole.find("Virtual Reality is not supported in this project. Enable Virtual Reality Supported in "
                              "Player Settings."),
              std::string::npos);
    EXPECT_FALSE(IsVRDeviceSwitchPending());

    Configure(true, false);
    RequestVRDeviceSwitch(7, true);
    EXPECT_FALSE(IsVRDeviceSwitchPending());
    RequestVRDeviceSwitch(kVRDeviceNone, false); // the current kind
    EXPECT_FALSE(IsVRDeviceSwitchPending());
    GetVRDevice()->RequestReset(); // forced: the same kind again
    EXPECT_TRUE(IsVRDeviceSwitchPending());

    RequestVRDeviceSwitch(kVRDeviceStereo, false);
    SetPlayerPause(kPlayerPaused);
    PerformPendingVRSwitch();
    EXPECT_TRUE(IsVRDeviceSwitchPending());
    EXPECT_EQ(GetVRDevice()->GetKind(), kVRDeviceNone);
    SetPlayerPause(kPlayerRunning);
    // It also waits while the graphics device is the null device.
    ASSERT_NE(CreateNullGfxDevice(), nullptr);
    PerformPendingVRSwitch();
    EXPECT_TRUE(IsVRDeviceSwitchPending());
    DestroyGfxDevice();
    GetPlayerLoopHooks().vrFrameStart = nullptr;
    InstallVRModule();
    CallPlayerLoopHook(GetPlayerLoopHooks().vrFrameStart);
    EXPECT_FALSE(IsVRDeviceSwitchPending());
    EXPECT_EQ(GetVRDevice()->GetKind(), kVRDeviceStereo);
    GetPlayerLoopHooks().vrFrameStart = nullptr;
}

TEST_F(VRDeviceTest, SceneLoadsSwitchWithinTheLoad)
{
    Configure(false, false);
    CreateVRDevice(ChooseVRDeviceKind());
    Configure(false, true); // the chosen kind is now "stereo"
    VRSceneLoaded(1);
    EXPECT_EQ(GetVRDevice()->GetKind(), kVRDeviceNone);
    VRSceneLoaded(2);
    EXPECT_EQ(GetVRDevice()->GetKind(), kVRDeviceStereo);
    EXPECT_FALSE(IsVRDeviceSwitchPending());
    EXPECT_TRUE(GetVRDevice()->IsActive());

    // The same kind again only activates.
    VRDevice* device = GetVRDevice();
    VRSceneLoaded(4);
    EXPECT_EQ(GetVRDevice(), device);
}

// Installed, the module makes the chosen device just before the graphics device, switches through
// the scene-loaded list and destroys the device at engine clean-up; installing twice registers
// each hook once.
TEST_F(VRDeviceTest, TheModuleFollowsTheEngineLists)
{
    InstallVRModule();
    const uint32_t creationHooks = GetEngineCallbacks().beforeGfxDeviceCreated().count;
    InstallVRModule();
    EXPECT_EQ(GetEngineCallbacks().beforeGfxDeviceCreated().count, creationHooks);
    Configure(false, true);
    DestroyVRDevice();
    GetEngineCallbacks().beforeGfxDeviceCreated().Invoke();
    ASSERT_NE(GetVRDevice(), nullptr);
    EXPECT_EQ(GetVRDevice()->GetKind(), kVRDeviceStereo);
    Configure(false, false);
    InvokeSceneLoaded(GetGlobalCallbacks().sceneLoaded, 0, nullptr, 2);
    EXPECT_EQ(GetVRDevice()->GetKind(), kVRDeviceNone);
    GetEngineCallbacks().afterEngineGraphicsStart().Invoke();
    GetEngineCallbacks().engineCleanupStart().Invoke();
    EXPECT_EQ(GetVRDevice(), nullptr);
}

// The engine's render services on the null device: pool textures of the size asked for, made
// lazily, back in the pool on release; no composition without the stereo blit material.
TEST_F(VRDeviceTest, TheEngineServicesUseThePoolAndNeedTheStereoBlitMaterial)
{
    ASSERT_NE(CreateNullGfxDevice(), nullptr);
    Nuvra::RenderBufferManager& pool = Nuvra::GetRenderBufferManager();
    auto* texture = static_cast<Nuvra::RenderTexture*>(VRGetEngineTempBuffer(32, 16));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 32);
    EXPECT_EQ(texture->GetHeight(), 16);
    EXPECT_FALSE(texture->IsCreated()) << "made on the device when the eye is first rendered";
    EXPECT_EQ(pool.GetTakenCount(), 1);
    VRReleaseEngineTempBuffer(texture);
    VRReleaseEngineTempBuffer(nullptr);
    EXPECT_EQ(pool.GetTakenCount(), 0);
    EXPECT_EQ(pool.GetFreeCount(), 1);

    // No graphics settings, settings without the material, a reference that is no material.
    EXPECT_FALSE(VRCompositeEngineSideBySide(texture, texture));
    VRMirrorEngineBlit(texture, texture);
    Nuvra::GraphicsSettings settings{kMemBaseObject, kCreateObjectDefault};
    SetManagerInContext(ManagerContext::kGraphicsSettings, &settings);
    EXPECT_FALSE(VRCompositeEngineSideBySide(texture, texture));
    settings.SetStereoBlitMaterial(texture->GetInstanceID());
    EXPECT_EQ(settings.GetStereoBlitMaterial(), nullptr) << "not a material";
    EXPECT_FALSE(settings.StereoMirrorBlit(texture, texture));

    // With a material (without a shader: no pass to draw) the composition happens and the
    // device's sRGB write is as before afterwards.
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(nullptr, 0);
    ASSERT_NE(material, nullptr);
    settings.SetStereoBlitMaterial(material->GetInstanceID());
    for (const bool sRGBWrite : {true, false})
    {
        GetGfxDevice().SetSRGBWrite(sRGBWrite);
        EXPECT_TRUE(VRCompositeEngineSideBySide(texture, nullptr));
        EXPECT_EQ(GetGfxDevice().GetSRGBWrite(), sRGBWrite);
    }
    DestroySingleObject(material);
    EXPECT_FALSE(VRCompositeEngineSideBySide(texture, texture)) << "the material is gone";
    SetManagerInContext(ManagerContext::kGraphicsSettings, nullptr);
    pool.Cleanup();
    DestroyGfxDevice();
}

namespace
{
// Records the stereo targets selected and the render-target re-applies.
class StereoRecordingDevice : public NullGfxDevice
{
public:
    void SetStereoTarget(int eye) override { targets.push_back(eye); }
    void ReapplyRenderTargets() override { ++reapplies; }
    std::vector<int> targets;
    int reapplies = 0;
};
} // namespace

// The stereo device selects each eye's stereo target as the camera renders the eyes, and a
// device going away has the graphics device put its render targets back.
TEST_F(VRDeviceTest, TheStereoDeviceSelectsTheEyesTargetsAndItsDestructionReappliesTheTargets)
{
    void* memory = AllocateMemory(sizeof(StereoRecordingDevice), alignof(StereoRecordingDevice), kMemGfxDevice);
    auto* recording = new (memory) StereoRecordingDevice();
    ASSERT_TRUE(SetGfxDevice(recording));
    CreateVRDevice(kVRDeviceStereo);
    recording->reapplies = 0;
    VRCameraView camera;
    IVRDevice* vr = GetIVRDevice();
    ASSERT_EQ(vr, GetVRDevice());
    vr->SetupCamera(&camera);
    for (const int eye : {0, 1, 0})
        vr->SetRenderEye(eye);
    EXPECT_EQ(recording->targets, (std::vector<int>{0, 1, 0}));

    DestroyVRDevice();
    EXPECT_EQ(recording->reapplies, 1);
    EXPECT_EQ(GetIVRDevice(), nullptr);
    DestroyGfxDevice();
    DestroyVRDevice(); // without a graphics device nothing is re-applied
}

// The module's graphics calls sit in the graphics device's teardown and recreation lists, once.
TEST_F(VRDeviceTest, TheModuleFollowsGraphicsDeviceTeardownAndRecreation)
{
    GfxDeviceCallbackLists& lists = GetGfxDeviceCallbacks();
    InstallVRModule();
    const uint32_t teardown = lists.BeforeDeviceTeardown().count;
    const uint32_t recreated = lists.AfterDeviceRecreated().count;
    EXPECT_GE(teardown, 1u);
    EXPECT_GE(recreated, 1u);
    InstallVRModule();
    EXPECT_EQ(lists.BeforeDeviceTeardown().count, teardown);
    EXPECT_EQ(lists.AfterDeviceRecreated().count, recreated);
    // Fired, the device gets its calls and stays.
    CreateVRDevice(kVRDeviceSplit);
    VRDevice* device = GetVRDevice();
    lists.BeforeDeviceTeardown().Invoke();
    lists.AfterDeviceRecreated().Invoke();
    EXPECT_EQ(GetVRDevice(), device);
    GetPlayerLoopHooks().vrFrameStart = nullptr;
}
