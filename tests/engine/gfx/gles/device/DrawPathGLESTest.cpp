/*
 * Exercises the draw path of the OpenGL ES device: programs, vertex buffers and declarations go
 * in, and pixels, frame counters, uniform uploads and attribute state are checked. The fixture
 * borrows the shared global device, drops its remembered state and counters before each test, and
 * lists the surfaces and buffers a test makes so that teardown can free them. DrawProgram keeps a
 * compiled program beside the channel map and parameters that binding and drawing need. A pixel
 * test sets the target first, then matrices and program, and draws last, because a draw works with
 * what the device holds at that moment.
 */
#include "engine/core/Math/Color.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/VertexDeclarationGLES.h"
#include "engine/gfx/image/ImageReference.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace gles_device_test;

namespace
{
// One text serves both stages, with the #ifdef blocks selecting the part for each. Under identity
// matrices the positions are clip coordinates, so a vertex at x = 0.5 lands three quarters of the
// way across the target.
const char* const kSolidSnippet = "#version 300 es\n"
                                  "#ifdef VERTEX\n"
                                  "in highp vec4 in_POSITION0;\n"
                                  "uniform highp mat4 glstate_matrix_mvp;\n"
                                  "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
                                  "#endif\n"
                                  "#ifdef FRAGMENT\n"
                                  "uniform mediump vec4 _Color;\n"
                                  "out mediump vec4 outColor;\n"
                                  "void main() { outColor = _Color; }\n"
                                  "#endif\n";

// A program whose stream holds {_Color} only (the matrix is a built-in).
struct DrawProgram
{
    // Creating the program also fills `output`, which Bind and the draw calls read later for
    // parameters and channel map.
    explicit DrawProgram(const char* snippet)
    {
        output.name = "test";
        program.reset(static_cast<GlslGpuProgramGLES*>(CreateGlslGpuProgramGLES(snippet, output)));
    }
    // The program is destroyed through the global device, so a DrawProgram must go before that
    // device does. release() gives up ownership first, which keeps the unique_ptr from deleting it
    // a second time.
    ~DrawProgram()
    {
        if (program != nullptr)
            GetGfxDevice().DestroyGpuProgram(program.release());
    }
    // Makes this program current with `color` at the start of its parameter values. Program,
    // parameters and value block have to sit at the same index, here 1.
    void Bind(GfxDeviceGLES& device, const float color[4])
    {
        GfxPassPrograms pass = {};
        pass.programs[1] = program.get();
        pass.parameters[1] = &output.GetParameters();
        // The 64 extra bytes leave room for the 16-byte colour copy even when the program reports
        // no values of its own, as one that uses only built-in matrices may.
        std::vector<uint8_t> values(static_cast<size_t>(output.GetParameters().GetValuesSize()) + 64, 0);
        std::memcpy(values.data(), color, 16);
        const void* blocks[6] = {nullptr, values.data(), nullptr, nullptr, nullptr, nullptr};
        device.SetShadersThreadable(pass, blocks);
    }

    // Bind hands out a pointer into this object, so it has to live as long as the program is in
    // use.
    CreateGpuProgramOutput output;
    std::unique_ptr<GlslGpuProgramGLES> program;
};

class DrawPathGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &Device();
        // Earlier tests used the same device. Dropping its remembered state makes the next calls
        // reach GL, and the counters restart because the tests compare absolute numbers such as
        // one draw call.
        device->InvalidateState();
        device->GetFrameStats().ResetFrame();
    }
    void TearDown() override
    {
        // The back buffer is bound before the surfaces go, since destroying a surface that is
        // still the active target logs a warning and forces a switch of targets.
        RenderTargetSetup back;
        back.color[0] = device->GetBackBufferColorSurface();
        back.depth = device->GetBackBufferDepthSurface();
        back.colorCount = 1;
        device->SetRenderTargets(back);
        for (RenderSurfaceBase*& surface : surfaces)
            device->DestroyRenderSurface(surface);
        for (VertexBuffer* buffer : buffers)
            device->DeleteVertexBuffer(buffer);
        device->InvalidateState();
    }
    // Uploads the floats into a new buffer that TearDown deletes. The size is passed in bytes:
    // nine floats make 36 bytes, or three positions at a stride of 12.
    VertexBuffer* Vertices(const std::vector<float>& xyz)
    {
        VertexBuffer* buffer = device->CreateVertexBuffer();
        device->UpdateVertexBuffer(buffer, 0, 0, xyz.size() * sizeof(float), xyz.data(), 0);
        buffers.push_back(buffer);
        return buffer;
    }
    // Channel 0 has three components; the zeroed channels have dimension 0 and so leave their
    // attributes off. The device owns the declaration and returns the same one for equal layouts,
    // so there is nothing to free here.
    VertexDeclaration* PositionLayout()
    {
        VertexChannelsLayout layout = {};
        layout.channels[0] = {0, 0, 0, 3};
        return device->GetVertexDeclaration(layout);
    }
    // Binds a new 64x64 colour target without depth and sets a viewport that covers all of it.
    void Target64()
    {
        SurfaceDescription desc;
        desc.width = 64;
        desc.height = 64;
        RenderSurfaceBase* color = device->CreateRenderColorSurface(device->CreateTextureID(), desc);
        surfaces.push_back(color);
        RenderTargetSetup setup;
        setup.color[0] = color;
        setup.colorCount = 1;
        device->SetRenderTargets(setup);
        device->SetViewport(RectInt{0, 0, 64, 64});
    }

    GfxDeviceGLES* device = nullptr;
    std::vector<RenderSurfaceBase*> surfaces;
    std::vector<VertexBuffer*> buffers;
};

