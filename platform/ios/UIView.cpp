/*
 * Keeps a tree of views whose parents own their children through shared pointers and whose
 * children point back with a raw pointer, and turns a window's interface between orientations. A
 * turn starts in the window, which checks the root controller's mask, calls the controller's
 * rotation hooks and resizes itself and the root's view between them. Each hook goes to an
 * installed function pointer or, without one, to the counting system method. The animation flag,
 * the counters and the key window are globals shared by the whole process and have no lock.
 */
#include "platform/ios/UIView.h"

#include "platform/ios/Foundation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
bool gAnimationsEnabled = true;
int gRotationAttempts = 0;
int gTransactionDepth = 0;
int gTransactionCommits = 0;

// The rotation of the content for an interface orientation, in degrees.
int InterfaceAngle(int orientation)
{
    switch (orientation)
    {
    case 2: return 180;
    case 3: return 90;
    case 4: return -90;
    default: return 0;
    }
}

// Sums frame origins from the view up to and including the topmost one, so that view's own origin
// counts too. Null gives (0, 0).
CGPoint OffsetInRoot(const UIView* view)
{
    CGPoint offset;
    for (const UIView* at = view; at != nullptr; at = at->superview())
    {
        offset.x += at->frame().x;
        offset.y += at->frame().y;
    }
    return offset;
}
} // namespace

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
    // Points are row vectors, x' = a*x + c*y + tx, so this matrix stands on the left and its
    // translation passes through the linear part of n before n's own is added.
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
    // A zero determinant has no inverse, and the transform comes back unchanged instead of
    // dividing by zero. Example: scale 2 with tx 10 has determinant 4 and inverts to scale 0.5
    // with tx -5.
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

UIView::~UIView()
{
    // Subviews held elsewhere outlive this view: they must not point back at it.
    for (const auto& view : m_Subviews)
        view->m_Superview = nullptr;
}

void UIView::addSubview(const std::shared_ptr<UIView>& view)
{
    if (view == nullptr || view.get() == this)
        return;
    // Detaching first keeps a view in one parent's list at a time. Adding a view again to the same
    // parent therefore moves it to the end, which is the front for hit testing.
    view->removeFromSuperview();
    view->m_Superview = this;
    m_Subviews.push_back(view);
}

