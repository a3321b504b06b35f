/*
 * Keeps one process-wide keyboard delegate and takes its edit view off screen while the interface
 * rotates. `StartReorientation` acts only on an active keyboard and records that in `m_Rotating`;
 * `FinishReorientation` relies on that flag, so the two calls work as a pair. The static steps
 * accept a missing instance and then do nothing.
 */
#include "Classes/UI/Keyboard.h"

#include "Classes/NuvraAppController.h"
#include "Classes/UI/NuvraView.h"
#include "platform/ios/UIView.h"

namespace
{
// Lives for the process, as the platform's keyboard delegate does.
KeyboardDelegate* gKeyboardDelegate = nullptr;
} // namespace

KeyboardDelegate::KeyboardDelegate() : m_EditView(std::make_shared<UIView>(CGRect{0, 160, 320, 64}))
{
    m_EditView->setHidden(true);
}

void KeyboardDelegate::Initialize()
{
    // `Instance` also creates the delegate, so `Initialize` has to run before anything calls it,
    // or the assertion is reported.
    if (gKeyboardDelegate != nullptr)
        NSAssertionHandler::handleFailureInMethod("+[KeyboardDelegate Initialize]", __FILE__, __LINE__,
                                                  "[KeyboardDelegate Initialize] called after creating keyboard");
    gKeyboardDelegate = new KeyboardDelegate();
}

KeyboardDelegate& KeyboardDelegate::Instance()
{
    if (gKeyboardDelegate == nullptr)
        gKeyboardDelegate = new KeyboardDelegate();
    return *gKeyboardDelegate;
}

KeyboardDelegate* KeyboardDelegate::Existing()
{
    return gKeyboardDelegate;
}

void KeyboardDelegate::DestroyForTesting()
{
    delete gKeyboardDelegate;
    gKeyboardDelegate = nullptr;
}

void KeyboardDelegate::StartReorientation()
{
    if (gKeyboardDelegate == nullptr || !gKeyboardDelegate->m_Active)
        return;
    CATransaction::begin();
    gKeyboardDelegate->hideUI();
    CATransaction::commit();
    // Left false when the keyboard was inactive, which turns the matching `FinishReorientation`
    // into a no-op.
    gKeyboardDelegate->m_Rotating = true;
}

void KeyboardDelegate::FinishReorientation()
{
    if (gKeyboardDelegate == nullptr || !gKeyboardDelegate->m_Rotating)
        return;
    CATransaction::begin();
    gKeyboardDelegate->showUI();
    CATransaction::commit();
    gKeyboardDelegate->m_Rotating = false;
}

void KeyboardDelegate::hideUI()
{
    // The shared pointer in `m_EditView` keeps the view alive while it has no superview.
    m_EditView->removeFromSuperview();
    m_EditView->setHidden(true);
}

void KeyboardDelegate::showUI()
{
    m_EditView->setHidden(true);
    // Without a rendering view the edit view simply stays detached.
    if (NuvraView* view = GetAppNuvraView())
        view->addSubview(m_EditView);
}
