/*
 * Keeps a volume's pixels in one CPU block and hands that block to the device as a whole. The
 * block comes either from InitTexture, which fills it with a fixed byte for the caller to
 * overwrite, or from a record through TransferFields; UpdateImageData and OnAfterLoad then pass it
 * to UploadToDevice. m_Uploaded links the CPU and device sides: it decides whether an upload makes
 * a new device texture and whether there is one to delete. Replacing the block also drops the
 * device texture, so a new shape is never uploaded over a device texture of the old one.
 */
#include "engine/gfx/textures/Texture3D.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/ImageScaling.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/TextureIDMap.h"
#include "engine/serialize/SafeReadTransfer.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"

#include <algorithm>
#include <cstring>

namespace Nuvra
{
namespace
{
constexpr uint32_t kMetaHideVolume = 0x10;

// A power of two has a single set bit, so 64 & 63 gives 0 while 48 & 47 gives 32. Negative values
// are refused; zero passes.
bool IsVolumePowerOfTwo(int value)
{
    return value >= 0 && (value & (value - 1)) == 0;
}

bool IsCompressedVolumeFormat(int format)
{
    return (format >= 10 && format <= 12) || (format >= 23 && format <= 26) || (format >= 34 && format <= 36) ||
           (format >= 41 && format <= 59);
}

// The caller passes the byte count to write, or 0 when reading, and must go on with the returned
// count.
int32_t TransferVolumeCount(Transfer& transfer, int32_t count)
{
    if (auto* write = dynamic_cast<StreamWriteTransfer*>(&transfer))
        write->TransferTypelessData(count);
    else if (auto* read = dynamic_cast<StreamReadTransfer*>(&transfer))
        read->TransferTypelessData(count);
    else if (auto* safe = dynamic_cast<SafeReadTransfer*>(&transfer))
        safe->TransferTypelessData(count, "image data");
    else if (auto* tree = dynamic_cast<TypeTreeBuildTransfer*>(&transfer))
    {
        // Building a type tree only describes the field, so the count returned is 0 and no bytes
        // follow.
        tree->TransferTypelessData(count, "image data", 0);
        return 0;
    }
    else
        return 0;
    return count;
}

// Must come after TransferVolumeCount, with the count it returned.
void TransferVolumeBytes(Transfer& transfer, int32_t count, uint8_t* bytes)
{
    if (auto* write = dynamic_cast<StreamWriteTransfer*>(&transfer))
        write->TransferTypelessDataBytes(count, bytes);
    else if (auto* read = dynamic_cast<StreamReadTransfer*>(&transfer))
        read->TransferTypelessDataBytes(count, bytes);
    else if (auto* safe = dynamic_cast<SafeReadTransfer*>(&transfer))
        safe->TransferTypelessDataBytes(count, bytes);
}
} // namespace

// Each level halves all three sides, none below 1. A 4 x 4 x 4 volume of 4-byte pixels with 3
// levels takes 256 + 32 + 4 = 292 bytes. The sum is 64-bit because 2048 x 2048 x 2048 pixels alone
// are 2^33, and the limit is tested after each level.
int64_t CalculateVolumeSize(int width, int height, int depth, int format, int mipCount)
{
    const int64_t bpp = GetBytesPerPixel(format);
    int64_t total = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        total += bpp * std::max(1, width >> level) * int64_t(std::max(1, height >> level)) *
                 std::max(1, depth >> level);
        if (total >= (int64_t(1) << 31))
            return -1;
    }
    return total;
}

