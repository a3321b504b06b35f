// ClickRelay: a button-click binder of windows and lists that hands the button to a callback of
// (button). Bind (button, callback): when the button exists and its click event has no listener
// yet, a listener that calls the callback with the button is added and the callback stored (a
// button already listened to is left alone); Unbind removes all the button's click listeners
// and clears the callback; Invoke (button) calls the callback when one is set. ClickBinder is
// the binder that hands on the button's object and an index. Main thread.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

namespace NuvraEngine::UI
{
class Button;
}

// (Button button).
class ButtonCallback final : public System::MulticastDelegate
{
};

class ClickRelay final : public System::Object
{
public:
    ClickRelay() {}

    void Bind(NuvraEngine::UI::Button* target, ButtonCallback* onClick);
    void Unbind(NuvraEngine::UI::Button* target);
    void Invoke(NuvraEngine::UI::Button* target);
    ButtonCallback* GetCallback() const { return callback; }

    // A live button with its click event.
    static bool IsClickable(NuvraEngine::UI::Button* button);

    static void RegisterClass(Runtime::ClassBuilder<ClickRelay>& builder);

private:
    void OnClick();

    ButtonCallback* callback = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
};
