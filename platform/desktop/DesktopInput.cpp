/*
 * Turns SDL events into touches, keyboard text, controller input and life-cycle changes for the
 * emulated iOS layer. Once per turn the pump drains SDL's queue; each SDL event is first
 * translated into a plain `DesktopEvent`, then handed to `HandleDesktopEvent`, which drops those
 * of other windows and passes the rest to a handler by kind. Because the two halves meet only in
 * `DesktopEvent`, the handling can also be driven without SDL events. The handlers share one
 * unlocked state object holding presses, fingers, controllers, compose text and focus.
 * `SetDesktopInputWindow` has to come first, since the window id and size it stores decide which
 * events are accepted and where touches land.
 */
#include "platform/desktop/DesktopInput.h"

#include "platform/desktop/DesktopWindow.h"
#include "platform/gles/EAGLContext.h"
#include "platform/ios/GameController.h"
#include "platform/ios/ScriptedInput.h"
#include "platform/ios/UIApplication.h"
#include "platform/ios/UITextInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace
{
constexpr int kMouseTouchId = 0;
// F12.
constexpr int kScreenshotKey = 293;

// The end of the latest tap and its place in a run of taps. The mouse and the fingers share one
// record, so a tap of either can continue a run begun by the other.
struct TapState
{
    // False from a press until some touch ends. A cancelled touch does not set it, so a cancelled
    // press is not itself a tap that the next press can build on.
    bool ended = false;
    double endedAt = 0;
    CGPoint at{};
    int count = 0;
};

struct InputState
{
    uint32_t windowId = 0;
    // The window's size in points, not pixels; finger positions are scaled by it and the letterbox
    // is computed from it.
    int pointWidth = 0;
    int pointHeight = 0;
    bool mouseDown = false;
    // Fixed at the press and sent again with the moves, the end or the cancel, so one touch keeps
    // one tap count throughout.
    int mouseTaps = 0;
    // The last known position in screen points. A cancel uses it because focus and leave events
    // carry no position.
    CGPoint mouseAt{};
    struct Finger
    {
        int id = 0; // the touch id, 1 to 127
        int taps = 0;
        CGPoint at{};
    };
    // By SDL's finger id.
    std::map<int64_t, Finger> fingers;
    // By SDL's controller id.
    std::map<int64_t, std::shared_ptr<GCController>> controllers;
    TapState lastTap;
    // Set between minimised and restored. Kept apart from `hasFocus` because the two change
    // independently and the app becomes active only when both allow it.
    bool background = false;
    bool hasFocus = true;
    bool composing = false;
    // The field's text without the compose text, taken when composing starts. Each edit is
    // appended to this, not to what the field currently shows.
    std::string composeBase;
    // Whether `FollowFirstResponder` has started SDL's text input, so that starting and stopping
    // happen once per change and not on each call.
    bool textInput = false;
    int screenshots = 0;
    DesktopInputCounts counts;
    DesktopKeyHandler keyHandler = nullptr;
    DesktopResizeHandler resizeHandler = nullptr;
};

InputState& InputStateOfWindow()
{
    // Allocated once and not freed, so it stays usable while other static objects are destroyed at
    // exit.
    static auto* state = new InputState();
    return *state;
}

// Adds one to the caller's counter and prints only when it goes from 0 to 1, so a flood of bad
// events cannot flood stderr. Call sites that share a counter also share that single line,
// whichever comes first.
void NoteDrop(int64_t& counter, const char* what)
{
    if (++counter == 1)
        std::fprintf(stderr, "desktop: %s dropped; later ones are only counted\n", what);
}

// A point of the window (points) in the main screen's points: the frame is letterboxed in the
// window, so the bars map outside the screen.
CGPoint ToScreenPoints(double x, double y)
{
    const InputState& state = InputStateOfWindow();
    const CGRect screen = UIScreen::mainScreen().bounds();
    // Example: with a 480 x 320 screen shown in a 960 x 640 box at x 100, y 0, the window point
    // (580, 320) becomes ((580 - 100) * 480 / 960, 320 * 320 / 640) = (240, 160). A point at x 40,
    // in the left bar, becomes x -30.
    const EAGLLetterbox box = FitFrameInWindow(static_cast<int>(screen.width), static_cast<int>(screen.height),
                                               state.pointWidth, state.pointHeight);
    // An empty box, as a window of size zero may give, would mean dividing by zero; the point is
    // passed through unscaled.
    if (box.width <= 0 || box.height <= 0)
        return {x, y};
    return {(x - box.x) * screen.width / box.width, (y - box.y) * screen.height / box.height};
}

// The system's tap count of a press at `point`.
int TapCountOfPress(CGPoint point, double timestamp)
{
    TapState& last = InputStateOfWindow().lastTap;
    // Measured from the previous tap's end, both limits included. Example: a tap ends at 1.00 s at
    // (100, 100); a press at 1.30 s at (106, 108) is 0.30 s and 10 points away and counts 2. A
    // press 0.40 s after the end counts 1 wherever it lands.
    const bool near = last.ended && timestamp - last.endedAt <= kDesktopTapSeconds &&
                      std::hypot(point.x - last.at.x, point.y - last.at.y) <= kDesktopTapDistance;
    last.count = near ? last.count + 1 : 1;
    last.ended = false;
    return last.count;
}

// Called when a touch is lifted, not when it is cancelled; it gives `TapCountOfPress` the time and
// place the next press is compared with.
void NoteTapEnd(CGPoint point, double timestamp)
{
    TapState& last = InputStateOfWindow().lastTap;
    last.ended = true;
    last.endedAt = timestamp;
    last.at = point;
}

// Ends a held press as cancelled (phase 4) and not as lifted. Does nothing when no press is held,
// so callers need not check first.
void CancelMouse(double timestamp)
{
    InputState& state = InputStateOfWindow();
    if (!state.mouseDown)
        return;
    state.mouseDown = false;
    DeliverTouchToKeyWindow(kMouseTouchId, 4, state.mouseAt, state.mouseTaps, timestamp);
}

// Each finger is cancelled at its last position and forgotten. Later motion or lifting of a finger
// that is still on the glass then counts as `unknownFinger` until it is pressed again.
void CancelFingers(double timestamp)
{
    InputState& state = InputStateOfWindow();
    for (const auto& [finger, touch] : state.fingers)
        DeliverTouchToKeyWindow(touch.id, 4, touch.at, touch.taps, timestamp);
    state.fingers.clear();
}

// The lowest id that no finger holds: with 1 and 3 in use it gives 2. A lifted finger's id is used
// again, which keeps ids small although SDL's own finger ids are 64-bit.
int FreeTouchId()
{
    for (int id = 1; id <= kMaxDesktopFingers; ++id)
    {
        bool used = false;
        for (const auto& entry : InputStateOfWindow().fingers)
            used = used || entry.second.id == id;
        if (!used)
            return id;
    }
    // 0 is the mouse's touch id, so it can stand for "none free" without being mistaken for a
    // finger.
    return 0;
}

void HandleFinger(const DesktopEvent& event)
{
    InputState& state = InputStateOfWindow();
    // Finger positions come as fractions of the window, so they become window points first: 0.5
    // across an 800 point window is 400.
    const CGPoint point = ToScreenPoints(event.x * state.pointWidth, event.y * state.pointHeight);
    const auto found = state.fingers.find(event.fingerId);
    if (event.kind == DesktopEvent::kFingerDown)
    {
        // Two refusals share the value 0: the finger is already down, or all ids are taken.
        // `found` tells them apart for the right counter and message.
        const int id = found == state.fingers.end() ? FreeTouchId() : 0;
        if (id == 0)
        {
            NoteDrop(found == state.fingers.end() ? state.counts.tooManyFingers : state.counts.unknownFinger,
                     found == state.fingers.end() ? "a finger beyond the most a touch screen tracks"
                                                  : "a finger that is already down");
            return;
        }
        const int taps = TapCountOfPress(point, event.timestamp);
        state.fingers[event.fingerId] = {id, taps, point};
        DeliverTouchToKeyWindow(id, 0, point, taps, event.timestamp);
        return;
    }
    if (found == state.fingers.end())
    {
        NoteDrop(state.counts.unknownFinger, "an event of a finger that is not down");
        return;
    }
    // Copied out because the erase below invalidates `found`.
    const int id = found->second.id;
    const int taps = found->second.taps;
    found->second.at = point;
    if (event.kind == DesktopEvent::kFingerUp)
    {
        // The finger is forgotten before the touch is delivered, so anything the delivery sets off
        // already finds its id free.
        state.fingers.erase(found);
        NoteTapEnd(point, event.timestamp);
        DeliverTouchToKeyWindow(id, 3, point, taps, event.timestamp);
    }
    else
        DeliverTouchToKeyWindow(id, 1, point, taps, event.timestamp);
}

void Deliver(UIScriptedEvent::Kind kind)
{
    UIScriptedEvent event;
    event.kind = kind;
    UIApplication::sharedApplication().deliver(event);
}

// Losing focus and being minimised often come together. The check lets whichever comes second pass
// without resigning a second time.
void ResignIfActive()
{
    if (UIApplication::sharedApplication().isActive())
        Deliver(UIScriptedEvent::kResignActive);
}

// Puts committed or compose text into the first responder; without one the text is ignored and not
// counted. Example: the field holds "ab"; editing "k" shows "abk", editing "ka" shows "abka", and
// committing "KA" first restores "ab" and then types, giving "abKA".
void HandleText(const DesktopEvent& event)
{
    InputState& state = InputStateOfWindow();
    UITextInputView* field = UITextInputView::firstResponder();
    if (field == nullptr)
        return;
    // The bound is checked against the text without the compose part, since the new text replaces
    // that part and does not add to it. Sizes are in bytes, so a UTF-8 character may count as
    // several.
    const std::string& base = state.composing ? state.composeBase : field->text();
    if (base.size() + event.text.size() > kMaxDesktopFieldBytes)
    {
        NoteDrop(state.counts.textTooLong, "text beyond the field's bound");
        return;
    }
    if (event.kind == DesktopEvent::kTextEditing)
    {
        if (!state.composing)
        {
            state.composeBase = field->text();
            state.composing = true;
        }
        field->setText(state.composeBase + event.text);
        // Empty compose text means the input method dropped the composition; the field has just
        // been set back to its base text.
        if (event.text.empty())
            state.composing = false;
        return;
    }
    // The compose text has to go before the commit is typed, or both would stay in the field.
    if (state.composing)
    {
        field->setText(state.composeBase);
        state.composing = false;
    }
    // Committed text goes through the keyboard's typing call and not `setText`, which serves here
    // only to show or remove compose text.
    KeyboardTypeText(event.text);
}

// Keeps one framework controller per SDL id. Controller events arrive here without a window check.
void HandleController(const DesktopEvent& event)
{
    InputState& state = InputStateOfWindow();
    if (event.kind == DesktopEvent::kControllerAdded)
    {
        // A repeated "added" for a known id is ignored, so one device does not become two
        // controllers.
        if (state.controllers.count(event.fingerId) == 0)
            state.controllers[event.fingerId] = GCController::connectController();
        return;
    }
    const auto found = state.controllers.find(event.fingerId);
    if (found == state.controllers.end())
    {
        NoteDrop(state.counts.unknownController, "an event of a controller that is not connected");
        return;
    }
    GCController& controller = *found->second;
    switch (event.kind)
    {
    case DesktopEvent::kControllerRemoved:
        // Disconnected while the map still holds its `shared_ptr`; `controller` refers to that
        // object, so erasing first could leave the reference dangling.
        GCController::disconnectController(&controller);
        state.controllers.erase(found);
        return;
    case DesktopEvent::kControllerButton:
        if (event.text == "pause")
        {
            // Pause is a single press with no held state, so the button's release does nothing.
            if (event.x != 0)
                controller.pressPause();
        }
        else
            controller.setButton(event.text, event.x != 0);
        return;
    default: controller.setAxis(event.text, static_cast<float>(event.x)); return;
    }
}

// The key handler sees the key first, even while a field is being edited. After that a key down
// may take a screenshot or edit the field; a key up does neither.
void HandleKey(const DesktopEvent& event)
{
    InputState& state = InputStateOfWindow();
    const bool down = event.kind == DesktopEvent::kKeyDown;
    if (state.keyHandler != nullptr && event.keyCode != 0)
        state.keyHandler(event.keyCode, down);
    if (down && event.keyCode == kScreenshotKey)
    {
        const std::string name = "screenshot-" + std::to_string(++state.screenshots) + ".png";
        if (TakeScreenshotOfNextFrame(name))
            std::printf("desktop: the next frame goes to %s in the documents folder\n", name.c_str());
        std::fflush(stdout);
    }
    // While composing, Backspace, Return and Escape belong to the input method; acting on them
    // here as well would change the field underneath the compose text.
    if (!down || UITextInputView::firstResponder() == nullptr || state.composing)
        return;
    switch (event.keyCode)
    {
    case 8: KeyboardDeleteBackward(); break;
    // 13 is Return and 271 the keypad's Enter, as `EngineKeyCodeOfDesktopKey` gives them.
    case 13:
    case 271: KeyboardPressDone(); break;
    case 27: KeyboardPressCancel(); break;
    default: break;
    }
}
} // namespace

