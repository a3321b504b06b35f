/*
 * Reads an event script, plays it back against display-link ticks and runs the application's life
 * from launch to termination. `ParseEventScript` turns text into events sorted by tick,
 * `setEventScript` stores them in file-level state, and `UIApplicationMain` installs the tick
 * observer that passes due events to `deliver`. From there an event goes to the scripted input
 * code, to a framework object, or to the delegate and, for state changes, on to the notification
 * center. Delegate classes, launch options and the script have to be in place before
 * `UIApplicationMain`, which blocks in the run loop until `terminate` stops it.
 */
#include "platform/ios/UIApplication.h"

#include "platform/ios/CADisplayLink.h"
#include "platform/ios/NSJSONSerialization.h"
#include "platform/ios/MediaPlayer.h"
#include "platform/ios/NSNotificationCenter.h"
#include "platform/ios/NSRunLoop.h"
#include "platform/ios/ScriptedInput.h"
#include "platform/ios/UIDevice.h"
#include "platform/ios/iAd.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace
{
// A static inside a function is built on first use, so a delegate class can be registered from
// another file's static initializer, whatever the order in which those run.
std::map<std::string, UIApplication::DelegateFactory>& DelegateClasses()
{
    static std::map<std::string, UIApplication::DelegateFactory> classes;
    return classes;
}
// Handed to both launch callbacks and kept until `reset` or the next `setLaunchOptions`.
id gLaunchOptions;
std::vector<UIScriptedEvent> gScript;
// Index of the first event not yet delivered; equal to the script's size once all have gone out.
size_t gScriptNext = 0;
// Ticks seen minus `gHeldTicks`. Event ticks are compared with this, not with the display link's
// own count.
int64_t gScriptClock = 0;
// Display-link ticks seen while the script's clock was held.
bool gScriptClockHeld = false;
int64_t gHeldTicks = 0;

// The script from its start: no event delivered, the clock at 0 and not held.
void RewindScript()
{
    gScriptNext = 0;
    gScriptClock = 0;
    gScriptClockHeld = false;
    gHeldTicks = 0;
}

// Called for each display-link tick. Held ticks are added up and subtracted for good, so the clock
// resumes where it stopped: if ticks 11 to 15 are held, tick 16 puts the clock at 11.
void RunScriptedEventsForTick(int64_t tick)
{
    // A finger down keeps the clock going: a held touch lasts the ticks the script gives it.
    if (gScriptClockHeld && !ScriptedTouchesDown())
    {
        ++gHeldTicks;
        return;
    }
    gScriptClock = tick - gHeldTicks;
    // Events that share a tick all run in this one call, in line order. The loop can stop at the
    // first later event because the parser refuses decreasing ticks.
    while (gScriptNext < gScript.size() && gScript[gScriptNext].tick <= gScriptClock)
    {
        // The event is copied and the index moved on before delivery, because a handler may
        // replace or clear the script, which would leave a reference dangling. A nested call also
        // cannot deliver the same event twice.
        const UIScriptedEvent event = gScript[gScriptNext++];
        UIApplication::sharedApplication().deliver(event);
    }
}

// Selects the branch of `ParseEventScript` that cuts up and checks the rest of the line.
enum class ScriptedArguments
{
    kNone,
    kUrl,     // <url> [<source> [<annotation>]]
    kPayload, // [<payload>]
    kWord,    // <name>
};
struct ScriptedEventName
{
    const char* name;
    UIScriptedEvent::Kind kind;
    ScriptedArguments arguments;
};
// Looked up only after `ParseScriptedInput` has turned the name down, so a row named like an input
// event would never be reached. The kinds here must come before `kTouch` in the enum, because
// `deliver` sends the rest to the input code.
const ScriptedEventName kScriptedEventNames[] = {
    {"resignActive", UIScriptedEvent::kResignActive, ScriptedArguments::kNone},
    {"becomeActive", UIScriptedEvent::kBecomeActive, ScriptedArguments::kNone},
    {"enterBackground", UIScriptedEvent::kEnterBackground, ScriptedArguments::kNone},
    {"enterForeground", UIScriptedEvent::kEnterForeground, ScriptedArguments::kNone},
    {"memoryWarning", UIScriptedEvent::kMemoryWarning, ScriptedArguments::kNone},
    {"openURL", UIScriptedEvent::kOpenURL, ScriptedArguments::kUrl},
    {"localNotification", UIScriptedEvent::kLocalNotification, ScriptedArguments::kPayload},
    {"remoteNotification", UIScriptedEvent::kRemoteNotification, ScriptedArguments::kPayload},
    {"connectScreen", UIScriptedEvent::kConnectScreen, ScriptedArguments::kNone},
    {"disconnectScreen", UIScriptedEvent::kDisconnectScreen, ScriptedArguments::kNone},
    {"movieEnds", UIScriptedEvent::kMovieEnds, ScriptedArguments::kNone},
    {"movieTouchEnded", UIScriptedEvent::kMovieTouchEnded, ScriptedArguments::kNone},
    {"audioRouteChanged", UIScriptedEvent::kAudioRouteChanged, ScriptedArguments::kNone},
    {"adEvent", UIScriptedEvent::kAdEvent, ScriptedArguments::kWord},
};

// Splits the first blank-separated word off `text` (which has no leading blanks).
std::string TakeScriptWord(std::string& text)
{
    // With `a b {"x": 1}` the first call returns "a" and leaves `b {"x": 1}`. An empty text
    // returns an empty word, which callers take as a missing argument.
    const size_t end = text.find_first_of(" \t");
    std::string word = text.substr(0, end);
    const size_t next = end == std::string::npos ? std::string::npos : text.find_first_not_of(" \t", end);
    text = next == std::string::npos ? std::string() : text.substr(next);
    return word;
}

// Cuts the comment off a line: a "#" at its start or after a blank, outside a double-quoted text
// (so a URL keeps its fragment and a JSON payload its strings).
void CutScriptComment(std::string& line)
{
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i)
    {
        const char c = line[i];
        if (quoted)
        {
            // A backslash inside quotes skips the next character, so `\"` does not close the text.
            // If the quote is never closed, the rest of the line counts as quoted and no "#" cuts
            // it.
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
        }
        else if (c == '"')
        {
            quoted = true;
        }
        else if (c == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
        {
            // `5 type a#b #c` becomes `5 type a#b `: the first "#" follows a letter and stays. The
            // blank left at the end is trimmed by the caller.
            line.resize(i);
            return;
        }
    }
}

// Reads the JSON value of `text` into the event; false with the reason in `error`.
bool ReadScriptedPayload(const std::string& text, const char* what, UIScriptedEvent& event, std::string& error)
{
    // Measured before parsing, so the JSON reader does not see a text over the limit.
    if (text.size() > kMaxScriptedPayloadSize)
    {
        error = std::string(what) + " is longer than " + std::to_string(kMaxScriptedPayloadSize) + " bytes";
        return false;
    }
    std::string reason;
    if (!NSJSONSerialization::JSONObjectWithText(text, event.payload, reason))
    {
        error = std::string(what) + ": " + reason;
        return false;
    }
    // A flag of its own, so that `deliver` can tell a given payload from none without looking at
    // the value.
    event.hasPayload = true;
    return true;
}

// Built anew for each event, so a delegate that changes the dictionary does not affect the next
// one.
id DefaultLocalNotification()
{
    auto notification = std::make_shared<NSDictionary>();
    notification->setObject("alertBody", MakeString("scripted"));
    return notification;
}

// Gives `{"aps": {"alert": "scripted"}}`, the nesting that remote notifications use.
id DefaultRemoteNotification()
{
    auto aps = std::make_shared<NSDictionary>();
    aps->setObject("alert", MakeString("scripted"));
    auto payload = std::make_shared<NSDictionary>();
    payload->setObject("aps", aps);
    return payload;
}
} // namespace

