/*
 * Grades the device in two separate ways. The memory and graphics levels compare fresh SystemInfo
 * readings with fixed thresholds, while the quality level comes from a score that adds up ratings
 * of a DeviceFacts snapshot. Both GetCapabilityScore overloads share one cached score, so the
 * first positive result decides the quality level and name from then on. The text report takes its
 * own snapshot on each call and neither reads nor sets that score. The threshold methods work on
 * plain values, so they can be called without querying the device.
 */
#include "game/features/devicerating/DeviceCapabilityMgr.h"

#include "engine/scripting/api/core/SystemInfo.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

namespace
{
std::string Text(System::String* text) { return System::String::ToUtf8(text); }

const char* BoolText(bool value) { return value ? "True" : "False"; }

// The names of the device type and non-power-of-two support values.
const char* DeviceTypeName(int32_t type)
{
    // Zero and any unlisted value read as "Unknown", so a new device type still gives a printable
    // line.
    switch (type)
    {
    case 1:
        return "Handheld";
    case 2:
        return "Console";
    case 3:
        return "Desktop";
    default:
        return "Unknown";
    }
}

const char* NpotName(int32_t support)
{
    // Uses the same numbering as RateNpotSupport: 2 is full, 1 restricted, anything else none.
    // Change the two together, or the report and the score will disagree.
    switch (support)
    {
    case 1:
        return "Restricted";
    case 2:
        return "Full";
    default:
        return "None";
    }
}
} // namespace

// Takes the whole snapshot in one pass. Strings are converted to UTF-8 std::string members, so the
// facts keep no pointer to a runtime string and can outlive the ones they were read from.
DeviceFacts DeviceFacts::FromSystemInfo()
{
    using NuvraEngine::SystemInfo;
    DeviceFacts facts;
    facts.deviceModel = Text(SystemInfo::get_deviceModel());
    facts.deviceName = Text(SystemInfo::get_deviceName());
    facts.deviceType = SystemInfo::get_deviceType();
    facts.deviceUniqueIdentifier = Text(SystemInfo::get_deviceUniqueIdentifier());
    facts.graphicsDeviceId = SystemInfo::get_graphicsDeviceID();
    facts.graphicsDeviceName = Text(SystemInfo::get_graphicsDeviceName());
    facts.graphicsDeviceVendor = Text(SystemInfo::get_graphicsDeviceVendor());
    facts.graphicsDeviceVendorId = SystemInfo::get_graphicsDeviceVendorID();
    facts.graphicsDeviceVersion = Text(SystemInfo::get_graphicsDeviceVersion());
    facts.graphicsMemorySize = SystemInfo::get_graphicsMemorySize();
    facts.graphicsShaderLevel = SystemInfo::get_graphicsShaderLevel();
    facts.maxTextureSize = SystemInfo::get_maxTextureSize();
    facts.npotSupport = SystemInfo::get_npotSupport();
    facts.operatingSystem = Text(SystemInfo::get_operatingSystem());
    facts.processorCount = SystemInfo::get_processorCount();
    facts.processorType = Text(SystemInfo::get_processorType());
    facts.supportedRenderTargetCount = SystemInfo::get_supportedRenderTargetCount();
    facts.supports3DTextures = SystemInfo::get_supports3DTextures();
    facts.supportsAccelerometer = SystemInfo::get_supportsAccelerometer();
    facts.supportsComputeShaders = SystemInfo::get_supportsComputeShaders();
    facts.supportsImageEffects = SystemInfo::get_supportsImageEffects();
    facts.supportsInstancing = SystemInfo::get_supportsInstancing();
    facts.supportsLocationService = SystemInfo::get_supportsLocationService();
    facts.supportsRenderTextures = SystemInfo::get_supportsRenderTextures();
    facts.supportsRenderToCubemap = SystemInfo::get_supportsRenderToCubemap();
    facts.supportsShadows = SystemInfo::get_supportsShadows();
    facts.supportsSparseTextures = SystemInfo::get_supportsSparseTextures();
    facts.supportsStencil = SystemInfo::get_supportsStencil();
    facts.systemMemorySize = SystemInfo::get_systemMemorySize();
    return facts;
}

int32_t DeviceCapabilityMgr::GetMemoryLevel() { return MemoryLevelOf(NuvraEngine::SystemInfo::get_systemMemorySize()); }

// Both bounds belong to the higher level: 599 gives 1, 600 and 1199 give 2, 1200 gives 3.
int32_t DeviceCapabilityMgr::MemoryLevelOf(int32_t systemMemory)
{
    if (systemMemory >= 1200)
        return 3;
    return systemMemory < 600 ? 1 : 2;
}

