/*
 * Builds the GL context, framebuffer and dispatch on first use and hands them to the tests, and
 * lets a test watch console output and GL calls. A recorded call goes from the dispatch's slot to
 * a forwarder, which logs it in g_Calls and then calls the entry point kept in g_Real. The console
 * callback and the forwarders are plain functions without an object to refer to, so their state
 * lives in file-level variables. For that reason one ConsoleCapture and one GLCallRecorder may be
 * alive at a time.
 */
#include "tests/engine/gfx/gles/GLTestSupport.h"

#include "engine/gfx/device/GfxDevice.h"
#include "platform/gles/EAGLContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace gles_test
{
namespace
{
// Members are destroyed in reverse order, so the dispatch goes before the context it was
// initialised on. Keep the context declared first.
struct SharedGL
{
    std::unique_ptr<EAGLContext> context;
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    std::unique_ptr<GLDispatchGLES> dispatch;
};

// Installed while Init runs, so that its output is dropped.
int DiscardGLConsole(int, const char*, va_list)
{
    return 0;
}

// The function-local static runs its initialiser once, on the first call, and the context becomes
// current on the thread that makes that call.
SharedGL& Shared()
{
    static SharedGL s_Shared = [] {
        SharedGL shared;
        shared.context = EAGLContext::initWithAPI(3);
        if (shared.context == nullptr || !EAGLContext::setCurrentContext(shared.context.get()))
        {
            // Ends the whole executable, because no test that uses the dispatch could go on
            // without a context.
            std::fprintf(stderr, "no GL context\n");
            std::abort();
        }
        glGenRenderbuffers(1, &shared.renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, shared.renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 64, 64);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &shared.framebuffer);
        // The framebuffer is bound before Init runs, as a surfaceless context offers no usable
        // framebuffer of its own.
        glBindFramebuffer(GL_FRAMEBUFFER, shared.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, shared.renderbuffer);
        shared.dispatch = std::make_unique<GLDispatchGLES>();
        // The driver lines and the extension list stay off the test log.
        const PrintfConsoleCallback previous = GetPrintfConsoleCallback();
        SetPrintfConsoleCallback(&DiscardGLConsole);
        shared.dispatch->Init(2);
        // Put back as soon as Init is done, so later output reaches the callback that was there
        // before.
        SetPrintfConsoleCallback(previous);
        // The render-texture format tests leave framebuffer 0 bound.
        glBindFramebuffer(GL_FRAMEBUFFER, shared.framebuffer);
        shared.dispatch->ResetState();
        // The struct is moved out, but the context and dispatch stay at their heap addresses, so
        // pointers to them remain valid.
        return shared;
    }();
    return s_Shared;
}

// Points at the captured texts while a ConsoleCapture lives and is null otherwise.
std::vector<std::string>* g_Pieces = nullptr;

int CaptureConsole(int, const char* format, va_list args)
{
    char buffer[4096];
    // Formats into a fixed buffer: a text longer than 4095 characters is cut there, with the last
    // byte kept for the terminator.
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (g_Pieces != nullptr)
        g_Pieces->push_back(buffer);
    return 0;
}

// The log the forwarders append to, in call order. It has no lock, so recorded calls are expected
// from one thread at a time.
std::vector<GLCall> g_Calls;
// The entry points the forwarders pass their calls on to, indexed by slot and filled when a
// recorder is constructed.
void* g_Real[kGLSlotCount];

// Widens GL's unsigned enums, names and masks to the recorded type. Where long has 64 bits, a mask
// of 0xFFFFFFFF is kept as 4294967295 and not as -1.
long L(unsigned value)
{
    return static_cast<long>(value);
}

// Gives the stored pointer its function type back. Callers take F from GL's own prototype with
// decltype, and the slot must belong to that same function.
template <typename F>
F Real(GLSlot slot)
{
    return reinterpret_cast<F>(g_Real[slot]);
}

// Arguments that are not given stay 0, so in the log a 0 can mean either a real zero or a value
// that was not recorded.
void Record(GLSlot slot, long a = 0, long b = 0, long c = 0, long d = 0, long e = 0, long f = 0)
{
    g_Calls.push_back(GLCall{slot, {a, b, c, d, e, f}});
}

// The pattern for the forwarders below: same signature and calling convention as the real
// function, since the dispatch calls it through the slot as if it were that function; log first,
// then make the real call.
void GL_APIENTRY FwdEnable(GLenum cap)
{
    Record(kGL_Enable, L(cap));
    Real<decltype(&glEnable)>(kGL_Enable)(cap);
}
void GL_APIENTRY FwdDisable(GLenum cap)
{
    Record(kGL_Disable, L(cap));
    Real<decltype(&glDisable)>(kGL_Disable)(cap);
}
void GL_APIENTRY FwdBindFramebuffer(GLenum target, GLuint name)
{
    Record(kGL_BindFramebuffer, L(target), L(name));
    Real<decltype(&glBindFramebuffer)>(kGL_BindFramebuffer)(target, name);
}
void GL_APIENTRY FwdCullFace(GLenum face)
{
    Record(kGL_CullFace, L(face));
    Real<decltype(&glCullFace)>(kGL_CullFace)(face);
}
void GL_APIENTRY FwdStencilFuncSeparate(GLenum face, GLenum func, GLint ref, GLuint mask)
{
    Record(kGL_StencilFuncSeparate, L(face), L(func), ref, L(mask));
    Real<decltype(&glStencilFuncSeparate)>(kGL_StencilFuncSeparate)(face, func, ref, mask);
}
void GL_APIENTRY FwdStencilOpSeparate(GLenum face, GLenum fail, GLenum depthFail, GLenum pass)
{
    Record(kGL_StencilOpSeparate, L(face), L(fail), L(depthFail), L(pass));
    Real<decltype(&glStencilOpSeparate)>(kGL_StencilOpSeparate)(face, fail, depthFail, pass);
}
void GL_APIENTRY FwdStencilMask(GLuint mask)
{
    Record(kGL_StencilMask, L(mask));
    Real<decltype(&glStencilMask)>(kGL_StencilMask)(mask);
}
void GL_APIENTRY FwdBlendFuncSeparate(GLenum srcColor, GLenum dstColor, GLenum srcAlpha, GLenum dstAlpha)
{
    Record(kGL_BlendFuncSeparate, L(srcColor), L(dstColor), L(srcAlpha), L(dstAlpha));
    Real<decltype(&glBlendFuncSeparate)>(kGL_BlendFuncSeparate)(srcColor, dstColor, srcAlpha, dstAlpha);
}
void GL_APIENTRY FwdBlendEquationSeparate(GLenum color, GLenum alpha)
{
    Record(kGL_BlendEquationSeparate, L(color), L(alpha));
    Real<decltype(&glBlendEquationSeparate)>(kGL_BlendEquationSeparate)(color, alpha);
}
void GL_APIENTRY FwdBlendEquation(GLenum equation)
{
    Record(kGL_BlendEquation, L(equation));
    Real<decltype(&glBlendEquation)>(kGL_BlendEquation)(equation);
}
// The log holds integers, so the four floats are not recorded. Tests can count these calls but not
// read the colour from them; glClearDepthf below is treated the same way.
void GL_APIENTRY FwdClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    Record(kGL_ClearColor);
    Real<decltype(&glClearColor)>(kGL_ClearColor)(r, g, b, a);
}
void GL_APIENTRY FwdClearDepthf(GLfloat depth)
{
    Record(kGL_ClearDepthf);
    Real<decltype(&glClearDepthf)>(kGL_ClearDepthf)(depth);
}
void GL_APIENTRY FwdClearStencil(GLint stencil)
{
    Record(kGL_ClearStencil, stencil);
    Real<decltype(&glClearStencil)>(kGL_ClearStencil)(stencil);
}
void GL_APIENTRY FwdClear(GLbitfield bits)
{
    Record(kGL_Clear, L(bits));
    Real<decltype(&glClear)>(kGL_Clear)(bits);
}
// The offset is a byte offset into the bound index buffer passed as a pointer, so it is recorded
// as a number.
void GL_APIENTRY FwdDrawElements(GLenum mode, GLsizei count, GLenum type, const void* offset)
{
    Record(kGL_DrawElements, L(mode), count, L(type), reinterpret_cast<long>(offset));
    Real<decltype(&glDrawElements)>(kGL_DrawElements)(mode, count, type, offset);
}
void GL_APIENTRY FwdDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* offset, GLsizei n)
{
    Record(kGL_DrawElementsInstanced, L(mode), count, L(type), reinterpret_cast<long>(offset), n);
    Real<decltype(&glDrawElementsInstanced)>(kGL_DrawElementsInstanced)(mode, count, type, offset, n);
}
// The base vertex is recorded at index 4 here. In the instanced form below, index 4 is the
// instance count and the base vertex moves to index 5.
void GL_APIENTRY FwdDrawElementsBaseVertex(GLenum mode, GLsizei count, GLenum type, const void* offset, GLint base)
{
    Record(kGL_DrawElementsBaseVertex, L(mode), count, L(type), reinterpret_cast<long>(offset), base);
    Real<decltype(&glDrawElementsBaseVertex)>(kGL_DrawElementsBaseVertex)(mode, count, type, offset, base);
}
void GL_APIENTRY FwdDrawElementsInstancedBaseVertex(GLenum mode, GLsizei count, GLenum type, const void* offset,
                                                    GLsizei n, GLint base)
{
    Record(kGL_DrawElementsInstancedBaseVertex, L(mode), count, L(type), reinterpret_cast<long>(offset), n, base);
    Real<decltype(&glDrawElementsInstancedBaseVertex)>(kGL_DrawElementsInstancedBaseVertex)(mode, count, type,
                                                                                            offset, n, base);
}
// Ten arguments do not fit into six places, so the near corners are left out. A blit from 100 by
// 100 to 50 by 50 is recorded as 100, 100, 50, 50, mask, filter.
void GL_APIENTRY FwdBlitFramebuffer(GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, GLint dx1,
                                    GLint dy1, GLbitfield mask, GLenum filter)
{
    Record(kGL_BlitFramebuffer, sx1, sy1, dx1, dy1, L(mask), L(filter));
    Real<decltype(&glBlitFramebuffer)>(kGL_BlitFramebuffer)(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter);
}
void GL_APIENTRY FwdReadBuffer(GLenum buffer)
{
    Record(kGL_ReadBuffer, L(buffer));
    Real<decltype(&glReadBuffer)>(kGL_ReadBuffer)(buffer);
}
void GL_APIENTRY FwdUseProgram(GLuint program)
{
    Record(kGL_UseProgram, L(program));
    Real<decltype(&glUseProgram)>(kGL_UseProgram)(program);
}
void GL_APIENTRY FwdAttachShader(GLuint program, GLuint shader)
{
    Record(kGL_AttachShader, L(program), L(shader));
    Real<decltype(&glAttachShader)>(kGL_AttachShader)(program, shader);
}

