/*
 * Feeds short shader texts to the parser and checks the tree it returns, the numbers it stores for
 * words and the exact messages it reports. A helper wraps the parse: it keeps the tree and its
 * diagnostics together and confirms afterwards that the shared state stack is empty again. Several
 * tests compare a table of texts with expected values, where a render state value is either a
 * literal or the ID of a named property. Property and tag names are turned into IDs through the
 * engine's own registries, so those comparisons are between numbers and not strings.
 */
#include "engine/gfx/shaders/parser/ShaderGrammar.h"

#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/shaders/DiagnosticList.h"
#include "engine/gfx/shaders/ShaderKeywords.h"
#include "engine/gfx/shaders/ShaderTagRegistry.h"
#include "engine/gfx/shaders/parser/ParserPass.h"
#include "engine/gfx/shaders/parser/ParserShader.h"
#include "engine/gfx/shaders/parser/ParserStateStack.h"
#include "engine/gfx/shaders/parser/ParserSubProgram.h"
#include "engine/gfx/shaders/parser/ParserSubShader.h"
#include "engine/gfx/shaders/parser/ShaderParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace Marliq;

struct GrammarParsed
{
    std::unique_ptr<ParserShader> shader;
    DiagnosticList diagnostics;

    // Joins the diagnostics into one string, with W: or E: before and a bar after each message, so
    // a single comparison covers their number, kind, text and order. A parse without messages
    // gives an empty string.
    std::string Messages() const
    {
        std::string text;
        for (const Diagnostic& d : diagnostics.GetEntries())
            text += std::string(d.isWarning ? "W:" : "E:") + d.message + "|";
        return text;
    }
};

void ParseGrammarText(const std::string& text, GrammarParsed& out, int32_t renderer = 0)
{
    out.shader.reset(ParseShaderText(text.data(), text.size(), renderer, out.diagnostics));
    // StateDepth takes no parser or tree, so the stack is shared between parses. A rejected text
    // must unwind it as well; a level left over would still be there when the next parse starts.
    EXPECT_EQ(StateDepth(), 0);
}

// The text wrapped into a shader with one subshader holding one pass with the given body.
std::string GrammarInPass(const std::string& body)
{
    return "Shader \"T\" { SubShader { Pass { " + body + " } } }";
}

const ParserPass& GrammarOnlyPass(const GrammarParsed& parsed)
{
    // The cast is unchecked, so the caller's text must put a normal pass first, not a UsePass or
    // GrabPass. The shader must not be null either; a missing subshader or pass throws from at().
    return *static_cast<const ParserPass*>(parsed.shader->subShaders.at(0)->passes.at(0));
}

int32_t GrammarPropertyID(const char* name)
{
    return ShaderPropertyName::NameToID(name);
}

int32_t GrammarTagID(const char* word)
{
    return ShaderTagRegistry::NameToID(word);
}
} // namespace

TEST(ShaderGrammarTest, RejectedTextsReportOneSyntaxError)
{
    // Among the rules broken here: a subshader needs a pass, state may not follow the last pass,
    // Properties may not follow a SubShader, and a number takes no plus sign. A texture property
    // without braces may not be followed by a Color or Range property; the next test shows a
    // texture property with braces followed by a Color, which is accepted.
    const char* const texts[] = {
        "Foo",
        "Shader \"A\" { SubShader { Tags { \"Queue\"=\"Geometry\" } } }",
        "Shader \"A\" { SubShader { Pass { } ZWrite Off } }",
        "Shader \"A\" { SubShader { Pass { } } Properties { } }",
        "Shader \"A\" { Properties { _T (\"t\", 2D) = \"white\" _C (\"c\", Color) = (1,1,1,1) } }",
        "Shader \"A\" { Properties { _T (\"t\", 2D) = \"white\" _R (\"r\", Range(0, 1)) = 0 } }",
        "Shader \"A\" { Properties { _F (\"f\", Float) = +5 } }",
        "Shader \"A\" { ZWrite Off }",
        "Shader \"A\" { } }",
        "Shader \"A\" {",
        "Shader \"A\" { SubShader { Pass { SetTexture [_A] ZWrite Off } } }",
        "Shader \"A\" { SubShader { Pass { Program \"vp\" { SubProgram { VectorInt 0 [_V] } } } } }",
        "Shader \"A\" { SubShader { Pass { Program \"vp\" { SubProgram { SetTexture 0 [_T] 2D Bind \"vertex\" "
        "Vertex } } } } }",
    };
    for (const char* text : texts)
    {
        GrammarParsed parsed;
        ParseGrammarText(text, parsed);
        // There is no partial tree: even the text whose only fault is one closing brace too many
        // gives null, with one message and no follow-up errors.
        EXPECT_EQ(parsed.shader, nullptr) << text;
        EXPECT_EQ(parsed.Messages(), "E:Parse error: syntax error|") << text;
    }
}

