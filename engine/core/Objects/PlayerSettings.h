// `Nuvra::PlayerSettings` (class 129 "PlayerSettings", base GlobalGameManager): the player options
// the build stored — names, screen orientation and auto-rotation, target resolution, rendering
// path and colour space, default cursor, preloaded assets, and the options of other platforms
// that this player stores and writes back but never reads.
//
// Owned by the object registry; current in manager-context slot 0 (`GetPlayerSettings`). Read at
// start-up and not changed afterwards. Main thread only. The graphics queries it needs come from
// the device layer (`SetPlayerSettingsGraphicsQueries`); without them there is no device and no
// sRGB support.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Strings/EngineString.h"

#include <cstdint>

class Transfer;

namespace Nuvra
{
struct PlayerSettingsGraphicsQueries
{
    bool (*isDeviceCreated)();
    // The device reads and writes sRGB textures and render targets.
    bool (*hasSRGBReadWrite)();
};

// Null removes both queries. The table is copied.
void SetPlayerSettingsGraphicsQueries(const PlayerSettingsGraphicsQueries* queries);

class PlayerSettings : public GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 129;
    // Aspect-ratio codes, the index into the aspect-ratio flags.
    enum AspectRatio
    {
        kAspectOthers = 0,
        kAspect4by3 = 1,
        kAspect5by4 = 2,
        kAspect16by10 = 3,
        kAspect16by9 = 4,
        kAspectRatioCount = 5,
    };

    PlayerSettings(MemLabel label, ObjectCreationMode mode);
    ~PlayerSettings() override;

    // Modes 1 and 2 with a graphics device apply the default cursor; others do nothing.
    void OnAfterLoad(int mode) override;
    // Rendering path clamped to 0-3, colour space to 0-1.
    void CheckConsistency() override;
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // ---- Operations PlayerSettings adds ----
    // 0 portrait, 1 portrait upside down, 2 landscape right, 3 landscape left; any other index
    // reports "orientation out of range" and answers false.
    bool IsAutorotationAllowed(int orientation) const;
    // The stored colour space when the device has sRGB read and write, else 0 (gamma).
    int32_t GetEffectiveColorSpace() const;
    int32_t GetMobileRenderingPath() const { return m_MobileRenderingPath; }
    bool GetSubmitAnalytics() const { return submitAnalytics; }
    // Class post-initialisation hook: the default cursor of the loaded player settings.
    static void ApplyDefaultCursor();
    // Class initialisation hook: the old names of renamed fields for the safe read.
    static void RegisterOldFieldNames();
    static void RegisterClassRecord();
    static void CleanupClass() {}

    bool GetAspectRatio(AspectRatio code) const { return m_AspectRatios[code]; }
    void SetAspectRatio(AspectRatio code, bool allowed) { m_AspectRatios[code] = allowed; }

    // The stored options, under their stored names.
    bool AndroidProfiler = false;
    int32_t defaultScreenOrientation = 0;
    int32_t targetDevice = 0;
    int32_t targetResolution = 0;
    bool useOnDemandResources = false;
    int32_t accelerometerFrequency = 0;
    EngineString companyName;
    EngineString productName;
    int32_t defaultCursor = 0;
    Vector2f cursorHotspot = Vector2f(0.0f, 0.0f);
    bool m_Reserved1 = false;
    int32_t defaultScreenWidth = 0;
    int32_t defaultScreenHeight = 0;
    int32_t defaultScreenWidthWeb = 0;
    int32_t defaultScreenHeightWeb = 0;
    int32_t m_RenderingPath = 0;
    int32_t m_MobileRenderingPath = 0;
    int32_t m_ActiveColorSpace = 0;
    bool m_MTRendering = false;
    bool m_MobileMTRendering = false;
    bool m_Stereoscopic3D = false;
    int32_t iosShowActivityIndicatorOnLoading = 0;
    int32_t androidShowActivityIndicatorOnLoading = 0;
    int32_t iosAppInBackgroundBehavior = 0;
    int32_t displayResolutionDialog = 0;
    bool iosAllowHTTPDownload = false;
    bool allowedAutorotateToPortrait = false;
    bool allowedAutorotateToPortraitUpsideDown = false;
    bool allowedAutorotateToLandscapeRight = false;
    bool allowedAutorotateToLandscapeLeft = false;
    bool useOSAutorotation = false;
    bool use32BitDisplayBuffer = false;
    bool disableDepthAndStencilBuffers = false;
    bool defaultIsFullScreen = false;
    bool defaultIsNativeResolution = false;
    bool runInBackground = false;
    bool captureSingleScreen = false;
    bool overrideIPodMusic = false;
    bool prepareIOSForRecording = false;
    bool submitAnalytics = false;
    bool usePlayerLog = false;
    bool bakeCollisionMeshes = false;
    bool forceSingleInstance = false;
    bool resizableWindow = false;
    bool m_Reserved2 = false;
    bool gpuSkinning = false;
    bool xboxPIXTextureCapture = false;
    bool xboxEnableAvatar = false;
    bool xboxEnableKinect = false;
    bool xboxEnableKinectAutoTracking = false;
    bool xboxEnableFitness = false;
    bool visibleInBackground = false;
    int32_t macFullscreenMode = 0;
    int32_t d3d9FullscreenMode = 0;
    int32_t d3d11FullscreenMode = 0;
    uint32_t xboxSpeechDB = 0;
    bool xboxEnableHeadOrientation = false;
    bool xboxEnableGuest = false;
    bool n3dsDisableStereoscopicView = false;
    bool n3dsEnableSharedListOpt = false;
    bool n3dsEnableVSync = false;
    int32_t xboxOneResolution = 0;
    int32_t ps3SplashScreen = 0;
    int32_t videoMemoryForVertexBuffers = 0;
    int32_t psp2PowerMode = 0;
    bool psp2AcquireBGM = false;
    int32_t wiiUTVResolution = 0;
    int32_t wiiUGamePadMSAA = 0;
    bool wiiUSupportsNunchuk = false;
    bool wiiUSupportsClassicController = false;
    bool wiiUSupportsBalanceBoard = false;
    bool wiiUSupportsMotionPlus = false;
    bool wiiUSupportsProController = false;
    bool wiiUAllowScreenCapture = false;
    int32_t wiiUControllerCount = 0;
    EngineString bundleIdentifier;
    EngineString bundleVersion;
    DynamicArray<int32_t> preloadedAssets;
    bool metroEnableIndependentInputSource = false;
    bool metroEnableLowLatencyPresentationAPI = false;
    bool xboxOneDisableKinectGpuReservation = false;
    bool virtualRealitySupported = false;
    EngineString cloudProjectId;
    EngineString projectName;
    EngineString organizationId;
    bool cloudEnabled = false;
    // Not stored: the page address the player was started from (empty here).
    EngineString absoluteURL;

private:
    void TransferAspectRatios(Transfer& transfer);

    bool m_AspectRatios[kAspectRatioCount];
};

// The manager of manager-context slot 0.
PlayerSettings& GetPlayerSettings();
// The same slot read raw: null before the global managers exist.
PlayerSettings* GetPlayerSettingsIfLoaded();
// The effective colour space, or -1 when no player settings are loaded.
int32_t GetActiveColorSpace();
} // namespace Nuvra
