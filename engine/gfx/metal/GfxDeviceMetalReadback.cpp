// The Metal device's read-backs: screenshots, image reads and grabs into render textures.
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "platform/metal/MetalStandIn.h"

#include <cstring>
#include <vector>

namespace
{
// Copies rendered pixels back to the CPU or into another texture, then lets rendering go on. A CPU
// read ends the encoder, commits the command buffer and waits for it, so each caller must acquire
// a new command buffer and mark the pass pending afterwards, even if the read failed. Grabs
// between equal formats stay on the GPU with a blit, and others take the CPU route with a
// conversion.
int ReadbackFormat(MTLPixelFormat format)
{
    switch (format)
    {
    case MTLPixelFormatRGBA8Unorm: return kTexFormatRGBA32;
    case MTLPixelFormatBGRA8Unorm: return kTexFormatBGRA32;
    // Zero marks a format that cannot be read back. ReadSurfacePixels assumes four bytes per
    // pixel, so a format added here must have that size.
    default: return 0;
    }
}

// Returns a reference to the surface's own pointer, which may be null, so callers test it before
// use.
const std::shared_ptr<MTLTexture>& SourceTexture(const RenderSurfaceMetal& surface)
{
    return surface.colorSurface && surface.secondTexture ? surface.secondTexture : surface.texture;
}
} // namespace

// Resets the load actions on the surfaces and in m_Targets alike, since the interrupted pass is
// opened again later. Only colour target 0 and depth are covered.
void GfxDeviceMetal::KeepTargetContents()
{
    if (m_Targets.color[0] != nullptr)
        m_Targets.color[0]->loadAction = 0;
    if (m_Targets.depth != nullptr)
        m_Targets.depth->loadAction = 0;
    m_Targets.colorLoad[0] = 0;
    m_Targets.depthLoad = 0;
}

bool GfxDeviceMetal::ReadSurfacePixels(RenderSurfaceMetal* surface, int x, int y, int width, int height,
                                       std::vector<uint8_t>& pixels, int& format)
{
    KeepTargetContents();
    // Metal requires the encoder to be ended before its command buffer is committed.
    if (m_Encoder)
    {
        m_Encoder->EndEncoding();
        m_Encoder.reset();
    }
    if (m_CommandBuffer)
    {
        m_CommandBuffer->Commit();
        // GetBytes does not wait for the GPU, so the pending rendering has to finish first.
        m_CommandBuffer->WaitUntilCompleted();
        m_CommandBuffer.reset();
    }
    // Checked after the flush, so success and failure leave the device in the same state, with no
    // encoder or command buffer.
    if (surface == nullptr || !SourceTexture(*surface))
        return false;
    const MTLTexture& texture = *SourceTexture(*surface);
    format = ReadbackFormat(texture.PixelFormat());
    const int64_t textureHeight = texture.Height();
    // The sums are done in 64 bits, so a large x or y cannot overflow and slip past the check.
    if (format == 0 || x < 0 || y < 0 || width <= 0 || height <= 0 || int64_t(x) + width > texture.Width() ||
        int64_t(y) + height > textureHeight)
        return false;
    const size_t rowBytes = size_t(width) * 4;
    pixels.assign(rowBytes * size_t(height), 0);
    // Converts y from a bottom-left origin to the texture's top-left one. In a texture 600 high, y
    // = 10 with a height of 100 starts at row 490. Rows arrive top first, which is why the callers
    // that return an image flip it.
    return texture.GetBytes(pixels.data(), rowBytes, uint32_t(x), uint32_t(textureHeight - y - height),
                            uint32_t(width), uint32_t(height), 0, 0);
}

// The new encoder starts without any state, so the cached state is invalidated and gets sent again
// by the next draw.
void GfxDeviceMetal::ContinueAfterReadback()
{
    AcquireCommandBuffer();
    m_PassState = RenderPassState::Pending;
    InvalidateState();
}

bool GfxDeviceMetal::CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba32)
{
    std::vector<uint8_t> pixels;
    int format = 0;
    const bool read = ReadSurfacePixels(static_cast<RenderSurfaceMetal*>(m_BackBufferColor), x, y, width, height,
                                        pixels, format);
    // With a null destination the read still takes place, and its result is returned.
    if (read && rgba32 != nullptr)
    {
        ImageReference source(width, height, width * 4, format, pixels.data());
        source.FlipImageY();
        // The destination must hold width * height * 4 bytes with no padding between rows.
        ImageReference destination(width, height, width * 4, kTexFormatRGBA32, rgba32);
        ImageReference::BlitImage(destination, source, 0);
    }
    ContinueAfterReadback();
    return read;
}

bool GfxDeviceMetal::ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    std::vector<uint8_t> pixels;
    int format = 0;
    const bool read = ReadSurfacePixels(Color0(), x, y, width, height, pixels, format);
    if (read)
    {
        ImageReference source(width, height, width * 4, format, pixels.data());
        source.FlipImageY();
        // The clipped reference places the pixels at destX, destY within the image.
        ImageReference destination = image.ClipImage(destX, destY, width, height);
        ImageReference::BlitImage(destination, source, 0);
    }
    ContinueAfterReadback();
    return read;
}

void GfxDeviceMetal::GrabIntoRenderTexture(RenderSurfaceBase* surface, int x, int y, int width, int height)
{
    if (!m_Encoder || surface == nullptr)
        return;
    RenderSurfaceMetal* color0 = Color0();
    auto* target = static_cast<RenderSurfaceMetal*>(surface);
    if (color0 == nullptr || !SourceTexture(*color0) || !target->texture || x < 0 || y < 0 || width <= 0 ||
        height <= 0)
        return;
    // Holds its own reference to the texture while the pass is torn down.
    std::shared_ptr<MTLTexture> source = SourceTexture(*color0);
    // Runs before m_Targets is copied, so the saved setup already carries the reset load actions.
    KeepTargetContents();
    // The grab ends the pass: the targets are cleared, so keep them for the next pass.
    const RenderTargetSetup targets = m_Targets;
    if (source->PixelFormat() == target->texture->PixelFormat())
    {
        // A command buffer allows one open encoder at a time, so the render encoder ends before
        // the blit encoder is made. The command buffer itself stays open.
        m_Encoder->EndEncoding();
        m_Encoder.reset();
        auto blit = m_CommandBuffer->BlitCommandEncoder();
        blit->CopyTexture(source, uint32_t(x), uint32_t(y), uint32_t(width), uint32_t(height), target->texture, 0, 0);
        blit->EndEncoding();
    }
    else
    {
        std::vector<uint8_t> pixels;
        int format = 0;
        if (ReadSurfacePixels(color0, x, y, width, height, pixels, format))
        {
            // Through the CPU as a half-float RGBA image (the float render textures' format).
            std::vector<uint8_t> half(size_t(width) * height * 8);
            // Source rows have 4 bytes per pixel and the half-float rows 8, so a width of 100
            // gives 400 and 800 bytes.
            ImageReference source(width, height, width * 4, format, pixels.data());
            ImageReference staged(width, height, width * 8, kTexFormatRGBAHalf, half.data());
            ImageReference::BlitImage(staged, source, 0);
            target->texture->ReplaceRegion(0, 0, uint32_t(width), uint32_t(height), 0, 0, half.data(),
                                           size_t(width) * 8);
        }
        // Needed even if the read failed, because ReadSurfacePixels has already committed the
        // previous command buffer.
        AcquireCommandBuffer();
    }
    m_Targets = targets;
    m_PassState = RenderPassState::Pending;
    InvalidateState();
}
