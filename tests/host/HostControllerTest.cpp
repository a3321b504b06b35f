// The application controller without a running engine: the rendering-API choice, the display
// link's intervals and inactive ticks, the start guard, notifications and queued payloads, the
// pending events, view layout and orientation requests.
#include "host/display/DisplayManager.h"
#include "host/NuvraAppController.h"
#include "host/PlatformEvents.h"
#include "host/ScreenManagerIPhone.h"
#include "host/UI/NuvraView.h"
#include "host/UI/NuvraViewControllerBase.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "platform/ios/CADisplayLink.h"
#include "platform/ios/NSNotificationCenter.h"
#include "platform/ios/NSRunLoop.h"
#include "platform/ios/UIDevice.h"
#include "tests/host/HostTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Exercises the application controller while no engine runs, with a frame hook that counts frames
// in place of the player loop. The fixture installs a fresh controller and connects the engine's
// frame-rate change to the host. Tests then call the controller's application callbacks directly
// or turn the main run loop by hand, which drives the display link and its queued blocks. Flags
// such as didResignActive and appReady are globals shared with the controller, so some tests set
// them directly to reach a state. TearDown disconnects the hooks before it removes the controller.
int gHostTestFrames = 0;
void CountHostTestFrame()
{
    ++gHostTestFrames;
}

// Returns the number of failed checks, at most 6, so the caller can use it as an exit status where
// 0 means success. It changes the global version flags and creates rendering contexts, which stay
// confined to the child process that runs it.
int CountRenderingApiChoiceFailures()
{
    int failures = 0;
    for (const char* version : {"9.1", "7.1"})
    {
        gSystemVersion70OrLater = CompareVersionsNumeric(version, "7.0") >= 0;
        gSystemVersion80OrLater = CompareVersionsNumeric(version, "8.0") >= 0;
        // Metal (4) is preferred here, so getting 3 shows that the choice moves on to the next
        // candidate when the first cannot be used.
        const int candidates[] = {4, 3};
        failures += ChooseRenderingApi(candidates, 2) != 3;
        // The result alone is not enough: the OpenGL ES context must exist and no Metal bundle may
        // remain loaded.
        failures += GetMainGLESContext() == nullptr || GetMetalBundle() != nullptr;
    }
    const int onlyTwo[] = {2};
    failures += ChooseRenderingApi(onlyTwo, 1) != 2;
    gSystemVersion70OrLater = 0;
    // With a single candidate that the system cannot run there is nothing to fall back to, and the
    // choice returns 0.
    const int three[] = {3};
    failures += ChooseRenderingApi(three, 1) != 0; // OpenGL ES 3 needs system 7.0
    return failures;
}
} // namespace

class HostControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Controller = InstallFreshHostController();
        // The counter is a global, so frames counted by an earlier test must be cleared.
        gHostTestFrames = 0;
        SetPlayerFrameHook(&CountHostTestFrame);
        // As the no-graphics start installs it: the engine's frame-rate changes reach the host.
        GetPlayerLoopServices().targetFrameRateChanged = &NotifyFramerateChange;
    }
    void TearDown() override
    {
        SetPlayerFrameHook(nullptr);
        // Setting the rate still notifies the host, so this comes before the callback is cleared
        // and the controller removed.
        SetTargetFrameRate(-1);
        GetPlayerLoopServices().targetFrameRateChanged = nullptr;
        RemoveHostController();
    }
    NuvraAppController* m_Controller = nullptr;
};

TEST_F(HostControllerTest, RenderingApiListAndChoice)
{
    const struct
    {
        std::vector<int32_t> identifiers;
        // Identifiers 16, 11 and 8 become 4, 3 and 2, in the order given. Unknown ones are
        // skipped, and a list without a known one gives {2}. In {8, 99, 11, 16} the unknown 99
        // uses one of the three places examined, so 16 is not reached and the result is {2, 3}.
        std::vector<int> candidates;
    } lists[] = {{{16, 11}, {4, 3}}, {{}, {2}}, {{99}, {2}}, {{8, 99, 11, 16}, {2, 3}}, {{11, 8, 16}, {3, 2, 4}}};
    for (const auto& row : lists)
    {
        int out[3] = {};
        const int count = RenderingApiListFrom(row.identifiers.data(), row.identifiers.size(), 3, out);
        // Compares just the entries reported as filled in; the rest of `out` keeps its zeros.
        EXPECT_EQ(std::vector<int>(out, out + count), row.candidates);
    }
    // No Metal on this machine: OpenGL ES 3 on system 9.1 and on 7.1 (Metal skipped there). The
    // contexts start the driver's threads, so the choice runs in a child process of its own.
    EXPECT_EXIT(std::_Exit(CountRenderingApiChoiceFailures()), testing::ExitedWithCode(0), "");
}

