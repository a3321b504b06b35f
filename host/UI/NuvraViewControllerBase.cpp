/*
 * Brackets each interface rotation with the work the host needs before and after it, and supplies
 * the appearance notifications, status bar answers and orientation masks of the root controllers.
 * The constructor installs free functions as rotation handlers, and the system version decides
 * whether the will/did pair or the size transition runs. Either way a start step tells the app
 * controller and the keyboard, and a finish step lays out the view, tells them again and turns
 * animations back on.
 */
#include "host/UI/NuvraViewControllerBase.h"

#include "host/NuvraAppController.h"
#include "host/PlatformEvents.h"
#include "host/ScreenManagerIPhone.h"
#include "host/UI/Keyboard.h"
#include "host/UI/OrientationSupport.h"
#include "platform/ios/NSBundle.h"

namespace
{
void NuvraControllerWillRotate(UIViewController& self, int toOrientation, double duration)
{
    // Applies until NuvraControllerDidRotate turns animations back on, so it has to precede the
    // system's own rotation step below.
    UIView::setAnimationsEnabled(GetAnimatedAutorotationSetting());
    if (NuvraAppController* controller = GetAppController())
        controller->interfaceWillChangeOrientationTo(toOrientation);
    KeyboardDelegate::StartReorientation();
    PostViewControllerNotification(kNuvraInterfaceWillChangeOrientation);
    self.systemWillRotate(toOrientation, duration);
}

void NuvraControllerDidRotate(UIViewController& self, int fromOrientation)
{
    // Laid out first, so the app controller hears of the change when the view has already taken
    // its new size.
    if (self.view() != nullptr)
        self.view()->layoutSubviews();
    if (NuvraAppController* controller = GetAppController())
        controller->interfaceDidChangeOrientationFrom(fromOrientation);
    KeyboardDelegate::FinishReorientation();
    UIView::setAnimationsEnabled(true);
    PostViewControllerNotification(kNuvraInterfaceDidChangeOrientation);
    self.systemDidRotate(fromOrientation);
}

// Does the work of both older handlers: the first half runs at once, the second in the
// transition's completion. The target is worked out by turning the current orientation by the
// coordinator's transform, so 1 with a 90 degree turn gives 3.
void NuvraControllerWillTransition(UIViewController& self, CGSize size,
                                   UIViewControllerTransitionCoordinator& coordinator)
{
    const int current = ClampInterfaceOrientation(self.interfaceOrientation());
    const int target = ClampInterfaceOrientation(OrientationAfterTransform(current, coordinator.targetTransform()));
    // Bit n of the mask stands for orientation n: a mask of 10 admits 1 and 3, while target 4
    // tests bit 16 and leaves. Leaving here, before StartReorientation, means no start step is
    // left without its finish.
    if ((self.supportedInterfaceOrientations() & (1 << target)) == 0)
        return;
    UIView::setAnimationsEnabled(GetAnimatedAutorotationSetting());
    KeyboardDelegate::StartReorientation();
    if (NuvraAppController* controller = GetAppController())
        controller->interfaceWillChangeOrientationTo(target);
    UIViewController* controllerOfView = &self;
    // The old orientation is captured by value because the interface has already turned when the
    // completion runs, and asking the controller then would give the new one.
    coordinator.animateAlongsideTransition(nullptr, [controllerOfView, current] {
        if (controllerOfView->view() != nullptr)
            controllerOfView->view()->layoutSubviews();
        if (NuvraAppController* controller = GetAppController())
            controller->interfaceDidChangeOrientationFrom(current);
        KeyboardDelegate::FinishReorientation();
        UIView::setAnimationsEnabled(true);
    });
    self.systemWillTransition(size, coordinator);
}
} // namespace

// A derived constructor runs after this one and can install handlers of its own, as
// SplashScreenController does.
NuvraViewControllerBase::NuvraViewControllerBase()
{
    InstallRotationHandlers(*this, &NuvraControllerWillRotate, &NuvraControllerDidRotate,
                            &NuvraControllerWillTransition);
}

bool NuvraViewControllerBase::prefersStatusBarHidden() const
{
    // The key is read on the first call and the answer kept for the life of the process. A missing
    // key counts as hidden.
    static const bool hidden = [] {
        const NSNumber* value = AsNumber(NSBundle::mainBundle().objectForInfoDictionaryKey("UIStatusBarHidden"));
        return value == nullptr || value->boolValue();
    }();
    return hidden;
}

int NuvraViewControllerBase::preferredStatusBarStyle() const
{
    // Also read just once. The two black style names give 1; a missing key or another name gives
    // 0.
    static const int style = [] {
        const NSString* value = AsString(NSBundle::mainBundle().objectForInfoDictionaryKey("UIStatusBarStyle"));
        return value != nullptr &&
                       (value->utf8 == "UIStatusBarStyleBlackOpaque" || value->utf8 == "UIStatusBarStyleBlackTranslucent")
                   ? 1
                   : 0;
    }();
    return style;
}

void NuvraViewControllerBase::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    PostViewControllerNotification(kNuvraViewWillAppear);
}

void NuvraViewControllerBase::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    PostViewControllerNotification(kNuvraViewDidAppear);
}

void NuvraViewControllerBase::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    PostViewControllerNotification(kNuvraViewWillDisappear);
}

void NuvraViewControllerBase::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    PostViewControllerNotification(kNuvraViewDidDisappear);
}

int NuvraDefaultViewController::supportedInterfaceOrientations() const
{
    if (!IsAutoRotation())
        NSAssertionHandler::handleFailureInMethod("-[NuvraDefaultViewController supportedInterfaceOrientations]",
                                                  __FILE__, __LINE__,
                                                  "NuvraDefaultViewController should be used only if nuvra is set to autorotate");
    // Builds the same bit layout that the transition handler tests: with 1 and 4 allowed the mask
    // is 2 + 16 = 18.
    int mask = 0;
    for (int orientation = 1; orientation <= 4; ++orientation)
    {
        if (IsOrientationAllowed(orientation))
            mask |= 1 << orientation;
    }
    return mask;
}

void NuvraFixedOrientationViewController::viewWillAppear(bool animated)
{
    // Told before the base class posts kNuvraViewWillAppear, so observers of that notification run
    // after the orientation update.
    if (NuvraAppController* controller = GetAppController())
        controller->updateAppOrientation(m_Orientation);
    NuvraViewControllerBase::viewWillAppear(animated);
}
