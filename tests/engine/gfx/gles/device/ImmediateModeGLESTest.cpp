// Immediate mode and dynamic batching drawn through the OpenGL ES device and read back.
#include "engine/core/Containers/VersionedIdPool.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Math/Color.h"
#include "engine/gfx/renderers/RenderNode.h"
#include "engine/gfx/device/BatchVertices.h"
#include "engine/gfx/device/TransformVertices.h"
#include "engine/gfx/device/VertexChannels.h"
#include "engine/gfx/device/GeometryJobData.h"
#include "engine/gfx/renderers/RenderMeshNodeBatch.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace gles_device_test;

namespace
{
// Colour from the vertex (immediate mode) or green when the mesh has none.
const char* const kVertexColorSnippet = "#version 300 es\n"
                                        "#ifdef VERTEX\n"
                                        "in highp vec4 in_POSITION0;\n"
                                        "in mediump vec4 in_COLOR0;\n"
                                        "out mediump vec4 color;\n"
                                        "uniform highp mat4 glstate_matrix_mvp;\n"
                                        "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; color = in_COLOR0; }\n"
                                        "#endif\n"
                                        "#ifdef FRAGMENT\n"
                                        "in mediump vec4 color;\n"
                                        "out mediump vec4 outColor;\n"
                                        "void main() { outColor = color; }\n"
                                        "#endif\n";

// A geometry job: writes a red triangle (position and colour, 28 bytes a vertex) into the
// mapped range.
void WriteRedTriangle(GeometryJobOutput* output)
{
    // The job gives up silently when no range was mapped or when it holds fewer than 84 bytes (3
    // vertices of 28), so a failed mapping only shows through the test's own check of the output
    // after the wait.
    if (output->vertices == nullptr || output->vertexBytes < 3 * 28)
        return;
    // Each row is one vertex of seven floats: x, y, z, then r, g, b, a. The corners run bottom
    // left, top, bottom right, which is clockwise as seen and so front facing.
    const float vertices[3][7] = {
        {-0.5f, -0.5f, 0, 1, 0, 0, 1}, {0.0f, 0.5f, 0, 1, 0, 0, 1}, {0.5f, -0.5f, 0, 1, 0, 0, 1}};
    std::memcpy(output->vertices, vertices, sizeof(vertices));
}

// Gives each test a 64 x 64 target cleared to blue, with the colour program bound and identity
// matrices, so vertex coordinates are clip coordinates. A coordinate c lands at pixel (c + 1) *
// 32: -0.5 gives 16, 0 gives 32 and 0.5 gives 48.
class ImmediateModeGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &Device();
        // The fixture never creates or destroys the device, so each test starts and ends by
        // invalidating its state rather than relying on what an earlier test left bound.
        device->InvalidateState();
        device->GetFrameStats().ResetFrame();
        output.name = "immediate";
        program.reset(static_cast<GlslGpuProgramGLES*>(CreateGlslGpuProgramGLES(kVertexColorSnippet, output)));
        // A fatal failure here ends SetUp, and the test body is then not run.
        ASSERT_TRUE(program->IsSupported());
        GfxPassPrograms pass = {};
        // The program and its parameters go in at the same index. The snippet's one uniform is the
        // matrix, so no block of values is handed over.
        pass.programs[1] = program.get();
        pass.parameters[1] = &output.GetParameters();
        device->SetShadersThreadable(pass, nullptr);

