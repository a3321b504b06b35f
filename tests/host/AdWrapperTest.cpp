// The iAd wrappers over the headless iAd: banner layout codes, showing and hiding, delegate events
// from the event script, rotation, and the interstitial's reload rules.
#include "host/Ads/NuvraADBanner.h"
#include "host/NuvraAppController.h"
#include "host/PlatformEvents.h"
#include "host/PlayerEntryPoints.h"
#include "host/TouchInput.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/serialize/assets/BuildSettings.h"
#include "platform/ios/NSRunLoop.h"
#include "platform/ios/UIApplication.h"

#include <gtest/gtest.h>

namespace
{
// Feeds scripted ad events to NuvraADBanner and NuvraInterstitialAd and reads back view positions,
// the player's pause state and the script events raised. Script delivers an event to the shared
// application; Raised dispatches what is pending before it reads a method's count. The run loop,
// platform events, pause state and build settings are shared by the process, so SetUp and TearDown
// both reset them. The expected coordinates follow from the 320 by 480 parent view.
class AdWrapperTest : public testing::Test
{
protected:
    void SetUp() override
    {
        NSRunLoop::mainRunLoop().reset();
        ResetPlatformEventsForTesting();
        SetManagerInContext(ManagerContext::kBuildSettings, &m_BuildSettings);
        PlayerSetPaused(false);
        m_Parent = std::make_shared<UIView>(CGRect{0, 0, 320, 480});
    }
    void TearDown() override
    {
        PlayerSetPaused(false);
        // The build settings are a member and die with the fixture, so the context must not keep
        // their address.
        SetManagerInContext(ManagerContext::kBuildSettings, nullptr);
        ResetPlatformEventsForTesting();
        NSRunLoop::mainRunLoop().reset();
    }
    static void Script(const char* adEvent)
    {
        UIScriptedEvent event;
        event.kind = UIScriptedEvent::kAdEvent;
        event.argument = adEvent;
        UIApplication::sharedApplication().deliver(event);
    }
    static int Raised(const char* method)
    {
        DispatchPendingPlatformEvents();
        return GetPlatformEventInvocationCount(method);
    }

    Nuvra::BuildSettings m_BuildSettings{kMemBaseObject, kCreateObjectDefault};
    std::shared_ptr<UIView> m_Parent;
};
} // namespace

TEST_F(AdWrapperTest, LayoutCodesPlaceTheFittedAd)
{
    struct Case
    {
        int type;
        int layout;
        double x;
        double y;
    };
    // For type 1 the code holds two fields of two bits: 0 is the near edge, 1 the far edge, 2 the
    // centre, 3 the user's centre. Layout 5 is 01 01, so the 300 wide ad is centred at 320 - 150 =
    // 170 across and 480 - 125 = 355 down. A banner is 50 high: layout 6 has bit 0 clear and gives
    // y 25, layout 1 gives 480 - 25 = 455, and -1 takes only y from the user.
    const Case cases[] = {
        {1, 5, 170, 355},  // bottom, right
        {1, 0, 150, 125},  // top, left
        {1, 10, 160, 240}, // centre, centre
        {1, 15, 40, 60},   // both from the user centre
        {1, -1, 40, 60},
        {0, 6, 160, 25},   // a banner: bit 0 only, always centred
        {0, 1, 160, 455},
        {0, -1, 160, 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.layout));
        NuvraADBanner banner(m_Parent, c.layout, c.type);
        EXPECT_EQ(banner.view()->superview(), m_Parent.get());
        EXPECT_EQ(banner.view()->autoresizingMask(), 18);
        // Given in every case, but only layouts that ask for the user's centre may use it: layout
        // 5 still ends at 170, 355.
        banner.positionForUserLayout(40, 60);
        banner.showBanner(true);
        EXPECT_TRUE(banner.adVisible());
        EXPECT_EQ(banner.view()->frame().width, c.type == 1 ? 300 : 320);
        EXPECT_DOUBLE_EQ(banner.view()->centerX(), c.x);
        EXPECT_DOUBLE_EQ(banner.view()->centerY(), c.y);
    }
}

