/*
 * Turns engine calls into work on one lazily made KeyboardDelegate and keeps the flags the engine
 * polls. KeyboardSetup must come first: it picks the text view or the toolbar field and loads text
 * and options, and KeyboardShow then attaches that view hidden and gives it focus. The keyboard
 * notifications do the rest, since positionInput places the view above the keyboard and uncovers
 * it. Done, Cancel and the return key end in hide(), which sets the done flag, while a keyboard
 * closed by the system changes only the active flag and the area. The hide-input request lives
 * outside the instance, so it can be made before one exists.
 */
#include "host/UI/Keyboard.h"

#include "host/DeviceFacts.h"
#include "host/NuvraAppController.h"
#include "host/TouchInput.h"
#include "host/UI/NuvraView.h"
#include "platform/ios/NSNotificationCenter.h"
#include "platform/ios/UIApplication.h"
#include "platform/ios/UITextInput.h"
#include "platform/ios/UIView.h"

#include <algorithm>

namespace
{
// Lives for the process, as the platform's keyboard delegate does.
KeyboardDelegate* gKeyboardDelegate = nullptr;
// The latest request, kept across setups; setKeyboardParams reads it directly each time.
bool gHideInputRequest = false;
// Set while a request has not yet been folded into m_InputHidden by updateInputHidden.
bool gHideInputChanged = false;

// Sizes the table and bounds the index in KeyboardSetup, so the two must change together.
constexpr int kKeyboardTypeCount = 8;
// Engine keyboard type -> UIKeyboardType.
constexpr int kKeyboardTypes[kKeyboardTypeCount] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int kReturnKeyDefault = 0;
constexpr int kReturnKeyDone = 9;

// Gives a default rectangle when the dictionary, the key or the expected value type is missing, so
// callers need no null check.
CGRect KeyboardEndFrame(const NSNotification& notification)
{
    const NSDictionary* info = AsDictionary(notification.userInfo);
    const auto* value = info != nullptr
                            ? dynamic_cast<const NSRectValue*>(info->objectForKey("UIKeyboardFrameEndUserInfoKey").get())
                            : nullptr;
    return value != nullptr ? value->rect : CGRect{};
}

// A frame in window (screen) coordinates as the rendering view sees it.
CGRect ToRenderingView(CGRect frame)
{
    if (const NuvraView* view = GetAppNuvraView())
    {
        // The view's own origin in window coordinates. With the view starting at y 20, a keyboard
        // at window y 500 becomes y 480; without a view the frame stays as it is.
        const CGPoint origin = view->convertPointToView({0, 0}, nullptr);
        frame.x -= origin.x;
        frame.y -= origin.y;
    }
    return frame;
}

CGRect Union(CGRect a, CGRect b)
{
    // An empty first rectangle adds nothing; merging it would stretch the result to its corner.
    // Only `a` is tested, so the argument order matters.
    if (a.width <= 0 && a.height <= 0)
        return b;
    const double left = std::min(a.x, b.x);
    const double top = std::min(a.y, b.y);
    const double right = std::max(a.x + a.width, b.x + b.width);
    const double bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}
} // namespace

// The text field's return key ends the input.
class KeyboardFieldReturn : public UITextFieldDelegate
{
public:
    explicit KeyboardFieldReturn(KeyboardDelegate& owner) : m_Owner(owner) {}
    bool textFieldShouldReturn(UITextField&) override { return m_Owner.textFieldShouldReturn(); }

private:
    // The delegate object is owned by this same owner through m_FieldDelegate, so the reference
    // stays valid for its whole life.
    KeyboardDelegate& m_Owner;
};

