/*
 * Drives the Metal device against a recording Metal layer and checks the calls it makes rather
 * than pixels. Setting targets leaves a pass pending. The first clear or draw opens it and fixes
 * its load and store actions, and ending it, or binding other targets, closes it. The tests follow
 * that path for plain, cube, multisampled and mipmapped surfaces, then cover viewport, scissor and
 * matrix conversion. The last ones run whole frames from drawable to completion, print a pass as
 * text and create the device through the factory.
 */
#include "engine/core/Math/Color.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/GfxDeviceStats.h"
#include "tests/engine/gfx/metal/MetalDeviceTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class GfxDeviceMetalTest : public MetalDeviceTest
{
protected:
    // The surfaces go back through m_Device, so they are destroyed before the base class's
    // teardown.
    void TearDown() override
    {
        for (RenderSurfaceBase* surface : m_Surfaces)
            m_Device->DestroyRenderSurface(surface);
        MetalDeviceTest::TearDown();
    }

    // Dimension 4 makes a cube, and more than one sample adds a secondTexture to resolve into. The
    // colour surfaces share texture ID 1, so tests reach them through the returned pointer, not by
    // ID.
    RenderSurfaceMetal* Color(int size, int samples = 1, uint32_t flags = 0, int dimension = 2)
    {
        SurfaceDescription desc;
        desc.width = desc.height = size;
        desc.samples = samples;
        desc.flags = flags;
        desc.dimension = dimension;
        m_Surfaces.push_back(m_Device->CreateRenderColorSurface(1, desc));
        return static_cast<RenderSurfaceMetal*>(m_Surfaces.back());
    }
    // Format 1 gives depth without stencil, and format 2 gives both, so a pass with it also gets a
    // stencil attachment.
    RenderSurfaceMetal* Depth(int size, int samples = 1, int format = 1)
    {
        SurfaceDescription desc;
        desc.width = desc.height = size;
        desc.samples = samples;
        desc.format = format;
        m_Surfaces.push_back(m_Device->CreateRenderDepthSurface(2, desc));
        return static_cast<RenderSurfaceMetal*>(m_Surfaces.back());
    }
    // Load and store actions stay at their defaults, which the device turns into load and store. A
    // face of -1 asks for no particular cube face and ends up as slice 0.
    static RenderTargetSetup Targets(RenderSurfaceBase* color, RenderSurfaceBase* depth, int face = -1)
    {
        RenderTargetSetup setup;
        setup.color[0] = color;
        setup.depth = depth;
        setup.colorCount = 1;
        setup.cubeFace = face;
        return setup;
    }
    // The pass descriptors of the render encoders recorded so far.
    std::vector<const MTLRenderPassDescriptor*> Passes() const
    {
        // The list is rebuilt from the current command buffer's record on each call. The pointers
        // lead to descriptors the record holds, so they stay good after the vector is gone but not
        // after the buffer is.
        std::vector<const MTLRenderPassDescriptor*> passes;
        for (const MTLRecordedCall* call : Calls("renderCommandEncoderWithDescriptor:"))
            passes.push_back(static_cast<const MTLRenderPassDescriptor*>(call->objects[0].get()));
        return passes;
    }

    std::vector<RenderSurfaceBase*> m_Surfaces;
};

const ColorRGBAf kRed(1, 0, 0, 1);