TEST(ShaderGrammarTest, ShaderItemsAndProperties)
{
    GrammarParsed empty;
    // The text starts with the three bytes of a UTF-8 byte order mark, which have to be skipped.
    // An empty body is a valid shader.
    ParseGrammarText("\xEF\xBB\xBFShader \"Empty\" { }", empty);
    ASSERT_NE(empty.shader, nullptr);
    EXPECT_EQ(empty.shader->name, "Empty");
    EXPECT_TRUE(empty.shader->properties.empty());
    EXPECT_TRUE(empty.shader->subShaders.empty());
    EXPECT_EQ(GetCurrentShaderName(), "Empty");

    GrammarParsed parsed;
    ParseGrammarText("Shader \"P\" {\n"
          " Properties {\n"
          "  [HDR] [Foo(1, 2.5)] _Color (\"Colour\", Color) = (0.5, 0.25, 1)\n"
          "  _V (\"Vec\", Vector) = (1, 2, 3, 4)\n"
          "  _FV (\"Float vec\", Float) = (1, 2, 3, 4)\n"
          "  [hideininspector] _F (\"F\", Int) = -2\n"
          "  _R (\"R\", Range(-1, 1.5)) = 0.5\n"
          "  _T (\"T\", Cube) = \"white\" { 2D TexGen SphereMap Matrix [_M] LightmapMode }\n"
          "  _C2 (\"After\", Color) = (0, 0, 0, 0)\n"
          " }\n"
          " Fallback \"Other\", 2\n"
          " Fallback Off\n"
          " Dependency \"Dep\" = \"Other/Dep\"\n"
          " CustomEditor \"Ed\"\n"
          "}",
          parsed);
    ASSERT_NE(parsed.shader, nullptr) << parsed.Messages();
    // Fixed-function leftovers are accepted with a warning and do not fail the parse; LightmapMode
    // in the same block gives no message.
    EXPECT_EQ(parsed.Messages(), "W:Fixed function TexGen used; it doesn't do anything now|"
                                 "W:Fixed function texture matrix '_M' used; they don't do anything now|");
    const auto& props = parsed.shader->properties;
    ASSERT_EQ(props.size(), 7u);
    EXPECT_EQ(props[0].kind, ParserProperty::kColor);
    // HDR becomes a flag and is not listed among the attributes, while Foo(1, 2.5) is kept there
    // as text, arguments included.
    EXPECT_EQ(props[0].attributeFlags, ParserProperty::kHDR);
    EXPECT_EQ(props[0].attributes, std::vector<std::string>{"Foo(1, 2.5)"});
    EXPECT_EQ(props[0].description, "Colour");
    EXPECT_EQ(props[0].defaultValue[2], 1.0f);
    // The text gives three components, so the missing alpha is filled in as 1.
    EXPECT_EQ(props[0].defaultValue[3], 1.0f);
    EXPECT_EQ(props[1].kind, ParserProperty::kVector);
    // The written value decides here: four components in parentheses turn a property declared
    // Float into a vector.
    EXPECT_EQ(props[2].kind, ParserProperty::kVector);
    EXPECT_EQ(props[3].kind, ParserProperty::kFloat);
    EXPECT_EQ(props[3].defaultValue[0], -2.0f);
    EXPECT_EQ(props[3].attributeFlags, ParserProperty::kHideInInspector);
    EXPECT_EQ(props[4].kind, ParserProperty::kRange);
    // A range keeps its default in element 0 and its limits in 1 and 2, so Range(-1, 1.5) = 0.5 is
    // stored as 0.5, -1, 1.5.
    EXPECT_EQ(props[4].defaultValue[0], 0.5f);
    EXPECT_EQ(props[4].defaultValue[1], -1.0f);
    EXPECT_EQ(props[4].defaultValue[2], 1.5f);
    EXPECT_EQ(props[5].kind, ParserProperty::kTexture);
    EXPECT_EQ(props[5].defaultTextureName, "white");
    EXPECT_EQ(props[5].textureDimension, 4); // the property type's dimension wins
    EXPECT_EQ(props[6].name, "_C2");
    EXPECT_EQ(parsed.shader->fallbackName, "Other");
    // The later Fallback Off sets its own flag and leaves the name given before, so a reader of
    // the tree has to look at both.
    EXPECT_TRUE(parsed.shader->fallbackOff);
    ASSERT_EQ(parsed.shader->dependencies.size(), 1u);
    EXPECT_EQ(parsed.shader->dependencies[0].second, "Other/Dep");
    EXPECT_EQ(parsed.shader->customEditor, "Ed");
}

