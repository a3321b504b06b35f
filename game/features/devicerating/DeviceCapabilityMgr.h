// DeviceCapabilityMgr: rates the device from the engine's system information (SystemInfo) into
// levels 1 (low), 2 (middle) and 3 (high), a plain singleton. The local cache takes its capacity
// from the graphics level; the capability score (the sum of sixteen property ratings, 16 to 72)
// is computed once and cached while it is above 0. Memory sizes are in megabytes. The rules are
// pure functions of the device facts (DeviceFacts), so a caller may rate facts it has; the
// operations without facts read the engine's system information. Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>
#include <string>

namespace System
{
class String;
}

// The properties the rating and the report read, as the engine's system information gives them.
struct DeviceFacts
{
    std::string deviceModel;
    std::string deviceName;
    int32_t deviceType = 0;
    std::string deviceUniqueIdentifier;
    int32_t graphicsDeviceId = 0;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVendor;
    int32_t graphicsDeviceVendorId = 0;
    std::string graphicsDeviceVersion;
    int32_t graphicsMemorySize = 0;
    int32_t graphicsShaderLevel = 0;
    int32_t maxTextureSize = 0;
    // 0 none, 1 restricted, 2 full.
    int32_t npotSupport = 0;
    std::string operatingSystem;
    int32_t processorCount = 0;
    std::string processorType;
    int32_t supportedRenderTargetCount = 0;
    bool supports3DTextures = false;
    bool supportsAccelerometer = false;
    bool supportsComputeShaders = false;
    bool supportsImageEffects = false;
    bool supportsInstancing = false;
    bool supportsLocationService = false;
    bool supportsRenderTextures = false;
    bool supportsRenderToCubemap = false;
    bool supportsShadows = false;
    bool supportsSparseTextures = false;
    int32_t supportsStencil = 0;
    int32_t systemMemorySize = 0;

    // The engine's system information now.
    static DeviceFacts FromSystemInfo();
};

class DeviceCapabilityMgr final : public Singleton<DeviceCapabilityMgr>
{
public:
    DeviceCapabilityMgr() {}

    // The graphics-version texts that rate 8 and 5 (searched in that order).
    static constexpr const char* kFirstVersionMarker = "ES 3";
    static constexpr const char* kSecondVersionMarker = "ES 2";

    // system memory >= 1200: 3; < 600: 1; else 2.
    static int32_t GetMemoryLevel();
    static int32_t MemoryLevelOf(int32_t systemMemory);
    // graphics memory >= 180: 3; < 64: 1; otherwise by system memory (< 600: 1, < 1200: 2, 3).
    static int32_t GetGraphicsLevel();
    static int32_t GraphicsLevelOf(int32_t graphicsMemory, int32_t systemMemory);

    static int32_t RateGpuVersion(const std::string& version);
    static int32_t RateGraphicsMemory(int32_t megabytes);
    static int32_t RateShaderLevel(int32_t level);
    static int32_t RateMaxTextureSize(int32_t size);
    static int32_t RateNpotSupport(int32_t support);
    static int32_t RateProcessorCount(int32_t count);
    static int32_t RateRenderTargetCount(int32_t count);
    static int32_t RateSystemMemory(int32_t megabytes);
    // The supported-feature ratings: 3 when supported, else 1.
    static int32_t RateSupport(bool supported) { return supported ? 3 : 1; }
    static int32_t RateStencil(int32_t support);
    // The sum of the sixteen ratings.
    static int32_t ScoreOf(const DeviceFacts& facts);

    // One line per property, a label and the value; the system memory last, without a line break.
    static std::string ReportOf(const DeviceFacts& facts);
    static System::String* GetDeviceReport();

    // The cached score; computed from the system information first while it is 0 or less.
    int32_t GetCapabilityScore();
    // For a caller that has the facts: the score of the facts, cached the same way.
    int32_t GetCapabilityScore(const DeviceFacts& facts);
    // score >= 60: 3; < 50: 1; else 2.
    int32_t GetQualityLevel();
    static int32_t QualityLevelOf(int32_t score);
    // "Low", "Medium", "High" for levels 1 to 3; the empty text for any other level.
    System::String* GetQualityName();
    static const char* QualityNameOf(int32_t level);

    static void RegisterClass(Runtime::ClassBuilder<DeviceCapabilityMgr>& builder);

private:
    int32_t score = 0;
};

// Registers the manager's class in the game's assembly; later calls do nothing.
void RegisterDeviceCapabilityClasses();