// Stops at the first bad line, and `events` then still holds the lines read before it, so the
// result decides whether the list may be used. On success `error` is left untouched.
bool ParseEventScript(const std::string& text, std::vector<UIScriptedEvent>& events, std::string& error)
{
    events.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    int64_t lastTick = 0;
    int lastTickLine = 0;
    while (std::getline(lines, line))
    {
        // Counts skipped lines too, so the number in an error matches the line in the text.
        ++number;
        // `getline` removes only the line feed, so a text with CRLF endings would otherwise leave
        // a "\r" on the last word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        CutScriptComment(line);
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        std::istringstream words(line);
        std::string tickText;
        std::string name;
        words >> tickText >> name;
        std::string argument;
        // Takes the rest of the line whole, so blanks inside a typed text or a JSON value are
        // kept.
        std::getline(words >> std::ws, argument);
        // A typed text therefore cannot end in a blank.
        while (!argument.empty() && (argument.back() == ' ' || argument.back() == '\t'))
            argument.pop_back();
        const std::string where = "line " + std::to_string(number) + ": ";
        int64_t tick = 0;
        // Twelve digits always fit in 64 bits, so `stoll` below cannot throw. A sign fails the
        // digit check.
        bool tickValid = !tickText.empty() && tickText.size() <= 12;
        for (char c : tickText)
            tickValid = tickValid && c >= '0' && c <= '9';
        if (tickValid)
            tick = std::stoll(tickText);
        if (!tickValid || tick < 1)
        {
            error = where + "the tick must be a whole number of at least 1, not \"" + tickText + "\"";
            return false;
        }
        // Events run in the order of their lines: a tick before an earlier line's would be run
        // out of place (a finger that never lifts, a pause after its resume).
        if (tick < lastTick)
        {
            error = where + "the tick " + tickText + " comes before the tick " + std::to_string(lastTick) + " of line " +
                    std::to_string(lastTickLine) + " (ticks must not decrease)";
            return false;
        }
        // An equal tick is accepted, so several events can share one. `ticksSinceScriptEnded`
        // relies on this order too, as it takes the last event's tick for the highest.
        lastTick = tick;
        lastTickLine = number;
        if (name.empty())
        {
            error = where + "no event after the tick";
            return false;
        }
        UIScriptedEvent input;
        input.tick = tick;
        std::string inputReason;
        // Three outcomes: false means the name is not an input event and the table below is tried,
        // true with a reason is an error, true without one is a finished event.
        if (ParseScriptedInput(name, argument, input, inputReason))
        {
            if (!inputReason.empty())
            {
                error = where + inputReason;
                return false;
            }
            events.push_back(std::move(input));
            continue;
        }
        const auto* known = std::find_if(std::begin(kScriptedEventNames), std::end(kScriptedEventNames),
                                         [&](const ScriptedEventName& entry) { return name == entry.name; });
        if (known == std::end(kScriptedEventNames))
        {
            error = where + "unknown event \"" + name + "\"";
            return false;
        }
        UIScriptedEvent event;
        event.tick = tick;
        event.kind = known->kind;
        std::string reason;
        switch (known->arguments)
        {
        case ScriptedArguments::kNone:
            if (!argument.empty())
                reason = "\"" + name + "\" takes no argument";
            break;
        case ScriptedArguments::kUrl:
            // The words are taken in order and the remainder is the annotation, so an annotation
            // can only follow a source application.
            event.argument = TakeScriptWord(argument);
            event.source = TakeScriptWord(argument);
            if (event.argument.empty())
                reason = "\"" + name + "\" needs an argument";
            else if (!argument.empty())
                ReadScriptedPayload(argument, "the annotation", event, reason);
            break;
        case ScriptedArguments::kPayload:
            if (!argument.empty())
                ReadScriptedPayload(argument, "the payload", event, reason);
            break;
        case ScriptedArguments::kWord:
            event.argument = TakeScriptWord(argument);
            if (event.argument.empty())
                reason = "\"" + name + "\" needs an argument";
            else if (!argument.empty())
                reason = "\"" + name + "\" takes one argument";
            else if (known->kind == UIScriptedEvent::kAdEvent && !IsScriptedAdEvent(event.argument))
                reason = "unknown ad event \"" + event.argument + "\"";
            break;
        }
        if (!reason.empty())
        {
            error = where + reason;
            return false;
        }
        events.push_back(std::move(event));
    }
    return true;
}

