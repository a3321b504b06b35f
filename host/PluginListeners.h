// Listener registration: a listener is a set of optional handlers, each bound to one notification
// of the default notification center (any sender) when it is set. Main thread only.
#pragma once

#include "platform/ios/NSNotificationCenter.h"

#include <cstdint>
#include <functional>
#include <vector>

using ListenerMethod = std::function<void(const NSNotification&)>;

struct LifeCycleListener
{
    ListenerMethod didFinishLaunching, didBecomeActive, willResignActive, didEnterBackground, willEnterForeground,
        willTerminate;
};

struct AppDelegateListener : LifeCycleListener
{
    ListenerMethod didRegisterForRemoteNotificationsWithDeviceToken, didFailToRegisterForRemoteNotificationsWithError,
        didReceiveRemoteNotification, didReceiveLocalNotification, onOpenURL, applicationDidReceiveMemoryWarning,
        applicationSignificantTimeChange, applicationWillChangeStatusBarFrame,
        applicationWillChangeStatusBarOrientation;
};

struct NuvraViewControllerListener
{
    ListenerMethod viewDidDisappear, viewWillDisappear, viewDidAppear, viewWillAppear, interfaceWillChangeOrientation,
        interfaceDidChangeOrientation;
};

// The observer handles made for one listener, in binding order.
using ListenerRegistration = std::vector<uint64_t>;

ListenerRegistration RegisterLifeCycleListener(const LifeCycleListener& listener);
// The life-cycle bindings, then the application-delegate ones.
ListenerRegistration RegisterAppDelegateListener(const AppDelegateListener& listener);
ListenerRegistration RegisterViewControllerListener(const NuvraViewControllerListener& listener);
void UnregisterListener(const ListenerRegistration& registration);
