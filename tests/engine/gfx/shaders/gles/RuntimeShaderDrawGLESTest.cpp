/*
 * Draws with shaders built from text on the OpenGL ES device and checks the resulting pixels. The
 * fixture gives each test an offscreen colour and depth target cleared to black; the test builds
 * its shaders, applies their passes through the shared drawing helper, reads the target back and
 * probes single points given in clip space. Vertex buffers made while drawing are collected in the
 * fixture and deleted at teardown. One test covers blending and stencil, the other the fallback to
 * the error shader.
 */
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/gles/VertexDeclarationGLES.h"
#include "engine/gfx/shaders/DiagnosticList.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/PassState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/ShaderBuild.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/shaders/parser/ParserShader.h"
#include "engine/gfx/image/ImageReference.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/shaders/gles/PassDrawSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace gles_device_test;

namespace
{
constexpr int kSize = 128;

// The source tree's tools/shaders folder, found above the test executable.
std::filesystem::path ShaderTextsFolder()
{
    // Walks up from the folder of the running executable, found through the Linux /proc link,
    // until a parent holds the shader texts. At the root it gives up with an empty path, which the
    // drawing test checks before it reads a file.
    std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
    {
        if (std::filesystem::exists(dir / "tools" / "shaders" / "Coloured.shader"))
            return dir / "tools" / "shaders";
    }
    return {};
}

std::string ReadShaderText(const char* file)
{
    // Read as binary, so the parser gets the file's bytes unchanged; a file that cannot be opened
    // gives an empty text.
    std::ifstream in(ShaderTextsFolder() / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ReleaseSheet
{
    // A sheet is handed back through its own Release with the label it reports, so the plain
    // delete that unique_ptr uses by default would not do here.
    void operator()(Marliq::PropertySheet* sheet) const { sheet->Release(sheet->GetMemoryLabel()); }
};
using SheetPtr = std::unique_ptr<Marliq::PropertySheet, ReleaseSheet>;

class RuntimeShaderDrawGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &Device();
        device->InvalidateState();
        SurfaceDescription desc;
        desc.width = kSize;
        desc.height = kSize;
        color = device->CreateRenderColorSurface(device->CreateTextureID(), desc);
        depth = device->CreateRenderDepthSurface(device->CreateTextureID(), desc);
        RenderTargetSetup setup;
        setup.color[0] = color;
        setup.depth = depth;
        setup.colorCount = 1;
        device->SetRenderTargets(setup);
        pass_draw_test::ResetClipSpaceTarget(*device, kSize);
    }
    void TearDown() override
    {
        RenderTargetSetup back;
        back.color[0] = device->GetBackBufferColorSurface();
        back.depth = device->GetBackBufferDepthSurface();
        back.colorCount = 1;
        device->SetRenderTargets(back);
        device->DestroyRenderSurface(color);
        device->DestroyRenderSurface(depth);
        for (VertexBuffer* buffer : buffers)
            device->DeleteVertexBuffer(buffer);
        // The error shader is a static shared with later tests, so it must not keep pointing at
        // one that a test owned.
        Marliq::PassState::SetErrorShader(nullptr);
        device->InvalidateState();
    }

    std::unique_ptr<Marliq::RuntimeShader> Build(const std::string& text) { return pass_draw_test::BuildShader(text); }

    void DrawQuad(Marliq::Pass& pass, const Marliq::PropertySheet* sheet, float x0, float y0, float x1, float y1)
    {
        // The ASSERT returns only from this helper; the test body goes on to its next statement
        // after a failed draw.
        ASSERT_TRUE(pass_draw_test::DrawQuad(*device, pass, sheet, buffers, x0, y0, x1, y1));
    }

    std::vector<uint8_t> ReadBack()
    {
        std::vector<uint8_t> pixels(kSize * kSize * 4, 0);
        ImageReference image(kSize, kSize, kSize * 4, 4, pixels.data());
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
        return pixels;
    }

    GfxDeviceGLES* device = nullptr;
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    std::vector<VertexBuffer*> buffers;
};

// The pixel of a clip-space point (rows bottom-up).
const uint8_t* PixelAt(const std::vector<uint8_t>& pixels, float x, float y)
{
    // Maps -1..1 to 0..128 and cuts off the fraction: x = -0.6 gives 0.4 * 0.5 * 128 = 25.6, so
    // column 25. A coordinate of exactly 1 would give 128, one past the last pixel, so probes have
    // to stay below it.
    const int px = static_cast<int>((x + 1.0f) * 0.5f * kSize);
    const int py = static_cast<int>((y + 1.0f) * 0.5f * kSize);
    return &pixels[static_cast<size_t>((py * kSize + px) * 4)];
}

void ExpectRGB(const uint8_t* pixel, int r, int g, int b, const char* where)
{
    EXPECT_NEAR(pixel[0], r, 2) << where;
    EXPECT_NEAR(pixel[1], g, 2) << where;
    EXPECT_NEAR(pixel[2], b, 2) << where;
}
} // namespace