int64_t UIApplication::scriptClock()
{
    return gScriptClock;
}

void UIApplication::holdScriptClock(bool held)
{
    // Takes effect from the next tick. `setEventScript` and `reset` release the hold, so it has to
    // be set after them.
    gScriptClockHeld = held;
}

int64_t UIApplication::ticksSinceScriptEnded()
{
    // Once the index reaches the end, the clock is at or past the last event's tick, so the
    // difference is not negative: a last tick of 100 and a clock of 130 give 30. It stands still
    // while the clock is held.
    if (gScriptNext < gScript.size())
        return -1;
    const int64_t last = gScript.empty() ? 0 : gScript.back().tick;
    return gScriptClock - last;
}

UIApplication& UIApplication::sharedApplication()
{
    static UIApplication application;
    return application;
}

void PostApplicationNotification(const char* name)
{
    NSNotificationCenter::defaultCenter().postNotificationName(name, &UIApplication::sharedApplication());
}

void UIApplication::deliver(const UIScriptedEvent& event)
{
    // Relies on the order of `Kind`: input kinds start at `kTouch`. A system event declared after
    // it would go to `DeliverScriptedInput`, which ignores kinds it does not know.
    if (event.kind >= UIScriptedEvent::kTouch)
    {
        // Input goes to views, the first responder and the devices; its time is the tick at 60
        // ticks a second.
        DeliverScriptedInput(event, static_cast<double>(event.tick) / 60.0);
        return;
    }
    // The media, ad and screen events go to the frameworks' own objects, delegate or not.
    switch (event.kind)
    {
    case UIScriptedEvent::kConnectScreen:
        if (!UIScreen::connectScreen({1024, 768}, 1))
            std::fprintf(stderr, "scenario: connectScreen at tick %lld ignored: %zu screens are connected, the most a device drives\n",
                         static_cast<long long>(event.tick), UIScreen::kMaxScreens);
        return;
    case UIScriptedEvent::kDisconnectScreen: UIScreen::disconnectScreen(); return;
    case UIScriptedEvent::kMovieEnds: MPMoviePlayerController::finishPlayingMovies(); return;
    case UIScriptedEvent::kMovieTouchEnded: DeliverScriptedMovieTouchEnded(); return;
    case UIScriptedEvent::kAudioRouteChanged: PostAudioRouteChange(); return;
    case UIScriptedEvent::kAdEvent: DeliverScriptedAdEvent(event.argument); return;
    default: break;
    }
    UIApplicationDelegate* target = m_Delegate.get();
    // Without a delegate the remaining events are dropped whole: no notification is posted and the
    // active flag keeps its value.
    if (target == nullptr)
        return;
    // The delegate hears first, then the notification goes out (as the system does).
    switch (event.kind)
    {
    case UIScriptedEvent::kResignActive:
        // Set before the delegate and the observers are called, so `isActive` already gives them
        // the new state. The background and foreground events leave the flag alone; a script
        // changes it with its own "resignActive" and "becomeActive" lines.
        m_Active = false;
        target->applicationWillResignActive(*this);
        PostApplicationNotification("UIApplicationWillResignActiveNotification");
        break;
    case UIScriptedEvent::kBecomeActive:
        m_Active = true;
        target->applicationDidBecomeActive(*this);
        PostApplicationNotification("UIApplicationDidBecomeActiveNotification");
        break;
    case UIScriptedEvent::kEnterBackground:
        target->applicationDidEnterBackground(*this);
        PostApplicationNotification("UIApplicationDidEnterBackgroundNotification");
        break;
    case UIScriptedEvent::kEnterForeground:
        target->applicationWillEnterForeground(*this);
        PostApplicationNotification("UIApplicationWillEnterForegroundNotification");
        break;
    case UIScriptedEvent::kMemoryWarning:
        target->applicationDidReceiveMemoryWarning(*this);
        PostApplicationNotification("UIApplicationDidReceiveMemoryWarningNotification");
        break;
    case UIScriptedEvent::kOpenURL:
        // An empty source becomes nil, which tells the delegate that no application was named.
        target->openURL(*this, MakeString(event.argument), event.source.empty() ? nullptr : MakeString(event.source),
                        event.payload);
        break;
    case UIScriptedEvent::kLocalNotification:
        target->didReceiveLocalNotification(*this, event.hasPayload ? event.payload : DefaultLocalNotification());
        break;
    case UIScriptedEvent::kRemoteNotification:
        target->didReceiveRemoteNotification(*this, event.hasPayload ? event.payload : DefaultRemoteNotification());
        break;
    default: break; // input, above
    }
}

