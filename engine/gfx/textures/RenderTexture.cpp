/*
 * Manages textures the GPU can draw into: their settings, the device surfaces behind them, and
 * which of them is the current target. Setters store a request while no surfaces exist; Create
 * checks it against the device's capabilities, lowers what it can, makes the surfaces and enters
 * the texture in the id map. SetActive creates on demand and hands over to SetActiveSurfaces,
 * which resolves multisampled targets being left, binds the new ones and sets the viewport and
 * projection flip. DestroySurfaces undoes Create and leaves the object reusable. A list of live
 * objects, a running byte total and one release callback are shared by the whole process and have
 * no locking here.
 */
#include "engine/gfx/textures/RenderTexture.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/textures/RenderSurfaceReleaseHook.h"
#include "engine/gfx/textures/ScreenSize.h"
#include "engine/gfx/textures/TextureIDMap.h"

#include <algorithm>
#include <vector>

namespace
{
// Null is a constant initial value, set before dynamic initialisers run, so a callback installed
// by another file's static initialiser is not overwritten later.
RenderSurfaceReleasedCallback g_RenderSurfaceReleased = nullptr;
} // namespace

void SetRenderSurfaceReleasedCallback(RenderSurfaceReleasedCallback callback)
{
    g_RenderSurfaceReleased = callback;
}

namespace Nuvra
{
namespace
{
// SetActive flag bits.
constexpr uint32_t kFlagKeepViewport = 0x01;
constexpr uint32_t kFlagDeviceA = 0x02;
constexpr uint32_t kFlagDontLoadColor = 0x04;
constexpr uint32_t kFlagDontLoadDepth = 0x08;

// Colour creation flags.
constexpr uint32_t kColorMips = 0x02;
constexpr uint32_t kColorSRGB = 0x04;
constexpr uint32_t kColorNoTexture = 0x40;
constexpr uint32_t kColorGenerateMips = 0x80;
constexpr uint32_t kColorResolve = 0x200;
// Depth creation flags.
constexpr uint32_t kDepthSurfaceOption = 0x20;
constexpr uint32_t kDepthShadowMap = 0x08;
constexpr uint32_t kDepthNoTexture = 0x40;

// Indexed by colour format number. The entries must stay in step with kFormatCount: if the count
// grows and the table does not, the new formats silently count as 0 bytes.
constexpr int kBytesPerPixel[RenderTexture::kFormatCount] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8,
                                                             16, 8, 4, 4, 2, 1, 16, 8, 4, 4, 4};
constexpr int kDepthBytes[3] = {0, 2, 4};

// Create adds a texture's registered size and DestroySurfaces takes the same stored figure off
// again, so settings that change in between cannot make the total drift.
int64_t g_RenderTextureBytes = 0;

std::vector<RenderTexture*>& LiveRenderTextures()
{
    // Built on first use, so the list exists whenever a texture asks for it, whatever the order of
    // static initialisation.
    static std::vector<RenderTexture*> list;
    return list;
}

bool IsPowerOfTwoSide(int value)
{
    // A power of two has a single bit set, so clearing the lowest bit leaves 0: 64 & 63 is 0, but
    // 96 & 95 is 64. The sign test keeps 0 and negative sizes out.
    return value > 0 && (value & (value - 1)) == 0;
}

bool IsRenderTextureSizeSupported(int width, int height)
{
    const int maxSize = GetGraphicsCaps().maxRenderTextureSize;
    return width <= maxSize && height <= maxSize;
}

bool IsHalfFloatFormat(int format)
{
    return format == 2 || format == 13 || format == 15;
}

bool IsFloatFormat(int format)
{
    return format == 11 || format == 12 || format == 14;
}
} // namespace

// Estimates the bytes for one sample per pixel; GetRuntimeMemorySize multiplies by the sample
// count. A 1024x1024 2D texture of colour format 0 with mips and depth format 2 gives 4194304 +
// 1398101 for colour and 4194304 for depth, 9786709 in all. An out-of-range colour or depth format
// adds nothing.
int64_t ComputeRenderTextureMemorySize(int width, int height, int volumeDepth, int colorFormat, int depthFormat,
                                       int dimension, bool mipMap)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    int64_t bpp = colorFormat >= 0 && colorFormat < RenderTexture::kFormatCount ? kBytesPerPixel[colorFormat] : 0;
    // Where the device has native depth textures or shadow maps, these formats keep their data in
    // the depth surface, so no colour bytes are counted. Create applies the same condition as
    // nativeDepth.
    if ((colorFormat == 1 && caps.hasDepthTextures) || (colorFormat == 3 && caps.hasShadowMaps))
        bpp = 0;
    int64_t color = bpp * width * height;
    if (dimension == 4)
        color *= 6;
    else if (dimension == 3)
        color *= volumeDepth;
    // A full mip chain adds a quarter, a sixteenth and so on, which approaches one third of the
    // base level.
    if (caps.hasMipmappedRenderTextures && mipMap)
        color += color / 3;
    const int64_t depth = depthFormat >= 0 && depthFormat <= 2 ? kDepthBytes[depthFormat] : 0;
    // Depth is counted once, without the factor for cube faces or volume slices.
    return color + int64_t(width) * height * depth;
}

