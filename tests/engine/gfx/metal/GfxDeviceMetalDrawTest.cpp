/*
 * Tests the draw path of the Metal device by issuing draws and then reading back the encoder calls
 * that were recorded. The fixture sets everything a draw needs: a colour target, a vertex and
 * fragment program, a vertex buffer, a declaration, and raster and depth states. Each test changes
 * one of these and checks which pipelines, states, buffers or textures are set again. Calls
 * returns recorded calls by selector, and they accumulate over a test, so later expectations
 * include earlier draws.
 */
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/metal/BufferMetal.h"
#include "engine/gfx/metal/GpuProgramMetal.h"
#include "tests/engine/gfx/metal/MetalDeviceTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
class GfxDeviceMetalDrawTest : public MetalDeviceTest
{
protected:
    void SetUp() override
    {
        // Has to come first, since every line below uses the device.
        MetalDeviceTest::SetUp();
        m_Color = BindColorTarget(16);
        m_Vertex.reset(GpuProgramMetal::Create(m_Device->GetMetalDevice(), "metal_vsvertex V xlatMtlMain() {}"));
        m_Fragment.reset(GpuProgramMetal::Create(m_Device->GetMetalDevice(), "metal_fsfragment F xlatMtlMain() {}"));
        GfxPassPrograms programs = {};
        // The index selects the stage: 1 holds the vertex program and 2 the fragment program.
        programs.programs[1] = m_Vertex.get();
        programs.programs[2] = m_Fragment.get();
        m_Device->SetShadersThreadable(programs, nullptr);
        m_Buffer = m_Device->CreateVertexBuffer();
        m_Device->UpdateVertexBuffer(m_Buffer, 0, 0, 256, nullptr, 0);
        VertexChannelsLayout layout = {};
        // Three floats at offset 0, which matches the stride of 12 that Draw passes.
        layout.channels[0] = {0, 0, 0, 3};
        m_Declaration = m_Device->GetVertexDeclaration(layout);
        m_Channels.Bind(0, 0);
        m_Device->SetRasterState(m_Device->CreateRasterState(GfxRasterState()));
        m_Device->SetDepthState(m_Device->CreateDepthState(GfxDepthState{1, 4}));
    }
    void TearDown() override
    {
        // The buffer and target are released through the device, so this must happen before the
        // base class tears down.
        m_Device->DeleteVertexBuffer(m_Buffer);
        m_Device->DestroyRenderSurface(m_Color);
        MetalDeviceTest::TearDown();
    }
    void Draw(const std::vector<DrawBuffersRange>& ranges, const ChannelMap& channels)
    {
        // One stream with a 12-byte stride and no index buffer, so the ranges are encoded as
        // drawPrimitives calls without indices.
        VertexStreamSource stream = {m_Buffer, 12, 0, 0};
        m_Device->DrawBuffers(nullptr, &stream, 1, ranges.data(), int(ranges.size()), m_Declaration, channels);
    }

    RenderSurfaceBase* m_Color = nullptr;
    std::unique_ptr<GpuProgramMetal> m_Vertex;
    std::unique_ptr<GpuProgramMetal> m_Fragment;
    VertexBuffer* m_Buffer = nullptr;
    VertexDeclaration* m_Declaration = nullptr;
    ChannelMap m_Channels;
};

// Three vertices from base vertex 0, which count as one primitive.
const DrawBuffersRange kTriangle = {kPrimitiveTriangles, 0, 0, 0, 0, 3, 1};

TEST_F(GfxDeviceMetalDrawTest, LikeDrawsShareAPipelineAndADepthWriteChangeMakesANewOne)
{
    Draw({kTriangle}, m_Channels);
    Draw({kTriangle}, m_Channels);
    EXPECT_EQ(m_Device->GetPipelineStateCount(), 1);
    EXPECT_EQ(Calls("setRenderPipelineState:").size(), 1u); // set only when it changes
    EXPECT_EQ(Calls("setDepthStencilState:").size(), 1u);
    EXPECT_EQ(Calls("setDepthStencilState:")[0]->objects[0]->Label(), "DepthState_#0");
    EXPECT_EQ(Calls("setCullMode:")[0]->values[0], 2.0);

    // Only the first depth field changes, yet both a depth state and a pipeline are added, so
    // depth writing is part of what identifies a pipeline.
    m_Device->SetDepthState(m_Device->CreateDepthState(GfxDepthState{0, 4}));
    Draw({kTriangle}, m_Channels);
    EXPECT_EQ(m_Device->GetPipelineStateCount(), 2);
    EXPECT_EQ(m_Device->GetDepthStencilStateCount(), 2);
    EXPECT_EQ(Calls("setDepthStencilState:")[1]->objects[0]->Label(), "DepthState_#1");
    EXPECT_EQ(Calls("drawPrimitives:vertexStart:vertexCount:").size(), 3u);
    // The device really built two pipelines, which agrees with the count kept by the cache.
    EXPECT_EQ(m_Device->GetMetalDevice()->StateCount("MTLRenderPipelineState"), 2);
}