// Pairs a slot with its replacement. The function must record and call that same slot, or the call
// would be logged or passed on under another entry point.
struct Forwarder
{
    GLSlot slot;
    void* function;
};

// The slots that can be recorded. A slot missing here keeps its real entry point, so its Count
// stays 0 however often it is called; a new forwarder has to be added here to take effect.
const Forwarder kForwarders[] = {
    {kGL_Enable, reinterpret_cast<void*>(&FwdEnable)},
    {kGL_Disable, reinterpret_cast<void*>(&FwdDisable)},
    {kGL_BindFramebuffer, reinterpret_cast<void*>(&FwdBindFramebuffer)},
    {kGL_CullFace, reinterpret_cast<void*>(&FwdCullFace)},
    {kGL_StencilFuncSeparate, reinterpret_cast<void*>(&FwdStencilFuncSeparate)},
    {kGL_StencilOpSeparate, reinterpret_cast<void*>(&FwdStencilOpSeparate)},
    {kGL_BlendFuncSeparate, reinterpret_cast<void*>(&FwdBlendFuncSeparate)},
    {kGL_BlendEquationSeparate, reinterpret_cast<void*>(&FwdBlendEquationSeparate)},
    {kGL_BlendEquation, reinterpret_cast<void*>(&FwdBlendEquation)},
    {kGL_StencilMask, reinterpret_cast<void*>(&FwdStencilMask)},
    {kGL_ClearColor, reinterpret_cast<void*>(&FwdClearColor)},
    {kGL_ClearDepthf, reinterpret_cast<void*>(&FwdClearDepthf)},
    {kGL_ClearStencil, reinterpret_cast<void*>(&FwdClearStencil)},
    {kGL_Clear, reinterpret_cast<void*>(&FwdClear)},
    {kGL_DrawElements, reinterpret_cast<void*>(&FwdDrawElements)},
    {kGL_DrawElementsInstanced, reinterpret_cast<void*>(&FwdDrawElementsInstanced)},
    {kGL_DrawElementsBaseVertex, reinterpret_cast<void*>(&FwdDrawElementsBaseVertex)},
    {kGL_DrawElementsInstancedBaseVertex, reinterpret_cast<void*>(&FwdDrawElementsInstancedBaseVertex)},
    {kGL_BlitFramebuffer, reinterpret_cast<void*>(&FwdBlitFramebuffer)},
    {kGL_ReadBuffer, reinterpret_cast<void*>(&FwdReadBuffer)},
    {kGL_UseProgram, reinterpret_cast<void*>(&FwdUseProgram)},
    {kGL_AttachShader, reinterpret_cast<void*>(&FwdAttachShader)},
};
} // namespace

