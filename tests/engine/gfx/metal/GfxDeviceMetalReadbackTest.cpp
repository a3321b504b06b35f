/*
 * Checks that pixels leave the Metal device in the right place, order and format, by screenshot,
 * image read-back, grab into a render texture and final blit. RowTexture writes each pixel's own
 * position into its bytes, so a flipped row, shifted column or swapped channel shows up as a wrong
 * number. BindBackBuffer puts such a texture behind the back buffer record and makes it the
 * target, and Target supplies other surfaces to copy or blit into. The tests then compare the
 * copied bytes with that pattern and look at the recorded command buffer to see which route was
 * taken.
 */
#include "engine/core/Math/Color.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/metal/FinalBlitMetal.h"
#include "tests/engine/gfx/metal/MetalDeviceTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A 4 x 3 texture whose pixel (x, row) from the top holds (x, row, 10 + row, 255) as its RGBA
// bytes (stored in the texture's own byte order).
std::shared_ptr<MTLTexture> RowTexture(MTLPixelFormat format)
{
    MTLTextureDescriptor desc;
    desc.width = 4;
    desc.height = 3;
    desc.pixelFormat = format;
    auto texture = std::make_shared<MTLTexture>(desc);
    std::vector<uint8_t> bytes;
    for (uint8_t row = 0; row < 3; ++row)
        for (uint8_t x = 0; x < 4; ++x)
        {
            const uint8_t rgba[4] = {x, row, uint8_t(10 + row), 255};
            // For BGRA, red and blue trade places in memory while the pixel's value stays the
            // same. Pixel (1, 2) is {1, 2, 12, 255} as RGBA and is stored here as {12, 2, 1, 255}.
            if (format == MTLPixelFormatBGRA8Unorm)
                bytes.insert(bytes.end(), {rgba[2], rgba[1], rgba[0], rgba[3]});
            else
                bytes.insert(bytes.end(), rgba, rgba + 4);
        }
    // The stride of 16 is four pixels of four bytes, so the rows are tightly packed.
    texture->ReplaceRegion(0, 0, 4, 3, 0, 0, bytes.data(), 16);
    return texture;
}

class GfxDeviceMetalReadbackTest : public MetalDeviceTest
{
protected:
    // The surfaces are destroyed through m_Device, so this has to run ahead of the base class's
    // own teardown.
    void TearDown() override
    {
        m_Device->GetBackBufferColorRecord().texture.reset();
        for (RenderSurfaceBase* surface : m_Surfaces)
            m_Device->DestroyRenderSurface(surface);
        MetalDeviceTest::TearDown();
    }
    void BindBackBuffer(MTLPixelFormat format)
    {
        // The record belongs to the device and is filled in place. Binding it leaves the pass
        // pending, and no encoder exists until a clear or draw needs one.
        RenderSurfaceMetal& back = m_Device->GetBackBufferColorRecord();
        back.width = 4;
        back.height = 3;
        back.texture = RowTexture(format);
        RenderTargetSetup setup;
        setup.color[0] = &back;
        setup.colorCount = 1;
        m_Device->SetRenderTargets(setup);
    }
    RenderSurfaceMetal* Target(MTLPixelFormat format)
    {
        // The surface is created by the device, which keeps its bookkeeping normal, and its
        // texture is then replaced by one in the exact Metal format the test asks for. m_Surfaces
        // remembers it for TearDown.
        SurfaceDescription desc;
        desc.width = 4;
        desc.height = 3;
        m_Surfaces.push_back(m_Device->CreateRenderColorSurface(3, desc));
        auto* surface = static_cast<RenderSurfaceMetal*>(m_Surfaces.back());
        MTLTextureDescriptor td;
        td.width = 4;
        td.height = 3;
        td.pixelFormat = format;
        surface->texture = std::make_shared<MTLTexture>(td);
        return surface;
    }

    std::vector<RenderSurfaceBase*> m_Surfaces;
};