        SurfaceDescription desc;
        desc.width = 64;
        desc.height = 64;
        color = device->CreateRenderColorSurface(device->CreateTextureID(), desc);
        RenderTargetSetup setup;
        setup.color[0] = color;
        setup.colorCount = 1;
        device->SetRenderTargets(setup);
        device->SetViewport(RectInt{0, 0, 64, 64});
        // Blue is the background the tests look for wherever nothing should be drawn. The clear
        // has to follow SetRenderTargets, or it would fill whichever target was bound before.
        device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0);
        Matrix4x4f identity;
        identity.SetIdentity();
        device->SetProjectionMatrix(identity);
        device->SetViewMatrix(identity);
        device->SetWorldMatrix(identity);
        // Starts the counters again after the setup work, so exact expectations such as one draw
        // call cover only what the test itself submits.
        device->GetFrameStats().ResetFrame();
    }
    void TearDown() override
    {
        // The back buffer is bound again before the colour surface is destroyed, because that
        // surface is still the current target.
        RenderTargetSetup back;
        back.color[0] = device->GetBackBufferColorSurface();
        back.depth = device->GetBackBufferDepthSurface();
        back.colorCount = 1;
        device->SetRenderTargets(back);
        device->DestroyRenderSurface(color);
        // release() gives up the pointer's ownership so that the device alone destroys the
        // program; otherwise the unique_ptr would delete it a second time.
        device->DestroyGpuProgram(program.release());
        device->InvalidateState();
    }
    // Reads the whole target back as four bytes a pixel in rows of 256 bytes, so pixel (x, y)
    // starts at (y * 64 + x) * 4.
    std::vector<uint8_t> Pixels()
    {
        std::vector<uint8_t> pixels(64 * 64 * 4, 0);
        ImageReference image(64, 64, 64 * 4, 4, pixels.data());
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, 64, 64, 0, 0));
        return pixels;
    }
    // Allows a difference of 2 in each of red, green and blue to absorb rounding. Alpha is not
    // compared.
    static bool Near(const uint8_t* pixel, int r, int g, int b)
    {
        return std::abs(pixel[0] - r) <= 2 && std::abs(pixel[1] - g) <= 2 && std::abs(pixel[2] - b) <= 2;
    }

    GfxDeviceGLES* device = nullptr;
    // Must live as long as the program is bound: the pass holds a pointer to its parameters, and
    // the batching and buffer draws take their channel map from it.
    CreateGpuProgramOutput output;
    std::unique_ptr<GlslGpuProgramGLES> program;
    RenderSurfaceBase* color = nullptr;
};

TEST_F(ImmediateModeGLES, AQuadLandsAtItsPlace)
{
    device->ImmediateBegin(kPrimitiveQuads, nullptr);
    // Set once before the first vertex, the colour holds for all four that follow.
    device->ImmediateColor(1.0f, 0.0f, 0.0f, 1.0f);
    // Clockwise as seen: the device's front faces.
    device->ImmediateVertex(-0.5f, -0.5f, 0.0f);
    device->ImmediateVertex(-0.5f, 0.5f, 0.0f);
    device->ImmediateVertex(0.5f, 0.5f, 0.0f);
    device->ImmediateVertex(0.5f, -0.5f, 0.0f);
    device->ImmediateEnd();
    const std::vector<uint8_t> pixels = Pixels();
    // The quad spans pixels 16 to 47 both ways. (32, 32) and (44, 20) lie inside it, while (4, 4)
    // and (52, 32) lie outside, the latter just past the right edge at 48.
    EXPECT_TRUE(Near(&pixels[(32 * 64 + 32) * 4], 255, 0, 0));
    EXPECT_TRUE(Near(&pixels[(20 * 64 + 44) * 4], 255, 0, 0));
    EXPECT_TRUE(Near(&pixels[(4 * 64 + 4) * 4], 0, 0, 255));
    EXPECT_TRUE(Near(&pixels[(32 * 64 + 52) * 4], 0, 0, 255));
    EXPECT_EQ(device->GetFrameStats().drawCalls, 1);
    // The quad is counted as the two triangles it is drawn as.
    EXPECT_EQ(device->GetFrameStats().primitives, 2);
}

