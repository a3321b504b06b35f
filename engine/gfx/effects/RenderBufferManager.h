// `RenderBufferManager`: the one pool of temporary render textures (camera depth textures,
// G-buffers, light buffers, shadow maps, image-effect and command-buffer temporaries). A request
// reuses the oldest released texture with the same settings, else creates one; released textures
// stay alive on a free list until a garbage collection finds them older than its maximum age.
// Textures are held by instance ID: one destroyed by someone else is skipped and its entry
// dropped at the next collection.
//
// One instance for the process (`CreateRenderBufferManager` at engine start or on first use
// through `GetRenderBufferManager`, `DestroyRenderBufferManager` at shutdown); while it exists the
// player loop collects it once a frame with a maximum age of 15. Main thread only.
#pragma once

#include <cstdint>
#include <list>
#include <map>

namespace Nuvra
{
class RenderTexture;

class RenderBufferManager
{
public:
    enum Flags : uint32_t
    {
        // Cube map; width must equal height and be a power of two.
        kRBCubemap = 1,
        // No device surfaces on creation; a reused texture has its contents discarded.
        kRBCreatedLazily = 2,
        // A creation flag of the colour surface; part of the matching rule.
        kRBSampleOnlyDepth = 4,
    };

    enum
    {
        // Hidden, not saved, not unloaded with the scene.
        kTempBufferHideFlags = 61,
        // Maximum age of a free texture in the per-frame collection.
        kFrameCollectionMaxAge = 15,
    };

    RenderBufferManager() = default;
    ~RenderBufferManager() = default;
    RenderBufferManager(const RenderBufferManager&) = delete;
    RenderBufferManager& operator=(const RenderBufferManager&) = delete;

    // Colour format 7 means the device's default render-texture format, 9 its default HDR one.
    // Width or height below 1 takes both from the current camera's pixel size (-n: that size / n).
    // Null (and nothing created) for anti-aliasing other than 1, 2, 4 or 8, a cube map of unequal
    // or non-power-of-two sides or without an explicit size, or a camera-relative size without a
    // current camera. `readWrite`: 0 default, 1 linear, 2 sRGB.
    RenderTexture* GetTempBuffer(int width, int height, int depthFormat, int colorFormat, uint32_t flags,
                                 int readWrite, int antiAliasing);
    // Null does nothing; a texture not handed out by the pool (or released twice) is reported
    // ("Attempting to release RenderTexture that were not gotten as a temp buffer") and left.
    void ReleaseTempBuffer(RenderTexture* texture);
    // Advances the frame counter, then destroys the free textures released more than `maxAge`
    // frames ago.
    void GarbageCollect(int maxAge);
    // Destroys every texture of the pool, taken or free.
    void Cleanup();

    int GetTakenCount() const { return int(m_Taken.size()); }
    int GetFreeCount() const { return int(m_Free.size()); }
    uint32_t GetCurrentFrame() const { return m_CurrentFrame; }

private:
    struct FreeEntry
    {
        uint32_t releaseFrame;
        int32_t instanceID;
        // The request flags the texture was made with.
        uint32_t flags;
    };

    // Oldest release first.
    std::list<FreeEntry> m_Free;
    // Instance ID of each taken texture -> the request flags it was made with.
    std::map<int32_t, uint32_t> m_Taken;
    uint32_t m_TempBufferCount = 0;
    uint32_t m_CurrentFrame = 0;
};

RenderBufferManager& GetRenderBufferManager();
// Null before `CreateRenderBufferManager` and after `DestroyRenderBufferManager`.
RenderBufferManager* GetRenderBufferManagerPtr();
void CreateRenderBufferManager();
void DestroyRenderBufferManager();
} // namespace Nuvra
