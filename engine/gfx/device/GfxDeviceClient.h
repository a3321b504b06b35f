// `GfxDeviceClient`: the command-recording device that stands in front of a real device when the
// device runs on a render thread. This platform always creates the device directly, so the
// client is built only as far as it is joined to its real device: `LinkClientToRealDevice` makes
// it answer the real device's identity queries and share the real device's back-buffer
// surfaces. Until a command stream exists it records nothing; every operation is the null
// device's. Allocated under the device label; main thread only.
#pragma once

#include "engine/gfx/device/NullGfxDevice.h"

#include <cstdint>

class GfxDeviceClient : public NullGfxDevice
{
public:
    GfxDeviceClient(bool threaded, bool withoutWorker);

    GfxDevice* GetRealDevice() const { return m_RealDevice; }
    bool IsThreaded() const { return m_Threaded; }
    bool IsWithoutWorker() const { return m_WithoutWorker; }
    uint64_t GetFrameValue(const void*) const override { return m_CachedFrameValue; }

private:
    friend void LinkClientToRealDevice(GfxDeviceClient& client, GfxDevice* realDevice);

    GfxDevice* m_RealDevice = nullptr;
    uint64_t m_CachedFrameValue = 0;
    bool m_Threaded;
    bool m_WithoutWorker;
};

// With a real device: the client takes its renderer id and device hint, caches its per-frame
// value and points its own back-buffer surface records at the real device's. Without: no real
// device, renderer id 0, device hint 1, per-frame value 0.
void LinkClientToRealDevice(GfxDeviceClient& client, GfxDevice* realDevice);
// Allocates and constructs a client (under the device label).
GfxDeviceClient* NewGfxDeviceClient(bool threaded, bool withoutWorker);
