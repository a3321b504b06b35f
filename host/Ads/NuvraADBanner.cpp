/*
 * Places ad banners over a parent view and presents full-screen ads, turning their delegate calls
 * into player pauses and platform notifications. A change to a banner's layout code, user centre
 * or visibility is stored in a member first, and layoutBannerImpl then works out size and centre
 * afresh from the current views. The full-screen ad object is replaced after a failure, and
 * dropped and perhaps replaced after an unload or a finished action. The listener made by show
 * lasts until the game's view is about to appear again.
 */
#include "host/Ads/NuvraADBanner.h"

#include "host/PlatformEvents.h"
#include "host/PlayerEntryPoints.h"
#include "host/TouchInput.h"
#include "platform/ios/NSRunLoop.h"
#include "platform/ios/UIDevice.h"

#include <cstdio>

namespace
{
constexpr int kAdTypeMediumRectangle = 1;
constexpr int kAdAutoresizingFlexibleSize = 18;

std::string AdErrorText(const NSError& error)
{
    const NSString* text = AsString(error.localizedDescription);
    return text != nullptr ? text->utf8 : "(null)";
}
} // namespace

// ---- NuvraADBanner ----
NuvraADBanner::NuvraADBanner(const std::shared_ptr<UIView>& parent, int layout, int type)
{
    // Both callbacks capture this object, so the registration must end before the banner does; the
    // destructor does that first.
    NuvraViewControllerListener listener;
    listener.interfaceWillChangeOrientation = [this](const NSNotification&) { interfaceWillChangeOrientation(); };
    listener.interfaceDidChangeOrientation = [this](const NSNotification&) { interfaceDidChangeOrientation(); };
    m_Listener = RegisterViewControllerListener(listener);
    m_View = std::make_shared<ADBannerView>(type);
    m_View->setContentScaleFactor(UIScreen::mainScreen().scale());
    if (parent != nullptr)
        m_View->setFrame(parent->bounds());
    m_View->setAutoresizingMask(kAdAutoresizingFlexibleSize);
    m_View->setDelegate(this);
    m_BannerLayout = layout;
    // With this flag false the first layout parks the view below the parent's bottom edge until
    // showBanner(true).
    m_ShowingBanner = false;
    if (parent != nullptr)
        parent->addSubview(m_View);
    layoutBannerImpl();
    // Touches on the ad reach the engine, measured in the rendering view.
    SetViewTouchProcessing(m_View, 1);
}

NuvraADBanner::~NuvraADBanner()
{
    UnregisterListener(m_Listener);
    ClearViewTouchProcessing(m_View);
    // The view outlives this object until the block below has run, so it must stop calling back
    // here.
    m_View->setDelegate(nullptr);
    // The block holds its own reference, which keeps the view alive after m_View is reset and
    // until the main loop removes it.
    std::shared_ptr<ADBannerView> view = m_View;
    NSRunLoop::mainRunLoop().dispatchAsync([view] { view->removeFromSuperview(); });
    m_View.reset();
}

void NuvraADBanner::layoutBanner(int layout)
{
    m_BannerLayout = layout;
    layoutBannerImpl();
}

void NuvraADBanner::positionForUserLayout(double x, double y)
{
    m_UserCenterX = x;
    m_UserCenterY = y;
    layoutBannerImpl();
}

void NuvraADBanner::showBanner(bool show)
{
    // Hiding works by position, so the hidden flag is cleared even for show == false; only the
    // rotation handlers use that flag to hide the view.
    m_View->setHidden(false);
    m_ShowingBanner = show;
    layoutBannerImpl();
}

void NuvraADBanner::interfaceWillChangeOrientation()
{
    m_View->setHidden(true);
}

void NuvraADBanner::interfaceDidChangeOrientation()
{
    if (m_ShowingBanner)
        m_View->setHidden(false);
    layoutBannerImpl();
}

float NuvraADBanner::layoutXImpl(const UIView& parent) const
{
    const double W = parent.bounds().width;
    const double w = m_View->bounds().width;
    // This test comes before the one for -1, so a plain banner is centred horizontally for every
    // layout code; only its y can follow the user centre.
    if (m_View->adType() != kAdTypeMediumRectangle)
        return static_cast<float>(W / 2);
    if (m_BannerLayout == -1)
        return static_cast<float>(m_UserCenterX);
    // Layout 9 is binary 1001: the upper pair is 2, so x is the middle, and the lower pair is 1,
    // so layoutYImpl picks the bottom. In a 768 by 1024 parent a 300 by 250 ad gets the centre
    // (384, 899).
    switch ((m_BannerLayout >> 2) & 3)
    {
    case 0: return static_cast<float>(w / 2);
    case 1: return static_cast<float>(W - w / 2);
    case 2: return static_cast<float>(W / 2);
    default: return static_cast<float>(m_UserCenterX);
    }
}

float NuvraADBanner::layoutYImpl(const UIView& parent) const
{
    const double H = parent.bounds().height;
    const double h = m_View->bounds().height;
    // A centre at H + h leaves the view's top edge h / 2 below the parent's bottom, so no part of
    // it shows.
    if (!m_ShowingBanner)
        return static_cast<float>(H + h);
    // Must precede the bit tests: -1 & 1 is 1, which would send a banner to the bottom edge.
    if (m_BannerLayout == -1)
        return static_cast<float>(m_UserCenterY);
    const int vertical = m_View->adType() == kAdTypeMediumRectangle ? (m_BannerLayout & 3) : (m_BannerLayout & 1);
    switch (vertical)
    {
    case 0: return static_cast<float>(h / 2);
    case 1: return static_cast<float>(H - h / 2);
    case 2: return static_cast<float>(H / 2);
    default: return static_cast<float>(m_UserCenterY);
    }
}

