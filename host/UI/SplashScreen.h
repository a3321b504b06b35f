// The launch screen shown between launching and the first frame (the launch image, or the launch
// storyboard's view) under its own controller, and the activity indicator over it.
#pragma once

#include "host/UI/NuvraViewControllerBase.h"

#include <string>

class SplashScreen : public UIView
{
public:
    explicit SplashScreen(CGRect frame) : UIView(frame) {}
    static SplashScreen* Instance();
    // Chooses and shows the launch image for the orientation.
    void updateOrientation(int orientation);
    void layoutSubviews() override;
    void FreeSubviews();
    // The resource last looked up in the bundle ("" when none) and the file found ("" when none).
    const std::string& imageResourceName() const { return m_ImageName; }
    const std::string& imagePath() const { return m_ImagePath; }

private:
    std::shared_ptr<UIView> m_ImageView;
    std::shared_ptr<UIView> m_XibView;
    std::string m_ImageName;
    std::string m_ImagePath;
};

// Keeps the launch screen upright while the device turns: a rotating launch screen follows the
// new orientation, any other is turned back to its fixed one (3 for a landscape-only storyboard
// on system 7, 1 otherwise).
class SplashScreenController : public NuvraViewControllerBase
{
public:
    SplashScreenController();
    static SplashScreenController* Instance();
    void create(const std::shared_ptr<UIWindow>& window);
    int supportedInterfaceOrientations() const override;
};

// The launch-image resource name (without ".png") for a device: idiom 0 phone, else pad; the
// orientation part ("-Portrait", "-Landscape" or ""); the main screen's size in points and scale.
std::string LaunchImageResourceName(int idiom, bool system70OrLater, const std::string& orientationPart,
                                    double width, double height, double scale);

void ShowSplashScreen(const std::shared_ptr<UIWindow>& window);
void HideSplashScreen();

class ActivityIndicator : public UIView
{
public:
    explicit ActivityIndicator(int style) : m_Style(style) {}
    void show(UIView* parent);
    void layoutSubviews() override;
    int style() const { return m_Style; }
    bool isAnimating() const { return m_Animating; }
    void stopAnimating() { m_Animating = false; }

private:
    UIView* m_Parent = nullptr;
    int m_Style;
    bool m_Animating = false;
};
// Shown only for a style of 0 or more, once.
void ShowActivityIndicator(UIView* parent, int style);
void HideActivityIndicator();
ActivityIndicator* GetActivityIndicator();
int GetDeviceIdiom();
// Turns `view` to show upright in `orientation` under `controller`.
void OrientViewForOrientation(UIViewController& controller, UIView& view, int orientation);