TEST_F(HostControllerTest, DisplayLinkIntervalsFollowTheTargetFrameRate)
{
    EXPECT_EQ(m_Controller->nuvraDisplayLink(), nullptr);
    m_Controller->createDisplayLink();
    ASSERT_NE(m_Controller->nuvraDisplayLink(), nullptr);
    EXPECT_EQ(m_Controller->nuvraDisplayLink()->frameInterval(), 2); // unset: 30 per second
    // The interval is the number of 60 Hz refreshes per frame: 60 / 20 = 3, while 60 / 45 = 1.33
    // becomes 1. Setting -1 on an existing link gives 1, not the 2 that a new link starts with.
    for (const auto& [rate, interval] : std::vector<std::pair<int, int>>{{60, 1}, {45, 1}, {20, 3}, {-1, 1}})
    {
        SetTargetFrameRate(rate); // the engine tells the host
        EXPECT_EQ(m_Controller->nuvraDisplayLink()->frameInterval(), interval) << rate;
    }
}

TEST_F(HostControllerTest, FastRateAtStartIsClampedToEveryRefresh)
{
    // The rate is set before the link exists, so creation has to read it. 60 / 120 would be 0 in
    // whole numbers, and the interval must be at least 1.
    SetTargetFrameRate(120);
    m_Controller->createDisplayLink();
    EXPECT_EQ(m_Controller->nuvraDisplayLink()->frameInterval(), 1);
}

TEST_F(HostControllerTest, TickWhileInactiveRunsNoFrameAndReenablesTheLink)
{
    m_Controller->createDisplayLink();
    // Set directly so that the tick sees an inactive application without going through the resign
    // callback.
    didResignActive = 1;
    NSRunLoop& loop = NSRunLoop::mainRunLoop();
    loop.runOneTurn(); // the tick pauses the link and queues the frame
    EXPECT_TRUE(m_Controller->nuvraDisplayLink()->isPaused());
    EXPECT_EQ(loop.queuedBlockCount(), 1u);
    loop.runOneTurn(); // the queued block: inactive, no frame; the link runs again
    EXPECT_EQ(gHostTestFrames, 0);
    // The link ticked again in the second turn, so the block had lifted the pause by then.
    EXPECT_EQ(m_Controller->nuvraDisplayLink()->tickCount(), 2);
    EXPECT_FALSE(m_Controller->nuvraDisplayLink()->isPaused() && loop.queuedBlockCount() == 0);
}

TEST_F(HostControllerTest, GraphicsStartIsScheduledOnceAndGuarded)
{
    UIApplication& application = UIApplication::sharedApplication();
    testing::internal::CaptureStdout();
    m_Controller->applicationDidBecomeActive(application);
    m_Controller->applicationDidBecomeActive(application);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "-> applicationDidBecomeActive()\n-> applicationDidBecomeActive()\n");
    // Becoming active twice must leave one start timer, or the start would be attempted twice.
    EXPECT_EQ(NSRunLoop::mainRunLoop().pendingTimerCount(), 1u);
    // Drops the pending timer so that the graphics start does not run later in this test.
    NSRunLoop::mainRunLoop().reset();

    // Makes the controller believe that the engine is up, which is the state the start guard
    // rejects.
    appReady = 1;
    try
    {
        m_Controller->startNuvra(application);
        FAIL() << "no exception";
    }
    catch (const NSException& exception)
    {
        EXPECT_EQ(exception.reason, "[NuvraAppController startNuvra:] called after Nuvra has been initialized");
    }
    // Resigning before the game UI only marks the application inactive.
    appReady = 0;
    testing::internal::CaptureStdout();
    m_Controller->applicationWillResignActive(application);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "-> applicationWillResignActive()\n");
    EXPECT_EQ(didResignActive, 1);
    // No snapshot is taken because there is no game interface to cover yet.
    EXPECT_EQ(m_Controller->snapshotView(), nullptr);
}