GLDispatchGLES& Dispatch()
{
    return *Shared().dispatch;
}

// The new level stays in force for the tests that run afterwards, so a caller that changes it
// should initialise again at the level they expect.
void ReinitDispatch(int level)
{
    SharedGL& shared = Shared();
    glBindFramebuffer(GL_FRAMEBUFFER, shared.framebuffer);
    shared.dispatch->Init(level);
    // Bound a second time because Init leaves framebuffer 0 bound.
    glBindFramebuffer(GL_FRAMEBUFFER, shared.framebuffer);
    shared.dispatch->ResetState();
}

GLuint MainFramebuffer()
{
    return Shared().framebuffer;
}

// The previous callback is read in the initialiser list, before it is replaced. The static list is
// shared by all captures and emptied here, so a new capture starts without the texts of an earlier
// one.
ConsoleCapture::ConsoleCapture() : m_Previous(GetPrintfConsoleCallback())
{
    static std::vector<std::string> s_Pieces;
    s_Pieces.clear();
    g_Pieces = &s_Pieces;
    SetPrintfConsoleCallback(&CaptureConsole);
}

ConsoleCapture::~ConsoleCapture()
{
    // The callback is taken out before the list pointer is cleared, so nothing is sent to the
    // capture once it has ended.
    SetPrintfConsoleCallback(m_Previous);
    g_Pieces = nullptr;
}

