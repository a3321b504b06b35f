/*
 * Holds the stored player options: gives them defaults, reads and writes them in a fixed order,
 * and answers questions that depend on the graphics device. `Reset` sets the working defaults,
 * `TransferFields` replaces them with stored values, and `OnAfterLoad` passes on the cursor once a
 * device exists. Device questions go through a file-wide table of two function pointers, where
 * null counts as no. The current object is found through the manager-context slot, and a static
 * initialiser registers the colour-space query that reads it.
 */
#include "engine/core/Objects/PlayerSettings.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/ColorSpaceQuery.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DefaultCursor.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"

namespace Nuvra
{
namespace
{
constexpr int32_t kTransferVersion = 7;

// Zero-initialised, so both pointers start null and each use tests its pointer first.
PlayerSettingsGraphicsQueries g_GraphicsQueries = {};

bool IsDeviceCreated()
{
    return g_GraphicsQueries.isDeviceCreated != nullptr && g_GraphicsQueries.isDeviceCreated();
}

void Int(Transfer& transfer, const char* name, int32_t& value, bool align = false)
{
    TransferField(transfer, name, value);
    if (align)
        transfer.Align();
}

// Bools follow one another without padding until a call passes `align`: `m_MTRendering`,
// `m_MobileMTRendering` and `m_Stereoscopic3D` share one alignment step after the third.
void Bool(Transfer& transfer, const char* name, bool& value, bool align = false)
{
    TransferField(transfer, name, value);
    if (align)
        transfer.Align();
}

// Stored 2 means 0 and stored 1 means 6; a write stores the value before the conversion.
void ConvertTargetResolution(int32_t& value)
{
    // The results 0 and 6 match neither test, so converting an already converted value changes
    // nothing.
    if (value == 2)
        value = 0;
    else if (value == 1)
        value = 6;
}
} // namespace

void SetPlayerSettingsGraphicsQueries(const PlayerSettingsGraphicsQueries* queries)
{
    g_GraphicsQueries = queries != nullptr ? *queries : PlayerSettingsGraphicsQueries{};
}

PlayerSettings::PlayerSettings(MemLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), preloadedAssets(kMemDynamicArray)
{
    // `m_AspectRatios` has no default member initialiser, so this loop gives the flags their first
    // values. `Reset` does not touch them; they stay true until a transfer or `SetAspectRatio`
    // changes them.
    for (bool& allowed : m_AspectRatios)
        allowed = true;
}

PlayerSettings::~PlayerSettings() = default;

// Puts the working defaults over the zeros of the member initialisers. It leaves the company,
// product and project names, the cloud and organisation ids, `preloadedAssets`, `ps3SplashScreen`,
// the reserved flags and the aspect-ratio flags as they are, so calling it on a loaded object does
// not clear those.
void PlayerSettings::Reset()
{
    GlobalGameManager::Reset();
    AndroidProfiler = false;
    defaultScreenOrientation = 4;
    targetDevice = 2;
    targetResolution = 0;
    useOnDemandResources = false;
    accelerometerFrequency = 60;
    defaultCursor = 0;
    cursorHotspot = Vector2f(0.0f, 0.0f);
    defaultScreenWidth = 1024;
    defaultScreenHeight = 768;
    defaultScreenWidthWeb = 960;
    defaultScreenHeightWeb = 600;
    m_RenderingPath = 1;
    m_MobileRenderingPath = 1;
    m_ActiveColorSpace = 0;
    m_MTRendering = true;
    m_MobileMTRendering = false;
    m_Stereoscopic3D = false;
    iosShowActivityIndicatorOnLoading = -1;
    androidShowActivityIndicatorOnLoading = -1;
    iosAppInBackgroundBehavior = 0;
    displayResolutionDialog = 1;
    iosAllowHTTPDownload = true;
    allowedAutorotateToPortrait = true;
    allowedAutorotateToPortraitUpsideDown = true;
    allowedAutorotateToLandscapeRight = true;
    allowedAutorotateToLandscapeLeft = true;
    useOSAutorotation = true;
    use32BitDisplayBuffer = true;
    disableDepthAndStencilBuffers = false;
    defaultIsFullScreen = true;
    defaultIsNativeResolution = true;
    runInBackground = false;
    captureSingleScreen = false;
    overrideIPodMusic = false;
    prepareIOSForRecording = false;
    submitAnalytics = true;
    usePlayerLog = true;
    bakeCollisionMeshes = false;
    forceSingleInstance = false;
    resizableWindow = false;
    gpuSkinning = false;
    xboxPIXTextureCapture = false;
    xboxEnableAvatar = false;
    xboxEnableKinect = false;
    xboxEnableKinectAutoTracking = false;
    xboxEnableFitness = false;
    visibleInBackground = false;
    macFullscreenMode = 2;
    d3d9FullscreenMode = 1;
    d3d11FullscreenMode = 1;
    xboxSpeechDB = 0;
    xboxEnableHeadOrientation = false;
    xboxEnableGuest = false;
    n3dsDisableStereoscopicView = false;
    n3dsEnableSharedListOpt = true;
    n3dsEnableVSync = false;
    xboxOneResolution = 0;
    videoMemoryForVertexBuffers = 0;
    psp2PowerMode = 0;
    psp2AcquireBGM = true;
    wiiUTVResolution = 0;
    wiiUGamePadMSAA = 1;
    wiiUSupportsNunchuk = false;
    wiiUSupportsClassicController = false;
    wiiUSupportsBalanceBoard = false;
    wiiUSupportsMotionPlus = false;
    wiiUSupportsProController = false;
    wiiUAllowScreenCapture = true;
    wiiUControllerCount = 0;
    bundleIdentifier = "com.Company.ProductName";
    bundleVersion = "1.0";
    metroEnableIndependentInputSource = false;
    metroEnableLowLatencyPresentationAPI = false;
    xboxOneDisableKinectGpuReservation = false;
    virtualRealitySupported = false;
    cloudEnabled = false;
}

// Limits values that stored data may hold out of range: a rendering path of 7 becomes 3 and -2
// becomes 0, a colour space of 5 becomes 1. `GetEffectiveColorSpace` has no range check of its own
// and relies on this. `m_MobileRenderingPath` is not limited here, so its readers get the stored
// number.
void PlayerSettings::CheckConsistency()
{
    m_RenderingPath = m_RenderingPath < 0 ? 0 : (m_RenderingPath > 3 ? 3 : m_RenderingPath);
    m_ActiveColorSpace = m_ActiveColorSpace < 0 ? 0 : (m_ActiveColorSpace > 1 ? 1 : m_ActiveColorSpace);
}

void PlayerSettings::OnAfterLoad(int mode)
{
    // The device is asked only for modes 1 and 2. If it does not exist yet, nothing is noted for
    // later; `ApplyDefaultCursor` is the other path that sets the cursor.
    if ((mode != 1 && mode != 2) || !IsDeviceCreated())
        return;
    SetDefaultCursor(PPtrBase::Dereference(defaultCursor), cursorHotspot.x, cursorHotspot.y);
}

// Stores the five flags as one nested field. The stored order differs from the enum: "4:3" comes
// first but has index 1, and "Others" comes last but has index 0. Keep indexing by the enum names,
// as a loop from 0 to 4 would pair values with the wrong entries.
void PlayerSettings::TransferAspectRatios(Transfer& transfer)
{
    // When the field cannot be opened, the flags keep their values and `EndField` is skipped,
    // because it pairs with a successful `BeginField`.
    if (!transfer.BeginField("m_SupportedAspectRatios", "AspectRatios", 0))
        return;
    TransferField(transfer, "4:3", m_AspectRatios[kAspect4by3]);
    TransferField(transfer, "5:4", m_AspectRatios[kAspect5by4]);
    TransferField(transfer, "16:10", m_AspectRatios[kAspect16by10]);
    TransferField(transfer, "16:9", m_AspectRatios[kAspect16by9]);
    TransferField(transfer, "Others", m_AspectRatios[kAspectOthers]);
    transfer.Align();
    transfer.EndField();
}

// One pass serves reading and writing, so the sequence of calls, the names and the align flags
// together form the stored layout. Moving a field or dropping an `align` shifts what a sequential
// read finds after it. Members are passed by reference and overwritten in place on a read.
void PlayerSettings::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    transfer.SetVersion(kTransferVersion);
    Bool(transfer, "AndroidProfiler", AndroidProfiler, true);
    Int(transfer, "defaultScreenOrientation", defaultScreenOrientation);
    Int(transfer, "targetDevice", targetDevice);
    Int(transfer, "targetResolution", targetResolution);
    // Has to follow the transfer: on a read it converts the value just loaded, so a stored 1 ends
    // up as 6 in memory.
    ConvertTargetResolution(targetResolution);
    Bool(transfer, "useOnDemandResources", useOnDemandResources, true);
    Int(transfer, "accelerometerFrequency", accelerometerFrequency, true);
    TransferField(transfer, "companyName", companyName);
    TransferField(transfer, "productName", productName);
    TransferPPtr(transfer, "defaultCursor", "PPtr<Texture2D>", defaultCursor);
    TransferVector2f(transfer, "cursorHotspot", cursorHotspot);
    // Nothing here uses the value; it is carried along so that the fields after it keep their
    // place in the layout.
    Bool(transfer, "m_Reserved1", m_Reserved1, true);
    Int(transfer, "defaultScreenWidth", defaultScreenWidth);
    Int(transfer, "defaultScreenHeight", defaultScreenHeight);
    Int(transfer, "defaultScreenWidthWeb", defaultScreenWidthWeb);
    Int(transfer, "defaultScreenHeightWeb", defaultScreenHeightWeb);
    Int(transfer, "m_RenderingPath", m_RenderingPath);
    Int(transfer, "m_MobileRenderingPath", m_MobileRenderingPath);
    Int(transfer, "m_ActiveColorSpace", m_ActiveColorSpace);
    Bool(transfer, "m_MTRendering", m_MTRendering);
    Bool(transfer, "m_MobileMTRendering", m_MobileMTRendering);
    Bool(transfer, "m_Stereoscopic3D", m_Stereoscopic3D, true);
    Int(transfer, "iosShowActivityIndicatorOnLoading", iosShowActivityIndicatorOnLoading);
    Int(transfer, "androidShowActivityIndicatorOnLoading", androidShowActivityIndicatorOnLoading);
    Int(transfer, "iosAppInBackgroundBehavior", iosAppInBackgroundBehavior);
    Int(transfer, "displayResolutionDialog", displayResolutionDialog);
    Bool(transfer, "iosAllowHTTPDownload", iosAllowHTTPDownload);
    Bool(transfer, "allowedAutorotateToPortrait", allowedAutorotateToPortrait);
    Bool(transfer, "allowedAutorotateToPortraitUpsideDown", allowedAutorotateToPortraitUpsideDown);
    Bool(transfer, "allowedAutorotateToLandscapeRight", allowedAutorotateToLandscapeRight);
    Bool(transfer, "allowedAutorotateToLandscapeLeft", allowedAutorotateToLandscapeLeft);
    Bool(transfer, "useOSAutorotation", useOSAutorotation);
    Bool(transfer, "use32BitDisplayBuffer", use32BitDisplayBuffer);
    Bool(transfer, "disableDepthAndStencilBuffers", disableDepthAndStencilBuffers, true);
    Bool(transfer, "defaultIsFullScreen", defaultIsFullScreen);
    Bool(transfer, "defaultIsNativeResolution", defaultIsNativeResolution);
    Bool(transfer, "runInBackground", runInBackground);
    Bool(transfer, "captureSingleScreen", captureSingleScreen);
    // This stored name and the next contain spaces and differ from the member names; it is the
    // stored spelling that has to stay.
    Bool(transfer, "Override IPod Music", overrideIPodMusic);
    Bool(transfer, "Prepare IOS For Recording", prepareIOSForRecording);
    Bool(transfer, "submitAnalytics", submitAnalytics);
    Bool(transfer, "usePlayerLog", usePlayerLog);
    Bool(transfer, "bakeCollisionMeshes", bakeCollisionMeshes);
    Bool(transfer, "forceSingleInstance", forceSingleInstance);
    Bool(transfer, "resizableWindow", resizableWindow);
    Bool(transfer, "m_Reserved2", m_Reserved2);
    Bool(transfer, "gpuSkinning", gpuSkinning);
    Bool(transfer, "xboxPIXTextureCapture", xboxPIXTextureCapture);
    Bool(transfer, "xboxEnableAvatar", xboxEnableAvatar);
    Bool(transfer, "xboxEnableKinect", xboxEnableKinect);
    Bool(transfer, "xboxEnableKinectAutoTracking", xboxEnableKinectAutoTracking);
    Bool(transfer, "xboxEnableFitness", xboxEnableFitness);
    Bool(transfer, "visibleInBackground", visibleInBackground, true);
    Int(transfer, "macFullscreenMode", macFullscreenMode);
    Int(transfer, "d3d9FullscreenMode", d3d9FullscreenMode);
    Int(transfer, "d3d11FullscreenMode", d3d11FullscreenMode, true);
    TransferField(transfer, "xboxSpeechDB", xboxSpeechDB);
    Bool(transfer, "xboxEnableHeadOrientation", xboxEnableHeadOrientation);
    Bool(transfer, "xboxEnableGuest", xboxEnableGuest, true);
    Bool(transfer, "n3dsDisableStereoscopicView", n3dsDisableStereoscopicView);
    Bool(transfer, "n3dsEnableSharedListOpt", n3dsEnableSharedListOpt);
    Bool(transfer, "n3dsEnableVSync", n3dsEnableVSync, true);
    Int(transfer, "xboxOneResolution", xboxOneResolution, true);
    TransferPPtr(transfer, "ps3SplashScreen", "PPtr<Texture2D>", ps3SplashScreen);
    Int(transfer, "videoMemoryForVertexBuffers", videoMemoryForVertexBuffers);
    Int(transfer, "psp2PowerMode", psp2PowerMode);
    Bool(transfer, "psp2AcquireBGM", psp2AcquireBGM, true);
    Int(transfer, "wiiUTVResolution", wiiUTVResolution);
    Int(transfer, "wiiUGamePadMSAA", wiiUGamePadMSAA);
    Bool(transfer, "wiiUSupportsNunchuk", wiiUSupportsNunchuk);
    Bool(transfer, "wiiUSupportsClassicController", wiiUSupportsClassicController);
    Bool(transfer, "wiiUSupportsBalanceBoard", wiiUSupportsBalanceBoard);
    Bool(transfer, "wiiUSupportsMotionPlus", wiiUSupportsMotionPlus);
    Bool(transfer, "wiiUSupportsProController", wiiUSupportsProController);
    Bool(transfer, "wiiUAllowScreenCapture", wiiUAllowScreenCapture, true);
    Int(transfer, "wiiUControllerCount", wiiUControllerCount);
    TransferAspectRatios(transfer);
    TransferField(transfer, "bundleIdentifier", bundleIdentifier);
    TransferField(transfer, "bundleVersion", bundleVersion);
    TransferPPtrArray(transfer, "preloadedAssets", "PPtr<Object>", preloadedAssets);
    Bool(transfer, "metroEnableIndependentInputSource", metroEnableIndependentInputSource);
    Bool(transfer, "metroEnableLowLatencyPresentationAPI", metroEnableLowLatencyPresentationAPI);
    Bool(transfer, "xboxOneDisableKinectGpuReservation", xboxOneDisableKinectGpuReservation, true);
    Bool(transfer, "virtualRealitySupported", virtualRealitySupported, true);
    transfer.Align();
    TransferField(transfer, "cloudProjectId", cloudProjectId);
    TransferField(transfer, "projectName", projectName);
    TransferField(transfer, "organizationId", organizationId);
    Bool(transfer, "cloudEnabled", cloudEnabled);
}

