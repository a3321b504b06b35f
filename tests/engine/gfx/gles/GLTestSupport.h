// Shared by the OpenGL ES layer tests: the one GL context of the test executable (with a 64x64
// RGBA8 framebuffer bound, since a surfaceless context has no default one) and the dispatch
// initialised on it at level 2; console capture; and counting forwarders that stand in for the
// dispatch's slots, record each call and pass it on to the real entry point.
#pragma once

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/gles/GLDispatchGLES.h"
#include "engine/gfx/gles/GLEntryPoints.h"

#include <GLES3/gl32.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace gles_test
{
// The test executable's dispatch; its context is current on the main thread.
GLDispatchGLES& Dispatch();
// Initialises the shared dispatch again at a level (the capability record follows).
void ReinitDispatch(int level);
// The framebuffer bound before Init.
GLuint MainFramebuffer();

// Everything printed to the console while it lives, one entry per printed text.
class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<std::string>& Pieces() const;
    std::string Text() const;
    bool Contains(const std::string& part) const { return Text().find(part) != std::string::npos; }

private:
    PrintfConsoleCallback m_Previous;
};

// One recorded GL call: the entry point's slot and up to six integer arguments.
struct GLCall
{
    GLSlot slot;
    long args[6];
};

// Puts counting forwarders into the dispatch's slots while it lives (and the real entry points
// back afterwards); every call through a replaced slot is recorded, then made.
class GLCallRecorder
{
public:
    explicit GLCallRecorder(GLDispatchGLES& dispatch);
    ~GLCallRecorder();
    GLCallRecorder(const GLCallRecorder&) = delete;
    GLCallRecorder& operator=(const GLCallRecorder&) = delete;

    const std::vector<GLCall>& Calls() const;
    int Count(GLSlot slot) const;
    // The calls through one slot, in order.
    std::vector<GLCall> CallsOf(GLSlot slot) const;
    void Clear();

private:
    GLDispatchGLES& m_Dispatch;
    void* m_Saved[kGLSlotCount];
};
} // namespace gles_test