// Refers to the live list, which grows as more is printed and is emptied by the next capture. Copy
// it to keep the texts.
const std::vector<std::string>& ConsoleCapture::Pieces() const
{
    return *g_Pieces;
}

// Joins the pieces without a separator, so a message printed in several calls can be found as a
// whole: "GL " followed by "ES" matches "GL ES".
std::string ConsoleCapture::Text() const
{
    std::string text;
    for (const std::string& piece : *g_Pieces)
        text += piece;
    return text;
}

// Must not be constructed while another recorder holds the same dispatch: g_Real would then
// receive the forwarders themselves, and each would call itself without end.
GLCallRecorder::GLCallRecorder(GLDispatchGLES& dispatch) : m_Dispatch(dispatch)
{
    for (int slot = 0; slot < kGLSlotCount; ++slot)
    {
        // Two copies are kept: m_Saved for putting the slots back, and g_Real for the forwarders,
        // which cannot reach this object.
        m_Saved[slot] = dispatch.slots[slot];
        g_Real[slot] = dispatch.slots[slot];
    }
    for (const Forwarder& forwarder : kForwarders)
    {
        // An empty slot stays empty, so code that tests a slot for null still sees the entry point
        // as missing.
        if (dispatch.slots[forwarder.slot] != nullptr)
            dispatch.slots[forwarder.slot] = forwarder.function;
    }
    g_Calls.clear();
}

// Writes back all slots, not just the replaced ones, so a change made to any slot during the
// recorder's life is undone as well.
GLCallRecorder::~GLCallRecorder()
{
    for (int slot = 0; slot < kGLSlotCount; ++slot)
        m_Dispatch.slots[slot] = m_Saved[slot];
    g_Calls.clear();
}

// Returns the live log, which changes with further calls and with Clear.
const std::vector<GLCall>& GLCallRecorder::Calls() const
{
    return g_Calls;
}

int GLCallRecorder::Count(GLSlot slot) const
{
    int count = 0;
    for (const GLCall& call : g_Calls)
        count += call.slot == slot ? 1 : 0;
    return count;
}

// Returns copies, so the result stays valid after the log is cleared.
std::vector<GLCall> GLCallRecorder::CallsOf(GLSlot slot) const
{
    std::vector<GLCall> calls;
    for (const GLCall& call : g_Calls)
    {
        if (call.slot == slot)
            calls.push_back(call);
    }
    return calls;
}

// Empties the log but leaves the forwarders in place, so counting goes on from zero.
void GLCallRecorder::Clear()
{
    g_Calls.clear();
}
} // namespace gles_test
