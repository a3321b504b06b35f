/*
 * Hands out temporary render textures and takes them back, keeping each pooled texture's instance
 * ID in either the taken map or the free list. A request is first reduced to concrete formats and
 * sizes, then matched against the free list, and a new texture is created only when nothing
 * matches. Release moves the ID to the free list stamped with the current frame, and the
 * collection that the player loop calls advances that frame and destroys entries that have grown
 * too old. The grab passes reach the same pool through a table of functions installed during
 * static initialisation.
 */
#include "engine/gfx/effects/RenderBufferManager.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Rectf.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/shaders/GrabPassServices.h"
#include "engine/gfx/textures/RenderTexture.h"

namespace Nuvra
{
namespace
{
RenderBufferManager* gRenderBufferManager = nullptr;

constexpr int kDefaultRenderTextureFormat = 7;
constexpr int kDefaultHDRRenderTextureFormat = 9;
constexpr int kTextureDimension2D = 2;
constexpr int kTextureDimensionCube = 4;

bool IsPowerOfTwo(int value)
{
    // Clearing the lowest set bit leaves zero only for a single-bit value: 8 & 7 is 0, but 6 & 5
    // is 4. Zero would pass the bit test too, hence the separate check for a positive value.
    return value > 0 && (value & (value - 1)) == 0;
}

int DefaultHDRFormat()
{
    // Without a device the placeholder 9 stands for itself, so the comparisons in GetTempBuffer
    // still recognise an HDR request.
    return IsGfxDeviceCreated() ? GetGfxDevice().GetDefaultHDRRenderTextureFormat() : kDefaultHDRRenderTextureFormat;
}

// The player loop's once-a-frame collection of the pool.
void CollectTemporaryTextures(int maxAge)
{
    if (gRenderBufferManager != nullptr)
        gRenderBufferManager->GarbageCollect(maxAge);
}

void InstallPoolPlayerLoopService(bool install)
{
    PlayerLoopServices& services = GetPlayerLoopServices();
    services.renderTexturePoolFrameMaintenance = install ? &CollectTemporaryTextures : nullptr;
}

RenderTexture* ResolveTexture(int32_t instanceID)
{
    // The ID is looked up anew on each use because the texture may have been destroyed elsewhere,
    // which gives null here. The class ID check guards the downcast.
    Object* object = Object::IDToPointer(instanceID);
    return object != nullptr && object->GetClassID() == RenderTexture::kClassID ? static_cast<RenderTexture*>(object)
                                                                                 : nullptr;
}
} // namespace

RenderTexture* RenderBufferManager::GetTempBuffer(int width, int height, int depthFormat, int colorFormat,
                                                  uint32_t flags, int readWrite, int antiAliasing)
{
    // Placeholder formats must be replaced before the search, since free textures are compared by
    // the format they were created with.
    if (colorFormat == kDefaultRenderTextureFormat && IsGfxDeviceCreated())
        colorFormat = GetGfxDevice().GetDefaultRenderTextureFormat();
    else if (colorFormat == kDefaultHDRRenderTextureFormat)
        colorFormat = DefaultHDRFormat();

    const bool linear = readWrite == 2 || (readWrite == 0 && GetActiveColorSpace() == kLinearColorSpace);
    // sRGB conversion applies to an explicit request (2), or to the default (0) in linear colour
    // space, but not to the default HDR format. It is part of the matching key below.
    const bool sRGB = linear && colorFormat != DefaultHDRFormat();
    const bool cubemap = (flags & kRBCubemap) != 0;

    if (width < 1 || height < 1)
    {
        if (cubemap)
            return nullptr;
        const RenderManager* manager = GetRenderManagerPtr();
        const Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
        if (camera == nullptr)
            return nullptr;
        const Rectf pixels = camera->GetPixelRect();
        const int cameraWidth = int(pixels.width);
        const int cameraHeight = int(pixels.height);
        // One side below 1 makes both camera-relative, so an explicit value for the other is
        // dropped. With a 1920x1080 camera, (-2, -2) gives 960x540, while (256, 0) gives the full
        // 1920x1080.
        width = width < 0 ? cameraWidth / -width : cameraWidth;
        height = height < 0 ? cameraHeight / -height : cameraHeight;
    }

    if (!IsPowerOfTwo(antiAliasing) || antiAliasing > 8)
        return nullptr;
    if (cubemap && (width != height || !IsPowerOfTwo(width)))
        return nullptr;
    const int dimension = cubemap ? kTextureDimensionCube : kTextureDimension2D;

    // Releases are appended at the back, so searching from the front finds the longest-unused
    // match.
    for (auto entry = m_Free.begin(); entry != m_Free.end(); ++entry)
    {
        RenderTexture* texture = ResolveTexture(entry->instanceID);
        if (texture == nullptr || texture->GetDepthFormat() != depthFormat || texture->GetColorFormat() != colorFormat ||
            texture->GetDimension() != dimension || texture->GetSRGB() != sRGB ||
            texture->GetAntiAliasing() != antiAliasing || (entry->flags & kRBSampleOnlyDepth) != (flags & kRBSampleOnlyDepth) ||
            texture->GetWidth() != width || texture->GetHeight() != height)
            continue;
        // The lazy flag belongs to the request and is taken from the new one; the
        // sample-only-depth flag was just matched and carries over from the entry. This must be
        // read before the erase, which invalidates the iterator.
        const uint32_t storedFlags = (entry->flags & ~uint32_t(kRBCreatedLazily)) | (flags & kRBCreatedLazily);
        m_Free.erase(entry);
        m_Taken[texture->GetInstanceID()] = storedFlags;
        GLTextureSettings& settings = texture->GetSettings();
        // The previous holder may have changed the sampling settings, so they are put back to
        // fixed values before the texture is handed out again.
        settings.m_FilterMode = 1;
        settings.m_Aniso = 0;
        settings.m_MipBias = 0.0f;
        settings.m_WrapMode = 1;
        texture->ApplySettings();
        if ((flags & kRBCreatedLazily) != 0)
            texture->DiscardContents(true, true);
        return texture;
    }

    ++m_TempBufferCount;
    RenderTexture* texture = CreateRenderTextureObject();
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kTempBufferHideFlags);
    texture->SetName(Format("TempBuffer %d %ix%i", int(m_TempBufferCount), width, height).c_str());
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(colorFormat);
    texture->SetDepthFormat(depthFormat);
    texture->SetDimension(dimension);
    texture->SetSRGBReadWrite(sRGB);
    texture->SetAntiAliasing(antiAliasing);
    texture->OnAfterLoad(kLoadModeCreatedAtRunTime);
    if ((flags & kRBCreatedLazily) == 0)
        texture->Create();
    // The cube map flag is not stored, because the search compares the texture's own dimension
    // instead.
    m_Taken[texture->GetInstanceID()] = flags & (kRBCreatedLazily | kRBSampleOnlyDepth);
    return texture;
}

