/*
 * Builds small shaders from source text and checks the passes that come out: the state hash of an
 * ordinary pass, and the conditions and names of a grab pass. Both tests go through
 * ParseAndBuildShader, which returns the shader and also hands back the parsed form through a
 * reference. The caller deletes the two separately, and the pass belongs to the shader, so the
 * shader must outlive any reference to it.
 */
#include "engine/gfx/shaders/Pass.h"

#include "engine/core/Math/Vector4f.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/shaders/DiagnosticList.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/ShaderBuild.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/shaders/parser/ParserShader.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(PassTest, TheStateHashFollowsTheValuesTheProgramsRead)
{
    ScopedShaderTestDevice device;
    // _Tint is read by the vertex program and _Level by the fragment program, so the hash has to
    // cover both to pass the checks below.
    const std::string text = "Shader \"H\" { SubShader { Pass { "
                             "Program \"vp\" { SubProgram { \"ok\" Vector 0 [_Tint] } } "
                             "Program \"fp\" { SubProgram { \"ok\" Float 1 [_Level] } } } } }";
    Marliq::DiagnosticList diagnostics;
    Marliq::ParserShader* parsed = nullptr;
    std::unique_ptr<Marliq::RuntimeShader> shader(
        Marliq::ParseAndBuildShader(text.data(), text.size(), parsed, diagnostics, kGfxRendererOpenGLES3x));
    // Freed before the assertion, so it does not leak when the build fails; deleting null does
    // nothing. The shader is used afterwards without it.
    delete parsed;
    ASSERT_NE(shader, nullptr);
    Marliq::Pass& pass = *shader->GetSubShader(0)->GetPass(0);

    Marliq::PropertySheet sheet(kMemShader);
    sheet.SetVector(ShaderPropertyName::NameToID("_Tint"), Vector4f(1, 2, 3, 4));
    const ShaderKeywordSet none;
    const uint32_t first = pass.ComputeStateHash(none, &sheet);
    EXPECT_EQ(pass.ComputeStateHash(none, &sheet), first);
    // Only the last component changes, from 4 to 5, so a hash that skipped part of the vector
    // would be caught.
    sheet.SetVector(ShaderPropertyName::NameToID("_Tint"), Vector4f(1, 2, 3, 5));
    const uint32_t tinted = pass.ComputeStateHash(none, &sheet);
    EXPECT_NE(tinted, first);
    // _Level was not in the sheet until now; giving it a value must change the hash as well.
    sheet.SetFloat(ShaderPropertyName::NameToID("_Level"), 0.5f);
    EXPECT_NE(pass.ComputeStateHash(none, &sheet), tinted);
    ShaderKeywordSet other;
    other.Enable(3);
    // The sheet is the same on both sides, so the difference can come only from the keyword set.
    EXPECT_NE(pass.ComputeStateHash(other, &sheet), pass.ComputeStateHash(none, &sheet));
    // The pass's property usage lists what its programs read.
    EXPECT_TRUE(pass.GetPropertyUsage().names.Contains(ShaderPropertyName::NameToID("_Tint")));
    EXPECT_TRUE(pass.GetPropertyUsage().names.Contains(ShaderPropertyName::NameToID("_Level")));
}

TEST(PassTest, GrabPassesNeedRenderTexturesAndGrabNothingWithoutACamera)
{
    ScopedShaderTestDevice device;
    GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCaps saved = caps;
    const std::string text = "Shader \"G\" { SubShader { GrabPass { Name \"grab\" \"_Behind\" } } }";
    // Parses the text anew on each call, because the capabilities in force during the build decide
    // whether there is a shader at all.
    auto build = [&] {
        Marliq::DiagnosticList diagnostics;
        Marliq::ParserShader* parsed = nullptr;
        Marliq::RuntimeShader* shader =
            Marliq::ParseAndBuildShader(text.data(), text.size(), parsed, diagnostics, kGfxRendererOpenGLES3x);
        delete parsed;
        return std::unique_ptr<Marliq::RuntimeShader>(shader);
    };
    caps.supportsRenderTextures = false;
    EXPECT_EQ(build(), nullptr);

    caps.supportsRenderTextures = true;
    caps.npotRenderTextures = 2;
    caps.hasGrabPass = true;
    std::unique_ptr<Marliq::RuntimeShader> shader = build();
    ASSERT_NE(shader, nullptr);
    Marliq::Pass& grab = *shader->GetSubShader(0)->GetPass(0);
    EXPECT_EQ(grab.GetKind(), Marliq::Pass::kGrab);
    // The name was written in lower case in the source and is stored in upper case.
    EXPECT_EQ(grab.GetName(), "GRAB");
    EXPECT_EQ(grab.GetGrabTextureName(), ShaderPropertyName::NameToID("_Behind"));
    // No camera is set up in this test, so Apply has nothing to grab and returns null.
    EXPECT_EQ(grab.Apply(0, nullptr), nullptr);
    caps = saved;
}
