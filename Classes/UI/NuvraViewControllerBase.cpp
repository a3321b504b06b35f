/*
 * Gives the root view controllers their status bar answers, appearance notifications and rotation
 * handling. A rotation enters at `viewWillTransitionToSize`, which checks the target against the
 * subclass's orientation mask and then brackets a layout pass with two calls to the application
 * controller. Masks hold orientation n at bit n, so they can be tested with a single shift.
 */
#include "Classes/UI/NuvraViewControllerBase.h"

#include "Classes/NuvraAppController.h"
#include "Classes/PlatformEvents.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/UI/OrientationSupport.h"
#include "platform/ios/NSBundle.h"

bool NuvraViewControllerBase::prefersStatusBarHidden() const
{
    // The info key is read on the first call and the answer kept for the process. A missing or
    // non-numeric value means hidden.
    static const bool hidden = [] {
        const NSNumber* value = AsNumber(NSBundle::mainBundle().objectForInfoDictionaryKey("UIStatusBarHidden"));
        return value == nullptr || value->boolValue();
    }();
    return hidden;
}

int NuvraViewControllerBase::preferredStatusBarStyle() const
{
    static const int style = [] {
        const NSString* value = AsString(NSBundle::mainBundle().objectForInfoDictionaryKey("UIStatusBarStyle"));
        // Both black styles map to 1; a missing key or any other text gives 0.
        return value != nullptr &&
                       (value->utf8 == "UIStatusBarStyleBlackOpaque" || value->utf8 == "UIStatusBarStyleBlackTranslucent")
                   ? 1
                   : 0;
    }();
    return style;
}

void NuvraViewControllerBase::viewWillAppear(bool animated)
{
    // The base class runs first in all four appearance methods, so observers are notified after
    // UIKit's own handling.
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

bool NuvraViewControllerBase::viewWillTransitionToSize(const CGAffineTransform& targetTransform)
{
    const int current = ClampInterfaceOrientation(interfaceOrientation());
    const int target = ClampInterfaceOrientation(OrientationAfterTransform(current, targetTransform));
    // Tested before anything is changed, so a refused transition has no side effects. Target 3
    // needs bit 8 in the mask.
    if ((supportedInterfaceOrientations() & (1 << target)) == 0)
        return false;
    // The setting applies only to this transition; animations are switched on again at the end
    // whatever their state was before.
    UIView::setAnimationsEnabled(GetAnimatedAutorotationSetting());
    NuvraAppController* controller = GetAppController();
    if (controller != nullptr)
        controller->interfaceWillChangeOrientationTo(target);
    // Laid out directly rather than on a later pass, so the view has been laid out by the time the
    // controller hears that the change is done. This happens even without a controller.
    if (view() != nullptr)
        view()->layoutSubviews();
    if (controller != nullptr)
        controller->interfaceDidChangeOrientationFrom(current);
    UIView::setAnimationsEnabled(true);
    return true;
}

int NuvraDefaultViewController::supportedInterfaceOrientations() const
{
    if (!IsAutoRotation())
        NSAssertionHandler::handleFailureInMethod("-[NuvraDefaultViewController supportedInterfaceOrientations]",
                                                  __FILE__, __LINE__,
                                                  "NuvraDefaultViewController should be used only if nuvra is set to autorotate");
    // Bit 0 is unused because orientations start at 1. Allowing only 1 and 2 gives 2 | 4 = 6;
    // allowing all four gives 30.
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
    // The application learns the orientation before the base posts the will-appear notification,
    // so observers of it find the orientation already updated.
    if (NuvraAppController* controller = GetAppController())
        controller->updateAppOrientation(m_Orientation);
    NuvraViewControllerBase::viewWillAppear(animated);
}