// Allows a difference of 2 per channel, so 253 still passes for 255, which leaves room for
// rounding in the 8-bit conversion.
void ExpectPixel(const uint8_t* pixel, int r, int g, int b, int a)
{
    EXPECT_NEAR(pixel[0], r, 2);
    EXPECT_NEAR(pixel[1], g, 2);
    EXPECT_NEAR(pixel[2], b, 2);
    EXPECT_NEAR(pixel[3], a, 2);
}
} // namespace

TEST_F(DrawPathGLES, RedTriangleOverBlueThroughTheDeviceOnly)
{
    DrawProgram solid(kSolidSnippet);
    ASSERT_TRUE(solid.program->IsSupported());
    EXPECT_TRUE(solid.output.GetChannelMap().slotMask & 1u);

    Target64();
    device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0);
    Matrix4x4f identity;
    identity.SetIdentity();
    // The order matters: setting the view matrix resets the world matrix, so the world matrix has
    // to come last.
    device->SetProjectionMatrix(identity);
    device->SetViewMatrix(identity);
    device->SetWorldMatrix(identity);
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    solid.Bind(*device, red);
    // The corners at -0.5 and 0.5 map to pixels 16 and 48 of the 64 across, with the tip at the
    // middle. Pixel (32, 32) is therefore inside the triangle and (0, 0) keeps the clear colour.
    VertexStreamSource stream = {Vertices({-0.5f, -0.5f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f, -0.5f, 0.0f}), 12, 0, 0};
    const DrawBuffersRange range = {kPrimitiveTriangles, 0, 0, 0, 0, 3, 1};
    device->DrawBuffers(nullptr, &stream, 1, &range, 1, PositionLayout(), solid.output.GetChannelMap());

    std::vector<uint8_t> pixels(64 * 64 * 4, 0);
    ImageReference image(64, 64, 64 * 4, 4, pixels.data());
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 64, 64, 0, 0));
    // A row is 64 pixels of 4 bytes, so the centre pixel starts at byte (32 * 64 + 32) * 4 = 8320.
    ExpectPixel(&pixels[(32 * 64 + 32) * 4], 255, 0, 0, 255);
    ExpectPixel(&pixels[0], 0, 0, 255, 255);
    const GfxDeviceStats& stats = device->GetFrameStats();
    // The clear made before the draw is not expected in these counts.
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.drawRanges, 1);
    EXPECT_EQ(stats.primitives, 1);
    EXPECT_EQ(stats.vertices, 3);
}