int32_t DeviceCapabilityMgr::GetGraphicsLevel()
{
    // Graphics memory goes first. Both arguments are int32_t, so a swap would still compile: 50
    // graphics with 2000 system gives 1, but swapped it would give 3.
    return GraphicsLevelOf(NuvraEngine::SystemInfo::get_graphicsMemorySize(), NuvraEngine::SystemInfo::get_systemMemorySize());
}

int32_t DeviceCapabilityMgr::GraphicsLevelOf(int32_t graphicsMemory, int32_t systemMemory)
{
    // Enough graphics memory settles the level by itself; system memory is not looked at, even
    // when it is low.
    if (graphicsMemory >= 180)
        return 3;
    if (graphicsMemory < 64)
        return 1;
    // Only 64 to 179 of graphics memory gets here, and system memory then decides with the same
    // bounds as MemoryLevelOf: 128 with 1000 gives 2, 128 with 1200 gives 3.
    if (systemMemory < 600)
        return 1;
    return systemMemory < 1200 ? 2 : 3;
}

// A case-sensitive substring search. The first marker is tested first, so a version text holding
// both rates 8; one holding neither rates 1.
int32_t DeviceCapabilityMgr::RateGpuVersion(const std::string& version)
{
    if (version.find(kFirstVersionMarker) != std::string::npos)
        return 8;
    return version.find(kSecondVersionMarker) != std::string::npos ? 5 : 1;
}

// Tests run from the top band down, so each bound needs only its lower edge: 299 rates 1, 300
// rates 3, 500 rates 5, 900 rates 8.
int32_t DeviceCapabilityMgr::RateGraphicsMemory(int32_t megabytes)
{
    if (megabytes >= 900)
        return 8;
    if (megabytes >= 500)
        return 5;
    return megabytes < 300 ? 1 : 3;
}

int32_t DeviceCapabilityMgr::RateShaderLevel(int32_t level) { return level < 30 ? 1 : 3; }

int32_t DeviceCapabilityMgr::RateMaxTextureSize(int32_t size) { return size < 8192 ? 1 : 8; }

int32_t DeviceCapabilityMgr::RateNpotSupport(int32_t support)
{
    if (support == 2)
        return 3;
    return support == 1 ? 2 : 1;
}

int32_t DeviceCapabilityMgr::RateProcessorCount(int32_t count) { return count < 4 ? 1 : 5; }

int32_t DeviceCapabilityMgr::RateRenderTargetCount(int32_t count) { return count <= 0 ? 1 : 5; }

// Bands from the top: 8000 rates 8, 7999 rates 6, 2000 rates 5, 1500 rates 3, 800 rates 2 and 799
// rates 1. The first test is strict, unlike the others, so its bound is one lower.
int32_t DeviceCapabilityMgr::RateSystemMemory(int32_t megabytes)
{
    if (megabytes > 7999)
        return 8;
    if (megabytes >= 4000)
        return 6;
    if (megabytes >= 2000)
        return 5;
    if (megabytes >= 1500)
        return 3;
    return megabytes < 800 ? 1 : 2;
}

int32_t DeviceCapabilityMgr::RateStencil(int32_t support) { return support <= 0 ? 1 : 3; }

// An unweighted sum, so a factor's weight is its highest rating. The nine graded terms add 9 to
// 51; the seven RateSupport terms come on top. For example, second marker 5, graphics memory 512
// 5, full NPOT 3, system memory 3000 5, shader level 35 3, texture size 8192 8, 8 processors 5, 4
// render targets 5 and stencil 3 make 42 before those seven. Accelerometer, location service and
// sparse textures are reported but not scored. A changed rating shifts the totals that
// QualityLevelOf cuts at 50 and 60.
int32_t DeviceCapabilityMgr::ScoreOf(const DeviceFacts& facts)
{
    return RateGpuVersion(facts.graphicsDeviceVersion) + RateGraphicsMemory(facts.graphicsMemorySize) +
           RateNpotSupport(facts.npotSupport) + RateSystemMemory(facts.systemMemorySize) +
           RateShaderLevel(facts.graphicsShaderLevel) + RateMaxTextureSize(facts.maxTextureSize) +
           RateProcessorCount(facts.processorCount) + RateRenderTargetCount(facts.supportedRenderTargetCount) +
           RateSupport(facts.supports3DTextures) + RateSupport(facts.supportsComputeShaders) +
           RateSupport(facts.supportsImageEffects) + RateSupport(facts.supportsInstancing) +
           RateSupport(facts.supportsRenderTextures) + RateSupport(facts.supportsRenderToCubemap) +
           RateSupport(facts.supportsShadows) + RateStencil(facts.supportsStencil);
}

