/*
 * Passes a button's click on to up to two stored callbacks. Both bind methods go through Listen,
 * which remembers the button and registers OnClick on its event; a click then runs OnClick, which
 * finds the button's object and hands it to OnClicked.
 */
#include "game/script/ClickBinder.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "game/script/ClickRelay.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"

bool ClickBinder::Listen(NuvraEngine::UI::Button* target)
{
    if (!ClickRelay::IsClickable(target))
        return false;
    // Kept because OnClick receives no argument and has to find the clicked object through this
    // field.
    button = target;
    target->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&ClickBinder::OnClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    return true;
}

void ClickBinder::BindClick(NuvraEngine::UI::Button* target, ClickCallback* onClick)
{
    // The callback is tested first, so a null one adds no listener. When either test fails, the
    // callback stored earlier stays.
    if (onClick != nullptr && Listen(target))
        callback = onClick;
}

void ClickBinder::BindIndexedClick(NuvraEngine::UI::Button* target, IndexedClickCallback* onClick)
{
    if (onClick != nullptr && Listen(target))
        indexedCallback = onClick;
}

void ClickBinder::Unbind(NuvraEngine::UI::Button* target)
{
    // This clears the whole event, including listeners that other objects added, and leaves the
    // binder's own fields as they are.
    if (ClickRelay::IsClickable(target))
        target->get_onClick()->RemoveAllListeners();
}

void ClickBinder::OnClicked(NuvraEngine::GameObject* object)
{
    if (callback != nullptr)
        callback->Invoke(object);
    if (indexedCallback != nullptr)
        indexedCallback->Invoke(object, index);
}

void ClickBinder::OnClick()
{
    // A button destroyed in the meantime gives a null object; the callbacks are still called and
    // have to accept it.
    OnClicked(NuvraEngine::Object::op_Implicit(button) ? button->get_gameObject() : nullptr);
}

void ClickBinder::RegisterClass(Runtime::ClassBuilder<ClickBinder>& builder)
{
    builder.Field("index", &ClickBinder::index);
    builder.Field("callback", &ClickBinder::callback);
    builder.Field("indexedCallback", &ClickBinder::indexedCallback);
    builder.Field("button", &ClickBinder::button);
    builder.Method<&ClickBinder::OnClick>("OnClick");
}