TEST_F(AdWrapperTest, AHiddenBannerSitsBelowTheBottomEdge)
{
    // A plain address, used for the lookup after the banner is gone; a shared pointer would keep
    // the view alive.
    const UIView* registered = nullptr;
    {
        NuvraADBanner banner(m_Parent, 6, 0);
        registered = banner.view().get();
        EXPECT_EQ(GetViewTouchProcessing(registered), 1) << "touches on the ad count, in rendering-view points";
    }
    EXPECT_EQ(GetViewTouchProcessing(registered), -1) << "a released banner leaves touch processing";

    NuvraADBanner banner(m_Parent, 6, 0);
    banner.showBanner(true);
    banner.showBanner(false);
    EXPECT_FALSE(banner.view()->isHidden());
    // A centre of 530 puts the 50 high ad between 505 and 555, clear of the 480 high parent, even
    // though layout 6 shows it at the top. Hiding moves the view and leaves its hidden flag alone.
    EXPECT_DOUBLE_EQ(banner.view()->centerY(), 480 + 50);

    // Rotations hide the view; afterwards it shows again only when it is to be on screen.
    banner.interfaceWillChangeOrientation();
    EXPECT_TRUE(banner.view()->isHidden());
    banner.interfaceDidChangeOrientation();
    EXPECT_TRUE(banner.view()->isHidden());
    banner.showBanner(true);
    banner.interfaceWillChangeOrientation();
    banner.interfaceDidChangeOrientation();
    EXPECT_FALSE(banner.view()->isHidden());
}

TEST_F(AdWrapperTest, BannerEventsPauseResumeAndRaiseScriptEvents)
{
    NuvraADBanner banner(m_Parent, 1, 0);
    banner.showBanner(true);
    Script("bannerLoaded");
    EXPECT_EQ(Raised("FireBannerWasLoaded"), 1);

    Script("bannerActionLeave");
    EXPECT_FALSE(PlayerIsPaused());
    Script("bannerActionBegin");
    EXPECT_TRUE(PlayerIsPaused());
    Script("bannerActionFinished");
    EXPECT_FALSE(PlayerIsPaused());
    // Leave, begin and finished have all been delivered by now, yet the count is 1, so only one of
    // them may raise the click.
    EXPECT_EQ(Raised("FireBannerWasClicked"), 1);

    testing::internal::CaptureStdout();
    Script("bannerFailed");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ADBannerView error: The operation couldn't be completed. Ad inventory unavailable\n");
    // A failed load takes the banner off screen just as showBanner(false) does.
    EXPECT_FALSE(banner.adVisible());
    EXPECT_DOUBLE_EQ(banner.view()->centerY(), 480 + 50);
    EXPECT_EQ(Raised("FireBannerFailedToLoad"), 1);
}

TEST_F(AdWrapperTest, InterstitialsReloadAsTheirFlagSays)
{
    struct Case
    {
        bool autoReload;
        bool adAfterAction;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}})
    {
        SCOPED_TRACE(c.autoReload);
        auto controller = std::make_shared<UIViewController>();
        NuvraInterstitialAd ad(controller, c.autoReload);
        ASSERT_NE(ad.interstitial(), nullptr);
        Script("interstitialLoaded");
        // Platform events are not reset between the two cases, so the second may still see the
        // first one's event; hence at least 1.
        EXPECT_GE(Raised("FireInterstitialWasLoaded"), 1);

        ad.show();
        EXPECT_EQ(ad.interstitial()->presentedFrom(), controller.get());
        // The notifications are posted by hand: the game's view disappearing behind the ad pauses
        // the player, and its return resumes it.
        NSNotificationCenter::defaultCenter().postNotificationName(kNuvraViewDidDisappear, nullptr);
        EXPECT_TRUE(PlayerIsPaused());
        NSNotificationCenter::defaultCenter().postNotificationName(kNuvraViewWillAppear, nullptr);
        EXPECT_FALSE(PlayerIsPaused());

        // Holding the old ad keeps its address taken, so a new ad cannot land there and pass for
        // the old one in the comparisons below.
        std::shared_ptr<ADInterstitialAd> used = ad.interstitial();
        Script("interstitialActionFinished");
        EXPECT_EQ(ad.interstitial(), used); // the reload runs on the main queue
        NSRunLoop::mainRunLoop().runOneTurn();
        // After the turn the wrapper holds a different ad with auto reload, and none without it.
        EXPECT_EQ(ad.interstitial() != nullptr, c.adAfterAction);
        EXPECT_NE(ad.interstitial(), used);
        // Lets go of the test's own hold, or the live count at the end would include this ad.
        used.reset();

        // Without auto reload there is no ad at this point, so one is requested by hand and both
        // cases reach the failure with an ad.
        ad.reloadAD();
        ASSERT_NE(ad.interstitial(), nullptr);
        // A failure always loads the next one.
        testing::internal::CaptureStdout();
        std::shared_ptr<ADInterstitialAd> failing = ad.interstitial();
        failing.reset();
        Script("interstitialFailed");
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "ADInterstitialAd error: The operation couldn't be completed. Ad inventory unavailable\n");
        EXPECT_NE(ad.interstitial(), nullptr);
        // One live ad means that the used and replaced ones, and those of the previous case, have
        // all been released.
        EXPECT_EQ(ADInterstitialAd::liveCount(), 1u);
    }
}
