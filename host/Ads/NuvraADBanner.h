// The iAd wrappers: `NuvraADBanner` places a banner (ad type 0) or medium-rectangle (type 1) ad
// over a parent view by a layout code, hides it during rotations and pauses the player while the
// user interacts with it; `NuvraInterstitialAd` loads a full-screen ad, presents it from a view
// controller, pauses the player while it covers the game and loads the next one when asked. Both
// report their events through the pending platform events. Main thread.
//
// Layout code: -1 places the ad's centre at the user centre. Otherwise bits 0-1 give the vertical
// place and bits 2-3 the horizontal one: 0 top or left, 1 bottom or right, 2 centre, 3 the
// matching coordinate of the user centre. A banner uses bit 0 only and is centred horizontally.
#pragma once

#include "host/PluginListeners.h"
#include "platform/ios/iAd.h"

#include <memory>

class NuvraADBanner : public ADBannerViewDelegate
{
public:
    NuvraADBanner(const std::shared_ptr<UIView>& parent, int layout, int type = 0);
    ~NuvraADBanner() override;

    void layoutBanner(int layout);
    void positionForUserLayout(double x, double y);
    // Shows or hides; a hidden banner stays visible below the parent's bottom edge.
    void showBanner(bool show);
    bool adVisible() const { return m_ShowingBanner; }
    const std::shared_ptr<ADBannerView>& view() const { return m_View; }

    void interfaceWillChangeOrientation();
    void interfaceDidChangeOrientation();

    bool bannerViewActionShouldBegin(ADBannerView& banner, bool willLeaveApplication) override;
    void bannerViewActionDidFinish(ADBannerView& banner) override;
    void bannerViewDidLoadAd(ADBannerView& banner) override;
    void bannerViewDidFailToReceiveAdWithError(ADBannerView& banner, const NSError& error) override;

    // The centre for the layout, from the parent's and the view's current sizes.
    float layoutXImpl(const UIView& parent) const;
    float layoutYImpl(const UIView& parent) const;

private:
    void layoutBannerImpl();

    std::shared_ptr<ADBannerView> m_View;
    double m_UserCenterX = 0;
    double m_UserCenterY = 0;
    int m_BannerLayout = 0;
    bool m_ShowingBanner = false;
    ListenerRegistration m_Listener;
};

class NuvraInterstitialAd : public ADInterstitialAdDelegate
{
public:
    NuvraInterstitialAd(std::shared_ptr<UIViewController> controller, bool autoReload);
    ~NuvraInterstitialAd() override;

    void show();
    // Unloads and loads a new ad whatever the auto-reload flag.
    void reloadAD();
    const std::shared_ptr<ADInterstitialAd>& interstitial() const { return m_Interstitial; }

    bool interstitialAdActionShouldBegin(ADInterstitialAd& ad, bool willLeaveApplication) override;
    void interstitialAdDidFailWithError(ADInterstitialAd& ad, const NSError& error) override;
    void interstitialAdDidLoad(ADInterstitialAd& ad) override;
    void interstitialAdDidUnload(ADInterstitialAd& ad) override;
    void interstitialAdActionDidFinish(ADInterstitialAd& ad) override;

private:
    void loadAD();
    void unloadAD();
    void handleReloadAD();
    void stopListening();

    std::shared_ptr<ADInterstitialAd> m_Interstitial;
    std::shared_ptr<UIViewController> m_PresentController;
    bool m_AutoReload;
    bool m_DidShowAd = false;
    ListenerRegistration m_Listener;
    // Cleared when the ad goes away, so a scheduled reload of a dead object does nothing.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