TEST_F(ImmediateModeGLES, ALongStripHasNoGapAtTheBatchSeam)
{
    device->ImmediateBegin(kPrimitiveTriangleStrip, nullptr);
    device->ImmediateColor(0.0f, 1.0f, 0.0f, 1.0f);
    for (int i = 0; i < 1000; ++i)
    {
        // i / 2 is an integer division, so vertices come in pairs sharing an x: 500 columns from
        // -1 (i = 0, 1) to 1 (i = 998, 999). The band spans rows 24 to 39.
        const float x = -1.0f + 2.0f * static_cast<float>(i / 2) / 499.0f;
        device->ImmediateVertex(x, i % 2 == 0 ? -0.25f : 0.25f, 0.0f);
    }
    device->ImmediateEnd();
    EXPECT_EQ(device->GetFrameStats().drawCalls, 2);
    // The first batch takes 768 vertices. The second holds the remaining 232 plus the last two of
    // the first, 766 and 767, which form the triangle across the seam. As 766 is even, the
    // alternating winding of the strip carries on unchanged.
    EXPECT_EQ(device->GetFrameStats().vertices, 768 + 234);
    const std::vector<uint8_t> pixels = Pixels();
    // The seam (vertices 767 and 768) falls near x = 49; every pixel along the band is green.
    for (int x = 1; x < 63; ++x)
    {
        for (int y : {28, 32, 35})
            EXPECT_TRUE(Near(&pixels[(y * 64 + x) * 4], 0, 255, 0)) << x << "," << y;
    }
    // Same column as the seam but below the band, so green there would mean a stray triangle.
    EXPECT_TRUE(Near(&pixels[(4 * 64 + 49) * 4], 0, 0, 255));

    // A line strip of 1000 vertices draws 767 and then 231 segments.
    device->GetFrameStats().ResetFrame();
    // All the vertices sit at the origin because only the counters are checked for this strip; no
    // pixels are read after it.
    device->ImmediateBegin(kPrimitiveLineStrip, nullptr);
    for (int i = 0; i < 1000; ++i)
        device->ImmediateVertex(0.0f, 0.0f, 0.0f);
    device->ImmediateEnd();
    EXPECT_EQ(device->GetFrameStats().drawCalls, 2);
    EXPECT_EQ(device->GetFrameStats().primitives, 767 + 231);
}

