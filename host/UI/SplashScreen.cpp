/*
 * Puts a launch view in the window under its own root controller, keeps it matched to the device's
 * orientation, and takes it down again. ShowSplashScreen creates the controller, whose create step
 * reads the supported orientations, decides whether the screen rotates and whether a storyboard is
 * used, then builds and orients the view. The rotation handlers and the orientation mask later
 * read those decisions from the shared gSplash, so create must have run first. The activity
 * indicator lives in gSplash too, but is shown and hidden independently.
 */
#include "host/UI/SplashScreen.h"

#include "host/NuvraAppController.h"
#include "host/PlatformEvents.h"
#include "host/UI/OrientationSupport.h"
#include "platform/ios/NSBundle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// The flags are written by SplashScreenController::create and outlive HideSplashScreen, which
// drops only the screen and the controller. Code reached through the handlers therefore checks
// screen for null.
struct SplashState
{
    bool portrait = false, upsideDown = false, landscapeRight = false, landscapeLeft = false;
    bool rotates = false, usesStoryboard = false, landscapeOnly = false;
    std::shared_ptr<SplashScreen> screen;
    std::shared_ptr<SplashScreenController> controller;
    std::shared_ptr<ActivityIndicator> indicator;
};
SplashState gSplash;

bool SupportsOrientationKey(const char* name)
{
    // The cast gives null both when the key is missing and when its value is not an array; either
    // way no orientation counts as supported.
    const auto* list =
        dynamic_cast<const NSArray*>(NSBundle::mainBundle().objectForInfoDictionaryKey("UISupportedInterfaceOrientations").get());
    if (list == nullptr)
        return false;
    return std::any_of(list->items.begin(), list->items.end(), [name](const id& item) {
        const NSString* text = AsString(item);
        return text != nullptr && text->utf8 == name;
    });
}
} // namespace

int GetDeviceIdiom()
{
    return UIDevice::currentDevice().userInterfaceIdiom();
}

// Pads take the orientation part and at most "@2x": system 7 or later, "-Portrait" and scale 2
// give "LaunchImage-700-Portrait@2x~ipad". Phones add a size part instead of the suffix: 414 by
// 736 at scale 3 with "-Portrait" gives "LaunchImage-800-Portrait-736h@3x".
std::string LaunchImageResourceName(int idiom, bool system70OrLater, const std::string& orientationPart,
                                    double width, double height, double scale)
{
    std::string version = system70OrLater ? "-700" : "";
    if (idiom != 0)
        return "LaunchImage" + version + orientationPart + (std::min(scale, 2.0) > 1 ? "@2x" : "") + "~ipad";
    const double capped = std::min(scale, 3.0);
    std::string scalePart = capped > 2 ? "@3x" : capped > 1 ? "@2x" : "";
    std::string sizePart;
    // Either side may hold the long edge, since the bounds can be reported turned, so both are
    // compared. Other sizes get no size part.
    if (height == 568 || width == 568)
        sizePart = "-568h";
    else if (height == 667 || width == 667)
    {
        sizePart = "-667h";
        version = "-800";
        // This size is named with "@2x" at most, so a 375 by 667 screen at scale 3 still gives
        // "LaunchImage-800-667h@2x".
        if (scale > 2)
            scalePart = "@2x";
    }
    else if (height == 736 || width == 736)
    {
        sizePart = "-736h";
        version = "-800";
    }
    return "LaunchImage" + version + orientationPart + sizePart + scalePart;
}

SplashScreen* SplashScreen::Instance()
{
    return gSplash.screen.get();
}

void SplashScreen::updateOrientation(int orientation)
{
    std::string orientationPart;
    // A screen that does not rotate leaves the part empty. A rotating one uses the requested
    // direction only if the app supports it: orientation 3 in a portrait-only app still picks
    // "-Portrait".
    if (gSplash.rotates)
    {
        const bool anyPortrait = gSplash.portrait || gSplash.upsideDown;
        const bool anyLandscape = gSplash.landscapeRight || gSplash.landscapeLeft;
        if ((orientation == 1 || orientation == 2) && anyPortrait)
            orientationPart = "-Portrait";
        else if ((orientation == 3 || orientation == 4) && anyLandscape)
            orientationPart = "-Landscape";
        else
            orientationPart = anyPortrait ? "-Portrait" : "-Landscape";
    }
    if (gSplash.usesStoryboard)
    {
        // Storyboards are not loaded headless; the storyboard's view stands as an empty view.
        if (m_XibView == nullptr)
        {
            m_XibView = std::make_shared<UIView>(bounds());
            addSubview(m_XibView);
        }
        // Returns before the image lookup, so the image name and path stay as they were.
        return;
    }
    const CGRect area = UIScreen::mainScreen().bounds();
    m_ImageName = LaunchImageResourceName(GetDeviceIdiom(), gSystemVersion70OrLater, orientationPart, area.width,
                                          area.height, UIScreen::mainScreen().scale());
    m_ImagePath = NSBundle::mainBundle().pathForResource(m_ImageName, "png");
    // The view is created once; later calls update the name and path and keep it.
    if (m_ImageView == nullptr)
    {
        m_ImageView = std::make_shared<UIView>(bounds());
        addSubview(m_ImageView);
    }
}