void SetDesktopInputWindow(uint32_t windowId, int pointWidth, int pointHeight)
{
    InputState& state = InputStateOfWindow();
    state.windowId = windowId;
    state.pointWidth = pointWidth;
    state.pointHeight = pointHeight;
}

void HandleDesktopEvent(const DesktopEvent& event)
{
    InputState& state = InputStateOfWindow();
    // Relies on the controller kinds being the last in the enum. They carry no window id, so they
    // have to leave before the window check; a new kind that belongs to a window must be placed
    // above them.
    if (event.kind >= DesktopEvent::kControllerAdded)
    {
        HandleController(event);
        return;
    }
    if (event.windowId != state.windowId)
    {
        NoteDrop(state.counts.otherWindow, "an event of a window that is not the player's");
        return;
    }
    switch (event.kind)
    {
    case DesktopEvent::kMouseDown:
    {
        // Only the left button acts as a finger, and a second press without a release between them
        // is ignored.
        if (event.button != 1 || state.mouseDown)
            return;
        const CGPoint point = ToScreenPoints(event.x, event.y);
        state.mouseAt = point;
        state.mouseTaps = TapCountOfPress(point, event.timestamp);
        // The press counts as held only if the delivery reports success; otherwise the motion and
        // release that follow are not sent as a touch that never began.
        state.mouseDown = DeliverTouchToKeyWindow(kMouseTouchId, 0, point, state.mouseTaps, event.timestamp);
        return;
    }
    case DesktopEvent::kMouseMotion:
        if (state.mouseDown)
        {
            state.mouseAt = ToScreenPoints(event.x, event.y);
            DeliverTouchToKeyWindow(kMouseTouchId, 1, state.mouseAt, state.mouseTaps, event.timestamp);
        }
        return;
    case DesktopEvent::kMouseUp:
    {
        if (event.button != 1 || !state.mouseDown)
            return;
        const CGPoint point = ToScreenPoints(event.x, event.y);
        // Cleared before the delivery, so a cancel set off by it cannot end the same touch twice.
        state.mouseDown = false;
        NoteTapEnd(point, event.timestamp);
        DeliverTouchToKeyWindow(kMouseTouchId, 3, point, state.mouseTaps, event.timestamp);
        return;
    }
    case DesktopEvent::kMouseLeave: CancelMouse(event.timestamp); return;
    case DesktopEvent::kFingerDown:
    case DesktopEvent::kFingerMotion:
    case DesktopEvent::kFingerUp: HandleFinger(event); return;
    case DesktopEvent::kFocusLost:
        state.hasFocus = false;
        // Touches are cancelled before the app resigns active, because their releases may go to
        // another window and never arrive here.
        CancelMouse(event.timestamp);
        CancelFingers(event.timestamp);
        ResignIfActive();
        return;
    case DesktopEvent::kFocusGained:
        state.hasFocus = true;
        // Focus gained while minimised is only remembered; the restore then enters the foreground
        // first and becomes active after it.
        if (!state.background && !UIApplication::sharedApplication().isActive())
            Deliver(UIScriptedEvent::kBecomeActive);
        return;
    case DesktopEvent::kMinimized:
        // SDL's minimised and hidden events both arrive as this kind, so the second of a pair must
        // not enter the background again.
        if (state.background)
            return;
        CancelMouse(event.timestamp);
        CancelFingers(event.timestamp);
        ResignIfActive();
        state.background = true;
        Deliver(UIScriptedEvent::kEnterBackground);
        return;
    case DesktopEvent::kRestored:
        if (!state.background)
            return;
        state.background = false;
        Deliver(UIScriptedEvent::kEnterForeground);
        // Without focus the app stays inactive in the foreground until `kFocusGained` arrives.
        if (state.hasFocus && !UIApplication::sharedApplication().isActive())
            Deliver(UIScriptedEvent::kBecomeActive);
        return;
    case DesktopEvent::kClose: UIApplication::sharedApplication().terminate(); return;
    case DesktopEvent::kResized:
        // Stored before the handler runs, so later touches are scaled to the new size even when no
        // handler is set.
        state.pointWidth = static_cast<int>(event.x);
        state.pointHeight = static_cast<int>(event.y);
        if (state.resizeHandler != nullptr)
            state.resizeHandler(state.pointWidth, state.pointHeight);
        return;
    case DesktopEvent::kTextInput:
    case DesktopEvent::kTextEditing: HandleText(event); return;
    case DesktopEvent::kKeyDown:
    case DesktopEvent::kKeyUp: HandleKey(event); return;
    default: return;
    }
}