RenderTexture::RenderTexture(MemLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    m_TextureSettings.m_WrapMode = 1;
    // The second id is reserved up front for a depth buffer that can be sampled; Create decides
    // whether it is used. Without a device no id is requested.
    if (IsGfxDeviceCreated())
        m_SecondaryTexID = static_cast<uint32_t>(GetGfxDevice().CreateTextureID());
}

RenderTexture::~RenderTexture()
{
    // Does nothing if the cleanup already ran, because the handles are null by then.
    DestroySurfaces();
    // Normally unlinked by the cleanup on the main thread already.
    if (m_InLiveList)
    {
        auto& live = LiveRenderTextures();
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }
}

void RenderTexture::CleanupBeforeDestroy()
{
    // The surfaces go first, while both texture ids are still held. The second id then leaves the
    // map before it is freed, so a lookup cannot reach this object through an id the device may
    // hand out again.
    Release();
    auto& live = LiveRenderTextures();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    m_InLiveList = false;
    TextureIDMap::Remove(m_SecondaryTexID);
    if (m_SecondaryTexID != 0 && IsGfxDeviceCreated())
        GetGfxDevice().FreeTextureID(static_cast<TextureID>(m_SecondaryTexID));
    m_SecondaryTexID = 0;
    Texture::CleanupBeforeDestroy();
}

// Brings loaded or default values into a range the rest of the class can work with: sides and
// depth of at least 1, samples from 1 to 8, square cube maps, and no mips for depth formats. No
// surfaces are made here.
void RenderTexture::OnAfterLoad(int mode)
{
    Texture::OnAfterLoad(mode);
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    if (IsDepthColorFormat())
        m_MipMap = false;
    if (m_Dimension == 4)
        m_Height = m_Width;
    // Wrap mode 0 is kept only when both sides are powers of two and the format is not a depth
    // one: a 300x256 texture is switched to mode 1.
    if (((!IsPowerOfTwoSide(m_Width) || !IsPowerOfTwoSide(m_Height)) && m_TextureSettings.m_WrapMode == 0) ||
        IsDepthColorFormat())
        m_TextureSettings.m_WrapMode = 1;
    // The hook may run more than once for an object; the flag keeps it from being listed twice.
    if (!m_InLiveList)
    {
        LiveRenderTextures().push_back(this);
        m_InLiveList = true;
    }
    UpdateTexelSizeAndMipCount(m_MipMap);
}

// Multiplies colour and depth alike by the requested samples: 256x256 with colour format 0, depth
// format 1 and 4 samples is (262144 + 131072) * 4 = 1572864 bytes.
int64_t RenderTexture::GetRuntimeMemorySize() const
{
    return ComputeRenderTextureMemorySize(m_Width, m_Height, m_VolumeDepth, m_ColorFormat, m_DepthFormat, m_Dimension,
                                          m_MipMap) *
           m_AntiAliasing;
}

// The names and their order are the stored layout, so changing either affects existing data. The
// dimension and volume depth are not among the fields transferred here.
void RenderTexture::TransferFields(Transfer& transfer)
{
    Texture::TransferFields(transfer);
    TransferField(transfer, "m_Width", m_Width);
    TransferField(transfer, "m_Height", m_Height);
    TransferField(transfer, "m_AntiAliasing", m_AntiAliasing);
    TransferField(transfer, "m_DepthFormat", m_DepthFormat);
    TransferField(transfer, "m_ColorFormat", m_ColorFormat);
    TransferField(transfer, "m_MipMap", m_MipMap);
    TransferField(transfer, "m_GenerateMips", m_GenerateMips);
    TransferField(transfer, "m_SRGB", m_SRGB);
    transfer.Align();
    if (transfer.BeginField("m_TextureSettings", "GLTextureSettings", 0))
    {
        m_TextureSettings.TransferFields(transfer);
        transfer.EndField();
    }
}

