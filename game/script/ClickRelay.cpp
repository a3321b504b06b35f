/*
 * Connects one button's click event to one callback that receives the button. Bind registers
 * OnClick and stores both button and callback; a click runs OnClick, which goes through Invoke,
 * the same path a direct caller takes.
 */
#include "game/script/ClickRelay.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/events/ListenerCall.h"
#include "engine/ui/Button.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
using NuvraEngine::UI::Button;

// The click event's listeners, persistent and added at run time.
int32_t ListenerCount(Button* button)
{
    NuvraEngine::UI::ButtonClickEvent* event = button->get_onClick();
    NuvraEngine::Events::ListenerCallList* calls = event->GetCallList();
    // A missing call list counts as 0. One persistent and two run-time listeners give 3, and any
    // total other than 0 makes Bind leave the button alone.
    return event->GetPersistentListenerCount() + (calls != nullptr ? calls->GetRuntimeCount() : 0);
}
} // namespace

void ClickRelay::Bind(Button* target, ButtonCallback* onClick)
{
    // IsClickable has to come first, since ListenerCount uses the button and its event without
    // testing them.
    if (!IsClickable(target) || ListenerCount(target) != 0)
        return;
    button = target;
    target->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&ClickRelay::OnClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    callback = onClick;
}

void ClickRelay::Unbind(Button* target)
{
    if (IsClickable(target))
        target->get_onClick()->RemoveAllListeners();
    // Cleared even when the button is already gone, so a later Invoke does nothing.
    callback = nullptr;
}

void ClickRelay::Invoke(Button* target)
{
    if (callback != nullptr)
        callback->Invoke(target);
}

bool ClickRelay::IsClickable(Button* button)
{
    // op_Implicit is the engine's test for a live object and guards the event lookup to its right.
    return NuvraEngine::Object::op_Implicit(button) && button->get_onClick() != nullptr;
}

void ClickRelay::OnClick()
{
    Invoke(button);
}

void ClickRelay::RegisterClass(Runtime::ClassBuilder<ClickRelay>& builder)
{
    builder.Field("callback", &ClickRelay::callback);
    builder.Field("button", &ClickRelay::button);
    builder.Method<&ClickRelay::OnClick>("OnClick");
}