void SetDesktopKeyHandler(DesktopKeyHandler handler)
{
    InputStateOfWindow().keyHandler = handler;
}

void SetDesktopResizeHandler(DesktopResizeHandler handler)
{
    InputStateOfWindow().resizeHandler = handler;
}

// Maps SDL key codes to the engine's numbers, using ranges where both sides run without gaps and
// single cases elsewhere. Callers treat 0 as no key.
int EngineKeyCodeOfDesktopKey(int32_t key)
{
    // Printable ASCII, Backspace, Tab, Return, Escape and Delete share their codes.
    if ((key >= 32 && key < 127) || key == 8 || key == 9 || key == 13 || key == 27 || key == 127)
        return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return 282 + (key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return 257 + (key - SDLK_KP_1);
    switch (key)
    {
    case SDLK_KP_0: return 256;
    case SDLK_KP_PERIOD: return 266;
    case SDLK_KP_DIVIDE: return 267;
    case SDLK_KP_MULTIPLY: return 268;
    case SDLK_KP_MINUS: return 269;
    case SDLK_KP_PLUS: return 270;
    case SDLK_KP_ENTER: return 271;
    case SDLK_UP: return 273;
    case SDLK_DOWN: return 274;
    case SDLK_RIGHT: return 275;
    case SDLK_LEFT: return 276;
    case SDLK_INSERT: return 277;
    case SDLK_HOME: return 278;
    case SDLK_END: return 279;
    case SDLK_PAGEUP: return 280;
    case SDLK_PAGEDOWN: return 281;
    case SDLK_CAPSLOCK: return 301;
    case SDLK_RSHIFT: return 303;
    case SDLK_LSHIFT: return 304;
    case SDLK_RCTRL: return 305;
    case SDLK_LCTRL: return 306;
    case SDLK_RALT: return 307;
    case SDLK_LALT: return 308;
    case SDLK_PAUSE: return 19;
    default: return 0;
    }
}

namespace
{
// SDL's controller buttons by the framework's element names ("" for none).
const char* ButtonName(int button)
{
    switch (button)
    {
    case SDL_CONTROLLER_BUTTON_A: return "a";
    case SDL_CONTROLLER_BUTTON_B: return "b";
    case SDL_CONTROLLER_BUTTON_X: return "x";
    case SDL_CONTROLLER_BUTTON_Y: return "y";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "right";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "l1";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "r1";
    case SDL_CONTROLLER_BUTTON_START: return "pause";
    // Buttons without a name here, such as Back or the stick clicks, produce no event.
    default: return "";
    }
}

// The open controllers, closed when they go.
std::map<SDL_JoystickID, SDL_GameController*>& OpenControllers()
{
    static auto* open = new std::map<SDL_JoystickID, SDL_GameController*>();
    return *open;
}

// Translates the controller events and also opens and closes the SDL devices, since SDL reports
// buttons and axes only for controllers that are open. False means there is nothing to deliver;
// `out` may be partly filled by then.
bool ToControllerEvent(const SDL_Event& in, DesktopEvent& out)
{
    switch (in.type)
    {
    case SDL_CONTROLLERDEVICEADDED:
    {
        // When a device is added, `which` is its index in SDL's device list. In the other
        // controller events it is the instance id, so that id is read from the opened controller
        // and used as the key from here on.
        SDL_GameController* controller = SDL_GameControllerOpen(in.cdevice.which);
        if (controller == nullptr)
            return false;
        out.kind = DesktopEvent::kControllerAdded;
        out.fingerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        OpenControllers()[static_cast<SDL_JoystickID>(out.fingerId)] = controller;
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
    {
        out.kind = DesktopEvent::kControllerRemoved;
        out.fingerId = in.cdevice.which;
        const auto found = OpenControllers().find(in.cdevice.which);
        if (found != OpenControllers().end())
        {
            SDL_GameControllerClose(found->second);
            OpenControllers().erase(found);
        }
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        out.kind = DesktopEvent::kControllerButton;
        out.fingerId = in.cbutton.which;
        out.text = ButtonName(in.cbutton.button);
        out.x = in.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0;
        return !out.text.empty();
    case SDL_CONTROLLERAXISMOTION:
    {
        out.fingerId = in.caxis.which;
        // The axis runs from -32768 to 32767, so the lowest value divides to slightly below -1 and
        // is clamped.
        const double value = std::max(-1.0, in.caxis.value / 32767.0);
        switch (in.caxis.axis)
        {
        case SDL_CONTROLLER_AXIS_LEFTX: out.text = "leftX", out.x = value; break;
        // SDL's stick y grows downwards and is negated: fully up arrives as -1 and goes out as 1.
        case SDL_CONTROLLER_AXIS_LEFTY: out.text = "leftY", out.x = -value; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: out.text = "rightX", out.x = value; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: out.text = "rightY", out.x = -value; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            out.kind = DesktopEvent::kControllerButton;
            out.text = in.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? "l2" : "r2";
            // Triggers run from 0 to 32767. A value of 16384 is just over half and pressed; 16383
            // is not. Each motion event sends the state again, even if it has not changed.
            out.x = value > 0.5 ? 1 : 0;
            return true;
        default: return false;
        }
        out.kind = DesktopEvent::kControllerAxis;
        return true;
    }
    default: return false;
    }
}

// Fills `out` from one SDL event and returns false for events the player has no use for.
// Controller events are tried first and leave the timestamp at 0, which their handler does not
// read.
bool ToDesktopEvent(const SDL_Event& in, DesktopEvent& out)
{
    if (ToControllerEvent(in, out))
        return true;
    // SDL's milliseconds become seconds, the unit of the tap limits: 1250 becomes 1.25.
    out.timestamp = in.common.timestamp / 1000.0;
    switch (in.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Mouse events SDL makes up from touches are skipped; the finger events already report
        // them, and one tap would otherwise become two touches.
        if (in.button.which == SDL_TOUCH_MOUSEID)
            return false;
        out.kind = in.type == SDL_MOUSEBUTTONDOWN ? DesktopEvent::kMouseDown : DesktopEvent::kMouseUp;
        out.windowId = in.button.windowID;
        // Left becomes 1 and the others move up by one, middle to 3 and right to 4;
        // `HandleDesktopEvent` acts only on 1.
        out.button = in.button.button == SDL_BUTTON_LEFT ? 1 : in.button.button + 1;
        out.x = in.button.x;
        out.y = in.button.y;
        return true;
    case SDL_MOUSEMOTION:
        if (in.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        out.kind = DesktopEvent::kMouseMotion;
        out.windowId = in.motion.windowID;
        out.x = in.motion.x;
        out.y = in.motion.y;
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        out.kind = in.type == SDL_FINGERDOWN     ? DesktopEvent::kFingerDown
                   : in.type == SDL_FINGERMOTION ? DesktopEvent::kFingerMotion
                                                 : DesktopEvent::kFingerUp;
        // A finger event without a window id is taken as the player's window's, or the window
        // check would drop it.
        out.windowId = in.tfinger.windowID != 0 ? in.tfinger.windowID : GetDesktopWindowId();
        out.fingerId = in.tfinger.fingerId;
        out.x = in.tfinger.x;
        out.y = in.tfinger.y;
        return true;
    case SDL_TEXTINPUT:
        out.kind = DesktopEvent::kTextInput;
        out.windowId = in.text.windowID;
        out.text = in.text.text;
        return true;
    case SDL_TEXTEDITING:
        out.kind = DesktopEvent::kTextEditing;
        out.windowId = in.edit.windowID;
        out.text = in.edit.text;
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped, so a held key is one down and one up for the key handler.
        if (in.key.repeat != 0)
            return false;
        out.kind = in.type == SDL_KEYDOWN ? DesktopEvent::kKeyDown : DesktopEvent::kKeyUp;
        out.windowId = in.key.windowID;
        out.keyCode = EngineKeyCodeOfDesktopKey(in.key.keysym.sym);
        return true;
    case SDL_QUIT:
        out.kind = DesktopEvent::kClose;
        // A quit event names no window; it gets the player's id to pass the window check.
        out.windowId = GetDesktopWindowId();
        return true;
    case SDL_WINDOWEVENT:
        out.windowId = in.window.windowID;
        switch (in.window.event)
        {
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = DesktopEvent::kFocusGained; return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.kind = DesktopEvent::kFocusLost; return true;
        // Hidden (unmapped, as without a window manager) is minimised too: nothing of it shows.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: out.kind = DesktopEvent::kMinimized; return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: out.kind = DesktopEvent::kRestored; return true;
        case SDL_WINDOWEVENT_CLOSE: out.kind = DesktopEvent::kClose; return true;
        case SDL_WINDOWEVENT_LEAVE:
            out.kind = DesktopEvent::kMouseLeave;
            // Passed on only while the left button is up, so a drag that runs past the edge keeps
            // its touch. It then cancels a press that is still recorded although the button has
            // been released.
            return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) == 0;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.kind = DesktopEvent::kResized;
            out.x = in.window.data1;
            out.y = in.window.data2;
            return true;
        default: return false;
        }
    default: return false;
    }
}

// Text input runs while a control is first responder, over its area.
void FollowFirstResponder()
{
    InputState& state = InputStateOfWindow();
    UITextInputView* field = UITextInputView::firstResponder();
    if (field != nullptr && !state.textInput)
    {
        const CGPoint origin = field->convertPointToView({0, 0}, nullptr);
        SDL_Rect area{static_cast<int>(origin.x), static_cast<int>(origin.y), static_cast<int>(field->frame().width),
                      static_cast<int>(field->frame().height)};
        SDL_SetTextInputRect(&area);
        SDL_StartTextInput();
        state.textInput = true;
        std::printf("desktop: keyboard up, text input over (%d, %d, %d, %d)\n", area.x, area.y, area.w, area.h);
        std::fflush(stdout);
    }
    else if (field == nullptr && state.textInput)
    {
        SDL_StopTextInput();
        state.textInput = false;
        // Compose text ends with its field, or the next field's first text would be joined to the
        // old `composeBase`.
        state.composing = false;
        std::printf("desktop: keyboard down\n");
        std::fflush(stdout);
    }
}
} // namespace

void PumpDesktopEvents()
{
    if (!IsDesktopWindowOpen())
        return;
    if (DesktopWindowWasLost())
    {
        // The pump keeps being called after the window is lost; the flag makes termination and its
        // message happen once. SDL is not polled any more.
        static bool s_Closed = false;
        if (!s_Closed)
        {
            s_Closed = true;
            std::fprintf(stderr, "desktop: the window is gone; the player terminates\n");
            UIApplication::sharedApplication().terminate();
        }
        return;
    }
    // Runs before the queue is read, so a field that became first responder since the last turn
    // has text input on, and again after it, because the events handled may have changed the first
    // responder.
    FollowFirstResponder();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        // A fresh event each time, since a translation that fails can leave fields set.
        DesktopEvent desktop;
        if (ToDesktopEvent(event, desktop))
            HandleDesktopEvent(desktop);
    }
    FollowFirstResponder();
}

DesktopInputCounts GetDesktopInputCounts()
{
    return InputStateOfWindow().counts;
}

void ResetDesktopInput()
{
    InputState& state = InputStateOfWindow();
    // The controllers are disconnected from the framework before the assignment below discards the
    // map that knows them.
    for (const auto& entry : state.controllers)
        GCController::disconnectController(entry.second.get());
    const DesktopKeyHandler handler = state.keyHandler;
    const DesktopResizeHandler resize = state.resizeHandler;
    // This clears the window id and size as well, so `SetDesktopInputWindow` has to be called
    // again before a real window's events are accepted. Only the two handlers are carried over.
    state = InputState();
    state.keyHandler = handler;
    state.resizeHandler = resize;
}