TEST_F(GfxDeviceMetalDrawTest, AnInputWithoutDataReadsOnesFromBufferFive)
{
    ChannelMap channels = m_Channels;
    channels.Bind(3, 1); // a channel the declaration does not have
    Draw({kTriangle}, channels);
    bool boundDefault = false;
    // Looks for offset 0 at buffer index 5, the binding that feeds inputs the declaration cannot
    // supply, and checks that it holds four floats of 1.
    for (const MTLRecordedCall* call : Calls("setVertexBuffer:offset:atIndex:"))
        if (call->values == std::vector<double>{0, 5})
        {
            boundDefault = true;
            auto* buffer = static_cast<MTLBuffer*>(call->objects[0].get());
            float ones[4];
            std::memcpy(ones, buffer->Contents(), 16);
            EXPECT_EQ(std::vector<float>(ones, ones + 4), (std::vector<float>{1, 1, 1, 1}));
        }
    EXPECT_TRUE(boundDefault);
    // Without the extra input the vertex layout differs, so this draw needs a second pipeline.
    Draw({kTriangle}, m_Channels);
    EXPECT_EQ(m_Device->GetPipelineStateCount(), 2);
}

TEST_F(GfxDeviceMetalDrawTest, RangesRebindStreamsOnlyForANewBaseVertexAndCountPrimitives)
{
    const DrawBuffersRange quads = {kPrimitiveQuads, 0, 0, 0, 0, 8, 1};
    DrawBuffersRange moved = kTriangle;
    moved.baseVertex = 4;
    // Only a change of base vertex binds the stream again: the second range reuses the first
    // binding, the third moves to 4 * 12 = 48 bytes, and the quads return to 0.
    Draw({kTriangle, kTriangle, moved, quads}, m_Channels);
    std::vector<const MTLRecordedCall*> binds; // of stream 0 (index 1; index 0 holds the constants)
    for (const MTLRecordedCall* call : Calls("setVertexBuffer:offset:atIndex:"))
        if (call->values[1] == 1)
            binds.push_back(call);
    ASSERT_EQ(binds.size(), 3u); // first range, base vertex 4, back to 0
    EXPECT_EQ(binds[0]->values, (std::vector<double>{0, 1}));
    EXPECT_EQ(binds[1]->values, (std::vector<double>{48, 1}));
    const auto draws = Calls("drawPrimitives:vertexStart:vertexCount:");
    ASSERT_EQ(draws.size(), 4u);
    // Quads are submitted as triangles.
    EXPECT_EQ(draws[3]->values[0], double(MTLPrimitiveTypeTriangle));
    const GfxDeviceStats& stats = m_Device->GetFrameStats();
    // Eight quad vertices make two quads, or four triangles, on top of the three single triangles.
    // The four ranges still count as one draw call, as they came from one DrawBuffers.
    EXPECT_EQ(stats.primitives, 1 + 1 + 1 + 4);
    EXPECT_EQ(stats.drawRanges, 4);
    EXPECT_EQ(stats.drawCalls, 1);
}

