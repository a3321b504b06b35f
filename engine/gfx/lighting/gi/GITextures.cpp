/*
 * Builds zero-filled RGBA32 textures and cubemaps for pixels written on the CPU, and wraps a
 * cubemap in the objects the kit writes and uploads it through. Ownership runs in one chain: the
 * allocator returns a texture that owns an updater, and the updater's destructor destroys the
 * cubemap, so releasing the texture ends all three. Texels go in through the face pointers and are
 * applied to the cubemap when `Upload` runs.
 */
#include "engine/gfx/lighting/gi/GITextures.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/SharedTextureData.h"
#include "engine/gfx/textures/Texture2D.h"

#include <cstring>

namespace
{
void ClearPixels(Nuvra::Texture2D& texture)
{
    // Unsharing comes first so that the clear lands in this texture's own pixels and not in data
    // shared with another one.
    texture.UnshareTextureData();
    if (Nuvra::SharedTextureData* data = texture.GetPixelData())
        if (data->GetBuffer() != nullptr)
            std::memset(data->GetBuffer(), 0, data->GetBufferSize());
}
} // namespace

Nuvra::Texture2D* CreateGITexture2D(int width, int height, int typeCode, const char* name)
{
    Nuvra::Texture2D* texture = Nuvra::CreateTexture2DObject();
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(Nuvra::kBuiltinHideFlags);
    if (!texture->InitTexture(width, height, kTexFormatRGBA32, false))
    {
        DestroySingleObject(texture);
        return nullptr;
    }
    texture->SetName(name);
    // This choice is independent of the filter choice below: code 2 is both linear and
    // point-filtered, while code 3 is linear but keeps the filter mode the texture was created
    // with.
    const bool linear = typeCode == 2 || typeCode == 3;
    texture->SetLightmapFormat(linear ? 2 : 0);
    texture->SetColorSpaceNoApply(linear ? 0 : 1);
    ClearPixels(*texture);
    texture->Apply(false, false);
    if (typeCode == 0 || typeCode == 1 || typeCode == 2 || typeCode == 7)
        texture->SetFilterMode(0);
    return texture;
}

Nuvra::Cubemap* CreateGICubemap(int faceSize, bool mipmaps)
{
    Nuvra::Cubemap* cubemap = Nuvra::CreateCubemapObject();
    if (cubemap == nullptr)
        return nullptr;
    cubemap->SetHideFlags(Nuvra::kBuiltinHideFlags);
    if (!cubemap->InitTexture(faceSize, faceSize, kTexFormatRGBA32, mipmaps))
    {
        DestroySingleObject(cubemap);
        return nullptr;
    }
    cubemap->SetFilterMode(2);
    cubemap->SetName("Nuvra GI cubemap");
    cubemap->SetLightmapFormat(2);
    cubemap->SetColorSpaceNoApply(0);
    ClearPixels(*cubemap);
    cubemap->Apply(false, false);
    return cubemap;
}

NuvraGPUCubeMapTextureUpdater::NuvraGPUCubeMapTextureUpdater(Nuvra::Cubemap& cubemap, uint32_t value)
    : m_Cubemap(cubemap.GetInstanceID()), m_Value(value)
{
    // The face pointers are taken once and kept, so the data must be private before they are read;
    // replacing the cubemap's buffer later would leave them stale. Without a buffer, or with fewer
    // than six images, they stay null and `GetFaceTexels` answers null.
    cubemap.UnshareTextureData();
    if (Nuvra::SharedTextureData* data = cubemap.GetPixelData())
        if (data->GetBuffer() != nullptr && data->GetImageCount() >= 6)
            for (int face = 0; face < 6; ++face)
                m_Faces[face] = data->GetImageData(face);
    m_RowPitch = uint32_t(GetRowBytesFromWidthAndFormat(cubemap.GetWidth(), cubemap.GetTextureFormat()));
    m_MipCount = uint32_t(cubemap.CountMipmaps());
}

NuvraGPUCubeMapTextureUpdater::~NuvraGPUCubeMapTextureUpdater()
{
    // The cubemap is held by instance ID, not by pointer, so one already destroyed elsewhere
    // resolves to null and is skipped here and in `Upload`.
    if (Nuvra::Cubemap* cubemap = PPtr<Nuvra::Cubemap>(m_Cubemap).Get())
        DestroySingleObject(cubemap);
}

void NuvraGPUCubeMapTextureUpdater::Release() { delete this; }

void* NuvraGPUCubeMapTextureUpdater::GetFaceTexels(int face)
{
    return face >= 0 && face < 6 ? m_Faces[face] : nullptr;
}

void NuvraGPUCubeMapTextureUpdater::Upload()
{
    if (Nuvra::Cubemap* cubemap = PPtr<Nuvra::Cubemap>(m_Cubemap).Get())
        cubemap->Apply(false, false);
}

NuvraGPUTexture::~NuvraGPUTexture()
{
    if (m_Updater != nullptr)
        m_Updater->Release();
}

Enlighten::IGpuTexture* NuvraGPUTextureAllocator::CreateCubeMap(int32_t faceSize, uint32_t value)
{
    Nuvra::Cubemap* cubemap = CreateGICubemap(faceSize, true);
    if (cubemap == nullptr)
    {
        NUVRA_ERROR_MSG("Error allocating texture for dynamic cubemap.");
        return nullptr;
    }
    return new NuvraGPUTexture(new NuvraGPUCubeMapTextureUpdater(*cubemap, value));
}