TEST_F(GfxDeviceMetalReadbackTest, AScreenshotIsBottomRowFirstInRGBAAndTheFrameGoesOnInANewBuffer)
{
    for (MTLPixelFormat format : {MTLPixelFormatRGBA8Unorm, MTLPixelFormatBGRA8Unorm})
    {
        BindBackBuffer(format);
        // This opens a pass, so the screenshot has to close one first. RowTexture's pixels are
        // still expected below, because the recording device notes the clear without painting it.
        m_Device->Clear(kGfxClearColor, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        // A shared reference keeps the old buffer alive after the device moves on, so its record
        // can still be read and its address cannot be reused by the new one.
        std::shared_ptr<MTLCommandBuffer> before = m_Device->GetCurrentCommandBuffer()->shared_from_this();
        std::vector<uint8_t> shot(4 * 3 * 4, 0);
        ASSERT_TRUE(m_Device->CaptureScreenshot(0, 0, 4, 3, shot.data()));
        for (int row = 0; row < 3; ++row)
            for (int x = 0; x < 4; ++x)
            {
                const uint8_t* pixel = &shot[(row * 4 + x) * 4];
                // Output row 0 is the texture's row 2. At row 0 and x 1 the expected pixel is {1,
                // 2, 12, 255}, for both byte orders of the source.
                const int top = 2 - row;
                EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 4),
                          (std::vector<uint8_t>{uint8_t(x), uint8_t(top), uint8_t(10 + top), 255}))
                    << "format " << format << " row " << row;
            }
        // The CPU can read the pixels once the GPU work is done, so the capture has to commit the
        // frame's buffer and wait for it before it copies.
        EXPECT_TRUE(before->IsCompleted());
        EXPECT_EQ(before->Record().back().selector, "commit");
        EXPECT_NE(m_Device->GetCurrentCommandBuffer(), before.get());
        EXPECT_EQ(m_Device->GetRenderPassState(), RenderPassState::Pending);

        // Drawing goes on in a new pass that keeps what was drawn.
        m_Device->BeforeDrawCall();
        const auto& record = m_Device->GetCurrentCommandBuffer()->Record();
        ASSERT_FALSE(record.empty());
        // The first call in the new buffer is the one that opens the encoder, and its first object
        // is the pass descriptor.
        const auto* pass = static_cast<const MTLRenderPassDescriptor*>(record[0].objects[0].get());
        EXPECT_EQ(pass->colorAttachments[0]->loadAction, MTLLoadActionLoad);
        // Closing the pass lets the next round bind its back buffer with no encoder open.
        m_Device->EndRenderPass();
    }
    // A rectangle outside the back buffer reads nothing.
    BindBackBuffer(MTLPixelFormatRGBA8Unorm);
    std::vector<uint8_t> shot(16 * 4, 0);
    // Columns 2 to 5 reach past the width of 4. The next call starts one row below the bottom
    // edge.
    EXPECT_FALSE(m_Device->CaptureScreenshot(2, 0, 4, 3, shot.data()));
    EXPECT_FALSE(m_Device->CaptureScreenshot(0, -1, 4, 3, shot.data()));
}

TEST_F(GfxDeviceMetalReadbackTest, AnImageReadAtYZeroTakesTheBottomRowsIntoItsSubRectangle)
{
    BindBackBuffer(MTLPixelFormatRGBA8Unorm);
    std::vector<uint8_t> bytes(6 * 4 * 4, 0);
    ImageReference image(6, 4, 6 * 4, kTexFormatRGBA32, bytes.data());
    // The arguments are source x 1 and y 0, a size of 2 by 1, then the destination column 3 and
    // row 2 in the 6 by 4 image.
    ASSERT_TRUE(m_Device->ReadbackImage(image, 1, 0, 2, 1, 3, 2));
    // Image row 2, columns 3 and 4: the target's bottom row (top-down row 2), x 1 and 2.
    const uint8_t* pixel = &bytes[(2 * 6 + 3) * 4];
    EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 8), (std::vector<uint8_t>{1, 2, 12, 255, 2, 2, 12, 255}));
    // The pixel to the left and the one in the row before keep alpha 0. A copy that spilled over
    // would have left 255 there.
    EXPECT_EQ(bytes[(2 * 6 + 2) * 4 + 3], 0);
    EXPECT_EQ(bytes[(1 * 6 + 3) * 4 + 3], 0);
}