bool PlayerSettings::IsAutorotationAllowed(int orientation) const
{
    switch (orientation)
    {
    case 0: return allowedAutorotateToPortrait;
    case 1: return allowedAutorotateToPortraitUpsideDown;
    case 2: return allowedAutorotateToLandscapeRight;
    case 3: return allowedAutorotateToLandscapeLeft;
    // After `Reset`, `defaultScreenOrientation` is 4, so passing it here unmapped reports the
    // error and answers false.
    default:
        NUVRA_ERROR_MSG("orientation out of range");
        return false;
    }
}

// The device is asked anew on each call, so the answer can change once the queries are installed:
// a stored 1 gives 0 before that, and 1 when the device reports sRGB support.
int32_t PlayerSettings::GetEffectiveColorSpace() const
{
    const bool srgb = g_GraphicsQueries.hasSRGBReadWrite != nullptr && g_GraphicsQueries.hasSRGBReadWrite();
    return srgb ? m_ActiveColorSpace : 0;
}

// Static, so it takes the settings from the manager slot and does nothing while that is empty.
// Unlike `OnAfterLoad`, it does not ask whether a device exists.
void PlayerSettings::ApplyDefaultCursor()
{
    const PlayerSettings* settings = GetPlayerSettingsIfLoaded();
    if (settings == nullptr)
        return;
    SetDefaultCursor(PPtrBase::Dereference(settings->defaultCursor), settings->cursorHotspot.x,
                     settings->cursorHotspot.y);
}

