/*
 * Keeps a video texture's CPU pixels, device texture and per-frame flag in step, and runs all live
 * video textures through one shared list. Construction joins the list; cleanup or destruction
 * leaves it. `InitVideoMemory` makes the image and the full device texture, after which
 * `UploadTextureData` replaces the pixels of that existing texture frame by frame. The image is
 * fetched through the virtual `GetImageBuffer`, so a subclass can fill or replace it at that
 * moment. `UpdateVideoTextures` clears each flag before the frame update that may set it again.
 */
#include "engine/gfx/textures/BaseVideoTexture.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/textures/TextureIDMap.h"

#include <algorithm>
#include <limits>

namespace Nuvra
{
namespace
{
std::vector<BaseVideoTexture*>& VideoTextureList()
{
    // Created on first use, so it exists for the first texture constructed. The pointers do not
    // own the textures.
    static std::vector<BaseVideoTexture*> list;
    return list;
}

// The pixel count of width x (height + 1), or -1 after reporting the overflow. The byte count
// of the image (four bytes a pixel) must fit the device's int sizes too.
int64_t CountVideoPixels(int width, int height)
{
    // Tested first because the spare row's `height + 1` would overflow.
    if (height == std::numeric_limits<int>::max())
    {
        NUVRA_ERROR_MSG("integer overflow in addition");
        return -1;
    }
    const int rows = height + 1;
    const int product = width * rows; // wraps (-fwrapv); the checks below catch it
    // Width 0 is refused before it can be a divisor. 65536 x 65536 wraps to 0, and 0 / 65536
    // differs from the row count. A negative width can pass the division (-1 x 5 gives -5, and
    // back to 5), which is why the sign is tested too. The byte test refuses 32768 x 16384: the
    // product fits, but four times it is one more than the largest int.
    if (width == 0 || rows <= 0 || product / width != rows || product < 0 ||
        int64_t(product) * 4 > std::numeric_limits<int>::max())
    {
        NUVRA_ERROR_MSG("integer overflow in multiplication");
        return -1;
    }
    return product;
}
} // namespace

BaseVideoTexture::BaseVideoTexture(MemLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    VideoTextureList().push_back(this);
}

BaseVideoTexture::~BaseVideoTexture()
{
    // The subclass part is already gone at this point, so this class's own version is named
    // outright.
    BaseVideoTexture::ReleaseVideoMemory();
    // Does nothing when `CleanupBeforeDestroy` has already taken the texture off the list.
    LeaveVideoTextureList();
}

void BaseVideoTexture::LeaveVideoTextureList()
{
    std::vector<BaseVideoTexture*>& list = VideoTextureList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void BaseVideoTexture::CleanupBeforeDestroy()
{
    // The device texture goes here, while the CPU image stays until the destructor or an explicit
    // release.
    if (IsGfxDeviceCreated())
        GetGfxDevice().DeleteTexture(static_cast<TextureID>(m_TextureID));
    LeaveVideoTextureList();
    Texture::CleanupBeforeDestroy();
}

bool BaseVideoTexture::CopyToImage(ImageReference& target, int) const
{
    // Asking for the picture is what makes a camera texture read its frame (once per frame).
    uint32_t* buffer = const_cast<BaseVideoTexture*>(this)->GetImageBuffer();
    if (buffer == nullptr)
        return false;
    // The size is read after `GetImageBuffer`, because an override may call
    // `ReallocateImageBuffer` and change it. Rows are tightly packed, four bytes a pixel.
    const ImageReference source(m_Width, m_Height, m_Width * 4, static_cast<TextureFormat>(GetBufferTextureFormat()),
                                buffer);
    ImageReference::BlitImage(target, source, 0);
    return true;
}

int BaseVideoTexture::GetVideoColorSpace() const
{
    return GetActiveColorSpace() == 1 ? m_ColorSpace : 0;
}

void BaseVideoTexture::ApplyVideoTextureParams(int sRGB) const
{
    if (!IsGfxDeviceCreated())
        return;
    GfxTextureParams params;
    params.dimension = 2;
    params.filter = 1;
    params.wrap = 1;
    params.anisotropy = 1;
    params.mipBias = 0.0f;
    params.sRGB = sRGB;
    GetGfxDevice().SetTextureParams(static_cast<TextureID>(m_TextureID), params);
}

void BaseVideoTexture::InitVideoMemory(int width, int height)
{
    // A power of two has a single bit set: 512 & 511 is 0, while 640 & 639 is 512. Other sizes on
    // a device without support get a warning, and the setup goes on.
    auto powerOfTwo = [](int value) { return value > 0 && (value & (value - 1)) == 0; };
    if ((!powerOfTwo(width) || !powerOfTwo(height)) && IsGfxDeviceCreated() && GetGraphicsCaps().npotSupport == 0)
        NUVRA_WARNING_MSG("Warning! Video texture requires non-power-of-two-textures support in hardware.");
    m_Width = width;
    m_Height = height;
    // A texture without a CPU image skips straight to the sampling parameters; its device texture
    // is not created here.
    if (m_UsesCPUBuffer)
    {
        const int64_t pixels = CountVideoPixels(width, height);
        if (pixels < 0)
            return;
        ReleaseVideoMemory();
        m_ImageAllocation = static_cast<uint32_t*>(
            AllocateMemory(size_t(pixels) * sizeof(uint32_t), 16, GetMemoryLabel(), 0, __FILE__, __LINE__));
        // Skips the spare row. A 4 x 3 video allocates 16 pixels and its image starts at pixel 4.
        // Memory must therefore be freed through `m_ImageAllocation`, never through this pointer.
        m_ImageBuffer = m_ImageAllocation + width;
        // Each pixel gets the 32-bit value 255, so one of its bytes is full and the other three
        // are zero. The spare row is not filled.
        std::fill(m_ImageBuffer, m_ImageBuffer + int64_t(width) * height, 255u);
        UploadWholeBuffer();
        m_UpdatedThisFrame = true;
    }
    ApplyVideoTextureParams(GetVideoColorSpace());
}

void BaseVideoTexture::UploadWholeBuffer()
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    const TextureID id = static_cast<TextureID>(m_TextureID);
    // The old texture may have another size, so it is deleted and made anew instead of being
    // updated in place.
    device.DeleteTexture(id);
    // The int product cannot overflow: `CountVideoPixels` has accepted an even larger image, with
    // the spare row.
    device.UploadTexture2D(id, 2, reinterpret_cast<const uint8_t*>(m_ImageBuffer), m_Width * m_Height * 4,
                           GetBufferTextureFormat(), m_Width, m_Height, 1, 3, GetVideoColorSpace());
    TextureIDMap::Insert(m_TextureID, this);
}

void BaseVideoTexture::ReleaseVideoMemory()
{
    if (m_ImageAllocation != nullptr)
        FreeMemory(m_ImageAllocation, GetMemoryLabel());
    // Clearing both pointers makes a second release harmless, as when the destructor follows an
    // earlier one.
    m_ImageAllocation = nullptr;
    m_ImageBuffer = nullptr;
}

uint32_t* BaseVideoTexture::ReallocateImageBuffer(int width, int height)
{
    // The old image is freed first, so pointers from earlier `GetImageBuffer` calls become invalid
    // and its pixels are lost. A refused size leaves no image, with the new size already stored.
    // The new pixels are uninitialised and nothing is uploaded here.
    ReleaseVideoMemory();
    m_Width = width;
    m_Height = height;
    if (width <= 0 || height <= 0 || int64_t(width) * height * 4 > std::numeric_limits<int>::max())
        return nullptr;
    m_ImageAllocation = static_cast<uint32_t*>(
        AllocateMemory(size_t(width) * size_t(height) * 4, 16, GetMemoryLabel(), 0, __FILE__, __LINE__));
    // No spare row here, so image and allocation start at the same address, unlike after
    // `InitVideoMemory`.
    m_ImageBuffer = m_ImageAllocation;
    return m_ImageBuffer;
}

void BaseVideoTexture::UploadTextureData()
{
    uint32_t* buffer = GetImageBuffer();
    if (buffer == nullptr)
    {
        // A texture that keeps no CPU image counts as updated, having nothing to copy. One that
        // should have an image but returned none has no new frame.
        m_UpdatedThisFrame = !m_UsesCPUBuffer;
        return;
    }
    // Overwrites the full rectangle of a texture that must already exist with this size. Without a
    // device the upload is skipped, yet the frame still counts as updated.
    if (IsGfxDeviceCreated())
        GetGfxDevice().UploadTextureSubData2D(static_cast<TextureID>(m_TextureID),
                                              reinterpret_cast<const uint8_t*>(buffer), 0,
                                              RectInt{0, 0, m_Width, m_Height}, GetBufferTextureFormat(),
                                              GetVideoColorSpace());
    m_UpdatedThisFrame = true;
}

void BaseVideoTexture::UpdateVideoTextures()
{
    // A frame update may destroy nothing, but a copy keeps the walk safe should one leave the list.
    const std::vector<BaseVideoTexture*> list = VideoTextureList();
    for (BaseVideoTexture* texture : list)
    {
        // Reset before the play test, so a paused or stopped texture reports no new frame.
        texture->m_UpdatedThisFrame = false;
        if (texture->IsPlaying())
            texture->Update();
    }
}

void BaseVideoTexture::PauseVideoTextures()
{
    const std::vector<BaseVideoTexture*> list = VideoTextureList();
    for (BaseVideoTexture* texture : list)
        texture->Pause();
}

void BaseVideoTexture::StopVideoTextures()
{
    const std::vector<BaseVideoTexture*> list = VideoTextureList();
    for (BaseVideoTexture* texture : list)
    {
        // Stopping comes first, so the texture is no longer playing when its device side is
        // unloaded and uploaded again. Both device steps are empty unless a subclass overrides
        // them.
        texture->Stop();
        texture->UnloadFromGfxDevice();
        texture->UploadToGfxDevice();
    }
}

const std::vector<BaseVideoTexture*>& BaseVideoTexture::GetVideoTextures()
{
    // This is the live list, not a copy: creating or destroying a video texture while walking it
    // invalidates the iterators.
    return VideoTextureList();
}

void BaseVideoTexture::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Texture::kClassID, &Texture::RegisterClassRecord, "BaseVideoTexture",
                          int32_t(sizeof(BaseVideoTexture)), nullptr, true);
}
} // namespace Nuvra
