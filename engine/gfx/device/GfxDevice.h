// `GfxDevice`: the abstract graphics device the engine renders through, and the global device.
// The frame protocol: `BeginFrame` (sets the inside-frame flag), the frame's rendering,
// `FinishFrame`, `EndFrame` (clears the flag), `FrameComplete(0)`, `PresentFrame`; the frame
// statistics are cleared by `ResetFrameStats` after the frame. A device whose state is not valid (lost context)
// renders nothing until `HandleInvalidState` restores it.
//
// `GraphicsCaps` is the engine-wide capability record: it exists with defaults before any device
// does, the device that is created fills it in, and destroying the device restores the defaults.
//
// The global device is created by a concrete device's create function (`CreateNullGfxDevice`)
// and owned by this layer until `DestroyGfxDevice`. `InstallGfxDeviceServices` hands the global
// device to the player loop and to the player settings; once installed, the entries follow the
// device as it is created and destroyed.
// Main thread only.
#pragma once

#include "engine/gfx/device/GraphicsCaps.h"

#include <cstdint>

class DynamicVBO;

// The engine-wide capability record (defaults: formats 0-21 supported, maxTextureSize 256, no sRGB).
GraphicsCaps& GetGraphicsCaps();

// Counters of the frame being rendered; cleared by `GfxDevice::ResetFrameStats`.
struct GfxFrameStats
{
    int32_t drawCalls;
    int32_t triangles;
    int32_t vertices;
};

class GfxDevice
{
public:
    GfxDevice();
    virtual ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // Whether the device can render now.
    virtual bool IsValidState() = 0;
    // Tries to restore a device whose state is not valid; true when it can render again.
    virtual bool HandleInvalidState() = 0;

    // Set and clear the inside-frame flag.
    virtual void BeginFrame();
    virtual void EndFrame();
    bool IsInsideFrame() const { return m_InsideFrame; }

    // The frame's pending rendering work is finished.
    virtual void FinishFrame() = 0;
    // Rendering of the frame is complete (the loop passes 0).
    virtual void FrameComplete(int arg) = 0;
    // Shows the rendered frame.
    virtual void PresentFrame() = 0;

    virtual bool GetSRGBWrite() = 0;
    virtual void SetSRGBWrite(bool enabled) = 0;

    // The device's per-frame geometry buffer; owned by the device.
    virtual DynamicVBO& GetDynamicVBO() = 0;

    // Called once after the first scene has loaded.
    virtual void AfterFirstSceneLoaded() {}

    const GfxFrameStats& GetFrameStats() const { return m_FrameStats; }
    GfxFrameStats& GetFrameStats() { return m_FrameStats; }
    void ResetFrameStats();

private:
    bool m_InsideFrame = false;
    GfxFrameStats m_FrameStats = {};
};

// The global device; only while `IsGfxDeviceCreated`.
GfxDevice& GetGfxDevice();
bool IsGfxDeviceCreated();
// Makes `device` the global device and takes ownership of it (allocated under the device label
// with `AllocateMemory` and constructed in place). Refused with an error (false, the caller keeps
// `device`) while a device exists.
bool SetGfxDevice(GfxDevice* device);
// Destroys the global device, when there is one, and puts the capabilities back to the defaults.
void DestroyGfxDevice();

// Fills the device entries of `PlayerLoopServices` (the other entries are kept) and the player
// settings' graphics queries. The entries always use the global device of the moment; with no
// device they act as the loop's fallbacks (valid state, not inside a frame, no work).
void InstallGfxDeviceServices();