void UIApplication::setStatusBarOrientation(int orientation)
{
    if (orientation == m_StatusBarOrientation)
        return;
    // Posted before the new value is stored, so observers still read the old orientation. Setting
    // the current value again posts nothing.
    PostApplicationNotification("UIApplicationWillChangeStatusBarOrientationNotification");
    m_StatusBarOrientation = orientation;
}

void UIApplication::terminate()
{
    // Observers are told even when there is no delegate. The process does not exit here: stopping
    // the loop lets `UIApplicationMain` return 0.
    if (m_Delegate != nullptr)
        m_Delegate->applicationWillTerminate(*this);
    PostApplicationNotification("UIApplicationWillTerminateNotification");
    NSRunLoop::mainRunLoop().stop();
}

void UIApplication::setLaunchOptions(id options)
{
    gLaunchOptions = std::move(options);
}

void UIApplication::setEventScript(std::vector<UIScriptedEvent> events)
{
    // Must come before the move below, which takes the events out of `events`.
    PrepareScriptedInputDevices(events);
    gScript = std::move(events);
    // A new script starts at its first event with no held ticks carried over from the one before.
    RewindScript();
}

void UIApplication::registerDelegateClass(const std::string& name, DelegateFactory factory)
{
    // Registering a name again replaces its factory.
    DelegateClasses()[name] = factory;
}

