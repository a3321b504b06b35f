/*
 * Builds the command client and joins it to a real device by copying that device's identity and
 * pointing the client's back-buffer records at its surfaces.
 */
#include "engine/gfx/device/GfxDeviceClient.h"

#include "engine/core/Allocator/MemoryManager.h"

#include <new>

GfxDeviceClient::GfxDeviceClient(bool threaded, bool withoutWorker)
    : m_Threaded(threaded), m_WithoutWorker(withoutWorker)
{
}

void LinkClientToRealDevice(GfxDeviceClient& client, GfxDevice* realDevice)
{
    client.m_RealDevice = realDevice;
    if (realDevice == nullptr)
    {
        client.m_Renderer = 0;
        client.m_DeviceHint = 1;
        client.m_CachedFrameValue = 0;
        return;
    }
    client.m_Renderer = realDevice->GetRenderer();
    client.m_DeviceHint = realDevice->GetDeviceHint();
    // Read once while linking, so GetFrameValue repeats this number until the client is linked
    // again.
    client.m_CachedFrameValue = realDevice->GetFrameValue(nullptr);
    if (RenderSurfaceBase* color = client.GetBackBufferColorSurface())
        color->realSurface = realDevice->GetBackBufferColorSurface();
    if (RenderSurfaceBase* depth = client.GetBackBufferDepthSurface())
        depth->realSurface = realDevice->GetBackBufferDepthSurface();
}

GfxDeviceClient* NewGfxDeviceClient(bool threaded, bool withoutWorker)
{
    // Allocation and construction are separate steps so that the object's memory is booked under
    // the graphics device label.
    void* memory = AllocateMemory(sizeof(GfxDeviceClient), alignof(GfxDeviceClient), kMemGfxDevice);
    return new (memory) GfxDeviceClient(threaded, withoutWorker);
}