KeyboardDelegate::KeyboardDelegate()
{
    // The callers store the global pointer after construction returns, so a non-null value here
    // means another instance already exists.
    if (gKeyboardDelegate != nullptr)
        NSAssertionHandler::handleFailureInMethod("-[KeyboardDelegate init]", __FILE__, __LINE__,
                                                  "You can have only one instance of KeyboardDelegate");
    m_FieldDelegate = std::make_unique<KeyboardFieldReturn>(*this);
    m_TextView = std::make_shared<UITextView>(CGRect{0, 480, 480, 30});
    m_TextView->fontSize = 18;
    m_TextView->setHidden(true);
    m_TextField = std::make_shared<UITextField>(CGRect{0, 0, 120, 30});
    // The field gets a raw pointer; m_FieldDelegate has to exist before this and keep the object
    // alive.
    m_TextField->delegate = m_FieldDelegate.get();
    m_TextField->borderStyle = 3;
    m_TextField->fontSize = 20;
    m_TextField->clearButtonMode = 1;

    m_ViewToolbar = std::make_shared<UIToolbar>(CGRect{0, 160, 320, 64});
    m_FieldToolbar = std::make_shared<UIToolbar>(CGRect{0, 160, 320, 64});
    // Mode 0 keeps touches on the toolbars away from the engine, so tapping Done is not also a
    // touch in the game. The destructor undoes both registrations.
    SetViewTouchProcessing(m_ViewToolbar, 0);
    SetViewTouchProcessing(m_FieldToolbar, 0);
    const auto done = [this] { textInputDone(); };
    const auto cancel = [this] { textInputCancel(); };
    m_ViewToolbar->items = {{UIBarButtonSystemItemDone, done, nullptr}, {UIBarButtonSystemItemCancel, cancel, nullptr}};
    m_FieldToolbar->items = {{UIBarButtonSystemItemCustom, nullptr, m_TextField},
                             {UIBarButtonSystemItemDone, done, nullptr},
                             {UIBarButtonSystemItemCancel, cancel, nullptr}};
    m_FieldToolbar->addSubview(m_TextField);
    // Starting with the single-line pair means input(), hide() and getText() have views to work on
    // even before the first setup.
    m_InputView = m_TextField;
    m_EditView = m_FieldToolbar;

    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    // The callbacks capture `this`, so the returned tokens are kept for the destructor to remove.
    m_Observers[0] = center.addObserverForName("UIKeyboardDidShowNotification", nullptr,
                                               [this](const NSNotification& n) { keyboardDidShow(n); });
    m_Observers[1] = center.addObserverForName("UIKeyboardWillHideNotification", nullptr,
                                               [this](const NSNotification& n) { keyboardWillHide(n); });
    m_Observers[2] = center.addObserverForName("UIKeyboardDidChangeFrameNotification", nullptr,
                                               [this](const NSNotification& n) { keyboardDidChangeFrame(n); });
}

KeyboardDelegate::~KeyboardDelegate()
{
    // Observers go first: giving up focus below can make the system post a hide notification,
    // which must not reach an object being torn down.
    for (uint64_t observer : m_Observers)
        NSNotificationCenter::defaultCenter().removeObserver(observer);
    m_TextView->resignFirstResponder();
    m_TextField->resignFirstResponder();
    m_EditView->removeFromSuperview();
    ClearViewTouchProcessing(m_ViewToolbar);
    ClearViewTouchProcessing(m_FieldToolbar);
}

void KeyboardDelegate::Initialize()
{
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
    // The global is cleared before the delete, so anything that asks for the instance during
    // destruction finds none.
    KeyboardDelegate* doomed = gKeyboardDelegate;
    gKeyboardDelegate = nullptr;
    delete doomed;
}

void KeyboardDelegate::StartReorientation()
{
    if (gKeyboardDelegate == nullptr || !gKeyboardDelegate->m_Active)
        return;
    CATransaction::begin();
    // Uses hideUI rather than hide, so m_Done stays clear and the engine does not take a rotation
    // for the end of the input.
    gKeyboardDelegate->hideUI();
    CATransaction::commit();
    gKeyboardDelegate->m_Rotating = true;
}

void KeyboardDelegate::FinishReorientation()
{
    // Tests m_Rotating, not m_Active, because hiding for the rotation can lead to
    // systemHideKeyboard clearing m_Active in the meantime.
    if (gKeyboardDelegate == nullptr || !gKeyboardDelegate->m_Rotating)
        return;
    CATransaction::begin();
    gKeyboardDelegate->showUI();
    CATransaction::commit();
    gKeyboardDelegate->m_Rotating = false;
}

UITextInputView* KeyboardDelegate::input() const
{
    // The static cast holds because m_InputView is only ever set to m_TextField or m_TextView; a
    // new kind of input view must keep to that.
    return static_cast<UITextInputView*>(m_InputView.get());
}

