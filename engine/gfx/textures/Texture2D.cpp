/*
 * Keeps a 2D texture's pixels in shared, reference-counted storage and turns them into one or two
 * device textures. Storage comes from Init or from reading a record; Upload then picks or builds
 * storages that suit the device, sends their levels and, for a texture that is not readable, drops
 * the pixels. Textures loaded on another thread are queued and uploaded later by
 * UploadPendingTextures, with a mutex guarding the queue. Pixel writes first make the storage
 * unshared and change memory alone, so Apply must follow before they show on the device.
 */
#include "engine/gfx/textures/Texture2D.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/image/ImageEncoding.h"
#include "engine/gfx/image/ImagePixels.h"
#include "engine/gfx/image/ImageScaling.h"
#include "engine/gfx/image/PVRTCDecompression.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/SharedTextureData.h"
#include "engine/gfx/textures/TextureIDMap.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SafeReadTransfer.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace Nuvra
{
namespace
{
constexpr uint32_t kMetaHide = 16;
constexpr uint32_t kMetaNotEditable = 1;
// 512 KiB: batches above this keep the queue locked during their upload, see
// UploadPendingTextures.
constexpr size_t kPendingUploadHoldLockBytes = 524288;

std::mutex g_PendingUploadMutex;
// Read or change the list only with g_PendingUploadMutex held. It holds plain pointers, not
// references, and an entry may be null after its texture was cleaned up.
std::vector<Texture2D*>& PendingUploadList()
{
    static std::vector<Texture2D*> list;
    return list;
}

bool IsPowerOfTwoOrZero(int value)
{
    // A power of two shares no bit with its predecessor: 64 & 63 is 0, while 100 & 99 is 96. Zero
    // passes as well, so an empty texture counts as a power of two.
    return value >= 0 && (value & (value - 1)) == 0;
}

int NextPowerOfTwo(int value)
{
    // 100 gives 128, 64 stays 64, and zero or a negative value gives 1. The bound at 1 << 30 keeps
    // the shift from overflowing a signed int.
    int result = 1;
    while (result < value && result < (1 << 30))
        result <<= 1;
    return result;
}

void ReportPixelAccessFailure(const Texture2D& texture)
{
    // ValidatePixelAccess calls this after its test failed, so storage that exists here must have
    // a zero side. Without storage, the readable flag tells apart a texture that never got pixels
    // from one that gave them up.
    const SharedTextureData* data = texture.GetPixelData();
    std::string text;
    if (data != nullptr)
        text = Format("Texture '%s' is degenerate (dimensions %dx%d)", texture.GetName(), data->GetWidth(),
                      data->GetHeight());
    else if (texture.GetIsReadable())
        text = Format("Texture '%s' has no data", texture.GetName());
    else
        text = Format("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can "
                      "make the texture readable in the Texture Import Settings.",
                      texture.GetName());
    ReportMessageOnce(text.c_str(), kLogErrorWithFileLine, texture.GetInstanceID());
}

// Pixel bytes of a file of the other byte order: 16-bit formats swap each unit, format 6 each
// 32-bit float.
void SwapPixelBytes(uint8_t* bytes, size_t count, int format)
{
    // Other formats are left as they are. The bounds i + 1 and i + 3 leave an incomplete last unit
    // untouched instead of reaching past the buffer.
    if (format == 2 || format == 7 || format == 13)
    {
        for (size_t i = 0; i + 1 < count; i += 2)
            std::swap(bytes[i], bytes[i + 1]);
    }
    else if (format == 6)
    {
        for (size_t i = 0; i + 3 < count; i += 4)
        {
            std::swap(bytes[i], bytes[i + 3]);
            std::swap(bytes[i + 1], bytes[i + 2]);
        }
    }
}

// The byte count of the "image data" field of whichever transfer runs (0 for others).
int32_t TransferImageDataCount(Transfer& transfer, int32_t count)
{
    // Typeless data is not part of the general transfer interface, so the concrete type is found
    // by casting. Writing sends the given count; reading replaces the 0 passed in with the stored
    // one.
    if (auto* write = dynamic_cast<StreamWriteTransfer*>(&transfer))
    {
        write->TransferTypelessData(count);
        return count;
    }
    if (auto* read = dynamic_cast<StreamReadTransfer*>(&transfer))
    {
        read->TransferTypelessData(count);
        return count;
    }
    if (auto* safe = dynamic_cast<SafeReadTransfer*>(&transfer))
    {
        safe->TransferTypelessData(count, "image data");
        return count;
    }
    if (auto* tree = dynamic_cast<TypeTreeBuildTransfer*>(&transfer))
        tree->TransferTypelessData(count, "image data", kMetaNotEditable);
    return 0;
}

void TransferImageDataBytes(Transfer& transfer, int32_t count, uint8_t* bytes)
{
    // Separate from the count, so that a read can check the header and create storage of the right
    // size between the two steps.
    if (auto* write = dynamic_cast<StreamWriteTransfer*>(&transfer))
        write->TransferTypelessDataBytes(count, bytes);
    else if (auto* read = dynamic_cast<StreamReadTransfer*>(&transfer))
        read->TransferTypelessDataBytes(count, bytes);
    else if (auto* safe = dynamic_cast<SafeReadTransfer*>(&transfer))
        safe->TransferTypelessDataBytes(count, bytes);
}
} // namespace

int GetDeviceTextureSize(int size, bool mipmapped, int format)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Rounds up to whole blocks first: with a block of 4, a size of 30 becomes (30 + 3) / 4 * 4 =
    // 32.
    const int block = GetTextureFormatBlockSize(format);
    int s = (size + block - 1) / block * block;
    if (IsCompressedTextureFormat(format) && caps.npotSupport < 2 && caps.compressedNeedPowerOfTwo)
        s = NextPowerOfTwo(s);
    // With npotSupport 1, a size of 100 stays 100 without mip maps and becomes 128 with them; with
    // 0 it is 128 either way, and with 2 it stays 100.
    const bool npotAllowed = mipmapped ? caps.npotSupport == 2 : caps.npotSupport > 0;
    return npotAllowed ? s : NextPowerOfTwo(s);
}

Texture2D::Texture2D(MemLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    // The second id serves the padded version of a texture whose size the device cannot take. It
    // is made up front, and m_IsPaddedUploaded tells whether it holds anything.
    if (IsGfxDeviceCreated())
        m_PaddedTextureID = static_cast<uint32_t>(GetGfxDevice().CreateTextureID());
}

