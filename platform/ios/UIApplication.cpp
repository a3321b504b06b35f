#include "platform/ios/UIApplication.h"

#include "platform/ios/CADisplayLink.h"
#include "platform/ios/MediaPlayer.h"
#include "platform/ios/NSNotificationCenter.h"
#include "platform/ios/NSRunLoop.h"
#include "platform/ios/UIDevice.h"
#include "platform/ios/iAd.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace
{
std::map<std::string, UIApplication::DelegateFactory>& DelegateClasses()
{
    static std::map<std::string, UIApplication::DelegateFactory> classes;
    return classes;
}
id gLaunchOptions;
std::vector<UIScriptedEvent> gScript;
size_t gScriptNext = 0;

void RunScriptedEventsForTick(int64_t tick)
{
    while (gScriptNext < gScript.size() && gScript[gScriptNext].tick <= tick)
    {
        const UIScriptedEvent event = gScript[gScriptNext++];
        UIApplication::sharedApplication().deliver(event);
    }
}

struct ScriptedEventName
{
    const char* name;
    UIScriptedEvent::Kind kind;
    bool takesArgument;
};
const ScriptedEventName kScriptedEventNames[] = {
    {"resignActive", UIScriptedEvent::kResignActive, false},
    {"becomeActive", UIScriptedEvent::kBecomeActive, false},
    {"enterBackground", UIScriptedEvent::kEnterBackground, false},
    {"enterForeground", UIScriptedEvent::kEnterForeground, false},
    {"memoryWarning", UIScriptedEvent::kMemoryWarning, false},
    {"openURL", UIScriptedEvent::kOpenURL, true},
    {"localNotification", UIScriptedEvent::kLocalNotification, false},
    {"remoteNotification", UIScriptedEvent::kRemoteNotification, false},
    {"connectScreen", UIScriptedEvent::kConnectScreen, false},
    {"disconnectScreen", UIScriptedEvent::kDisconnectScreen, false},
    {"movieEnds", UIScriptedEvent::kMovieEnds, false},
    {"movieTouchEnded", UIScriptedEvent::kMovieTouchEnded, false},
    {"audioRouteChanged", UIScriptedEvent::kAudioRouteChanged, false},
    {"adEvent", UIScriptedEvent::kAdEvent, true},
};
} // namespace

bool ParseEventScript(const std::string& text, std::vector<UIScriptedEvent>& events, std::string& error)
{
    events.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::istringstream words(line);
        std::string tickText;
        std::string name;
        words >> tickText >> name;
        std::string argument;
        std::getline(words >> std::ws, argument);
        while (!argument.empty() && (argument.back() == ' ' || argument.back() == '\t'))
            argument.pop_back();
        const std::string where = "line " + std::to_string(number) + ": ";
        int64_t tick = 0;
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
        const auto* known = std::find_if(std::begin(kScriptedEventNames), std::end(kScriptedEventNames),
                                         [&](const ScriptedEventName& entry) { return name == entry.name; });
        if (known == std::end(kScriptedEventNames))
        {
            error = where + "unknown event \"" + name + "\"";
            return false;
        }
        if (known->takesArgument == argument.empty())
        {
            error = where + (known->takesArgument ? "\"" + name + "\" needs an argument"
                                                  : "\"" + name + "\" takes no argument");
            return false;
        }
        if (known->kind == UIScriptedEvent::kAdEvent && !IsScriptedAdEvent(argument))
        {
            error = where + "unknown ad event \"" + argument + "\"";
            return false;
        }
        events.push_back({tick, known->kind, argument});
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const UIScriptedEvent& a, const UIScriptedEvent& b) { return a.tick < b.tick; });
    return true;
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
    // The media and ad events go to the frameworks' own objects, delegate or not.
    switch (event.kind)
    {
    case UIScriptedEvent::kMovieEnds: MPMoviePlayerController::finishPlayingMovies(); return;
    case UIScriptedEvent::kMovieTouchEnded: DeliverScriptedMovieTouchEnded(); return;
    case UIScriptedEvent::kAudioRouteChanged: PostAudioRouteChange(); return;
    case UIScriptedEvent::kAdEvent: DeliverScriptedAdEvent(event.argument); return;
    default: break;
    }
    UIApplicationDelegate* target = m_Delegate.get();
    if (target == nullptr)
        return;
    // The delegate hears first, then the notification goes out (as the system does).
    switch (event.kind)
    {
    case UIScriptedEvent::kResignActive:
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
    case UIScriptedEvent::kOpenURL: target->openURL(*this, MakeString(event.argument), nullptr, nullptr); break;
    case UIScriptedEvent::kLocalNotification:
    {
        auto notification = std::make_shared<NSDictionary>();
        notification->setObject("alertBody", MakeString("scripted"));
        target->didReceiveLocalNotification(*this, notification);
        break;
    }
    case UIScriptedEvent::kRemoteNotification:
    {
        auto aps = std::make_shared<NSDictionary>();
        aps->setObject("alert", MakeString("scripted"));
        auto payload = std::make_shared<NSDictionary>();
        payload->setObject("aps", aps);
        target->didReceiveRemoteNotification(*this, payload);
        break;
    }
    case UIScriptedEvent::kConnectScreen: UIScreen::connectScreen({1024, 768}, 1); break;
    case UIScriptedEvent::kDisconnectScreen: UIScreen::disconnectScreen(); break;
    default: break;
    }
}

void UIApplication::terminate()
{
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
    gScript = std::move(events);
    gScriptNext = 0;
}

void UIApplication::registerDelegateClass(const std::string& name, DelegateFactory factory)
{
    DelegateClasses()[name] = factory;
}

void UIApplication::reset()
{
    sharedApplication().m_Delegate.reset();
    sharedApplication().m_Active = false;
    gLaunchOptions = nullptr;
    gScript.clear();
    gScriptNext = 0;
}

void UIApplication::setDelegateForTesting(std::unique_ptr<UIApplicationDelegate> delegate)
{
    sharedApplication().m_Delegate = std::move(delegate);
}

int UIApplicationMain(int, char**, const char*, const char* delegateClassName)
{
    const auto found = DelegateClasses().find(delegateClassName != nullptr ? delegateClassName : "");
    if (found == DelegateClasses().end())
    {
        std::fprintf(stderr, "UIApplicationMain: no delegate class named \"%s\"\n",
                     delegateClassName != nullptr ? delegateClassName : "");
        return 1;
    }
    UIApplication& application = UIApplication::sharedApplication();
    application.m_Delegate = found->second();
    CADisplayLink::setTickObserver(&RunScriptedEventsForTick);
    try
    {
        application.m_Delegate->willFinishLaunchingWithOptions(application, gLaunchOptions);
        application.m_Delegate->didFinishLaunchingWithOptions(application, gLaunchOptions);
        PostApplicationNotification("UIApplicationDidFinishLaunchingNotification");
        application.m_Active = true;
        application.m_Delegate->applicationDidBecomeActive(application);
        PostApplicationNotification("UIApplicationDidBecomeActiveNotification");
    }
    catch (const NSException& exception)
    {
        NSReportUncaughtException(exception);
        throw;
    }
    NSRunLoop::mainRunLoop().run();
    return 0;
}