TEST(ShaderGrammarTest, LevelsInheritStateNamesAndTags)
{
    GrammarParsed parsed;
    ParseGrammarText("Shader \"L\" {\n"
          " Category {\n"
          "  ZWrite Off Blend SrcAlpha OneMinusSrcAlpha Tags { Queue = Transparent }\n"
          "  SubShader { Name \"base\" LOD 200 Tags { \"LightMode\" = \"Always\" }\n"
          "   Pass { Tags { LightMode = ForwardBase } }\n"
          "   Cull Front\n"
          "   Pass { Name \"own\" }\n"
          "   UsePass \"Other/FORWARD\"\n"
          "   GrabPass { \"_First\" Name \"grab\" \"_Second\" Tags { A = B } }\n"
          "  }\n"
          "  SubShader { Pass { ZWrite On } }\n"
          " }\n"
          " SubShader { Pass { } }\n"
          "}",
          parsed);
    ASSERT_NE(parsed.shader, nullptr) << parsed.Messages();
    const auto& subs = parsed.shader->subShaders;
    ASSERT_EQ(subs.size(), 3u);
    EXPECT_EQ(subs[0]->lod, 200);
    EXPECT_EQ(subs[0]->tags.at(GrammarTagID("QUEUE")), GrammarTagID("Transparent"));
    ASSERT_EQ(subs[0]->passes.size(), 4u);

    const auto* first = static_cast<const ParserPass*>(subs[0]->passes[0]);
    EXPECT_EQ(first->kind, ParserBasePass::kNormal);
    // The first pass has no Name of its own and takes the subshader's "base". Pass names are
    // stored in upper case, whereas the path of a UsePass keeps the case it was written in.
    EXPECT_EQ(first->name, "BASE");
    EXPECT_EQ(first->lod, 200);
    EXPECT_EQ(first->tags.at(0), GrammarTagID("Always")); // the subshader's LightMode is kept
    EXPECT_EQ(first->renderState.depthWrite, ParserValue::Literal(0));
    EXPECT_EQ(first->renderState.blendSrcRGB, ParserValue::Literal(5));
    // Cull Front comes after this pass in the text, so the pass still has the default 2; the next
    // pass sees 1.
    EXPECT_EQ(first->renderState.cull, ParserValue::Literal(2));

    const auto* second = static_cast<const ParserPass*>(subs[0]->passes[1]);
    EXPECT_EQ(second->name, "OWN");
    EXPECT_EQ(second->renderState.cull, ParserValue::Literal(1)); // set between the passes

    EXPECT_EQ(subs[0]->passes[2]->kind, ParserBasePass::kUsePass);
    EXPECT_EQ(subs[0]->passes[2]->name, "Other/FORWARD");
    const auto* grab = static_cast<const ParserGrabPass*>(subs[0]->passes[3]);
    EXPECT_EQ(grab->kind, ParserBasePass::kGrabPass);
    EXPECT_EQ(grab->name, "GRAB");
    // A bare string inside a GrabPass is its texture name, and the last of the two wins.
    EXPECT_EQ(grab->textureName, "_Second");
    EXPECT_EQ(grab->tags.at(GrammarTagID("A")), GrammarTagID("B"));

    // The category's state reaches the second subshader; the last one is outside it.
    const auto* inherited = static_cast<const ParserPass*>(subs[1]->passes[0]);
    EXPECT_EQ(inherited->renderState.blendDstRGB, ParserValue::Literal(10));
    EXPECT_EQ(inherited->renderState.depthWrite, ParserValue::Literal(1));
    EXPECT_EQ(subs[1]->tags.at(GrammarTagID("QUEUE")), GrammarTagID("Transparent"));
    const auto* outside = static_cast<const ParserPass*>(subs[2]->passes[0]);
    EXPECT_EQ(outside->renderState.blendSrcRGB, ParserValue::Literal(1));
    EXPECT_TRUE(subs[2]->tags.empty());
}

