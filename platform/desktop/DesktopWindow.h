// The desktop form of the device's main screen: one SDL2 window (X11 or Wayland) sized in points
// like the device's screen, with an OpenGL ES 3 context on SDL's EGL display. Opening it installs
// the window as the target of every present (platform/gles/EAGLContext.h: the frame is drawn
// into the window letterboxed and swapped with swap interval 1, so the frame loop runs on the
// window's swap) and makes the window the main screen: its size in points, and its drawable size
// over its size in points as the screen's scale. Main thread only.
#pragma once

#include <cstdint>
#include <string>

struct DesktopWindowSize
{
    int pointWidth = 0;
    int pointHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// What a desktop window needs before anything else runs: a display to open. Empty when there is
// one; else one sentence naming what is missing (no DISPLAY or WAYLAND_DISPLAY in the
// environment). `environment` answers getenv's question (tests give their own).
std::string MissingDesktopDisplay(const char* (*environment)(const char* name));

// Opens the window of `width` x `height` points titled `title`, its GL context and the present
// target. False with one sentence in `error` (no display, no video driver SDL can open, no
// OpenGL ES 3 context on it). Once per process.
bool OpenDesktopWindow(int width, int height, const std::string& title, std::string& error);
bool IsDesktopWindowOpen();
void SetDesktopWindowTitle(const std::string& title);
// The window's current size; all zero when no window is open.
DesktopWindowSize GetDesktopWindowSize();
// SDL's id of the window (0 without one): events for another id are not this window's.
uint32_t GetDesktopWindowId();

// The display went away under the player (its connection lost): the handler ends the run as a
// terminate does (it must not return; if it does, the process ends with status 0 at once).
using DesktopDisplayLostHandler = void (*)();
void SetDesktopDisplayLostHandler(DesktopDisplayLostHandler handler);
// Another client destroyed the window: the next events' pump closes it as a terminate.
bool DesktopWindowWasLost();
