// GLSL shader compile and link through `GLDispatchGLES`, with the console dumps of failures.
#include "engine/gfx/gles/GLDispatchGLES.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/gles/GLTranslationTablesGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"

#include <string>
#include <string_view>
#include <vector>

namespace
{
// Indexed by the stage number that FindGLShaderStage returns, so the order must follow that
// numbering. The texts are only printed when a compile fails.
const char* const kGLStageNames[6] = {
    "vertex shader",
    "tessellation control shader",
    "tessellation evaluation shader",
    "geometry evaluation shader",
    "fragment evaluation shader",
    "compute evaluation shader",
};

bool IsNoGLShaderObject(uint32_t name)
{
    return name == 0 || name == kGLNoObject;
}

// The first line of a compiler's or linker's log that says something.
std::string FirstLogLine(const char* log)
{
    std::string_view rest(log);
    while (!rest.empty())
    {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        if (line.find_first_not_of(" \t\r") != std::string_view::npos)
            return std::string(line.substr(0, 200));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return std::string();
}
} // namespace

// Starts the compile but does not look at the outcome; CheckShader does that. The null length
// array tells GL that the source ends in NUL. GL copies the text, so the caller may release it
// once this returns.
uint32_t GLDispatchGLES::CreateShader(int stage, const char* source)
{
    const GLuint shader = NUVRA_GL(CreateShader)(GLShaderStage(stage));
    const GLchar* sources[1] = {source};
    NUVRA_GL(ShaderSource)(shader, 1, sources, nullptr);
    NUVRA_GL(CompileShader)(shader);
    return shader;
}

// On failure it prints the source, the stage and the log, then deletes the shader and sets the
// caller's handle to kGLNoObject. The deletion has to come last because the queries still need the
// object. firstError may be null and is left untouched on success.
bool GLDispatchGLES::CheckShader(uint32_t& shader, std::string* firstError)
{
    GLint status = GL_FALSE;
    NUVRA_GL(GetShaderiv)(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE)
        return true;

    GLint logLength = 0;
    NUVRA_GL(GetShaderiv)(shader, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength > 0)
    {
        // One byte more than GL asks for, so the texts end in NUL whatever the driver writes.
        std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
        NUVRA_GL(GetShaderInfoLog)(shader, logLength, nullptr, log.data());
        GLint sourceLength = 0;
        NUVRA_GL(GetShaderiv)(shader, GL_SHADER_SOURCE_LENGTH, &sourceLength);
        if (sourceLength > 0)
        {
            std::vector<char> source(static_cast<size_t>(sourceLength) + 1, '\0');
            NUVRA_GL(GetShaderSource)(shader, sourceLength, nullptr, source.data());
            GLint type = 0;
            NUVRA_GL(GetShaderiv)(shader, GL_SHADER_TYPE, &type);
            const uint32_t stage = FindGLShaderStage(static_cast<uint32_t>(type));
            printf_console("-------- Shader compilation failed\n");
            PrintConsoleLines(source.data(), 1023);
            printf_console("-------- failed compiling:\n");
            // A shader type that matches no known stage has no entry in the name table, so the
            // stage line is left out.
            if (stage != kGLInvalidEnum)
                PrintConsoleLines(kGLStageNames[stage], 1023);
        }
        printf_console("-------- GLSL error:\n\n");
        PrintConsoleLines(log.data(), 1023);
        if (firstError != nullptr)
            *firstError = FirstLogLine(log.data());
    }
    else
    {
        NUVRA_ERROR_MSG("GLSL compilation failed, no infolog provided");
        if (firstError != nullptr)
            *firstError = "no log";
    }
    DeleteShader(shader);
    return false;
}

void GLDispatchGLES::DeleteShader(uint32_t& shader)
{
    if (IsNoGLShaderObject(shader))
        return;
    NUVRA_GL(DeleteShader)(shader);
    shader = kGLNoObject;
}

uint32_t GLDispatchGLES::CreateProgram()
{
    return CreateProgram(0, 0, 0, 0, 0);
}

// Creates the program and attaches the stages but does not link, which leaves room for settings
// that must be made before LinkProgram. Only 0 marks an absent stage, so a handle that
// DeleteShader has set to kGLNoObject must not be passed in.
uint32_t GLDispatchGLES::CreateProgram(uint32_t vertex, uint32_t tessControl, uint32_t tessEvaluation,
                                       uint32_t geometry, uint32_t fragment)
{
    const GLuint program = NUVRA_GL(CreateProgram)();
    // The hint takes effect at the next link, so it has to be set before LinkProgram runs.
    if (GetGraphicsCapsGLES().hasProgramBinary)
        NUVRA_GL(ProgramParameteri)(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    for (uint32_t shader : {vertex, tessControl, tessEvaluation, geometry, fragment})
    {
        if (shader != 0)
            NUVRA_GL(AttachShader)(program, shader);
    }
    return program;
}

// Links at once, unlike CreateProgram, so CheckProgram can follow directly without a call to
// LinkProgram.
uint32_t GLDispatchGLES::CreateComputeProgram(uint32_t compute)
{
    const GLuint program = NUVRA_GL(CreateProgram)();
    NUVRA_GL(AttachShader)(program, compute);
    NUVRA_GL(LinkProgram)(program);
    return program;
}

void GLDispatchGLES::LinkProgram(uint32_t program)
{
    NUVRA_GL(LinkProgram)(program);
}

// Reading the link status may wait until the driver has finished linking. On failure the log goes
// out as one error message, the program is deleted and the caller's handle becomes kGLNoObject, so
// the handle must not be used after a false result.
bool GLDispatchGLES::CheckProgram(uint32_t& program, std::string* firstError)
{
    GLint status = GL_FALSE;
    NUVRA_GL(GetProgramiv)(program, GL_LINK_STATUS, &status);
    if (status == GL_TRUE)
        return true;
    GLint logLength = 0;
    NUVRA_GL(GetProgramiv)(program, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength > 0)
    {
        std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
        NUVRA_GL(GetProgramInfoLog)(program, logLength, nullptr, log.data());
        NUVRA_ERROR_MSG(Format("-------- GLSL link error: %s\n\n", log.data()).c_str());
        if (firstError != nullptr)
            *firstError = FirstLogLine(log.data());
    }
    else
    {
        NUVRA_ERROR_MSG("-------- GLSL link failed, no info log provided.");
        if (firstError != nullptr)
            *firstError = "no log";
    }
    DeleteProgram(program);
    return false;
}

// The tessellation flag is kept for Primitive, which turns draws into patches while it is set.
// Passing the program that is already in use returns before the flag is stored, so a given program
// must come with the same flag each time.
void GLDispatchGLES::UseProgram(uint32_t program, bool tessellation)
{
    if (m_CacheValid && m_Program == program)
        return;
    m_Program = program;
    m_ProgramTessellation = tessellation;
    NUVRA_GL(UseProgram)(program);
}

// GL keeps a program alive while it is in use, so it is taken out of use first to let the deletion
// happen now. Resetting m_Program also keeps a later program with the same name from being
// mistaken for the current one.
void GLDispatchGLES::DeleteProgram(uint32_t& program)
{
    if (IsNoGLShaderObject(program))
        return;
    if (program == m_Program)
    {
        m_Program = 0;
        m_ProgramTessellation = false;
        NUVRA_GL(UseProgram)(0);
    }
    NUVRA_GL(DeleteProgram)(program);
    program = kGLNoObject;
}
