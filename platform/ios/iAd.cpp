/*
 * Registers every constructed banner view and interstitial in a global list and passes named
 * script events to their delegates. Constructors add the raw pointer and destructors take it out,
 * so the lists own nothing and hold only live objects. Delivery walks a copy of each list and
 * checks every entry against the live list before using it. Delegates are raw pointers as well, so
 * one must be cleared from its ad before it is destroyed.
 */
#include "platform/ios/iAd.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<ADBannerView*> gBannerViews;
std::vector<ADInterstitialAd*> gInterstitials;

// These names must match the comparisons in DeliverScriptedAdEvent. A name present only here would
// be accepted as known and then reach no delegate.
const char* const kScriptedAdEvents[] = {"bannerLoaded",          "bannerFailed",          "bannerActionBegin",
                                         "bannerActionLeave",     "bannerActionFinished",  "interstitialLoaded",
                                         "interstitialFailed",    "interstitialUnloaded",  "interstitialActionBegin",
                                         "interstitialActionFinished"};

NSError ScriptedAdError()
{
    return NSError(MakeString("The operation couldn't be completed. Ad inventory unavailable"));
}
} // namespace

ADBannerView::ADBannerView(int adType) : m_AdType(adType)
{
    gBannerViews.push_back(this);
}

ADBannerView::~ADBannerView()
{
    gBannerViews.erase(std::remove(gBannerViews.begin(), gBannerViews.end(), this), gBannerViews.end());
}

CGSize ADBannerView::sizeThatFits(CGSize) const
{
    return m_AdType == 1 ? CGSize{300, 250} : CGSize{320, 50};
}

void ADBannerView::setCenter(double x, double y)
{
    // The origin is derived from the current size, so the size has to be set first. A 320 x 50
    // banner centred at (160, 455) gets the origin (0, 430).
    CGRect rect = frame();
    rect.x = x - rect.width / 2;
    rect.y = y - rect.height / 2;
    setFrame(rect);
}

ADInterstitialAd::ADInterstitialAd()
{
    gInterstitials.push_back(this);
}

ADInterstitialAd::~ADInterstitialAd()
{
    gInterstitials.erase(std::remove(gInterstitials.begin(), gInterstitials.end(), this), gInterstitials.end());
}

size_t ADInterstitialAd::liveCount()
{
    return gInterstitials.size();
}

bool IsScriptedAdEvent(const std::string& name)
{
    return std::any_of(std::begin(kScriptedAdEvents), std::end(kScriptedAdEvents),
                       [&](const char* known) { return name == known; });
}

void DeliverScriptedAdEvent(const std::string& name)
{
    // Copies: a delegate may release its ad while it hears the event.
    const std::vector<ADBannerView*> banners = gBannerViews;
    for (ADBannerView* banner : banners)
    {
        // Only the pointer value is compared, so a banner destroyed by an earlier delegate is
        // skipped without being dereferenced. Banners created during delivery are not in the copy
        // and miss this event.
        if (std::find(gBannerViews.begin(), gBannerViews.end(), banner) == gBannerViews.end())
            continue;
        ADBannerViewDelegate* delegate = banner->delegate();
        if (delegate == nullptr)
            continue;
        // A name matches at most one branch across both loops, and an unknown name does nothing.
        // The bool returned by the should-begin calls is ignored, so a refusal does not hold back
        // a later finished event.
        if (name == "bannerLoaded")
            delegate->bannerViewDidLoadAd(*banner);
        else if (name == "bannerFailed")
            delegate->bannerViewDidFailToReceiveAdWithError(*banner, ScriptedAdError());
        else if (name == "bannerActionBegin")
            delegate->bannerViewActionShouldBegin(*banner, false);
        else if (name == "bannerActionLeave")
            delegate->bannerViewActionShouldBegin(*banner, true);
        else if (name == "bannerActionFinished")
            delegate->bannerViewActionDidFinish(*banner);
    }
    const std::vector<ADInterstitialAd*> ads = gInterstitials;
    for (ADInterstitialAd* ad : ads)
    {
        // Same check as for banners: an earlier delegate may have destroyed this ad.
        if (std::find(gInterstitials.begin(), gInterstitials.end(), ad) == gInterstitials.end())
            continue;
        ADInterstitialAdDelegate* delegate = ad->delegate();
        if (delegate == nullptr)
            continue;
        if (name == "interstitialLoaded")
            delegate->interstitialAdDidLoad(*ad);
        else if (name == "interstitialFailed")
            delegate->interstitialAdDidFailWithError(*ad, ScriptedAdError());
        else if (name == "interstitialUnloaded")
            delegate->interstitialAdDidUnload(*ad);
        else if (name == "interstitialActionBegin")
            delegate->interstitialAdActionShouldBegin(*ad, false);
        else if (name == "interstitialActionFinished")
            delegate->interstitialAdActionDidFinish(*ad);
    }
}
