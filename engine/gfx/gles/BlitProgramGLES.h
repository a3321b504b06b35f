// `BlitProgramGLES`: the device's built-in program that copies a texture onto the current
// render target with one screen-covering triangle. Variant 0 writes alpha 1, variant 1 the
// sampled colour unchanged. A program whose link failed is not kept: `Create` answers false and
// the blits draw nothing. Main thread only.
#pragma once

#include "engine/gfx/device/GfxDeviceTypes.h"

#include <cstdint>

class GfxDeviceGLES;
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceRasterState;
struct DeviceStencilState;

class BlitProgramGLES
{
public:
    bool Create(int variant);
    void Release();
    void BlitTexture(GfxDeviceGLES& device, TextureID texture);
    void BlitTextureRect(GfxDeviceGLES& device, int textureWidth, int textureHeight, TextureID texture, int srcX,
                         int srcY, int srcWidth, int srcHeight, int dstX, int dstY, int dstWidth, int dstHeight);

    uint32_t GetProgram() const { return m_Program; }
    // The offset and scale the last draw used.
    const float* GetLastOffsetAndScale() const { return m_LastOffsetAndScale; }

private:
    void Draw(GfxDeviceGLES& device, TextureID texture, const float offsetAndScale[4]);

    uint32_t m_Program = 0;
    uint32_t m_VertexBuffer = 0;
    uint32_t m_IndexBuffer = 0;
    int32_t m_TexLocation = 0;
    int32_t m_OffsetScaleLocation = 0;
    const DeviceDepthState* m_Depth = nullptr;
    const DeviceStencilState* m_Stencil = nullptr;
    const DeviceBlendState* m_Blend = nullptr;
    const DeviceRasterState* m_Raster = nullptr;
    float m_LastOffsetAndScale[4] = {0, 0, 0, 0};
};
