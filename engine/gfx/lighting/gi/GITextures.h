// The engine textures the realtime GI solve writes on the CPU: 2D atlas textures and dynamic
// cubemaps, and the cubemap classes the kit writes and uploads through. Every texture is made at
// run time with hide flags 61, format RGBA32, its pixels private, cleared and uploaded.
// Main thread.
#pragma once

#include "platform/kits/gi/EnlightenUpdateManager.h"

#include <cstdint>

namespace Nuvra
{
class Cubemap;
class Texture2D;
} // namespace Nuvra

// GI texture type codes: 0, 1, 2 and 7 point-filtered; 2 and 3 lightmap format 2 in linear
// colour space; the others lightmap format 0, gamma.
Nuvra::Texture2D* CreateGITexture2D(int width, int height, int typeCode, const char* name);
Nuvra::Cubemap* CreateGICubemap(int faceSize, bool mipmaps);

// Writes and uploads one GI cubemap; destroys it when released.
class NuvraGPUCubeMapTextureUpdater : public Enlighten::IGpuTextureUpdater
{
public:
    NuvraGPUCubeMapTextureUpdater(Nuvra::Cubemap& cubemap, uint32_t value);
    ~NuvraGPUCubeMapTextureUpdater() override;
    void Release() override;
    void* GetFaceTexels(int face) override;
    uint32_t GetRowPitch() const override { return m_RowPitch; }
    uint32_t GetMaxUpdateSize() const override { return 0xFFFFFFFFu; }
    uint32_t GetMipCount() const override { return m_MipCount; }
    void Upload() override;
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void Invalidate() override {}
    bool IsCreatedWith(uint32_t value) const override { return value == m_Value; }

    int32_t GetCubemapInstanceID() const { return m_Cubemap; }

private:
    int32_t m_Cubemap;
    uint8_t* m_Faces[6] = {};
    uint32_t m_RowPitch = 0;
    uint32_t m_MipCount = 0;
    uint32_t m_Value;
};

class NuvraGPUTexture : public Enlighten::IGpuTexture
{
public:
    explicit NuvraGPUTexture(NuvraGPUCubeMapTextureUpdater* updater) : m_Updater(updater) {}
    ~NuvraGPUTexture() override;
    void Release() override { delete this; }
    Enlighten::IGpuTextureUpdater* GetUpdater() override { return m_Updater; }

private:
    NuvraGPUCubeMapTextureUpdater* m_Updater;
};

// Makes cubemaps only; every other kind answers none.
class NuvraGPUTextureAllocator : public Enlighten::IGpuTextureAllocator
{
public:
    Enlighten::IGpuTexture* CreateSystemTexture(int32_t, int32_t, uint32_t) override { return nullptr; }
    Enlighten::IGpuTexture* CreateProbeTexture(int32_t, int32_t, uint32_t) override { return nullptr; }
    Enlighten::IGpuTexture* CreateCubeMap(int32_t faceSize, uint32_t value) override;
    Enlighten::IGpuTexture* CreateVolumeTexture(int32_t, uint32_t) override { return nullptr; }
};
