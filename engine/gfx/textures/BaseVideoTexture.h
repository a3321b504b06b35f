// `Nuvra::BaseVideoTexture` (class 237 "BaseVideoTexture", base Texture 27, abstract): a 2D
// texture whose picture comes from a moving source instead of an asset. It keeps the frame size,
// an optional CPU image of 32-bit pixels with its upload to the device texture, the play state,
// and a process-wide list of every live video texture, which the player loop updates once a
// frame (`UpdateVideoTextures`), pauses during a scene load and stops at shutdown.
//
// The CPU image, when made, is width x (height + 1) pixels of which the image is the last height
// rows (one spare row precedes it); the texture owns it. No serialized fields. Main thread only.
#pragma once

#include "engine/gfx/textures/Texture.h"

#include <cstdint>
#include <vector>

namespace Nuvra
{
class BaseVideoTexture : public Texture
{
public:
    static constexpr int32_t kClassID = 237;

    BaseVideoTexture(MemLabel label, ObjectCreationMode mode);
    ~BaseVideoTexture() override;

    // Deletes the device texture and leaves the video texture list.
    void CleanupBeforeDestroy() override;
    int32_t GetClassID() const override { return kClassID; }

    int GetDimension() const override { return 2; }
    // Copies the CPU image (`GetImageBuffer`) into `target`; false without one.
    bool CopyToImage(ImageReference& target, int image) const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    // The device texture is managed here: neither does anything.
    void ReleaseDeviceTexture(bool) override {}
    void RecreateDeviceTexture() override {}

    // width x height x 4.
    int64_t GetRuntimeMemorySize() const override { return int64_t(m_Width) * m_Height * 4; }

    // ---- Video texture operations, in this order ----
    // Stores the size, makes the CPU image (when the texture uses one) with every pixel 255 and
    // uploads it, then sets the device texture's sampling. A size whose pixel count overflows is
    // an error: nothing is allocated and no device texture is made.
    virtual void InitVideoMemory(int width, int height);
    // Frees the CPU image.
    virtual void ReleaseVideoMemory();
    // The CPU image, or null. Not const: a camera texture reads its newest frame into it here.
    virtual uint32_t* GetImageBuffer() { return m_ImageBuffer; }
    // The CPU image to the device texture (and updated this frame); without one, updated this
    // frame is set when the texture does not use a CPU image.
    virtual void UploadTextureData();
    // The frame update, run by `UpdateVideoTextures` while playing.
    virtual void Update() = 0;
    virtual void Play() { m_IsPlaying = true; }
    virtual void Pause() { m_IsPlaying = false; }
    virtual void Stop() { m_IsPlaying = false; }
    virtual bool IsPlaying() const { return m_IsPlaying; }
    virtual void UnloadFromGfxDevice() {}
    virtual void UploadToGfxDevice() {}
    virtual int GetVideoRotationAngle() const { return 0; }
    virtual bool IsVideoVerticallyMirrored() const { return false; }
    // The texture format of the CPU image: ARGB32 (5).
    virtual int GetBufferTextureFormat() const { return 5; }

    bool IsUpdatedThisFrame() const { return m_UpdatedThisFrame; }
    bool UsesCPUBuffer() const { return m_UsesCPUBuffer; }
    void SetUsesCPUBuffer(bool uses) { m_UsesCPUBuffer = uses; }
    // The allocation behind the CPU image (one spare row, then the image); null without one.
    const uint32_t* GetImageAllocation() const { return m_ImageAllocation; }

    // ---- The video texture list ----
    // For every texture in list order: updated this frame = false; when playing, the frame update.
    static void UpdateVideoTextures();
    // Pause of every texture.
    static void PauseVideoTextures();
    // Stop of every texture, then unload from and upload to the device.
    static void StopVideoTextures();
    static const std::vector<BaseVideoTexture*>& GetVideoTextures();

    // Registers Texture first when needed; abstract.
    static void RegisterClassRecord();

protected:
    // The sRGB value of uploads and sampling: the colour space when the project renders linear.
    int GetVideoColorSpace() const;
    // Sampling of the device texture: bilinear, clamped, anisotropy 1, no mips.
    void ApplyVideoTextureParams(int sRGB) const;
    // Frees the old CPU image and allocates width x height pixels of its own (no spare row).
    uint32_t* ReallocateImageBuffer(int width, int height);
    void SetSize(int width, int height)
    {
        m_Width = width;
        m_Height = height;
    }
    void SetUpdatedThisFrame(bool updated) { m_UpdatedThisFrame = updated; }

private:
    void UploadWholeBuffer();
    void LeaveVideoTextureList();

    uint32_t* m_ImageBuffer = nullptr;
    uint32_t* m_ImageAllocation = nullptr;
    int32_t m_Width = 16;
    int32_t m_Height = 16;
    bool m_IsPlaying = false;
    bool m_UpdatedThisFrame = false;
    bool m_UsesCPUBuffer = true;
};
} // namespace Nuvra
