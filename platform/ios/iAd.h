// iAd, headless: banner views (ad type 0 banner, fitted to 320 x 50; 1 medium rectangle,
// 300 x 250) and interstitial ads. No ad loads by itself: every delegate event comes from a test
// or from the event script's "adEvent <name>" line, sent to every live banner view or
// interstitial that has a delegate. Main thread.
#pragma once

#include "platform/ios/Foundation.h"
#include "platform/ios/UIView.h"

#include <memory>
#include <string>

class ADBannerView;
class ADInterstitialAd;

class ADBannerViewDelegate
{
public:
    virtual ~ADBannerViewDelegate() = default;
    virtual bool bannerViewActionShouldBegin(ADBannerView& banner, bool willLeaveApplication) = 0;
    virtual void bannerViewActionDidFinish(ADBannerView& banner) = 0;
    virtual void bannerViewDidLoadAd(ADBannerView& banner) = 0;
    virtual void bannerViewDidFailToReceiveAdWithError(ADBannerView& banner, const NSError& error) = 0;
};

class ADBannerView : public UIView
{
public:
    explicit ADBannerView(int adType);
    ~ADBannerView() override;
    int adType() const { return m_AdType; }
    void setDelegate(ADBannerViewDelegate* delegate) { m_Delegate = delegate; }
    ADBannerViewDelegate* delegate() const { return m_Delegate; }
    // The ad's own size, whatever the size offered.
    CGSize sizeThatFits(CGSize size) const;
    void setCenter(double x, double y);
    double centerX() const { return frame().x + frame().width / 2; }
    double centerY() const { return frame().y + frame().height / 2; }

private:
    int m_AdType;
    ADBannerViewDelegate* m_Delegate = nullptr;
};

class ADInterstitialAdDelegate
{
public:
    virtual ~ADInterstitialAdDelegate() = default;
    virtual bool interstitialAdActionShouldBegin(ADInterstitialAd& ad, bool willLeaveApplication) = 0;
    virtual void interstitialAdDidFailWithError(ADInterstitialAd& ad, const NSError& error) = 0;
    virtual void interstitialAdDidLoad(ADInterstitialAd& ad) = 0;
    virtual void interstitialAdDidUnload(ADInterstitialAd& ad) = 0;
    virtual void interstitialAdActionDidFinish(ADInterstitialAd& ad) = 0;
};

class ADInterstitialAd : public NSObject
{
public:
    ADInterstitialAd();
    ~ADInterstitialAd() override;
    void setDelegate(ADInterstitialAdDelegate* delegate) { m_Delegate = delegate; }
    ADInterstitialAdDelegate* delegate() const { return m_Delegate; }
    void presentFromViewController(UIViewController* controller) { m_PresentedFrom = controller; }
    UIViewController* presentedFrom() const { return m_PresentedFrom; }
    // Interstitials alive now.
    static size_t liveCount();

private:
    ADInterstitialAdDelegate* m_Delegate = nullptr;
    UIViewController* m_PresentedFrom = nullptr;
};

// The events "bannerLoaded", "bannerFailed", "bannerActionBegin", "bannerActionLeave",
// "bannerActionFinished", "interstitialLoaded", "interstitialFailed", "interstitialUnloaded",
// "interstitialActionBegin", "interstitialActionFinished"; false for another name.
bool IsScriptedAdEvent(const std::string& name);
void DeliverScriptedAdEvent(const std::string& name);
