/*
 * Checks how shaders and programs are compiled, linked, cached and deleted through the shared
 * dispatch, and what is printed when a step fails. Real driver calls cover the ordinary paths,
 * while fakes written into the slots produce logs and lengths that a real driver would seldom
 * give. CheckShader and CheckProgram take the name by reference: on failure they report, delete
 * the object and set the name to kGLNoObject. Tests that provoke GL errors end with glGetError, so
 * the error does not reach the next test.
 */
#include "engine/gfx/gles/GLDispatchGLES.h"

#include "tests/engine/gfx/gles/GLTestSupport.h"

#include <GLES3/gl32.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gles_glsl_test
{
using gles_test::ConsoleCapture;
using gles_test::Dispatch;
using gles_test::GLCallRecorder;

const char* const kVertexSource =
    "#version 300 es\n"
    "in vec4 position;\n"
    "void main() { gl_Position = position; }\n";
const char* const kFragmentSource =
    "#version 300 es\n"
    "precision mediump float;\n"
    "out vec4 color;\n"
    "void main() { color = vec4(1.0); }\n";

TEST(GLSLProgramTest, BrokenFragmentShaderDumpsSourceStageAndLog)
{
    GLDispatchGLES& dispatch = Dispatch();
    // Three characters plus 1097 make 1100, more than the 1023 that one printed piece holds, so
    // the line is split into 1023 and 77. As a GLSL comment it adds no compile error of its own.
    const std::string longLine = "// " + std::string(1097, 'a');
    ASSERT_EQ(longLine.size(), 1100u);
    const std::string source = "#version 300 es\n" + longLine + "\nvoid main() { undefined_call(); }\n";

    ConsoleCapture console;
    uint32_t shader = dispatch.CreateShader(kGLStageFragment, source.c_str());
    ASSERT_NE(shader, 0u);
    EXPECT_FALSE(dispatch.CheckShader(shader));
    EXPECT_EQ(shader, kGLNoObject);

    const std::vector<std::string>& pieces = console.Pieces();
    // Finds the first console piece that equals the text exactly, or -1. The positions let the
    // test check the order of the report and not just its contents.
    auto indexOf = [&](const std::string& text) {
        for (size_t index = 0; index < pieces.size(); ++index)
        {
            if (pieces[index] == text)
                return static_cast<int>(index);
        }
        return -1;
    };
    const int header = indexOf("-------- Shader compilation failed\n");
    const int firstSourceLine = indexOf("#version 300 es\n");
    const int longHead = indexOf(longLine.substr(0, 1023) + "\n");
    const int longTail = indexOf(longLine.substr(1023) + "\n");
    const int failed = indexOf("-------- failed compiling:\n");
    const int stage = indexOf("fragment evaluation shader\n");
    const int error = indexOf("-------- GLSL error:\n\n");
    // The other positions are checked relative to this one, so a missing header would make those
    // comparisons meaningless.
    ASSERT_GE(header, 0);
    EXPECT_EQ(firstSourceLine, header + 1);
    EXPECT_EQ(longHead, header + 2);
    EXPECT_EQ(longTail, header + 3);
    EXPECT_EQ(longLine.substr(1023).size(), 77u);
    // Only an ordering is required here, because the rest of the source is printed between the
    // long line and this heading.
    EXPECT_GT(failed, longTail);
    EXPECT_EQ(stage, failed + 1);
    EXPECT_EQ(error, stage + 1);
    ASSERT_LT(error + 1, static_cast<int>(pieces.size()));
    // The search starts at the error heading because undefined_call also occurs in the source
    // dumped before it, which would satisfy a search of the whole text.
    EXPECT_NE(console.Text().substr(console.Text().find("-------- GLSL error:\n\n")).find("undefined_call"),
              std::string::npos);
}

// A driver's answers for one failed shader: the lengths it reports and the log text it writes.
struct FakeShaderDriver
{
    GLint logLength;
    GLint sourceLength;
    const char* log;
    int deletes;
};
// GL callbacks receive no user pointer, so the fakes read their answers from this global. Each
// case assigns the whole structure, which also sets the delete count back to zero.
FakeShaderDriver g_FakeShader{};

void GL_APIENTRY FakeGetShaderiv(GLuint, GLenum name, GLint* value)
{
    switch (name)
    {
    case GL_COMPILE_STATUS: *value = GL_FALSE; break;
    case GL_INFO_LOG_LENGTH: *value = g_FakeShader.logLength; break;
    case GL_SHADER_SOURCE_LENGTH: *value = g_FakeShader.sourceLength; break;
    // A texture target is no shader type, so looking up the stage name has to find nothing.
    case GL_SHADER_TYPE: *value = GL_TEXTURE_2D; break;
    default: *value = 0; break;
    }
}
// Fills the whole buffer it is given, with no terminating NUL.
void GL_APIENTRY FakeGetShaderInfoLog(GLuint, GLsizei size, GLsizei*, GLchar* log)
{
    // Repeats the text every four characters up to the requested size: "bad!" with 5 gives "bad!b"
    // and "oops" with 3 gives "oop". A log used with a nonzero length therefore needs at least
    // four characters. The written length is not reported either.
    for (GLsizei index = 0; index < size; ++index)
        log[index] = g_FakeShader.log[index % 4];
}
void GL_APIENTRY FakeGetShaderSource(GLuint, GLsizei size, GLsizei*, GLchar* source)
{
    for (GLsizei index = 0; index < size; ++index)
        source[index] = 's';
}
void GL_APIENTRY FakeDeleteShader(GLuint)
{
    ++g_FakeShader.deletes;
}

TEST(GLSLProgramTest, CompileFailuresOfAnyLogShapeAreReportedSafely)
{
    GLDispatchGLES& dispatch = Dispatch();
    // The whole table is saved and put back at the end, so the real functions return for the later
    // tests.
    void* saved[kGLSlotCount];
    for (int slot = 0; slot < kGLSlotCount; ++slot)
        saved[slot] = dispatch.slots[slot];
    dispatch.slots[kGL_GetShaderiv] = reinterpret_cast<void*>(&FakeGetShaderiv);
    dispatch.slots[kGL_GetShaderInfoLog] = reinterpret_cast<void*>(&FakeGetShaderInfoLog);
    dispatch.slots[kGL_GetShaderSource] = reinterpret_cast<void*>(&FakeGetShaderSource);
    dispatch.slots[kGL_DeleteShader] = reinterpret_cast<void*>(&FakeDeleteShader);

    {
        // A log but no source: only the error header and the log.
        g_FakeShader = {5, 0, "bad!", 0};
        ConsoleCapture console;
        // An arbitrary name: the fakes ignore it, and no real shader is involved.
        uint32_t shader = 7;
        EXPECT_FALSE(dispatch.CheckShader(shader));
        // All five characters appear and nothing after them, although the driver wrote no
        // terminator.
        EXPECT_EQ(console.Text(), "-------- GLSL error:\n\nbad!b\n");
        EXPECT_EQ(shader, kGLNoObject);
        EXPECT_EQ(g_FakeShader.deletes, 1);
    }
    {
        // A source of a type outside the stage table: no stage name, nothing read out of range.
        g_FakeShader = {3, 2000, "oops", 0};
        ConsoleCapture console;
        uint32_t shader = 7;
        EXPECT_FALSE(dispatch.CheckShader(shader));
        // The 2000 characters contain no line break, so the dump has to cut them itself after
        // 1023.
        EXPECT_TRUE(console.Contains("-------- Shader compilation failed\n" + std::string(1023, 's') + "\n"));
        // With no stage name to print, the error heading follows the compile heading directly.
        EXPECT_TRUE(console.Contains("-------- failed compiling:\n-------- GLSL error:\n\noop\n"));
    }
    {
        // No log at all: one error report.
        g_FakeShader = {0, 10, "", 0};
        ConsoleCapture console;
        uint32_t shader = 7;
        EXPECT_FALSE(dispatch.CheckShader(shader));
        EXPECT_TRUE(console.Contains("GLSL compilation failed, no infolog provided"));
        EXPECT_FALSE(console.Contains("-------- GLSL error:"));
        EXPECT_EQ(g_FakeShader.deletes, 1);
    }
    for (int slot = 0; slot < kGLSlotCount; ++slot)
        dispatch.slots[slot] = saved[slot];
}

TEST(GLSLProgramTest, ProgramLinksFromTwoStagesAndTheCurrentProgramIsCached)
{
    GLDispatchGLES& dispatch = Dispatch();
    // Drops cached state first, so the call counts below do not depend on which program an earlier
    // test left current.
    dispatch.ResetState();
    uint32_t vertex = dispatch.CreateShader(kGLStageVertex, kVertexSource);
    uint32_t fragment = dispatch.CreateShader(kGLStageFragment, kFragmentSource);
    ASSERT_TRUE(dispatch.CheckShader(vertex));
    ASSERT_TRUE(dispatch.CheckShader(fragment));

    // Recording starts after both shaders have compiled, so it holds only calls made for the
    // program.
    GLCallRecorder gl(dispatch);
    // The three stages passed as 0 are skipped. Only the vertex and fragment shaders are attached,
    // in that order.
    uint32_t program = dispatch.CreateProgram(vertex, 0, 0, 0, fragment);
    const std::vector<gles_test::GLCall> attached = gl.CallsOf(kGL_AttachShader);
    ASSERT_EQ(attached.size(), 2u);
    EXPECT_EQ(attached[0].args[1], static_cast<long>(vertex));
    EXPECT_EQ(attached[1].args[1], static_cast<long>(fragment));
    dispatch.LinkProgram(program);
    EXPECT_TRUE(dispatch.CheckProgram(program));
    dispatch.DeleteShader(vertex);
    dispatch.DeleteShader(fragment);
    EXPECT_EQ(vertex, kGLNoObject);

    gl.Clear();
    dispatch.UseProgram(program, false);
    dispatch.UseProgram(program, false);
    // The second call finds the program already current and does not reach GL.
    EXPECT_EQ(gl.Count(kGL_UseProgram), 1);
    EXPECT_EQ(dispatch.GetCurrentProgram(), program);

    // Deleting the current program unbinds it; binding the name again calls GL.
    const uint32_t name = program;
    dispatch.DeleteProgram(program);
    EXPECT_EQ(program, kGLNoObject);
    EXPECT_EQ(dispatch.GetCurrentProgram(), 0u);
    EXPECT_EQ(gl.CallsOf(kGL_UseProgram).back().args[0], 0);
    gl.Clear();
    // The name no longer exists, so GL raises an error, but the call must still be made. A cache
    // that kept the deleted name would skip it, and a new program given the same number would then
    // never be bound.
    dispatch.UseProgram(name, false);
    EXPECT_EQ(gl.Count(kGL_UseProgram), 1);
    dispatch.UseProgram(0, false);
    glGetError();
}

TEST(GLSLProgramTest, FailedLinkReportsTheLogAndDeletesTheProgram)
{
    GLDispatchGLES& dispatch = Dispatch();
    // The fragment stage reads a varying that the vertex stage never writes.
    const char* const fragment =
        "#version 300 es\n"
        "precision mediump float;\n"
        "in vec4 missing;\n"
        "out vec4 color;\n"
        "void main() { color = missing; }\n";
    uint32_t vs = dispatch.CreateShader(kGLStageVertex, kVertexSource);
    uint32_t fs = dispatch.CreateShader(kGLStageFragment, fragment);
    // Each shader is valid alone. The unmatched input shows up only when the two are linked.
    ASSERT_TRUE(dispatch.CheckShader(vs));
    ASSERT_TRUE(dispatch.CheckShader(fs));
    uint32_t program = dispatch.CreateProgram(vs, 0, 0, 0, fs);
    dispatch.LinkProgram(program);
    // The program is made current although linking failed, so that CheckProgram has to clear the
    // cached name as well as delete the program.
    dispatch.UseProgram(program, false);

    ConsoleCapture console;
    EXPECT_FALSE(dispatch.CheckProgram(program));
    EXPECT_EQ(program, kGLNoObject);
    EXPECT_EQ(dispatch.GetCurrentProgram(), 0u);
    EXPECT_TRUE(console.Contains("-------- GLSL link error: ")) << console.Text();
    EXPECT_TRUE(console.Contains("\n\n")) << console.Text();
    dispatch.DeleteShader(vs);
    dispatch.DeleteShader(fs);
    // Using an unlinked program is a GL error, which is collected here.
    glGetError();
}
} // namespace gles_glsl_test
