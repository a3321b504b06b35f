// A terrain test scene whose null device gives render textures surfaces, so the tree imposter is
// enabled (render-texture support switched on for the scene's lifetime).
#pragma once

#include "tests/engine/modules/terrain/TerrainTestSupport.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/device/RenderTargetSetup.h"

#include <new>

// A null device whose render textures get surfaces.
class SurfaceDevice : public NullGfxDevice
{
public:
    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, const SurfaceDescription& desc) override
    {
        return Make(texture, desc, true);
    }
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, const SurfaceDescription& desc) override
    {
        return Make(texture, desc, false);
    }

private:
    // Takes the size from the description and ties the surface to its texture; the other
    // description fields are not used. The flag picks a colour or a depth surface.
    RenderSurfaceBase* Make(TextureID texture, const SurfaceDescription& desc, bool color)
    {
        RenderSurfaceBase* surface = AllocRenderSurface(color);
        surface->textureID = texture;
        surface->width = desc.width;
        surface->height = desc.height;
        return surface;
    }
};

struct ImposterScene : TerrainTestScene
{
    // The base scene is built first, so a device may already exist and has to go before the new
    // one is set. The device is built in memory from the engine allocator because
    // DestroyGfxDevice, not this scene, disposes of it.
    ImposterScene()
    {
        DestroyGfxDevice();
        void* memory = AllocateMemory(sizeof(SurfaceDevice), alignof(SurfaceDevice), kMemGfxDevice);
        SetGfxDevice(new (memory) SurfaceDevice());
        m_Made = true;
        GraphicsCaps& caps = GetGraphicsCaps();
        // Read before the flag is overwritten, so the destructor can put it back.
        m_Had = caps.supportsRenderTextures;
        caps.supportsRenderTextures = true;
        caps.maxRenderTextureSize = 4096;
        caps.npotRenderTextures = 2;
        for (bool& supported : caps.renderTextureFormatSupported)
            supported = true;
    }
    // Runs before the base destructor, so the base scene is taken down with the flag restored and
    // this device already gone.
    ~ImposterScene()
    {
        GetGraphicsCaps().supportsRenderTextures = m_Had;
        if (m_Made)
            DestroyGfxDevice();
    }
    bool m_Had = false;
    bool m_Made = false;
};
