#include "platform/ios/UIView.h"

#include <algorithm>
#include <cmath>

namespace
{
bool gAnimationsEnabled = true;
int gRotationAttempts = 0;
}

CGAffineTransform CGAffineTransform::rotation(double radians)
{
    CGAffineTransform t;
    t.a = std::cos(radians);
    t.b = std::sin(radians);
    t.c = -std::sin(radians);
    t.d = std::cos(radians);
    return t;
}

CGAffineTransform CGAffineTransform::concat(const CGAffineTransform& n) const
{
    CGAffineTransform r;
    r.a = a * n.a + b * n.c;
    r.b = a * n.b + b * n.d;
    r.c = c * n.a + d * n.c;
    r.d = c * n.b + d * n.d;
    r.tx = tx * n.a + ty * n.c + n.tx;
    r.ty = tx * n.b + ty * n.d + n.ty;
    return r;
}

CGAffineTransform CGAffineTransform::inverted() const
{
    const double det = a * d - b * c;
    if (det == 0)
        return *this;
    CGAffineTransform r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

void UIView::addSubview(const std::shared_ptr<UIView>& view)
{
    if (view == nullptr || view.get() == this)
        return;
    view->removeFromSuperview();
    view->m_Superview = this;
    m_Subviews.push_back(view);
}

void UIView::removeFromSuperview()
{
    if (m_Superview == nullptr)
        return;
    auto& siblings = m_Superview->m_Subviews;
    UIView* self = this;
    m_Superview = nullptr;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [self](const std::shared_ptr<UIView>& view) { return view.get() == self; }),
                   siblings.end());
}

void UIView::bringSubviewToFront(const std::shared_ptr<UIView>& view)
{
    const auto found = std::find(m_Subviews.begin(), m_Subviews.end(), view);
    if (found == m_Subviews.end())
        return;
    m_Subviews.erase(found);
    m_Subviews.push_back(view);
}

std::shared_ptr<UIView> UIView::snapshotViewAfterScreenUpdates(bool) const
{
    return std::make_shared<UIView>(m_Frame);
}

void UIView::setAnimationsEnabled(bool enabled)
{
    gAnimationsEnabled = enabled;
}

bool UIView::areAnimationsEnabled()
{
    return gAnimationsEnabled;
}

int UIViewController::interfaceOrientation() const
{
    const int mask = supportedInterfaceOrientations();
    for (int orientation = 1; orientation <= 4; ++orientation)
    {
        if ((mask & (1 << orientation)) != 0)
            return orientation;
    }
    return 1;
}

void UIViewController::attemptRotationToDeviceOrientation()
{
    ++gRotationAttempts;
}

void UIViewController::presentViewController(std::shared_ptr<UIViewController> controller, bool)
{
    m_Presented = std::move(controller);
}

int UIViewController::rotationAttempts()
{
    return gRotationAttempts;
}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller)
{
    if (controller == m_Root)
        return;
    std::shared_ptr<UIViewController> old = std::move(m_Root);
    if (old != nullptr)
        old->viewWillDisappear(false);
    if (controller != nullptr)
        controller->viewWillAppear(false);
    m_Root = std::move(controller);
    if (old != nullptr)
        old->viewDidDisappear(false);
    if (m_Root != nullptr)
        m_Root->viewDidAppear(false);
}