// Each entry gives the class, the old name and the new one, so data with `iPhoneBundleVersion` can
// fill `bundleVersion`. `TransferFields` uses the new names alone; renaming a stored field there
// needs a matching entry here for old data to be found by name.
void PlayerSettings::RegisterOldFieldNames()
{
    RegisterAllowNameConversion("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterAllowNameConversion("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb");
    RegisterAllowNameConversion("PlayerSettings", "iPhoneBundleIdentifier", "bundleIdentifier");
    RegisterAllowNameConversion("PlayerSettings", "iPhoneBundleVersion", "bundleVersion");
    RegisterAllowNameConversion("PlayerSettings", "enableHWStatistics", "submitAnalytics");
    RegisterAllowNameConversion("PlayerSettings", "firstStreamedLevelWithResources",
                                "firstStreamedSceneWithResources");
}

void PlayerSettings::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "PlayerSettings", int32_t(sizeof(PlayerSettings)), &ProduceObjectOfClass<PlayerSettings>,
                          false);
}

// Dereferences without a test, so call it only once the slot is filled; code that may run earlier
// uses `GetPlayerSettingsIfLoaded`.
PlayerSettings& GetPlayerSettings()
{
    return *GetPlayerSettingsIfLoaded();
}

// The cast is unchecked: the slot must hold a `PlayerSettings` or null, and null stays null
// through it.
PlayerSettings* GetPlayerSettingsIfLoaded()
{
    return static_cast<PlayerSettings*>(GetManagerPtrFromContext(ManagerContext::kPlayerSettings));
}

namespace
{
// A plain function, because the maths query is registered as a function pointer. -1 keeps "no
// settings" apart from 0, which is a real colour space.
int SettingsColorSpace()
{
    const PlayerSettings* settings = GetPlayerSettingsIfLoaded();
    return settings != nullptr ? settings->GetEffectiveColorSpace() : -1;
}

// The colour-space query of the core maths answers from the loaded settings from the start, so a
// source that sees only that query and one that sees this file's agree.
[[maybe_unused]] const bool kSettingsColorSpaceRegistered = (::SetSettingsColorSpaceQuery(&SettingsColorSpace), true);
} // namespace

// The `::` is needed: without it the name would find this function, which would then call itself
// without end. The call goes to the maths query, which reaches `SettingsColorSpace` and from there
// `GetEffectiveColorSpace`.
int32_t GetActiveColorSpace()
{
    return ::GetActiveColorSpace();
}
} // namespace Nuvra
