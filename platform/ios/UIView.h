// Views, windows and view controllers, headless: a view keeps its frame, scale, transform and
// subviews; layout is an explicit `layoutSubviews`; a snapshot is a plain view of the same frame.
// A window turns its interface as the system does when the device rotates (system 7: will-rotate
// and did-rotate; system 8 and later: a size transition with a coordinator). Core Animation's
// transactions are counted. Main thread only.
#pragma once

#include "platform/ios/UIDevice.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct CGPoint
{
    double x = 0;
    double y = 0;
};

struct CGAffineTransform
{
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static CGAffineTransform rotation(double radians);
    // This transform followed by `next`.
    CGAffineTransform concat(const CGAffineTransform& next) const;
    CGAffineTransform inverted() const;
};

class UITouch;
class UIEvent;
using UITouchSet = std::vector<std::shared_ptr<UITouch>>;

class UIView : public std::enable_shared_from_this<UIView>
{
public:
    explicit UIView(CGRect frame = {}) : m_Frame(frame) {}
    virtual ~UIView();

    CGRect frame() const { return m_Frame; }
    void setFrame(CGRect frame) { m_Frame = frame; }
    CGRect bounds() const { return {0, 0, m_Frame.width, m_Frame.height}; }
    double contentScaleFactor() const { return m_Scale; }
    void setContentScaleFactor(double scale) { m_Scale = scale; }
    int autoresizingMask() const { return m_AutoresizingMask; }
    void setAutoresizingMask(int mask) { m_AutoresizingMask = mask; }
    const CGAffineTransform& transform() const { return m_Transform; }
    void setTransform(const CGAffineTransform& transform) { m_Transform = transform; }
    bool isHidden() const { return m_Hidden; }
    void setHidden(bool hidden) { m_Hidden = hidden; }

    void addSubview(const std::shared_ptr<UIView>& view);
    void removeFromSuperview();
    void bringSubviewToFront(const std::shared_ptr<UIView>& view);
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return m_Subviews; }
    UIView* superview() const { return m_Superview; }

    // A point in this view's coordinates as `view` sees it (frame origins up to the common
    // window; transforms are not applied). Null `view`: the window's coordinates.
    CGPoint convertPointToView(CGPoint point, const UIView* view) const;

    virtual void layoutSubviews() {}
    // The touches of an event that changed in this view (UIKit's responder methods).
    virtual void touchesBegan(const UITouchSet&, const UIEvent&) {}
    virtual void touchesMoved(const UITouchSet&, const UIEvent&) {}
    virtual void touchesEnded(const UITouchSet&, const UIEvent&) {}
    virtual void touchesCancelled(const UITouchSet&, const UIEvent&) {}
    // The subview hook after a layout of the rendering view; false when the view has none.
    virtual bool onNuvraUpdateViewLayout() { return false; }
    // A plain view with this view's frame.
    std::shared_ptr<UIView> snapshotViewAfterScreenUpdates(bool afterUpdates) const;

    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();

private:
    CGRect m_Frame;
    double m_Scale = 1;
    int m_AutoresizingMask = 0;
    CGAffineTransform m_Transform;
    bool m_Hidden = false;
    std::vector<std::shared_ptr<UIView>> m_Subviews;
    UIView* m_Superview = nullptr;
};

class UIViewController;

// The coordinator of a size transition (system 8 and later): the rotation the interface makes and
// the blocks that run alongside it and when it completes.
class UIViewControllerTransitionCoordinator
{
public:
    using Block = std::function<void()>;
    explicit UIViewControllerTransitionCoordinator(const CGAffineTransform& target) : m_Target(target) {}
    const CGAffineTransform& targetTransform() const { return m_Target; }
    // `animation` (may be null) runs at once; `completion` (may be null) when the transition ends.
    void animateAlongsideTransition(const Block& animation, Block completion);
    // The transition ends: the completions run in the order they were given.
    void completeTransition();

private:
    CGAffineTransform m_Target;
    std::vector<Block> m_Completions;
};

class UIViewController
{
public:
    // Implementations that can be installed on a controller for the rotation methods.
    using WillRotateMethod = void (*)(UIViewController& self, int toOrientation, double duration);
    using DidRotateMethod = void (*)(UIViewController& self, int fromOrientation);
    using WillTransitionMethod = void (*)(UIViewController& self, CGSize size,
                                          UIViewControllerTransitionCoordinator& coordinator);

