#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "platform/gles/EAGLContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace gles_device_test
{
namespace
{
std::unique_ptr<EAGLContext> g_Context;
GLuint g_Framebuffer = 0;
int g_Api = 3;

bool CreateMasterContext(int)
{
    if (g_Context == nullptr)
    {
        g_Context = EAGLContext::initWithAPI(3);
        if (g_Context == nullptr || !EAGLContext::setCurrentContext(g_Context.get()))
        {
            std::fprintf(stderr, "no GL context\n");
            std::abort();
        }
        GLuint renderbuffer = 0;
        glGenRenderbuffers(1, &renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 64, 64);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &g_Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, g_Framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, g_Framebuffer);
    return true;
}

int HostApi()
{
    return g_Api;
}

void* HostCurrentContext()
{
    return GetCurrentGLContext();
}

std::string* g_Console = nullptr;
PrintfConsoleCallback g_PreviousConsole = nullptr;

int CaptureConsole(int, const char* format, va_list args)
{
    char buffer[4096];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (g_Console != nullptr)
        *g_Console += buffer;
    return 0;
}

int DiscardConsole(int, const char*, va_list)
{
    return 0;
}
} // namespace

void InstallHost(int api)
{
    g_Api = api;
    GfxHostServices host = {};
    host.getRenderingApi = &HostApi;
    host.createMasterGraphicsContext = &CreateMasterContext;
    host.getCurrentGLContext = &HostCurrentContext;
    SetGfxHostServices(host);
}

GLuint SystemFramebuffer()
{
    return g_Framebuffer;
}

GfxDeviceGLES& Device()
{
    if (!IsGfxDeviceCreated())
    {
        InstallHost(3);
        const PrintfConsoleCallback previous = GetPrintfConsoleCallback();
        SetPrintfConsoleCallback(&DiscardConsole);
        GfxDevice* device = CreateGLESGfxDevice(4);
        SetPrintfConsoleCallback(previous);
        SetGfxDevice(device);
    }
    return static_cast<GfxDeviceGLES&>(GetGfxDevice());
}

void DropDevice()
{
    if (IsGfxDeviceCreated())
        DestroyGfxDevice();
}

ConsoleCapture::ConsoleCapture()
{
    g_Console = new std::string();
    g_PreviousConsole = GetPrintfConsoleCallback();
    SetPrintfConsoleCallback(&CaptureConsole);
}

ConsoleCapture::~ConsoleCapture()
{
    SetPrintfConsoleCallback(g_PreviousConsole);
    delete g_Console;
    g_Console = nullptr;
}

std::string ConsoleCapture::Text() const
{
    return *g_Console;
}

namespace
{
std::vector<RecordedCall> g_Calls;
void* g_Real[kGLSlotCount];

template <typename T>
double AsDouble(T value)
{
    if constexpr (std::is_pointer_v<T>)
        return static_cast<double>(reinterpret_cast<uintptr_t>(value));
    else
        return static_cast<double>(value);
}

template <GLSlot S, typename R, typename... A>
struct ForwarderOf
{
    static R GL_APIENTRY Call(A... args)
    {
        RecordedCall call{S, {}};
        int index = 0;
        ((index < 6 ? (call.args[index++] = AsDouble(args), 0) : 0), ...);
        g_Calls.push_back(call);
        return reinterpret_cast<R(GL_APIENTRY*)(A...)>(g_Real[S])(args...);
    }
};

template <GLSlot S, typename R, typename... A>
void* MakeForwarder(R(GL_APIENTRY*)(A...))
{
    return reinterpret_cast<void*>(&ForwarderOf<S, R, A...>::Call);
}

#define NUVRA_TEST_FORWARD(name) {kGL_##name, MakeForwarder<kGL_##name>(&::gl##name)}
struct Forward
{
    GLSlot slot;
    void* function;
};
const Forward kForwards[] = {
    NUVRA_TEST_FORWARD(Enable),           NUVRA_TEST_FORWARD(Disable),
    NUVRA_TEST_FORWARD(BlendFuncSeparate), NUVRA_TEST_FORWARD(BlendEquationSeparate),
    NUVRA_TEST_FORWARD(BlendEquation),    NUVRA_TEST_FORWARD(ColorMask),
    NUVRA_TEST_FORWARD(DepthFunc),        NUVRA_TEST_FORWARD(DepthMask),
    NUVRA_TEST_FORWARD(PolygonOffset),    NUVRA_TEST_FORWARD(FrontFace),
    NUVRA_TEST_FORWARD(CullFace),         NUVRA_TEST_FORWARD(StencilFuncSeparate),
    NUVRA_TEST_FORWARD(StencilOpSeparate), NUVRA_TEST_FORWARD(StencilMask),
    NUVRA_TEST_FORWARD(ActiveTexture),    NUVRA_TEST_FORWARD(BindTexture),
    NUVRA_TEST_FORWARD(BindFramebuffer),  NUVRA_TEST_FORWARD(Viewport),
    NUVRA_TEST_FORWARD(Scissor),          NUVRA_TEST_FORWARD(Clear),
    NUVRA_TEST_FORWARD(TexImage2D),       NUVRA_TEST_FORWARD(TexStorage2D),
    NUVRA_TEST_FORWARD(CompressedTexImage2D), NUVRA_TEST_FORWARD(CompressedTexSubImage2D),
    NUVRA_TEST_FORWARD(TexSubImage2D),    NUVRA_TEST_FORWARD(FramebufferTexture2D),
    NUVRA_TEST_FORWARD(GenFramebuffers),  NUVRA_TEST_FORWARD(DrawBuffers),
    NUVRA_TEST_FORWARD(BufferData),       NUVRA_TEST_FORWARD(BufferSubData),
    NUVRA_TEST_FORWARD(GenBuffers),       NUVRA_TEST_FORWARD(DeleteBuffers),
    NUVRA_TEST_FORWARD(BindBufferBase),   NUVRA_TEST_FORWARD(GenVertexArrays),
    NUVRA_TEST_FORWARD(BlitFramebuffer),  NUVRA_TEST_FORWARD(DrawArrays),
    NUVRA_TEST_FORWARD(UseProgram),       NUVRA_TEST_FORWARD(GenRenderbuffers),
    NUVRA_TEST_FORWARD(CopyTexSubImage2D), NUVRA_TEST_FORWARD(BindSampler),
    NUVRA_TEST_FORWARD(Finish),
};
#undef NUVRA_TEST_FORWARD
} // namespace

CallRecorder::CallRecorder(GLDispatchGLES& dispatch) : m_Dispatch(dispatch)
{
    g_Calls.clear();
    for (const Forward& forward : kForwards)
    {
        g_Real[forward.slot] = m_Dispatch.slots[forward.slot];
        m_Dispatch.slots[forward.slot] = forward.function;
    }
}

CallRecorder::~CallRecorder()
{
    for (const Forward& forward : kForwards)
        m_Dispatch.slots[forward.slot] = g_Real[forward.slot];
    g_Calls.clear();
}

int CallRecorder::Count(GLSlot slot) const
{
    int count = 0;
    for (const RecordedCall& call : g_Calls)
        count += call.slot == slot ? 1 : 0;
    return count;
}

int CallRecorder::Total() const
{
    return static_cast<int>(g_Calls.size());
}

std::vector<RecordedCall> CallRecorder::CallsOf(GLSlot slot) const
{
    std::vector<RecordedCall> calls;
    for (const RecordedCall& call : g_Calls)
    {
        if (call.slot == slot)
            calls.push_back(call);
    }
    return calls;
}

void CallRecorder::Clear()
{
    g_Calls.clear();
}

namespace
{
std::vector<std::string> g_DrawKeys;
void* g_RealDraws[6] = {};
constexpr GLSlot kDrawSlots[6] = {kGL_DrawArrays, kGL_DrawArraysInstanced, kGL_DrawElements,
                                  kGL_DrawElementsInstanced, kGL_DrawElementsBaseVertex,
                                  kGL_DrawElementsInstancedBaseVertex};

void RecordDrawKey(GLenum mode, GLenum indexType, bool instanced)
{
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    std::string key = "program " + std::to_string(program) + " mode " + std::to_string(mode) + " index " +
                      std::to_string(indexType) + (instanced ? " instanced" : "");
    GLint inputs = 0;
    if (program != 0)
        glGetProgramiv(GLuint(program), GL_ACTIVE_ATTRIBUTES, &inputs);
    struct Array
    {
        GLint location, size, type, normalized, integer, stride, divisor, buffer;
        intptr_t offset;
    };
    std::vector<Array> arrays;
    std::vector<GLint> constants;
    for (GLint i = 0; i < inputs; ++i)
    {
        char name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(GLuint(program), GLuint(i), sizeof(name), nullptr, &size, &type, name);
        const GLint location = glGetAttribLocation(GLuint(program), name);
        if (location < 0)
            continue;
        GLint enabled = 0;
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        if (enabled == 0)
        {
            constants.push_back(location);
            continue;
        }
        Array a{location, 0, 0, 0, 0, 0, 0, 0, 0};
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_SIZE, &a.size);
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_TYPE, &a.type);
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &a.normalized);
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_INTEGER, &a.integer);
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_STRIDE, &a.stride);
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &a.divisor);
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &a.buffer);
        void* pointer = nullptr;
        glGetVertexAttribPointerv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        a.offset = reinterpret_cast<intptr_t>(pointer);
        arrays.push_back(a);
    }
    std::sort(arrays.begin(), arrays.end(), [](const Array& a, const Array& b) { return a.location < b.location; });
    std::sort(constants.begin(), constants.end());
    std::vector<GLint> buffers;
    for (const Array& a : arrays)
    {
        intptr_t first = a.offset;
        for (const Array& b : arrays)
            if (b.buffer == a.buffer && b.stride == a.stride)
                first = std::min(first, b.offset);
        const intptr_t relative = a.offset - first;
        const auto known = std::find(buffers.begin(), buffers.end(), a.buffer);
        const size_t ordinal = size_t(known - buffers.begin());
        if (known == buffers.end())
            buffers.push_back(a.buffer);
        key += " [" + std::to_string(a.location) + ": " + std::to_string(a.size) + "x" + std::to_string(a.type) +
               (a.normalized != 0 ? " norm" : "") + (a.integer != 0 ? " int" : "") + " stride " +
               std::to_string(a.stride) + " divisor " + std::to_string(a.divisor) + " at " +
               (relative < std::max<intptr_t>(a.stride, 1) ? std::to_string(relative) : std::string("own")) +
               " buffer " + std::to_string(ordinal) + "]";
    }
    for (GLint location : constants)
        key += " [" + std::to_string(location) + ": constant]";
    GLint framebuffer = 0, colorType = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    if (framebuffer != 0)
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &colorType);
    GLint blend[4] = {}, depthFunc = 0, depthMask = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &blend[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &blend[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blend[3]);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetIntegerv(GL_DEPTH_WRITEMASK, &depthMask);
    // The blend factors count only while blending is on, the depth function and write mask only
    // while the depth test is.
    key += " colour " + std::to_string(colorType) + " blend " +
           (glIsEnabled(GL_BLEND) ? std::to_string(blend[0]) + " " + std::to_string(blend[1]) + " " +
                                        std::to_string(blend[2]) + " " + std::to_string(blend[3])
                                  : std::string("off")) +
           " depth " +
           (glIsEnabled(GL_DEPTH_TEST) ? std::to_string(depthFunc) + " " + std::to_string(depthMask)
                                       : std::string("off")) +
           " stencil " + std::to_string(glIsEnabled(GL_STENCIL_TEST));
    g_DrawKeys.push_back(key);
}

