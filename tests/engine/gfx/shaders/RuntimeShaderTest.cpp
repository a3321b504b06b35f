/*
 * Builds whole shaders from source text and checks what RuntimeShader makes of them: queue names,
 * the subshader chosen for each render path and LOD limit, light modes and tags, and the dropping
 * of unsupported passes. The fixture parses a shader body with the same entry point each time, on
 * a test device with deferred shading switched on. LitPassText supplies the passes; its light mode
 * steers the path, and leaving out the fragment program makes a pass unsupported.
 */
#include "engine/gfx/shaders/RuntimeShader.h"

#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/shaders/DiagnosticList.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/ShaderBuild.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/shaders/parser/ParserShader.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using Marliq::Pass;
using Marliq::RuntimeShader;

// A pass whose programs the test device accepts, tagged with a light mode unless none is given.
std::string LitPassText(const char* lightMode = nullptr, bool fragment = true)
{
    std::string text = "Pass { ";
    if (lightMode != nullptr)
        text += std::string("Tags { \"LightMode\" = \"") + lightMode + "\" } ";
    text += "Program \"vp\" { SubProgram { \"ok vp\" } } ";
    // Without an "fp" program the pass is treated as unsupported, which the last test uses to get
    // passes removed.
    if (fragment)
        text += "Program \"fp\" { SubProgram { \"ok fp\" } } ";
    return text + "}";
}

class RuntimeShaderTest : public testing::Test
{
protected:
    // Wraps the body in a shader named "T", the name that later shows up in the report about
    // removed passes. The parsed form is only needed during the build and is deleted here, while
    // the returned shader belongs to the caller. The tests check the result against null before
    // using it.
    std::unique_ptr<RuntimeShader> Build(const std::string& body)
    {
        const std::string text = "Shader \"T\" {\n" + body + "\n}\n";
        Marliq::DiagnosticList diagnostics;
        Marliq::ParserShader* parsed = nullptr;
        RuntimeShader* shader =
            Marliq::ParseAndBuildShader(text.data(), text.size(), parsed, diagnostics, kGfxRendererOpenGLES3x);
        delete parsed;
        return std::unique_ptr<RuntimeShader>(shader);
    }
    // The capabilities are global, so the flag is set for each test and put back afterwards.
    void SetUp() override { GetGraphicsCaps().hasDeferredShading = true; }
    void TearDown() override { GetGraphicsCaps().hasDeferredShading = false; }

    // A fixture member outlives the locals of a test body, so the device is still there when the
    // shaders are destroyed.
    ScopedShaderTestDevice device;
};
} // namespace

TEST(ParseQueueNameTest, NamesWithOptionalOffsets)
{
    struct Case
    {
        const char* text;
        bool ok;
        int queue;
    };
    // The base name is matched without regard to case and may be followed by a signed offset, with
    // a space working like a plus: "AlphaTest 5" is 2450 + 5 = 2455. Characters after the digits
    // are ignored, but letters directly after the name make it fail. The result is not clamped, so
    // "Overlay-5000" gives 4000 - 5000 = -1000.
    const Case cases[] = {
        {"Geometry", true, 2000},     {"Transparent+1", true, 3001}, {"transparent+10", true, 3010},
        {"overlay-10", true, 3990},   {"Overlay-5000", true, -1000}, {"AlphaTest 5", true, 2455},
        {"Background 5", true, 1005}, {"Transparent-1", true, 2999}, {"Geometry+1x", true, 2001},
        {"GeometryLast", false, 0},   {"GeometryX", false, 0},       {"Foreground", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases)
    {
        int queue = 0;
        EXPECT_EQ(Marliq::ParseQueueName(c.text, queue), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(queue, c.queue) << c.text;
        }
    }
}

TEST_F(RuntimeShaderTest, AMoreAdvancedPathOnlyUsesASubShaderNoLaterThanTheSimplerPaths)
{
    std::unique_ptr<RuntimeShader> forwardFirst =
        Build("SubShader { " + LitPassText("ForwardBase") + " } SubShader { " + LitPassText("Deferred") + " }");
    ASSERT_NE(forwardFirst, nullptr);
    EXPECT_EQ(forwardFirst->GetRenderPathSubShader(2), 0);
    // Path 4 is deferred and path 2 forward. The deferred subshader has index 1, after the forward
    // one at 0, so path 4 gets -1. In the swapped shader below deferred comes first, and both
    // paths get a subshader.
    EXPECT_EQ(forwardFirst->GetRenderPathSubShader(4), -1);
    EXPECT_TRUE(forwardFirst->IsLit());

    std::unique_ptr<RuntimeShader> deferredFirst =
        Build("SubShader { " + LitPassText("Deferred") + " } SubShader { " + LitPassText("ForwardBase") + " }");
    ASSERT_NE(deferredFirst, nullptr);
    EXPECT_EQ(deferredFirst->GetRenderPathSubShader(4), 0);
    EXPECT_EQ(deferredFirst->GetRenderPathSubShader(2), 1);
    EXPECT_EQ(deferredFirst->GetRenderPathSubShader(0), -1);
}

TEST_F(RuntimeShaderTest, SubShadersAboveTheLODLimitAreNeverActive)
{
    std::unique_ptr<RuntimeShader> shader =
        Build("SubShader { LOD 500 " + LitPassText() + " } SubShader { LOD 100 " + LitPassText() + " }");
    ASSERT_NE(shader, nullptr);
    shader->SetMaximumLOD(200);
    // The setup is run again after each new limit, before the active index is read.
    shader->PostLoadSetup();
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 1);
    shader->SetMaximumLOD(50);
    shader->PostLoadSetup();
    // Both subshaders, at 500 and 100, are above the limit of 50, and the index then reads 0.
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 0);
}

