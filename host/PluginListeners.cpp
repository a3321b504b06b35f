/*
 * Turns a listener's set handlers into observers of the default notification center and returns
 * their handles. The three register functions differ only in which handlers they bind to which
 * notification name; system events use UIKit names and the host's own events use the kNuvra names.
 * The caller must keep the returned handles, since UnregisterListener needs them to remove the
 * observers.
 */
#include "host/PluginListeners.h"

#include "host/NuvraAppController.h"

namespace
{
// An unset handler adds no observer, because calling an empty std::function would throw. The test
// happens at registration, so a handler assigned later is not picked up. A listener with only
// didBecomeActive and willTerminate set yields two handles, in that order.
void BindListenerMethod(ListenerRegistration& registration, const ListenerMethod& method, const char* name)
{
    if (method)
        registration.push_back(NSNotificationCenter::defaultCenter().addObserverForName(name, nullptr, method));
}

// Shared by both kinds of life-cycle listener: an AppDelegateListener is passed here as its base
// part.
void BindLifeCycle(ListenerRegistration& out, const LifeCycleListener& l)
{
    BindListenerMethod(out, l.didFinishLaunching, "UIApplicationDidFinishLaunchingNotification");
    BindListenerMethod(out, l.didBecomeActive, "UIApplicationDidBecomeActiveNotification");
    BindListenerMethod(out, l.willResignActive, "UIApplicationWillResignActiveNotification");
    BindListenerMethod(out, l.didEnterBackground, "UIApplicationDidEnterBackgroundNotification");
    BindListenerMethod(out, l.willEnterForeground, "UIApplicationWillEnterForegroundNotification");
    BindListenerMethod(out, l.willTerminate, "UIApplicationWillTerminateNotification");
}
} // namespace

// Registering the same listener twice makes two independent sets of observers, and each set has to
// be unregistered through its own handles.
ListenerRegistration RegisterLifeCycleListener(const LifeCycleListener& listener)
{
    ListenerRegistration registration;
    BindLifeCycle(registration, listener);
    return registration;
}

ListenerRegistration RegisterAppDelegateListener(const AppDelegateListener& l)
{
    ListenerRegistration out;
    BindLifeCycle(out, l);
    BindListenerMethod(out, l.didRegisterForRemoteNotificationsWithDeviceToken,
                       kNuvraDidRegisterForRemoteNotificationsWithDeviceToken);
    BindListenerMethod(out, l.didFailToRegisterForRemoteNotificationsWithError,
                       kNuvraDidFailToRegisterForRemoteNotificationsWithError);
    BindListenerMethod(out, l.didReceiveRemoteNotification, kNuvraDidReceiveRemoteNotification);
    BindListenerMethod(out, l.didReceiveLocalNotification, kNuvraDidReceiveLocalNotification);
    BindListenerMethod(out, l.onOpenURL, kNuvraOnOpenURL);
    BindListenerMethod(out, l.applicationDidReceiveMemoryWarning, "UIApplicationDidReceiveMemoryWarningNotification");
    BindListenerMethod(out, l.applicationSignificantTimeChange, "UIApplicationSignificantTimeChangeNotification");
    BindListenerMethod(out, l.applicationWillChangeStatusBarFrame, "UIApplicationWillChangeStatusBarFrameNotification");
    BindListenerMethod(out, l.applicationWillChangeStatusBarOrientation,
                       "UIApplicationWillChangeStatusBarOrientationNotification");
    return out;
}

// These names are all the host's own, so the handlers run only when host code posts them.
ListenerRegistration RegisterViewControllerListener(const NuvraViewControllerListener& l)
{
    ListenerRegistration out;
    BindListenerMethod(out, l.viewDidDisappear, kNuvraViewDidDisappear);
    BindListenerMethod(out, l.viewWillDisappear, kNuvraViewWillDisappear);
    BindListenerMethod(out, l.viewDidAppear, kNuvraViewDidAppear);
    BindListenerMethod(out, l.viewWillAppear, kNuvraViewWillAppear);
    BindListenerMethod(out, l.interfaceWillChangeOrientation, kNuvraInterfaceWillChangeOrientation);
    BindListenerMethod(out, l.interfaceDidChangeOrientation, kNuvraInterfaceDidChangeOrientation);
    return out;
}

// An empty registration is fine and does nothing. The handles stay in the caller's vector, which
// should be dropped afterwards.
void UnregisterListener(const ListenerRegistration& registration)
{
    for (uint64_t handle : registration)
        NSNotificationCenter::defaultCenter().removeObserver(handle);
}
