// The fixture of the Metal device tests: a device on the recording Metal layer (enabled for the
// test, with no display host) and its current command buffer, whose calls the tests read.
#pragma once

#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "platform/metal/MetalStandIn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class MetalDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        MTLEnableRecordingDevice(true);
        SetMetalDeviceHost({});
        m_Device = std::make_unique<GfxDeviceMetal>(MTLCreateSystemDefaultDevice());
        m_Device->AcquireCommandBuffer();
    }
    void TearDown() override
    {
        m_Device.reset();
        SetMetalDeviceHost({});
        MTLRunMainQueueTurn();
        MTLEnableRecordingDevice(false);
    }
    // The calls of the current command buffer with that selector, in order.
    std::vector<const MTLRecordedCall*> Calls(const std::string& selector) const
    {
        std::vector<const MTLRecordedCall*> calls;
        for (const MTLRecordedCall& call : m_Device->GetCurrentCommandBuffer()->Record())
            if (call.selector == selector)
                calls.push_back(&call);
        return calls;
    }

    // A square colour surface of that size made the only target; the caller destroys it.
    RenderSurfaceBase* BindColorTarget(int size)
    {
        SurfaceDescription desc;
        desc.width = desc.height = size;
        RenderSurfaceBase* color = m_Device->CreateRenderColorSurface(1, desc);
        RenderTargetSetup setup;
        setup.color[0] = color;
        setup.colorCount = 1;
        m_Device->SetRenderTargets(setup);
        return color;
    }

    std::unique_ptr<GfxDeviceMetal> m_Device;
};
