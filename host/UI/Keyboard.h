// The on-screen keyboard's delegate: one instance, made at launch, owning the native text input.
// A single-line `UITextField` rides in a toolbar above the keyboard (with Done and Cancel), a
// multi-line `UITextView` carries a toolbar with Done and Cancel as its input accessory. The
// engine configures it (`KeyboardSetup`), shows it on the next repaint, and polls its state each
// frame: active, done, cancelled and the text (the initial text again after a cancel). The
// keyboard notifications place the input above the keyboard and keep the covered area. Engine
// keyboard types are 0 to 7 (the `UIKeyboardType` of the same value); any other type uses 0.
// Main thread only.
#pragma once

#include "platform/ios/UIDevice.h"

#include <cstdint>
#include <memory>
#include <string>

class UIView;
class UITextField;
class UITextView;
class UIToolbar;
class UITextInputView;
struct NSNotification;
class KeyboardFieldReturn;

struct KeyboardParams
{
    const char* text = nullptr; // null: no initial text
    const char* placeholder = "";
    int keyboardType = 0;
    int autocorrectionType = 0;
    int keyboardAppearance = 0;
    bool multiline = false;
    bool secure = false;
};

class KeyboardDelegate
{
public:
    // Makes the instance; a second call reports "[KeyboardDelegate Initialize] called after
    // creating keyboard" through the assertion handler.
    static void Initialize();
    // The instance, made on first use.
    static KeyboardDelegate& Instance();
    // The instance or null.
    static KeyboardDelegate* Existing();
    // Before a rotation: an active keyboard's views are hidden inside a transaction.
    static void StartReorientation();
    // After it: they are shown again.
    static void FinishReorientation();
    // Tests: drops the instance.
    static void DestroyForTesting();

    ~KeyboardDelegate();

    void setKeyboardParams(const KeyboardParams& params);
    void show();
    void hide();
    void showUI();
    void hideUI();
    void systemHideKeyboard();
    void updateInputHidden();
    void shouldHideInput(bool hide);
    // `frame`: the keyboard in the rendering view's coordinates; (x, y) its top-left corner.
    void positionInput(CGRect frame, double x, double y);
    // The keyboard's area, with the edit view's frame when that is shown.
    CGRect queryArea() const;
    std::string getText() const;
    void setText(const std::string& text);

    // The Done and Cancel buttons and the return key.
    void textInputDone();
    void textInputCancel();
    bool textFieldShouldReturn();

    void keyboardDidShow(const NSNotification& notification);
    void keyboardWillHide(const NSNotification& notification);
    void keyboardDidChangeFrame(const NSNotification& notification);

    bool active() const { return m_Active; }
    bool done() const { return m_Done; }
    bool canceled() const { return m_Canceled; }
    bool rotating() const { return m_Rotating; }
    bool inputHidden() const { return m_InputHidden; }
    const std::shared_ptr<UITextView>& textView() const { return m_TextView; }
    const std::shared_ptr<UITextField>& textField() const { return m_TextField; }
    const std::shared_ptr<UIView>& editView() const { return m_EditView; }
    const std::shared_ptr<UIToolbar>& viewToolbar() const { return m_ViewToolbar; }
    const std::shared_ptr<UIToolbar>& fieldToolbar() const { return m_FieldToolbar; }

private:
    KeyboardDelegate();
    UITextInputView* input() const;

    std::shared_ptr<UITextView> m_TextView;
    std::shared_ptr<UITextField> m_TextField;
    std::shared_ptr<UIToolbar> m_ViewToolbar;
    std::shared_ptr<UIToolbar> m_FieldToolbar;
    std::shared_ptr<UIView> m_InputView;
    std::shared_ptr<UIView> m_EditView;
    std::unique_ptr<KeyboardFieldReturn> m_FieldDelegate;
    CGRect m_Area;
    std::string m_InitialText;
    int m_KeyboardType = 0;
    uint64_t m_Observers[3] = {0, 0, 0};
    bool m_Multiline = false;
    bool m_InputHidden = false;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
    bool m_Rotating = false;
};

// ---- Entry points for the engine ----
// The parameters from the engine's values; a type outside 0-7 uses type 0.
void KeyboardSetup(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                   const char* placeholder);
void KeyboardShow();
void KeyboardHide();
void KeyboardSetText(const char* text);
std::string KeyboardGetText();
bool KeyboardIsActive();
bool KeyboardIsDone();
bool KeyboardWasCanceled();
void KeyboardSetInputHidden(bool hidden);
// Tests: the hide-input request back to its start.
void ResetKeyboardInputHiddenForTesting();