template <int I, typename... A>
void CallRealDraw(A... args)
{
    using Function = void(GL_APIENTRY*)(A...);
    reinterpret_cast<Function>(g_RealDraws[I])(args...);
}

void GL_APIENTRY KeyDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    RecordDrawKey(mode, 0, false);
    CallRealDraw<0>(mode, first, count);
}
void GL_APIENTRY KeyDrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances)
{
    RecordDrawKey(mode, 0, true);
    CallRealDraw<1>(mode, first, count, instances);
}
void GL_APIENTRY KeyDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    RecordDrawKey(mode, type, false);
    CallRealDraw<2>(mode, count, type, indices);
}
void GL_APIENTRY KeyDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                          GLsizei instances)
{
    RecordDrawKey(mode, type, true);
    CallRealDraw<3>(mode, count, type, indices, instances);
}
void GL_APIENTRY KeyDrawElementsBaseVertex(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                           GLint baseVertex)
{
    RecordDrawKey(mode, type, false);
    CallRealDraw<4>(mode, count, type, indices, baseVertex);
}
void GL_APIENTRY KeyDrawElementsInstancedBaseVertex(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                                    GLsizei instances, GLint baseVertex)
{
    RecordDrawKey(mode, type, true);
    CallRealDraw<5>(mode, count, type, indices, instances, baseVertex);
}