std::string DeviceCapabilityMgr::ReportOf(const DeviceFacts& f)
{
    std::string report;
    // Captures the report by reference and ends each entry with a line break, so the order of the
    // calls below is the order of the text.
    const auto line = [&report](const char* label, const std::string& value) {
        report += label;
        report += value;
        report += '\n';
    };
    const auto number = [](int32_t value) { return std::to_string(value); };
    line("Device model: ", f.deviceModel);
    line("Device name: ", f.deviceName);
    line("Device type: ", DeviceTypeName(f.deviceType));
    line("Device identifier: ", f.deviceUniqueIdentifier);
    line("Graphics device id: ", number(f.graphicsDeviceId));
    line("Graphics device name: ", f.graphicsDeviceName);
    line("Graphics device vendor: ", f.graphicsDeviceVendor);
    line("Graphics device vendor id: ", number(f.graphicsDeviceVendorId));
    line("Graphics device version: ", f.graphicsDeviceVersion);
    line("Graphics memory: ", number(f.graphicsMemorySize));
    line("Shader level: ", number(f.graphicsShaderLevel));
    line("Maximum texture size: ", number(f.maxTextureSize));
    line("Non-power-of-two textures: ", NpotName(f.npotSupport));
    line("Operating system: ", f.operatingSystem);
    line("Processor count: ", number(f.processorCount));
    line("Processor type: ", f.processorType);
    line("Render targets: ", number(f.supportedRenderTargetCount));
    line("3D textures: ", BoolText(f.supports3DTextures));
    line("Accelerometer: ", BoolText(f.supportsAccelerometer));
    line("Compute shaders: ", BoolText(f.supportsComputeShaders));
    line("Image effects: ", BoolText(f.supportsImageEffects));
    line("Instancing: ", BoolText(f.supportsInstancing));
    line("Location service: ", BoolText(f.supportsLocationService));
    line("Render textures: ", BoolText(f.supportsRenderTextures));
    line("Cube map rendering: ", BoolText(f.supportsRenderToCubemap));
    line("Shadows: ", BoolText(f.supportsShadows));
    line("Sparse textures: ", BoolText(f.supportsSparseTextures));
    line("Stencil: ", number(f.supportsStencil));
    // Appended directly rather than through the helper, so the report ends without a line break.
    report += "System memory: " + number(f.systemMemorySize);
    return report;
}

System::String* DeviceCapabilityMgr::GetDeviceReport()
{
    return System::String::NewUtf8(ReportOf(DeviceFacts::FromSystemInfo()).c_str());
}

int32_t DeviceCapabilityMgr::GetCapabilityScore()
{
    // Zero or less means no score yet; a positive one is returned without querying the device
    // again.
    if (score <= 0)
        score = ScoreOf(DeviceFacts::FromSystemInfo());
    return score;
}

// Fills the same cache as the overload above. Once a positive score is stored, the facts passed
// here are ignored; use ScoreOf to rate several sets of facts.
int32_t DeviceCapabilityMgr::GetCapabilityScore(const DeviceFacts& facts)
{
    if (score <= 0)
        score = ScoreOf(facts);
    return score;
}

// 49 gives 1, 50 to 59 give 2, 60 and above give 3.
int32_t DeviceCapabilityMgr::QualityLevelOf(int32_t value)
{
    if (value >= 60)
        return 3;
    return value < 50 ? 1 : 2;
}

int32_t DeviceCapabilityMgr::GetQualityLevel() { return QualityLevelOf(GetCapabilityScore()); }

const char* DeviceCapabilityMgr::QualityNameOf(int32_t level)
{
    switch (level)
    {
    case 1:
        return "Low";
    case 2:
        return "Medium";
    case 3:
        return "High";
    // QualityLevelOf yields only 1 to 3, so GetQualityName never gets the empty name; it serves
    // direct callers passing another level.
    default:
        return "";
    }
}

System::String* DeviceCapabilityMgr::GetQualityName() { return System::String::NewUtf8(QualityNameOf(GetQualityLevel())); }

void DeviceCapabilityMgr::RegisterClass(Runtime::ClassBuilder<DeviceCapabilityMgr>& builder)
{
    builder.Field("score", &DeviceCapabilityMgr::score);
}

void RegisterDeviceCapabilityClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registration work, so a nested call made during it returns at once instead of
    // registering the class twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<DeviceCapabilityMgr, System::Object>(game, "", "DeviceCapabilityMgr");
}
