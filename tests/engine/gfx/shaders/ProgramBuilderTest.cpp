/*
 * Checks the step from parsed programs to runtime ones: which variants are kept for the device,
 * and how parameters, constant buffers and channel bindings are carried over.
 * SkipSubProgramForPlatform filters by platform name, BuildProgram drops variants the device
 * cannot run, and BuildSubProgram converts a single variant. The first two depend on the shared
 * device capabilities, so the tests set these before the call and put them back afterwards.
 */
#include "engine/gfx/shaders/ProgramBuilder.h"

#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/shaders/Program.h"
#include "engine/gfx/shaders/SubProgram.h"
#include "engine/gfx/shaders/parser/ParserSubProgram.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Marliq::ParserProgram;
using Marliq::ParserSubProgram;

ParserSubProgram* ParsedVariant(const char* text)
{
    auto* sub = new ParserSubProgram();
    sub->programText = text;
    return sub;
}
} // namespace

TEST(ProgramBuilderTest, PlatformNamesSelectTheSubProgramsOfOpenGLES)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCaps saved = caps;
    caps.shaderPlatformNames[0] = "gles3 ";
    caps.shaderPlatformNameCount = 1;
    EXPECT_FALSE(Marliq::SkipSubProgramForPlatform(kGfxRendererOpenGLES3x, "gles3 "));
    // The list may name several platforms; one match anywhere in it is enough.
    EXPECT_FALSE(Marliq::SkipSubProgramForPlatform(kGfxRendererOpenGLES3x, "gles gles3 glcore "));
    EXPECT_TRUE(Marliq::SkipSubProgramForPlatform(kGfxRendererOpenGLES3x, "gles3")); // the blank matters
    EXPECT_TRUE(Marliq::SkipSubProgramForPlatform(kGfxRendererOpenGLES20, "metal "));
    // A variant without a platform list is kept, and for Metal the OpenGL ES names are not applied
    // at all.
    EXPECT_FALSE(Marliq::SkipSubProgramForPlatform(kGfxRendererOpenGLES3x, nullptr));
    EXPECT_FALSE(Marliq::SkipSubProgramForPlatform(kGfxRendererMetal, "gles3 "));
    // The name is still in slot 0, but the count decides how many slots are looked at. With none
    // to match, a variant that has a list is skipped.
    caps.shaderPlatformNameCount = 0;
    EXPECT_TRUE(Marliq::SkipSubProgramForPlatform(kGfxRendererOpenGLES3x, "gles3 "));
    caps = saved;
}

TEST(ProgramBuilderTest, BuildKeepsTheVariantsThisDeviceRuns)
{
    ScopedShaderTestDevice device;
    GraphicsCaps& caps = GetGraphicsCaps();
    const bool savedShadows = caps.hasShadowMaps;
    // Must be off before BuildProgram runs, since this is what rules out the variant with the
    // native shadow keyword.
    caps.hasShadowMaps = false;

    ParserProgram parsed;
    parsed.subPrograms.push_back(ParsedVariant("ok first"));
    parsed.subPrograms.push_back(ParsedVariant("metal_vs another device's"));
    ParserSubProgram* native = ParsedVariant("ok native shadows");
    native->keywords.Enable(11); // SHADOWS_NATIVE
    parsed.subPrograms.push_back(native);
    parsed.subPrograms.push_back(ParsedVariant("ok last"));

    ShaderParameterNameSet usage;
    Marliq::Program* program = Marliq::BuildProgram(parsed, 1, 7, &usage);
    // Four variants go in. The one with the metal_vs text and the one with the shadow keyword are
    // dropped, leaving "ok first" and "ok last" in their original order.
    ASSERT_EQ(program->GetSubProgramCount(), 2);
    EXPECT_EQ(program->GetGpuProgramID(), 7);
    EXPECT_EQ(program->GetKind(), 1);
    EXPECT_NE(program->GetSubProgram(0)->GetGpuProgram(), nullptr); // the first is made at once
    EXPECT_EQ(program->GetSubProgram(1)->GetGpuProgram(), nullptr);
    EXPECT_EQ(program->GetSubProgram(1)->GetText(), "ok last");
    // One creation in total: the second variant kept is still only text and has not reached the
    // device.
    EXPECT_EQ(device.device->creations, 1);
    program->ReleaseDeleting();
    caps.hasShadowMaps = savedShadows;
}

TEST(ProgramBuilderTest, SubProgramsTakeBindingsParametersAndRoundedConstantBuffers)
{
    ParserSubProgram parsed;
    parsed.programText = "text";
    // Added before any constant buffer exists, so it ends up among the loose value parameters,
    // which hold one entry in the end.
    ParserSubProgram::AddVectorParameter(parsed, 0, 0, 4, "_Tint");
    // Sizes on both sides of a 16-byte boundary: 1 rounds up to 16, 16 stays, and 17 becomes 32.
    for (const int size : {1, 16, 17})
        ParserSubProgram::AddConstantBuffer(parsed, "cb" + std::to_string(size), size);
    // Parameters go to the buffer added last, so this same call now lands in cb17 and not among
    // the loose values.
    ParserSubProgram::AddVectorParameter(parsed, 0, 0, 4, "_InLastBuffer");
    // Bind indices: the last binding of a name holds; names match exactly; none gives -1.
    ParserSubProgram::AddConstantBufferBinding(parsed, "cb1", 3);
    ParserSubProgram::AddConstantBufferBinding(parsed, "cb1", 5);
    // Differs from cb16 only in case, so it binds nothing and that buffer keeps -1.
    ParserSubProgram::AddConstantBufferBinding(parsed, "CB16", 7);
    // Index 0 is a real binding and must stay distinct from -1, which means none.
    ParserSubProgram::AddConstantBufferBinding(parsed, "cb17", 0);
    ShaderParameterNameSet usage;
    std::unique_ptr<Marliq::SubProgram> sub(Marliq::BuildSubProgram(parsed, &usage));
    const GpuProgramParameters& params = sub->GetParameters();
    ASSERT_EQ(params.GetConstantBuffers().size(), 3u);
    EXPECT_EQ(params.GetConstantBuffers()[0].size, 16);
    EXPECT_EQ(params.GetConstantBuffers()[1].size, 16);
    EXPECT_EQ(params.GetConstantBuffers()[2].size, 32);
    EXPECT_EQ(params.GetConstantBuffers()[2].values.size(), 1u);
    EXPECT_EQ(params.GetConstantBuffers()[0].bindIndex, 5);
    EXPECT_EQ(params.GetConstantBuffers()[1].bindIndex, -1);
    EXPECT_EQ(params.GetConstantBuffers()[2].bindIndex, 0);
    EXPECT_EQ(params.GetValueParameters().size(), 1u);
    // Nothing bound: vertex feeds target 0.
    EXPECT_EQ(sub->GetChannels().slotMask, 1u);
    // sourceChannel is indexed by target and holds the source, and slotMask has one bit for each
    // target in use.
    EXPECT_EQ(sub->GetChannels().sourceChannel[0], 0);

    ParserSubProgram bound;
    Marliq::ParserChannelBindings::Bind(bound.channels, 4, 5, false, nullptr); // texcoord1 to TexCoord1
    std::unique_ptr<Marliq::SubProgram> withBinding(Marliq::BuildSubProgram(bound, &usage));
    EXPECT_EQ(withBinding->GetChannels().slotMask, 1u << 5);
    EXPECT_EQ(withBinding->GetChannels().sourceChannel[5], 4);
    // One explicit binding is enough to turn off the default, so target 0 has no source here.
    EXPECT_EQ(withBinding->GetChannels().sourceChannel[0], -1);
}