Texture2D::~Texture2D()
{
    ReleasePixelsAndDeviceTextures();
}

MemLabel Texture2D::GetStorageLabel() const
{
    return GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture;
}

void Texture2D::CleanupBeforeDestroy()
{
    // Must come before the base cleanup, which frees m_TextureID and sets it to 0; deleting the
    // device texture needs the id.
    DestroyDeviceTextures();
    TextureIDMap::Remove(m_PaddedTextureID);
    if (m_PaddedTextureID != 0 && IsGfxDeviceCreated())
        GetGfxDevice().FreeTextureID(static_cast<TextureID>(m_PaddedTextureID));
    m_PaddedTextureID = 0;
    {
        std::lock_guard<std::mutex> lock(g_PendingUploadMutex);
        // Entries are nulled rather than erased, and the whole list is searched, since a texture
        // can be queued more than once. UploadPendingTextures skips nulls.
        for (Texture2D*& entry : PendingUploadList())
        {
            if (entry == this)
                entry = nullptr;
        }
    }
    Texture::CleanupBeforeDestroy();
}

void Texture2D::OnAfterLoad(int mode)
{
    Texture::OnAfterLoad(mode);
    // Missing pixels are normal here and no error: a queued texture that is not readable may
    // already have been uploaded and have dropped its storage. Bit 0x20 suppresses the upload, and
    // bit 2 suppresses it for a texture that is already on the device.
    if ((mode & 0x20) != 0 || m_PixelData == nullptr || ((mode & 2) != 0 && m_IsUploaded))
        return;
    Upload(false);
}

void Texture2D::OnAfterLoadThreaded()
{
    // No pause after it: the loading thread's end is what a synchronous load waits for (a pause of
    // 1 ms a texture measured 10 ms of the first scene's load).
    std::lock_guard<std::mutex> lock(g_PendingUploadMutex);
    PendingUploadList().push_back(this);
}

void Texture2D::Reset()
{
    Texture::Reset();
    m_TextureSettings.Reset();
}

int64_t Texture2D::GetRuntimeMemorySize() const
{
    // Counts the object alone, not its pixel storage or device textures.
    return int64_t(sizeof(Texture2D));
}

int Texture2D::GetTextureFormat() const
{
    // The storage's own format wins over the member while storage exists. A format of -1 is
    // answered as ARGB32, so callers need no case for it.
    const int format = m_PixelData != nullptr ? m_PixelData->GetFormat() : m_TextureFormat;
    return format == -1 ? kTexFormatARGB32 : format;
}

int Texture2D::GetImageCount() const
{
    return m_PixelData != nullptr ? m_PixelData->GetImageCount() : 0;
}

bool Texture2D::CopyToImage(ImageReference& target, int image) const
{
    if (m_PixelData == nullptr)
    {
        NUVRA_ERROR_OBJ("Texture is not accessible.", GetInstanceID());
        return false;
    }
    return SharedTextureData::CopyImageTo(*m_PixelData, target, true, image);
}

uint32_t Texture2D::GetPaddedTextureID() const
{
    // Falls back to the main id when the data fits the device as it is, because Upload then fills
    // no padded texture.
    return m_IsPaddedUploaded ? m_PaddedTextureID : m_TextureID;
}

bool Texture2D::CanBeNonPowerOfTwo() const
{
    // Support level 0 allows no such size, 1 allows it without mip maps (and not for compressed
    // formats where the device wants powers of two), 2 allows it with mip maps too. The answer
    // decides in PrepareUploadData whether the pixels can go up unchanged.
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.npotSupport == 0)
        return false;
    if (caps.npotSupport == 1 && caps.compressedNeedPowerOfTwo && IsCompressedTextureFormat(GetTextureFormat()))
        return false;
    return HasMipMaps() ? caps.npotSupport == 2 : caps.npotSupport > 0;
}

void Texture2D::ApplySettings()
{
    Texture::ApplySettings();
    // Both device textures show the same image and must be sampled alike.
    if (m_IsPaddedUploaded)
        m_TextureSettings.Apply(m_PaddedTextureID, GetDimension(), HasMipMaps(), GetActiveSRGB());
}

void Texture2D::ReleaseDeviceTexture(bool force)
{
    // An unreloadable texture has given up its pixels, so deleting its device copy would lose the
    // image; it takes force to do so. RecreateDeviceTexture skips such textures for the same
    // reason.
    if (force || !m_IsUnreloadable)
        DestroyDeviceTextures();
}

void Texture2D::RecreateDeviceTexture()
{
    if (m_IsUnreloadable)
        return;
    if (m_PixelData != nullptr || m_IsReadable)
    {
        Upload(true);
        return;
    }
    // Only a texture from a file can be read again.
    PersistentManager* manager = GetPersistentManagerPtr();
    if (manager == nullptr || !IsPersistent())
        return;
    // Reading the record overwrites the sampling settings through TransferFields. The saved copy
    // brings back what was set at run time, and ApplySettings then passes it to the device.
    const GLTextureSettings saved = m_TextureSettings;
    manager->ReloadFromDisk(*this);
    m_TextureSettings = saved;
    ApplySettings();
}

void Texture2D::UnshareTextureData()
{
    // Copy on write: a count of 1 means no one else sees these pixels, so they can be changed in
    // place. Otherwise the clone is made before the old reference is released, so a failed clone
    // leaves the texture with its pixels.
    if (m_PixelData == nullptr || m_PixelData->GetRefCount() == 1)
        return;
    SharedTextureData* copy = m_PixelData->Clone();
    if (copy == nullptr)
        return;
    m_PixelData->Release(kMemTexture);
    m_PixelData = copy;
}

bool Texture2D::GetWriteImageReference(ImageReference& out, int image, int mip)
{
    if (m_PixelData == nullptr)
        return false;
    // Writers take their reference through here so that textures sharing the storage keep their
    // own image. The reference points into the current storage and must not outlive it.
    UnshareTextureData();
    return m_PixelData->GetImageReference(out, image, mip);
}

void Texture2D::DestroyDeviceTextures()
{
    // The flags are cleared even without a device, so that the next Upload treats both textures as
    // new. The ids themselves stay reserved until CleanupBeforeDestroy.
    const bool device = IsGfxDeviceCreated();
    if (m_IsUploaded)
    {
        if (device)
            GetGfxDevice().DeleteTexture(static_cast<TextureID>(m_TextureID));
        m_IsUploaded = false;
    }
    if (m_IsPaddedUploaded)
    {
        if (device)
            GetGfxDevice().DeleteTexture(static_cast<TextureID>(m_PaddedTextureID));
        m_IsPaddedUploaded = false;
    }
}

