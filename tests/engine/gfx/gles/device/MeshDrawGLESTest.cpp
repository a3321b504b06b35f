// Meshes through the draw utilities and geometry through the dynamic vertex buffer on the real
// OpenGL ES device, into a 128 x 128 target. The frame is written as a PNG
// ("MeshDraw.png" in the test temporary folder, printed) for a person to look at: a cube coloured
// by its normals on the left, its level-2 compressed twin read back from its record on the
// right, and a quad from the dynamic buffer across the top.
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "engine/gfx/image/ImageEncoding.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/CopySerializedData.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace gles_device_test;

namespace
{
const char* const kNormalColourSnippet = "#version 300 es\n"
                                         "#ifdef VERTEX\n"
                                         "in highp vec4 in_POSITION0;\n"
                                         "in highp vec3 in_NORMAL0;\n"
                                         "uniform highp mat4 glstate_matrix_mvp;\n"
                                         "out mediump vec3 normalColour;\n"
                                         "void main() {\n"
                                         "  normalColour = in_NORMAL0 * 0.5 + 0.5;\n"
                                         "  gl_Position = glstate_matrix_mvp * in_POSITION0;\n"
                                         "}\n"
                                         "#endif\n"
                                         "#ifdef FRAGMENT\n"
                                         "in mediump vec3 normalColour;\n"
                                         "out mediump vec4 outColor;\n"
                                         "void main() { outColor = vec4(normalColour, 1.0); }\n"
                                         "#endif\n";

constexpr int kSide = 128;

// The test cube with its normals recalculated.
void BuildCube(Mesh& mesh)
{
    const CubeGeometry cube = MakeCubeGeometry();
    mesh.SetVertices(cube.positions.data(), static_cast<uint32_t>(cube.positions.size()));
    ASSERT_TRUE(
        mesh.SetSubMeshIndices16(cube.indices.data(), static_cast<uint32_t>(cube.indices.size()), 0, kPrimitiveTriangles));
    mesh.RecalculateNormals();
}

class MeshDrawGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        if (FindClassByID(Mesh::kClassID) == nullptr)
        {
            RegisterCoreClassCallbacks();
            RegisterGfxClassCallbacks();
            InitializeClassRegistry();
        }
        RegisterDefaultConversions();
        device = &Device();
        device->InvalidateState();
        output.name = "normals";
        program.reset(static_cast<GlslGpuProgramGLES*>(CreateGlslGpuProgramGLES(kNormalColourSnippet, output)));
    }
    void TearDown() override
    {
        RenderTargetSetup back;
        back.color[0] = device->GetBackBufferColorSurface();
        back.depth = device->GetBackBufferDepthSurface();
        back.colorCount = 1;
        device->SetRenderTargets(back);
        if (color != nullptr)
            device->DestroyRenderSurface(color);
        if (program != nullptr)
            device->DestroyGpuProgram(program.release());
        device->FinishDynamicVBOFrame();
        device->InvalidateState();
    }
    void BindProgram()
    {
        GfxPassPrograms pass = {};
        pass.programs[1] = program.get();
        pass.parameters[1] = &output.GetParameters();
        values.assign(static_cast<size_t>(output.GetParameters().GetValuesSize()) + 64, 0);
        const void* blocks[6] = {nullptr, values.data(), nullptr, nullptr, nullptr, nullptr};
        device->SetShadersThreadable(pass, blocks);
    }
    void Target()
    {
        SurfaceDescription desc;
        desc.width = kSide;
        desc.height = kSide;
        color = device->CreateRenderColorSurface(device->CreateTextureID(), desc);
        RenderTargetSetup setup;
        setup.color[0] = color;
        setup.colorCount = 1;
        device->SetRenderTargets(setup);
        device->SetViewport(RectInt{0, 0, kSide, kSide});
    }

    GfxDeviceGLES* device = nullptr;
    CreateGpuProgramOutput output;
    std::unique_ptr<GlslGpuProgramGLES> program;
    std::vector<uint8_t> values;
    RenderSurfaceBase* color = nullptr;
};