void* const kKeyDraws[6] = {reinterpret_cast<void*>(&KeyDrawArrays), reinterpret_cast<void*>(&KeyDrawArraysInstanced),
                            reinterpret_cast<void*>(&KeyDrawElements),
                            reinterpret_cast<void*>(&KeyDrawElementsInstanced),
                            reinterpret_cast<void*>(&KeyDrawElementsBaseVertex),
                            reinterpret_cast<void*>(&KeyDrawElementsInstancedBaseVertex)};
} // namespace

DrawKeyRecorder::DrawKeyRecorder(GLDispatchGLES& dispatch) : m_Dispatch(dispatch)
{
    g_DrawKeys.clear();
    for (int i = 0; i < 6; ++i)
    {
        m_Saved[i] = m_Dispatch.slots[kDrawSlots[i]];
        g_RealDraws[i] = m_Saved[i];
        if (m_Saved[i] != nullptr)
            m_Dispatch.slots[kDrawSlots[i]] = kKeyDraws[i];
    }
}

DrawKeyRecorder::~DrawKeyRecorder()
{
    for (int i = 0; i < 6; ++i)
        m_Dispatch.slots[kDrawSlots[i]] = m_Saved[i];
    g_DrawKeys.clear();
}

const std::vector<std::string>& DrawKeyRecorder::Keys() const
{
    return g_DrawKeys;
}