// One DrawBuffers call counts as one draw call however many ranges it gets, while each range adds
// its own primitives and vertices.
TEST_F(DrawPathGLES, RangesCountPrimitivesByTopologyAndOneBatch)
{
    // Drawn into a target of its own: the host has no default framebuffer to draw into.
    Target64();
    DrawProgram solid(kSolidSnippet);
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    solid.Bind(*device, red);
    // Thirty floats are ten positions, enough for the longest range below. Only the counters
    // matter, so all positions may coincide.
    VertexStreamSource stream = {Vertices(std::vector<float>(30, 0.0f)), 12, 0, 0};
    const DrawBuffersRange ranges[3] = {
        {kPrimitiveTriangleStrip, 0, 0, 0, 0, 10, 1},
        {kPrimitiveQuads, 0, 0, 0, 0, 8, 1}, // drawn as two triangles per quad
        {kPrimitivePoints, 0, 0, 0, 0, 10, 1},
    };
    device->DrawBuffers(nullptr, &stream, 1, ranges, 3, PositionLayout(), solid.output.GetChannelMap());
    const GfxDeviceStats& stats = device->GetFrameStats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.drawRanges, 3);
    // The strip gives 10 - 2 = 8 triangles, 8 quad vertices give 2 quads or 4 triangles, and each
    // of the 10 points counts as one. The vertices add up to 10 + 8 + 10 = 28.
    EXPECT_EQ(stats.primitives, 8 + 4 + 10);
    EXPECT_EQ(stats.vertices, 28);

    // Quads of 10 vertices: 10 / 4 = 2 quads, 4 primitives.
    device->GetFrameStats().ResetFrame();
    const DrawBuffersRange quads = {kPrimitiveQuads, 0, 0, 0, 0, 10, 1};
    device->DrawBuffers(nullptr, &stream, 1, &quads, 1, PositionLayout(), solid.output.GetChannelMap());
    EXPECT_EQ(device->GetFrameStats().primitives, 4);
    // Without a declaration nothing is drawn.
    device->DrawBuffers(nullptr, &stream, 1, &quads, 1, nullptr, solid.output.GetChannelMap());
    // The counters were reset before the quad draw, so the 1 belongs to that draw and the call
    // without a declaration added no range.
    EXPECT_EQ(device->GetFrameStats().drawRanges, 1);
    // Quads have no GL topology: the driver refused those ranges. Its error is not left to the
    // tests that run next.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
    // Each glGetError call returns one recorded error, so it is repeated until none is left.
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

TEST_F(DrawPathGLES, ProjectionChangeResendsOnlyTheProjectedMatrix)
{
    // Drawn into a target of its own: the host has no default framebuffer to draw into.
    Target64();
    // Both matrices take part in gl_Position, which keeps the GLSL compiler from dropping either
    // uniform.
    const char* snippet = "#version 300 es\n"
                          "#ifdef VERTEX\n"
                          "in highp vec4 in_POSITION0;\n"
                          "uniform highp mat4 glstate_matrix_mvp;\n"
                          "uniform highp mat4 glstate_matrix_modelview0;\n"
                          "void main() { gl_Position = glstate_matrix_mvp * glstate_matrix_modelview0 * "
                          "in_POSITION0; }\n"
                          "#endif\n"
                          "#ifdef FRAGMENT\n"
                          "out mediump vec4 outColor;\n"
                          "void main() { outColor = vec4(1.0); }\n"
                          "#endif\n";
    DrawProgram program(snippet);
    ASSERT_TRUE(program.program->IsSupported());
    const BuiltinMatrixBinding* bindings = program.output.GetParameters().GetBuiltinMatrixBindings();
    // An index of -1 would mean that the program has no such matrix, and counting uploads would
    // then show nothing.
    ASSERT_NE(bindings[0].gpuIndex, -1);
    ASSERT_NE(bindings[1].gpuIndex, -1);
    const float none[4] = {};
    program.Bind(*device, none);
    VertexStreamSource stream = {Vertices(std::vector<float>(9, 0.0f)), 12, 0, 0};
    const DrawBuffersRange range = {kPrimitiveTriangles, 0, 0, 0, 0, 3, 1};
    device->DrawBuffers(nullptr, &stream, 1, &range, 1, PositionLayout(), program.output.GetChannelMap());

    Matrix4x4f projection;
    projection.SetIdentity();
    device->SetProjectionMatrix(projection);
    device->DrawBuffers(nullptr, &stream, 1, &range, 1, PositionLayout(), program.output.GetChannelMap());

    std::vector<GLint> uploaded;
    void** slots = device->GetDispatch().slots;
    // A dispatch slot holds a plain function pointer, so the lambda put there cannot capture.
    // These statics give it the list to fill and the real entry point to forward to.
    static std::vector<GLint>* s_Uploaded = nullptr;
    s_Uploaded = &uploaded;
    void* real = slots[kGL_UniformMatrix4fv];
    static void* s_Real = nullptr;
    s_Real = real;
    slots[kGL_UniformMatrix4fv] = reinterpret_cast<void*>(
        +[](GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
            s_Uploaded->push_back(location);
            reinterpret_cast<decltype(&glUniformMatrix4fv)>(s_Real)(location, count, transpose, value);
        });
    device->DrawBuffers(nullptr, &stream, 1, &range, 1, PositionLayout(), program.output.GetChannelMap());
    // The real entry point goes back before the assertions, because a failing ASSERT_EQ leaves the
    // test at once and the shared dispatch would go on writing to a list that no longer exists.
    slots[kGL_UniformMatrix4fv] = real;
    ASSERT_EQ(uploaded.size(), 1u);
    EXPECT_EQ(uploaded[0], bindings[0].gpuIndex);
}