// ---- Setters ----

void RenderTexture::SetWidth(int width)
{
    // The surfaces were made from the old value, so this setter and the ones below refuse a change
    // while they exist. Call Release first, then set, then Create.
    if (IsCreated())
    {
        NUVRA_ERROR_OBJ("Setting width of already created render texture is not supported!", GetInstanceID());
        return;
    }
    m_Width = width;
    UpdateTexelSizeAndMipCount(m_MipMap);
}

void RenderTexture::SetHeight(int height)
{
    if (IsCreated())
    {
        NUVRA_ERROR_OBJ("Setting height of already created render texture is not supported!", GetInstanceID());
        return;
    }
    m_Height = height;
    UpdateTexelSizeAndMipCount(m_MipMap);
}

void RenderTexture::SetDimension(int dimension)
{
    if (IsCreated())
    {
        NUVRA_ERROR_OBJ("Setting dimension of already created render texture is not supported!", GetInstanceID());
        return;
    }
    // The mip setting is not looked at again here. SetMipMap tests the dimension current at its
    // call, and Create repeats the test, so the two setters may come in either order.
    m_Dimension = dimension;
}

void RenderTexture::SetAntiAliasing(int samples)
{
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8)
    {
        NUVRA_ERROR_OBJ("Invalid antiAliasing value (must be 1, 2, 4 or 8)", GetInstanceID());
        return;
    }
    if (IsCreated())
    {
        NUVRA_ERROR_OBJ("Setting anti-aliasing of already created render texture is not supported!",
                        GetInstanceID());
        return;
    }
    // Holds the request only. Create may settle for fewer samples, but does so in a local variable
    // and leaves this field alone.
    m_AntiAliasing = samples;
}

