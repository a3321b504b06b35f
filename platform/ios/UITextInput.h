// Text input, headless: single-line fields and multi-line text views that take the first
// responder, toolbars with bar button items, and the system keyboard that comes up for the first
// responder. Making a control first responder brings the keyboard up: the default center hears
// "UIKeyboardDidChangeFrameNotification" and then "UIKeyboardDidShowNotification", each with the
// user-info key "UIKeyboardFrameEndUserInfoKey" holding the keyboard's frame in screen points
// (`NSRectValue`): the main screen's width, `kKeyboardHeight` points high, at the screen's bottom.
// Resigning posts "UIKeyboardWillHideNotification" and then a frame change below the screen.
// Typed text goes to the first responder (`typeText`); "done" and "cancel" press the keyboard's
// toolbar buttons. Main thread only.
#pragma once

#include "platform/ios/Foundation.h"
#include "platform/ios/UIView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

constexpr double kKeyboardHeight = 216;

class NSRectValue : public NSObject
{
public:
    explicit NSRectValue(CGRect value) : rect(value) {}
    CGRect rect;
};

class UITextInputView : public UIView
{
public:
    using UIView::UIView;
    ~UITextInputView() override;

    const std::string& text() const { return m_Text; }
    void setText(const std::string& text) { m_Text = text; m_SelectAll = false; }
    int keyboardType = 0;
    int autocorrectionType = 0;
    bool secureTextEntry = false;
    int keyboardAppearance = 0;
    std::shared_ptr<UIView> inputAccessoryView;

    // Selects the whole text: the next insertion replaces it.
    void selectAll() { m_SelectAll = true; }
    // Inserts at the end (or in place of the selection).
    void insertText(const std::string& text);

    // The keyboard comes up for this control; true when it is (or already was) first responder.
    bool becomeFirstResponder();
    // The keyboard goes away; true when this control was first responder.
    bool resignFirstResponder();
    bool isFirstResponder() const;
    static UITextInputView* firstResponder();

private:
    std::string m_Text;
    bool m_SelectAll = false;
};

class UITextField;
class UITextFieldDelegate
{
public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool textFieldShouldReturn(UITextField&) { return true; }
};

class UITextField : public UITextInputView
{
public:
    using UITextInputView::UITextInputView;
    std::string placeholder;
    int borderStyle = 0;
    int clearButtonMode = 0;
    int returnKeyType = 0;
    double fontSize = 17;
    UITextFieldDelegate* delegate = nullptr;
};

class UITextView : public UITextInputView
{
public:
    using UITextInputView::UITextInputView;
    double fontSize = 12;
};

// System items of bar buttons.
enum UIBarButtonSystemItem : int
{
    UIBarButtonSystemItemDone = 0,
    UIBarButtonSystemItemCancel = 1,
    UIBarButtonSystemItemCustom = -1,
};

struct UIBarButtonItem
{
    int systemItem = UIBarButtonSystemItemCustom;
    std::function<void()> action;
    std::shared_ptr<UIView> customView;
};

class UIToolbar : public UIView
{
public:
    using UIView::UIView;
    std::vector<UIBarButtonItem> items;
    // Runs the action of the first item of that system item; false when there is none.
    bool press(int systemItem) const;
};

// The keyboard's frame (screen points) when it is up, and the notifications of a frame change.
CGRect KeyboardFrameOnScreen();
// The height the keyboard covers (`kKeyboardHeight` until set): a desktop's keyboard covers none.
void SetKeyboardHeight(double points);
void PostKeyboardFrameChange(CGRect endFrame);

// The scripted keyboard: text into the first responder; "done" presses Done on the first
// responder's toolbar (its input accessory, else the toolbar carrying it) or, without one, the
// return key of a field; "cancel" presses Cancel. False when there is no first responder or
// nothing to press.
bool KeyboardTypeText(const std::string& text);
bool KeyboardPressDone();
bool KeyboardPressCancel();
// The keyboard's delete key: the first responder's last character (a whole UTF-8 sequence) goes;
// false when there is no first responder.
bool KeyboardDeleteBackward();