TEST_F(RuntimeShaderDrawGLES, BuiltInShadersDrawColouredBlendedAndStencilledQuads)
{
    ASSERT_FALSE(ShaderTextsFolder().empty());
    std::unique_ptr<Marliq::RuntimeShader> coloured = Build(ReadShaderText("Coloured.shader"));
    std::unique_ptr<Marliq::RuntimeShader> blended = Build(ReadShaderText("Blended.shader"));
    std::unique_ptr<Marliq::RuntimeShader> stencil = Build(ReadShaderText("Stencil.shader"));
    ASSERT_NE(coloured, nullptr);
    ASSERT_NE(blended, nullptr);
    ASSERT_NE(stencil, nullptr);
    EXPECT_EQ(blended->GetQueue(), 3000);
    EXPECT_EQ(stencil->GetQueue(), 2001);
    ASSERT_EQ(stencil->GetSubShader(0)->GetPassCount(), 2);

    SheetPtr red(coloured->CreatePropertySheet());
    SheetPtr green(blended->CreatePropertySheet());
    SheetPtr blue(stencil->CreatePropertySheet());
    // This rectangle and the next overlap for x from -0.2 to 0.2, which gives one probe for red
    // alone, one for both at x = 0 and one for green alone at x = 0.6.
    DrawQuad(*coloured->GetSubShader(0)->GetPass(0), red.get(), -0.9f, -0.9f, 0.2f, 0.3f);
    DrawQuad(*blended->GetSubShader(0)->GetPass(0), green.get(), -0.2f, -0.9f, 0.9f, 0.3f);
    // The first stencil pass marks a band at the top without colour; the second fills the whole
    // target where it is marked.
    DrawQuad(*stencil->GetSubShader(0)->GetPass(0), blue.get(), -1.0f, 0.5f, 1.0f, 0.9f);
    // Covers everything, yet only y from 0.5 to 0.9 was marked, so the probe at 0.7 is blue while
    // the one at 0.4 keeps the black of the clear.
    DrawQuad(*stencil->GetSubShader(0)->GetPass(1), blue.get(), -1.0f, -1.0f, 1.0f, 1.0f);

    const std::vector<uint8_t> pixels = ReadBack();
    ExpectRGB(PixelAt(pixels, -0.6f, -0.3f), 255, 0, 0, "red only");
    ExpectRGB(PixelAt(pixels, 0.0f, -0.3f), 128, 128, 0, "green at alpha 0.5 over red");
    ExpectRGB(PixelAt(pixels, 0.6f, -0.3f), 0, 128, 0, "green at alpha 0.5 over black");
    ExpectRGB(PixelAt(pixels, 0.0f, 0.7f), 0, 0, 255, "blue where the stencil was marked");
    ExpectRGB(PixelAt(pixels, 0.0f, 0.4f), 0, 0, 0, "unmarked");
    ExpectRGB(PixelAt(pixels, 0.0f, -0.95f), 0, 0, 0, "outside every quad");

    std::string error;
    const std::string file = (std::filesystem::current_path() / "runtime-shaders.png").string();
    EXPECT_TRUE(WritePngRGBA(file, kSize, kSize, pixels.data(), error)) << error;
    printf("frame written to %s\n", file.c_str());
}

TEST_F(RuntimeShaderDrawGLES, APassWhoseVariantsKeepFailingDrawsWithTheErrorShadersPrograms)
{
    const char* const kErrorShader = R"(Shader "Hidden/Error" {
SubShader { Pass {
    Cull Off ZTest Always ZWrite Off
    Program "vp" { SubProgram "gles3 " { "!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
out mediump vec4 outColor;
void main() { outColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
" } }
    Program "fp" { SubProgram "gles3 " { "!!GLES3" } }
} } })";
    std::unique_ptr<Marliq::RuntimeShader> error = Build(kErrorShader);
    ASSERT_NE(error, nullptr);
    // Only a plain pointer is handed over, so the unique_ptr has to stay alive while passes may
    // still fall back to it.
    Marliq::PassState::SetErrorShader(error.get());

    // The first variant (compiled at build time) asks for two keywords nobody enables; each of
    // the ten others, one keyword each, fails to compile when it is chosen.
    std::string failing = R"(Shader "Failing" { SubShader { Pass { Cull Off ZTest Always ZWrite Off
    Program "vp" {
        SubProgram "gles3 " { Keywords { "GOOD_A" "GOOD_B" } "!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
out mediump vec4 outColor;
void main() { outColor = vec4(0.0, 1.0, 1.0, 1.0); }
#endif
" })";
    // Adds variants BROKEN_0 to BROKEN_9, whose vertex code is not valid GLSL, so choosing one of
    // them gives a compile failure at draw time.
    for (int i = 0; i < 10; ++i)
        failing += "\n        SubProgram \"gles3 \" { Keywords { \"BROKEN_" + std::to_string(i) +
                   "\" } \"!!GLES3\n#version 300 es\n#ifdef VERTEX\nvoid main() { broken }\n#endif\n"
                   "#ifdef FRAGMENT\nvoid main() {}\n#endif\n\" }";
    failing += "\n    }\n    Program \"fp\" { SubProgram \"gles3 \" { \"!!GLES3\" } }\n} } }";
    std::unique_ptr<Marliq::RuntimeShader> shader = Build(failing);
    ASSERT_NE(shader, nullptr);

    const int before = Marliq::PassState::GetErrorShaderFallbackCount();
    ConsoleCapture console;
    DrawQuad(*shader->GetSubShader(0)->GetPass(0), nullptr, -1.0f, -1.0f, 1.0f, 1.0f);
    // The count is static and may already be above zero, so the test looks at the difference: one
    // draw, one fallback.
    EXPECT_EQ(Marliq::PassState::GetErrorShaderFallbackCount(), before + 1);
    const std::vector<uint8_t> pixels = ReadBack();
    // The colour tells which program drew: magenta is the error shader, cyan (0, 255, 255) would
    // be the failing shader's own GOOD variant, and black would mean nothing was drawn.
    ExpectRGB(PixelAt(pixels, 0.0f, 0.0f), 255, 0, 255, "the error shader's colour");
    EXPECT_EQ(shader->GetSubShader(0)->GetPass(0)->GetState().GetFailedKeywordSets().size(), 11u);
}
