// The view handling of the application controller: the rendering view, the root controller per
// orientation, orientation requests and transitions, the snapshot, and the UI shown at launch.
#include "host/display/DisplayManager.h"
#include "engine/gfx/renderloops/SceneShaderWarmUp.h"
#include "engine/gfx/gles/ProgramBinaryCacheGLES.h"
#include "host/NuvraAppController.h"
#include "host/PlayerEntryPoints.h"
#include "host/RenderSurfaceBridge.h"
#include "host/ScreenManagerIPhone.h"
#include "host/UI/Keyboard.h"
#include "host/UI/NuvraView.h"
#include "host/UI/NuvraViewControllerBase.h"
#include "host/UI/OrientationSupport.h"
#include "host/UI/SplashScreen.h"
#include "platform/ios/NSBundle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
void RequireForView(bool condition, const char* description)
{
    // Only reports. There is no result to test, so callers that can continue with a bad value
    // handle it themselves, as the default case below does by returning null.
    if (!condition)
        NSAssertionHandler::handleFailureInMethod("-[NuvraAppController(ViewHandling)]", __FILE__, __LINE__,
                                                  description);
}
} // namespace

std::shared_ptr<NuvraView> NuvraAppController::createNuvraView()
{
    return NuvraView::initFromMainScreen();
}

std::shared_ptr<UIViewController> NuvraAppController::createAutorotatingNuvraViewController()
{
    return std::make_shared<NuvraDefaultViewController>();
}

std::shared_ptr<UIViewController> NuvraAppController::createNuvraViewControllerForOrientation(int orientation)
{
    // Values follow UIInterfaceOrientation. Each call makes a new controller; reuse is up to
    // createRootViewControllerForOrientation.
    switch (orientation)
    {
    case 1: return std::make_shared<NuvraPortraitOnlyViewController>();
    case 2: return std::make_shared<NuvraPortraitUpsideDownOnlyViewController>();
    case 3: return std::make_shared<NuvraLandscapeRightOnlyViewController>();
    case 4: return std::make_shared<NuvraLandscapeLeftOnlyViewController>();
    default: RequireForView(false, "bad UIInterfaceOrientation provided"); return nullptr;
    }
}

std::shared_ptr<UIViewController> NuvraAppController::createRootViewControllerForOrientation(int orientation)
{
    RequireForView(orientation != 0, "Bad UIInterfaceOrientation provided");
    // Keeps the array index within 1 to 4. Anything else goes to the factory, whose default case
    // reports it and returns null; slot 0 is reserved for the autorotating controller.
    if (orientation < 1 || orientation > 4)
        return createNuvraViewControllerForOrientation(orientation);
    // Made on first use and kept, so returning to an orientation brings back the same controller
    // object.
    if (m_ViewControllerForOrientation[orientation] == nullptr)
        m_ViewControllerForOrientation[orientation] = createNuvraViewControllerForOrientation(orientation);
    return m_ViewControllerForOrientation[orientation];
}

std::shared_ptr<UIViewController> NuvraAppController::createRootViewController()
{
    std::shared_ptr<UIViewController> controller;
    if (IsAutoRotation())
    {
        // Being the controller in slot 0 is how orientInterface and checkOrientationRequest tell
        // that autorotation is in effect.
        if (m_ViewControllerForOrientation[0] == nullptr)
            m_ViewControllerForOrientation[0] = createAutorotatingNuvraViewController();
        controller = m_ViewControllerForOrientation[0];
    }
    else
        controller = createRootViewControllerForOrientation(ClampInterfaceOrientation(GetRequestedOrientation()));
    // Zero means no orientation has been set yet. The update calls into m_NuvraView, so the view
    // must exist before the first root controller is made.
    if (m_CurOrientation == 0 && controller != nullptr)
        updateAppOrientation(controller->interfaceOrientation());
    return controller;
}

void NuvraAppController::willStartWithViewController(const std::shared_ptr<UIViewController>& controller)
{
    m_NuvraView->setContentScaleFactor(UIScreen::mainScreen().scale());
    // 18 is flexible width (2) plus flexible height (16), so the view follows its parent's size.
    m_NuvraView->setAutoresizingMask(18);
    // The rendering view itself serves as the root view; this must be set before it is handed to
    // the controller.
    m_RootView = m_NuvraView;
    controller->setView(m_RootView);
    controller->setWantsFullScreenLayout(true);
}