TEST(ShaderGrammarTest, RenderStateCommands)
{
    using RS = ParserRenderState;
    struct Case
    {
        const char* body;
        bool (*check)(const RS&);
    };
    // Static, because the capture-free lambdas below can name a static local but not an ordinary
    // one. They must be filled in before the checks run.
    static int32_t zt, func, ref, col;
    zt = GrammarPropertyID("_ZT");
    func = GrammarPropertyID("_Func");
    ref = GrammarPropertyID("_Ref");
    col = GrammarPropertyID("_Col");
    // Each body is parsed as the only content of a pass. A setting that can come from a property
    // stores a bracketed name as literal 0 with the property's ID, as in {0, zt}, and a number or
    // word as a literal. The alpha test function is a plain number instead and becomes 0 for
    // [_Func].
    const Case cases[] = {
        {"", [](const RS& s) {
             return s.depthTest == ParserValue::Literal(4) && s.colorMask == ParserValue::Literal(15) &&
                    s.constantColor.components[3] == ParserValue::Literal(1.1f) &&
                    s.stencilReadMask == ParserValue::Literal(255) &&
                    s.stencil[RS::kStencilBack][RS::kStencilComp] == ParserValue::Literal(8) &&
                    s.fogMode == -1 && s.gpuProgramID == -1 && s.fogStart.property == GrammarPropertyID("nuvra_FogStart") &&
                    s.fogColor.property == GrammarPropertyID("nuvra_FogColor");
         }},
        {"ZTest On", [](const RS& s) { return s.depthTest == ParserValue::Literal(4); }},
        {"ZTest Off", [](const RS& s) { return s.depthTest == ParserValue::Literal(0); }},
        {"ZTest GEqual", [](const RS& s) { return s.depthTest == ParserValue::Literal(7); }},
        {"ZTest [_ZT]", [](const RS& s) { return s.depthTest == (ParserValue{0, zt}); }},
        {"AlphaTest [_Func] [_Ref]",
         [](const RS& s) { return s.alphaTestFunction == 0 && s.alphaTestReference == (ParserValue{0, ref}); }},
        {"AlphaTest Greater 0.5",
         [](const RS& s) { return s.alphaTestFunction == 5 && s.alphaTestReference == ParserValue::Literal(0.5f); }},
        {"AlphaTest On 0.25 AlphaTest Off",
         [](const RS& s) { return s.alphaTestFunction == 0 && s.alphaTestReference == ParserValue::Literal(0.25f); }},
        {"Blend SrcAlpha OneMinusSrcAlpha", [](const RS& s) {
             // One pair of factors serves both colour and alpha; after a comma the second pair, as
             // in the next case, is for alpha alone.
             return s.blendSrcRGB == ParserValue::Literal(5) && s.blendSrcAlpha == ParserValue::Literal(5) &&
                    s.blendDstRGB == ParserValue::Literal(10) && s.blendDstAlpha == ParserValue::Literal(10);
         }},
        {"Blend One One, Zero [_Func]", [](const RS& s) {
             return s.blendSrcRGB == ParserValue::Literal(1) && s.blendDstRGB == ParserValue::Literal(1) &&
                    s.blendSrcAlpha == ParserValue::Literal(0) && s.blendDstAlpha == (ParserValue{0, func});
         }},
        {"Blend DstColor Zero Blend Off", [](const RS& s) {
             // Blend Off puts the factors back to One Zero, that is 1 and 0, undoing the DstColor
             // set before it.
             return s.blendSrcRGB == ParserValue::Literal(1) && s.blendDstAlpha == ParserValue::Literal(0);
         }},
        {"BlendOp RevSub, Max", [](const RS& s) {
             return s.blendOpRGB == ParserValue::Literal(2) && s.blendOpAlpha == ParserValue::Literal(4);
         }},
        {"Color (0.5, 0.5, 0.5)", [](const RS& s) {
             return s.constantColor.components[0] == ParserValue::Literal(0.5f) &&
                    s.constantColor.components[3] == ParserValue::Literal(1) && s.constantColor.property == -1;
         }},
        {"Color [_Col]", [](const RS& s) {
             return s.constantColor.property == col && s.constantColor.components[0] == ParserValue::Literal(0) &&
                    s.constantColor.components[3] == ParserValue::Literal(0);
         }},
        {"Color (1, [_Ref], 0, 1)",
         [](const RS& s) { return s.constantColor.components[1] == (ParserValue{0, ref}); }},
        {"Stencil { Ref 2 }", [](const RS& s) {
             RS expected;
             return s.stencilRef == ParserValue::Literal(2) && s.stencilReadMask == ParserValue::Literal(255) &&
                    s.stencilWriteMask == ParserValue::Literal(255) &&
                    s.stencil[RS::kStencilBoth][RS::kStencilComp] == ParserValue::Literal(8) &&
                    s.stencil[RS::kStencilFront][RS::kStencilPass] == ParserValue::Literal(0);
         }},
        {"Stencil { Comp Equal PassBack Replace ZFailFront IncrWrap ReadMask [_Ref] }", [](const RS& s) {
             // A command without a suffix goes to the row for both sides, one ending in Front or
             // Back to the row for that side, so the three are kept apart.
             return s.stencil[RS::kStencilBoth][RS::kStencilComp] == ParserValue::Literal(3) &&
                    s.stencil[RS::kStencilBack][RS::kStencilPass] == ParserValue::Literal(2) &&
                    s.stencil[RS::kStencilFront][RS::kStencilZFail] == ParserValue::Literal(6) &&
                    s.stencilReadMask == (ParserValue{0, ref});
         }},
        {"Cull Front", [](const RS& s) { return s.cull == ParserValue::Literal(1); }},
        {"Cull Off", [](const RS& s) { return s.cull == ParserValue::Literal(0); }},
        {"ColorMask RGB", [](const RS& s) { return s.colorMask == ParserValue::Literal(14); }},
        {"ColorMask Off", [](const RS& s) { return s.colorMask == ParserValue::Literal(0); }},
        {"Offset -1, [_Ref]", [](const RS& s) {
             return s.offsetFactor == ParserValue::Literal(-1) && s.offsetUnits == (ParserValue{0, ref});
         }},
        {"Lighting On SeparateSpecular On ColorMaterial AmbientAndDiffuse",
         [](const RS& s) { return s.lighting && s.separateSpecular && s.colorMaterialMode == 2; }},
        {"Material { Diffuse (1, 0, 0, 1) Shininess 0.7 Emission [_Col] }", [](const RS& s) {
             return s.diffuse.components[0] == ParserValue::Literal(1) &&
                    s.shininess == ParserValue::Literal(0.7f) && s.emission.property == col;
         }},
        {"Fog { Mode Linear Range 1, 10 Density 0.5 Color (1, 1, 1, 1) }", [](const RS& s) {
             // Fog start and colour begin tied to properties, as the empty case shows; giving a
             // literal colour breaks that tie, so its property goes back to -1.
             return s.fogMode == 1 && s.fogStart == ParserValue::Literal(1) && s.fogEnd == ParserValue::Literal(10) &&
                    s.fogDensity == ParserValue::Literal(0.5f) && s.fogColor.property == -1;
         }},
        {"GpuProgramID 12.9 AlphaToMask On ZWrite [_ZT]", [](const RS& s) {
             // The fraction is cut off and not rounded, so 12.9 gives 12.
             return s.gpuProgramID == 12 && s.alphaToMask == ParserValue::Literal(1) &&
                    s.depthWrite == (ParserValue{0, zt});
         }},
        {"BindChannels { Bind \"texcoord1\", TexCoord1 Bind \"normal\", Normal }", [](const RS& s) {
             // Sources are indexed by target: texcoord1 is source 4 bound to target 5, normal is
             // source 1 bound to target 2. The masks collect the same numbers as bits, (1 << 5) |
             // (1 << 2) = 36 for targets and 18 for sources.
             return s.channels.sources[5] == 4 && s.channels.sources[2] == 1 &&
                    s.channels.targetMask == ((1 << 5) | (1 << 2)) && s.channels.sourceMask == ((1 << 4) | (1 << 1));
         }},
    };
    for (const Case& c : cases)
    {
        GrammarParsed parsed;
        ParseGrammarText(GrammarInPass(c.body), parsed);
        ASSERT_NE(parsed.shader, nullptr) << c.body << " " << parsed.Messages();
        EXPECT_TRUE(c.check(GrammarOnlyPass(parsed).renderState)) << c.body;
    }

    GrammarParsed invalid;
    ParseGrammarText(GrammarInPass("BindChannels { Bind \"vertex\", Normal Bind \"normal\", Color Bind \"bogus\", TexCoord }"), invalid);
    ASSERT_NE(invalid.shader, nullptr);
    // A bad binding is an error but does not reject the shader; it is just left out of the channel
    // map. The messages do not come in text order: the one for "bogus", written last, comes first
    // with source -1.
    EXPECT_EQ(invalid.Messages(), "E:Invalid channel binding (-1 to 3)|E:Invalid channel binding (0 to 2)|"
                                  "E:Invalid channel binding (1 to 1)|");
    EXPECT_EQ(GrammarOnlyPass(invalid).renderState.channels.targetMask, 0);
}

