// Listener registration binds only the handlers a listener has, and unregistering removes them.
#include "Classes/PluginListeners.h"

#include <gtest/gtest.h>

TEST(PluginListenersTest, OnlyTheAnsweredNotificationsAreObserved)
{
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    // The center is shared by the whole process, so the count is compared with its value before
    // registration instead of with zero.
    const size_t before = center.observerCount("UIApplicationDidBecomeActiveNotification");
    int heard = 0;
    AppDelegateListener listener;
    listener.didBecomeActive = [&](const NSNotification&) { ++heard; };
    const ListenerRegistration registration = RegisterAppDelegateListener(listener);
    EXPECT_EQ(registration.size(), 1u);
    EXPECT_EQ(center.observerCount("UIApplicationDidBecomeActiveNotification"), before + 1);
    EXPECT_EQ(center.observerCount("UIApplicationWillResignActiveNotification"), 0u);
    center.postNotificationName("UIApplicationDidBecomeActiveNotification", nullptr);
    // Nothing was bound for this notification, so posting it must leave the counter at 1.
    center.postNotificationName("UIApplicationWillResignActiveNotification", nullptr);
    EXPECT_EQ(heard, 1);
    UnregisterListener(registration);
    center.postNotificationName("UIApplicationDidBecomeActiveNotification", nullptr);
    EXPECT_EQ(heard, 1);

    NuvraViewControllerListener views;
    views.viewDidAppear = [&](const NSNotification&) { ++heard; };
    // Two handlers are set, so two observers are registered; one post of each raises the counter
    // from 1 to 3.
    views.interfaceDidChangeOrientation = [&](const NSNotification&) { ++heard; };
    const ListenerRegistration viewRegistration = RegisterViewControllerListener(views);
    EXPECT_EQ(viewRegistration.size(), 2u);
    center.postNotificationName("kNuvraViewDidAppear", nullptr);
    center.postNotificationName("kNuvraInterfaceDidChangeOrientation", nullptr);
    EXPECT_EQ(heard, 3);
    // The handlers hold a reference to the local counter while the center lives on, so they have
    // to be removed before the test returns.
    UnregisterListener(viewRegistration);
}