void SplashScreen::layoutSubviews()
{
    if (m_XibView != nullptr)
        m_XibView->setFrame(bounds());
    else if (m_ImageView != nullptr)
        m_ImageView->setFrame(bounds());
}

void SplashScreen::FreeSubviews()
{
    if (m_ImageView != nullptr)
        m_ImageView->removeFromSuperview();
    if (m_XibView != nullptr)
        m_XibView->removeFromSuperview();
    m_ImageView.reset();
    m_XibView.reset();
}

namespace
{
void SplashControllerWillRotate(UIViewController& self, int toOrientation, double duration)
{
    // Only a rotating screen picks a new image; a fixed one is turned back after the rotation
    // instead.
    if (gSplash.rotates && gSplash.screen != nullptr)
        gSplash.screen->updateOrientation(ClampInterfaceOrientation(toOrientation));
    self.systemWillRotate(toOrientation, duration);
}

void SplashControllerDidRotate(UIViewController& self, int fromOrientation)
{
    if (!gSplash.rotates && gSplash.screen != nullptr)
        OrientViewForOrientation(self, *gSplash.screen, gSplash.landscapeOnly ? 3 : 1);
    self.systemDidRotate(fromOrientation);
}

// Handles both kinds of screen: a rotating one switches image before the turn, a fixed one is
// turned back in the completion. By then the controller reports the new orientation, which
// OrientViewForOrientation needs to work out the counter-turn.
void SplashControllerWillTransition(UIViewController& self, CGSize size,
                                    UIViewControllerTransitionCoordinator& coordinator)
{
    const int target =
        OrientationAfterTransform(ClampInterfaceOrientation(self.interfaceOrientation()), coordinator.targetTransform());
    if (gSplash.rotates && gSplash.screen != nullptr)
        gSplash.screen->updateOrientation(target);
    UIViewController* controller = &self;
    coordinator.animateAlongsideTransition(nullptr, [controller] {
        if (!gSplash.rotates && gSplash.screen != nullptr)
            OrientViewForOrientation(*controller, *gSplash.screen, 1);
    });
    self.systemWillTransition(size, coordinator);
}
} // namespace

SplashScreenController::SplashScreenController()
{
    InstallRotationHandlers(*this, &SplashControllerWillRotate, &SplashControllerDidRotate,
                            &SplashControllerWillTransition);
}

SplashScreenController* SplashScreenController::Instance()
{
    return gSplash.controller.get();
}

// Expects gSplash.controller to hold this object already, because that pointer, not this, is
// handed to the window as root controller.
void SplashScreenController::create(const std::shared_ptr<UIWindow>& window)
{
    gSplash.portrait = SupportsOrientationKey("UIInterfaceOrientationPortrait");
    gSplash.upsideDown = SupportsOrientationKey("UIInterfaceOrientationPortraitUpsideDown");
    gSplash.landscapeRight = SupportsOrientationKey("UIInterfaceOrientationLandscapeRight");
    gSplash.landscapeLeft = SupportsOrientationKey("UIInterfaceOrientationLandscapeLeft");
    const CGRect area = UIScreen::mainScreen().bounds();
    const bool phone = GetDeviceIdiom() == 0;
    // Pads rotate, and so do phones with a side of 736 points; other phones keep a fixed launch
    // screen.
    gSplash.rotates = !phone || area.height == 736 || area.width == 736;
    const char* storyboard = GetLaunchStoryboardName();
    // Requires system 8.0 or later and the name that matches the device kind; otherwise the launch
    // image is used.
    gSplash.usesStoryboard = storyboard != nullptr && gSystemVersion80OrLater &&
                             std::string(storyboard) == (phone ? "LaunchScreen-iPhone" : "LaunchScreen-iPad");
    gSplash.landscapeOnly = gSplash.usesStoryboard && !gSplash.portrait && !gSplash.upsideDown;
    gSplash.screen = std::make_shared<SplashScreen>(area);
    gSplash.screen->setContentScaleFactor(UIScreen::mainScreen().scale());
    if (gSplash.rotates)
        gSplash.screen->setAutoresizingMask(18);
    else
    {
        // A fixed screen needs one direction, and portrait wins: an app listing 1, 3 and 4 ends
        // with a mask of 2. The trimmed flags are what supportedInterfaceOrientations reports.
        if (gSplash.portrait || gSplash.upsideDown)
            gSplash.landscapeRight = gSplash.landscapeLeft = false;
        if (gSplash.landscapeRight && gSplash.usesStoryboard)
            gSplash.landscapeLeft = false;
    }
    setView(gSplash.screen);
    setWantsFullScreenLayout(true);
    window->addSubview(gSplash.screen);
    window->setRootViewController(gSplash.controller);
    window->bringSubviewToFront(gSplash.screen);
    const int orientation = ClampInterfaceOrientation(interfaceOrientation());
    // Needs the rotation and storyboard flags decided above, because they select between
    // storyboard view and image and shape the image name.
    gSplash.screen->updateOrientation(orientation);
    OrientViewForOrientation(*this, *gSplash.screen, gSplash.rotates ? orientation : gSplash.landscapeOnly ? 3 : 1);
}

