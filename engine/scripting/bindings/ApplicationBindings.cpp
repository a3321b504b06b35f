// NuvraEngine.Application, SystemInfo, iOS.Device and Profiler internal calls, with this Linux
// player's device facts (uname, sysconf) where the host gives none and the graphics facts of the
// capability record (its defaults before a graphics device exists).
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Files/FileEnumerationRecord.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Files/LocalFileSystemiPhone.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Utilities/ApplicationFolders.h"
#include "engine/gfx/ScreenshotCapture.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "engine/serialize/assets/BuildSettings.h"

#include <fstream>
#include <string>
#include <sys/utsname.h>
#include <unistd.h>

namespace Scripting::Bindings
{
namespace
{
// Scripts read this number through Application.platform whatever uname reports, so script code
// that branches on the platform takes its iPhone path here, although the fallback facts below come
// from Linux.
constexpr int32_t kPlatformIPhonePlayer = 8;
// The length is handed over in bytes, not characters: a text holding only "é" has size 2 in UTF-8.
// Because the size is explicit, the string's end does not depend on a terminating zero.
ScriptingStringPtr ManagedText(const std::string& text)
{
    return CreateScriptingString(text.data(), static_cast<int32_t>(text.size()));
}

// Quitting is a request: this sets a flag on the input manager and returns to the calling script,
// so the statements after Quit still run. With no input manager the request is dropped.
void ApplicationQuit()
{
    if (Nuvra::InputManager* input = Nuvra::GetInputManagerPtr())
        input->SetShouldQuit(true);
}
// Constant, because scripts of a player run in play mode for their whole life; ApplicationIsEditor
// is the fixed opposite.
int32_t ApplicationIsPlaying()
{
    return 1;
}
int32_t ApplicationIsEditor()
{
    return 0;
}
int32_t ApplicationPlatform()
{
    return kPlatformIPhonePlayer;
}
// A null file name reaches the request as an empty string, since Utf8Of maps null to empty. The
// super size is passed on exactly as the script gave it.
void ApplicationCaptureScreenshot(ScriptingStringPtr fileName, int32_t superSize)
{
    Nuvra::RequestScreenshot(Utf8Of(fileName), superSize);
}
ScriptingStringPtr ApplicationDataPath()
{
    return ManagedText(GetDataPath());
}
ScriptingStringPtr ApplicationStreamingAssetsPath()
{
    return ManagedText(GetStreamingAssetsPath());
}
ScriptingStringPtr ApplicationPersistentDataPath()
{
    return ManagedText(GetPersistentDataPath());
}
ScriptingStringPtr ApplicationAbsoluteURL()
{
    // The settings can be absent, so the pointer is tested before absoluteURL is read; the script
    // then gets the literal instead.
    Nuvra::PlayerSettings* settings = Nuvra::GetPlayerSettingsIfLoaded();
    return CreateScriptingString(settings != nullptr ? settings->absoluteURL.c_str() : "");
}
// The host's handler has priority, and the early return keeps a handled address out of the
// console. Without a handler nothing is opened and the text is just printed.
void ApplicationOpenURL(ScriptingStringPtr url)
{
    const std::string text = Utf8Of(url);
    if (GetScriptHostServices().openURL != nullptr)
    {
        // The pointer belongs to the local string and dies when this function returns, so a host
        // that opens the address later has to copy the text during the call.
        GetScriptHostServices().openURL(text.c_str());
        return;
    }
    printf_console("OpenURL: %s\n", text.c_str());
}
// The player loop keeps the rate and tells the host (the display link follows).
void ApplicationSetTargetFrameRate(int32_t framesPerSecond)
{
    ::SetTargetFrameRate(framesPerSecond);
}
void ApplicationExternalCall(ScriptingStringPtr script)
{
    // The script text is not executed anywhere in this function. It becomes an ordinary log
    // message: "Foo()" is reported as "External Call: Foo()".
    const std::string text = Format("External Call: %s", Utf8Of(script).c_str());
    ReportEngineMessage(text.c_str(), 0, "", __LINE__, kLogLog);
}

// Owned copies of the uname fields. The utsname buffer they come from is a local of the
// initialiser in Uname, so pointers into it could not be kept.
struct UnameFacts
{
    std::string system;
    std::string release;
    std::string node;
    std::string machine;
};

// The system is asked once, on the first call; the language makes the initialisation of a local
// static run once even with several threads arriving together. The returned reference stays valid
// while the program runs, and a node name changed later is not noticed.
const UnameFacts& Uname()
{
    static const UnameFacts facts = [] {
        UnameFacts result;
        struct utsname name = {};
        // A failing uname leaves all four strings empty instead of raising an error.
        // SystemProcessorType tests for that case; SystemDeviceName and SystemDeviceModel pass the
        // empty text on.
        if (uname(&name) == 0)
            result = UnameFacts{name.sysname, name.release, name.nodename, name.machine};
        return result;
    }();
    return facts;
}

ScriptingStringPtr SystemOperatingSystem()
{
    // Host callbacks are optional, and the table is consulted again on each call, so a callback
    // installed later takes over from the uname text. The fallback joins two fields with a space:
    // system "Linux" and release "r" give "Linux r".
    if (GetScriptHostServices().operatingSystem != nullptr)
        return ManagedText(GetScriptHostServices().operatingSystem());
    return ManagedText(Uname().system + " " + Uname().release);
}
ScriptingStringPtr SystemProcessorType()
{
    if (GetScriptHostServices().processorType != nullptr)
        return ManagedText(GetScriptHostServices().processorType());
    // An empty machine name means that uname failed or gave nothing, and scripts then read
    // "UNKNOWN" rather than an empty processor type.
    return ManagedText(Uname().machine.empty() ? std::string("UNKNOWN") : Uname().machine);
}
int32_t SystemProcessorCount()
{
    // Zero means not yet asked. A positive count is kept for the rest of the run, so processors
    // brought online later are not counted. sysconf reports failure as -1, which is not accepted
    // as a cached value: the next call asks again.
    static int32_t cached = 0;
    if (cached <= 0)
        cached = static_cast<int32_t>(sysconf(_SC_NPROCESSORS_ONLN));
    // Scripts may size their work by this number, so a failed query still answers 1, not 0 or -1.
    return cached > 0 ? cached : 1;
}
int32_t SystemMemorySize()
{
    // Tested before the static below, so a host that answers is asked each time and the local
    // computation does not run at all.
    if (GetScriptHostServices().systemMemorySize != nullptr)
        return GetScriptHostServices().systemMemorySize();
    // Computed on the first call without a host callback and then kept, a failed result of 0
    // included.
    static const int32_t megabytes = [] {
        // Either query returns -1 when the system cannot answer. The test below has to come before
        // the casts, since -1 cast to an unsigned type would become a huge page count.
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        if (pages <= 0 || pageSize <= 0)
            return 0;
        // Both factors are widened before multiplying, because long can be 32 bits and the byte
        // count would overflow there. For example, 2097152 pages of 4096 bytes are 8589934592
        // bytes, and dividing by 1048576 gives 8192 megabytes.
        return static_cast<int32_t>(static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) / (1024 * 1024));
    }();
    return megabytes;
}
// The graphics facts: the capability record the device filled in (its defaults before there is
// one).
ScriptingStringPtr SystemGraphicsDeviceName()
{
    return ManagedText(GetGraphicsCaps().graphicsDeviceName);
}
ScriptingStringPtr SystemGraphicsDeviceVendor()
{
    return ManagedText(GetGraphicsCaps().graphicsDeviceVendor);
}
ScriptingStringPtr SystemGraphicsDeviceVersion()
{
    return ManagedText(GetGraphicsCaps().graphicsDeviceVersion);
}
int32_t SystemGraphicsMemorySize()
{
    return static_cast<int32_t>(GetGraphicsCaps().graphicsMemorySize);
}
int32_t SystemGraphicsDeviceID()
{
    return GetGraphicsCaps().graphicsDeviceID;
}
int32_t SystemGraphicsDeviceVendorID()
{
    return GetGraphicsCaps().graphicsDeviceVendorID;
}
int32_t SystemGraphicsShaderLevel()
{
    return GetGraphicsCaps().graphicsShaderLevel;
}
// The common gate for shadows, render textures, cubemap targets, image effects and the target
// count. When it is false all of them report no support, whatever their own capability fields say.
bool RenderTexturesUsable()
{
    return GetGraphicsCaps().supportsRenderTextures;
}
int32_t SystemSupportsShadows()
{
    // Shadows need agreement from two sides: the build must have been made with shadows and the
    // device must have shadow maps. The build settings can be null, and the && chain tests that
    // before reading hasShadows.
    const Nuvra::BuildSettings* build = Nuvra::GetBuildSettings();
    return AsBoolean(RenderTexturesUsable() && build != nullptr && build->hasShadows && GetGraphicsCaps().hasShadowMaps);
}
int32_t SystemSupportsRenderTextures()
{
    return AsBoolean(RenderTexturesUsable());
}
int32_t SystemSupportsRenderToCubemap()
{
    return AsBoolean(RenderTexturesUsable() && GetGraphicsCaps().supportsRenderToCubemap);
}
int32_t SystemSupportsImageEffects()
{
    // A shader level of 0 means no image effects even if render textures work; any positive level
    // is enough.
    return AsBoolean(RenderTexturesUsable() && GetGraphicsCaps().graphicsShaderLevel > 0);
}
int32_t SystemSupports3DTextures()
{
    return AsBoolean(GetGraphicsCaps().supports3DTextures);
}
int32_t SystemSupportsComputeShaders()
{
    return AsBoolean(GetGraphicsCaps().supportsComputeShaders);
}
int32_t SystemSupportsInstancing()
{
    return AsBoolean(GetGraphicsCaps().supportsInstancing);
}
int32_t SystemSupportsSparseTextures()
{
    // Compared with zero first, so that any nonzero value in the record reaches scripts as true.
    return AsBoolean(GetGraphicsCaps().supportsSparseTextures != 0);
}
// The record's count is reported only if render textures are usable; otherwise the answer is 0,
// even when the field holds 4.
int32_t SystemRenderTargetCount()
{
    return RenderTexturesUsable() ? GetGraphicsCaps().supportedRenderTargetCount : 0;
}
int32_t SystemSupportsStencil()
{
    return GetGraphicsCaps().supportsStencil ? 1 : 0;
}
// Passed through as the record's own number, not reduced to 0 or 1 like the supports queries
// around it.
int32_t SystemNpotSupport()
{
    return GetGraphicsCaps().npotSupport;
}
int32_t SystemMaxTextureSize()
{
    return GetGraphicsCaps().maxTextureSize;
}
// Shared by the accelerometer and location service entries of the table, so changing the result
// here changes both answers.
int32_t SystemTrue()
{
    return 1;
}
// A fixed answer: neither the host callbacks nor the uname facts influence it.
int32_t SystemDeviceType()
{
    return 1;
}
ScriptingStringPtr SystemDeviceUniqueIdentifier()
{
    if (GetScriptHostServices().deviceUniqueIdentifier != nullptr)
        return ManagedText(GetScriptHostServices().deviceUniqueIdentifier());
    // Read once, on the first call without a host callback. A missing or unreadable file gives an
    // empty identifier, which is kept as well, so a file that appears later is not seen until the
    // program restarts.
    static const std::string identifier = [] {
        std::ifstream file("/etc/machine-id");
        std::string text;
        // Takes the first line without its newline, so the identifier carries no trailing line
        // break. If the file did not open, the read fails and text stays empty.
        std::getline(file, text);
        return text;
    }();
    return ManagedText(identifier);
}
ScriptingStringPtr SystemDeviceName()
{
    if (GetScriptHostServices().deviceName != nullptr)
        return ManagedText(GetScriptHostServices().deviceName());
    // Without a host the network node name stands in for the device name, while SystemDeviceModel
    // falls back to the machine field, the same text that SystemProcessorType uses.
    return ManagedText(Uname().node);
}
ScriptingStringPtr SystemDeviceModel()
{
    if (GetScriptHostServices().deviceModel != nullptr)
        return ManagedText(GetScriptHostServices().deviceModel());
    return ManagedText(Uname().machine);
}

// Marks the file through the registry if there is one, or else through a file system made for this
// call. The path is converted up front because both branches use it, and a null path becomes empty
// text.
void DeviceSetNoBackupFlag(ScriptingStringPtr path)
{
    const std::string text = Utf8Of(path);
    if (FileSystem* registry = GetFileSystem())
    {
        FileSystemEntry entry(text.c_str(), *registry);
        entry.SetFlags(kFileFlagExcludeFromBackup, kFileFlagExcludeFromBackup);
        return;
    }
    // Before the registry exists (tools, tests) the local file system marks the file itself;
    // the handler outlives the entry.
    LocalFileSystemiPhone local;
    FileSystemEntry entry;
    // A default-constructed entry has no handler yet, so Set must come before SetFlags. The
    // constructor used in the branch above takes path and registry together.
    entry.Set(text.c_str(), local);
    entry.SetFlags(kFileFlagExcludeFromBackup, kFileFlagExcludeFromBackup);
}
// Unlike the unique identifier, this has no local substitute: without a host callback
// /etc/machine-id is not consulted and the fixed literal is returned.
ScriptingStringPtr DeviceAdvertisingIdentifier()
{
    if (GetScriptHostServices().advertisingIdentifier != nullptr)
        return ManagedText(GetScriptHostServices().advertisingIdentifier());
    return CreateScriptingString("");
}
int32_t DeviceTrackingEnabled()
{
    // Tracking counts as enabled only when the host supplies the callback and it answers true. A
    // missing callback therefore reads as disabled.
    const ScriptHostServices& host = GetScriptHostServices();
    return AsBoolean(host.advertisingTrackingEnabled != nullptr && host.advertisingTrackingEnabled());
}
uint32_t ProfilerReservedMemory()
{
    return static_cast<uint32_t>(GetMemoryManager().GetTotalReservedMemory());
}
} // namespace

