/*
 * Turns the arguments of one script line into a `UIScriptedEvent`, and later hands such events to
 * views, the keyboard and the motion, controller and location classes. Parsing does the range
 * checks and reports a problem as a text, with an empty text for success; delivery then uses the
 * stored values as they are. The device setup reads the whole event list and belongs between the
 * two, since a controller event finds its target only among the controllers that exist. Touches
 * carry state from one delivery to the next: a map by finger id keeps each finger tied to the view
 * found when it began.
 */
#include "platform/ios/ScriptedInput.h"

#include "platform/ios/CoreLocation.h"
#include "platform/ios/CoreMotion.h"
#include "platform/ios/GameController.h"
#include "platform/ios/UIApplication.h"
#include "platform/ios/UITextInput.h"
#include "platform/ios/UITouch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace
{
// Several error texts below spell these limits out as digits, so a changed limit needs its text
// changed as well.
constexpr int kMaxScriptedTouchId = 127;
constexpr int kMaxScriptedController = 8;
constexpr double kMaxScriptedCoordinate = 100000;
constexpr double kMaxScriptedMotion = 100;
constexpr size_t kMaxScriptedTextLength = 1024;
constexpr size_t kMaxScriptedFileNameLength = 255;

ScriptedScreenshotHandler gScreenshotHandler = nullptr;

std::map<int, std::shared_ptr<UITouch>>& LiveTouches()
{
    // Allocated once and never deleted, so no static destructor can take the map away from code
    // that still runs at exit.
    static auto* touches = new std::map<int, std::shared_ptr<UITouch>>();
    return *touches;
}

// Runs of whitespace count as one separator, so no word is empty; an empty or blank text gives an
// empty vector.
std::vector<std::string> SplitWords(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// `value` may be written even when the result is false, so callers must look at the result first.
// The limit is inclusive and applies to both signs.
bool ReadNumber(const std::string& word, double limit, double& value)
{
    if (word.empty() || word.size() > 32)
        return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    // The end pointer must reach the last character, which refuses "1.5x". `strtod` also accepts
    // "nan" and "inf" and turns "1e999" into infinity; the finite check refuses all three.
    return end == word.c_str() + word.size() && std::isfinite(value) && std::fabs(value) <= limit;
}

bool ReadWhole(const std::string& word, int low, int high, int& value)
{
    // Six digits give at most 999999, so `atoi` below cannot overflow an int.
    if (word.empty() || word.size() > 6)
        return false;
    for (char c : word)
    {
        // Only digits pass, so "-1", "+5" and "1.0" are refused before the range is looked at.
        if (c < '0' || c > '9')
            return false;
    }
    value = std::atoi(word.c_str());
    return value >= low && value <= high;
}

// Fills the event while it checks, so a failed parse leaves it partly filled and the caller has to
// drop it. Without a fifth word the tap count keeps the event's default of 1.
std::string ParseTouch(const std::vector<std::string>& words, UIScriptedEvent& event)
{
    if (words.size() < 4 || words.size() > 5)
        return "\"touch\" takes <id> <phase> <x> <y> [<taps>]";
    if (!ReadWhole(words[0], 0, kMaxScriptedTouchId, event.touchId))
        return "the touch id must be a whole number from 0 to 127";
    if (!ReadWhole(words[1], 0, 4, event.phase))
        return "the touch phase must be 0 to 4";
    if (!ReadNumber(words[2], kMaxScriptedCoordinate, event.values[0]) ||
        !ReadNumber(words[3], kMaxScriptedCoordinate, event.values[1]))
        return "the touch position must be two numbers within 100000";
    if (words.size() == 5 && !ReadWhole(words[4], 0, 100, event.tapCount))
        return "the tap count must be a whole number from 0 to 100";
    return "";
}

// `most` must not exceed 5, the size of `event.values`, because each word is stored at its own
// index. Numbers left out keep the 0 the event started with.
std::string ParseNumbers(const std::vector<std::string>& words, size_t least, size_t most, double limit,
                         const char* what, UIScriptedEvent& event)
{
    if (words.size() < least || words.size() > most)
        return std::string("\"") + what + "\" takes " + std::to_string(least) +
               (least == most ? "" : " to " + std::to_string(most)) + " numbers";
    for (size_t i = 0; i < words.size(); ++i)
    {
        if (!ReadNumber(words[i], limit, event.values[i]))
            return std::string("\"") + what + "\": \"" + words[i] + "\" is not a number within " +
                   std::to_string(static_cast<long>(limit));
    }
    return "";
}

// Both forms have exactly four words, so one count check covers them. The kind is set here and not
// by the caller, because it depends on the second word.
std::string ParseController(const std::vector<std::string>& words, UIScriptedEvent& event)
{
    if (words.size() != 4 || !ReadWhole(words[0], 1, kMaxScriptedController, event.controller))
        return "\"controller\" takes <n> (1-8) button <name> down|up, or <n> axis <name> <value>";
    event.argument = words[2];
    if (words[1] == "button")
    {
        event.kind = UIScriptedEvent::kControllerButton;
        // "pause" is let through by name because delivery sends it to `pressPause` and not to
        // `setButton`.
        if (event.argument != "pause" && !GCController::isButtonName(event.argument))
            return "unknown controller button \"" + event.argument + "\"";
        if (words[3] != "down" && words[3] != "up")
            return "a controller button goes \"down\" or \"up\"";
        event.values[0] = words[3] == "down" ? 1 : 0;
        return "";
    }
    if (words[1] == "axis")
    {
        event.kind = UIScriptedEvent::kControllerAxis;
        if (!GCController::isAxisName(event.argument))
            return "unknown controller axis \"" + event.argument + "\"";
        if (!ReadNumber(words[3], 1, event.values[0]))
            return "a controller axis value is a number from -1 to 1";
        return "";
    }
    return "\"controller\" takes \"button\" or \"axis\"";
}

std::string ParseScreenshot(const std::vector<std::string>& words, UIScriptedEvent& event)
{
    if (words.empty())
        return "\"screenshot\" needs a file name";
    if (words.size() > 1)
        return "\"screenshot\" takes one file name";
    event.argument = words[0];
    if (event.argument.size() > kMaxScriptedFileNameLength)
        return "the screenshot file name is longer than 255 bytes";
    // ".." is refused anywhere in the name, so "a..b" fails too, while "shot.png" passes.
    if (event.argument == "." || event.argument.find('/') != std::string::npos ||
        event.argument.find("..") != std::string::npos)
        return "the screenshot file name must be a plain name, without \"/\" or \"..\"";
    return "";
}

} // namespace

// The result only tells whether `name` is an input event; wrong arguments still return true, with
// `reason` filled. The "type" and "keyboard" branches write `reason` only on an error, so it must
// come in empty.
bool ParseScriptedInput(const std::string& name, const std::string& arguments, UIScriptedEvent& event,
                        std::string& reason)
{
    const std::vector<std::string> words = SplitWords(arguments);
    if (name == "touch")
    {
        event.kind = UIScriptedEvent::kTouch;
        reason = ParseTouch(words, event);
    }
    else if (name == "type")
    {
        event.kind = UIScriptedEvent::kType;
        // Takes the raw arguments and not the split words, so blanks inside the typed text
        // survive.
        event.argument = arguments;
        if (arguments.empty())
            reason = "\"type\" needs a text";
        else if (arguments.size() > kMaxScriptedTextLength)
            reason = "the text is longer than 1024 bytes";
    }
    else if (name == "keyboard")
    {
        event.kind = UIScriptedEvent::kKeyboard;
        event.argument = arguments;
        if (arguments != "done" && arguments != "cancel")
            reason = "\"keyboard\" takes \"done\" or \"cancel\"";
    }
    else if (name == "accel")
    {
        event.kind = UIScriptedEvent::kAccel;
        reason = ParseNumbers(words, 3, 3, kMaxScriptedMotion, "accel", event);
    }
    else if (name == "controller")
        reason = ParseController(words, event);
    else if (name == "location")
    {
        event.kind = UIScriptedEvent::kLocation;
        reason = ParseNumbers(words, 2, 5, kMaxScriptedCoordinate, "location", event);
    }
    else if (name == "heading")
    {
        event.kind = UIScriptedEvent::kHeading;
        reason = ParseNumbers(words, 1, 5, kMaxScriptedCoordinate, "heading", event);
        // The last three numbers come together or not at all: counts of 1, 2 and 5 pass, 3 and 4
        // do not.
        if (reason.empty() && (words.size() == 3 || words.size() == 4))
            reason = "\"heading\" takes <magnetic> [<true> [<x> <y> <z>]]";
        // A single number serves as both headings: "heading 90" stores 90 in `values[0]` and
        // `values[1]`.
        if (words.size() == 1)
            event.values[1] = event.values[0];
    }
    else if (name == "screenshot")
    {
        event.kind = UIScriptedEvent::kScreenshot;
        reason = ParseScreenshot(words, event);
    }
    else
        return false;
    return true;
}

void PrepareScriptedInputDevices(const std::vector<UIScriptedEvent>& events)
{
    bool accelerometer = false;
    int controllers = 0;
    for (const UIScriptedEvent& event : events)
    {
        accelerometer = accelerometer || event.kind == UIScriptedEvent::kAccel;
        // The highest number counts, not how many differ: events for controllers 1 and 3 ask for
        // three controllers, so that number 3 exists at index 2.
        if (event.kind == UIScriptedEvent::kControllerButton || event.kind == UIScriptedEvent::kControllerAxis)
            controllers = std::max(controllers, event.controller);
    }
    CMMotionManager::setSensorsAvailable(accelerometer, false, false);
    GCController::setControllerCount(controllers);
}

void DeliverScriptedInput(const UIScriptedEvent& event, double timestamp)
{
    switch (event.kind)
    {
    case UIScriptedEvent::kTouch:
        DeliverTouchToKeyWindow(event.touchId, event.phase, {event.values[0], event.values[1]}, event.tapCount,
                                timestamp);
        break;
    case UIScriptedEvent::kType: KeyboardTypeText(event.argument); break;
    case UIScriptedEvent::kKeyboard:
        if (event.argument == "done")
            KeyboardPressDone();
        else
            KeyboardPressCancel();
        break;
    case UIScriptedEvent::kAccel:
    {
        CMAccelerometerData sample;
        sample.acceleration = {event.values[0], event.values[1], event.values[2]};
        sample.timestamp = timestamp;
        CMMotionManager::deliverToRunningManagers(sample);
        break;
    }
    case UIScriptedEvent::kControllerButton:
    case UIScriptedEvent::kControllerAxis:
    {
        const auto& controllers = GCController::controllers();
        // Script numbers start at 1 and the list at 0. An event for a controller that does not
        // exist is dropped without a message.
        if (event.controller < 1 || static_cast<size_t>(event.controller) > controllers.size())
            break;
        GCController& controller = *controllers[static_cast<size_t>(event.controller) - 1];
        if (event.kind == UIScriptedEvent::kControllerAxis)
            controller.setAxis(event.argument, static_cast<float>(event.values[0]));
        else if (event.argument == "pause")
        {
            // Pause is a single press with no held state, so only "down" acts and "up" does
            // nothing.
            if (event.values[0] != 0)
                controller.pressPause();
        }
        else
            controller.setButton(event.argument, event.values[0] != 0);
        break;
    }
    case UIScriptedEvent::kLocation:
    {
        CLLocation location;
        location.timestamp = timestamp;
        location.latitude = event.values[0];
        location.longitude = event.values[1];
        location.altitude = event.values[2];
        location.horizontalAccuracy = event.values[3];
        location.verticalAccuracy = event.values[4];
        CLLocationManager::deliverLocation(location);
        break;
    }
    case UIScriptedEvent::kHeading:
    {
        CLHeading heading;
        heading.magneticHeading = event.values[0];
        heading.trueHeading = event.values[1];
        heading.x = event.values[2];
        heading.y = event.values[3];
        heading.z = event.values[4];
        heading.timestamp = timestamp;
        CLLocationManager::deliverHeading(heading);
        break;
    }
    case UIScriptedEvent::kScreenshot:
        // A missing handler costs only a message on stderr; the script goes on.
        if (gScreenshotHandler != nullptr)
            gScreenshotHandler(event.argument);
        else
            std::fprintf(stderr, "scenario: screenshot at tick %lld ignored: no screenshot capture is installed\n",
                         static_cast<long long>(event.tick));
        break;
    default: break;
    }
}

bool DeliverTouchToKeyWindow(int touchId, int phase, CGPoint point, int tapCount, double timestamp)
{
    const std::shared_ptr<UIWindow> window = UIWindow::keyWindow();
    if (window == nullptr)
        return false;
    std::map<int, std::shared_ptr<UITouch>>& live = LiveTouches();
    std::shared_ptr<UITouch> touch;
    const auto found = live.find(touchId);
    // Phase 0 makes a new `UITouch` even when the id is already in the map, and takes that entry's
    // place. Other phases need an existing entry.
    if (phase == 0 || found == live.end())
    {
        if (phase != 0)
            return false; // no finger of that id is down
        touch = std::make_shared<UITouch>();
        UIView* hit = window->hitTest(point);
        // `shared_from_this` requires that a `shared_ptr` already owns the view. The touch then
        // shares that ownership, so the view outlives its removal from the window while the finger
        // is tied to it.
        touch->view = hit != nullptr ? hit->shared_from_this() : nullptr;
        live[touchId] = touch;
    }
    else
        touch = found->second;
    if (touch->view == nullptr)
        return false;
    // Only the view's origin is subtracted: if it lies at (100, 50) in the window, the point (130,
    // 70) becomes (30, 20). It is worked out anew for each event, so a view that moved under the
    // finger is accounted for.
    const CGPoint origin = touch->view->convertPointToView({0, 0}, nullptr);
    const CGPoint local{point.x - origin.x, point.y - origin.y};
    // A began touch has no earlier position, so both locations are the same and the first movement
    // is zero.
    touch->previousLocation = phase == 0 ? local : touch->location;
    touch->location = local;
    touch->phase = phase;
    touch->timestamp = timestamp;
    touch->tapCount = tapCount;
    UIEvent systemEvent;
    // Collected before the erase below, so a finger that ends or is cancelled is still among the
    // event's touches.
    for (const auto& entry : live)
        systemEvent.allTouches.push_back(entry.second);
    const UITouchSet changed{touch};
    const std::shared_ptr<UIView> view = touch->view;
    // Erased before the view is called, so a handler that asks `ScriptedTouchesDown` no longer
    // counts this finger. The local `touch` and `view` keep both objects alive through the call.
    if (phase >= 3)
        live.erase(touchId);
    switch (phase)
    {
    case 0: view->touchesBegan(changed, systemEvent); break;
    case 1:
    // Phase 2 arrives as a move as well.
    case 2: view->touchesMoved(changed, systemEvent); break;
    case 3: view->touchesEnded(changed, systemEvent); break;
    default: view->touchesCancelled(changed, systemEvent); break;
    }
    return true;
}


void SetScriptedScreenshotHandler(ScriptedScreenshotHandler handler)
{
    gScreenshotHandler = handler;
}

// True means that the handler was called. The name is passed on unchecked, so the caller has to
// keep to the plain names that `ParseScreenshot` demands.
bool TakeScreenshotOfNextFrame(const std::string& fileName)
{
    if (gScreenshotHandler == nullptr)
        return false;
    gScreenshotHandler(fileName);
    return true;
}

void ResetScriptedTouches()
{
    // The views get no end or cancel for the fingers dropped here.
    LiveTouches().clear();
}

bool ScriptedTouchesDown()
{
    // `RunScriptedEventsForTick` asks this to decide whether a held clock may stand still.
    return !LiveTouches().empty();
}