void RenderBufferManager::ReleaseTempBuffer(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    const auto taken = m_Taken.find(texture->GetInstanceID());
    if (taken == m_Taken.end())
    {
        ReportEngineMessage("Attempting to release RenderTexture that were not gotten as a temp buffer", 0, __FILE__,
                            __LINE__, kLogError, texture->GetInstanceID());
        return;
    }
    // The entry is copied to the free list before the erase, as both its fields come from the map
    // node that the erase destroys.
    m_Free.push_back(FreeEntry{m_CurrentFrame, taken->first, taken->second});
    m_Taken.erase(taken);
}

void RenderBufferManager::GarbageCollect(int maxAge)
{
    ++m_CurrentFrame;
    for (auto entry = m_Free.begin(); entry != m_Free.end();)
    {
        // The unsigned subtraction stays correct when the frame counter wraps. With a maximum age
        // of 15, a texture released at frame 10 survives the collection that reaches frame 25 (age
        // 15) and goes at frame 26. A negative age, from a difference too large for a signed
        // value, also counts as expired.
        const int32_t age = static_cast<int32_t>(m_CurrentFrame - entry->releaseFrame);
        if (age > maxAge || age < 0)
        {
            if (RenderTexture* texture = ResolveTexture(entry->instanceID))
                DestroySingleObject(texture);
            // The entry goes even when its texture no longer exists, which is how stale IDs leave
            // the list.
            entry = m_Free.erase(entry);
        }
        else
        {
            ++entry;
        }
    }
}

void RenderBufferManager::Cleanup()
{
    // Taken textures are destroyed too, so pointers still held by callers become invalid, and
    // releasing an ID from before this call finds no entry.
    for (const auto& taken : m_Taken)
    {
        if (RenderTexture* texture = ResolveTexture(taken.first))
            DestroySingleObject(texture);
    }
    m_Taken.clear();
    for (const FreeEntry& entry : m_Free)
    {
        if (RenderTexture* texture = ResolveTexture(entry.instanceID))
            DestroySingleObject(texture);
    }
    m_Free.clear();
}

RenderBufferManager& GetRenderBufferManager()
{
    if (gRenderBufferManager == nullptr)
        CreateRenderBufferManager();
    return *gRenderBufferManager;
}

RenderBufferManager* GetRenderBufferManagerPtr()
{
    return gRenderBufferManager;
}

void CreateRenderBufferManager()
{
    if (gRenderBufferManager != nullptr)
        return;
    gRenderBufferManager = new RenderBufferManager();
    InstallPoolPlayerLoopService(true);
}

void DestroyRenderBufferManager()
{
    if (gRenderBufferManager == nullptr)
        return;
    // The player loop hook is removed before the pool is deleted, the reverse of the order in
    // CreateRenderBufferManager.
    InstallPoolPlayerLoopService(false);
    delete gRenderBufferManager;
    gRenderBufferManager = nullptr;
}

namespace
{
// The grab passes below take their textures from the pool through these.
const Marliq::GrabPassTexturePool g_GrabPassTexturePool = {
    [](int width, int height, int depthFormat, int colorFormat, uint32_t flags, int readWrite, int antiAliasing) {
        return GetRenderBufferManager().GetTempBuffer(width, height, depthFormat, colorFormat, flags, readWrite,
                                                      antiAliasing);
    },
    [](RenderTexture* texture) { GetRenderBufferManager().ReleaseTempBuffer(texture); },
    [](RenderTexture* texture) {
        // Unlike the two entries above, this one does not create a pool when none exists; the
        // release then does nothing.
        if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
            pool->ReleaseTempBuffer(texture);
    },
};

// The comma expression runs the installation while this variable is initialised, and the table
// defined above it in the same file is initialised first. The pool itself is looked up only when
// an entry is called.
const bool g_GrabPassTexturePoolInstalled = (Marliq::SetGrabPassTexturePool(&g_GrabPassTexturePool), true);
} // namespace
} // namespace Nuvra