TEST_F(GfxDeviceMetalTest, PassesOpenLazilyAndTheSameTargetsKeepTheOpenPass)
{
    RenderSurfaceMetal* color = Color(64);
    RenderSurfaceMetal* depth = Depth(64);
    m_Device->SetRenderTargets(Targets(color, depth));
    EXPECT_EQ(m_Device->GetRenderPassState(), RenderPassState::Pending);
    EXPECT_TRUE(Passes().empty());

    // A clear on a pending pass opens it at once and becomes its load action, so no clearing quad
    // is drawn.
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, kRed, 0.5f, 0);
    ASSERT_EQ(Passes().size(), 1u);
    RenderTargetSetup again = Targets(color, depth);
    // These two values mean don't-care for load and store. The open pass already has its actions,
    // so binding the same surfaces again must leave them as they were.
    again.colorLoad[0] = 2;
    again.colorStore[0] = 1;
    m_Device->SetRenderTargets(again);
    m_Device->BeforeDrawCall();
    EXPECT_EQ(m_Device->GetRenderPassState(), RenderPassState::Encoding);
    m_Device->EndRenderPass();

    ASSERT_EQ(Passes().size(), 1u);
    const MTLRenderPassDescriptor& pass = *Passes()[0];
    ASSERT_NE(pass.colorAttachments[0], nullptr);
    EXPECT_EQ(pass.colorAttachments[0]->loadAction, MTLLoadActionClear);
    EXPECT_EQ(pass.colorAttachments[0]->storeAction, MTLStoreActionStore);
    EXPECT_EQ(pass.colorAttachments[0]->clearColor[0], 1.0);
    ASSERT_NE(pass.depthAttachment, nullptr);
    EXPECT_EQ(pass.depthAttachment->loadAction, MTLLoadActionClear);
    EXPECT_EQ(pass.depthAttachment->clearDepth, 0.5);
    // Depth format 1 carries no stencil, so that attachment stays empty.
    EXPECT_EQ(pass.stencilAttachment, nullptr);
    EXPECT_EQ(Calls("endEncoding").size(), 1u);
    // The second SetRenderTargets named the surfaces of the open pass and is not counted as a
    // change.
    EXPECT_EQ(m_Device->GetFrameStats().renderTargetChanges, 1);

    // After the pass ended, the same surfaces count as new targets and take their own actions.
    m_Device->SetRenderTargets(again);
    m_Device->BeforeDrawCall();
    ASSERT_EQ(Passes().size(), 2u);
    EXPECT_EQ(Passes()[1]->colorAttachments[0]->loadAction, MTLLoadActionDontCare);
    EXPECT_EQ(Passes()[1]->colorAttachments[0]->storeAction, MTLStoreActionDontCare);
    // Only the colour actions were altered in this setup. Depth keeps its default and is loaded.
    EXPECT_EQ(Passes()[1]->depthAttachment->loadAction, MTLLoadActionLoad);
}

