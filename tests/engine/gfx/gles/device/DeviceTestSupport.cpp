#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "platform/gles/EAGLContext.h"

#include <gtest/gtest.h>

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
