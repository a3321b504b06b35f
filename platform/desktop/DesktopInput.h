// The desktop window's events as the device's system would hand them over:
// - the left mouse button is finger 0 (down began, motion while held moved, up ended; leaving the
//   window while held, or the window losing focus, cancels it), each finger of a touch screen a
//   touch of its own (ids 1 to 127 while down), at the window's points scaled to the main
//   screen's points (the frame is letterboxed in the window); tap counts by the system's rule:
//   a press within `kDesktopTapSeconds` and `kDesktopTapDistance` points of the end of the
//   previous tap counts one more, any other press 1;
// - focus lost: will resign active; focus gained: did become active; minimised: will resign
//   active (when active) then did enter background; restored: will enter foreground (then did
//   become active while the window has focus); closing the window or the session quitting:
//   terminate;
// - while a control is first responder (the on-screen keyboard is up) text input runs over its
//   area: typed text goes to it, Backspace deletes its last character, the input method's
//   compose text shows after the text until it is committed or dropped, Return presses Done,
//   Escape Cancel;
// - game controllers are the GameController framework's (present from the window's opening):
//   each connection adds a controller, each disconnection takes it out; buttons and sticks are
//   its elements (the sticks' y up, the triggers buttons past half-way, start its pause);
// - every physical key goes to the key handler as the engine's key code; F12 also takes a
//   screenshot of the next presented frame ("screenshot-<n>.png" in the documents folder, from
//   1), as the scenario's screenshot line does.
// The keyboard's coming up and going down are one line each on standard output.
// Events of another window, fingers that are not down, text beyond the field's bound: dropped,
// each kind reported once on stderr and counted. Main thread only.
#pragma once

#include <cstdint>
#include <string>

constexpr double kDesktopTapSeconds = 0.35;
constexpr double kDesktopTapDistance = 12;
// The most bytes a control's text grows to through typing on the desktop.
constexpr size_t kMaxDesktopFieldBytes = 16384;
// The most fingers of a touch screen down at once.
constexpr int kMaxDesktopFingers = 127;

struct DesktopEvent
{
    enum Kind
    {
        kMouseDown,
        kMouseUp,
        kMouseMotion,
        kMouseLeave,
        kFingerDown,
        kFingerMotion,
        kFingerUp,
        kFocusGained,
        kFocusLost,
        kMinimized,
        kRestored,
        kClose,
        kResized,
        kTextInput,
        kTextEditing,
        kKeyDown,
        kKeyUp,
        // Game controllers (no window): `fingerId` is the controller's id, `text` the element's
        // name (GameController.h's, "pause" for the start button), `x` its value.
        kControllerAdded,
        kControllerRemoved,
        kControllerButton,
        kControllerAxis,
    };
    Kind kind = kMouseMotion;
    uint32_t windowId = 0;
    double timestamp = 0; // seconds
    // Mouse: window points; fingers: 0 to 1 across the window.
    double x = 0;
    double y = 0;
    int64_t fingerId = 0;
    int button = 1; // the mouse button (1 left)
    int keyCode = 0; // the engine's key code
    std::string text;
};

struct DesktopInputCounts
{
    int64_t otherWindow = 0;
    int64_t unknownFinger = 0;
    int64_t tooManyFingers = 0;
    int64_t textTooLong = 0;
    int64_t unknownController = 0;
};

// The window the events belong to and its size in points (the frame's size is the main
// screen's).
void SetDesktopInputWindow(uint32_t windowId, int pointWidth, int pointHeight);
void HandleDesktopEvent(const DesktopEvent& event);
// Every pending SDL event of the open window, handled; the keyboard's text input started or
// stopped as the first responder comes and goes. Once per run-loop turn.
void PumpDesktopEvents();
using DesktopKeyHandler = void (*)(int keyCode, bool down);
void SetDesktopKeyHandler(DesktopKeyHandler handler);
// The window's new size in points (SDL's size-changed event, zero included): the host's screen
// follows it.
using DesktopResizeHandler = void (*)(int pointWidth, int pointHeight);
void SetDesktopResizeHandler(DesktopResizeHandler handler);
// The engine's key code of an SDL key code (0 for a key the engine has no code for).
int EngineKeyCodeOfDesktopKey(int32_t sdlKey);
DesktopInputCounts GetDesktopInputCounts();
// Tests: the fingers, taps, compose text, counts and life-cycle state forgotten.
void ResetDesktopInput();
