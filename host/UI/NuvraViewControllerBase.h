// The root view controllers: the base posts the appearance notifications and answers the status
// bar from the info keys; one subclass per fixed orientation and the auto-rotating one.
#pragma once

#include "platform/ios/UIView.h"

// Every controller of the host installs the rotation handlers at creation: on system 7 the
// will-rotate and did-rotate pair (animations per "useOSAutorotation", the delegate's interface
// change, the keyboard's reorientation, the orientation notifications), on system 8 and later the
// size transition (the same without the notifications, and only to an orientation the controller
// supports).
class NuvraViewControllerBase : public UIViewController
{
public:
    NuvraViewControllerBase();
    bool prefersStatusBarHidden() const;
    int preferredStatusBarStyle() const;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
};

// Orientations the engine allows (automatic rotation required).
class NuvraDefaultViewController : public NuvraViewControllerBase
{
public:
    int supportedInterfaceOrientations() const override;
};

// One orientation only; appearing tells the application delegate that orientation.
class NuvraFixedOrientationViewController : public NuvraViewControllerBase
{
public:
    explicit NuvraFixedOrientationViewController(int orientation) : m_Orientation(orientation) {}
    int supportedInterfaceOrientations() const override { return 1 << m_Orientation; }
    void viewWillAppear(bool animated) override;
    int fixedOrientation() const { return m_Orientation; }

private:
    int m_Orientation;
};

class NuvraPortraitOnlyViewController : public NuvraFixedOrientationViewController
{
public:
    NuvraPortraitOnlyViewController() : NuvraFixedOrientationViewController(1) {}
};
class NuvraPortraitUpsideDownOnlyViewController : public NuvraFixedOrientationViewController
{
public:
    NuvraPortraitUpsideDownOnlyViewController() : NuvraFixedOrientationViewController(2) {}
};
class NuvraLandscapeRightOnlyViewController : public NuvraFixedOrientationViewController
{
public:
    NuvraLandscapeRightOnlyViewController() : NuvraFixedOrientationViewController(3) {}
};
class NuvraLandscapeLeftOnlyViewController : public NuvraFixedOrientationViewController
{
public:
    NuvraLandscapeLeftOnlyViewController() : NuvraFixedOrientationViewController(4) {}
};
