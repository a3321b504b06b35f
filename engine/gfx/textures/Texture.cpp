/*
 * Runs the state common to all textures: each object holds one device texture id, pushes its
 * sampling settings to that id whenever a setter changes a value, and gives the id back at
 * cleanup. Texture-wide changes (mip limit, anisotropic mode, full reload) collect the instance
 * ids of live textures, resolve each one again just before use and call its virtual device
 * methods. Registration hooks the class into the quality settings, the preload manager and the
 * material sheets, and class cleanup unhooks it again. The free upload function at the end chooses
 * which levels of a mip chain the device receives.
 */
#include "engine/gfx/textures/Texture.h"

#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/assets/PreloadManager.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/materials/NuvraPropertySheet.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/gfx/textures/TextureIDMap.h"
#include "engine/serialize/assets/PreloadManager.h"

#include <algorithm>

namespace Nuvra
{
namespace
{
// Number of top mip levels left out of an upload; 0 sends the whole chain, subject to the device's
// largest size.
int g_GlobalMipLimit = 0;
int g_AnisoFilteringMode = 1;
Texture::ProceduralReloadHook g_ProceduralReloadHook = nullptr;

// Live textures by instance id, resolved again before each use (a reload may destroy some).
void CollectTextureIDs(DynamicArray<int32_t>& ids)
{
    FindInstanceIDsOfClass(Texture::kClassID, ids, false);
}

Texture* ResolveLiveTexture(int32_t instanceID)
{
    // Null covers both an id whose object is gone and an id that now resolves to an object of
    // another class, so callers need one test.
    Object* object = Object::IDToPointer(instanceID);
    return IsObjectDerivedFrom(object, Texture::kClassID) ? static_cast<Texture*>(object) : nullptr;
}
} // namespace

Texture::Texture(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    m_TextureSettings.Reset();
    // Without a device the id stays 0, which cleanup reads as nothing to free.
    if (IsGfxDeviceCreated())
        m_TextureID = static_cast<uint32_t>(GetGfxDevice().CreateTextureID());
}

Texture::~Texture() = default;

void Texture::CleanupBeforeDestroy()
{
    // The map entry goes first, so that the map never names this object for an id already handed
    // back. Zeroing the id afterwards keeps a repeated call from freeing it twice.
    TextureIDMap::Remove(m_TextureID);
    if (m_TextureID != 0 && IsGfxDeviceCreated())
        GetGfxDevice().FreeTextureID(static_cast<TextureID>(m_TextureID));
    m_TextureID = 0;
    NamedObject::CleanupBeforeDestroy();
}

void Texture::CheckConsistency()
{
    NamedObject::CheckConsistency();
    m_TextureSettings.CheckConsistency();
}

void Texture::Reset()
{
    // The sampling settings are not reset here; Texture2D::Reset does that for its own class.
    NamedObject::Reset();
    m_LightmapFormat = 0;
    m_ColorSpace = 0;
}

void Texture::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
}

int Texture::GetActiveSRGB() const
{
    return GetActiveColorSpace() == 1 ? m_ColorSpace : 0;
}

void Texture::ApplySettings()
{
    // Virtual: Texture2D extends it to its second, padded device texture, so the setters below
    // reach both.
    m_TextureSettings.Apply(m_TextureID, GetDimension(), HasMipMaps(), GetActiveSRGB());
}

void Texture::SetFilterMode(int mode)
{
    if (m_TextureSettings.m_FilterMode == mode)
        return;
    m_TextureSettings.m_FilterMode = mode;
    ApplySettings();
}

void Texture::SetWrapMode(int mode)
{
    if (m_TextureSettings.m_WrapMode == mode)
        return;
    m_TextureSettings.m_WrapMode = mode;
    ApplySettings();
}

void Texture::SetMipBias(float bias)
{
    if (m_TextureSettings.m_MipBias == bias)
        return;
    m_TextureSettings.m_MipBias = bias;
    ApplySettings();
}

void Texture::SetLightmapFormat(int format)
{
    if (m_LightmapFormat == format)
        return;
    m_LightmapFormat = format;
    ApplySettings();
}

void Texture::SetColorSpace(int colorSpace)
{
    if (m_ColorSpace == colorSpace)
        return;
    m_ColorSpace = colorSpace;
    ApplySettings();
}

int Texture::CountMipmaps() const
{
    // Counts from the data size, so it can be lower than m_MipCount, which Texture2D derives from
    // the padded device size.
    return HasMipMaps() ? CalculateMipMapCount(GetDataWidth(), GetDataHeight(), 1) : 1;
}

int Texture::GetGlobalMipLimit()
{
    return g_GlobalMipLimit;
}

void Texture::SetGlobalMipLimit(int limit, bool reload)
{
    if (limit == g_GlobalMipLimit)
        return;
    // Stored before the loop, because the uploads started by RecreateDeviceTexture read the limit
    // back. Without reload, it takes effect with later uploads.
    g_GlobalMipLimit = limit;
    if (!reload)
        return;
    DynamicArray<int32_t> ids;
    CollectTextureIDs(ids);
    for (int32_t id : ids)
    {
        Texture* texture = ResolveLiveTexture(id);
        if (texture == nullptr || texture->GetClassID() == kProceduralTextureClassID)
            continue;
        texture->ReleaseDeviceTexture(false);
        texture->RecreateDeviceTexture();
    }
    if (g_ProceduralReloadHook != nullptr)
        g_ProceduralReloadHook(true, true);
    // Sprites refresh themselves once that subsystem exists.
}

void Texture::SetProceduralReloadHook(ProceduralReloadHook hook)
{
    g_ProceduralReloadHook = hook;
}