void KeyboardDelegate::setKeyboardParams(const KeyboardParams& params)
{
    // Closes a running input while m_InputView and m_EditView still name its views; after the
    // switch below the wrong ones would be resigned and removed. The done flag this sets is
    // cleared again at the end.
    if (m_Active)
        hide();
    m_InitialText = params.text != nullptr ? params.text : "";
    m_Multiline = params.multiline;
    m_KeyboardType = params.keyboardType;
    UITextInputView* target = nullptr;
    if (m_Multiline)
    {
        m_TextView->setText(m_InitialText);
        m_TextView->inputAccessoryView = m_ViewToolbar;
        target = m_TextView.get();
        // The text view is both the focused view and the placed view. In single-line mode these
        // differ: the field has the focus, but the toolbar around it is what gets placed and
        // hidden.
        m_InputView = m_EditView = m_TextView;
    }
    else
    {
        m_TextField->placeholder = params.placeholder != nullptr ? params.placeholder : "";
        m_TextField->setText(m_InitialText);
        target = m_TextField.get();
        m_InputView = m_TextField;
        m_EditView = m_FieldToolbar;
    }
    target->keyboardType = params.keyboardType;
    target->autocorrectionType = params.autocorrectionType;
    target->secureTextEntry = params.secure;
    target->keyboardAppearance = params.keyboardAppearance;
    // Has to follow the assignment of m_KeyboardType, which decides whether the request applies.
    shouldHideInput(gHideInputRequest);
    m_Done = false;
    m_Canceled = false;
    // The input counts as active from setup on, before the keyboard is on screen.
    m_Active = true;
}

void KeyboardDelegate::show()
{
    showUI();
}

void KeyboardDelegate::showUI()
{
    // Attached hidden, because its place is unknown until a keyboard notification brings the
    // frame; positionInput then uncovers it.
    m_EditView->setHidden(true);
    if (NuvraView* view = GetAppNuvraView())
        view->addSubview(m_EditView);
    // Comes after addSubview, since UIKit gives focus only to a view that is in a window's
    // hierarchy.
    input()->becomeFirstResponder();
}

void KeyboardDelegate::hide()
{
    hideUI();
    m_Done = true;
}

void KeyboardDelegate::hideUI()
{
    input()->resignFirstResponder();
    m_EditView->removeFromSuperview();
    m_EditView->setHidden(true);
}

void KeyboardDelegate::textInputDone()
{
    hide();
}

void KeyboardDelegate::textInputCancel()
{
    // A cancelled input ends up both cancelled and done. The flag lasts until the next setup and
    // makes getText return the initial text.
    m_Canceled = true;
    hide();
}

bool KeyboardDelegate::textFieldShouldReturn()
{
    hide();
    return true;
}

void KeyboardDelegate::keyboardDidShow(const NSNotification& notification)
{
    if (notification.userInfo == nullptr || m_InputView == nullptr)
        return;
    const CGRect frame = ToRenderingView(KeyboardEndFrame(notification));
    positionInput(frame, frame.x, frame.y);
    m_Active = true;
}

void KeyboardDelegate::keyboardDidChangeFrame(const NSNotification& notification)
{
    // Set first because systemHideKeyboard below may overrule it.
    m_Active = true;
    const CGRect frame = ToRenderingView(KeyboardEndFrame(notification));
    const NuvraView* view = GetAppNuvraView();
    const double viewHeight = view != nullptr ? view->bounds().height : UIScreen::mainScreen().bounds().height;
    // A keyboard whose top is at or below the view's bottom edge is off screen. In a view 568
    // high, y 568 means hidden and y 352 means shown.
    if (frame.y >= viewHeight)
        systemHideKeyboard();
    else
        positionInput(frame, frame.x, frame.y);
}

void KeyboardDelegate::keyboardWillHide(const NSNotification&)
{
    systemHideKeyboard();
}

void KeyboardDelegate::systemHideKeyboard()
{
    // The cast succeeds only in multi-line mode, where the edit view is the text view; it stays
    // active while it keeps the focus. In single-line mode the edit view is a toolbar, so the
    // input becomes inactive. m_Done is left alone.
    const auto* edit = dynamic_cast<const UITextInputView*>(m_EditView.get());
    m_Active = edit != nullptr && edit->isFirstResponder();
    m_EditView->setHidden(true);
    m_Area = CGRect{};
}

void KeyboardDelegate::positionInput(CGRect frame, double x, double y)
{
    if (m_Multiline)
        m_EditView->setFrame({0, y - 48, frame.width, GetDeviceDPI() > 300 ? 75.0 : 100.0});
    else
    {
        const auto statusBar = static_cast<unsigned>(UIApplication::sharedApplication().statusBarFrame().height);
        // With the keyboard at y 352 and a status bar of 20, the bar starts at 284 and ends at
        // 332.
        m_EditView->setFrame({0, y - 48 - statusBar, frame.width, 48});
        const CGRect field = m_TextField->frame();
        // Only the width follows the keyboard: 320 points across gives a field of 166.
        m_TextField->setFrame({field.x, field.y, frame.width - 154, field.height});
    }
    m_Area = {x, y, frame.width, frame.height};
    // Runs after the frames are set, so the view is uncovered in its new place unless the input is
    // to stay hidden.
    updateInputHidden();
}

