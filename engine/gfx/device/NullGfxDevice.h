// `NullGfxDevice`: a device that renders nothing and is always valid: the device of the headless
// host until the real one exists, and of the tests. It keeps the frame protocol's state (inside
// frame, sRGB writes, frame statistics) and counts what it is asked to do, so a caller can see
// how many frames it presented.
//
// Created as the global device by `CreateNullGfxDevice`, destroyed by `DestroyGfxDevice`.
// Main thread only.
#pragma once

#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDevice.h"

#include <cstdint>

class NullGfxDevice : public GfxDevice
{
public:
    // The per-frame buffer of the null device: holds nothing, counts its frame ends.
    class NullDynamicVBO : public DynamicVBO
    {
    public:
        void FrameEnd() override { ++m_FrameEndCount; }
        int64_t GetFrameEndCount() const { return m_FrameEndCount; }

    private:
        int64_t m_FrameEndCount = 0;
    };

    bool IsValidState() override { return true; }
    bool HandleInvalidState() override { return true; }
    void BeginFrame() override;
    void FinishFrame() override { ++m_FinishedFrameCount; }
    void FrameComplete(int) override { ++m_CompletedFrameCount; }
    void PresentFrame() override { ++m_PresentedFrameCount; }
    bool GetSRGBWrite() override { return m_SRGBWrite; }
    void SetSRGBWrite(bool enabled) override { m_SRGBWrite = enabled; }
    DynamicVBO& GetDynamicVBO() override { return m_DynamicVBO; }

    int64_t GetBegunFrameCount() const { return m_BegunFrameCount; }
    int64_t GetFinishedFrameCount() const { return m_FinishedFrameCount; }
    int64_t GetCompletedFrameCount() const { return m_CompletedFrameCount; }
    int64_t GetPresentedFrameCount() const { return m_PresentedFrameCount; }
    int64_t GetDynamicVBOFrameEndCount() const { return m_DynamicVBO.GetFrameEndCount(); }

private:
    NullDynamicVBO m_DynamicVBO;
    bool m_SRGBWrite = false;
    int64_t m_BegunFrameCount = 0;
    int64_t m_FinishedFrameCount = 0;
    int64_t m_CompletedFrameCount = 0;
    int64_t m_PresentedFrameCount = 0;
};

// Creates a null device as the global device and fills in its capabilities (sRGB reads and
// writes, maxTextureSize 4096, every format supported); returns it. Null when a device exists
// already (reported).
NullGfxDevice* CreateNullGfxDevice();