void RenderTexture::SetColorFormat(int format)
{
    // Format 7 stands for the device's default and is replaced at once if a device exists.
    // Otherwise 7 is stored and Create resolves it, as it does for format 9.
    if (format == 7 && IsGfxDeviceCreated())
        format = GetGfxDevice().GetDefaultRenderTextureFormat();
    if (format < 0 || format >= kFormatCount)
    {
        NUVRA_ERROR_MSG("Invalid RenderTextureFormat!");
        return;
    }
    if (IsCreated())
    {
        NUVRA_ERROR_OBJ("Setting color format of already created render texture is not supported!", GetInstanceID());
        return;
    }
    m_ColorFormat = format;
    if (IsDepthColorFormat())
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDepthFormat(int format)
{
    if (format < 0 || format > 2)
    {
        NUVRA_ERROR_MSG("Invalid DepthBufferFormat!");
        return;
    }
    if (IsCreated())
    {
        NUVRA_ERROR_OBJ("Setting depth format of already created render texture is not supported!", GetInstanceID());
        return;
    }
    m_DepthFormat = format;
}

void RenderTexture::SetMipMap(bool mipMap)
{
    if (IsCreated())
    {
        NUVRA_ERROR_OBJ("Setting mipmap mode of already created render texture is not supported!", GetInstanceID());
        return;
    }
    // An unsupported request is lowered to no mips without a message, so read the field back to
    // learn what was accepted.
    const GraphicsCaps& caps = GetGraphicsCaps();
    bool value = mipMap && caps.hasMipmappedRenderTextures;
    if ((m_Dimension == 4 && caps.noMipmappedCubemapRenderTextures) ||
        (m_Dimension == 3 && caps.noMipmappedVolumeRenderTextures))
        value = false;
    m_MipMap = value;
    UpdateTexelSizeAndMipCount(m_MipMap);
}

void RenderTexture::SetGenerateMips(bool generate)
{
    // A texture with both mips and a depth buffer must have its mips generated automatically, so a
    // request for manual generation is turned into true with a warning. The test uses the current
    // values; set mips and depth format before calling this.
    if (m_MipMap && m_DepthFormat != 0 && !generate)
    {
        NUVRA_WARNING_MSG("Mipmapped RenderTextures with manual mip generation can't have depth buffer");
        generate = true;
    }
    if (IsCreated())
    {
        NUVRA_ERROR_OBJ("Setting mipmap generation of already created render texture is not supported!",
                        GetInstanceID());
        return;
    }
    m_GenerateMips = generate;
}

void RenderTexture::SetSRGBReadWrite(bool sRGB)
{
    // sRGB is granted only when the active colour space is 1 and the format is not the default HDR
    // one (2 when there is no device). It is judged against the present format, and SetColorFormat
    // does not judge it again, so choose the format first.
    const int hdr = IsGfxDeviceCreated() ? GetGfxDevice().GetDefaultHDRRenderTextureFormat() : 2;
    const bool value = sRGB && GetActiveColorSpace() == 1 && m_ColorFormat != hdr;
    if (IsCreated())
    {
        NUVRA_ERROR_OBJ("Setting sRGB mode of already created render texture is not supported!", GetInstanceID());
        return;
    }
    m_SRGB = value;
}

// ---- Creation ----

bool RenderTexture::IsEnabled()
{
    return IsGfxDeviceCreated() && GetGraphicsCaps().supportsRenderTextures;
}

// Recomputes both texel sizes as positive values, which also undoes a sign set by
// CorrectVerticalTexelSize. A zero side leaves everything as it was and avoids a division by zero.
void RenderTexture::UpdateTexelSizeAndMipCount(bool useMips)
{
    if (m_Width == 0 || m_Height == 0)
        return;
    m_TexelSizeX = 1.0f / float(m_Width);
    m_TexelSizeY = 1.0f / float(m_Height);
    m_MipCount = useMips ? CalculateMipMapCount(m_Width, m_Height, 1) : 1;
}

// Returns true straight away if the surfaces exist. The checks run before any surface is made, so
// a refused request leaves none behind; the size and depth format may nevertheless have been
// adjusted in the object.
bool RenderTexture::Create()
{
    if (!IsEnabled())
        return false;
    if (IsCreated())
        return true;
    // Drops any single handle that may still be held, so that the assignments below cannot
    // overwrite and leak it.
    DestroySurfaces();
    const int id = GetInstanceID();
    if (m_Width < 1 || m_Height < 1)
    {
        NUVRA_ERROR_OBJ("RenderTexture.Create failed: width & height must be larger than 0", id);
        return false;
    }
    if (m_Dimension == 4 && (!IsPowerOfTwoSide(m_Width) || !IsPowerOfTwoSide(m_Height) || m_Width != m_Height))
    {
        NUVRA_ERROR_OBJ("RenderTexture.Create failed: cube maps must be power of two and width must match height", id);
        return false;
    }
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Halves both sides together until they fit, and keeps the result in the object: with a limit
    // of 2048, 8192x4096 becomes 4096x2048 and then 2048x1024. Other than power-of-two sizes fail
    // instead of shrinking.
    while (!IsRenderTextureSizeSupported(m_Width, m_Height))
    {
        if (!IsPowerOfTwoSide(m_Width) || !IsPowerOfTwoSide(m_Height))
        {
            NUVRA_ERROR_OBJ("RenderTexture.Create failed: requested size is too large.", id);
            return false;
        }
        // Sides never shrink below 4, so with a limit of 3 or less the loop would not end.
        if (caps.maxRenderTextureSize <= 3)
        {
            NUVRA_ERROR_OBJ("RenderTexture.Create failed: maxRenderTextureSize is too small", id);
            return false;
        }
        m_Width = std::max(4, m_Width / 2);
        m_Height = std::max(4, m_Height / 2);
    }
    // The range test must come first, since the format indexes the capability array.
    if (m_ColorFormat < 0 || m_ColorFormat >= kFormatCount || !caps.renderTextureFormatSupported[m_ColorFormat])
    {
        NUVRA_ERROR_OBJ("RenderTexture.Create failed: format unsupported.", id);
        return false;
    }
    const bool powerOfTwo = IsPowerOfTwoSide(m_Width) && IsPowerOfTwoSide(m_Height);
    if (!powerOfTwo && caps.npotRenderTextures == 0)
    {
        NUVRA_ERROR_OBJ("RenderTexture.Create failed: non-power-of-two sizes not supported.", id);
        return false;
    }
    if (m_Dimension == 4 && (!caps.supportsRenderToCubemap || IsDepthColorFormat()))
    {
        NUVRA_ERROR_OBJ("RenderTexture.Create failed: cubemap not supported.", id);
        return false;
    }
    if (m_Dimension == 3 && (!caps.supports3DTextures || !caps.hasRenderTo3D))
    {
        NUVRA_ERROR_OBJ("RenderTexture.Create failed: volume texture not supported.", id);
        return false;
    }
    // In this case the depth surface carries the picture and the colour surface is created without
    // a texture, which is why a depth format is forced below.
    const bool nativeDepth =
        (m_ColorFormat == 3 && caps.hasShadowMaps) || (m_ColorFormat == 1 && caps.hasDepthTextures);
    if (nativeDepth && m_DepthFormat == 0)
    {
        NUVRA_WARNING_MSG("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. "
                          "Changing to a 16 bit depth buffer.");
        m_DepthFormat = 1;
    }
    GfxDevice& device = GetGfxDevice();
    int format = m_ColorFormat;
    if (format == 9)
        format = device.GetDefaultHDRRenderTextureFormat();
    else if (format == 7)
        format = device.GetDefaultRenderTextureFormat();

    int samples = std::clamp(m_AntiAliasing, 1, 8);
    if (!caps.hasMultisampleRenderbuffers)
        samples = 1;
    else
    {
        const uint32_t colorMask = format >= 0 && format < kFormatCount
                                       ? (m_SRGB ? caps.msaaSampleMasksSRGB[format] : caps.msaaSampleMasks[format])
                                       : 0u;
        const uint32_t depthMask = caps.depthMSAASampleMasks[std::clamp(m_DepthFormat, 0, 2)];
        // Bit n of a mask means n samples are supported, and colour and depth must agree. With a
        // colour mask of 0x14 and a depth mask of 0x10, a request for 8 finds bit 8 clear and
        // drops to 4, which both have. One sample always passes.
        while (samples > 1 && (((colorMask >> samples) & 1u) == 0 || ((depthMask >> samples) & 1u) == 0))
            samples /= 2;
    }
    if (m_Dimension != 2)
        samples = 1;

    // Mips need power-of-two sides and a single sample. This is the outcome for these surfaces;
    // m_MipMap still holds the request.
    const bool mipsInUse = m_MipMap && caps.hasMipmappedRenderTextures &&
                           !(m_Dimension == 4 && caps.noMipmappedCubemapRenderTextures) &&
                           !(m_Dimension == 3 && caps.noMipmappedVolumeRenderTextures) && powerOfTwo && samples == 1;
    uint32_t colorFlags = 0;
    if (mipsInUse)
        colorFlags |= kColorMips;
    if (m_GenerateMips)
        colorFlags |= kColorGenerateMips;
    if (m_SRGB)
        colorFlags |= kColorSRGB;
    if (nativeDepth)
        colorFlags |= kColorNoTexture;

    // Shaders sample through m_TextureID, so it goes to the surface that will hold readable
    // pixels: the depth surface for native depth with one sample, the colour surface when it can
    // be sampled directly, or else the separate resolve surface.
    const TextureID texture = static_cast<TextureID>(m_TextureID);
    TextureID colorID = 0;
    TextureID depthID = 0;
    bool resolve = false;
    m_SecondaryTexIDUsed = false;
    if (nativeDepth)
    {
        depthID = samples == 1 ? texture : 0;
    }
    else
    {
        if (samples == 1 || caps.hasMultisampleRenderToTexture)
            colorID = texture;
        else
            resolve = true;
        // A single-sampled 2D texture can also expose its depth buffer, under the second id. The
        // flag tells ApplySettings to configure that id too.
        if (m_Dimension == 2 && samples == 1 && m_DepthFormat != 0 && caps.hasDepthBufferAsTexture &&
            !caps.noDepthBufferAsTexture)
        {
            depthID = static_cast<TextureID>(m_SecondaryTexID);
            m_SecondaryTexIDUsed = true;
        }
    }
    SurfaceDescription desc;
    desc.width = m_Width;
    desc.height = m_Height;
    desc.samples = samples;
    desc.volumeDepth = m_VolumeDepth;
    desc.dimension = m_Dimension;
    desc.format = format;
    desc.flags = colorFlags;
    m_ColorHandle = device.CreateRenderColorSurface(colorID, desc);
    if (resolve)
    {
        // Same size and format with one sample. It owns the main id, so sampling sees new drawing
        // only after ResolveAntiAliasedSurface has copied it over.
        SurfaceDescription resolved = desc;
        resolved.samples = 1;
        resolved.flags = colorFlags | kColorResolve;
        m_ResolvedColorHandle = device.CreateRenderColorSurface(texture, resolved);
    }
    // Copied from the colour description so that size, samples and dimension match; only the
    // format and flags differ.
    SurfaceDescription depthDesc = desc;
    depthDesc.format = m_DepthFormat;
    depthDesc.flags = (m_DepthSurfaceOption ? kDepthSurfaceOption : 0u) | (m_ColorFormat == 3 ? kDepthShadowMap : 0u) |
                      (depthID == 0 && m_DepthFormat == 0 ? kDepthNoTexture : 0u);
    m_DepthHandle = device.CreateRenderDepthSurface(depthID, depthDesc);

    if (m_ColorHandle != nullptr && m_DepthHandle != nullptr)
    {
        // The exact figure is remembered for DestroySurfaces to subtract.
        m_RegisteredSizeForStats = GetRuntimeMemorySize();
        g_RenderTextureBytes += m_RegisteredSizeForStats;
        TextureIDMap::Insert(m_TextureID, this);
        if (m_SecondaryTexIDUsed)
            TextureIDMap::Insert(m_SecondaryTexID, this);
        device.SetRenderSurfaceDebugName(m_ColorHandle, GetName());
        device.SetRenderSurfaceDebugName(m_DepthHandle, GetName());
        m_ColorSpace = m_SRGB ? 1 : 0;
        // Must precede ApplySettings, which reads the mip count set here. It passes the mips
        // really in use, not the requested setting.
        UpdateTexelSizeAndMipCount(mipsInUse);
        ApplySettings();
        return true;
    }
    NUVRA_ERROR_OBJ("RenderTexture.Create failed", id);
    // One of the surfaces may have been made, so whatever exists is released before failing.
    DestroySurfaces();
    return false;
}

RenderTexture* RenderTexture::EnsureCreated(RenderTexture* texture)
{
    if (texture == nullptr || !IsEnabled())
        return nullptr;
    texture->Create();
    // Asks for the resulting state, so a texture that was already created and one created just now
    // give the same answer, and a failure gives null.
    return texture->IsCreated() ? texture : nullptr;
}

void RenderTexture::DestroySurfaces()
{
    if (m_ColorHandle == nullptr && m_DepthHandle == nullptr && m_ResolvedColorHandle == nullptr)
        return;
    g_RenderTextureBytes -= m_RegisteredSizeForStats;
    m_RegisteredSizeForStats = 0;
    // Iterates over the addresses of the members so that each one is nulled; a second call then
    // returns early.
    for (RenderSurfaceBase** handle : {&m_ColorHandle, &m_ResolvedColorHandle, &m_DepthHandle})
    {
        if (*handle == nullptr)
            continue;
        // The listener is told before the device destroys the surface, while the pointer is still
        // valid to compare against.
        if (g_RenderSurfaceReleased != nullptr)
            g_RenderSurfaceReleased(*handle);
        if (IsGfxDeviceCreated())
            GetGfxDevice().DestroyRenderSurface(*handle);
        *handle = nullptr;
    }
}

// Frees the surfaces but keeps the object and its settings, so Create can be called again. If the
// texture is active, an error is logged and all eight active slots are cleared, so that none still
// points to it.
void RenderTexture::Release()
{
    if (IsGfxDeviceCreated())
    {
        GfxDevice& device = GetGfxDevice();
        if (device.GetActiveRenderTexture(0) == this)
        {
            NUVRA_ERROR_OBJ("Releasing render texture that is set to be RenderTexture.active!", GetInstanceID());
            for (int i = 0; i < 8; ++i)
                device.SetActiveRenderTexture(i, nullptr);
        }
    }
    DestroySurfaces();
}

void RenderTexture::ReleaseAll()
{
    // Switching to the back buffer first keeps Release from finding its texture active and logging
    // an error.
    SetActive(nullptr, 0, -1, 0);
    // Walks a copy, so a change to the live list during the releases cannot invalidate the loop.
    const std::vector<RenderTexture*> live = LiveRenderTextures();
    for (RenderTexture* texture : live)
        texture->Release();
}

int64_t RenderTexture::GetRenderTextureBytes()
{
    return g_RenderTextureBytes;
}

void RenderTexture::ResolveAntiAliasedSurface()
{
    if (m_ResolvedColorHandle != nullptr && m_ColorHandle != nullptr && IsGfxDeviceCreated())
        GetGfxDevice().ResolveColorSurface(m_ColorHandle, m_ResolvedColorHandle);
}

void RenderTexture::GrabPixels(int left, int bottom, int width, int height)
{
    if (!IsCreated())
        Create();
    // With antialiasing the grab goes into the single-sampled resolve surface, the one shaders
    // read. The null test also covers a failed Create, whose result is not looked at above.
    RenderSurfaceBase* destination = m_AntiAliasing < 2 ? m_ColorHandle : m_ResolvedColorHandle;
    if (destination == nullptr)
        return;
    // A negative origin is cut off the size: left -10 with width 100 becomes left 0 with width 90.
    if (left < 0)
    {
        width += left;
        left = 0;
    }
    if (bottom < 0)
    {
        height += bottom;
        bottom = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    GetGfxDevice().GrabIntoRenderTexture(destination, left, bottom, width, height);
}

void RenderTexture::DiscardContents(bool color, bool depth)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    if (color)
    {
        if (m_ColorHandle != nullptr)
            device.DiscardContents(m_ColorHandle);
        if (m_ResolvedColorHandle != nullptr)
            device.DiscardContents(m_ResolvedColorHandle);
    }
    if (depth && m_DepthHandle != nullptr)
        device.DiscardContents(m_DepthHandle);
}

// Changes only the sign: for a height of 256 the value switches between 1/256 and -1/256. Devices
// whose render textures need no flip keep the value as it is.
void RenderTexture::CorrectVerticalTexelSize(bool shouldBePositive)
{
    if (GetGraphicsCaps().renderTexturesNeedNoFlip)
        return;
    if ((m_TexelSizeY > 0.0f) != shouldBePositive)
        m_TexelSizeY = -m_TexelSizeY;
}

void RenderTexture::ApplySettings()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (IsGfxDeviceCreated())
    {
        const int renderer = GetGfxDevice().GetRenderer();
        // On these renderers, formats the device cannot filter fall back to filter mode 0. The
        // change is written into the settings, so it stays after this call.
        if (renderer == 8 || renderer == 11 || renderer == 17)
        {
            if ((m_ColorFormat == 1 || m_ColorFormat == 3 || IsHalfFloatFormat(m_ColorFormat)) &&
                !caps.hasHalfFloatRTFiltering)
                m_TextureSettings.m_FilterMode = 0;
            if (IsFloatFormat(m_ColorFormat) && !caps.hasFloatRTFiltering)
                m_TextureSettings.m_FilterMode = 0;
        }
    }
    // Both ids share one settings record, so exposing the depth buffer turns anisotropy off for
    // the colour texture as well.
    if (IsDepthColorFormat() || m_SecondaryTexIDUsed)
        m_TextureSettings.m_Aniso = 0;
    const int sRGB = GetActiveSRGB();
    m_TextureSettings.Apply(m_TextureID, GetDimension(), m_MipCount > 1, sRGB);
    if (m_SecondaryTexIDUsed)
        m_TextureSettings.Apply(m_SecondaryTexID, GetDimension(), m_MipCount > 1, sRGB);
}

