// A window prefab's button binding, as the prefab writes it: a persistent click
// listener naming a method of the window with its argument mode. Binds answers
// whether a button's click finds the method by that name and mode; PressBound
// adds such a listener to a new button and presses it.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <cstdint>

namespace PrefabButtonBinding
{
using NuvraEngine::Events::ListenerArgumentMode;

inline NuvraEngine::Events::PersistentListener* Listener(NuvraEngine::Object* target, const char* method,
                                                         ListenerArgumentMode mode, int32_t argument = 0,
                                                         NuvraEngine::GameObject* clicked = nullptr)
{
    auto* listener = Runtime::New<NuvraEngine::Events::PersistentListener>();
    listener->Set(target, System::String::NewUtf8(method), mode);
    listener->get_arguments()->set_intArgument(argument);
    if (clicked != nullptr)
    {
        listener->get_arguments()->set_objectArgument(clicked);
        listener->get_arguments()->set_objectArgumentAssemblyTypeName(
            System::String::NewUtf8("NuvraEngine.GameObject"));
    }
    return listener;
}

inline NuvraEngine::UI::Button* NewButton(const char* name)
{
    return (Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name)))
        ->AddComponent<NuvraEngine::UI::Button>();
}

inline bool Binds(NuvraEngine::Object* target, const char* method, ListenerArgumentMode mode)
{
    NuvraEngine::GameObject* clicked = mode == ListenerArgumentMode::ObjectArgument
                                           ? Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Clicked"))
                                           : nullptr;
    return NewButton("Bound")->get_onClick()->FindListenerMethod(Listener(target, method, mode, 0, clicked)) != nullptr;
}

inline void PressBound(NuvraEngine::Object* target, const char* method, ListenerArgumentMode mode, int32_t argument = 0,
                       NuvraEngine::GameObject* clicked = nullptr)
{
    NuvraEngine::UI::Button* button = NewButton(method);
    button->get_onClick()->GetPersistentListeners()->AddListener(Listener(target, method, mode, argument, clicked));
    button->get_onClick()->OnAfterDeserialize();
    button->get_onClick()->Invoke();
}
} // namespace PrefabButtonBinding