TEST_F(HostControllerTest, NotificationsArePostedAndQueued)
{
    UIApplication& application = UIApplication::sharedApplication();
    std::vector<std::string> posted;
    id openedInfo;
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    std::vector<uint64_t> observers;
    for (const char* name : {kNuvraDidReceiveLocalNotification, kNuvraDidReceiveRemoteNotification, kNuvraOnOpenURL,
                             kNuvraDidFailToRegisterForRemoteNotificationsWithError})
        observers.push_back(center.addObserverForName(name, nullptr, [&](const NSNotification& note) {
            posted.push_back(note.name);
            EXPECT_EQ(note.object, m_Controller);
            if (note.name == kNuvraOnOpenURL)
                openedInfo = note.userInfo;
        }));

    m_Controller->didReceiveLocalNotification(application, MakeString("local"));
    m_Controller->openURL(application, MakeString("nuvra://x"), nullptr, nullptr);
    // An error built from null has no description, which leads to the "unknown error" text below.
    m_Controller->didFailToRegisterForRemoteNotificationsWithError(application, std::make_shared<NSError>(nullptr));
    ASSERT_NE(AsDictionary(openedInfo), nullptr);
    // The source and the annotation were null, so "url" is the dictionary's only entry.
    ASSERT_EQ(AsDictionary(openedInfo)->count(), 1u);
    EXPECT_EQ(AsDictionary(openedInfo)->entries[0].first, "url");
    EXPECT_EQ(GetRemoteRegistrationErrorText(), "unknown error");
    // The local notification is kept for scripts as well as posted to observers.
    EXPECT_EQ(GetQueuedLocalNotifications().size(), 1u);

    // Remote notifications of any shape give the record's defaults where a field is missing.
    auto alert = std::make_shared<NSDictionary>();
    alert->setObject("body", MakeString("hello"));
    alert->setObject("show-view", MakeBool(false));
    auto aps = std::make_shared<NSDictionary>();
    aps->setObject("alert", alert);
    aps->setObject("badge", MakeNumber(7));
    aps->setObject("sound", MakeString("ping"));
    auto full = std::make_shared<NSDictionary>();
    full->setObject("aps", aps);
    // A key beside "aps" ends up in userInfo, whereas "aps" itself is left out, hence the count of
    // 1 below.
    full->setObject("extra", MakeString("kept"));
    auto plainAps = std::make_shared<NSDictionary>();
    // Here the alert is a plain string, which becomes the body, and the badge has the wrong type,
    // which leaves it at 0.
    plainAps->setObject("alert", MakeString("just text"));
    plainAps->setObject("badge", MakeString("not a number"));
    auto plain = std::make_shared<NSDictionary>();
    plain->setObject("aps", plainAps);
    auto odd = std::make_shared<NSDictionary>();
    odd->setObject("aps", MakeString("not a dictionary"));
    m_Controller->didReceiveRemoteNotification(application, full);
    m_Controller->didReceiveRemoteNotification(application, plain);
    m_Controller->didReceiveRemoteNotification(application, odd);
    // The payload is not even a dictionary, yet it must still produce a record with default
    // values.
    m_Controller->didReceiveRemoteNotification(application, MakeNumber(3));
    const auto& records = GetQueuedRemoteNotifications();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].alertBody, "hello");
    EXPECT_FALSE(records[0].showView);
    EXPECT_EQ(records[0].badge, 7);
    EXPECT_EQ(records[0].soundName, "ping");
    ASSERT_NE(records[0].userInfo, nullptr);
    ASSERT_EQ(records[0].userInfo->count(), 1u);
    EXPECT_EQ(records[0].userInfo->entries[0].first, "extra");
    EXPECT_EQ(records[1].alertBody, "just text");
    EXPECT_TRUE(records[1].showView);
    EXPECT_EQ(records[1].badge, 0);
    // With nothing beside "aps" there is no dictionary at all, not an empty one.
    EXPECT_EQ(records[1].userInfo, nullptr);
    for (size_t i = 2; i < 4; ++i)
    {
        EXPECT_EQ(records[i].alertBody, "");
        EXPECT_TRUE(records[i].showView);
        EXPECT_EQ(records[i].userInfo, nullptr);
    }
    // All four remote payloads are posted, malformed ones included, and in the order in which the
    // controller received them.
    EXPECT_EQ(posted, (std::vector<std::string>{kNuvraDidReceiveLocalNotification, kNuvraOnOpenURL,
                                                kNuvraDidFailToRegisterForRemoteNotificationsWithError,
                                                kNuvraDidReceiveRemoteNotification, kNuvraDidReceiveRemoteNotification,
                                                kNuvraDidReceiveRemoteNotification, kNuvraDidReceiveRemoteNotification}));
    for (uint64_t observer : observers)
        center.removeObserver(observer);
}

