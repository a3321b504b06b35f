// `Nuvra::LowerResBlitTexture`: a texture object that stands for a device texture owned by the
// host, the lower-resolution image it draws over the screen. Never registered as a class nor
// serialized; it owns no GPU memory: the host binds its texture id to the surface's native
// colour texture and sets its size and texel size; cleanup only unbinds the id. Made by the
// screen manager on first request. Main thread only.
#pragma once

#include "engine/gfx/textures/Texture.h"

namespace Nuvra
{
class LowerResBlitTexture : public Texture
{
public:
    LowerResBlitTexture(MemLabel label, ObjectCreationMode mode);
    ~LowerResBlitTexture() override;
    void CleanupBeforeDestroy() override;

    int GetDimension() const override { return 2; }
    bool CopyToImage(ImageReference&, int) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    void ApplySettings() override {}
    void ReleaseDeviceTexture(bool) override {}
    void RecreateDeviceTexture() override {}
    virtual int GetNativeTextureKind() const { return 0; }

    void SetSize(int width, int height)
    {
        m_Width = width;
        m_Height = height;
    }

private:
    int32_t m_Width = 0;
    int32_t m_Height = 0;
};

// Allocated under `label`, a run-time instance id, reset and post-load hook with `loadMode`.
LowerResBlitTexture* CreateLowerResBlitTexture(int loadMode, MemLabel label);
} // namespace Nuvra
