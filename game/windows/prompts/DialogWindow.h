// DialogWindow: window 1, the game's confirmation dialogs. It keeps three buttons (0 left, 1
// middle, 2 right), each an action, a value and a label; SetButton stores them (an index outside
// 0..2 does nothing; an empty label on button 1 or 2 becomes the default label, texts 210388 and
// 210115; button 0's label is left as it is). SetLayout chooses three buttons or two (the middle
// one hidden, the right one on the centre line). Show takes the title, the text, the text
// alignment and a countdown; with an empty title nothing is shown. Press runs a button's action
// with (this window, the button's value). HideExtraElement turns off the dialog's one extra
// element. How the dialog looks comes with the window's layout. Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
class GameObject;
}

class DialogCallback;

class DialogWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 1;
    static constexpr int32_t kButtonCount = 3;
    static constexpr uint32_t kDefaultLabel1 = 210388;
    static constexpr uint32_t kDefaultLabel2 = 210115;

    void SetButton(int32_t index, DialogCallback* callback, int32_t value, System::String* label);
    // Three buttons when buttonCount is 3, else two.
    void SetLayout(int32_t buttonCount);
    // countdownA and countdownB 0 and 0: no countdown.
    void ShowDialog(System::String* title, System::String* text, int32_t alignment, int32_t countdownA,
                    int32_t countdownB);
    // Runs the button's action; an index outside 0..2 or a button without action does nothing.
    void Press(int32_t index);
    void HideExtraElement();

    DialogCallback* GetButtonCallback(int32_t index) const;
    int32_t GetButtonValue(int32_t index) const;
    System::String* GetButtonLabel(int32_t index) const;
    bool IsMiddleButtonShown() const { return middleShown; }
    System::String* GetTitle() const { return title; }
    System::String* GetText() const { return text; }
    int32_t GetAlignment() const { return alignment; }
    // The extra element (none until the layout provides one) and whether it is on.
    void SetExtraElement(NuvraEngine::GameObject* element) { extraElement = element; }
    bool IsExtraElementShown() const { return extraShown; }

    static void RegisterClass(Runtime::ClassBuilder<DialogWindow>& builder);

private:
    DialogCallback* callback0 = nullptr;
    DialogCallback* callback1 = nullptr;
    DialogCallback* callback2 = nullptr;
    int32_t value0 = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    System::String* label0 = nullptr;
    System::String* label1 = nullptr;
    System::String* label2 = nullptr;
    bool middleShown = true;
    System::String* title = nullptr;
    System::String* text = nullptr;
    int32_t alignment = 0;
    NuvraEngine::GameObject* extraElement = nullptr;
    bool extraShown = true;
};

// Registers the window's class in the game's assembly; later calls do nothing.
void RegisterDialogWindowClasses();
