// `EAGLContext`: the platform's OpenGL ES rendering context, here a Mesa EGL context on the
// surfaceless platform. Every context of the process uses one EGL display (opened on first use
// and kept for the life of the process) and one config (pbuffer-capable, OpenGL ES 3, RGBA8 with
// 24-bit depth and 8-bit stencil). A surfaceless context has no default framebuffer: rendering
// goes to framebuffer objects, and the host's view gives its colour renderbuffer storage through
// `renderbufferStorage` with an `EAGLDrawable` that tells the pixel size.
//
// The current context is per thread (`currentContext` / `setCurrentContext`). Contexts made
// with a sharegroup share GL objects with every other context of that group. Creating and
// destroying contexts is safe from any thread; one context is current on at most one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class EAGLContext;

// How the process's graphics started, in seconds of the steady clock (-1 while not yet
// happened): opening the EGL display (Mesa loads its driver there), making the first context,
// and the moment the first present of any context ended. The first present waits until the
// frame it presents is drawn (later ones do not wait).
struct EAGLStartTimes
{
    double displaySeconds = -1.0;
    double firstContextSeconds = -1.0;
    double firstPresentAt = -1.0;
};
// Safe from any thread.
EAGLStartTimes GetEAGLStartTimes();

// The surface a colour renderbuffer presents to: the host's layer implements it.
class EAGLDrawable
{
public:
    virtual ~EAGLDrawable() = default;
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
};

// The contexts that share GL objects. Keeps the EGL contexts of its live members.
class EAGLSharegroup
{
public:
    EAGLSharegroup() = default;
    EAGLSharegroup(const EAGLSharegroup&) = delete;
    EAGLSharegroup& operator=(const EAGLSharegroup&) = delete;

private:
    friend class EAGLContext;
    void* AnyMember();
    void Add(void* context);
    void Remove(void* context);

    std::mutex m_Mutex;
    std::vector<void*> m_Members;
};

// Receives the pixels of a presented renderbuffer: tightly packed RGBA8 rows, bottom row first.
using EAGLPresentHook = void (*)(EAGLContext* context, int width, int height,
                                 const uint8_t* pixels, void* userData);

class EAGLContext
{
public:
    // API 2 (OpenGL ES 2) or 3 (OpenGL ES 3); null for any other API or when EGL fails.
    static std::unique_ptr<EAGLContext> initWithAPI(int api);
    // The same, sharing GL objects with the given group (a null group starts a new one).
    static std::unique_ptr<EAGLContext> initWithAPI(int api,
                                                    const std::shared_ptr<EAGLSharegroup>& sharegroup);
    ~EAGLContext();
    EAGLContext(const EAGLContext&) = delete;
    EAGLContext& operator=(const EAGLContext&) = delete;

    int API() const { return m_Api; }
    const std::shared_ptr<EAGLSharegroup>& sharegroup() const { return m_Sharegroup; }

    // The context current on the calling thread, or null.
    static EAGLContext* currentContext();
    // Makes the context (or none, for null) current on the calling thread; false when EGL
    // refuses, and then the thread's current context is unchanged.
    static bool setCurrentContext(EAGLContext* context);

    // Gives the renderbuffer bound to `target` GL_RGBA8 storage of the drawable's pixel size and
    // ties it to the drawable; a null drawable detaches the renderbuffer (its storage is
    // released). The context must be current. False without a bound renderbuffer.
    bool renderbufferStorage(uint32_t target, const EAGLDrawable* drawable);
    // Presents the renderbuffer bound to `target`: counts the present and, with a hook
    // installed, reads the renderbuffer back and hands its pixels to the hook. False when the
    // bound renderbuffer has no drawable.
    bool presentRenderbuffer(uint32_t target);

    int presentCount() const { return m_PresentCount; }
    void setPresentHook(EAGLPresentHook hook, void* userData);

    // The EGL context handle.
    void* eglContext() const { return m_Context; }

private:
    EAGLContext(int api, void* context, std::shared_ptr<EAGLSharegroup> sharegroup);

    int m_Api;
    void* m_Context;
    std::shared_ptr<EAGLSharegroup> m_Sharegroup;
    // Renderbuffer name -> the drawable that gave it storage.
    std::unordered_map<uint32_t, const EAGLDrawable*> m_Drawables;
    int m_PresentCount = 0;
    EAGLPresentHook m_PresentHook = nullptr;
    void* m_PresentUserData = nullptr;
};

// A window that presented frames are shown in (the desktop host's): the EGL display its surface
// belongs to (every context of the process is made on it in place of the surfaceless one), the
// config of that surface and the surface itself. Each present then also draws the renderbuffer
// into the window, scaled to fit and centred with black bars (never stretched), and swaps it
// with the swap interval given. Install before the first context is made; the window's pixel size
// is asked at every present. Null callbacks are not allowed.
struct EAGLWindowTarget
{
    void* display = nullptr;
    void* config = nullptr;
    void* surface = nullptr;
    int swapInterval = 1;
    // The window's drawable size in pixels.
    void (*pixelSize)(int& width, int& height) = nullptr;
};
void SetEAGLWindowTarget(const EAGLWindowTarget& target);
bool HasEAGLWindowTarget();
// The target last installed (its surface null when none); a target without a surface turns the
// window's presents off, the display staying the window's.
EAGLWindowTarget GetEAGLWindowTarget();
// Presents that reached the window (swapped), and those the window refused (a swap that failed,
// a window of no pixels): each refusal is also one line on stderr, the first time only.
int64_t GetEAGLWindowSwapCount();
int64_t GetEAGLWindowSwapFailures();
// The letterbox of a frame of `frameWidth` x `frameHeight` in a window of `windowWidth` x
// `windowHeight` pixels: the largest rectangle of the frame's aspect that fits, centred. All zero
// when either size is empty.
struct EAGLLetterbox
{
    int x = 0, y = 0, width = 0, height = 0;
};
EAGLLetterbox FitFrameInWindow(int frameWidth, int frameHeight, int windowWidth, int windowHeight);

// The context current on the calling thread, as `EAGLContext::currentContext` answers; no side
// effect.
EAGLContext* GetCurrentGLContext();
