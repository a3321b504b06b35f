/*
 * Creates OpenGL ES contexts on one process-wide EGL display and carries finished renderbuffers to
 * a window, to a pixel hook, or to neither. The first call that needs EGL fixes the display for
 * good: the installed window target's, otherwise a surfaceless one. Contexts are bound without a
 * surface, so frames are drawn into renderbuffers sized from a drawable. Presenting looks up the
 * bound renderbuffer, borrows the window surface for a letterboxed blit and swap, then reads the
 * pixels back if a hook is set. Process-wide state is atomic counters and flags plus the window
 * target, while the current context is tracked per thread.
 */
#include "platform/gles/EAGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>

namespace
{
double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The first two values are durations and gFirstPresentAt is a reading of the steady clock; -1
// marks a value not yet recorded.
std::atomic<double> gDisplaySeconds{-1.0};
std::atomic<double> gFirstContextSeconds{-1.0};
std::atomic<double> gFirstPresentAt{-1.0};
std::atomic<bool> gPresentedOnce{false};

struct EglDisplayState
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
};

// Returns the empty state unless every step succeeds, so a display other than EGL_NO_DISPLAY comes
// with a chosen config. Callers therefore test the display alone.
EglDisplayState OpenSurfacelessDisplay()
{
    EglDisplayState state;
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return state;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return state;
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                 EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as well.
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1)
        return state;
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return state;
    state.display = display;
    state.config = config;
    return state;
}

EAGLWindowTarget gWindow;
std::atomic<bool> gHasWindow{false};
std::atomic<int64_t> gWindowSwaps{0};
std::atomic<int64_t> gWindowSwapFailures{0};
std::atomic<bool> gWindowFailureReported{false};

// Counts every refused frame, but only the first caller to flip the flag prints. A window that
// keeps failing thus does not flood stderr at frame rate.
void NoteWindowFailure(const char* what)
{
    ++gWindowSwapFailures;
    if (!gWindowFailureReported.exchange(true))
        std::fprintf(stderr, "EAGLContext: a frame did not reach the window (%s, EGL error 0x%x); later ones are "
                             "only counted\n",
                     what, static_cast<unsigned>(eglGetError()));
}

// Opened once, thread-safely, and kept for the life of the process: the window's display when a
// window target is installed, else the surfaceless one.
const EglDisplayState& SharedDisplay()
{
    // The target is read only during this one initialisation, so a window installed afterwards
    // does not change the display or config. A failed opening is kept too and is not retried.
    static const EglDisplayState s_State = [] {
        const double start = SteadySeconds();
        EglDisplayState state;
        if (gHasWindow)
        {
            state.display = gWindow.display;
            state.config = gWindow.config;
            // Dropping the display here makes initWithAPI return null, just as a failed
            // surfaceless opening does.
            if (!eglBindAPI(EGL_OPENGL_ES_API))
                state.display = EGL_NO_DISPLAY;
        }
        else
            state = OpenSurfacelessDisplay();
        gDisplaySeconds = SteadySeconds() - start;
        return state;
    }();
    return s_State;
}

// Kept in step with EGL by setCurrentContext; PresentToWindow rebinds the same context and leaves
// this pointer alone.
thread_local EAGLContext* t_CurrentContext = nullptr;

// Draws the renderbuffer `name` into the window, letterboxed, and swaps; the context is current
// without a surface before and after.
void PresentToWindow(EGLContext context, GLuint name, int width, int height)
{
    const EglDisplayState& egl = SharedDisplay();
    const EGLSurface surface = static_cast<EGLSurface>(gWindow.surface);
    if (!eglMakeCurrent(egl.display, surface, surface, context))
    {
        NoteWindowFailure("the window surface could not be made current");
        return;
    }
    // The swap interval applies to the surface of the current context, so it can be set only after
    // the bind above. The flag limits this to one call per process.
    static std::atomic<bool> s_IntervalSet{false};
    if (!s_IntervalSet.exchange(true))
        eglSwapInterval(egl.display, gWindow.swapInterval);
    int windowWidth = 0;
    int windowHeight = 0;
    gWindow.pixelSize(windowWidth, windowHeight);
    const EAGLLetterbox box = FitFrameInWindow(width, height, windowWidth, windowHeight);
    GLint previousRead = 0;
    GLint previousDraw = 0;
    GLfloat previousClear[4] = {};
    GLboolean previousMask[4] = {};
    // The caller's bindings, clear colour, colour mask and scissor switch are saved here and put
    // back after the blit, so a present does not disturb the renderer's own state.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, previousClear);
    glGetBooleanv(GL_COLOR_WRITEMASK, previousMask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // An enabled scissor would clip both the clear and the blit, and a partial colour mask would
    // leave channels of the bars uncleared.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, name);
    // With the window surface bound, framebuffer 0 is the window's back buffer.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    // Clears the whole buffer, because the blit covers only the box and the remainder forms the
    // black bars.
    glClear(GL_COLOR_BUFFER_BIT);
    // A frame shown at its own size is copied pixel for pixel with GL_NEAREST; any scaling uses
    // GL_LINEAR.
    if (box.width > 0 && box.height > 0)
        glBlitFramebuffer(0, 0, width, height, box.x, box.y, box.x + box.width, box.y + box.height,
                          GL_COLOR_BUFFER_BIT, box.width == width && box.height == height ? GL_NEAREST : GL_LINEAR);
    // Deleting a bound framebuffer resets its binding to 0, so the previous bindings are restored
    // after this.
    glDeleteFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDraw));
    glClearColor(previousClear[0], previousClear[1], previousClear[2], previousClear[3]);
    glColorMask(previousMask[0], previousMask[1], previousMask[2], previousMask[3]);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    if (box.width <= 0 || box.height <= 0)
        NoteWindowFailure("the window has no pixels");
    else if (eglSwapBuffers(egl.display, surface))
        ++gWindowSwaps;
    else
        NoteWindowFailure("the swap failed");
    eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
}
} // namespace