TEST_F(DrawPathGLES, DestroyingTheCurrentProgramLeavesNoStageActive)
{
    // Made on the heap so that it can be destroyed in the middle of the test, while its program is
    // current.
    auto* solid = new DrawProgram(kSolidSnippet);
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    solid->Bind(*device, red);
    EXPECT_TRUE(device->IsShaderActive(kShaderStageVertex));
    EXPECT_TRUE(device->IsShaderActive(kShaderStageFragment));
    EXPECT_FALSE(device->IsShaderActive(kShaderStageGeometry));
    delete solid;
    for (int stage = 0; stage < kShaderStageCount; ++stage)
        EXPECT_FALSE(device->IsShaderActive(static_cast<ShaderStage>(stage)));

    // A program of another kind makes no program current either.
    GfxPassPrograms pass = {};
    device->SetShadersThreadable(pass, nullptr);
    EXPECT_FALSE(device->IsShaderActive(kShaderStageVertex));
}

TEST_F(DrawPathGLES, IndirectDrawWithoutArgumentBufferCallsNoGL)
{
    // The recorder starts after SetUp, so the calls of the state reset are not counted.
    CallRecorder calls(device->GetDispatch());
    device->DrawNullGeometryIndirect(kPrimitiveTriangles, 0, 0);
    EXPECT_EQ(calls.Total(), 0);
}

TEST_F(DrawPathGLES, EqualLayoutsShareOneDeclarationUntilTheDeviceGoes)
{
    // LiveCount covers the whole process. Dropping the shared device first takes its declarations
    // out of `before`, so the new device must add exactly 2, one each for layouts a and b.
    DropDevice();
    const int before = VertexDeclarationGLES::LiveCount();
    GfxDeviceGLES& fresh = Device();
    VertexChannelsLayout a = {};
    a.channels[0] = {0, 0, 0, 3};
    VertexChannelsLayout b = a;
    b.channels[2] = {0, 12, 2, 4};
    VertexDeclaration* first = fresh.GetVertexDeclaration(a);
    EXPECT_EQ(fresh.GetVertexDeclaration(a), first);
    EXPECT_NE(fresh.GetVertexDeclaration(b), first);
    EXPECT_EQ(VertexDeclarationGLES::LiveCount(), before + 2);
    DropDevice();
    EXPECT_EQ(VertexDeclarationGLES::LiveCount(), before);
    // SetUp's pointer went stale when the first DropDevice ran, and TearDown still needs a live
    // device.
    device = &Device();
}

TEST_F(DrawPathGLES, AttributeSetupWarnsForUnboundComponents)
{
    struct Case
    {
        int component;
        const char* warning;
        bool bound;
    };
    // Component 3 has no attribute to go to, 25 lies beyond the limit, and 11 lands on attribute
    // 10, the last one allowed.
    const Case cases[] = {
        {3, "Warning: unspecified texcoord bound\n", false},
        {25, "Warning: Exceeds maximum vertex attributes.\n", false},
        {11, nullptr, true}, // texture coordinate 7: attribute 10
    };
    // The table assumes 11 attributes, numbered 0 to 10. Another limit would change which
    // components fit, so the test stops here.
    ASSERT_EQ(GetGraphicsCapsGLES().maxVertexAttribs, 11);
    // Twelve floats at a stride of 16 bytes are three vertices of four floats each.
    VertexStreamSource stream = {Vertices(std::vector<float>(12, 0.0f)), 16, 0, 0};
    VertexChannelsLayout layout = {};
    layout.channels[3] = {0, 0, 0, 2};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.component);
        ChannelMap channels;
        channels.Bind(3, c.component);
        ConsoleCapture console;
        SetupVertexAttributes(channels, layout, &stream, 0, 1, false, 3);
        if (c.warning != nullptr)
            EXPECT_EQ(console.Text(), c.warning);
        else
            EXPECT_EQ(console.Text(), "");
        GLint enabled = 0;
        // Attribute 10 is queried in every case, so the first two also show that a refused
        // component does not turn it on. The case that enables it comes last.
        glGetVertexAttribiv(10, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(enabled != 0, c.bound);
    }
    // A channel of dimension 0 leaves its attribute disabled.
    ChannelMap channels;
    // The layout fills channel 3 only, so channel 4 is empty. Starting `enabled` at 1 makes the
    // check fail if the query writes nothing.
    channels.Bind(4, 5);
    SetupVertexAttributes(channels, layout, &stream, 0, 1, false, 3);
    GLint enabled = 1;
    glGetVertexAttribiv(4, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, 0);
}
