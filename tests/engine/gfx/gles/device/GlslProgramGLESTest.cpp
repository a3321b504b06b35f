/*
 * Builds small GLSL ES programs through the OpenGL ES device and checks the parameters they expose
 * and the values that reach GL. Program tests mostly pair a generated snippet with an owner that
 * builds it, looks parameters up by name and destroys it through the device. Values go in either
 * as a raw buffer applied to the program or as a sheet or block set on the device, which needs the
 * program bound in a pass beforehand. They are read back from GL with the parameter's index as
 * uniform location. The stage split, source patch and attribute scan tests work on plain strings.
 */
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace gles_device_test;

namespace
{
// Makes one text with a VERTEX and a FRAGMENT block and puts the uniforms in the fragment block
// only. The use expression must yield a vec4 and should read every declared uniform, because a
// GLSL linker may drop unused ones and their parameters would then be missing. With "_Tint" as
// use, main becomes outColor = _Tint.
std::string FragmentOnlyUniforms(const std::string& declarations, const std::string& use)
{
    return "#version 300 es\n#ifdef VERTEX\nin highp vec4 in_POSITION0;\n"
           "void main() { gl_Position = in_POSITION0; }\n#endif\n"
           "#ifdef FRAGMENT\nprecision highp float;\n" +
           declarations + "out vec4 outColor;\nvoid main() { outColor = " + use + "; }\n#endif\n";
}

// Keeps the program together with the creation output that describes its parameters, since
// applying values needs both.
struct BuiltProgram
{
    explicit BuiltProgram(const std::string& snippet)
    {
        // Called for its effect alone: the device has to be in place before the program is built.
        Device();
        program.reset(static_cast<GlslGpuProgramGLES*>(CreateGlslGpuProgramGLES(snippet, output)));
    }
    // release() empties the unique_ptr, so the device gets the program and the pointer's own
    // delete does not run on it too.
    ~BuiltProgram() { GetGfxDevice().DestroyGpuProgram(program.release()); }
    // Null means that the program has no parameter of that name.
    const GpuProgramParameters::ValueParameter* Find(const char* name)
    {
        return output.GetParameters().FindParameter(ShaderPropertyName::NameToID(name));
    }

    CreateGpuProgramOutput output;
    std::unique_ptr<GlslGpuProgramGLES> program;
};

int g_Uniform4fvCalls = 0;
void* g_RealUniform4fv = nullptr;
// Counts the call and passes it on, so GL still receives the value. The real pointer must be
// stored before this function goes into the dispatch slot, or the forward would call null.
void GL_APIENTRY CountUniform4fv(GLint location, GLsizei count, const GLfloat* value)
{
    ++g_Uniform4fvCalls;
    reinterpret_cast<decltype(&glUniform4fv)>(g_RealUniform4fv)(location, count, value);
}
} // namespace

// A float a[12] gives a base entry "a" with 0 columns plus the elements a0 to a11 with 1 column
// each. The shader reads a[11], the last element, so the linker cannot shorten the array.
TEST(GlslProgramGLES, UniformNamesArraysAndSkippedTypes)
{
    BuiltProgram built(FragmentOnlyUniforms("uniform vec4 hlslcc_zcmpTint;\nuniform float a[12];\n"
                                            "uniform mat2 twist;\nuniform mat4 frame;\n",
                                            "hlslcc_zcmpTint * a[11] * twist[0].x * frame[1]"));
    ASSERT_TRUE(built.program->IsSupported());
    EXPECT_NE(built.Find("Tint"), nullptr);
    EXPECT_EQ(built.Find("hlslcc_zcmpTint"), nullptr);
    EXPECT_EQ(built.Find("twist"), nullptr); // 2x2 matrices are not parameters
    const GpuProgramParameters::ValueParameter* frame = built.Find("frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMatrix);
    const GpuProgramParameters::ValueParameter* base = built.Find("a");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->columns, 0);
    for (int i = 0; i < 12; ++i)
    {
        const std::string name = "a" + std::to_string(i);
        SCOPED_TRACE(name);
        const GpuProgramParameters::ValueParameter* element = built.Find(name.c_str());
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->columns, 1);
    }
    EXPECT_EQ(built.Find("a12"), nullptr);
    EXPECT_EQ(built.Find("a[0]"), nullptr);
    // GL may list its built-in uniforms among the active ones; they must not turn into parameters.
    for (const GpuProgramParameters::ValueParameter& param : built.output.GetParameters().GetValueParameters())
        EXPECT_NE(param.nameID, ShaderPropertyName::NameToID("gl_DepthRange.near"));
}