TEST(ShaderGrammarTest, TextureStagesAndCombiners)
{
    struct Case
    {
        const char* stage;
        uint32_t rgb;
        uint32_t alpha;
        const char* messages;
    };
    // The rows can be read against each other: Double changes the top byte from 01 to 02, and Quad
    // makes it 04. When a Combine has no comma the alpha value equals the colour value; with ",
    // Texture" alpha gets its own.
    const Case cases[] = {
        {"SetTexture [_T]", 0x01010000u, 0x01050004u, ""},
        {"SetTexture [_T] { Combine Texture * Primary Double }", 0x02010103u, 0x02010103u, ""},
        {"SetTexture [_T] { Combine Texture * Primary, Texture }", 0x01010103u, 0x01050004u, ""},
        {"SetTexture [_T] { Combine Previous Dot3 Texture }", 0x01000201u, 0x01000201u,
         "W:Support for SetTexture combiner dot3 has been removed|"},
        {"SetTexture [_T] { Combine One - Texture + Previous Quad }", 0x04090200u, 0x04090200u, ""},
        {"SetTexture [_T] { Combine Texture Lerp(Constant) Previous }", 0x01018200u, 0x01018200u, ""},
        {"SetTexture [_T] { Combine Texture * Primary - Constant }", 0x0101A302u, 0x0101A302u,
         "W:Support for SetTexture combiner *- has been removed|"},
        {"SetTexture [_T] { Combine Texture - Previous Alpha }", 0x01010404u, 0x01010404u, ""},
    };
    for (const Case& c : cases)
    {
        GrammarParsed parsed;
        ParseGrammarText(GrammarInPass(c.stage), parsed);
        ASSERT_NE(parsed.shader, nullptr) << c.stage << parsed.Messages();
        const ParserPass& pass = GrammarOnlyPass(parsed);
        ASSERT_EQ(pass.textureStages.size(), 1u);
        EXPECT_EQ(pass.textureStages[0].texture, GrammarPropertyID("_T"));
        EXPECT_EQ(pass.textureStages[0].rgbCombiner, c.rgb) << c.stage;
        EXPECT_EQ(pass.textureStages[0].alphaCombiner, c.alpha) << c.stage;
        EXPECT_EQ(parsed.Messages(), c.messages) << c.stage;
    }

    GrammarParsed matrices;
    ParseGrammarText(GrammarInPass("SetTexture [_A] { Matrix [nuvra_LightmapMatrix] ConstantColor (1, 0, 0, 1) } "
                 "SetTexture [_B] { Matrix [NUVRA_LightmapMatrix] }"),
          matrices);
    ASSERT_NE(matrices.shader, nullptr);
    const ParserPass& pass = GrammarOnlyPass(matrices);
    ASSERT_EQ(pass.textureStages.size(), 2u);
    EXPECT_TRUE(pass.textureStages[0].usesLightmapMatrix);
    EXPECT_TRUE(pass.textureStages[0].hasConstantColor);
    // The lightmap matrix name is compared with case, so the upper-case spelling counts as an
    // ordinary texture matrix and gets the warning.
    EXPECT_FALSE(pass.textureStages[1].usesLightmapMatrix);
    EXPECT_EQ(matrices.Messages(), "W:Fixed function texture matrix 'NUVRA_LightmapMatrix' used; they don't do "
                                   "anything now|");
}