TEST_F(ImmediateModeGLES, TwoCubesBatchIntoOneChunkDrawnInPlace)
{
    // A cube of half size 0.2 with positions, normals and one uv set; colour comes from the
    // default stream (white).
    std::vector<uint8_t> bytes(24 * 32, 0);
    const float s = 0.2f;
    const float corners[24][3] = {
        {s, -s, -s}, {-s, -s, -s}, {-s, s, -s}, {s, s, -s}, {-s, -s, s}, {s, -s, s}, {s, s, s}, {-s, s, s},
        {-s, s, -s}, {-s, -s, -s}, {-s, -s, s}, {-s, s, s}, {s, -s, -s}, {s, s, -s}, {s, s, s}, {s, -s, s},
        {-s, -s, -s}, {s, -s, -s}, {s, -s, s}, {-s, -s, s}, {s, s, -s}, {-s, s, -s}, {-s, s, s}, {s, s, s},
    };
    // Only the 12 position bytes of each 32-byte vertex are filled. Normals and uvs stay zero,
    // which does no harm as the snippet reads neither.
    for (int v = 0; v < 24; ++v)
        std::memcpy(bytes.data() + v * 32, corners[v], 12);
    std::vector<uint16_t> indices;
    for (uint16_t f = 0; f < 6; ++f)
    {
        const uint16_t v = static_cast<uint16_t>(f * 4);
        // Splits each face of four corners into two triangles sharing the 0-2 diagonal: face 1
        // gives 4, 5, 6 and 4, 6, 7. Six faces make the 36 indices of the submesh.
        for (int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<uint16_t>(v + k));
    }
    // Each entry gives stream, byte offset, format and component count. Channel 2, the colour, is
    // left empty on purpose, so the default stream has to supply it.
    VertexChannelsLayout layout = {};
    layout.channels[0] = {0, 0, 0, 3};
    layout.channels[1] = {0, 12, 0, 3};
    layout.channels[3] = {0, 24, 0, 2};
    const uint32_t stride = 32;
    SubMesh sub;
    sub.indexCount = 36;
    sub.vertexCount = 24;
    Mesh cube(layout, &bytes, &stride, 1, 24, indices, {sub});
    MeshRenderer renderer(kMemRenderer, kCreateObjectDefault);
    renderer.CacheMesh(&cube);
    RenderNode nodes[2];
    nodes[0].worldMatrix.SetTranslate(Vector3f(-0.5f, 0, 0));
    nodes[1].worldMatrix.SetTranslate(Vector3f(0.5f, 0, 0));
    // Both nodes share one renderer and therefore one mesh; they differ only in their world
    // matrix.
    nodes[0].renderer = nodes[1].renderer = &renderer;

    RenderMeshNodeBatch(RenderNodeBatch{nodes, 2, true}, output.GetChannelMap());
    const GfxDeviceStats& stats = device->GetFrameStats();
    // One draw holds both cubes: 2 x 12 triangles and 2 x 24 vertices. The cubes are centred on
    // pixels 16 and 48 and reach about 6 pixels to each side, so the blue at 32 shows that each
    // kept its own translation.
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.dynamicBatches, 1);
    EXPECT_EQ(stats.dynamicBatchedDraws, 2);
    EXPECT_EQ(stats.dynamicBatchedPrimitives, 24);
    EXPECT_EQ(stats.dynamicBatchedVertices, 48);
    const std::vector<uint8_t> pixels = Pixels();
    EXPECT_TRUE(Near(&pixels[(32 * 64 + 16) * 4], 255, 255, 255));
    EXPECT_TRUE(Near(&pixels[(32 * 64 + 48) * 4], 255, 255, 255));
    EXPECT_TRUE(Near(&pixels[(32 * 64 + 32) * 4], 0, 0, 255));
}
// Two instances of one square shape, each placed and coloured by its own words, drawn as one
// batch; instances naming a template past the records write nothing.
TEST_F(ImmediateModeGLES, ShapeInstancesDrawAsOneBatchInTheirPlacesAndColours)
{
    const SpriteVertex square[4] = {
        {{-0.2f, -0.2f, 0}, {0, 0}}, {{0.2f, -0.2f, 0}, {1, 0}}, {{0.2f, 0.2f, 0}, {1, 1}}, {{-0.2f, 0.2f, 0}, {0, 1}}};
    const uint16_t squareIndices[6] = {0, 2, 1, 0, 3, 2}; // clockwise: front facing
    const ShapeInstanceTemplate shape = {square, squareIndices, 4, 6, {}};
    // An instance is a template index, a packed colour with red in the lowest byte, then a 2 x 2
    // matrix and a translation. These two keep the square's size and move it to x = -0.5 in red
    // and 0.5 in green.
    const ShapeInstance instances[2] = {{0, 0xFF0000FFu, {1, 0, 0, 1, -0.5f, 0}},
                                        {0, 0xFF00FF00u, {1, 0, 0, 1, 0.5f, 0}}};
    // Index 1 is one past the single template. Were it drawn, its scale of 4 would stretch the
    // square to 0.8 each way and turn all three sampled pixels white.
    const ShapeInstance pastTheRecords = {1, 0xFFFFFFFFu, {4, 0, 0, 4, 0, 0}};
    uint32_t words[2 * kShapeInstanceWords];
    std::memcpy(words, instances, sizeof(words));
    uint32_t stray[kShapeInstanceWords];
    std::memcpy(stray, &pastTheRecords, sizeof(stray));
    VertexChannelsLayout layout = {};
    layout.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    layout.channels[kShaderChannelColor] = {0, 12, kChannelFormatColor, 4};
    layout.channels[kShaderChannelTexCoord0] = {0, 16, kChannelFormatFloat, 2};

    // 0x0D sets bits 0, 2 and 3: position, colour and first uv. They take 12 + 4 + 8 = 24 bytes a
    // vertex. The limits of 12 vertices and 18 indices cover both appends below, 8 + 4 and 12 + 6.
    device->BeginDynamicBatching(output.GetChannelMap(), 0x0D, 24, device->GetVertexDeclaration(layout), 12, 18,
                                 kPrimitiveTriangles);
    device->DynamicBatchShapeInstances(&shape, 1, words, 2 * kShapeInstanceWords, 8, 12);
    device->DynamicBatchShapeInstances(&shape, 1, stray, kShapeInstanceWords, 4, 6);
    device->EndDynamicBatching(0);
    // The batch has already ended, so this call must add nothing; the counts below would show it
    // otherwise.
    device->DynamicBatchShapeInstances(&shape, 1, words, 2 * kShapeInstanceWords, 8, 12); // closed
    const GfxDeviceStats& stats = device->GetFrameStats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.dynamicBatches, 1);
    // Only the two valid instances count: 2 squares of 2 triangles and 4 vertices each. The stray
    // one leaves the vertices at 8, not 12.
    EXPECT_EQ(stats.dynamicBatchedDraws, 2);
    EXPECT_EQ(stats.dynamicBatchedPrimitives, 4);
    EXPECT_EQ(stats.dynamicBatchedVertices, 8);
    const std::vector<uint8_t> pixels = Pixels();
    EXPECT_TRUE(Near(&pixels[(32 * 64 + 16) * 4], 255, 0, 0));
    EXPECT_TRUE(Near(&pixels[(32 * 64 + 48) * 4], 0, 255, 0));
    EXPECT_TRUE(Near(&pixels[(32 * 64 + 32) * 4], 0, 0, 255));
}

