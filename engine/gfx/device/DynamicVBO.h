// `DynamicVBO`: the device's ring of per-frame vertex and index data. Geometry written into it
// is valid until the frame ends; `FrameEnd` lets the device recycle the frame's space.
//
// Owned by its device (`GfxDevice::GetDynamicVBO`), alive as long as the device. Main thread only.
#pragma once

class DynamicVBO
{
public:
    virtual ~DynamicVBO() = default;
    // The frame's geometry is no longer needed.
    virtual void FrameEnd() = 0;
};
