// NuvraEngine.SystemInfo (hardware, graphics and device facts), NuvraEngine.iOS.Device (the
// no-backup mark and the advertising identifier) and NuvraEngine.Profiler (reserved memory).
// Plain internal-call wrappers, except `Device::get_advertisingIdentifier`, which also invokes
// the application's advertising-identifier callback. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class SystemInfo : public System::Object
{
public:
    static System::String* get_operatingSystem();
    static System::String* get_processorType();
    static int32_t get_processorCount();
    static int32_t get_systemMemorySize();
    static int32_t get_graphicsMemorySize();
    static System::String* get_graphicsDeviceName();
    static System::String* get_graphicsDeviceVendor();
    static int32_t get_graphicsDeviceID();
    static int32_t get_graphicsDeviceVendorID();
    static System::String* get_graphicsDeviceVersion();
    static int32_t get_graphicsShaderLevel();
    static bool get_supportsShadows();
    static bool get_supportsRenderTextures();
    static bool get_supportsRenderToCubemap();
    static bool get_supportsImageEffects();
    static bool get_supports3DTextures();
    static bool get_supportsComputeShaders();
    static bool get_supportsInstancing();
    static bool get_supportsSparseTextures();
    static int32_t get_supportedRenderTargetCount();
    static int32_t get_supportsStencil();
    static int32_t get_npotSupport();
    static System::String* get_deviceUniqueIdentifier();
    static System::String* get_deviceName();
    static System::String* get_deviceModel();
    static bool get_supportsAccelerometer();
    static bool get_supportsLocationService();
    static int32_t get_deviceType();
    static int32_t get_maxTextureSize();
};

namespace iOS
{
class Device : public System::Object
{
public:
    static void SetNoBackupFlag(System::String* path);
    static System::String* GetAdvertisingIdentifier();
    static bool get_advertisingTrackingEnabled();
    // The identifier, after the callback had it with the tracking flag (read after it).
    static System::String* get_advertisingIdentifier();
};
} // namespace iOS

class Profiler : public System::Object
{
public:
    static uint32_t GetTotalReservedMemory();
};
} // namespace NuvraEngine

void RegisterNuvraEngineDeviceClasses();