TEST(ShaderGrammarTest, ProgramBlocks)
{
    GrammarParsed parsed;
    ParseGrammarText(GrammarInPass("Program \"VP\" { SubProgram { \"x\" } }\n"
                 "Program \"fp\" { SubProgram { \"first\" } }\n"
                 "Program \"fp\" { SubProgram {\n"
                 "  \"one\" \"two\"\n"
                 "  Bind \"vertex\" Vertex Bind \"tangent\" Attr3\n"
                 "  Keywords { \"SPOT\" \"FOG_EXP\" }\n"
                 "  Vector 3 [_V] Float 1 [_F] VectorHalf 2 [_H] 3 ScalarInt 4 [_I] Matrix 0 [_M] MatrixHalf 1 [_MH] 3\n"
                 "  ConstBuffer \"CB\" 32 Vector 0 [_InCB] BindCB \"CB\" 1 SetBuffer 2 [_Buf]\n"
                 "  SetTexture [_A] 2D SetTexture [_B] Cube SetTexture 5 [_C] 3D 7 SetTexture [_D] 2D\n"
                 "} SubProgram \"gles3 \" { \"named\" } }"),
          parsed);
    ASSERT_NE(parsed.shader, nullptr) << parsed.Messages();
    EXPECT_EQ(parsed.Messages(), "E:Shader program had errors|E:Shader program of type 'fp' already exists|");
    const ParserPass& pass = GrammarOnlyPass(parsed);
    EXPECT_EQ(pass.programs[1], nullptr);
    ASSERT_NE(pass.programs[2], nullptr);
    ASSERT_EQ(pass.programs[2]->subPrograms.size(), 2u); // renderer 0: the named one is kept
    const ParserSubProgram& sub = *pass.programs[2]->subPrograms[0];
    // Two things are replaced by what comes later: the second fp block takes the place of the
    // first, despite the error, and inside the sub-program the second string takes the place of
    // "one".
    EXPECT_EQ(sub.programText, "two");
    EXPECT_EQ(sub.channels.sources[0], 0);
    EXPECT_EQ(sub.channels.sources[15], 7);
    // SPOT and FOG_EXP are keywords 0 and 21, so a set built from the numbers must equal the one
    // parsed from the names.
    ShaderKeywordSet keywords;
    keywords.Enable(0);
    keywords.Enable(21);
    EXPECT_EQ(sub.keywords, keywords);
    // Vector, Float, VectorHalf and ScalarInt all land in this list, told apart by dimension and
    // type. The fifth one, _InCB, is missing here because it follows ConstBuffer and so belongs to
    // that buffer.
    ASSERT_EQ(sub.vectors.size(), 4u);
    EXPECT_EQ(sub.vectors[0].dimension, 4);
    EXPECT_EQ(sub.vectors[0].index, 3);
    EXPECT_EQ(sub.vectors[1].dimension, 1);
    EXPECT_EQ(sub.vectors[2].type, 3);
    // The number after the name sets the size: VectorHalf 2 [_H] 3 has index 2 and dimension 3,
    // while Vector without such a number has 4.
    EXPECT_EQ(sub.vectors[2].dimension, 3);
    EXPECT_EQ(sub.vectors[3].type, 1);
    ASSERT_EQ(sub.matrices.size(), 2u);
    EXPECT_EQ(sub.matrices[0].rows, 4);
    EXPECT_EQ(sub.matrices[1].type, 3);
    EXPECT_EQ(sub.matrices[1].rows, 3);
    ASSERT_EQ(sub.constantBuffers.size(), 1u);
    EXPECT_EQ(sub.constantBuffers[0].size, 32);
    ASSERT_EQ(sub.constantBuffers[0].vectors.size(), 1u);
    EXPECT_EQ(sub.constantBuffers[0].vectors[0].name, "_InCB");
    ASSERT_EQ(sub.constantBufferBindings.size(), 1u);
    ASSERT_EQ(sub.buffers.size(), 1u);
    EXPECT_EQ(sub.buffers[0].index, 2);
    ASSERT_EQ(sub.textures.size(), 4u);
    // A texture without an index takes its position in the list: _A 0, _B 1 and _D 3, although _C
    // before it asked for 5. The trailing 7 is _C's sampler; _D's sampler equals its texture
    // index.
    EXPECT_EQ(sub.textures[0].textureIndex, 0);
    EXPECT_EQ(sub.textures[1].textureIndex, 1);
    EXPECT_EQ(sub.textures[1].dimension, 4);
    EXPECT_EQ(sub.textures[2].textureIndex, 5);
    EXPECT_EQ(sub.textures[2].samplerIndex, 7);
    EXPECT_EQ(sub.textures[3].textureIndex, 3);
    EXPECT_EQ(sub.textures[3].samplerIndex, 3);

    // On OpenGL ES a named sub-program for no platform word of the device is dropped at once.
    GrammarParsed es;
    ParseGrammarText(GrammarInPass("Program \"vp\" { SubProgram \"metal \" { \"a\" SetTexture [_A] 2D } SubProgram { \"b\" } }"), es,
          11);
    ASSERT_NE(es.shader, nullptr) << es.Messages();
    const ParserPass& esPass = GrammarOnlyPass(es);
    ASSERT_NE(esPass.programs[1], nullptr);
    ASSERT_EQ(esPass.programs[1]->subPrograms.size(), 1u);
    EXPECT_EQ(esPass.programs[1]->subPrograms[0]->programText, "b");

    // A program outside a pass is discarded when the next pass opens.
    GrammarParsed outside;
    ParseGrammarText("Shader \"O\" { SubShader { Program \"vp\" { SubProgram { \"a\" } } Pass { } } }", outside);
    ASSERT_NE(outside.shader, nullptr) << outside.Messages();
    EXPECT_EQ(GrammarOnlyPass(outside).programs[1], nullptr);
}

TEST(ShaderGrammarTest, DeepNestingIsBoundedAndLeavesNoState)
{
    std::string deep = "Shader \"D\" { ";
    // The 5000 categories are never closed, but the nesting limit is reached before the end of the
    // text, so the message is about memory and not a syntax error. The helper also confirms that
    // the levels opened so far were unwound.
    for (int i = 0; i < 5000; ++i)
        deep += "Category { ";
    GrammarParsed parsed;
    ParseGrammarText(deep, parsed);
    EXPECT_EQ(parsed.shader, nullptr);
    EXPECT_EQ(parsed.Messages(), "E:Parse error: memory exhausted|");

    std::string fine = "Shader \"D\" { ";
    // A hundred closed levels have to parse, so the nesting limit must lie somewhere between 100
    // and 5000.
    for (int i = 0; i < 100; ++i)
        fine += "Category { ";
    fine += "SubShader { Pass { } }";
    for (int i = 0; i < 100; ++i)
        fine += " }";
    fine += " }";
    GrammarParsed nested;
    ParseGrammarText(fine, nested);
    ASSERT_NE(nested.shader, nullptr) << nested.Messages();
    EXPECT_EQ(nested.shader->subShaders.size(), 1u);
}