void UIView::removeFromSuperview()
{
    if (m_Superview == nullptr)
        return;
    auto& siblings = m_Superview->m_Subviews;
    // The parent's list may hold the last reference, so the erase can destroy this view. The back
    // pointer is cleared beforehand, and the predicate compares a copied pointer; no member may be
    // touched after the erase.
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

CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const
{
    // When both views share a topmost view, its origin cancels out. Example: offsets (30, 40) and
    // (10, 10) turn point (5, 5) into (25, 35).
    const CGPoint from = OffsetInRoot(this);
    const CGPoint to = OffsetInRoot(view);
    return {point.x + from.x - to.x, point.y + from.y - to.y};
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
    // Bit n of the mask stands for orientation n, so the default 30 (2 + 4 + 8 + 16) allows 1 to
    // 4. With nothing stored yet (0) and mask 24, the loop answers 3; a mask without any of these
    // bits gives 1.
    const int mask = supportedInterfaceOrientations();
    if (m_InterfaceOrientation >= 1 && m_InterfaceOrientation <= 4 && (mask & (1 << m_InterfaceOrientation)) != 0)
        return m_InterfaceOrientation;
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
    // The move leaves m_Root null, so rootViewController() answers null during both "will" calls.
    // The local keeps the old controller alive until its viewDidDisappear has returned.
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

void UIViewControllerTransitionCoordinator::animateAlongsideTransition(const Block& animation, Block completion)
{
    if (animation)
        animation();
    if (completion)
        m_Completions.push_back(std::move(completion));
}

void UIViewControllerTransitionCoordinator::completeTransition()
{
    // The blocks run from a local list, so a block that registers another completion cannot
    // disturb the loop. The new one waits for the next completeTransition call.
    std::vector<Block> completions = std::move(m_Completions);
    m_Completions.clear();
    for (const Block& completion : completions)
        completion();
}

void UIViewController::willRotateToInterfaceOrientation(int toOrientation, double duration)
{
    if (m_WillRotate != nullptr)
        m_WillRotate(*this, toOrientation, duration);
    else
        systemWillRotate(toOrientation, duration);
}

void UIViewController::didRotateFromInterfaceOrientation(int fromOrientation)
{
    if (m_DidRotate != nullptr)
        m_DidRotate(*this, fromOrientation);
    else
        systemDidRotate(fromOrientation);
}

void UIViewController::viewWillTransitionToSize(CGSize size, UIViewControllerTransitionCoordinator& coordinator)
{
    if (m_WillTransition != nullptr)
        m_WillTransition(*this, size, coordinator);
    else
        systemWillTransition(size, coordinator);
}

void UIViewController::systemWillRotate(int, double)
{
    ++m_SystemRotationCalls;
}

void UIViewController::systemDidRotate(int)
{
    ++m_SystemRotationCalls;
}

void UIViewController::systemWillTransition(CGSize, UIViewControllerTransitionCoordinator&)
{
    ++m_SystemRotationCalls;
}

bool UIWindow::rotateToInterfaceOrientation(int orientation)
{
    // This copy keeps the controller alive even if one of its hooks replaces the window's root.
    const std::shared_ptr<UIViewController> root = m_Root;
    if (root == nullptr || orientation < 1 || orientation > 4 ||
        (root->supportedInterfaceOrientations() & (1 << orientation)) == 0)
        return false;
    const int from = root->interfaceOrientation();
    if (from == orientation)
        return false;
    // Orientations 1 and 2 form one pair, 3 and 4 the other; only a change of pair swaps the
    // sides. 1 to 3 makes 320 x 480 into 480 x 320, while 3 to 4 keeps the size.
    const bool swap = (from <= 2) != (orientation <= 2);
    CGRect area = frame();
    if (swap)
        std::swap(area.width, area.height);
    // The window's area was worked out before the hooks ran, but the view's frame is read only
    // here, so a frame set by the first hook is the one that gets swapped.
    const auto resize = [&] {
        setFrame(area);
        if (root->view() != nullptr && swap)
        {
            CGRect viewArea = root->view()->frame();
            std::swap(viewArea.width, viewArea.height);
            root->view()->setFrame(viewArea);
        }
    };
    if (CompareVersionsNumeric(UIDevice::currentDevice().systemVersion(), "8.0") >= 0)
    {
        // The difference is brought into -180..180 to take the short way round. From 2 to 4 it is
        // -90 - 180 = -270, which becomes 90.
        int angle = InterfaceAngle(orientation) - InterfaceAngle(from);
        if (angle > 180)
            angle -= 360;
        if (angle < -180)
            angle += 360;
        UIViewControllerTransitionCoordinator coordinator(CGAffineTransform::rotation(angle * M_PI / 180.0));
        // The hook still sees the old orientation and frames, as do animation blocks it registers,
        // since those run at once. Completions run after the resize and see the new state.
        root->viewWillTransitionToSize({area.width, area.height}, coordinator);
        root->setInterfaceOrientation(orientation);
        resize();
        coordinator.completeTransition();
    }
    else
    {
        root->willRotateToInterfaceOrientation(orientation, 0.3);
        root->setInterfaceOrientation(orientation);
        resize();
        root->didRotateFromInterfaceOrientation(from);
    }
    return true;
}

void CATransaction::begin()
{
    ++gTransactionDepth;
}

void CATransaction::commit()
{
    // A commit without a begin leaves the depth at 0 but is still counted.
    if (gTransactionDepth > 0)
        --gTransactionDepth;
    ++gTransactionCommits;
}

int CATransaction::depth()
{
    return gTransactionDepth;
}

int CATransaction::commitCount()
{
    return gTransactionCommits;
}

namespace
{
// Weak, so being the key window does not keep a window alive.
std::weak_ptr<UIWindow> gKeyWindow;

UIView* HitTestView(UIView& view, CGPoint point)
{
    const auto& subviews = view.subviews();
    // Later subviews lie in front, so the search runs backwards and the first visible child
    // containing the point wins; siblings behind it are not tried. Right and bottom edges are
    // exclusive: a child at x 0 with width 100 takes 99.5 but not 100.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
    {
        UIView& child = **it;
        const CGRect frame = child.frame();
        if (child.isHidden() || point.x < frame.x || point.y < frame.y || point.x >= frame.x + frame.width ||
            point.y >= frame.y + frame.height)
            continue;
        return HitTestView(child, {point.x - frame.x, point.y - frame.y});
    }
    return &view;
}
} // namespace

void UIWindow::makeKeyAndVisible()
{
    m_Visible = true;
    // The window must be owned by a shared_ptr; otherwise the lock yields null and the key window
    // becomes empty. The cast is needed because the weak reference is typed as UIView.
    gKeyWindow = std::static_pointer_cast<UIWindow>(weak_from_this().lock());
}

std::shared_ptr<UIWindow> UIWindow::keyWindow()
{
    return gKeyWindow.lock();
}

UIView* UIWindow::hitTest(CGPoint point)
{
    return HitTestView(*this, point);
}
