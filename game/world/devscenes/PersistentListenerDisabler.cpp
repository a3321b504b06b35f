/*
 * Switches off listeners that call one particular method on the buttons and toggles under this
 * object. Start collects both kinds of control and passes each one's event to DisableIn, which
 * matches listeners by method name alone, whatever their target. The scan covers what is found
 * when Start runs.
 */
#include "game/world/devscenes/PersistentListenerDisabler.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

void PersistentListenerDisabler::DisableIn(NuvraEngine::Events::EngineEventBase* event)
{
    if (event == nullptr)
        return;
    for (int32_t i = 0; i < event->GetPersistentListenerCount(); ++i)
    {
        System::String* method = event->GetPersistentMethodName(i);
        // A listener without a method name is passed over. A match has its state set to Off, and
        // the loop goes on, so several listeners with the same method are all switched off.
        if (method != nullptr && method->EqualsAscii(kMethodName))
            event->SetPersistentListenerState(i, NuvraEngine::Events::ListenerCallState::Off);
    }
}

void PersistentListenerDisabler::Start()
{
    NuvraEngine::GameObject* root = get_gameObject();
    System::ArrayOf<NuvraEngine::UI::Button*>* buttons = root->GetComponentsInChildren<NuvraEngine::UI::Button>();
    // The null test sits in the loop condition, so a missing array means no passes. Elements that
    // convert to false are skipped before their event is read.
    for (int32_t i = 0; buttons != nullptr && i < buttons->GetLength(); ++i)
        if (NuvraEngine::Object::op_Implicit(buttons->At(i)))
            DisableIn(buttons->At(i)->get_onClick());
    System::ArrayOf<NuvraEngine::UI::Toggle*>* toggles = root->GetComponentsInChildren<NuvraEngine::UI::Toggle>();
    for (int32_t i = 0; toggles != nullptr && i < toggles->GetLength(); ++i)
        if (NuvraEngine::Object::op_Implicit(toggles->At(i)))
            DisableIn(toggles->At(i)->get_onValueChanged());
}

void PersistentListenerDisabler::RegisterClass(Runtime::ClassBuilder<PersistentListenerDisabler>& builder)
{
    builder.Method<&PersistentListenerDisabler::Start>("Start");
}
