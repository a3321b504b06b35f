/*
 * Tracks which text control has the keyboard and reports the keyboard's movements as
 * notifications. One pointer to the first responder drives everything: becoming or resigning
 * changes it and posts the frames, and the scripted keyboard functions act on whatever it points
 * to. Frames are worked out from the main screen and the current keyboard height at the time of
 * each call.
 */
#include "platform/ios/UITextInput.h"

#include "platform/ios/NSNotificationCenter.h"

namespace
{
// Not owned; null means no control has the keyboard. The control's destructor clears it so it
// cannot dangle.
UITextInputView* gFirstResponder = nullptr;
double gKeyboardHeight = kKeyboardHeight;

void PostKeyboardNotification(const char* name, CGRect endFrame)
{
    auto info = std::make_shared<NSDictionary>();
    info->setObject("UIKeyboardFrameEndUserInfoKey", std::make_shared<NSRectValue>(endFrame));
    NSNotificationCenter::defaultCenter().postNotificationName(name, nullptr, info);
}

CGRect KeyboardFrameOffScreen()
{
    CGRect frame = KeyboardFrameOnScreen();
    // Same size as on screen, with its top at the screen's bottom edge: y is 480 on a 480-point
    // screen.
    frame.y = UIScreen::mainScreen().bounds().height;
    return frame;
}

// The toolbar that carries the control's buttons: its input accessory, else a toolbar above it.
const UIToolbar* ToolbarOf(const UITextInputView& input)
{
    if (const auto* accessory = dynamic_cast<const UIToolbar*>(input.inputAccessoryView.get()))
        return accessory;
    for (const UIView* view = input.superview(); view != nullptr; view = view->superview())
    {
        if (const auto* toolbar = dynamic_cast<const UIToolbar*>(view))
            return toolbar;
    }
    return nullptr;
}
} // namespace

UITextInputView::~UITextInputView()
{
    if (gFirstResponder == this)
        gFirstResponder = nullptr;
}

void UITextInputView::insertText(const std::string& text)
{
    // The selection is used up by one insertion: with "abc" selected, "x" gives "x", and a
    // following "y" gives "xy".
    if (m_SelectAll)
        m_Text.clear();
    m_SelectAll = false;
    m_Text += text;
}

bool UITextInputView::becomeFirstResponder()
{
    if (gFirstResponder == this)
        return true;
    // The old control resigns before the new one is recorded, so observers hear the hide before
    // the show.
    if (gFirstResponder != nullptr)
        gFirstResponder->resignFirstResponder();
    gFirstResponder = this;
    const CGRect frame = KeyboardFrameOnScreen();
    PostKeyboardNotification("UIKeyboardDidChangeFrameNotification", frame);
    PostKeyboardNotification("UIKeyboardDidShowNotification", frame);
    return true;
}

bool UITextInputView::resignFirstResponder()
{
    if (gFirstResponder != this)
        return false;
    // Cleared before posting, so an observer that asks sees no first responder, and a nested
    // resign returns false instead of posting again.
    gFirstResponder = nullptr;
    PostKeyboardNotification("UIKeyboardWillHideNotification", KeyboardFrameOnScreen());
    PostKeyboardFrameChange(KeyboardFrameOffScreen());
    return true;
}

bool UITextInputView::isFirstResponder() const
{
    return gFirstResponder == this;
}

UITextInputView* UITextInputView::firstResponder()
{
    return gFirstResponder;
}

bool UIToolbar::press(int systemItem) const
{
    for (const UIBarButtonItem& item : items)
    {
        if (item.systemItem == systemItem && item.action)
        {
            // Runs a copy because the action may change the items or destroy the toolbar, which
            // would destroy the function while it runs.
            const std::function<void()> action = item.action;
            action();
            return true;
        }
    }
    return false;
}

CGRect KeyboardFrameOnScreen()
{
    const CGRect screen = UIScreen::mainScreen().bounds();
    // On a 320x480 screen with height 216 the frame starts at y 264; with height 0 it is empty at
    // y 480.
    return {0, screen.height - gKeyboardHeight, screen.width, gKeyboardHeight};
}

void SetKeyboardHeight(double points)
{
    gKeyboardHeight = points;
}

void PostKeyboardFrameChange(CGRect endFrame)
{
    PostKeyboardNotification("UIKeyboardDidChangeFrameNotification", endFrame);
}

bool KeyboardTypeText(const std::string& text)
{
    if (gFirstResponder == nullptr)
        return false;
    gFirstResponder->insertText(text);
    return true;
}

bool KeyboardPressDone()
{
    UITextInputView* input = gFirstResponder;
    if (input == nullptr)
        return false;
    // A toolbar without a working Done item falls through to the field's delegate. After a
    // successful press the control is not touched again, since the action may have destroyed it.
    if (const UIToolbar* toolbar = ToolbarOf(*input); toolbar != nullptr && toolbar->press(UIBarButtonSystemItemDone))
        return true;
    auto* field = dynamic_cast<UITextField*>(input);
    if (field == nullptr || field->delegate == nullptr)
        return false;
    // The delegate's answer is ignored: the press counts as handled once it has been asked.
    field->delegate->textFieldShouldReturn(*field);
    return true;
}

bool KeyboardPressCancel()
{
    UITextInputView* input = gFirstResponder;
    const UIToolbar* toolbar = input != nullptr ? ToolbarOf(*input) : nullptr;
    return toolbar != nullptr && toolbar->press(UIBarButtonSystemItemCancel);
}

bool KeyboardDeleteBackward()
{
    if (gFirstResponder == nullptr)
        return false;
    std::string text = gFirstResponder->text();
    // Continuation bytes (10xxxxxx) go with the sequence's first byte.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    // Drops the lead or single byte: for "é" (C3 A9) the loop removed A9 and this removes C3.
    // Empty text stays empty and still counts as handled.
    if (!text.empty())
        text.pop_back();
    gFirstResponder->setText(text);
    return true;
}
