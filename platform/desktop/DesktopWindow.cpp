#include "platform/desktop/DesktopWindow.h"

#include "platform/gles/EAGLContext.h"
#include "platform/ios/GameController.h"
#include "platform/ios/UIDevice.h"
#include "platform/ios/UITextInput.h"

#include <EGL/egl.h>
#include <SDL2/SDL.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace
{
SDL_Window* gWindow = nullptr;
SDL_GLContext gContext = nullptr;
DesktopDisplayLostHandler gDisplayLost = nullptr;
bool gWindowLost = false;
int64_t gDisplayErrors = 0;

// An X request that failed: a window or drawable gone is the player's window gone (another client
// destroyed it); the rest is counted. Xlib's own handler would end the process.
int OnXError(Display*, XErrorEvent* event)
{
    if (++gDisplayErrors == 1)
        std::fprintf(stderr, "desktop: the display refused a request (X error %d, request %d); later ones are only "
                             "counted\n",
                     event->error_code, event->request_code);
    if (event->error_code == BadWindow || event->error_code == BadDrawable)
        gWindowLost = true;
    return 0;
}

// The display's connection is gone: Xlib ends the process when this returns, so the handler
// ends the run the player's way first.
int OnXConnectionLost(Display*)
{
    std::fprintf(stderr, "desktop: the display's connection was lost\n");
    if (gDisplayLost != nullptr)
        gDisplayLost();
    std::_Exit(0);
}

void WindowPixelSize(int& width, int& height)
{
    width = 0;
    height = 0;
    if (gWindow != nullptr)
        SDL_GL_GetDrawableSize(gWindow, &width, &height);
}

bool Fail(std::string& error, const std::string& sentence)
{
    error = sentence;
    if (gContext != nullptr)
        SDL_GL_DeleteContext(gContext);
    if (gWindow != nullptr)
        SDL_DestroyWindow(gWindow);
    gContext = nullptr;
    gWindow = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}
} // namespace

std::string MissingDesktopDisplay(const char* (*environment)(const char* name))
{
    auto set = [environment](const char* name) {
        const char* value = environment(name);
        return value != nullptr && value[0] != 0;
    };
    if (set("DISPLAY") || set("WAYLAND_DISPLAY"))
        return std::string();
    return "-desktop needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

bool OpenDesktopWindow(int width, int height, const std::string& title, std::string& error)
{
    const std::string missing = MissingDesktopDisplay([](const char* name) -> const char* { return std::getenv(name); });
    if (!missing.empty())
    {
        error = missing;
        return false;
    }
    if (gWindow != nullptr)
    {
        error = "the desktop window is already open";
        return false;
    }
    // The GLES context comes from EGL on X11 too, so that the engine's contexts share its display.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // Mouse and touch screen stay apart: neither is made up from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The display the environment names, and no other driver (SDL_VIDEODRIVER still chooses).
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland != nullptr && wayland[0] != 0 ? "wayland,x11" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Fail(error, std::string("-desktop could not open a video driver: ") + SDL_GetError());
    // A window on a display only: SDL's off-screen and console drivers are no desktop.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "x11" && driver != "wayland")
        return Fail(error, "-desktop could not open the display named by DISPLAY or WAYLAND_DISPLAY (SDL found only the \"" +
                               driver + "\" video driver)");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    gWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (gWindow == nullptr)
        return Fail(error, std::string("-desktop could not open a window: ") + SDL_GetError());
    if (driver == "x11")
    {
        XSetErrorHandler(&OnXError);
        XSetIOErrorHandler(&OnXConnectionLost);
    }
    gContext = SDL_GL_CreateContext(gWindow);
    if (gContext == nullptr || SDL_GL_MakeCurrent(gWindow, gContext) != 0)
        return Fail(error, std::string("-desktop found no OpenGL ES 3 context on the display: ") + SDL_GetError());
    EAGLWindowTarget target;
    target.display = eglGetCurrentDisplay();
    target.surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint configId = 0;
    EGLint count = 0;
    EGLConfig config = nullptr;
    eglQueryContext(target.display, eglGetCurrentContext(), EGL_CONFIG_ID, &configId);
    const EGLint wanted[] = {EGL_CONFIG_ID, configId, EGL_NONE};
    if (target.display == EGL_NO_DISPLAY || target.surface == EGL_NO_SURFACE ||
        !eglChooseConfig(target.display, wanted, &config, 1, &count) || count < 1)
        return Fail(error, "-desktop found no EGL window surface on the display");
    target.config = config;
    target.swapInterval = 1;
    target.pixelSize = &WindowPixelSize;
    // SDL's own context stays, unused: the engine makes its contexts on the same display.
    SDL_GL_MakeCurrent(gWindow, nullptr);
    // Text input runs only while the keyboard is up (DesktopInput.h).
    SDL_StopTextInput();
    SetEAGLWindowTarget(target);
    // The keyboard is the desktop's own: it covers nothing of the window.
    SetKeyboardHeight(0);
    // Game controllers come and go while the player runs (none is no error).
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        GCController::setFrameworkPresent(true);
    const DesktopWindowSize size = GetDesktopWindowSize();
    const double scale = size.pointWidth > 0 ? static_cast<double>(size.pixelWidth) / size.pointWidth : 1.0;
    UIScreen::mainScreen().setScale(scale);
    return true;
}

bool IsDesktopWindowOpen()
{
    return gWindow != nullptr;
}

void SetDesktopWindowTitle(const std::string& title)
{
    if (gWindow != nullptr)
        SDL_SetWindowTitle(gWindow, title.c_str());
}

DesktopWindowSize GetDesktopWindowSize()
{
    DesktopWindowSize size;
    if (gWindow == nullptr)
        return size;
    SDL_GetWindowSize(gWindow, &size.pointWidth, &size.pointHeight);
    SDL_GL_GetDrawableSize(gWindow, &size.pixelWidth, &size.pixelHeight);
    return size;
}

uint32_t GetDesktopWindowId()
{
    return gWindow != nullptr ? SDL_GetWindowID(gWindow) : 0;
}

void SetDesktopDisplayLostHandler(DesktopDisplayLostHandler handler)
{
    gDisplayLost = handler;
}

bool DesktopWindowWasLost()
{
    return gWindowLost;
}