TEST_F(GfxDeviceMetalTest, AClearAfterADrawIsAQuadAndRightAfterTargetsItIsTheLoadAction)
{
    RenderSurfaceMetal* color = Color(32);
    m_Device->SetRenderTargets(Targets(color, nullptr));
    m_Device->Clear(kGfxClearColor, kRed, 1.0f, 0);
    EXPECT_TRUE(Calls("drawPrimitives:vertexStart:vertexCount:").empty());

    // From here the pass has content. A load action can no longer clear it, so later clears have
    // to be drawn.
    m_Device->BeforeDrawCall();
    m_Device->Clear(kGfxClearColor, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    // A depth clear draws its quad too, even though no depth surface is bound.
    m_Device->Clear(kGfxClearDepth, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    const auto draws = Calls("drawPrimitives:vertexStart:vertexCount:");
    ASSERT_EQ(draws.size(), 2u);
    // The values are the primitive type, the first vertex and the count: a strip of four vertices
    // starting at 0.
    EXPECT_EQ(draws[0]->values, (std::vector<double>{double(MTLPrimitiveTypeTriangleStrip), 0, 4}));
    // The quads go into the open encoder, so no second pass starts.
    EXPECT_EQ(Passes().size(), 1u);
    // Colour and depth clears use pipelines of their own, each made once.
    m_Device->Clear(kGfxClearColor, kRed, 1.0f, 0);
    // The third quad is red and the first was blue, yet they share a pipeline. The colour is
    // passed as fragment bytes and is not part of the pipeline.
    EXPECT_EQ(m_Device->GetMetalDevice()->StateCount("MTLRenderPipelineState"), 2);
    const auto bytes = Calls("setFragmentBytes:length:atIndex:");
    // Three quads were drawn. The very first clear was a load action and uploaded nothing, so
    // entry 0 belongs to the blue one.
    ASSERT_EQ(bytes.size(), 3u);
    EXPECT_EQ(bytes[0]->values[2], 1.0); // blue
}

TEST_F(GfxDeviceMetalTest, CubeFacesRenderToTheirSliceClampedToTheSixFaces)
{
    RenderSurfaceMetal* cube = Color(16, 1, 0, 4);
    RenderSurfaceMetal* depth = Depth(16, 1, 2);
    // Each pair is the requested face and the slice it must land on. Faces below 0 become 0 and
    // faces above 5 become 5, so 40 gives 5.
    const int faces[][2] = {{-1, 0}, {-7, 0}, {0, 0}, {3, 3}, {5, 5}, {6, 5}, {40, 5}};
    for (const auto& face : faces)
    {
        m_Device->SetRenderTargets(Targets(cube, depth, face[0]));
        m_Device->Clear(kGfxClearAll, kRed, 1.0f, 3);
        // Ending the pass makes the next round open its own, which Passes().back() then picks up.
        m_Device->EndRenderPass();
        const MTLRenderPassDescriptor& pass = *Passes().back();
        EXPECT_EQ(pass.colorAttachments[0]->slice, uint32_t(face[1])) << face[0];
        // Depth and stencil follow the colour's slice, so the attachments stay on the same face.
        EXPECT_EQ(pass.depthAttachment->slice, uint32_t(face[1])) << face[0];
        ASSERT_NE(pass.stencilAttachment, nullptr);
        EXPECT_EQ(pass.stencilAttachment->slice, uint32_t(face[1]));
        EXPECT_EQ(pass.stencilAttachment->clearStencil, 3u);
    }
}

TEST_F(GfxDeviceMetalTest, MultisampledColourAlwaysResolvesAndItsDepthIsNeverStored)
{
    RenderSurfaceMetal* color = Color(32, 4);
    RenderSurfaceMetal* depth = Depth(32, 4);
    ASSERT_NE(color->secondTexture, nullptr);
    RenderTargetSetup setup = Targets(color, depth);
    // For a single-sampled surface this value means the colour is dropped at the end. Here the
    // samples still have to be resolved, or the drawing would be lost.
    setup.colorStore[0] = 1;
    m_Device->SetRenderTargets(setup);
    m_Device->BeforeDrawCall();
    const MTLRenderPassDescriptor& pass = *Passes()[0];
    EXPECT_EQ(pass.colorAttachments[0]->storeAction, MTLStoreActionMultisampleResolve);
    EXPECT_EQ(pass.colorAttachments[0]->resolveTexture, color->secondTexture);
    // The setup left the depth store at its default, which keeps a single-sampled depth.
    // Multisampled depth is dropped regardless.
    EXPECT_EQ(pass.depthAttachment->storeAction, MTLStoreActionDontCare);
    EXPECT_EQ(pass.colorAttachments[0]->loadAction, MTLLoadActionLoad);
}

TEST_F(GfxDeviceMetalTest, AbsentSurfacesGetNoAttachmentAndAutomaticMipsRegenerateAtPassEnd)
{
    RenderSurfaceMetal* noTexture = Color(32, 1, kSurfaceFlagNoTexture);
    RenderSurfaceMetal* depth = Depth(32);
    m_Device->SetRenderTargets(Targets(noTexture, depth));
    m_Device->BeforeDrawCall();
    m_Device->EndRenderPass();
    // The colour slot stays empty and the pass still opens with depth alone.
    EXPECT_EQ(Passes()[0]->colorAttachments[0], nullptr);
    EXPECT_NE(Passes()[0]->depthAttachment, nullptr);

    RenderSurfaceMetal* mipOnly = Color(32, 1, kSurfaceFlagMipmaps);
    m_Device->SetRenderTargets(Targets(mipOnly, nullptr));
    m_Device->BeforeDrawCall();
    m_Device->EndRenderPass();
    // The mipmap flag alone gives the texture room for levels. Filling them at the end of the pass
    // takes the second flag as well.
    EXPECT_TRUE(Calls("generateMipmapsForTexture:").empty());

    RenderSurfaceMetal* autoMips = Color(32, 1, kSurfaceFlagMipmaps | kSurfaceFlagAutoMipmaps);
    m_Device->SetRenderTargets(Targets(autoMips, nullptr));
    m_Device->BeforeDrawCall();
    m_Device->EndRenderPass();
    const auto mips = Calls("generateMipmapsForTexture:");
    ASSERT_EQ(mips.size(), 1u);
    EXPECT_EQ(mips[0]->objects[0], autoMips->texture);
    // 32, 16, 8, 4, 2 and 1 make six levels.
    EXPECT_EQ(autoMips->texture->Descriptor().mipmapLevelCount, 6u);
}

TEST_F(GfxDeviceMetalTest, ViewportAndScissorAreTopDownOnTheBackBufferAndAppliedWhenThePassOpens)
{
    RenderSurfaceMetal& back = m_Device->GetBackBufferColorRecord();
    back.width = 64;
    back.height = 48;
    MTLTextureDescriptor desc;
    desc.width = 64;
    desc.height = 48;
    back.texture = m_Device->GetMetalDevice()->NewTexture(desc);
    m_Device->SetRenderTargets(Targets(&back, nullptr));
    m_Device->SetViewport({0, 0, 64, 48});
    // Callers count y from the bottom. Rows 40 to 60 are cut to 40 to 48 of the 48 available,
    // which leaves a height of 8, and from the top that band starts at 48 - 48 = 0.
    m_Device->SetScissorRect({0, 40, 10, 20}); // reaches past the top
    // There is no encoder yet to receive the rectangles, so the device holds them until the pass
    // opens.
    EXPECT_TRUE(Calls("setViewport:").empty());
    m_Device->BeforeDrawCall();
    ASSERT_EQ(Calls("setViewport:").size(), 1u);
    EXPECT_EQ(Calls("setViewport:")[0]->values, (std::vector<double>{0, 0, 64, 48, 0, 1}));
    EXPECT_EQ(Calls("setScissorRect:")[0]->values, (std::vector<double>{0, 0, 10, 8}));
    // The getter returns the caller's rectangle, neither flipped nor clipped.
    EXPECT_EQ(m_Device->GetScissorRect(), (RectInt{0, 40, 10, 20}));

    // With a pass open the change is encoded right away. The top-down y is 48 - 8 - 16 = 24.
    m_Device->SetViewport({0, 8, 32, 16});
    EXPECT_EQ(Calls("setViewport:").back()->values, (std::vector<double>{0, 24, 32, 16, 0, 1}));

    // Off-screen targets keep the caller's rectangle.
    RenderSurfaceMetal* offscreen = Color(64);
    m_Device->SetRenderTargets(Targets(offscreen, nullptr));
    m_Device->SetViewport({0, 8, 32, 16});
    m_Device->BeforeDrawCall();
    EXPECT_EQ(Calls("setViewport:").back()->values, (std::vector<double>{0, 8, 32, 16, 0, 1}));
    // The record outlives this test's use of it, so the texture is taken out again.
    back.texture.reset();
}

TEST_F(GfxDeviceMetalTest, ViewMatrixResetsTheWorldAndProjectionMapsDepthToZeroOne)
{
    Matrix4x4f world;
    world.SetIdentity();
    world.Get(0, 3) = 5.0f;
    m_Device->SetWorldMatrix(world);
    Matrix4x4f view;
    view.SetIdentity();
    view.Get(1, 3) = 2.0f;
    // Setting the view puts the world back to identity, so a world matrix has to be set after the
    // view it belongs to.
    m_Device->SetViewMatrix(view);
    EXPECT_EQ(m_Device->GetWorldMatrix().Get(0, 3), 0.0f);
    EXPECT_EQ(m_Device->GetWorldViewMatrix().Get(1, 3), 2.0f);
    m_Device->SetWorldMatrix(world);
    EXPECT_EQ(m_Device->GetWorldViewMatrix().Get(0, 3), 5.0f);

    Matrix4x4f projection;
    projection.SetIdentity();
    projection.Get(2, 2) = -1.0f;
    // Depth from -w to w is mapped to 0 to w by averaging rows 2 and 3. Entry (2, 2) becomes (-1 +
    // -1) / 2 = -1, and (2, 3) becomes (-2 + 0) / 2 = -1.
    projection.Get(2, 3) = -2.0f;
    projection.Get(3, 2) = -1.0f;
    projection.Get(3, 3) = 0.0f;
    m_Device->SetInvertProjectionMatrix(true);
    m_Device->SetProjectionMatrix(projection);
    const Matrix4x4f& device = m_Device->GetDeviceProjectionMatrix();
    // Inverting the projection negates the y row, so 1 turns into -1.
    EXPECT_EQ(device.Get(1, 1), -1.0f);
    EXPECT_EQ(device.Get(2, 2), -1.0f);
    EXPECT_EQ(device.Get(2, 3), -1.0f);
    // The plain getter still returns the matrix as it was set, with neither conversion applied.
    EXPECT_EQ(m_Device->GetProjectionMatrix().Get(2, 3), -2.0f);
    m_Device->SetInvertProjectionMatrix(false);
}

TEST_F(GfxDeviceMetalTest, AFrameBindsTheDrawableAndItsCommitRecordsTheFrameAsCompleted)
{
    auto queue = std::make_shared<MTLCommandQueue>();
    int started = 0;
    int presented = 0;
    MTLTextureDescriptor desc;
    desc.width = desc.height = 16;
    auto drawable = std::make_shared<MTLTexture>(desc);
    MetalDeviceHost host;
    host.commandQueue = [&] { return queue; };
    host.startFrameRendering = [&](RenderSurfaceMetal& color, RenderSurfaceMetal&) {
        ++started;
        color.width = color.height = 16;
        color.texture = drawable;
    };
    host.present = [&](MTLCommandBuffer&) { ++presented; };
    SetMetalDeviceHost(host);
    // With the fixture's buffer out of the way, the first frame needs a buffer of its own from the
    // host's queue.
    m_Device->TakeCommandBufferForCommit(); // the fixture's own buffer
    // The host hears of each present with the frame's statistics before the drawable goes.
    static int s_ReportedDrawRanges = -1;
    static int* s_Presented = nullptr;
    // The hook below is a lambda without captures, so it reaches the test's counter through a
    // static pointer.
    s_Presented = &presented;
    GfxHostServices& services = GetGfxHostServices();
    // The services are shared by the whole process. The copy is put back after the loop, since the
    // hook uses a pointer to a local of this test.
    const GfxHostServices saved = services;
    services.presentFrame = [](const NuvraFrameStats& stats) {
        s_ReportedDrawRanges = stats.drawRanges;
        // Each frame adds two, one here and one in the host's present. An even count on entry
        // therefore means the host has not presented this frame yet.
        EXPECT_EQ(*s_Presented % 2, 0) << "reported before the host presents";
        ++*s_Presented;
    };

    for (int frame = 0; frame < 2; ++frame)
    {
        RenderSurfaceMetal& color = m_Device->GetBackBufferColorRecord();
        m_Device->PrepareBackBufferMetal(&color, &m_Device->GetBackBufferDepthRecord());
        // The counter is read before the frame begins, as the number this frame will report when
        // it completes.
        const uint32_t counter = GfxDeviceMetal::GetFrameCounter();
        m_Device->BeginFrame();
        m_Device->BeginFrame(); // the same frame: the drawable is taken once
        m_Device->Clear(kGfxClearColor, kRed, 1.0f, 0);
        ASSERT_EQ(Passes().size(), 1u);
        EXPECT_EQ(Passes()[0]->colorAttachments[0]->texture, drawable);
        EXPECT_EQ(Passes()[0]->colorAttachments[0]->loadAction, MTLLoadActionClear);
        m_Device->EndFrame();
        m_Device->PresentFrame();
        EXPECT_EQ(m_Device->GetRenderPassState(), RenderPassState::Ended);
        // Taking the buffer hands it to the caller to commit and leaves the device with none until
        // AcquireCommandBuffer.
        std::shared_ptr<MTLCommandBuffer> buffer = m_Device->TakeCommandBufferForCommit();
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(m_Device->GetCurrentCommandBuffer(), nullptr);
        buffer->Commit();
        // Committing is not enough. The completed frame number moves on when the main queue runs
        // its next turn.
        EXPECT_NE(GfxDeviceMetal::GetCompletedFrame(), counter);
        MTLRunMainQueueTurn();
        EXPECT_EQ(GfxDeviceMetal::GetCompletedFrame(), counter);
        m_Device->AcquireCommandBuffer();
    }
    services = saved;
    // BeginFrame was called four times, but the drawable was requested once per frame.
    EXPECT_EQ(started, 2);
    EXPECT_EQ(presented, 4);
    EXPECT_EQ(s_ReportedDrawRanges, m_Device->GetFrameStats().drawRanges);
    // One buffer served the first frame, and each of the two AcquireCommandBuffer calls made
    // another.
    EXPECT_EQ(queue->CommandBufferCount(), 3u);
    m_Device->GetBackBufferColorRecord().texture.reset();
}
} // namespace

#include "tools/metal/MetalRecordPrinter.h"

namespace
{
// Compares the printed record as a whole, so an extra, missing or reordered call fails. The first
// clear appears as the load action color0=clear with the cube face as its slice. Viewport and
// scissor follow as the pass opens. The second clear comes after a draw, so it appears as state,
// bytes and a four-vertex strip.
TEST_F(GfxDeviceMetalTest, TheRecordPrinterShowsAFramesPassesInOrder)
{
    RenderSurfaceMetal* cube = Color(16, 1, 0, 4);
    m_Device->SetRenderTargets(Targets(cube, nullptr, 2));
    m_Device->Clear(kGfxClearColor, kRed, 1.0f, 0);
    m_Device->BeforeDrawCall();
    m_Device->Clear(kGfxClearColor, kRed, 1.0f, 0);
    m_Device->EndRenderPass();
    EXPECT_EQ(PrintCommandBufferRecord(*m_Device->GetCurrentCommandBuffer()),
              "MTLRenderCommandEncoder#0 renderCommandEncoderWithDescriptor: MTLRenderPassDescriptor"
              " color0=clear/store slice=2\n"
              "MTLRenderCommandEncoder#0 setViewport: 0 0 16 16 0 1\n"
              "MTLRenderCommandEncoder#0 setScissorRect: 0 0 16 16\n"
              "MTLRenderCommandEncoder#0 setRenderPipelineState: MTLRenderPipelineState\n"
              "MTLRenderCommandEncoder#0 setDepthStencilState: MTLDepthStencilState\n"
              "MTLRenderCommandEncoder#0 setStencilReferenceValue: 0\n"
              "MTLRenderCommandEncoder#0 setVertexBytes:length:atIndex: 1 0 0 1 1 0 0 0 0\n"
              "MTLRenderCommandEncoder#0 setFragmentBytes:length:atIndex: 1 0 0 1 1 0 0 0 0\n"
              "MTLRenderCommandEncoder#0 drawPrimitives:vertexStart:vertexCount: 4 0 4\n"
              "MTLRenderCommandEncoder#0 endEncoding\n");
}
} // namespace

#include "engine/gfx/device/GfxDeviceCreation.h"

namespace
{
TEST(GfxDeviceMetalCreationTest, RendererSixteenGetsTheMetalDeviceOnlyWhileMetalExists)
{
    // The creator is installed first, so the null result below comes from Metal being absent and
    // not from a renderer nobody registered.
    InstallMetalGfxDeviceCreator();
    MTLEnableRecordingDevice(false);
    EXPECT_EQ(CreateRealGfxDevice(kGfxRendererMetal, false), nullptr);

    MTLEnableRecordingDevice(true);
    GfxDevice* device = CreateRealGfxDevice(kGfxRendererMetal, false);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetRenderer(), kGfxRendererMetal);
    EXPECT_NE(device->AsThreadableDevice(), nullptr);
    const GraphicsCaps& caps = GetGraphicsCaps();
    EXPECT_EQ(caps.graphicsDeviceVendor, "Apple");
    EXPECT_EQ(caps.graphicsDeviceVersion, "Metal");
    EXPECT_EQ(caps.graphicsShaderLevel, 30);
    EXPECT_EQ(caps.maxTextureSize, 4096);
    EXPECT_EQ(caps.supportedRenderTargetCount, 4);
    EXPECT_TRUE(caps.supportsTextureFormat[14]);
    EXPECT_FALSE(caps.supportsTextureFormat[9]);
    EXPECT_FALSE(caps.supportsComputeShaders);
    // The native device handed out is the system default one itself.
    EXPECT_EQ(device->GetNativeGfxDevice(), MTLCreateSystemDefaultDevice().get());
    DeleteGfxDevice(device);
    // The capabilities are global and were filled in by the creation above. They are reset, along
    // with the Metal switch and the creator, so that later tests start without them.
    GetGraphicsCaps() = GraphicsCaps();
    MTLEnableRecordingDevice(false);
    SetMetalGfxDeviceCreator(nullptr);
}
} // namespace
