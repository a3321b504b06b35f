// Views, windows and view controllers, headless: a view keeps its frame, scale, transform and
// subviews; layout is an explicit `layoutSubviews`; a snapshot is a plain view of the same frame.
// Main thread only.
#pragma once

#include "platform/ios/UIDevice.h"

#include <memory>
#include <string>
#include <vector>

struct CGAffineTransform
{
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static CGAffineTransform rotation(double radians);
    // This transform followed by `next`.
    CGAffineTransform concat(const CGAffineTransform& next) const;
    CGAffineTransform inverted() const;
};

class UIView : public std::enable_shared_from_this<UIView>
{
public:
    explicit UIView(CGRect frame = {}) : m_Frame(frame) {}
    virtual ~UIView() = default;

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

    virtual void layoutSubviews() {}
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

class UIViewController
{
public:
    virtual ~UIViewController() = default;
    const std::shared_ptr<UIView>& view() const { return m_View; }
    void setView(std::shared_ptr<UIView> view) { m_View = std::move(view); }
    void setWantsFullScreenLayout(bool wants) { m_FullScreen = wants; }
    // The orientation the controller shows: the lowest orientation its mask supports.
    int interfaceOrientation() const;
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

private:
    std::shared_ptr<UIView> m_View;
    std::shared_ptr<UIViewController> m_Presented;
    bool m_FullScreen = false;
};

class UIWindow : public UIView
{
public:
    explicit UIWindow(CGRect frame) : UIView(frame) {}
    const std::shared_ptr<UIViewController>& rootViewController() const { return m_Root; }
    // The new root appears (`viewWillAppear:`, `viewDidAppear:`), the old one disappears.
    void setRootViewController(std::shared_ptr<UIViewController> controller);
    void makeKeyAndVisible() { m_Visible = true; }
    bool isKeyWindow() const { return m_Visible; }

private:
    std::shared_ptr<UIViewController> m_Root;
    bool m_Visible = false;
};
