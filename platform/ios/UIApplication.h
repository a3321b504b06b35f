// The application: `UIApplicationMain` makes the delegate of the named class, finishes launching,
// makes the application active and runs the main run loop until `terminate`. A scripted list of
// system events, timed by display-link ticks, stands in for the user and the system.
#pragma once

#include "platform/ios/Foundation.h"
#include "platform/ios/UIDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UIApplication;

class UIApplicationDelegate
{
public:
    virtual ~UIApplicationDelegate() = default;
    virtual bool willFinishLaunchingWithOptions(UIApplication&, const id&) { return true; }
    virtual bool didFinishLaunchingWithOptions(UIApplication&, const id&) { return true; }
    virtual void applicationDidBecomeActive(UIApplication&) {}
    virtual void applicationWillResignActive(UIApplication&) {}
    virtual void applicationDidEnterBackground(UIApplication&) {}
    virtual void applicationWillEnterForeground(UIApplication&) {}
    virtual void applicationDidReceiveMemoryWarning(UIApplication&) {}
    virtual void applicationWillTerminate(UIApplication&) {}
    virtual void didReceiveLocalNotification(UIApplication&, const id&) {}
    virtual void didReceiveRemoteNotification(UIApplication&, const id&) {}
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(UIApplication&, const id&) {}
    virtual void didFailToRegisterForRemoteNotificationsWithError(UIApplication&, const id&) {}
    virtual bool openURL(UIApplication&, const id& url, const id& sourceApplication, const id& annotation)
    {
        return false;
    }
};

// One line of the event script: "<tick> <event> [arguments]".
struct UIScriptedEvent
{
    enum Kind
    {
        kResignActive,
        kBecomeActive,
        kEnterBackground,
        kEnterForeground,
        kMemoryWarning,
        kOpenURL,
        kLocalNotification,
        kRemoteNotification,
        kConnectScreen,
        kDisconnectScreen,
        kMovieEnds,
        kMovieTouchEnded,
        kAudioRouteChanged,
        kAdEvent,
        // Scripted input (see `ParseEventScript`).
        kTouch,
        kType,
        kKeyboard,
        kAccel,
        kControllerButton,
        kControllerAxis,
        kLocation,
        kHeading,
        kScreenshot,
    };
    int64_t tick = 0;
    Kind kind = kBecomeActive;
    std::string argument{}; // openURL: the URL
    std::string source{};   // openURL: the source application; empty: none
    id payload{};           // openURL: the annotation; notifications: the payload (nil: the default)
    bool hasPayload = false;
    // Input: touch id, phase and tap count; controller number (from 1); the numbers of touches
    // (x, y), accel (x, y, z), controller axes and buttons (value; 1 down, 0 up), location
    // (latitude, longitude, altitude, horizontal and vertical accuracy) and heading (magnetic,
    // true, x, y, z). `argument` holds the typed text, "done" / "cancel", the element name or the
    // screenshot's file name.
    int touchId = 0;
    int phase = 0;
    int tapCount = 1;
    int controller = 0;
    double values[5] = {0, 0, 0, 0, 0};
};

// The longest payload a line may carry, in bytes.
constexpr size_t kMaxScriptedPayloadSize = 4096;

// Parses the script: one event a line, in the order they run, blank lines skipped; a "#" at the
// start of a line or after a blank (outside a double-quoted text) begins a comment to the line's
// end. The tick is a whole number of at least 1, never less than an earlier line's, the event one
// of "resignActive", "becomeActive",
// "enterBackground", "enterForeground", "memoryWarning", "openURL <url> [<source application>
// [<annotation>]]", "localNotification [<payload>]", "remoteNotification [<payload>]",
// "connectScreen", "disconnectScreen", "movieEnds", "movieTouchEnded", "audioRouteChanged",
// "adEvent <name>" (the names of iAd.h), or one of the input lines:
//   touch <id> <phase> <x> <y> [<taps>]     a finger (id 0-127, phase 0-4) at window points
//   type <text>                             text into the first responder
//   keyboard done|cancel                    the keyboard's Done or Cancel button
//   accel <x> <y> <z>                       one accelerometer sample in g (from the motion queue)
//   controller <n> button <name> down|up    a button of controller n (1-8); "pause" presses pause
//   controller <n> axis <name> <value>      an axis of controller n, value -1 to 1
//   location <latitude> <longitude> [<altitude> [<horizontal> [<vertical accuracy>]]]
//   heading <magnetic> [<true> [<x> <y> <z>]]
//   screenshot <file name>                  a screenshot of the next presented frame, written
//                                           into the documents folder (a plain name)
// Numbers are finite decimals (coordinates within +-100000, motion within +-100). Annotations and
// payloads are JSON values of at most `kMaxScriptedPayloadSize` bytes (NSJSONSerialization).
// False with "line <n>: <reason>".
bool ParseEventScript(const std::string& text, std::vector<UIScriptedEvent>& events, std::string& error);

class UIApplication
{
public:
    static UIApplication& sharedApplication();
    UIApplicationDelegate* delegate() const { return m_Delegate.get(); }
    bool isActive() const { return m_Active; }
    // The interface orientation the status bar shows (1 portrait until set). A change posts
    // "UIApplicationWillChangeStatusBarOrientationNotification" first.
    int statusBarOrientation() const { return m_StatusBarOrientation; }
    void setStatusBarOrientation(int orientation);
    // The player's status bar is hidden: a zero frame.
    CGRect statusBarFrame() const { return {}; }

    // Sends the event to the delegate as the system would.
    void deliver(const UIScriptedEvent& event);
    // Opens the URL: headless, the URLs asked for are only kept (tests read them).
    void openURL(const std::string& url) { m_OpenedURLs.push_back(url); }
    const std::vector<std::string>& openedURLs() const { return m_OpenedURLs; }
    // Ends the run loop after the delegate heard `applicationWillTerminate`.
    void terminate();

    // Before `UIApplicationMain`: the launch options and the event script.
    static void setLaunchOptions(id options);
    static void setEventScript(std::vector<UIScriptedEvent> events);
    // The event script's clock: the last display-link tick seen, less the ticks seen while it was
    // held (0 before the first).
    static int64_t scriptClock();
    // While held, display-link ticks neither advance the script's clock nor deliver its events: a
    // scenario's later lines keep their distance from something that takes a varying number of
    // frames (a window loading from its bundle). A scripted finger down keeps the clock going.
    static void holdScriptClock(bool held);
    // Ticks since the script's last event was delivered (since tick 0 without a script); -1
    // while events are still to come.
    static int64_t ticksSinceScriptEnded();

    using DelegateFactory = std::unique_ptr<UIApplicationDelegate> (*)();
    static void registerDelegateClass(const std::string& name, DelegateFactory factory);

    // Tests: drops the delegate, the script and the URLs opened.
    static void reset();
    // Tests: installs a delegate without running the loop.
    static void setDelegateForTesting(std::unique_ptr<UIApplicationDelegate> delegate);

private:
    friend int UIApplicationMain(int, char**, const char*, const char*);
    std::unique_ptr<UIApplicationDelegate> m_Delegate;
    bool m_Active = false;
    int m_StatusBarOrientation = 1;
    std::vector<std::string> m_OpenedURLs;
};

// Posts the system notification `name` ("UIApplicationDidBecomeActiveNotification" ...) with the
// application as object.
void PostApplicationNotification(const char* name);

// Makes the delegate, launches, activates and runs the main run loop; returns 0 after
// `terminate`, 1 when no class of that name is registered.
int UIApplicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName);