// Each value is 1 shifted by the orientation number, so portrait with landscape left gives 2 + 16
// = 18. Before create has run, the mask is 0.
int SplashScreenController::supportedInterfaceOrientations() const
{
    int mask = 0;
    mask |= gSplash.portrait ? 2 : 0;
    mask |= gSplash.upsideDown ? 4 : 0;
    mask |= gSplash.landscapeRight ? 8 : 0;
    mask |= gSplash.landscapeLeft ? 16 : 0;
    return mask;
}

void ShowSplashScreen(const std::shared_ptr<UIWindow>& window)
{
    // Stored before create is called, since create reads it back from gSplash.
    gSplash.controller = std::make_shared<SplashScreenController>();
    gSplash.controller->create(window);
}

void HideSplashScreen()
{
    // A repeated call, or one before the screen was shown, finds null and only resets empty
    // pointers.
    if (gSplash.screen != nullptr)
    {
        gSplash.screen->removeFromSuperview();
        gSplash.screen->FreeSubviews();
    }
    gSplash.screen.reset();
    gSplash.controller.reset();
}

// The object must already be owned by a shared_ptr, as ShowActivityIndicator arranges, or
// shared_from_this fails. The parent is kept as a plain pointer and has to stay alive for as long
// as the indicator is laid out.
void ActivityIndicator::show(UIView* parent)
{
    m_Parent = parent;
    if (parent != nullptr)
        parent->addSubview(shared_from_this());
    m_Animating = true;
    layoutSubviews();
}

void ActivityIndicator::layoutSubviews()
{
    if (m_Parent == nullptr)
        return;
    CGRect area = frame();
    // Centres in the parent's coordinates: a 20 point wide indicator in a 320 point wide parent
    // gets x = 150.
    area.x = m_Parent->bounds().width / 2 - area.width / 2;
    area.y = m_Parent->bounds().height / 2 - area.height / 2;
    setFrame(area);
}

void ShowActivityIndicator(UIView* parent, int style)
{
    // While an indicator exists, a call with another parent or style changes nothing;
    // HideActivityIndicator has to run first.
    if (gSplash.indicator != nullptr || style < 0)
        return;
    gSplash.indicator = std::make_shared<ActivityIndicator>(style);
    gSplash.indicator->setContentScaleFactor(UIScreen::mainScreen().scale());
    gSplash.indicator->show(parent);
}

void HideActivityIndicator()
{
    if (gSplash.indicator == nullptr)
        return;
    gSplash.indicator->stopAnimating();
    gSplash.indicator->removeFromSuperview();
    gSplash.indicator.reset();
}

ActivityIndicator* GetActivityIndicator()
{
    return gSplash.indicator.get();
}

// Sets a rotation on the view and resizes its frame to the turned dimensions. From system 8 the
// rotation is relative to the controller's current orientation, so interface 3 and target 1 give
// -90 degrees; earlier systems get the target's absolute rotation.
void OrientViewForOrientation(UIViewController& controller, UIView& view, int orientation)
{
    const int current = ClampInterfaceOrientation(controller.interfaceOrientation());
    const CGAffineTransform transform = gSystemVersion80OrLater ? TransformBetweenOrientations(current, orientation)
                                                                : TransformForOrientation(orientation);
    // The step from the view's present transform to the new one, so a turn already applied is not
    // counted twice.
    const CGAffineTransform change = view.transform().inverted().concat(transform);
    const double w = view.bounds().width;
    const double h = view.bounds().height;
    CGRect frame = view.frame();
    // A quarter turn swaps the sides: 320 by 480 with a = 0, b = 1, c = -1, d = 0 gives 480 by
    // 320. The absolute value removes the sign the rotation brings in.
    frame.width = std::fabs(w * change.a + h * change.c);
    frame.height = std::fabs(w * change.b + h * change.d);
    view.setTransform(transform);
    view.setFrame(frame);
}