void NuvraAppController::willTransitionToViewController(const std::shared_ptr<UIViewController>& to,
                                                        const std::shared_ptr<UIViewController>& from)
{
    // UIKit lets a view belong to one controller at a time, so the old one lets go before the new
    // one takes it.
    if (from != nullptr)
        from->setView(nullptr);
    to->setView(m_RootView);
}

void NuvraAppController::transitionToViewController(const std::shared_ptr<UIViewController>& controller)
{
    // Needs the outgoing controller, so it runs before m_RootController is overwritten.
    willTransitionToViewController(controller, m_RootController);
    m_RootController = controller;
    m_Window->setRootViewController(controller);
    // Lays out at once, so the view has its new size before the caller goes on to didRotate.
    m_RootView->layoutSubviews();
}

void NuvraAppController::interfaceWillChangeOrientationTo(int orientation)
{
    // The old value is saved before the overwrite because the view is told both orientations.
    const int old = m_CurOrientation;
    m_CurOrientation = orientation;
    m_NuvraView->willRotateToOrientation(orientation, old);
}

void NuvraAppController::interfaceDidChangeOrientationFrom(int)
{
    m_NuvraView->didRotate();
}

void NuvraAppController::updateAppOrientation(int orientation)
{
    // Records an orientation without swapping controllers. The view gets 0 as the old orientation,
    // and the will and did calls stay paired.
    m_CurOrientation = orientation;
    m_NuvraView->willRotateToOrientation(orientation, 0);
    m_NuvraView->didRotate();
}

void NuvraAppController::orientInterface(int orientation)
{
    // The same orientation is not enough to stop here: when the autorotating controller is the
    // root, it still has to give way to the fixed one.
    if (orientation == m_CurOrientation && m_RootController != m_ViewControllerForOrientation[0])
        return;
    // The engine is told only once showGameUI has set appReady.
    if (appReady)
        NotifyScreenOrientationChange();
    // The keyboard leaves before the views change and comes back after the transaction, so it is
    // placed against the new layout.
    KeyboardDelegate::StartReorientation();
    // Groups the controller swap and the status bar change so that they take effect together.
    CATransaction::begin();
    const int old = m_CurOrientation;
    interfaceWillChangeOrientationTo(orientation);
    transitionToViewController(createRootViewControllerForOrientation(orientation));
    interfaceDidChangeOrientationFrom(old);
    UIApplication::sharedApplication().setStatusBarOrientation(orientation);
    CATransaction::commit();
    KeyboardDelegate::FinishReorientation();
}

void NuvraAppController::orientNuvra(int orientation)
{
    orientInterface(ClampInterfaceOrientation(orientation));
}

void NuvraAppController::checkOrientationRequest()
{
    // Before createUI there is no root controller to replace.
    if (m_RootController == nullptr)
        return;
    if (IsAutoRotation())
    {
        // True on the first check after autorotation is switched on; later checks find slot 0 in
        // place and do nothing.
        if (m_RootController != m_ViewControllerForOrientation[0])
        {
            transitionToViewController(createRootViewController());
            // The device may already be held another way, and no new rotation event would come for
            // that.
            AttemptRotationToDeviceOrientation();
        }
    }
    else
        orientNuvra(GetRequestedOrientation());
}

std::shared_ptr<UIView> NuvraAppController::createSnapshotView()
{
    // Callers must accept null, both before system 8 and before the root view exists.
    if (!gSystemVersion80OrLater || m_RootView == nullptr)
        return nullptr;
    return m_RootView->snapshotViewAfterScreenUpdates(true);
}

