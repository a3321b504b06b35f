// The root view controllers: the base posts the appearance notifications and answers the status
// bar from the info keys; one subclass per fixed orientation and the auto-rotating one.
#pragma once

#include "platform/ios/UIView.h"

class NuvraViewControllerBase : public UIViewController
{
public:
    bool prefersStatusBarHidden() const;
    int preferredStatusBarStyle() const;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // The system-8 transition to `targetTransform`: nothing when the target is not supported.
    // Answers whether the transition was taken.
    bool viewWillTransitionToSize(const CGAffineTransform& targetTransform);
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