TEST_F(RuntimeShaderTest, LightModesTagsAndPassAnalysis)
{
    std::unique_ptr<RuntimeShader> shader = Build(
        "SubShader { Tags { \"IgnoreProjector\" = \"True\" \"DisableBatching\" = \"LodFading\" } " +
        LitPassText("forwardbase") + " " + LitPassText("Forward") + " " + LitPassText("ShadowCaster") + " " +
        LitPassText("SHADOWCASTER") + " } SubShader { " + LitPassText() + " " + LitPassText("Always") + " }");
    ASSERT_NE(shader, nullptr);
    const Marliq::SubShader* first = shader->GetSubShader(0);
    // Light mode names ignore case: "forwardbase" gives the same mode 4 as "ForwardBase" does in
    // the last test.
    EXPECT_EQ(first->GetPass(0)->GetLightMode(), 4);
    EXPECT_EQ(first->GetPass(1)->GetLightMode(), 0); // "Forward" is not a light mode
    // Passes 2 and 3 are both shadow casters, and the first of them is kept.
    EXPECT_EQ(first->GetShadowCasterPass(), 2);
    EXPECT_EQ(first->GetRenderPathMask(), 1 << 2);
    EXPECT_TRUE(shader->IgnoresProjector());
    EXPECT_EQ(shader->GetBatchingMode(), 2);
    const Marliq::SubShader* always = shader->GetSubShader(1);
    // The mask has one bit per render path; 5 is 1 + 4, so this subshader serves paths 0 and 2.
    EXPECT_EQ(always->GetRenderPathMask(), 5);
    EXPECT_FALSE(always->IsLit());
}

TEST_F(RuntimeShaderTest, UnsupportedPassesAreDroppedWithTheirRenderPath)
{
    // The report goes to standard output while a shader is built, so the capture spans all three
    // builds. It ends before the first assertion, so that a failing one cannot leave the output
    // captured.
    testing::internal::CaptureStdout();
    // Only unsupported forward-add passes: every pass goes and the subshader is reported.
    std::unique_ptr<RuntimeShader> forwardAdd =
        Build("SubShader { " + LitPassText("ForwardAdd", false) + " " + LitPassText("ForwardAdd", false) + " } SubShader { " +
              LitPassText() + " }");
    // An unsupported pass tagged "Vertex" drops its subshader without a message of its own.
    std::unique_ptr<RuntimeShader> vertex =
        Build("SubShader { " + LitPassText("Vertex", false) + " } SubShader { " + LitPassText() + " }");
    // Removing an unsupported ALWAYS-mode pass (path 5) removes the shadow caster too.
    std::unique_ptr<RuntimeShader> paths =
        Build("SubShader { " + LitPassText("ForwardBase") + " " + LitPassText("ShadowCaster") + " " +
              LitPassText("Meta", false) + " }");
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(forwardAdd, nullptr);
    // Only the fallback subshader is left, and the same holds for the "Vertex" shader below.
    EXPECT_EQ(forwardAdd->GetSubShaderCount(), 1);
    EXPECT_NE(out.find("Unsupported: 'T' - All passes removed"), std::string::npos);
    ASSERT_NE(vertex, nullptr);
    EXPECT_EQ(vertex->GetSubShaderCount(), 1);
    ASSERT_NE(paths, nullptr);
    // Three passes went in, and only the ForwardBase one survives the loss of the unsupported
    // "Meta" pass.
    ASSERT_EQ(paths->GetSubShader(0)->GetPassCount(), 1);
    EXPECT_EQ(paths->GetSubShader(0)->GetPass(0)->GetLightMode(), 4);
    EXPECT_EQ(paths->GetSubShader(0)->GetShadowCasterPass(), -1);
}