// An index in brackets moves to the end of the name, so _glesLightSource[2].atten ends in 2, and
// the hlslcc_zcmp prefix is cut off. Index 4 has no match and gives null.
TEST(GlslProgramGLES, BuiltinUniformNames)
{
    EXPECT_STREQ(BuiltinUniformName("_glesLightSource[2].atten"), "nuvra_LightAtten2");
    EXPECT_STREQ(BuiltinUniformName("_glesLightModel.ambient"), "glstate_lightmodel_ambient");
    EXPECT_STREQ(BuiltinUniformName("hlslcc_zcmp_MainTex"), "_MainTex");
    EXPECT_EQ(BuiltinUniformName("_glesLightSource[4].atten"), nullptr);
}

// The second apply passes identical bytes, so the value remembered from the first one suppresses
// the GL call and the count stays at 1.
TEST(GlslProgramGLES, SameVectorTwiceIsSentOnce)
{
    BuiltProgram built(FragmentOnlyUniforms("uniform vec4 _Tint;\n", "_Tint"));
    ASSERT_TRUE(built.program->IsSupported());
    GLDispatchGLES& dispatch = Device().GetDispatch();
    g_RealUniform4fv = dispatch.slots[kGL_Uniform4fv];
    dispatch.slots[kGL_Uniform4fv] = reinterpret_cast<void*>(&CountUniform4fv);
    g_Uniform4fvCalls = 0;
    std::vector<uint8_t> values(static_cast<size_t>(built.output.GetParameters().GetValuesSize()) + 16, 0);
    const float tint[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    // _Tint is the only uniform, and its value is read from the start of the buffer.
    std::memcpy(values.data(), tint, sizeof(tint));
    built.program->ApplyGpuProgram(built.output.GetParameters(), values.data());
    built.program->ApplyGpuProgram(built.output.GetParameters(), values.data());
    EXPECT_EQ(g_Uniform4fvCalls, 1);
    // The table belongs to the device, which other tests use as well. No ASSERT stands between the
    // swap and this line, so the real function is always put back.
    dispatch.slots[kGL_Uniform4fv] = g_RealUniform4fv;
    GLfloat sent[4] = {};
    glGetUniformfv(built.program->GetGLProgram(), built.Find("_Tint")->index, sent);
    EXPECT_EQ(sent[2], 0.75f);
}

// A compile error still yields an object, not null, so callers have to ask IsSupported. It is
// destroyed through the device like a working program.
TEST(GlslProgramGLES, FailedBuildStaysAnUnsupportedObject)
{
    Device();
    ConsoleCapture console;
    CreateGpuProgramOutput output;
    // Set before the build because the console note quotes it.
    output.name = "Broken";
    std::unique_ptr<GpuProgram> program(
        CreateGlslGpuProgramGLES("#version 300 es\n#ifdef VERTEX\nvoid main() { nonsense }\n#endif\n", output));
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(program->IsSupported());
    EXPECT_TRUE(console.Contains("Note: Creation of internal variant of shader 'Broken' failed.\n"));
    GetGfxDevice().DestroyGpuProgram(program.release());
}

// Each stage gets the text outside the blocks followed by its own block, without the newline
// before #endif. A blank block (geometry) and an absent one (domain) both give an empty string,
// without even the version line.
TEST(GlslStageSplit, BlocksCommonTextAndShortStages)
{
    const GlslStageSources sources = SplitGlslStages("#version 300 es\n"
                                                     "#ifdef VERTEX\nvoid v();\n#endif\n"
                                                     "#ifdef FRAGMENT\nvoid f();\n#endif\n"
                                                     "#ifdef GEOMETRY\n\n#endif\n"
                                                     "#ifdef HULL\nvoid h();\n#endif\n");
    EXPECT_EQ(sources.vertex, "#version 300 es\n\nvoid v();");
    EXPECT_EQ(sources.fragment, "#version 300 es\n\nvoid f();");
    EXPECT_EQ(sources.geometry, "");
    EXPECT_EQ(sources.hull, "#version 300 es\n\nvoid h();");
    EXPECT_EQ(sources.domain, "");
}

// The highp line goes after #version and #extension, since GLSL ES wants extension directives
// ahead of other code. The source's own mediump line comes later and still wins for what follows
// it. With false, these sources come back unchanged, leading spaces included.
TEST(GlslStageSplit, FragmentHeadForOpenGLES2)
{
    EXPECT_EQ(PatchGLES2FragmentSource("#version 100\n#extension X : enable\nprecision mediump float;\nvoid m();",
                                       true),
              "#version 100\n#extension X : enable\nprecision highp float;\nprecision mediump float;\nvoid m();");
    EXPECT_EQ(PatchGLES2FragmentSource("void m();", false), "void m();");
    EXPECT_EQ(PatchGLES2FragmentSource("  #define A", false), "  #define A");
}

// Both spellings of the position share location 0. A tangent is bound only if an attribute names
// it; the bare word TANGENT adds nothing. In the third case the tangent gets location 5 and its
// channel component 6; in the fourth, in_TEXCOORD2 takes 5, so they become 6 and 7.
TEST(GlslAttributeScan, LocationsChannelsAndTangent)
{
    struct Case
    {
        const char* source;
        std::vector<int> locations;
        std::vector<std::string> names;
        int tangentComponent; // -1: no tangent
    };
    const Case cases[] = {
        {"_glesVertex in_POSITION0", {0, 0}, {"_glesVertex", "in_POSITION0"}, -1},
        {"in_POSITION0 TANGENT", {0}, {"in_POSITION0"}, -1},
        {"in_POSITION0 in_TANGENT0 TANGENT", {0, 5}, {"in_POSITION0", "in_TANGENT0"}, 6},
        {"in_TEXCOORD2 _glesTANGENT TANGENT", {5, 6}, {"in_TEXCOORD2", "_glesTANGENT"}, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source);
        ChannelMap channels;
        std::vector<GlslAttributeBinding> bindings;
        ASSERT_TRUE(ScanGlslAttributes(c.source, 11, channels, bindings, nullptr));
        ASSERT_EQ(bindings.size(), c.locations.size());
        for (size_t i = 0; i < bindings.size(); ++i)
        {
            EXPECT_EQ(bindings[i].location, c.locations[i]);
            EXPECT_EQ(bindings[i].name, c.names[i]);
        }
        // Source channel 7 marks the tangent: it must sit at the expected component, or appear
        // nowhere in the map.
        if (c.tangentComponent >= 0)
            EXPECT_EQ(channels.sourceChannel[c.tangentComponent], 7);
        else
            EXPECT_EQ(std::count(std::begin(channels.sourceChannel), std::end(channels.sourceChannel), 7), 0);
    }
    ChannelMap channels;
    std::vector<GlslAttributeBinding> bindings;
    int line = 0;
    // With 8 instead of 11 as the second argument the scan refuses this attribute and reports
    // through the last pointer, which the successful scans above leave null.
    EXPECT_FALSE(ScanGlslAttributes("in_TEXCOORD7", 8, channels, bindings, &line));
    EXPECT_EQ(line, 462);
}

// The program stays usable, but only big0 to big98 become parameters out of the 120 declared
// elements. The index depends on the pixel, so the linker has to keep the full array.
TEST(GlslProgramGLES, ArraysAbove99ElementsAreCut)
{
    Device();
    // Must exist before the program is built, because the message is printed during the build.
    ConsoleCapture console;
    BuiltProgram built(FragmentOnlyUniforms("uniform float big[120];\n",
                                            "vec4(big[int(gl_FragCoord.x) % 120])"));
    ASSERT_TRUE(built.program->IsSupported());
    EXPECT_TRUE(console.Contains("GLSL: array sizes larger than 99 not supported")) << console.Text();
    EXPECT_NE(built.Find("big98"), nullptr);
    EXPECT_EQ(built.Find("big99"), nullptr);
}

TEST(GlslProgramGLES, SheetValuesReachTheCurrentProgram)
{
    BuiltProgram built(FragmentOnlyUniforms("uniform vec4 _Tint;\nuniform float _Gain;\n", "_Tint * _Gain"));
    ASSERT_TRUE(built.program->IsSupported());
    GfxDeviceGLES& device = Device();
    GfxPassPrograms pass = {};
    // Program and parameters go into the same index of the pass. Both are borrowed pointers into
    // the local object.
    pass.programs[1] = built.program.get();
    pass.parameters[1] = &built.output.GetParameters();
    device.SetShadersThreadable(pass, nullptr);
    Marliq::PropertySheet sheet(kMemShader);
    sheet.SetVector(ShaderPropertyName::NameToID("_Tint"), Vector4f(0.5f, 0.25f, 1.0f, 1.0f));
    sheet.SetFloat(ShaderPropertyName::NameToID("_Gain"), 2.0f);
    // No uniform has this name; the entry must not disturb the two that do.
    sheet.SetFloat(ShaderPropertyName::NameToID("_Missing"), 3.0f);
    device.SetShaderProperties(sheet);
    GLfloat tint[4] = {};
    glGetUniformfv(built.program->GetGLProgram(), built.Find("_Tint")->index, tint);
    EXPECT_EQ(tint[1], 0.25f);
    GLfloat gain = 0.0f;
    glGetUniformfv(built.program->GetGLProgram(), built.Find("_Gain")->index, &gain);
    EXPECT_EQ(gain, 2.0f);
    // An empty pass takes the program off the device before the local object destroys it.
    device.SetShadersThreadable(GfxPassPrograms{}, nullptr);
}

TEST(GlslProgramGLES, BlockEntriesReachTheCurrentProgramByNameAndShape)
{
    BuiltProgram built(FragmentOnlyUniforms("uniform vec4 _Tint;\nuniform float _Gain;\nuniform vec3 _Axis;\n"
                                            "uniform mat4 _Warp;\n",
                                            "_Tint * _Gain + vec4(_Axis, 0.0) + _Warp[1]"));
    ASSERT_TRUE(built.program->IsSupported());
    GfxDeviceGLES& device = Device();
    GfxPassPrograms pass = {};
    pass.programs[1] = built.program.get();
    pass.parameters[1] = &built.output.GetParameters();
    device.SetShadersThreadable(pass, nullptr);

    PropertyBlock block;
    const float tint[4] = {0.5f, 0.25f, 1.0f, 1.0f};
    block.AddVector(ShaderPropertyName::NameToID("_Tint"), tint);
    block.AddFloat(ShaderPropertyName::NameToID("_Gain"), 2.0f);
    block.AddFloat(ShaderPropertyName::NameToID("_Gain"), 3.0f); // entries apply in order
    // Sets component 2 alone, which is read back below as value[2].
    block.SetComponent(ShaderPropertyName::NameToID("_Axis"), 4, 2, 0.75f);
    float warp[16] = {};
    // Element 5 lies on the diagonal (column 1, row 1), so the check reads the same in row or
    // column order.
    warp[5] = 9.0f;
    block.AddMatrix(ShaderPropertyName::NameToID("_Warp"), warp);
    // Comes after the valid _Tint entry on purpose: if it were applied, value[0] below would no
    // longer be 0.5.
    block.AddFloat(ShaderPropertyName::NameToID("_Tint"), 7.0f); // too few words for a vec4: skipped
    block.AddFloat(ShaderPropertyName::NameToID("_Missing"), 3.0f);
    device.SetShaderProperties(block);

    const GLuint program = built.program->GetGLProgram();
    // Sized for the mat4. Smaller uniforms overwrite only the first elements, so the rest keeps
    // earlier results; value[2] holds 1.0 from _Tint until _Axis replaces it with 0.75.
    GLfloat value[16] = {};
    glGetUniformfv(program, built.Find("_Tint")->index, value);
    EXPECT_EQ(value[0], 0.5f);
    EXPECT_EQ(value[1], 0.25f);
    glGetUniformfv(program, built.Find("_Gain")->index, value);
    EXPECT_EQ(value[0], 3.0f);
    glGetUniformfv(program, built.Find("_Axis")->index, value);
    EXPECT_EQ(value[2], 0.75f);
    glGetUniformfv(program, built.Find("_Warp")->index, value);
    EXPECT_EQ(value[5], 9.0f);
    // GL keeps an error until it is read, so an upload whose shape did not fit its uniform would
    // show up here.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    device.SetShadersThreadable(GfxPassPrograms{}, nullptr);
}