// The flag is set after the target is stored, so a thread that sees the first installation through
// the flag also sees its fields. A target lacking a display, surface or size callback counts as no
// window.
void SetEAGLWindowTarget(const EAGLWindowTarget& target)
{
    gWindow = target;
    gHasWindow = target.display != nullptr && target.surface != nullptr && target.pixelSize != nullptr;
}

EAGLWindowTarget GetEAGLWindowTarget()
{
    return gWindow;
}

bool HasEAGLWindowTarget()
{
    return gHasWindow;
}

int64_t GetEAGLWindowSwapCount()
{
    return gWindowSwaps;
}

int64_t GetEAGLWindowSwapFailures()
{
    return gWindowSwapFailures;
}

// Compares the aspect ratios by cross-multiplying, which avoids fractions. A 960x640 frame in a
// 1920x1080 window gives across = 1228800 and down = 1036800, so the height is 1080, the width
// 1036800 / 640 = 1620, and x = 150 with y = 0. Equal ratios take the else branch and fill the
// window.
EAGLLetterbox FitFrameInWindow(int frameWidth, int frameHeight, int windowWidth, int windowHeight)
{
    EAGLLetterbox box;
    if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return box;
    // Wider window than frame: bars left and right; else above and below.
    const int64_t across = static_cast<int64_t>(windowWidth) * frameHeight;
    // Both products are 64-bit because two large int sizes can overflow 32 bits when multiplied.
    const int64_t down = static_cast<int64_t>(windowHeight) * frameWidth;
    if (across > down)
    {
        box.height = windowHeight;
        box.width = static_cast<int>(down / frameHeight);
    }
    else
    {
        box.width = windowWidth;
        box.height = static_cast<int>(across / frameWidth);
    }
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

void* EAGLSharegroup::AnyMember()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Members.empty() ? nullptr : m_Members.front();
}

void EAGLSharegroup::Add(void* context)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Members.push_back(context);
}

void EAGLSharegroup::Remove(void* context)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Members.erase(std::remove(m_Members.begin(), m_Members.end(), context), m_Members.end());
}

std::unique_ptr<EAGLContext> EAGLContext::initWithAPI(int api)
{
    return initWithAPI(api, nullptr);
}

std::unique_ptr<EAGLContext> EAGLContext::initWithAPI(int api,
                                                      const std::shared_ptr<EAGLSharegroup>& sharegroup)
{
    if (api != 2 && api != 3)
        return nullptr;
    const EglDisplayState& egl = SharedDisplay();
    if (egl.display == EGL_NO_DISPLAY)
        return nullptr;
    std::shared_ptr<EAGLSharegroup> group = sharegroup ? sharegroup : std::make_shared<EAGLSharegroup>();
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, api, EGL_NONE};
    // One live member is enough, since EGL sharing extends to every context already sharing with
    // it. A new group has none and starts with EGL_NO_CONTEXT.
    void* share = group->AnyMember();
    const double start = SteadySeconds();
    EGLContext context = eglCreateContext(egl.display, egl.config,
                                          share != nullptr ? static_cast<EGLContext>(share) : EGL_NO_CONTEXT,
                                          attributes);
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    double unset = -1.0;
    // The exchange succeeds only while the value is still -1, so later contexts leave the first
    // one's time in place. Opening the display is not included, as it finished before the timer
    // started.
    gFirstContextSeconds.compare_exchange_strong(unset, SteadySeconds() - start);
    group->Add(context);
    return std::unique_ptr<EAGLContext>(new EAGLContext(api, context, std::move(group)));
}

