// A shader test device for the command-buffer, blit and cube-filter tests: it keeps the bound
// render targets (so the active target can be checked) and counts the property blocks, immediate
// quads, procedural draws and target switches asked of it. `InstallCountingDevice` makes a fresh
// one the global device, with render textures (cube ones too) in every format.
// `CountingDeviceFixture`: the shader asset fixture on such a device, with the temporary pool, a
// camera scene and the captured messages; no current camera and an empty pool afterwards.
#pragma once

#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"

#include <new>

class CountingDevice : public ShaderTestDevice
{
public:
    using ShaderTestDevice::SetShaderProperties;
    void SetShaderProperties(const PropertyBlock& block) override
    {
        ++propertyBlocks;
        lastBlockEntries = int(block.GetEntryCount());
    }
    void SetRenderTargets(const RenderTargetSetup& setup) override
    {
        ++targetSwitches;
        bound = setup;
    }
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) const override
    {
        return bound.colorCount == 0 && index == 0 ? m_BackBufferColor : bound.color[index];
    }
    RenderSurfaceBase* GetActiveRenderDepthSurface() const override
    {
        return bound.colorCount == 0 ? m_BackBufferDepth : bound.depth;
    }
    int GetActiveRenderTargetCount() const override { return bound.colorCount == 0 ? 1 : bound.colorCount; }
    void DrawNullGeometry(int, int, int) override { ++proceduralDraws; }
    void ImmediateBegin(int, const ChannelMap*) override { ++quads; }

    RenderTargetSetup bound;
    int propertyBlocks = 0;
    int lastBlockEntries = 0;
    int targetSwitches = 0;
    int proceduralDraws = 0;
    int quads = 0;
};

inline CountingDevice* InstallCountingDevice()
{
    DestroyGfxDevice();
    void* memory = AllocateMemory(sizeof(CountingDevice), alignof(CountingDevice), kMemGfxDevice);
    auto* device = new (memory) CountingDevice();
    device->SetRendererForTest(kGfxRendererOpenGLES3x);
    SetGfxDevice(device);
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.maxTextureSize = 4096;
    caps.maxRenderTextureSize = 4096;
    caps.npotSupport = 2;
    caps.npotRenderTextures = 2;
    caps.supportsRenderTextures = true;
    caps.supportsRenderToCubemap = true;
    for (int k = 0; k < kRenderTextureFormatCount; ++k)
        caps.renderTextureFormatSupported[k] = true;
    return device;
}

class CountingDeviceFixture : public ShaderAssetTest::ShaderAssetFixture
{
protected:
    void SetUp() override
    {
        ShaderAssetFixture::SetUp();
        device = InstallCountingDevice();
        ClearReportedMessages();
        Nuvra::CreateRenderBufferManager();
    }
    void TearDown() override
    {
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        Nuvra::GetRenderManager().SetCurrentCamera(nullptr);
        Nuvra::GetRenderBufferManager().Cleanup();
        scene.DestroyObjects();
        ShaderAssetFixture::TearDown();
        DestroyGfxDevice();
    }

    CameraTestScene scene;
    CountingDevice* device = nullptr;
    RendererLogCapture log;
};
