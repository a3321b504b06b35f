// The VR device interface the graphics layer consults. No VR device kind exists in this system:
// `GetIVRDevice` answers none, and callers take their own path.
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