void RegisterApplicationInternalCalls()
{
    // Casting to const void* discards the function type, so the compiler cannot check an entry.
    // Each name must match the script-side method exactly, accessor prefixes such as "get_"
    // included, and the C++ parameters and return type must agree with the script declaration, or
    // arguments would be misread at the call.
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Application::Quit", reinterpret_cast<const void*>(&ApplicationQuit)},
        {"NuvraEngine.Application::get_isPlaying", reinterpret_cast<const void*>(&ApplicationIsPlaying)},
        {"NuvraEngine.Application::get_isEditor", reinterpret_cast<const void*>(&ApplicationIsEditor)},
        {"NuvraEngine.Application::get_platform", reinterpret_cast<const void*>(&ApplicationPlatform)},
        {"NuvraEngine.Application::CaptureScreenshot", reinterpret_cast<const void*>(&ApplicationCaptureScreenshot)},
        {"NuvraEngine.Application::get_dataPath", reinterpret_cast<const void*>(&ApplicationDataPath)},
        {"NuvraEngine.Application::get_streamingAssetsPath",
         reinterpret_cast<const void*>(&ApplicationStreamingAssetsPath)},
        {"NuvraEngine.Application::get_persistentDataPath",
         reinterpret_cast<const void*>(&ApplicationPersistentDataPath)},
        {"NuvraEngine.Application::get_absoluteURL", reinterpret_cast<const void*>(&ApplicationAbsoluteURL)},
        {"NuvraEngine.Application::OpenURL", reinterpret_cast<const void*>(&ApplicationOpenURL)},
        {"NuvraEngine.Application::set_targetFrameRate", reinterpret_cast<const void*>(&ApplicationSetTargetFrameRate)},
        {"NuvraEngine.Application::Internal_ExternalCall", reinterpret_cast<const void*>(&ApplicationExternalCall)},
        {"NuvraEngine.SystemInfo::get_operatingSystem", reinterpret_cast<const void*>(&SystemOperatingSystem)},
        {"NuvraEngine.SystemInfo::get_processorType", reinterpret_cast<const void*>(&SystemProcessorType)},
        {"NuvraEngine.SystemInfo::get_processorCount", reinterpret_cast<const void*>(&SystemProcessorCount)},
        {"NuvraEngine.SystemInfo::get_systemMemorySize", reinterpret_cast<const void*>(&SystemMemorySize)},
        {"NuvraEngine.SystemInfo::get_graphicsMemorySize", reinterpret_cast<const void*>(&SystemGraphicsMemorySize)},
        {"NuvraEngine.SystemInfo::get_graphicsDeviceName", reinterpret_cast<const void*>(&SystemGraphicsDeviceName)},
        {"NuvraEngine.SystemInfo::get_graphicsDeviceVendor", reinterpret_cast<const void*>(&SystemGraphicsDeviceVendor)},
        {"NuvraEngine.SystemInfo::get_graphicsDeviceID", reinterpret_cast<const void*>(&SystemGraphicsDeviceID)},
        {"NuvraEngine.SystemInfo::get_graphicsDeviceVendorID", reinterpret_cast<const void*>(&SystemGraphicsDeviceVendorID)},
        {"NuvraEngine.SystemInfo::get_graphicsDeviceVersion", reinterpret_cast<const void*>(&SystemGraphicsDeviceVersion)},
        {"NuvraEngine.SystemInfo::get_graphicsShaderLevel", reinterpret_cast<const void*>(&SystemGraphicsShaderLevel)},
        {"NuvraEngine.SystemInfo::get_supportsShadows", reinterpret_cast<const void*>(&SystemSupportsShadows)},
        {"NuvraEngine.SystemInfo::get_supportsRenderTextures", reinterpret_cast<const void*>(&SystemSupportsRenderTextures)},
        {"NuvraEngine.SystemInfo::get_supportsRenderToCubemap", reinterpret_cast<const void*>(&SystemSupportsRenderToCubemap)},
        {"NuvraEngine.SystemInfo::get_supportsImageEffects", reinterpret_cast<const void*>(&SystemSupportsImageEffects)},
        {"NuvraEngine.SystemInfo::get_supports3DTextures", reinterpret_cast<const void*>(&SystemSupports3DTextures)},
        {"NuvraEngine.SystemInfo::get_supportsComputeShaders", reinterpret_cast<const void*>(&SystemSupportsComputeShaders)},
        {"NuvraEngine.SystemInfo::get_supportsInstancing", reinterpret_cast<const void*>(&SystemSupportsInstancing)},
        {"NuvraEngine.SystemInfo::get_supportsSparseTextures", reinterpret_cast<const void*>(&SystemSupportsSparseTextures)},
        {"NuvraEngine.SystemInfo::get_supportedRenderTargetCount", reinterpret_cast<const void*>(&SystemRenderTargetCount)},
        {"NuvraEngine.SystemInfo::get_supportsStencil", reinterpret_cast<const void*>(&SystemSupportsStencil)},
        {"NuvraEngine.SystemInfo::get_npotSupport", reinterpret_cast<const void*>(&SystemNpotSupport)},
        {"NuvraEngine.SystemInfo::get_deviceUniqueIdentifier",
         reinterpret_cast<const void*>(&SystemDeviceUniqueIdentifier)},
        {"NuvraEngine.SystemInfo::get_deviceName", reinterpret_cast<const void*>(&SystemDeviceName)},
        {"NuvraEngine.SystemInfo::get_deviceModel", reinterpret_cast<const void*>(&SystemDeviceModel)},
        {"NuvraEngine.SystemInfo::get_supportsAccelerometer", reinterpret_cast<const void*>(&SystemTrue)},
        {"NuvraEngine.SystemInfo::get_supportsLocationService", reinterpret_cast<const void*>(&SystemTrue)},
        {"NuvraEngine.SystemInfo::get_deviceType", reinterpret_cast<const void*>(&SystemDeviceType)},
        {"NuvraEngine.SystemInfo::get_maxTextureSize", reinterpret_cast<const void*>(&SystemMaxTextureSize)},
        {"NuvraEngine.iOS.Device::SetNoBackupFlag", reinterpret_cast<const void*>(&DeviceSetNoBackupFlag)},
        {"NuvraEngine.iOS.Device::GetAdvertisingIdentifier", reinterpret_cast<const void*>(&DeviceAdvertisingIdentifier)},
        {"NuvraEngine.iOS.Device::get_advertisingTrackingEnabled", reinterpret_cast<const void*>(&DeviceTrackingEnabled)},
        {"NuvraEngine.Profiler::GetTotalReservedMemory", reinterpret_cast<const void*>(&ProfilerReservedMemory)},
    };
    // The array goes in whole, with neither a count nor an end marker, so adding a row to the
    // table is enough to register a new call.
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