TEST_F(MeshDrawGLES, ACubeAndItsCompressedTwinDrawAlikeBesideADynamicBufferQuad)
{
    ASSERT_TRUE(program->IsSupported());
    const ChannelMap& channels = output.GetChannelMap();
    ASSERT_NE(channels.channelMask & 2u, 0u); // the snippet reads normals

    Mesh cube;
    BuildCube(cube);
    // The twin: the same cube stored at compression level 2, read back from its record.
    Mesh stored;
    BuildCube(stored);
    stored.SetMeshCompression(2);
    DynamicArray<uint8_t> record;
    ASSERT_TRUE(WriteObjectToBuffer(stored, record, 0));
    Mesh twin;
    {
        MemoryCacheReader reader(record.data(), record.size());
        StreamReadTransfer transfer(0, kMemDefault);
        transfer.GetCursor().Begin(reader, 0, record.size());
        twin.TransferFields(transfer);
        transfer.GetCursor().End();
    }
    ASSERT_EQ(twin.GetMeshCompression(), 2);
    ASSERT_EQ(twin.GetVertexCount(), 24u);

    Target();
    device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    Matrix4x4f identity;
    identity.SetIdentity();
    device->SetProjectionMatrix(identity);
    device->SetViewMatrix(identity);
    device->SetWorldMatrix(identity);
    BindProgram();

    // Turned to show three faces, a quarter of the target wide, centred at x = -0.5 and 0.5.
    const Quaternionf turn(0.28f, 0.36f, 0.0f, 0.89f);
    Matrix4x4f left;
    left.SetTRS(Vector3f(-0.5f, -0.2f, 0.0f), turn, Vector3f(0.25f, 0.25f, 0.25f));
    Matrix4x4f right;
    right.SetTRS(Vector3f(0.5f, -0.2f, 0.0f), turn, Vector3f(0.25f, 0.25f, 0.25f));
    DrawUtil::DrawMeshWithMatrix(channels, cube, left, 0);
    DrawUtil::DrawMeshWithMatrix(channels, twin, right, 0);

    // A quad of position-and-normal vertices through the dynamic buffer, given in both windings
    // so that whichever side faces the viewer shows: 8 quad vertices, which the buffer turns
    // into 12 triangle indices (the device draws no quads).
    DynamicVBO& vbo = device->GetDynamicVBO();
    DynamicVBOWriteHandle quad;
    ASSERT_TRUE(vbo.Reserve(24, 8, 0, kPrimitiveQuads, quad));
    const float vertices[8][6] = {{-0.8f, 0.6f, 0, 0, 0, 1}, {0.8f, 0.6f, 0, 0, 0, 1},  {0.8f, 0.9f, 0, 0, 0, 1},
                                  {-0.8f, 0.9f, 0, 0, 0, 1}, {-0.8f, 0.9f, 0, 0, 0, 1}, {0.8f, 0.9f, 0, 0, 0, 1},
                                  {0.8f, 0.6f, 0, 0, 0, 1},  {-0.8f, 0.6f, 0, 0, 0, 1}};
    std::memcpy(quad.vertices, vertices, sizeof(vertices));
    vbo.Commit(quad, 8, 0);
    EXPECT_EQ(quad.record->indexCount, 12u);
    VertexChannelsLayout layout = {};
    layout.channels[0] = {0, 0, 0, 3};
    layout.channels[1] = {0, 12, 0, 3};
    device->SetWorldMatrix(identity);
    vbo.Draw(quad, channels, device->GetVertexDeclaration(layout));

    std::vector<uint8_t> pixels(kSide * kSide * 4, 0);
    ImageReference image(kSide, kSide, kSide * 4, 4, pixels.data());
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, kSide, kSide, 0, 0));
    std::vector<uint8_t> png;
    ASSERT_TRUE(WritePNG(pixels.data(), kSide, kSide, kSide * 4, 4, png));
    const std::string path = testing::TempDir() + "MeshDraw.png";
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
        std::printf("wrote %s\n", path.c_str());
    }

    // The two cubes match pixel for pixel within 3 (rows are bottom first: the cubes lie below
    // the quad's band, x 0-63 and 64-127).
    int covered = 0;
    int worst = 0;
    for (int y = 0; y < kSide * 3 / 4; ++y)
        for (int x = 0; x < kSide / 2; ++x)
        {
            const uint8_t* a = &pixels[(y * kSide + x) * 4];
            const uint8_t* b = &pixels[(y * kSide + x + kSide / 2) * 4];
            covered += a[0] + a[1] + a[2] > 0 ? 1 : 0;
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(a[c] - b[c]));
        }
    EXPECT_LE(worst, 3);
    EXPECT_GT(covered, 500); // the cube is there, not an empty frame
    // The cube's centre shows a lit face (no channel black), the corner stays clear.
    const uint8_t* centre = &pixels[(static_cast<int>(kSide * 0.4) * kSide + kSide / 4) * 4];
    EXPECT_GT(centre[0] + centre[1] + centre[2], 200);
    EXPECT_EQ(pixels[0] + pixels[1] + pixels[2], 0);
    // The quad faces the viewer: normal (0, 0, 1) colours it (128, 128, 255).
    const uint8_t* band = &pixels[(static_cast<int>(kSide * 0.88) * kSide + kSide / 2) * 4];
    EXPECT_NEAR(band[0], 128, 2);
    EXPECT_NEAR(band[1], 128, 2);
    EXPECT_NEAR(band[2], 255, 2);
}
} // namespace