// ---- Active target ----

RenderTexture* RenderTexture::GetActive()
{
    if (!IsGfxDeviceCreated())
        return nullptr;
    return static_cast<RenderTexture*>(GetGfxDevice().GetActiveRenderTexture(0));
}

// A null texture, or one that cannot be created, selects the back buffer, so true does not prove
// that the given texture is bound. The mip level is ignored for a texture with a single level.
bool RenderTexture::SetActive(RenderTexture* texture, int mipLevel, int cubeFace, uint32_t flags)
{
    if (!IsGfxDeviceCreated())
        return false;
    GfxDevice& device = GetGfxDevice();
    RenderTexture* created = EnsureCreated(texture);
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    int mip = 0;
    if (created != nullptr)
    {
        color = created->m_ColorHandle;
        depth = created->m_DepthHandle;
        mip = created->m_MipCount > 1 ? mipLevel : 0;
    }
    else
    {
        color = device.GetBackBufferColorSurface();
        depth = device.GetBackBufferDepthSurface();
    }
    RenderTexture* textures[1] = {created};
    return SetActiveSurfaces(1, &color, depth, textures, mip, cubeFace, flags);
}

// Null colour or depth entries stand for the back buffer's surfaces. Without render texture
// support there is one target, the back buffer, whatever was passed in.
bool RenderTexture::SetActiveSurfaces(int count, RenderSurfaceBase* const* colors, RenderSurfaceBase* depth,
                                      RenderTexture* const* textures, int mipLevel, int cubeFace, uint32_t flags)
{
    if (!IsGfxDeviceCreated())
        return false;
    GfxDevice& device = GetGfxDevice();
    RenderTargetSetup setup;
    RenderTexture* first = textures != nullptr ? textures[0] : nullptr;
    const bool enabled = IsEnabled();
    count = enabled ? std::clamp(count, 1, 8) : 1;
    for (int i = 0; i < count; ++i)
    {
        RenderSurfaceBase* surface = enabled && colors != nullptr ? colors[i] : nullptr;
        setup.color[i] = surface != nullptr ? surface : device.GetBackBufferColorSurface();
        setup.colorLoad[i] = (flags & kFlagDontLoadColor) != 0 ? 2 : 0;
        setup.colorStore[i] = 0;
    }
    setup.colorCount = count;
    setup.depth = enabled && depth != nullptr ? depth : device.GetBackBufferDepthSurface();
    setup.depthLoad = (flags & kFlagDontLoadDepth) != 0 ? 2 : 0;
    setup.cubeFace = cubeFace;
    const RenderSurfaceBase* firstColor = setup.color[0];
    const bool backBuffer = firstColor == nullptr || firstColor == device.GetBackBufferColorSurface();
    // The limit follows from the size of the first colour surface: if its full chain has 9 levels,
    // a request for level 12 becomes 8.
    int maxMip = 0;
    if (!backBuffer)
        maxMip = std::max(0, CalculateMipMapCount(firstColor->width, firstColor->height, 1) - 1);
    setup.mipLevel = uint32_t(std::clamp(mipLevel, 0, maxMip));

    // Tested before anything on the device is touched, so a refusal leaves the current targets in
    // place.
    if (first != nullptr && first->m_Dimension == 3)
    {
        ReportMessageOnce("3D RenderTexture cannot be set as active render target", kLogError,
                          first->GetInstanceID());
        return false;
    }
    // A multisampled texture that stops being a target (or is told its depth is not needed)
    // is resolved first.
    const int bound = device.GetActiveRenderTargetCount();
    // Has to run before the new targets are bound, as it reads the old surfaces and textures from
    // the device. Going from surfaces A and B to B alone resolves A; with the depth flag set, B is
    // resolved too.
    for (int i = 0; i < bound && i < 8; ++i)
    {
        RenderSurfaceBase* current = device.GetActiveRenderColorSurface(i);
        const bool kept = std::find(setup.color, setup.color + count, current) != setup.color + count;
        if (kept && (flags & kFlagDontLoadDepth) == 0)
            continue;
        auto* active = static_cast<RenderTexture*>(device.GetActiveRenderTexture(i));
        if (active != nullptr && active->m_AntiAliasing > 1)
            active->ResolveAntiAliasedSurface();
    }
    device.SetRenderTargets(setup);
    // Writes all eight slots, so those beyond the new count do not keep textures from the previous
    // setup.
    for (int i = 0; i < 8; ++i)
        device.SetActiveRenderTexture(i, textures != nullptr && i < count ? textures[i] : nullptr);

    const GraphicsCaps& caps = GetGraphicsCaps();
    bool inverted = false;
    if ((flags & kFlagKeepViewport) != 0)
    {
        // The viewport is left to the caller, but the projection flip still has to match the new
        // kind of target.
        inverted = !backBuffer && !caps.renderTexturesNeedNoFlip;
    }
    else if (backBuffer)
    {
        RectInt viewport{0, 0, 0, 0};
        // The screen size is preferred; the surface's own size serves when none is available.
        if (!GetScreenSize(viewport.width, viewport.height) && firstColor != nullptr)
        {
            viewport.width = firstColor->width;
            viewport.height = firstColor->height;
        }
        device.SetViewport(viewport);
    }
    else
    {
        const int mip = int(setup.mipLevel);
        // The viewport shrinks with the mip level: 256x64 at level 3 is 32x8. At level 8 the
        // height would shift down to 0, so each side is held at 1 or more.
        device.SetViewport(RectInt{0, 0, std::max(1, firstColor->width >> mip), std::max(1, firstColor->height >> mip)});
        inverted = !caps.renderTexturesNeedNoFlip;
    }
    device.SetInvertProjectionMatrix(inverted);
    (void)kFlagDeviceA;
    return true;
}

void RenderTexture::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Texture::kClassID, &Texture::RegisterClassRecord, "RenderTexture",
                          int32_t(sizeof(RenderTexture)), &ProduceObjectOfClass<RenderTexture>, false);
}

// Follows the order instance id, Reset, post-load hook; the hook puts the object in the live list.
// The result has no surfaces until Create or SetActive makes them.
RenderTexture* CreateRenderTextureObject()
{
    Object* object = ProduceObjectOfClass<RenderTexture>(kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    auto* texture = static_cast<RenderTexture*>(Object::AllocateAndAssignInstanceID(object));
    texture->Reset();
    texture->OnAfterLoad(kLoadModeCreatedAtRunTime);
    return texture;
}

// Binds the object under a global shader property and does not create its surfaces.
void RenderTexture::SetGlobalShaderTexture(const char* propertyName)
{
    GetGlobalShaderState().GetGlobalProperties().SetTextureWithPlacement(ShaderPropertyName::NameToID(propertyName),
                                                                          this, 1.0f, 1.0f, 0.0f, 0.0f);
}
} // namespace Nuvra