int Texture::GetAnisotropicFilteringMode()
{
    return g_AnisoFilteringMode;
}

void Texture::SetAnisotropicFilteringMode(int mode, bool force)
{
    if (mode == g_AnisoFilteringMode && !force)
        return;
    g_AnisoFilteringMode = mode;
    // A mode other than 0, 1 or 2 is stored but leaves the limits as they were. Procedural
    // textures are not skipped below, since only sampling settings are applied again and no pixels
    // are reloaded.
    if (mode == 2)
        SetAnisoLimits(9, 16);
    else if (mode == 1)
        SetAnisoLimits(1, 16);
    else if (mode == 0)
        SetAnisoLimits(1, 1);
    DynamicArray<int32_t> ids;
    CollectTextureIDs(ids);
    for (int32_t id : ids)
    {
        if (Texture* texture = ResolveLiveTexture(id))
            texture->ApplySettings();
    }
}

void Texture::ReloadAll(bool release, bool recreate, bool force)
{
    DynamicArray<int32_t> ids;
    CollectTextureIDs(ids);
    for (int32_t id : ids)
    {
        Texture* texture = ResolveLiveTexture(id);
        if (texture == nullptr || texture->GetClassID() == kProceduralTextureClassID)
            continue;
        // The two flags are independent, so a caller can release everything in one call and
        // recreate it in a later one.
        if (release)
            texture->ReleaseDeviceTexture(force);
        if (recreate)
            texture->RecreateDeviceTexture();
    }
    if (g_ProceduralReloadHook != nullptr)
        g_ProceduralReloadHook(release, recreate);
}

namespace
{
// The quality level's texture settings: its anisotropic mode (not forced) and its texture limit
// (textures reloaded when it changes).
void ApplyQualityAnisotropicMode(int32_t mode)
{
    Texture::SetAnisotropicFilteringMode(mode, false);
}
void ApplyQualityTextureLimit(int32_t limit, bool reload)
{
    Texture::SetGlobalMipLimit(limit, reload);
}

void SetTextureQualityTargets(bool installed)
{
    // Starts from the installed targets and changes two of them, so that the targets set by others
    // survive.
    QualitySettingsTargets targets = GetQualitySettingsTargets();
    targets.setAnisotropicMode = installed ? &ApplyQualityAnisotropicMode : nullptr;
    targets.setTextureQuality = installed ? &ApplyQualityTextureLimit : nullptr;
    SetQualitySettingsTargets(&targets);
}

// The saved texture references of materials: the texture, loaded when it is not yet.
Texture* LoadReferencedTexture(int32_t instanceID)
{
    return PPtr<Texture>(instanceID).Get();
}
} // namespace

void Texture::RegisterClassRecord()
{
    // No producer function is passed, as the class is abstract.
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "Texture",
                          int32_t(sizeof(Texture)), nullptr, true);
    TextureIDMap::Create();
    PreloadManager::SetPendingUploadStep(&UploadPendingTextures);
    SetTextureQualityTargets(true);
    NuvraPropertySheet::SetTextureResolver(&LoadReferencedTexture);
}

void Texture::CleanupClass()
{
    // The hooks are withdrawn before the id map is destroyed, so none of them can lead to an
    // upload that inserts into a map no longer there.
    PreloadManager::SetPendingUploadStep(nullptr);
    SetTextureQualityTargets(false);
    NuvraPropertySheet::SetTextureResolver(nullptr);
    TextureIDMap::Destroy();
}

void UploadTexture2DLevels(uint32_t textureID, const uint8_t* bytes, int size, int width, int height, int mipCount,
                           int format, uint32_t flags, int usage, int sRGB, int mipLimit)
{
    (void)usage; // the device takes no usage value
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    const int maxSize = GetGraphicsCaps().maxTextureSize;
    // At least one level must remain, hence mipCount - 1. The loop then lowers the skip until both
    // sides keep 8 pixels: 16 x 16 with limit 3 goes from 3 (2 pixels) over 2 (4 pixels) to 1 (8
    // pixels).
    int base = std::min(mipLimit, mipCount - 1);
    while (base > 0 && ((width >> base) < 8 || (height >> base) < 8))
        --base;
    int skipped = 0;
    int offset = 0;
    // Moves past one level: the offset grows by that level's bytes before the sides are halved,
    // and no side falls below 1.
    auto skipLevel = [&]() {
        offset += CalculateImageSize(width, height, format);
        width = std::max(1, width >> 1);
        height = std::max(1, height >> 1);
        ++skipped;
    };
    for (int level = 0; level < base; ++level)
        skipLevel();
    // The device's size limit ignores the 8-pixel floor. With a largest size of 2048, a 4096 x
    // 4096 chain of 13 levels starts at its second level and uploads 12.
    while (skipped < mipCount - 1 && (width > maxSize || height > maxSize))
        skipLevel();
    // Reached with an oversized level when the chain ran out of smaller ones; the offset test also
    // stops a chain shorter than its header from being read past its end.
    if (width > maxSize || height > maxSize || offset > size)
    {
        static const uint8_t kPlaceholder[4] = {0xFF, 0x80, 0x80, 0xFF};
        device.UploadTexture2D(static_cast<TextureID>(textureID), 2, kPlaceholder, 4, kTexFormatARGB32, 1, 1, 1,
                               flags, sRGB);
        return;
    }
    device.UploadTexture2D(static_cast<TextureID>(textureID), 2, bytes + offset, size - offset, format, width,
                           height, mipCount - skipped, flags, sRGB);
}
} // namespace Nuvra
