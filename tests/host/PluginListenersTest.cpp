// Listener registration binds only the handlers a listener has, and unregistering removes them;
// render-plugin delegates.
#include "host/NuvraAppController.h"
#include "host/PluginListeners.h"
#include "host/RenderPluginDelegate.h"
#include "host/display/DisplayManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PluginListenersTest, OnlyTheAnsweredNotificationsAreObserved)
{
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    // The notification center is shared by the whole process, so the count is compared with its
    // value before registering, not with a fixed number.
    const size_t before = center.observerCount("UIApplicationDidBecomeActiveNotification");
    int heard = 0;
    AppDelegateListener listener;
    // One handler set, so the registration holds one entry; the handlers left empty must add no
    // observer.
    listener.didBecomeActive = [&](const NSNotification&) { ++heard; };
    const ListenerRegistration registration = RegisterAppDelegateListener(listener);
    EXPECT_EQ(registration.size(), 1u);
    EXPECT_EQ(center.observerCount("UIApplicationDidBecomeActiveNotification"), before + 1);
    EXPECT_EQ(center.observerCount("UIApplicationWillResignActiveNotification"), 0u);
    center.postNotificationName("UIApplicationDidBecomeActiveNotification", nullptr);
    // Has no observer, so `heard` must stay at 1.
    center.postNotificationName("UIApplicationWillResignActiveNotification", nullptr);
    EXPECT_EQ(heard, 1);
    // The handler refers to the local `heard`, so it must leave the shared center before the test
    // returns. The post that follows shows it is gone.
    UnregisterListener(registration);
    center.postNotificationName("UIApplicationDidBecomeActiveNotification", nullptr);
    EXPECT_EQ(heard, 1);

    NuvraViewControllerListener views;
    views.viewDidAppear = [&](const NSNotification&) { ++heard; };
    views.interfaceDidChangeOrientation = [&](const NSNotification&) { ++heard; };
    // Two handlers give two entries, and one post of each takes `heard` from 1 to 3.
    const ListenerRegistration viewRegistration = RegisterViewControllerListener(views);
    EXPECT_EQ(viewRegistration.size(), 2u);
    center.postNotificationName("kNuvraViewDidAppear", nullptr);
    center.postNotificationName("kNuvraInterfaceDidChangeOrientation", nullptr);
    EXPECT_EQ(heard, 3);
    UnregisterListener(viewRegistration);
}

// The array delegate keeps the main display's surface, fans the frame and surface calls out to
// the elements that answer them, and carries the life-cycle notifications to its elements (not
// "didFinishLaunching"); the displays call `onFrameResolved` for every presented frame.
TEST(PluginListenersTest, ArrayDelegateForwardsToTheElementsThatAnswer)
{
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    std::vector<std::string> heard;
    auto framesOnly = std::make_shared<RenderPluginDelegateProtocol>();
    NuvraDisplaySurface* seen = nullptr;
    framesOnly->mainDisplayInited = [&](NuvraDisplaySurface* surface) { seen = surface; };
    framesOnly->onFrameResolved = [&] { heard.push_back("frame"); };
    auto lifeCycle = std::make_shared<RenderPluginDelegateProtocol>();
    lifeCycle->mainDisplayInited = [](NuvraDisplaySurface*) {};
    lifeCycle->lifeCycle.didBecomeActive = [&](const NSNotification&) { heard.push_back("active"); };
    // Set only to show that it is not carried: "launched" must never turn up in `heard`.
    lifeCycle->lifeCycle.didFinishLaunching = [&](const NSNotification&) { heard.push_back("launched"); };
    lifeCycle->onBeforeMainDisplaySurfaceRecreate = [&](RenderingSurfaceParams& params) {
        // The params come by reference, so the 4 written here is what the array's caller reads
        // back.
        params.sampleCount = 4;
        heard.push_back("before");
    };

    {
        // The inner block ends the array's life before the test does; its destruction has to take
        // its observers off the center, which the post after the block checks.
        RenderPluginArrayDelegate array;
        array.delegateArray = {framesOnly, lifeCycle};
        NuvraDisplaySurface surface;
        // This one call stores the surface, passes it to the elements and registers the array for
        // life-cycle notifications, so delegateArray is filled first.
        array.mainDisplayInited(&surface);
        EXPECT_EQ(array.mainDisplaySurface, &surface);
        EXPECT_EQ(seen, &surface);
        // The array's own handler stays empty, so registration has nothing to bind for the launch
        // notification.
        EXPECT_FALSE(array.lifeCycle.didFinishLaunching);

        RenderingSurfaceParams params;
        array.onBeforeMainDisplaySurfaceRecreate(params);
        EXPECT_EQ(params.sampleCount, 4);
        array.onAfterMainDisplaySurfaceRecreate(); // nobody answers it
        array.onFrameResolved();
        center.postNotificationName("UIApplicationDidFinishLaunchingNotification", nullptr);
        center.postNotificationName("UIApplicationDidBecomeActiveNotification", nullptr);
        // The order is that of the calls above. The after-recreate call and the launch
        // notification leave no entry.
        EXPECT_EQ(heard, (std::vector<std::string>{"before", "frame", "active"}));

        // Registered twice, the array hears every notification twice.
        array.mainDisplayInited(&surface);
        heard.clear();
        center.postNotificationName("UIApplicationDidBecomeActiveNotification", nullptr);
        EXPECT_EQ(heard, (std::vector<std::string>{"active", "active"}));
    }
    heard.clear();
    center.postNotificationName("UIApplicationDidBecomeActiveNotification", nullptr);
    EXPECT_TRUE(heard.empty()) << "a gone delegate is no longer registered";

    // A display with a surface record tells the controller's render delegate of every frame.
    auto controller = std::make_unique<NuvraAppController>();
    // Taken before the move, which leaves the unique_ptr empty; the pointer is valid only until
    // UIApplication gives the controller up.
    NuvraAppController* host = controller.get();
    UIApplication::setDelegateForTesting(std::move(controller));
    host->setRenderDelegate(framesOnly);
    DisplayManager& displays = DisplayManager::Instance();
    // Without a surface record the display is passed over: the delegate is not called, and
    // presentCount later reads 1, not 2.
    displays.present();
    EXPECT_TRUE(heard.empty()) << "no display has a surface record yet";
    displays.mainDisplay()->initRendering();
    displays.present();
    EXPECT_EQ(heard, (std::vector<std::string>{"frame"}));
    EXPECT_EQ(displays.mainDisplay()->presentCount(), 1);
    // The application and the display manager are process-wide, so both are cleared for the tests
    // that follow. `host` must not be used from here on.
    UIApplication::reset();
    DisplayManager::Destroy();
}