TEST_F(ImmediateModeGLES, AGeometryJobFillsAMappedBufferThatIsDrawnAfterTheWait)
{
    // Remembers whether this test made the scheduler, so that it destroys only its own and leaves
    // one that was already running alone.
    const bool ownScheduler = GetJobScheduler() == nullptr;
    if (ownScheduler)
        CreateJobScheduler(2);
    VertexBuffer* buffer = device->CreateVertexBuffer();
    // Null data gives the buffer its size of 84 bytes without contents; the job writes them later.
    device->UpdateVertexBuffer(buffer, 1, 1, 3 * 28, nullptr, 0);
    GeometryJobOutput out;
    GeometryJobData job;
    job.fence = device->GetAsyncFencePool().Allocate();
    job.output = &out;
    job.vertexBuffer = buffer;
    job.vertexSize = 3 * 28;
    GeometryJobData* jobs[1] = {&job};
    // The job may still be running when this returns, so out, job and the buffer must stay alive,
    // and nothing may draw from the buffer, until the fence has been waited on.
    device->ExecuteAsync(&WriteRedTriangle, jobs, 1);
    device->WaitOnAsyncFence(job.fence);
    // Tells a job that was given memory from one that returned early without writing.
    EXPECT_NE(out.vertices, nullptr);

    VertexChannelsLayout layout = {};
    // Matches what the job writes: three position floats, then four colour floats at byte 12, for
    // a stride of 28.
    layout.channels[0] = {0, 0, 0, 3};
    layout.channels[2] = {0, 12, 0, 4};
    const VertexStreamSource stream{buffer, 28, 0, 0};
    const DrawBuffersRange range{kPrimitiveTriangles, 0, 0, 0, 0, 3, 1};
    device->DrawBuffers(nullptr, &stream, 1, &range, 1, device->GetVertexDeclaration(layout), output.GetChannelMap());
    const std::vector<uint8_t> pixels = Pixels();
    // Pixel (32, 28) is on the triangle's vertical axis, a little below its middle.
    EXPECT_TRUE(Near(&pixels[(28 * 64 + 32) * 4], 255, 0, 0));
    EXPECT_TRUE(Near(&pixels[(4 * 64 + 4) * 4], 0, 0, 255));
    device->DeleteVertexBuffer(buffer);
    if (ownScheduler)
        DestroyJobScheduler();
}
} // namespace