EAGLContext::EAGLContext(int api, void* context, std::shared_ptr<EAGLSharegroup> sharegroup)
    : m_Api(api), m_Context(context), m_Sharegroup(std::move(sharegroup))
{
}

EAGLContext::~EAGLContext()
{
    const EglDisplayState& egl = SharedDisplay();
    // Without this the thread's pointer would outlive the object.
    if (t_CurrentContext == this)
        setCurrentContext(nullptr);
    // The handle leaves the group before it is destroyed, so a context created later is not asked
    // to share with a dead one.
    m_Sharegroup->Remove(m_Context);
    eglDestroyContext(egl.display, static_cast<EGLContext>(m_Context));
}

EAGLContext* EAGLContext::currentContext()
{
    return t_CurrentContext;
}

bool EAGLContext::setCurrentContext(EAGLContext* context)
{
    const EglDisplayState& egl = SharedDisplay();
    // Without a display no context can exist, so clearing the current one trivially succeeds and
    // anything else fails.
    if (egl.display == EGL_NO_DISPLAY)
        return context == nullptr;
    EGLContext handle = context != nullptr ? static_cast<EGLContext>(context->m_Context) : EGL_NO_CONTEXT;
    if (!eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, handle))
        return false;
    t_CurrentContext = context;
    return true;
}

bool EAGLContext::renderbufferStorage(uint32_t target, const EAGLDrawable* drawable)
{
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    if (bound == 0)
        return false;
    const uint32_t name = static_cast<uint32_t>(bound);
    if (drawable == nullptr)
    {
        glRenderbufferStorage(target, GL_RGBA8, 0, 0);
        m_Drawables.erase(name);
        return true;
    }
    // The size is read once, here: a drawable that changes size needs another call. The map stores
    // the pointer without owning it.
    glRenderbufferStorage(target, GL_RGBA8, drawable->PixelWidth(), drawable->PixelHeight());
    m_Drawables[name] = drawable;
    return true;
}

// Needs this context current on the calling thread, because the binding is queried from the
// current one while the drawable is looked up in this object.
bool EAGLContext::presentRenderbuffer(uint32_t target)
{
    (void)target;
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    auto found = m_Drawables.find(static_cast<uint32_t>(bound));
    if (bound == 0 || found == m_Drawables.end())
        return false;
    // Counted before anything is shown, so a frame the window refuses is still a present.
    ++m_PresentCount;
    if (!gPresentedOnce.exchange(true))
    {
        // Waits for the GPU so that the recorded moment is when the first frame was really drawn,
        // not merely submitted.
        glFinish();
        gFirstPresentAt = SteadySeconds();
    }
    GLint width = 0;
    GLint height = 0;
    if (m_PresentHook == nullptr && !gHasWindow)
    {
        // Nothing reads the frame back or swaps it, yet the frame is over: submit its commands,
        // or a renderer that batches them until a flush keeps every frame's commands (and the
        // storage they hold) queued, frame after frame.
        glFlush();
        return true;
    }
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    if (gHasWindow)
        PresentToWindow(static_cast<EGLContext>(m_Context), static_cast<GLuint>(bound), width, height);
    if (m_PresentHook == nullptr)
        return true;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);

    GLint previousRead = 0;
    GLint previousPack = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousPack);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              static_cast<GLuint>(bound));
    // Rows must be packed without padding to fit the buffer: with an alignment of 8, a 3-pixel row
    // of 12 bytes would take 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // An empty renderbuffer skips the read, but the hook still runs with the zero size.
    if (!pixels.empty())
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, previousPack);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
    glDeleteFramebuffers(1, &framebuffer);

    // Runs on the presenting thread; the pixels live only until the hook returns, so a hook that
    // needs them longer must copy them.
    m_PresentHook(this, width, height, pixels.data(), m_PresentUserData);
    return true;
}

void EAGLContext::setPresentHook(EAGLPresentHook hook, void* userData)
{
    m_PresentHook = hook;
    m_PresentUserData = userData;
}

EAGLStartTimes GetEAGLStartTimes()
{
    EAGLStartTimes times;
    times.displaySeconds = gDisplaySeconds;
    times.firstContextSeconds = gFirstContextSeconds;
    times.firstPresentAt = gFirstPresentAt;
    return times;
}

EAGLContext* GetCurrentGLContext()
{
    return EAGLContext::currentContext();
}