TEST_F(GfxDeviceMetalReadbackTest, GrabsStayOnTheGpuForTheSameFormatAndGoThroughHalfFloatsOtherwise)
{
    BindBackBuffer(MTLPixelFormatRGBA8Unorm);
    RenderSurfaceMetal* same = Target(MTLPixelFormatRGBA8Unorm);
    m_Device->GrabIntoRenderTexture(same, 0, 0, 2, 2); // no pass open: nothing
    EXPECT_TRUE(m_Device->GetCurrentCommandBuffer()->Record().empty());

    m_Device->BeforeDrawCall();
    std::shared_ptr<MTLCommandBuffer> frame = m_Device->GetCurrentCommandBuffer()->shared_from_this();
    // The formats match, so a texture copy goes into the frame's own buffer and the CPU does not
    // have to wait.
    m_Device->GrabIntoRenderTexture(same, 1, 1, 2, 2);
    EXPECT_EQ(m_Device->GetCurrentCommandBuffer(), frame.get()); // no read-back
    bool copied = false;
    for (const MTLRecordedCall& call : frame->Record())
        copied |= call.selector == "copyFromTexture:toTexture:";
    EXPECT_TRUE(copied);
    uint8_t pixel[4];
    // The target's first texel holds what RowTexture wrote at x 1, row 1 from the top.
    ASSERT_TRUE(same->texture->GetBytes(pixel, 4, 0, 0, 1, 1, 0, 0));
    EXPECT_EQ(pixel[0], 1);
    EXPECT_EQ(pixel[1], 1);
    // The copy had to close the render pass. The targets stay bound, and the next draw opens a new
    // pass.
    EXPECT_EQ(m_Device->GetRenderPassState(), RenderPassState::Pending);

    RenderSurfaceMetal* half = Target(MTLPixelFormatRGBA16Float);
    // A grab without an open pass does nothing, as checked above, so one is opened again first.
    m_Device->BeforeDrawCall();
    m_Device->GrabIntoRenderTexture(half, 0, 0, 1, 1);
    EXPECT_TRUE(frame->IsCompleted()); // read back through the CPU
    uint16_t halves[4];
    ASSERT_TRUE(half->texture->GetBytes(halves, 8, 0, 0, 1, 1, 0, 0));
    // Alpha byte 255 becomes 1.0 on the way through floats. Red is 0 because the grabbed pixel
    // lies in column 0.
    EXPECT_EQ(halves[3], 0x3C00); // alpha 1.0 as a half float
    EXPECT_EQ(halves[0], 0);
}
TEST_F(GfxDeviceMetalReadbackTest, TheFinalBlitDrawsTheSourceIntoTheDestinationAndKeepsItsPipelinePerFormat)
{
    FinalBlitState state;
    RenderSurfaceMetal* bgra = Target(MTLPixelFormatBGRA8Unorm);
    RenderSurfaceMetal* bgraToo = Target(MTLPixelFormatBGRA8Unorm);
    RenderSurfaceMetal* rgba = Target(MTLPixelFormatRGBA8Unorm);
    ASSERT_TRUE(PrepareFinalBlit(state, *m_Device, bgra));
    ASSERT_TRUE(state.vertexFunction && state.fragmentFunction);
    EXPECT_EQ(state.vertexFunction->Name(), "vprog");
    EXPECT_EQ(state.fragmentFunction->Name(), "fshader");
    const MTLStateObject* first = state.pipeline.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Label(), "Final Blit");
    // The state keeps one pipeline and rebuilds it when the target's pixel format changes,
    // whichever surface it is prepared for.
    ASSERT_TRUE(PrepareFinalBlit(state, *m_Device, bgraToo));
    EXPECT_EQ(state.pipeline.get(), first); // same pixel format: kept
    ASSERT_TRUE(PrepareFinalBlit(state, *m_Device, rgba));
    EXPECT_NE(state.pipeline.get(), first);
    EXPECT_EQ(state.pipeline->Summary()[3], double(MTLPixelFormatRGBA8Unorm));

    const TextureID source = m_Device->CreateTextureID();
    m_Device->CreateDefaultTextureMetal(source);
    BindBackBuffer(MTLPixelFormatBGRA8Unorm);
    m_Device->Clear(kGfxClearColor, ColorRGBAf(0, 0, 0, 1), 1, 0); // an open pass is ended first
    // The draw goes to the surface given to the last PrepareFinalBlit, here rgba, even though the
    // back buffer is the bound target.
    DrawFinalBlit(state, *m_Device, source);
    std::vector<std::string> selectors;
    const MTLRecordedCall* last = nullptr;
    for (const MTLRecordedCall& call : m_Device->GetCurrentCommandBuffer()->Record())
    {
        // The list restarts whenever the encoder number changes, so it ends up with the last
        // encoder's calls and drops those of the clear's pass.
        if (last == nullptr || call.encoderNumber != last->encoderNumber)
            selectors.clear();
        selectors.push_back(call.selector);
        last = &call;
    }
    EXPECT_EQ(selectors, (std::vector<std::string>{"renderCommandEncoderWithDescriptor:", "setRenderPipelineState:", "setCullMode:",
                                                    "setVertexBuffer:offset:atIndex:", "setFragmentTexture:atIndex:",
                                                    "drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:",
                                                    "endEncoding"}));
    EXPECT_EQ(Calls("setFragmentTexture:atIndex:").back()->objects[0].get(), m_Device->GetNativeTextureMetal(source));
    const auto* pass = static_cast<MTLRenderPassDescriptor*>(
        Calls("renderCommandEncoderWithDescriptor:").back()->objects[0].get());
    EXPECT_EQ(pass->colorAttachments[0]->texture, rgba->texture);
    // The old contents are not loaded, which suits a draw that covers the whole target.
    EXPECT_EQ(pass->colorAttachments[0]->loadAction, MTLLoadActionDontCare);
    EXPECT_EQ(pass->colorAttachments[0]->storeAction, MTLStoreActionStore);
    const auto draws = Calls("drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:");
    auto* indices = static_cast<MTLBuffer*>(draws.back()->objects[0].get());
    // These are six 16-bit indices with the low byte first: 0, 1, 2 and 2, 3, 0, two triangles
    // that share an edge.
    EXPECT_EQ(std::vector<uint8_t>(indices->Contents(), indices->Contents() + 12),
              (std::vector<uint8_t>{0, 0, 1, 0, 2, 0, 2, 0, 3, 0, 0, 0}));
    m_Device->DeleteTexture(source);
}
} // namespace