Texture3D::Texture3D(MemLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

Texture3D::~Texture3D()
{
    FreeData();
    DestroyDeviceTexture();
}

uint8_t* Texture3D::AllocateData(uint32_t size, int format) const
{
    // Added in 64 bits, so a size near the top of the 32-bit range cannot wrap to a small block.
    const uint64_t total = uint64_t(size) + uint64_t(std::max(GetBytesPerPixel(format), 0));
    if (total == 0 || total > uint64_t(INT32_MAX))
        return nullptr;
    return static_cast<uint8_t*>(AllocateMemory(size_t(total), 32, kMemTexture));
}

// Clears the pointer as well, so a second call does nothing.
void Texture3D::FreeData()
{
    if (m_Data != nullptr)
        FreeMemory(m_Data, kMemTexture);
    m_Data = nullptr;
}

// Deletes the device texture before the base cleanup runs. The destructor's later call then finds
// m_Uploaded false and does nothing.
void Texture3D::CleanupBeforeDestroy()
{
    DestroyDeviceTexture();
    Texture::CleanupBeforeDestroy();
}

void Texture3D::OnAfterLoad(int mode)
{
    Texture::OnAfterLoad(mode);
    if ((mode == 0 || mode == kLoadModeCreatedAtRunTime) && m_Data == nullptr)
        return;
    UploadToDevice(0);
}

void Texture3D::Reset()
{
    Texture::Reset();
    m_TextureSettings.Reset();
}

// All checks and the allocation come before the first member changes, so a false return leaves the
// old volume and its device texture in place. On success the pixels are still to be written, and
// UpdateImageData must be called to bring them to the device.
bool Texture3D::InitTexture(int width, int height, int depth, int format, bool mipmaps)
{
    if (!IsVolumePowerOfTwo(width) || !IsVolumePowerOfTwo(height) || !IsVolumePowerOfTwo(depth))
    {
        NUVRA_ERROR_OBJ("Texture3D has non-power of two size", GetInstanceID());
        return false;
    }
    if (format > 9 || !IsValidTextureFormat(format))
    {
        NUVRA_ERROR_OBJ("Invalid texture format for Texture3D", GetInstanceID());
        return false;
    }
    if (width > kMaxSize || height > kMaxSize || depth > kMaxSize)
    {
        NUVRA_ERROR_OBJ("Texture3D has out of range width / height / depth", GetInstanceID());
        return false;
    }
    const int mipCount = mipmaps ? CalculateMipMapCount(width, height, depth) : 1;
    const int64_t size = CalculateVolumeSize(width, height, depth, format, mipCount);
    if (size < 0)
    {
        NUVRA_ERROR_OBJ("Texture3D is too large", GetInstanceID());
        return false;
    }
    uint8_t* data = AllocateData(uint32_t(size), format);
    if (data == nullptr)
        return false;
    // The fill covers the extra pixel behind the volume too, which m_DataSize does not count.
    std::memset(data, 0xCD, size_t(size) + size_t(std::max(GetBytesPerPixel(format), 0)));
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    m_MipCount = mipCount;
    FreeData();
    DestroyDeviceTexture();
    m_Data = data;
    m_DataSize = uint32_t(size);
    m_TexelSizeX = width > 0 ? 1.0f / float(width) : 1.0f;
    m_TexelSizeY = height > 0 ? 1.0f / float(height) : 1.0f;
    return true;
}

void Texture3D::UpdateImageData(bool rebuildMips)
{
    // The smaller levels must be rebuilt before the upload, which sends all levels at once.
    if (rebuildMips)
        RebuildMipmaps();
    UploadToDevice(0);
}

void Texture3D::RebuildMipmaps()
{
    if (m_MipCount <= 1 || m_Data == nullptr)
        return;
    // InitTexture accepts no format above 9, so a compressed volume can only have come from a
    // record. Its smaller levels stay as they were loaded.
    if (IsCompressedVolumeFormat(m_Format))
    {
        NUVRA_ERROR_OBJ("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    GenerateMipChain(m_Data, m_Width, m_Height, m_Depth, m_Format, m_MipCount);
}

// Returns without a report when the device has no volume textures, does not exist yet or there are
// no pixels. m_Data is kept after the upload, so RecreateDeviceTexture can build the device
// texture again from it.
void Texture3D::UploadToDevice(uint32_t flags)
{
    if (!GetGraphicsCaps().supports3DTextures || !IsGfxDeviceCreated() || m_Data == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    // A first upload asks for a new device texture even when the caller did not, which is why
    // m_Uploaded is set only at the end.
    const uint32_t uploadFlags = (flags & 1) != 0 || !m_Uploaded ? 2u : 0u;
    device.UploadTexture3D(static_cast<TextureID>(m_TextureID), m_Data, int(m_DataSize), m_Width, m_Height, m_Depth,
                           m_Format, m_MipCount, uploadFlags);
    TextureIDMap::Insert(m_TextureID, this);
    ApplySettings();
    device.SetTextureDebugName(static_cast<TextureID>(m_TextureID), GetName());
    m_Uploaded = true;
}

// The flag is cleared even when the device is already gone, so the next upload makes a new
// texture.
void Texture3D::DestroyDeviceTexture()
{
    if (!m_Uploaded)
        return;
    if (IsGfxDeviceCreated())
        GetGfxDevice().DeleteTexture(static_cast<TextureID>(m_TextureID));
    m_Uploaded = false;
}

bool Texture3D::CopyToImage(ImageReference& target, int) const
{
    if (m_Data == nullptr)
        return false;
    // The image wraps m_Data without copying it and covers only the first slice of the largest
    // level, since that is where the block begins. The image index is ignored.
    ImageReference slice(m_Width, m_Height, GetRowBytesFromWidthAndFormat(m_Width, m_Format), m_Format, m_Data);
    ImageReference::BlitImage(target, slice, 2);
    return true;
}

void Texture3D::TransferFields(Transfer& transfer)
{
    Texture::TransferFields(transfer);
    transfer.SetVersion(2);
    if (transfer.IsRemapping())
        return;
    // The header is read into locals, so the volume's shape and pixels change only once the record
    // has been accepted.
    int32_t width = m_Width, height = m_Height, depth = m_Depth, format = m_Format, mipCount = m_MipCount;
    uint32_t dataSize = m_DataSize;
    TransferField(transfer, "m_Width", width, kMetaHideVolume);
    TransferField(transfer, "m_Height", height, kMetaHideVolume);
    TransferField(transfer, "m_Depth", depth, kMetaHideVolume);
    TransferField(transfer, "m_Format", format);
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
    {
        bool mipMap = false;
        TransferField(transfer, "m_MipMap", mipMap);
        // Version 1 stored only whether there were mip levels, so the count is worked out from the
        // sides just read; these fields must therefore come first.
        mipCount = mipMap ? CalculateMipMapCount(width, height, depth) : 1;
    }
    else
    {
        TransferField(transfer, "m_MipCount", mipCount, kMetaHideVolume);
    }
    transfer.Align();
    TransferField(transfer, "m_DataSize", dataSize, kMetaHideVolume);
    if (transfer.BeginField("m_TextureSettings", "GLTextureSettings", 0))
    {
        m_TextureSettings.TransferFields(transfer);
        transfer.EndField();
    }
    if (!transfer.IsReading())
    {
        const int32_t count = m_Data != nullptr ? int32_t(m_DataSize) : 0;
        TransferVolumeCount(transfer, count);
        if (count > 0)
            TransferVolumeBytes(transfer, count, m_Data);
        return;
    }
    const int32_t count = TransferVolumeCount(transfer, 0);
    // Every later use reads the volume as its dimensions say: an uncompressed volume's bytes must
    // be exactly that; other formats are measured by the device at upload.
    const bool shapeValid = uint32_t(width) <= uint32_t(kMaxSize) && uint32_t(height) <= uint32_t(kMaxSize) &&
                            uint32_t(depth) <= uint32_t(kMaxSize) && mipCount >= 1 && mipCount <= 32;
    // Stays -1, which means refused, for a shape out of range. The unsigned comparisons above also
    // catch negative sides, and the limit of 32 levels keeps the shifts in CalculateVolumeSize
    // below the width of an int.
    int64_t needed = -1;
    if (shapeValid && count == 0 && dataSize == 0)
        needed = 0;
    else if (shapeValid)
        needed = GetBytesPerPixel(format) > 0 ? CalculateVolumeSize(width, height, depth, format, mipCount)
                                              : int64_t(count);
    uint8_t* data = nullptr;
    // The count, the stored size and the computed size must all agree: 4 x 4 x 4 pixels of 4 bytes
    // with one level need 256, so a record holding 255 is refused. The allocation is the last
    // test, so no block is left over when an earlier one fails.
    if (needed < 0 || needed != int64_t(count) || uint32_t(count) != dataSize ||
        (count > 0 && (data = AllocateData(uint32_t(count), format)) == nullptr))
    {
        ReportRefusedObject("Texture3D record has inconsistent image data", *this);
        // The bytes still pass through the transfer, with no destination, because their count has
        // already been read.
        TransferVolumeBytes(transfer, count, nullptr);
        return;
    }
    // The old block is freed only now that its replacement exists; m_Data takes ownership of the
    // new one, or null for an empty record.
    FreeData();
    DestroyDeviceTexture();
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    m_MipCount = mipCount;
    m_Data = data;
    m_DataSize = uint32_t(count);
    m_TexelSizeX = width > 0 ? 1.0f / float(width) : 1.0f;
    m_TexelSizeY = height > 0 ? 1.0f / float(height) : 1.0f;
    TransferVolumeBytes(transfer, count, m_Data);
}

void Texture3D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Texture::kClassID, &Texture::RegisterClassRecord, "Texture3D",
                          int32_t(sizeof(Texture3D)), &ProduceObjectOfClass<Texture3D>, false);
}

// The new object has no pixels, so its post-load hook uploads nothing; InitTexture has to follow.
// Returns null when the object cannot be made.
Texture3D* CreateTexture3DObject(int loadMode)
{
    Object* object = ProduceObjectOfClass<Texture3D>(kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    auto* texture = static_cast<Texture3D*>(Object::AllocateAndAssignInstanceID(object));
    texture->Reset();
    texture->OnAfterLoad(loadMode);
    return texture;
}
} // namespace Nuvra
