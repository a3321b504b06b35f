/*
 * Checks how a pass turns parsed render state into blend, depth, raster and stencil descriptors,
 * how it picks sub-programs by keyword, and how it keys its device states. The usual path takes
 * the shader defaults, overwrites a few fields, hands them to InitFromParserState and reads the
 * descriptors built against a property sheet. In those tests InitFromParserState has to come
 * first, because the later calls work on what it stored. Enabled keywords and device capabilities
 * are shared state, so a test that changes them saves a copy and writes it back at the end.
 */
#include "engine/gfx/shaders/PassState.h"

#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Program.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/SubProgram.h"
#include "engine/gfx/shaders/ShaderTagRegistry.h"
#include "engine/gfx/shaders/parser/ParserState.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
using Marliq::ParserRenderState;
using Marliq::ParserValue;
using Marliq::PassState;
using Marliq::PropertySheet;

// Lets a throwaway parser state fill in the defaults and returns only its render state by value.
// Tests then change single fields, so whatever they leave alone has the value a shader gets when
// it does not mention it.
ParserRenderState ShaderDefaults()
{
    Marliq::ParserState state;
    state.SetShaderDefaults();
    return state.renderState;
}

// Makes a value that names a property in place of a literal. Its number is 0, so a result other
// than 0 in a test must have come from the property sheet.
ParserValue Ref(const char* name)
{
    return ParserValue{0.0f, ShaderPropertyName::NameToID(name)};
}

struct Descriptors
{
    GfxBlendState blend;
    GfxDepthState depth;
    GfxRasterState raster;
    GfxStencilState stencil;
};

// BuildDescriptors fills its four output arguments; they are gathered here so that a test can look
// at any of them after one call. The sheet may be null, as in the stencil test, where the values
// under test are literals.
Descriptors Describe(const PassState& state, const PropertySheet* sheet)
{
    Descriptors d;
    state.BuildDescriptors(sheet, d.blend, d.depth, d.raster, d.stencil);
    return d;
}

class PassStateTest : public testing::Test
{
protected:
    // Declared ahead of the sheet, so the test device is set up before the sheet is built and torn
    // down after it is destroyed.
    ScopedShaderTestDevice device;
    PropertySheet sheet{kMemShader};
};
} // namespace

TEST_F(PassStateTest, ShadowCasterPassesWrittenWithOffsetOneOneGetNoDepthOffset)
{
    const std::map<int32_t, int32_t> caster = {{ShaderTagRegistry::kLightMode, ShaderTagRegistry::kShadowCaster}};
    struct Case
    {
        const char* what;
        ParserValue units;
        std::map<int32_t, int32_t> tags;
        int bias;
    };
    // The offset is dropped only when both numbers are literals in a pass tagged as shadow caster.
    // With the reference, _OffsetUnits supplies 3 and the factor stays 1, so the bias is 3 and the
    // slope 1; without the tag, literal 1 and 1 go through unchanged.
    const Case cases[] = {
        {"literal 1, 1 in a shadow caster", ParserValue::Literal(1), caster, 0},
        {"a property reference stays", Ref("_OffsetUnits"), caster, 3},
        {"without the tag it stays", ParserValue::Literal(1), {}, 1},
    };
    sheet.SetFloat(ShaderPropertyName::NameToID("_OffsetUnits"), 3.0f);
    for (const Case& c : cases)
    {
        ParserRenderState parsed = ShaderDefaults();
        parsed.offsetUnits = c.units;
        parsed.offsetFactor = ParserValue::Literal(1);
        PassState state;
        state.InitFromParserState(parsed, c.tags, nullptr);
        const Descriptors d = Describe(state, &sheet);
        EXPECT_EQ(d.raster.depthBias, c.bias) << c.what;
        // The factor is literal 1 in every row, so the slope is 0 just where the whole offset was
        // dropped.
        EXPECT_EQ(d.raster.slopeBias, c.bias == 0 ? 0.0f : 1.0f) << c.what;
    }
}

TEST_F(PassStateTest, ValuesAreTruncatedAndClampedToTheirRanges)
{
    ParserRenderState parsed = ShaderDefaults();
    parsed.blendSrcRGB = Ref("_Src");
    parsed.blendDstRGB = Ref("_Dst");
    // 99 becomes 15, the top of the range. Keeping the low four bits would give 3, so the colour
    // mask is clamped and not masked.
    parsed.colorMask = ParserValue::Literal(99);
    parsed.depthTest = ParserValue::Literal(-2);
    parsed.cull = ParserValue::Literal(7.9f);
    // The stencil masks are cut to their low byte instead of clamped: 256 leaves 0 where a clamp
    // would give 255, and 511 leaves 255.
    parsed.stencilReadMask = ParserValue::Literal(256);
    parsed.stencilWriteMask = ParserValue::Literal(511);
    PassState state;
    state.InitFromParserState(parsed, {}, nullptr);
    // The properties get their values after InitFromParserState, so the descriptors must look them
    // up when they are built. 12.7 ends as 10 and -3 as 0, the two ends of the blend factor range.
    sheet.SetFloat(ShaderPropertyName::NameToID("_Src"), 12.7f);
    sheet.SetFloat(ShaderPropertyName::NameToID("_Dst"), -3.0f);
    const Descriptors d = Describe(state, &sheet);
    EXPECT_EQ(d.blend.srcColor, 10);
    EXPECT_EQ(d.blend.dstColor, 0);
    EXPECT_EQ(d.blend.colorMask, 15);
    EXPECT_EQ(d.depth.compare, 0);
    EXPECT_EQ(d.depth.writeEnable, 1);
    EXPECT_EQ(d.raster.cullMode, 2);
    EXPECT_EQ(d.stencil.readMask, 0); // the low 8 bits
    EXPECT_EQ(d.stencil.writeMask, 255);
    // Changing the masks alone does not switch the stencil test on.
    EXPECT_FALSE(d.stencil.enabled);
}