    virtual ~UIViewController() = default;
    const std::shared_ptr<UIView>& view() const { return m_View; }
    void setView(std::shared_ptr<UIView> view) { m_View = std::move(view); }
    void setWantsFullScreenLayout(bool wants) { m_FullScreen = wants; }
    // The orientation the controller shows: the one the interface last turned to while the
    // controller supports it, else the lowest orientation its mask supports.
    int interfaceOrientation() const;
    void setInterfaceOrientation(int orientation) { m_InterfaceOrientation = orientation; }
    virtual int supportedInterfaceOrientations() const { return 30; }
    virtual bool shouldAutorotate() const { return true; }
    virtual void viewWillAppear(bool) {}
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool) {}
    virtual void viewDidDisappear(bool) {}
    // Counts the requests (tests).
    static void attemptRotationToDeviceOrientation();
    static int rotationAttempts();
    // Modal presentation: the presented controller is kept until dismissed.
    void presentViewController(std::shared_ptr<UIViewController> controller, bool animated);
    void dismissModalViewControllerAnimated(bool animated) { (void)animated, m_Presented.reset(); }
    const std::shared_ptr<UIViewController>& presentedViewController() const { return m_Presented; }

    // The rotation methods as the system sends them: the implementation installed on this
    // controller, else UIViewController's own.
    void willRotateToInterfaceOrientation(int toOrientation, double duration);
    void didRotateFromInterfaceOrientation(int fromOrientation);
    void viewWillTransitionToSize(CGSize size, UIViewControllerTransitionCoordinator& coordinator);
    // UIViewController's own implementations (an installed one calls them as its superclass's);
    // each is counted.
    void systemWillRotate(int toOrientation, double duration);
    void systemDidRotate(int fromOrientation);
    void systemWillTransition(CGSize size, UIViewControllerTransitionCoordinator& coordinator);
    int systemRotationCalls() const { return m_SystemRotationCalls; }
    // Installs (or replaces) an implementation; null restores UIViewController's own.
    void setWillRotateMethod(WillRotateMethod method) { m_WillRotate = method; }
    void setDidRotateMethod(DidRotateMethod method) { m_DidRotate = method; }
    void setWillTransitionMethod(WillTransitionMethod method) { m_WillTransition = method; }
    bool hasWillRotateMethod() const { return m_WillRotate != nullptr; }
    bool hasWillTransitionMethod() const { return m_WillTransition != nullptr; }

private:
    std::shared_ptr<UIView> m_View;
    std::shared_ptr<UIViewController> m_Presented;
    bool m_FullScreen = false;
    int m_InterfaceOrientation = 0;
    int m_SystemRotationCalls = 0;
    WillRotateMethod m_WillRotate = nullptr;
    DidRotateMethod m_DidRotate = nullptr;
    WillTransitionMethod m_WillTransition = nullptr;
};

class UIWindow : public UIView
{
public:
    explicit UIWindow(CGRect frame) : UIView(frame) {}
    const std::shared_ptr<UIViewController>& rootViewController() const { return m_Root; }
    // The new root appears (`viewWillAppear:`, `viewDidAppear:`), the old one disappears.
    void setRootViewController(std::shared_ptr<UIViewController> controller);
    // Also makes this window the key window (the one scripted touches land in).
    void makeKeyAndVisible();
    bool isKeyWindow() const { return m_Visible; }
    // The key window, null when there is none (or it is gone).
    static std::shared_ptr<UIWindow> keyWindow();
    // The deepest visible view under a point of this window (this window when no subview is).
    UIView* hitTest(CGPoint point);
    // The device turned: when the root controller supports `orientation` and does not show it,
    // the interface turns to it. On system 8 and later (the current device's version) the root
    // hears `viewWillTransitionToSize:withTransitionCoordinator:`, the window and the root's view
    // take the new size and the coordinator completes; before, it hears will-rotate, the sizes
    // change, then did-rotate. A turn between portrait and landscape swaps width and height.
    // False when nothing turned.
    bool rotateToInterfaceOrientation(int orientation);

private:
    std::shared_ptr<UIViewController> m_Root;
    bool m_Visible = false;
};

// Core Animation's implicit transactions: begin and commit nest; commits are counted.
class CATransaction
{
public:
    static void begin();
    static void commit();
    static int depth();
    static int commitCount();
};