std::vector<std::string> DrawKeyRecorder::KeysOf(GLuint program) const
{
    if (program == 0)
        return g_DrawKeys;
    const std::string prefix = "program " + std::to_string(program) + " ";
    std::vector<std::string> keys;
    for (const std::string& key : g_DrawKeys)
        if (key.compare(0, prefix.size(), prefix) == 0)
            keys.push_back(key);
    return keys;
}

void DrawKeyRecorder::Clear()
{
    g_DrawKeys.clear();
}

void ReadPixel(int x, int y, unsigned char rgba[4])
{
    // The device draws through the draw binding; an earlier test may have left the read binding
    // on another framebuffer.
    GLint draw = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    ReadPixelFrom(GLuint(draw), x, y, rgba);
}

void ReadPixelFrom(GLuint framebuffer, int x, int y, unsigned char rgba[4])
{
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
}

CubeGeometry MakeCubeGeometry()
{
    CubeGeometry cube;
    for (int face = 0; face < 6; ++face)
    {
        const float sign = face % 2 == 0 ? 1.0f : -1.0f;
        const int axis = face / 2;
        for (int corner = 0; corner < 4; ++corner)
        {
            const int k = sign > 0 ? corner : 3 - corner;
            float v[3];
            v[axis] = sign;
            v[(axis + 1) % 3] = (k == 1 || k == 2) ? 1.0f : -1.0f;
            v[(axis + 2) % 3] = k >= 2 ? 1.0f : -1.0f;
            cube.positions.emplace_back(v[0], v[1], v[2]);
            cube.uvs.emplace_back((k == 1 || k == 2) ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f);
        }
        const auto base = static_cast<uint16_t>(face * 4);
        for (int i : {0, 1, 2, 0, 2, 3})
            cube.indices.push_back(static_cast<uint16_t>(base + i));
    }
    return cube;
}
} // namespace gles_device_test