TEST_F(PassStateTest, AlphaToMaskIsOnForAnyNonZeroValueAndFollowsItsProperty)
{
    PassState state;
    ParserRenderState parsed = ShaderDefaults();
    state.InitFromParserState(parsed, {}, nullptr);
    EXPECT_EQ(Describe(state, &sheet).blend.alphaToMask, 0);

    parsed.alphaToMask = Ref("_A2M");
    PassState byProperty;
    byProperty.InitFromParserState(parsed, {}, nullptr);
    // 0.25 would become 0 if it were truncated like the other values; here the number itself is
    // compared with zero, so it turns the feature on.
    sheet.SetFloat(ShaderPropertyName::NameToID("_A2M"), 0.25f);
    EXPECT_EQ(Describe(byProperty, &sheet).blend.alphaToMask, 1);
    // The same pass state is described again after the property changes, so a result kept from the
    // first call would fail here.
    sheet.SetFloat(ShaderPropertyName::NameToID("_A2M"), 0.0f);
    EXPECT_EQ(Describe(byProperty, &sheet).blend.alphaToMask, 0);
}

TEST_F(PassStateTest, SelectionFollowsTheEnabledKeywordsAndTheRemovalOfVariants)
{
    constexpr int kKeyword = 44;
    ShaderKeywordSet keyed;
    keyed.Enable(kKeyword);
    Marliq::Program* vertex = new Marliq::Program(2, 1);
    Marliq::SubProgram* plain = new Marliq::SubProgram("plain", nullptr);
    Marliq::SubProgram* withKeyword = new Marliq::SubProgram("keyed", nullptr);
    withKeyword->SetKeywords(keyed);
    vertex->AddSubProgram(plain);
    vertex->AddSubProgram(withKeyword);
    PassState state;
    state.SetProgram(1, vertex);
    vertex->ReleaseDeleting(); // the pass state holds its own reference

    // A reference to the shared set: edits through it are what SelectSubPrograms sees. The copy
    // below must be taken before Clear.
    ShaderKeywordSet& enabled = GetGlobalShaderState().GetEnabledKeywords();
    const ShaderKeywordSet saved = enabled;
    enabled.Clear();
    Marliq::SubProgram* chosen[PassState::kSlotCount];
    ASSERT_TRUE(state.SelectSubPrograms(chosen));
    EXPECT_EQ(chosen[1], plain);
    // Asking again with unchanged keywords must give the same answer as the first time.
    ASSERT_TRUE(state.SelectSubPrograms(chosen));
    EXPECT_EQ(chosen[1], plain);
    enabled.Enable(kKeyword);
    ASSERT_TRUE(state.SelectSubPrograms(chosen));
    EXPECT_EQ(chosen[1], withKeyword);

    // The keyed variant goes: the same keywords now get the plain one, not the destroyed one.
    vertex->RemoveVariants({keyed});
    // The last selection returned the keyed variant for these very keywords, so an answer
    // remembered from it would now be a dangling pointer. withKeyword itself must not be
    // dereferenced from here on.
    ASSERT_TRUE(state.SelectSubPrograms(chosen));
    EXPECT_EQ(chosen[1], plain);
    enabled = saved;
}

TEST_F(PassStateTest, StencilFacesFollowTheCullMode)
{
    ParserRenderState parsed = ShaderDefaults();
    // A reference into parsed, so the two settings below reach every state built in the loop,
    // where only the cull mode changes.
    auto& both = parsed.stencil[ParserRenderState::kStencilBoth];
    both[ParserRenderState::kStencilComp] = ParserValue::Literal(3);  // Equal
    both[ParserRenderState::kStencilPass] = ParserValue::Literal(2);  // Replace
    struct Case
    {
        float cull;
        int frontCompare;
        int backCompare;
    };
    // Cull 2 gives the written settings to the front face, 1 to the back face and 0 to both. A
    // face left out gets compare 8 and pass 0, which is why the checks below expect pass 2 only
    // beside compare 3.
    const Case cases[] = {{2, 3, 8}, {1, 8, 3}, {0, 3, 3}};
    for (const Case& c : cases)
    {
        parsed.cull = ParserValue::Literal(c.cull);
        PassState state;
        state.InitFromParserState(parsed, {}, nullptr);
        const Descriptors d = Describe(state, nullptr);
        EXPECT_TRUE(d.stencil.enabled) << c.cull;
        EXPECT_EQ(d.stencil.frontCompare, c.frontCompare) << c.cull;
        EXPECT_EQ(d.stencil.frontPass, c.frontCompare == 3 ? 2 : 0) << c.cull;
        EXPECT_EQ(d.stencil.backCompare, c.backCompare) << c.cull;
        EXPECT_EQ(d.stencil.backPass, c.backCompare == 3 ? 2 : 0) << c.cull;
    }
}