void NuvraADBanner::layoutBannerImpl()
{
    UIView* parent = m_View->superview();
    if (parent == nullptr)
        return;
    const float x = layoutXImpl(*parent);
    const float y = layoutYImpl(*parent);
    const CGSize fitted = m_View->sizeThatFits({parent->bounds().width, parent->bounds().height});
    CGRect frame = m_View->frame();
    frame.width = fitted.width;
    frame.height = fitted.height;
    // The size goes in first and the centre last, because setting a frame also moves the centre.
    m_View->setFrame(frame);
    m_View->setCenter(x, y);
    parent->layoutSubviews();
}

bool NuvraADBanner::bannerViewActionShouldBegin(ADBannerView&, bool willLeaveApplication)
{
    // Only an action that stays inside the application pauses the player here.
    if (!willLeaveApplication)
        PlayerSetPaused(true);
    return true;
}

void NuvraADBanner::bannerViewActionDidFinish(ADBannerView&)
{
    PlayerSetPaused(false);
    NotifyAdBannerActionFinished();
}

void NuvraADBanner::bannerViewDidLoadAd(ADBannerView&)
{
    NotifyAdBannerLoaded();
}

void NuvraADBanner::bannerViewDidFailToReceiveAdWithError(ADBannerView&, const NSError& error)
{
    std::printf("ADBannerView error: %s\n", AdErrorText(error).c_str());
    // Cleared before the layout below, so that the failed ad is moved out of sight.
    m_ShowingBanner = false;
    NotifyAdBannerFailed();
    layoutBannerImpl();
}

// ---- NuvraInterstitialAd ----
NuvraInterstitialAd::NuvraInterstitialAd(std::shared_ptr<UIViewController> controller, bool autoReload)
    : m_PresentController(std::move(controller)), m_AutoReload(autoReload)
{
    loadAD();
}

NuvraInterstitialAd::~NuvraInterstitialAd()
{
    *m_Alive = false;
    // The listener and the ad both point back at this object, so both are detached before its
    // members go.
    stopListening();
    unloadAD();
}

void NuvraInterstitialAd::loadAD()
{
    m_Interstitial = std::make_shared<ADInterstitialAd>();
    m_Interstitial->setDelegate(this);
}

void NuvraInterstitialAd::unloadAD()
{
    if (m_Interstitial != nullptr)
        m_Interstitial->setDelegate(nullptr);
    m_Interstitial.reset();
}

void NuvraInterstitialAd::handleReloadAD()
{
    // The old ad goes even without auto-reload; show then has nothing to present until reloadAD is
    // called.
    unloadAD();
    if (m_AutoReload)
        loadAD();
}

void NuvraInterstitialAd::reloadAD()
{
    unloadAD();
    loadAD();
}

void NuvraInterstitialAd::stopListening()
{
    UnregisterListener(m_Listener);
    m_Listener.clear();
}

void NuvraInterstitialAd::show()
{
    // Ends the registration of an earlier show, so that two listeners never pause and resume side
    // by side.
    stopListening();
    NuvraViewControllerListener listener;
    listener.viewDidDisappear = [](const NSNotification&) { PlayerSetPaused(true); };
    listener.viewWillAppear = [this](const NSNotification&) {
        PlayerSetPaused(false);
        // The listener serves one presentation only and removes itself on the way back to the
        // game.
        stopListening();
    };
    m_Listener = RegisterViewControllerListener(listener);
    m_DidShowAd = true;
    if (m_Interstitial != nullptr)
        m_Interstitial->presentFromViewController(m_PresentController.get());
}

bool NuvraInterstitialAd::interstitialAdActionShouldBegin(ADInterstitialAd&, bool)
{
    return true;
}

void NuvraInterstitialAd::interstitialAdDidFailWithError(ADInterstitialAd&, const NSError& error)
{
    std::printf("ADInterstitialAd error: %s\n", AdErrorText(error).c_str());
    reloadAD();
}

void NuvraInterstitialAd::interstitialAdDidLoad(ADInterstitialAd&)
{
    NotifyInterstitialLoaded();
}

void NuvraInterstitialAd::interstitialAdDidUnload(ADInterstitialAd&)
{
    handleReloadAD();
}

void NuvraInterstitialAd::interstitialAdActionDidFinish(ADInterstitialAd&)
{
    // The flag set by show lets one finished action through per presentation; further calls do
    // nothing.
    if (!m_DidShowAd)
        return;
    m_DidShowAd = false;
    // The reload waits for the main loop, so the ad making this call is not released from inside
    // its own callback. The weak pointer lets the block find out whether this object still exists
    // by then.
    std::weak_ptr<bool> alive = m_Alive;
    NSRunLoop::mainRunLoop().dispatchAsync([this, alive] {
        if (std::shared_ptr<bool> flag = alive.lock(); flag != nullptr && *flag)
            handleReloadAD();
    });
}