// Registered delegate classes and an installed tick observer stay, so a test can launch again
// without registering its class anew.
void UIApplication::reset()
{
    sharedApplication().m_Delegate.reset();
    sharedApplication().m_Active = false;
    sharedApplication().m_StatusBarOrientation = 1;
    sharedApplication().m_OpenedURLs.clear();
    gLaunchOptions = nullptr;
    gScript.clear();
    RewindScript();
    ResetScriptedTouches();
}

void UIApplication::setDelegateForTesting(std::unique_ptr<UIApplicationDelegate> delegate)
{
    sharedApplication().m_Delegate = std::move(delegate);
}

int UIApplicationMain(int, char**, const char*, const char* delegateClassName)
{
    // A null class name is looked up as an empty one, since a `std::string` must not be built from
    // a null pointer.
    const auto found = DelegateClasses().find(delegateClassName != nullptr ? delegateClassName : "");
    if (found == DelegateClasses().end())
    {
        std::fprintf(stderr, "UIApplicationMain: no delegate class named \"%s\"\n",
                     delegateClassName != nullptr ? delegateClassName : "");
        return 1;
    }
    UIApplication& application = UIApplication::sharedApplication();
    application.m_Delegate = found->second();
    // Installed before the launch callbacks, so ticks that come while they run already move the
    // script's clock.
    CADisplayLink::setTickObserver(&RunScriptedEventsForTick);
    try
    {
        // The results of both launch callbacks are ignored, so a delegate that returns false is
        // still activated. `isActive` is false during both calls.
        application.m_Delegate->willFinishLaunchingWithOptions(application, gLaunchOptions);
        application.m_Delegate->didFinishLaunchingWithOptions(application, gLaunchOptions);
        PostApplicationNotification("UIApplicationDidFinishLaunchingNotification");
        // The same three steps in the same order as a scripted "becomeActive", so the delegate
        // sees no difference between launch and a later activation.
        application.m_Active = true;
        application.m_Delegate->applicationDidBecomeActive(application);
        PostApplicationNotification("UIApplicationDidBecomeActiveNotification");
    }
    catch (const NSException& exception)
    {
        // Reported here and then thrown on to the caller. The handler covers only the launch, not
        // the run loop below.
        NSReportUncaughtException(exception);
        throw;
    }
    NSRunLoop::mainRunLoop().run();
    return 0;
}