TEST_F(PassStateTest, PerDrawEvaluationOnlyForPropertiesThatAreNotShaderFloats)
{
    PropertySheet defaults(kMemShader);
    // Only the blend source is given a float in the defaults; _DeclaredRef and _SomeGlobal are
    // left out on purpose.
    defaults.SetFloat(ShaderPropertyName::NameToID("_DeclaredSrc"), 1.0f);
    ParserRenderState parsed = ShaderDefaults();
    parsed.blendSrcRGB = Ref("_DeclaredSrc");
    parsed.stencilRef = Ref("_DeclaredRef");
    ShaderParameterNameSet usage;
    PassState declared;
    declared.InitFromParserState(parsed, {}, &usage);
    std::vector<int32_t> shaderUsage;
    declared.CollectPropertyUsage(defaults, shaderUsage);
    // The stencil reference has no default, yet it does not call for evaluation per draw. It is
    // reported through usage instead, as one value of 4 bytes, and is absent from shaderUsage.
    EXPECT_FALSE(declared.NeedsPerDrawEvaluation());
    EXPECT_EQ(shaderUsage, std::vector<int32_t>{ShaderPropertyName::NameToID("_DeclaredSrc")});
    EXPECT_TRUE(usage.names.Contains(ShaderPropertyName::NameToID("_DeclaredRef")));
    EXPECT_EQ(usage.byteTotal, 4);

    // A blend factor that names a property without a float in the defaults is what makes
    // evaluation per draw necessary.
    parsed.blendDstRGB = Ref("_SomeGlobal");
    PassState global;
    global.InitFromParserState(parsed, {}, nullptr);
    global.CollectPropertyUsage(defaults, shaderUsage);
    EXPECT_TRUE(global.NeedsPerDrawEvaluation());
    EXPECT_EQ(shaderUsage.size(), 2u);
    // The key follows the values: equal values, equal keys.
    sheet.SetFloat(ShaderPropertyName::NameToID("_SomeGlobal"), 5.0f);
    const uint32_t five = PassState::ComputeRenderStateKey(global.GetReferencedProperties(), &sheet);
    sheet.SetFloat(ShaderPropertyName::NameToID("_SomeGlobal"), 6.0f);
    EXPECT_NE(PassState::ComputeRenderStateKey(global.GetReferencedProperties(), &sheet), five);
    // With no referenced properties the key is 0, whatever the sheet holds.
    EXPECT_EQ(PassState::ComputeRenderStateKey({}, &sheet), 0u);
    global.CreateDeviceStates(five, &sheet);
    // The second call with the same key must find the existing record and add none.
    global.CreateDeviceStates(five, &sheet);
    EXPECT_EQ(global.GetDeviceStates().size(), 2u); // record 0 and one for the key
}

TEST_F(PassStateTest, BlendOperationsNeedTheDevicesBlendCapabilities)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCaps saved = caps;
    caps.hasSeparateAlphaBlend = true;
    caps.hasBlendSubtract = true;
    struct Case
    {
        const char* what;
        float opRGB;
        float opAlpha;
        bool advanced;
        bool supported;
    };
    // An advanced operation (21) needs the capability and must be used for both colour and alpha:
    // 21 with 0 is refused even where the device has it. Operation 5 is refused although all three
    // capabilities are on.
    const Case cases[] = {
        {"add", 0, 0, false, true},
        {"advanced with add for alpha", 21, 0, true, false},
        {"advanced on both", 21, 21, true, true},
        {"advanced without the capability", 21, 21, false, false},
        {"logical operation", 5, 5, true, false},
        {"subtract", 1, 1, false, true},
    };
    for (const Case& c : cases)
    {
        // Set before the state is built, so the row's value is in force during both
        // InitFromParserState and IsSupported.
        caps.hasAdvancedBlend = c.advanced;
        ParserRenderState parsed = ShaderDefaults();
        parsed.blendOpRGB = ParserValue::Literal(c.opRGB);
        parsed.blendOpAlpha = ParserValue::Literal(c.opAlpha);
        PassState state;
        state.InitFromParserState(parsed, {}, nullptr);
        EXPECT_EQ(state.IsSupported(), c.supported) << c.what;
    }
    caps = saved;
}