bool NuvraAppController::resizeScreen(CGSize points)
{
    // Written as a negation so that NaN sizes are refused too: any comparison with NaN is false.
    if (!(points.width >= 1 && points.height >= 1))
    {
        if (++m_IgnoredScreenResizes == 1)
            std::fprintf(stderr, "-> screen resize to %gx%g points ignored (no area); later ones are only counted\n",
                         points.width, points.height);
        return false;
    }
    if (m_RootView == nullptr || m_Window == nullptr || m_NuvraView == nullptr)
        return false;
    // Taken once, from the view's frame at the first usable call, with the long side stored as the
    // width. Later resizes fit this shape rather than the previous result, so rounding does not
    // add up.
    if (m_ScreenAspect.width <= 0)
    {
        const CGRect start = m_RootView->frame();
        m_ScreenAspect = {std::max(start.width, start.height), std::min(start.width, start.height)};
        if (m_ScreenAspect.height <= 0)
            return false;
    }
    // The device's rotation path turns the interface when the controller allows the new shape.
    const auto wide = [](double width, double height) { return width > height; };
    const CGRect before = m_RootView->frame();
    // A square size has no direction of its own and keeps the current one.
    if (points.width != points.height && wide(points.width, points.height) != wide(before.width, before.height))
    {
        const int first = wide(points.width, points.height) ? 3 : 1;
        // Tries 3 then 4 for a wide size, 1 then 2 for a tall one; the controller may refuse both.
        if (!m_Window->rotateToInterfaceOrientation(first))
            m_Window->rotateToInterfaceOrientation(first + 1);
    }
    // Read again because a refused rotation leaves the old shape, which then decides the fit.
    const CGRect turned = m_RootView->frame();
    const bool landscape = wide(turned.width, turned.height);
    const double aspectWidth = landscape ? m_ScreenAspect.width : m_ScreenAspect.height;
    const double aspectHeight = landscape ? m_ScreenAspect.height : m_ScreenAspect.width;
    // The smaller ratio keeps both sides inside. For a 568 by 320 shape in 1000 by 600, the ratios
    // are 1.76 and 1.875, giving 1000 by 563. If the turn to landscape was refused, 320 by 568
    // gives 338 by 600.
    const double scale = std::min(points.width / aspectWidth, points.height / aspectHeight);
    // Whole points, never past the screen on either side.
    const CGSize size{std::min(points.width, std::max(1.0, std::round(aspectWidth * scale))),
                      std::min(points.height, std::max(1.0, std::round(aspectHeight * scale)))};
    UIScreen::mainScreen().setSize(size);
    m_Window->setFrame({0, 0, size.width, size.height});
    m_RootView->setFrame({0, 0, size.width, size.height});
    // As after a rotation: the layout hands the engine the new size, and a changed one rebuilds
    // the surfaces and renders a frame.
    m_RootView->layoutSubviews();
    m_NuvraView->didRotate();
    return true;
}

void NuvraAppController::createUI()
{
    RequireForView(m_NuvraView != nullptr, "_nuvraView should be inited at this point");
    RequireForView(m_Window != nullptr, "_window should be inited at this point");
    // Comes before willStartWithViewController, which attaches the view to this controller and
    // sets m_RootView.
    m_RootController = createRootViewController();
    willStartWithViewController(m_RootController);
    RequireForView(m_RootView != nullptr, "_rootView  should be inited at this point");
    RequireForView(m_RootController != nullptr, "_rootController should be inited at this point");
    m_Window->makeKeyAndVisible();
    // Stays off through the launch; showGameUI turns animations on again after the first frame.
    UIView::setAnimationsEnabled(false);
    ShowSplashScreen(m_Window);
    const NSNumber* style =
        AsNumber(NSBundle::mainBundle().objectForInfoDictionaryKey("Nuvra_LoadingActivityIndicatorStyle"));
    // -1 is passed when the bundle has no number under that key.
    ShowActivityIndicator(SplashScreen::Instance(), style != nullptr ? style->intValue() : -1);
}

void NuvraAppController::showGameUI()
{
    HideActivityIndicator();
    HideSplashScreen();
    // The surface is rebuilt before the shader warm-up and the first frame, which both depend on
    // it.
    m_NuvraView->recreateGLESSurface();
    m_Window->addSubview(m_RootView);
    m_Window->setRootViewController(m_RootController);
    m_Window->bringSubviewToFront(m_RootView);
    // From here on orientInterface notifies the engine of orientation changes.
    appReady = 1;
    // The first scene's programs compile against the surface the first frame draws into.
    WarmUpSceneShaders();
    // Draws one frame without showing it, ahead of the regular repaint.
    RenderOneFrameWithoutPresent();
    repaint();
    // Its programs are kept for the next start once the first frame is shown.
    SaveProgramBinaryCacheGLES();
    UIView::setAnimationsEnabled(true);
}