TEST_F(HostControllerTest, PendingEventsAreDeliveredOncePerFrame)
{
    // Three notices before a dispatch collapse into one pending event. The first dispatch clears
    // it, so the second finds nothing to deliver.
    NotifyAdBannerLoaded();
    NotifyAdBannerLoaded();
    NotifyAdBannerLoaded();
    DispatchPendingPlatformEvents();
    DispatchPendingPlatformEvents();
    EXPECT_EQ(GetPlatformEventInvocationCount("FireBannerWasLoaded"), 1);
    EXPECT_EQ(GetPlatformEventInvocationCount("FireBannerWasClicked"), 0);
    // A new notice must arm the event again after it has been delivered. The invocation count is
    // cumulative, so it goes from 1 to 2.
    NotifyAdBannerLoaded();
    DispatchPendingPlatformEvents();
    EXPECT_EQ(GetPlatformEventInvocationCount("FireBannerWasLoaded"), 2);
}

TEST_F(HostControllerTest, LayoutKeepingTheSizeRebuildsNothing)
{
    NuvraView view(CGRect{0, 0, 320, 480}, 2);
    EXPECT_EQ(view.contentOrientation(), 0);
    view.layoutSubviews();
    EXPECT_FALSE(view.recreateRequested());
    // Swaps width and height, as a rotation does. The area is unchanged, so the view has to
    // compare the sides themselves.
    view.setFrame(CGRect{0, 0, 480, 320});
    view.layoutSubviews();
    EXPECT_TRUE(view.recreateRequested());
    view.recreateGLESSurface(); // rendering not initialised: only the request is cleared
    EXPECT_FALSE(view.recreateRequested());
}

TEST_F(HostControllerTest, PortraitRequestUnderTheAutoRotatingControllerSwitchesControllers)
{
    ScreenManager& screen = GetScreenManager();
    for (int orientation = 1; orientation <= 4; ++orientation)
        screen.SetIsOrientationEnabled(orientation, true);
    // 5 asks for auto-rotation among the four enabled orientations. It must be set before
    // createUI, which then puts the controller from slot 0 at the root.
    screen.RequestOrientation(5);
    m_Controller->createWindowAndView();
    m_Controller->createUI();
    ASSERT_EQ(m_Controller->rootViewController(), m_Controller->viewControllerForOrientation(0));
    EXPECT_EQ(m_Controller->interfaceOrientation(), 1);
    // The cast gives both pointers the same type; they must refer to one view object.
    EXPECT_EQ(m_Controller->rootView(), std::static_pointer_cast<UIView>(m_Controller->nuvraView()));

    screen.RequestOrientation(1);
    // RequestOrientation only records the wish; this check is what carries out the switch.
    m_Controller->checkOrientationRequest();
    ASSERT_NE(m_Controller->viewControllerForOrientation(1), nullptr);
    EXPECT_EQ(m_Controller->rootViewController(), m_Controller->viewControllerForOrientation(1));
    EXPECT_NE(dynamic_cast<NuvraPortraitOnlyViewController*>(m_Controller->rootViewController().get()), nullptr);
    EXPECT_EQ(m_Controller->rootViewController()->view(), m_Controller->rootView());
    // The view has moved to the portrait controller, so the old one must have let go of it. A view
    // can belong to one controller at a time.
    EXPECT_EQ(m_Controller->viewControllerForOrientation(0)->view(), nullptr);

    // Asking again for the orientation shown changes nothing.
    const auto before = m_Controller->rootViewController();
    m_Controller->checkOrientationRequest();
    EXPECT_EQ(m_Controller->rootViewController(), before);
}
