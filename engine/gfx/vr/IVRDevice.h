// The VR device interface the graphics layer consults: one process-wide slot, empty (null) until
// the host's VR module installs a device; callers take their own path while it is empty.
#pragma once

#include <cstdint>

struct RenderSurfaceBase;

class IVRDevice
{
public:
    virtual ~IVRDevice() = default;
    // Gives the GL texture its storage for the surface; non-zero when it did.
    virtual int ProvideTextureStorage(uint32_t glTexture, RenderSurfaceBase* surface, void* reserved1,
                                      void* reserved2) = 0;
    virtual void NotifyA(int value) = 0;
    virtual void NotifyB(int value) = 0;
    virtual void NotifyC(int value) = 0;
};

// The active VR device, or null.
IVRDevice* GetIVRDevice();
// Installs the device (null empties the slot); the slot does not own it. Main thread.
void SetIVRDevice(IVRDevice* device);