void Texture2D::ReleasePixelsAndDeviceTextures()
{
    if (m_PixelData != nullptr)
    {
        // Gives up this texture's reference; other holders of the same storage keep it alive.
        m_PixelData->Release(kMemTexture);
        m_PixelData = nullptr;
    }
    DestroyDeviceTextures();
}

void Texture2D::UpdatePowerOfTwoState()
{
    // Where the device has limited support for other sizes, a texture of such a size without mip
    // maps is switched to wrap mode 1, overriding the chosen mode. Needs m_Width, m_Height and
    // m_MipCount to be set already.
    m_IsPowerOfTwo = IsPowerOfTwoOrZero(m_Width) && IsPowerOfTwoOrZero(m_Height);
    if (!m_IsPowerOfTwo && GetGraphicsCaps().npotSupport == 1 && !HasMipMaps())
        m_TextureSettings.m_WrapMode = 1;
}

bool Texture2D::Init(int width, int height, int format, uint32_t flags, int imageCount, int mipCount,
                     intptr_t nativeTexture)
{
    // The cast to unsigned lets one comparison reject negative sizes as well: -1 becomes
    // 4294967295. All refusals in this method come before the first change, so a failed call
    // leaves the texture as it was.
    if (uint32_t(width) > uint32_t(kMaxTextureSize) || uint32_t(height) > uint32_t(kMaxTextureSize))
    {
        NUVRA_ERROR_OBJ("Texture has out of range width / height", GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        NUVRA_ERROR_OBJ("TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    const bool mipMaps = (flags & kInitMipMaps) != 0;
    const int deviceWidth = GetDeviceTextureSize(width, mipMaps, format);
    const int deviceHeight = GetDeviceTextureSize(height, mipMaps, format);
    const int imageSize = mipMaps ? CalculateFullMipChainSize(width, height, format)
                                  : CalculateImageSize(width, height, format);
    // A size the 32-bit sums cannot hold answers 0 for a non-empty image: refused, never short.
    if (imageSize <= 0 && width > 0 && height > 0)
        return false;
    // Multiplied in 64 bits, since two images of 1 GiB already make 2147483648, one more than
    // INT32_MAX. The format's extra bytes must fit under the same limit.
    const int64_t total = int64_t(imageSize) * int64_t(std::max(imageCount, 0));
    if (imageCount < 0 || total > INT32_MAX || total + SharedTextureData::GetExtraBytes(format) > INT32_MAX)
        return false;

    // A native texture brings its own pixels, so no storage is created for it.
    if (nativeTexture != 0)
    {
        if (IsGfxDeviceCreated())
            GetGfxDevice().RegisterNativeTexture(static_cast<TextureID>(m_TextureID), nativeTexture, 2);
        flags |= kInitNoStorage;
    }
    // In this mode only the pixel reference is dropped. The upload flags stay set, so the next
    // Upload counts as an update of the existing device textures instead of a first upload.
    if ((flags & kInitKeepDeviceTextures) != 0)
    {
        if (m_PixelData != nullptr)
            m_PixelData->Release(kMemTexture);
        m_PixelData = nullptr;
    }
    else
    {
        ReleasePixelsAndDeviceTextures();
    }
    m_InitFlags = flags;
    m_TextureDimension = 2;
    m_Width = width;
    m_Height = height;
    m_TextureFormat = format;
    m_DeviceWidth = GetDeviceTextureSize(width, mipMaps, format);
    m_DeviceHeight = GetDeviceTextureSize(height, mipMaps, format);

    // The chain is counted from the device size, not the data size: 100 x 60 becomes 128 x 64 on a
    // power-of-two device and has 8 levels instead of 7. An explicit count is accepted up to that
    // length; a larger one falls back to a single level.
    int chainCount = 1;
    if (mipCount == -1 && mipMaps)
        chainCount = CalculateMipMapCount(deviceWidth, deviceHeight, 1);
    else if (mipCount > 0 && CalculateMipMapCount(m_DeviceWidth, m_DeviceHeight, 1) >= mipCount)
        chainCount = mipCount;
    m_MipCount = chainCount;

    // The storage keeps the requested size, not the device size; PrepareUploadData makes up the
    // difference at upload time.
    if ((flags & kInitNoStorage) == 0)
        m_PixelData = SharedTextureData::Create(GetStorageLabel(), width, height, format, imageSize, imageCount,
                                                m_MipCount, (flags & kInitNoFill) == 0);
    // Texel size follows the device texture, because that is what gets sampled. An empty side
    // gives 1 instead of a division by zero.
    m_TexelSizeX = m_DeviceWidth > 0 ? 1.0f / float(m_DeviceWidth) : 1.0f;
    m_TexelSizeY = m_DeviceHeight > 0 ? 1.0f / float(m_DeviceHeight) : 1.0f;
    UpdatePowerOfTwoState();
    return true;
}

bool Texture2D::InitTexture(int width, int height, int format, bool mipMaps)
{
    // One image, with -1 asking for the full chain when mip maps are wanted.
    return Init(width, height, format, mipMaps ? uint32_t(kInitMipMaps) : 0u, 1, -1);
}

bool Texture2D::SetPixelsARGB32(const uint8_t* pixels, int width, int height)
{
    // Size and format must match exactly, as the rows are copied without conversion. Only level 0
    // is written: smaller levels and the device copy stay old until Apply.
    if (pixels == nullptr || width != m_Width || height != m_Height || GetTextureFormat() != kFormatARGB32)
        return false;
    ImageReference level;
    if (!GetWriteImageReference(level, 0, 0))
        return false;
    // The caller's rows are top row first; the storage keeps the bottom row first.
    for (int y = 0; y < height; ++y)
        std::memcpy(level.GetRowPtr(height - 1 - y), pixels + size_t(y) * size_t(width) * 4, size_t(width) * 4);
    return true;
}

SharedTextureData* Texture2D::CreateDeviceSizedStorage(int format) const
{
    // Makes blank storage at the size the device needs for this format, for instance 128 x 64 for
    // 100 x 60 pixels on a power-of-two device. The caller fills it and owns the one reference.
    const bool mipMaps = HasMipMaps();
    const int width = GetDeviceTextureSize(m_Width, mipMaps, format);
    const int height = GetDeviceTextureSize(m_Height, mipMaps, format);
    const int mipCount = mipMaps ? CalculateMipMapCount(width, height, 1) : 1;
    const int imageSize =
        mipMaps ? CalculateFullMipChainSize(width, height, format) : CalculateImageSize(width, height, format);
    const int imageCount = m_PixelData != nullptr ? m_PixelData->GetImageCount() : 0;
    return SharedTextureData::Create(GetStorageLabel(), width, height, format, imageSize, imageCount, mipCount, true);
}

void Texture2D::PrepareUploadData(SharedTextureData*& main, SharedTextureData*& padded)
{
    if (m_TextureDimension == 1)
        m_TextureDimension = 2;
    const int format = GetTextureFormat();
    const int block = GetTextureFormatBlockSize(format);
    // The pixels can go up unchanged when both sides are whole blocks and the device takes the
    // size. Both results then name the same storage with a reference each, because Upload releases
    // them one by one.
    if (m_Width % block == 0 && m_Height % block == 0 && (m_IsPowerOfTwo || CanBeNonPowerOfTwo()))
    {
        m_PixelData->AddRef();
        m_PixelData->AddRef();
        main = m_PixelData;
        padded = m_PixelData;
        m_TexelSizeX = m_Width > 0 ? 1.0f / float(m_Width) : 1.0f;
        m_TexelSizeY = m_Height > 0 ? 1.0f / float(m_Height) : 1.0f;
        return;
    }
    // Otherwise the pixels are refitted to the device size. The main version of a compressed
    // texture is built as RGBA32, while the padded version keeps the compressed format. With
    // lightmap format 6, no separate main version is made.
    const bool lightmap = m_LightmapFormat == 6;
    main = nullptr;
    if (!lightmap)
        main = CreateDeviceSizedStorage(IsCompressedTextureFormat(format) ? kTexFormatRGBA32 : format);
    padded = CreateDeviceSizedStorage(format);
    // Each level of each image is copied into the new storages. A storage that could not be
    // created is passed over here, and Upload checks for it.
    const int images = m_PixelData->GetImageCount();
    for (int image = 0; image < images; ++image)
    {
        for (int mip = 0; mip < m_MipCount; ++mip)
        {
            if (main != nullptr)
                SharedTextureData::FillFrom(*m_PixelData, *main, image, mip, true);
            if (padded != nullptr)
                SharedTextureData::FillFrom(*m_PixelData, *padded, image, mip, false);
        }
    }
    // With format 6 the padded storage becomes the main one, taking its reference along, and the
    // original pixels stand in as padded. The extra AddRef keeps the rule of one reference per
    // result.
    if (lightmap)
    {
        main = padded;
        m_PixelData->AddRef();
        padded = m_PixelData;
    }
}

void Texture2D::Upload(bool recreate)
{
    if (m_PixelData == nullptr)
    {
        NUVRA_ERROR_OBJ("No texture data available to upload", GetInstanceID());
        return;
    }
    // An empty texture is a valid state and returns without a message, unlike missing storage
    // above.
    if (m_PixelData->GetWidth() == 0 || m_PixelData->GetHeight() == 0)
        return;
    // Storage without a whole first image (made with no images) has nothing to upload.
    if (m_PixelData->GetImageCount() < 1 || m_PixelData->GetBuffer() == nullptr ||
        m_PixelData->GetBufferSize() < size_t(std::max(m_PixelData->GetImageSize(), 0)))
        return;
    SharedTextureData* main = nullptr;
    SharedTextureData* padded = nullptr;
    PrepareUploadData(main, padded);
    // With a device present the reference is handed to it for release; without one it is dropped
    // directly. Every path from here on must release both main and padded exactly once.
    auto release = [](SharedTextureData* data) {
        if (data == nullptr)
            return;
        if (IsGfxDeviceCreated())
            GetGfxDevice().ReleaseSharedTextureData(data);
        else
            data->Release(kMemTexture);
    };
    // Nothing has been sent yet, so the upload flags and any earlier device textures stay as they
    // are.
    if (main == nullptr || main->GetBuffer() == nullptr)
    {
        release(main);
        release(padded);
        return;
    }
    // The storage sent here was sized by PrepareUploadData, so the device and texel sizes are
    // taken from it.
    if (m_LightmapFormat == 6)
    {
        m_DeviceWidth = main->GetWidth();
        m_DeviceHeight = main->GetHeight();
        m_TexelSizeX = 1.0f / float(std::max(m_DeviceWidth, 1));
        m_TexelSizeY = 1.0f / float(std::max(m_DeviceHeight, 1));
    }
    // Counted from the device size, then limited at the upload call to the levels the storage
    // holds.
    const int uploadMips = HasMipMaps() ? CalculateMipMapCount(m_DeviceWidth, m_DeviceHeight, 1) : 1;
    const uint32_t deviceFlag = (m_InitFlags & kInitDeviceFlag) != 0 ? 4u : 0u;
    // The low bits are 3 for a first or forced upload and 1 for an update. A readable texture
    // without the device flag thus sends 3 | 16 = 19 the first time and 1 | 16 = 17 afterwards.
    // This must be worked out before m_IsUploaded is set below.
    uint32_t flags = (recreate || !m_IsUploaded ? 3u : 1u) | deviceFlag | (m_IsReadable ? 16u : 0u);
    const int sRGB = GetActiveSRGB();
    // A storage holds fewer levels than the device chain when its data is smaller than the
    // device size; never upload more levels than it has.
    UploadTexture2DLevels(m_TextureID, main->GetBuffer(), main->GetImageSize(), main->GetWidth(), main->GetHeight(),
                          std::min(uploadMips, std::max(main->GetMipCount(), 1)), main->GetFormat(), flags,
                          m_LightmapFormat, sRGB, GetGlobalMipLimit());
    // Entered under the id so that a device id can be traced back to this object;
    // CleanupBeforeDestroy takes it out again.
    TextureIDMap::Insert(m_TextureID, this);
    // Applied after the upload, with the mip state of the storage actually sent, which can differ
    // from HasMipMaps.
    m_TextureSettings.Apply(m_TextureID, GetDimension(), main->GetMipCount() > 1, sRGB);
    m_IsUploaded = true;
    release(main);

    // A second texture is needed only when the data size differs from the device size. If they
    // agree, the padded id stays empty and GetPaddedTextureID answers the main one.
    if (m_LightmapFormat == 6 ||
        (m_PixelData->GetWidth() == m_DeviceWidth && m_PixelData->GetHeight() == m_DeviceHeight) || padded == nullptr ||
        padded->GetBuffer() == nullptr)
    {
        release(padded);
    }
    else
    {
        // Same scheme as for the main texture, but judged by its own uploaded flag and without the
        // readable bit. The flag is set only after it has been read here.
        flags = (recreate || !m_IsPaddedUploaded ? 3u : 1u) | deviceFlag;
        m_IsPaddedUploaded = true;
        UploadTexture2DLevels(m_PaddedTextureID, padded->GetBuffer(), padded->GetImageSize(), padded->GetWidth(),
                              padded->GetHeight(), std::min(uploadMips, std::max(padded->GetMipCount(), 1)),
                              padded->GetFormat(), flags, m_LightmapFormat, sRGB, GetGlobalMipLimit());
        TextureIDMap::Insert(m_PaddedTextureID, this);
        m_TextureSettings.Apply(m_PaddedTextureID, GetDimension(), padded->GetMipCount() > 1, sRGB);
        release(padded);
    }
    if (IsGfxDeviceCreated())
        GetGfxDevice().SetTextureDebugName(static_cast<TextureID>(m_TextureID), GetName());
    // From here on the device holds the image and the memory copy goes. Pixel access then fails,
    // and recreating the device texture needs the file.
    if (!m_IsReadable)
    {
        m_PixelData->Release(kMemTexture);
        m_PixelData = nullptr;
    }
}

void Texture2D::ApplyWithMipmaps()
{
    // The smaller levels must be rebuilt before the upload, or the device would get the old ones
    // beside a new level 0.
    GenerateMipmaps();
    Upload(false);
}

void Texture2D::ApplyWithoutMipmaps()
{
    // Sends the smaller levels exactly as they stand in storage.
    Upload(false);
}

void Texture2D::GenerateMipmaps()
{
    if (!HasMipMaps() || m_PixelData == nullptr)
        return;
    // The smaller levels are made by filtering pixels, which block-compressed data does not
    // expose.
    if (IsCompressedTextureFormat(m_PixelData->GetFormat()))
    {
        NUVRA_ERROR_OBJ("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    if (m_PixelData->GetBuffer() == nullptr)
        return;
    // Each image has its own chain, rebuilt from its level 0.
    for (int image = 0; image < m_PixelData->GetImageCount(); ++image)
        GenerateMipChain(m_PixelData->GetImageData(image), m_PixelData->GetWidth(), m_PixelData->GetHeight(), 1,
                         m_PixelData->GetFormat(), m_PixelData->GetMipCount());
}

void Texture2D::TransferFields(Transfer& transfer)
{
    Texture::TransferFields(transfer);
    // Version 2 stores a mip count where version 1 had a yes/no flag; both are read below.
    transfer.SetVersion(2);
    // The fields that follow hold no object references, so there is nothing to remap.
    if (transfer.IsRemapping())
        return;
    UnshareTextureData();

    // These locals carry the header. When reading, they reach the members only after the checks
    // further down, so a bad record cannot leave half its sizes behind.
    int32_t width = 0, height = 0, imageSize = 0, format = 0, mipCount = 1, imageCount = 0;
    // The header is written from the storage, not the members, so it always agrees with the bytes
    // that follow. Without storage, zeros and a mip count of 1 are written.
    if (transfer.IsWriting() && m_PixelData != nullptr)
    {
        width = m_PixelData->GetWidth();
        height = m_PixelData->GetHeight();
        imageSize = m_PixelData->GetImageSize();
        format = m_PixelData->GetFormat();
        mipCount = m_PixelData->GetMipCount();
        imageCount = m_PixelData->GetImageCount();
    }
    else if (transfer.IsReading() && dynamic_cast<SafeReadTransfer*>(&transfer) != nullptr)
    {
        // The safe read keeps a missing field's current value.
        width = m_Width;
        height = m_Height;
        format = m_TextureFormat;
        mipCount = m_MipCount;
        if (m_PixelData != nullptr)
        {
            imageSize = m_PixelData->GetImageSize();
            imageCount = m_PixelData->GetImageCount();
        }
    }
    // The order of the calls from here on is the stored layout; moving one breaks the reading of
    // existing data.
    TransferField(transfer, "m_Width", width, kMetaHide);
    TransferField(transfer, "m_Height", height, kMetaHide);
    TransferField(transfer, "m_CompleteImageSize", imageSize, kMetaHide);
    TransferField(transfer, "m_TextureFormat", format, kMetaNotEditable);
    // The old flag is turned into a full chain for the device size: 256 x 256 with mip maps gives
    // 9 levels, without them 1.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
    {
        bool mipMap = false;
        TransferField(transfer, "m_MipMap", mipMap);
        mipCount = mipMap ? CalculateMipMapCount(GetDeviceTextureSize(width, true, format),
                                                 GetDeviceTextureSize(height, true, format), 1)
                          : 1;
    }
    else
    {
        TransferField(transfer, "m_MipCount", mipCount, kMetaHide);
    }
    TransferField(transfer, "m_IsReadable", m_IsReadable);
    TransferField(transfer, "m_ReadAllowed", m_ReadAllowed, kMetaHide);
    // The two flags before this take less than a full unit, so the position is aligned before the
    // next integer.
    transfer.Align();
    TransferField(transfer, "m_ImageCount", imageCount, kMetaHide);
    TransferField(transfer, "m_TextureDimension", m_TextureDimension, kMetaNotEditable);
    if (transfer.BeginField("m_TextureSettings", "GLTextureSettings", 0))
    {
        m_TextureSettings.TransferFields(transfer);
        transfer.EndField();
    }
    TransferField(transfer, "m_LightmapFormat", m_LightmapFormat);
    TransferField(transfer, "m_ColorSpace", m_ColorSpace);

    if (!transfer.IsReading())
    {
        // The product fits 32 bits: Init refuses larger totals, and reading requires it to equal a
        // 32-bit stored count.
        const int32_t count = m_PixelData != nullptr ? imageCount * imageSize : 0;
        TransferImageDataCount(transfer, count);
        if (count > 0)
            TransferImageDataBytes(transfer, count, m_PixelData->GetBuffer());
        return;
    }

    const int32_t count = TransferImageDataCount(transfer, 0);
    // The header must describe exactly the bytes that follow, and enough of them for its size.
    const int64_t expected = int64_t(imageCount) * int64_t(imageSize);
    // A chain counted from the device size may have one level more than the data's own chain
    // (100 x 60 on a power-of-two device): the storage's extra bytes hold that 1 x 1 level.
    const int dataLevels = std::min(mipCount, CalculateMipMapCount(width, height, 1));
    // Bytes one image needs for the levels its own size yields. The record's imageSize may be
    // larger, but not smaller.
    const int needed = CalculateImageMipMapSize(width, height, format, dataLevels);
    const int deviceLevels = CalculateMipMapCount(GetDeviceTextureSize(width, true, format),
                                                  GetDeviceTextureSize(height, true, format), 1);
    // The unsigned casts reject negative sides too. The mip count may reach the device chain's
    // length and no further: 8 for 100 x 60 on a power-of-two device.
    const bool sizesValid = uint32_t(width) <= uint32_t(kMaxTextureSize) &&
                            uint32_t(height) <= uint32_t(kMaxTextureSize) && imageCount >= 0 && imageSize >= 0 &&
                            mipCount >= 1 && mipCount <= std::max(deviceLevels, 1);
    // A texture without a width or a height has no pixels: image bytes beside it would be
    // rebuilt into mip levels sized from the other side alone.
    const bool empty = width == 0 || height == 0;
    // Two images of 1000 bytes must come with exactly 2000 bytes. A record with pixels needs at
    // least one image, and one with a zero side must have no bytes at all.
    if (!sizesValid || expected != int64_t(count) || (empty && count != 0) ||
        (!empty && (imageCount < 1 || needed <= 0 || imageSize < needed)))
    {
        ReportRefusedObject("Texture2D record has inconsistent image data", *this);
        TransferImageDataBytes(transfer, count, nullptr);
        // A refused record leaves a consistent empty texture: no storage, no device textures, zero
        // sizes and one level. OnAfterLoad and UploadPendingTextures both skip it because its
        // storage is null.
        ReleasePixelsAndDeviceTextures();
        m_Width = 0;
        m_Height = 0;
        m_DeviceWidth = 0;
        m_DeviceHeight = 0;
        m_MipCount = 1;
        return;
    }

    // Images of no pixels hold nothing: a stored count of them (any number passes the byte check)
    // would only make every per-image loop run that often.
    if (empty)
        imageCount = 0;
    m_Width = width;
    m_Height = height;
    m_TextureFormat = format;
    m_DeviceWidth = GetDeviceTextureSize(width, mipCount > 1, format);
    m_DeviceHeight = GetDeviceTextureSize(height, mipCount > 1, format);
    m_MipCount = mipCount;
    // Besides the old pixels, this drops the old device textures and clears their flags, so the
    // next Upload is a first upload at the new size. It has to precede Create, which overwrites
    // the pointer.
    ReleasePixelsAndDeviceTextures();
    m_PixelData = SharedTextureData::Create(GetStorageLabel(), width, height, format, imageSize, imageCount, mipCount,
                                            true);
    m_TexelSizeX = m_DeviceWidth > 0 ? 1.0f / float(m_DeviceWidth) : 1.0f;
    m_TexelSizeY = m_DeviceHeight > 0 ? 1.0f / float(m_DeviceHeight) : 1.0f;
    UpdatePowerOfTwoState();
    // The bytes are read straight into the storage, so its buffer must hold the whole count; a
    // failed or short allocation gets no bytes written into it.
    const bool haveStorage = m_PixelData != nullptr && m_PixelData->GetBufferSize() >= size_t(count);
    TransferImageDataBytes(transfer, count, haveStorage ? m_PixelData->GetBuffer() : nullptr);
    // Swapping works on the bytes in place and so has to wait until they have arrived.
    if (haveStorage && count > 0 && transfer.NeedsSwapBytes())
        SwapPixelBytes(m_PixelData->GetBuffer(), size_t(count), format);
}

// ---- Pixel access ----

bool Texture2D::ValidatePixelAccess() const
{
    // Reports the reason itself, so callers simply return. Passing it guarantees storage with two
    // nonzero sides, which they rely on when they use m_PixelData.
    if (m_PixelData != nullptr && m_PixelData->GetWidth() != 0 && m_PixelData->GetHeight() != 0)
        return true;
    ReportPixelAccessFailure(*this);
    return false;
}

void Texture2D::SetPixel(int image, int x, int y, const ColorRGBAf& color)
{
    if (!ValidatePixelAccess())
        return;
    // The image count is read from the storage, so this test has to follow ValidatePixelAccess.
    if (image < 0 || image >= m_PixelData->GetImageCount())
    {
        NUVRA_ERROR_OBJ(Format("SetPixel called on an undefined image (valid values are 0 - %d",
                               m_PixelData->GetImageCount() - 1)
                            .c_str(),
                        GetInstanceID());
        return;
    }
    ImageReference level;
    if (!GetWriteImageReference(level, image, 0))
    {
        if (IsCompressedTextureFormat(GetTextureFormat()))
            NUVRA_ERROR_OBJ("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float "
                            "formats",
                            GetInstanceID());
        else
            NUVRA_ERROR_OBJ("Unable to retrieve image reference", GetInstanceID());
        return;
    }
    // Writes level 0 in memory. Nothing reaches the smaller levels or the device until Apply, so
    // many pixels can be set for the price of one upload.
    SetImagePixelAt(level, x, y, m_TextureSettings.m_WrapMode == 1, color);
}

ColorRGBAf Texture2D::GetPixelBilinear(int image, float u, float v) const
{
    // The answer whenever the pixel cannot be read, so callers get a colour in every case and must
    // look to the log for errors.
    const ColorRGBAf white(1.0f, 1.0f, 1.0f, 1.0f);
    if (!ValidatePixelAccess())
        return white;
    if (image < 0 || image >= m_PixelData->GetImageCount())
    {
        NUVRA_ERROR_OBJ(Format("GetPixelBilinear called on an undefined image (valid values are 0 - %d",
                               m_PixelData->GetImageCount() - 1)
                            .c_str(),
                        GetInstanceID());
        return white;
    }
    return GetImagePixelBilinear(m_PixelData->GetImageData(image), m_PixelData->GetWidth(), m_PixelData->GetHeight(),
                                 m_PixelData->GetFormat(), m_TextureSettings.m_WrapMode == 1, u, v);
}

bool Texture2D::GetPixels32Rect(int x, int y, int width, int height, int mip, ColorRGBA32* out, int image) const
{
    // An empty rectangle succeeds without touching the storage, even for a texture that is not
    // readable.
    if (width == 0 || height == 0)
        return true;
    if (!ValidatePixelAccess())
        return false;
    if (mip < 0 || mip >= m_MipCount)
    {
        NUVRA_ERROR_OBJ("Invalid mip level", GetInstanceID());
        return false;
    }
    if (image < 0 || image >= m_PixelData->GetImageCount())
    {
        NUVRA_ERROR_OBJ(Format("GetPixels called on an undefined image (valid values are 0 - %d",
                               m_PixelData->GetImageCount() - 1)
                            .c_str(),
                        GetInstanceID());
        return false;
    }
    const int w = m_PixelData->GetWidth();
    const int h = m_PixelData->GetHeight();
    const int format = m_PixelData->GetFormat();
    // Levels lie one after another, so a level starts after the bytes of all larger ones. For 64 x
    // 64 in RGBA32, level 2 starts at 16384 + 4096 = 20480 and measures 16 x 16.
    const int offset = mip == 0 ? 0 : CalculateImageMipMapSize(w, h, format, mip);
    return GetImagePixels32(m_PixelData->GetImageData(image) + offset, std::max(1, w >> mip), std::max(1, h >> mip),
                            format, x, y, width, height, out);
}

bool Texture2D::GetPixels32(int mip, ColorRGBA32* out, int capacity) const
{
    // Reads the first image only. Capacity counts pixels, not bytes, and is compared in 64 bits so
    // that the product of the sides cannot overflow.
    if (m_PixelData == nullptr)
        return false;
    const int width = m_PixelData->GetWidth();
    const int height = m_PixelData->GetHeight();
    if (width == 0 || height == 0)
    {
        NUVRA_ERROR_OBJ(Format("GetPixels32 called on a degenerate image (dimensions %dx%d)", width, height).c_str(),
                        GetInstanceID());
        return false;
    }
    const int format = m_PixelData->GetFormat();
    auto insufficient = [&](int w, int h) {
        NUVRA_ERROR_MSG(
            Format("GetPixels32 failed: insufficent pixel buffer size (%d), must be at least %d x %d", capacity, w, h)
                .c_str());
        return false;
    };
    if (!IsCompressedTextureFormat(format))
    {
        ImageReference level;
        if (!m_PixelData->GetImageReference(level, 0, mip))
            return false;
        const int w = level.GetWidth();
        const int h = level.GetHeight();
        if (int64_t(capacity) < int64_t(w) * h)
            return insufficient(w, h);
        // The caller's buffer is wrapped as an RGBA32 image with tightly packed rows, which lets
        // the blit do the format conversion.
        ImageReference target(w, h, w * 4, kTexFormatRGBA32, out);
        ImageReference::BlitImage(target, level, 0);
        return true;
    }
    // A compressed level is stored no smaller than the format's minimum. With a minimum of 8,
    // level 3 of a 32-pixel side is 8 and not 4, and the caller's buffer must be sized for that.
    const int minimum = GetMinimumTextureMipSize(format);
    const int w = std::max(width >> mip, minimum);
    const int h = std::max(height >> mip, minimum);
    if (int64_t(capacity) < int64_t(w) * h)
        return insufficient(w, h);
    if (!IsPVRTCTextureFormat(format) || mip < 0 || mip >= std::max(m_PixelData->GetMipCount(), 1))
        return true;
    const int offset = mip == 0 ? 0 : CalculateImageMipMapSize(width, height, format, mip);
    if (int64_t(offset) + CalculateImageSize(w, h, format) > int64_t(m_PixelData->GetBufferSize()))
        return true;
    const uint8_t* source = m_PixelData->GetBuffer() + offset;
    // The decoder is given whole multiples of the minimum: with a minimum of 8, a width of 12 is
    // decoded as 16 into a temporary image, and the 12 wanted columns are cut out of it.
    if (w % minimum != 0 || h % minimum != 0)
    {
        Image decoded((w + minimum - 1) / minimum * minimum, (h + minimum - 1) / minimum * minimum, kTexFormatRGBA32);
        if (decoded.GetImageData() == nullptr)
            return true;
        DecompressPVRTCToRGBA32(format, decoded.GetWidth(), decoded.GetHeight(), source, decoded.GetWidth(),
                                decoded.GetHeight(), decoded.GetImageData());
        ImageReference target(w, h, w * 4, kTexFormatRGBA32, out);
        ImageReference::BlitImage(target, decoded.ClipImage(0, 0, w, h), 0);
        return true;
    }
    // Sides that are already whole multiples are decoded straight into the caller's buffer,
    // without the temporary copy.
    DecompressPVRTCToRGBA32(format, w, h, source, w, h, reinterpret_cast<uint8_t*>(out));
    return true;
}

void Texture2D::SetPixels32(int mip, const ColorRGBA32* colors, int count)
{
    ImageReference level;
    if (colors == nullptr || !GetWriteImageReference(level, 0, mip))
        return;
    const int w = level.GetWidth();
    const int h = level.GetHeight();
    // The count must match the level exactly: level 1 of a 64 x 64 texture takes 1024 colours. Any
    // other count changes no pixel.
    if (int64_t(count) != int64_t(w) * h)
        return;
    // The const_cast is there because the image reference takes a mutable pointer; the wrapped
    // colours serve only as the blit's source.
    ImageReference source(w, h, w * 4, kTexFormatRGBA32, const_cast<ColorRGBA32*>(colors));
    ImageReference::BlitImage(level, source, 0);
}

void Texture2D::ReadPixels(int image, int x, int y, int width, int height, int destX, int destY, bool flip,
                           bool rebuildMipmaps)
{
    // The starting corner must lie inside the texture, which the clipping further down relies on:
    // m_Width - destX is then at least 1.
    if (destX < 0 || destY < 0 || destX >= m_Width || destY >= m_Height)
    {
        NUVRA_ERROR_OBJ("Trying to read pixels out of bounds", GetInstanceID());
        return;
    }
    if (width < 0 || height < 0)
    {
        NUVRA_ERROR_OBJ("Negative read pixels rectangle width|height", GetInstanceID());
        return;
    }
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    // This is reported but does not end the call.
    if (!device.IsInsideFrame() && device.GetActiveRenderTexture(0) == nullptr)
        NUVRA_ERROR_OBJ("ReadPixels was called to read pixels from system frame buffer, while not inside drawing "
                        "frame.",
                        GetInstanceID());
    const int imageCount = GetImageCount();
    if (image < 0 || image >= imageCount)
    {
        NUVRA_ERROR_OBJ(
            Format("ReadPixels called on undefined image %d (valid values are 0 - %d", image, imageCount - 1).c_str(),
            GetInstanceID());
        return;
    }
    const int format = GetTextureFormat();
    const int renderer = device.GetRenderer();
    const bool alphaAllowed = format == kTexFormatAlpha8 && (renderer == 8 || renderer == 11 || renderer == 16);
    if (format != kTexFormatRGB24 && format != kTexFormatARGB32 && format != 6 && format != kTexFormatRGBAHalf &&
        format != kTexFormatRGBAFloat && !alphaAllowed)
    {
        NUVRA_ERROR_OBJ("Unsupported texture format for ReadPixels - needs to be ARGB32, RGB24, RGBAFloat or RGBAHalf",
                        GetInstanceID());
        return;
    }
    ImageReference level;
    if (!GetWriteImageReference(level, image, 0))
    {
        NUVRA_ERROR_OBJ("Unable to retrieve image reference", GetInstanceID());
        return;
    }
    // A source that starts left of or below the origin loses the part outside: x = -10 with width
    // 50 becomes x = 0 with width 40.
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    // Clipped to the texture: at destX 100 in a texture 128 wide, a width of 64 shrinks to 28.
    if (destX + width > m_Width)
        width = m_Width - destX;
    if (destY + height > m_Height)
        height = m_Height - destY;
    // The clipping above can leave nothing, or even a negative size, so this test comes after it.
    if (width <= 0 || height <= 0)
        return;
    device.ReadbackImage(level, x, y, width, height, destX, destY);
    if (flip)
    {
        // Only the rectangle just read is turned over; the rest of the image keeps its row order.
        ImageReference part = level.ClipImage(destX, destY, width, height);
        part.FlipImageY();
    }
    // Updates memory alone; the device sees the new pixels after Apply.
    if (rebuildMipmaps && HasMipMaps())
        GenerateMipmaps();
}

bool Texture2D::Resize(int width, int height, int format, bool mipmaps)
{
    if (!m_IsReadable)
    {
        NUVRA_ERROR_OBJ("Texture is not readable.", GetInstanceID());
        return false;
    }
    if (IsCompressedTextureFormat(format))
    {
        NUVRA_ERROR_OBJ("Can't resize to a compressed texture format", GetInstanceID());
        return false;
    }
    // Replaces storage and device textures, so the old pixels are lost and not scaled. The texture
    // has to be filled and applied again before it can be drawn.
    return Init(width, height, format, mipmaps ? uint32_t(kInitMipMaps) : 0u, 1, -1);
}

bool Texture2D::EncodeTo(std::vector<uint8_t>& out, int kind, int quality)
{
    if (IsCompressedTextureFormat(GetTextureFormat()))
    {
        NUVRA_ERROR_OBJ("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float "
                        "formats",
                        GetInstanceID());
        return false;
    }
    // Encoding only reads, yet it goes through the write path, so storage shared with another
    // texture is cloned first. Level 0 of the first image is encoded.
    ImageReference level;
    if (!GetWriteImageReference(level, 0, 0))
    {
        NUVRA_ERROR_OBJ("Unable to retrieve image reference", GetInstanceID());
        return false;
    }
    bool encoded = false;
    // Kind 0 is PNG and ignores the quality; kind 1 is JPG.
    if (kind == 0)
        encoded = EncodeImageToPNG(level, out);
    else if (kind == 1)
        encoded = EncodeImageToJPG(level, out, quality);
    if (!encoded)
    {
        NUVRA_ERROR_MSG(Format("Failed to encode to %s", kind == 0 ? "PNG" : "JPG").c_str());
        return false;
    }
    return true;
}

void Texture2D::Compress(bool)
{
    if (!m_IsReadable)
        NUVRA_ERROR_OBJ(Format("Texture '%s' is not readable, Compress will not work. You can make the texture "
                               "readable in the Texture Import Settings.",
                               GetName())
                            .c_str(),
                        GetInstanceID());
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    // The flags change before the upload because Upload reads m_IsReadable: it decides the
    // readable bit and whether the pixels are dropped at the end. Marking the texture unreloadable
    // then protects the device copy, now the only one.
    if (makeNoLongerReadable)
    {
        m_IsReadable = false;
        m_IsUnreloadable = true;
    }
    const int format = GetTextureFormat();
    // Formats in these ranges skip the mip rebuild and send their stored levels, even when
    // updateMipmaps is set.
    const bool blockCompressed = (format >= 10 && format <= 12) || (format >= 30 && format <= 36) ||
                                 (format >= 41 && format <= 47);
    if (blockCompressed || (format >= 48 && format <= 59) || !updateMipmaps)
        ApplyWithoutMipmaps();
    else
        ApplyWithMipmaps();
}

void UploadPendingTextures()
{
    std::unique_lock<std::mutex> lock(g_PendingUploadMutex);
    std::vector<Texture2D*> pending;
    // Taking the whole list at once leaves an empty one for the loading thread to fill during the
    // uploads.
    pending.swap(PendingUploadList());
    if (pending.empty())
        return;
    // Adds up one image per texture to judge the batch. A single 512 x 512 RGBA32 level is 1048576
    // bytes and keeps the lock, so OnAfterLoadThreaded blocks until the uploads end; a 256 x 256
    // one has 262144 and releases it.
    size_t bytes = 0;
    for (Texture2D* texture : pending)
    {
        if (texture != nullptr && texture->GetPixelData() != nullptr)
            bytes += size_t(std::max(texture->GetPixelData()->GetImageSize(), 0));
    }
    // Large batches keep the loading thread waiting while they upload.
    if (bytes <= kPendingUploadHoldLockBytes)
        lock.unlock();
    for (Texture2D* texture : pending)
    {
        // Textures without storage, such as refused records, are passed over, which avoids the
        // error Upload reports for them.
        if (texture != nullptr && texture->GetPixelData() != nullptr)
            texture->Upload(false);
    }
}

void Texture2D::RegisterClassRecord()
{
    // Names Texture's registration as the base step and, unlike Texture, passes a producer, so
    // objects of this class can be created by id.
    RegisterClassWithBase(kClassID, Texture::kClassID, &Texture::RegisterClassRecord, "Texture2D",
                          int32_t(sizeof(Texture2D)), &ProduceObjectOfClass<Texture2D>, false);
}

Texture2D* CreateTexture2DObject()
{
    // The object is registered under a new instance id but has no size or pixels yet; call Init or
    // InitTexture before using it. Null means that it could not be produced.
    Object* object = ProduceObjectOfClass<Texture2D>(kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    return static_cast<Texture2D*>(Object::AllocateAndAssignInstanceID(object));
}
} // namespace Nuvra