CGRect KeyboardDelegate::queryArea() const
{
    // Keyboard {0, 352, 320, 216} and bar {0, 284, 320, 48} give {0, 284, 320, 284}, gap included.
    return m_EditView->isHidden() ? m_Area : Union(m_Area, m_EditView->frame());
}

void KeyboardDelegate::shouldHideInput(bool hide)
{
    const int type = m_KeyboardType;
    // Types 4, 5 and 6 ignore the request and keep their input visible.
    m_InputHidden = hide && (type == 0 || type == 1 || type == 2 || type == 3 || type == 7);
}

void KeyboardDelegate::updateInputHidden()
{
    if (gHideInputChanged)
    {
        shouldHideInput(gHideInputRequest);
        gHideInputChanged = false;
    }
    // Hiding the input also hides the toolbar with its Done button, so the return key takes over
    // that label.
    m_TextField->returnKeyType = m_InputHidden ? kReturnKeyDone : kReturnKeyDefault;
    m_EditView->setHidden(m_InputHidden);
    m_InputView->setHidden(m_InputHidden);
}

std::string KeyboardDelegate::getText() const
{
    if (m_Canceled)
        return m_InitialText;
    return m_Multiline ? m_TextView->text() : m_TextField->text();
}

void KeyboardDelegate::setText(const std::string& text)
{
    // True for system 7 only. Inserting over a full selection replaces the marked text too; the
    // normal assignment still follows.
    if (gSystemVersion70OrLater && !gSystemVersion80OrLater)
    {
        // Before system 8 a plain assignment can leave the marked text behind.
        input()->selectAll();
        input()->insertText(text);
    }
    if (m_Multiline)
        m_TextView->setText(text);
    else
        m_TextField->setText(text);
}

void KeyboardSetup(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                   const char* placeholder)
{
    KeyboardParams params;
    params.text = text;
    params.placeholder = placeholder;
    // Only types 0 to 7 exist; anything else is the default keyboard.
    params.keyboardType =
        keyboardType >= 0 && keyboardType < kKeyboardTypeCount ? kKeyboardTypes[keyboardType] : kKeyboardTypes[0];
    // In UIKit 1 turns correction off, while 0 leaves the choice to the system rather than forcing
    // it on.
    params.autocorrectionType = autocorrection ? 0 : 1;
    params.keyboardAppearance = alert ? 1 : 0;
    params.multiline = multiline;
    params.secure = secure;
    KeyboardDelegate::Instance().setKeyboardParams(params);
}

void KeyboardShow()
{
    // Without an instance there has been no setup, so there is nothing to show.
    if (gKeyboardDelegate != nullptr)
        gKeyboardDelegate->show();
}

void KeyboardHide()
{
    if (gKeyboardDelegate != nullptr)
        gKeyboardDelegate->hide();
}

void KeyboardSetText(const char* text)
{
    // Makes the instance if needed; null clears the text.
    KeyboardDelegate::Instance().setText(text != nullptr ? text : "");
}

std::string KeyboardGetText()
{
    return KeyboardDelegate::Instance().getText();
}

bool KeyboardIsActive()
{
    // Polling does not create an instance; without one the state queries answer false.
    return gKeyboardDelegate != nullptr && gKeyboardDelegate->active();
}

bool KeyboardIsDone()
{
    return gKeyboardDelegate != nullptr && gKeyboardDelegate->done();
}

bool KeyboardWasCanceled()
{
    return gKeyboardDelegate != nullptr && gKeyboardDelegate->canceled();
}

void KeyboardSetInputHidden(bool hidden)
{
    gHideInputRequest = hidden;
    gHideInputChanged = true;
    // When no input is active the request waits for the next setup or placement.
    if (gKeyboardDelegate != nullptr && gKeyboardDelegate->active())
        gKeyboardDelegate->updateInputHidden();
}

void ResetKeyboardInputHiddenForTesting()
{
    // Resets the globals only; an existing instance keeps its m_InputHidden.
    gHideInputRequest = false;
    gHideInputChanged = false;
}