TEST_F(GfxDeviceMetalDrawTest, AReducedWriteMaskTurnsBlendingOn)
{
    GfxBlendState masked;
    masked.colorMask = 7;
    m_Device->SetBlendState(m_Device->CreateBlendState(masked));
    Draw({kTriangle}, m_Channels);
    m_Device->SetBlendState(m_Device->CreateBlendState(GfxBlendState()));
    Draw({kTriangle}, m_Channels);
    const auto pipelines = Calls("setRenderPipelineState:");
    ASSERT_EQ(pipelines.size(), 2u);
    // Summary: samples, depth and stencil formats, then colour format, blending, write mask.
    const auto& maskedSummary = static_cast<MTLStateObject*>(pipelines[0]->objects[0].get())->Summary();
    // Index 4 is the blending flag and 5 the write mask, so mask 7 comes with blending on; the
    // unmasked state below has it off.
    EXPECT_EQ(std::vector<double>(maskedSummary.begin() + 4, maskedSummary.begin() + 10),
              (std::vector<double>{1, 7, 1, 0, 1, 0}));
    const auto& plainSummary = static_cast<MTLStateObject*>(pipelines[1]->objects[0].get())->Summary();
    EXPECT_EQ(plainSummary[4], 0.0);
    // Equal descriptions return the same state object, so states can be compared by pointer.
    EXPECT_EQ(m_Device->CreateBlendState(masked), m_Device->CreateBlendState(masked));
}
TEST_F(GfxDeviceMetalDrawTest, TexturesBindOncePerIdAndAgainInANewPass)
{
    const TextureID id = m_Device->CreateTextureID();
    std::vector<uint8_t> pixels(64, 9);
    m_Device->UploadTexture2D(id, 2, pixels.data(), 64, kTexFormatRGBA32, 4, 4, 1, 0, 0);
    // Without an open pass there would be no encoder for SetTextures to record its calls on.
    Draw({kTriangle}, m_Channels); // opens the pass
    // Each binding is texture unit, sampler unit, id: the first uses texture unit 3 with sampler
    // unit 1.
    const GfxTextureBinding bindings[] = {{3, 1, id}, {4, 0, 987654}}; // the second id has no record
    m_Device->SetTextures(ShaderStage(kMetalStageFragment), 2, bindings);
    m_Device->SetTextures(ShaderStage(kMetalStageFragment), 1, bindings); // unchanged: skipped
    ASSERT_EQ(Calls("setFragmentTexture:atIndex:").size(), 1u);
    EXPECT_EQ(Calls("setFragmentTexture:atIndex:")[0]->values[0], 3.0);
    EXPECT_EQ(Calls("setFragmentSamplerState:atIndex:")[0]->values[0], 1.0);
    EXPECT_EQ(Calls("setFragmentTexture:atIndex:")[0]->objects[0].get(), m_Device->GetNativeTextureMetal(id));
    EXPECT_EQ(m_Device->GetBoundTexture(ShaderStage(kMetalStageFragment), 3), id);
    // An id with no record is skipped and its unit stays at -1, while the valid binding in the
    // same call still takes effect.
    EXPECT_EQ(m_Device->GetBoundTexture(ShaderStage(kMetalStageFragment), 4), -1);
    // Each stage remembers its own bindings, so an id already bound for fragments is still set for
    // vertices.
    m_Device->SetTextures(ShaderStage(kMetalStageVertex), 1, bindings);
    EXPECT_EQ(Calls("setVertexTexture:atIndex:").size(), 1u);

    // Other targets: the new pass's first draw binds every recorded texture again, sampler unit
    // = texture unit.
    RenderSurfaceBase* other = BindColorTarget(8);
    Draw({kTriangle}, m_Channels);
    ASSERT_EQ(Calls("setFragmentTexture:atIndex:").size(), 2u);
    EXPECT_EQ(Calls("setFragmentSamplerState:atIndex:")[1]->values[0], 3.0);
    EXPECT_EQ(Calls("setVertexTexture:atIndex:").size(), 2u);
    // A second draw in the same pass repeats no texture binding, so the counts stay at two.
    Draw({kTriangle}, m_Channels);
    EXPECT_EQ(Calls("setFragmentTexture:atIndex:").size(), 2u);
    m_Device->DestroyRenderSurface(other);
    m_Device->DeleteTexture(id);
}
} // namespace

TEST_F(GfxDeviceMetalDrawTest, ADescriptorTheDeviceRefusesIsReportedOnceAndDrawsNothing)
{
    // A half channel of one component has no Metal vertex format.
    VertexChannelsLayout layout = {};
    layout.channels[0] = {0, 0, 1, 1};
    VertexDeclaration* unreadable = m_Device->GetVertexDeclaration(layout);
    VertexStreamSource stream = {m_Buffer, 12, 0, 0};
    // Capture starts before the draws because the error is printed to standard output while the
    // pipeline is being created.
    testing::internal::CaptureStdout();
    for (int i = 0; i < 2; ++i)
        m_Device->DrawBuffers(nullptr, &stream, 1, &kTriangle, 1, unreadable, m_Channels);
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string line = "Metal: Error creating pipeline state: Invalid vertex attribute format\n"
                             "Vertex attribute at position 0 has an invalid format.\n";
    EXPECT_EQ(printed, line) << "once: the refused key is kept";
    // The refused pipeline keeps its entry, which is why the second draw neither retries nor
    // prints. The cache therefore counts 1 while the device has built 0.
    EXPECT_EQ(m_Device->GetPipelineStateCount(), 1);
    EXPECT_EQ(m_Device->GetMetalDevice()->StateCount("MTLRenderPipelineState"), 0);
    EXPECT_TRUE(Calls("setRenderPipelineState:").empty());
    EXPECT_TRUE(Calls("drawPrimitives:vertexStart:vertexCount:").empty());

    // A failed pipeline must not block later draws with another declaration, and the single
    // recorded draw call is this one.
    Draw({kTriangle}, m_Channels);
    EXPECT_EQ(Calls("drawPrimitives:vertexStart:vertexCount:").size(), 1u) << "a readable layout still draws";
}
