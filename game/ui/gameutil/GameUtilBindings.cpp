// GameUtil's UI bindings.
#include "game/ui/gameutil/GameUtilBindings.h"

#include "engine/ui/Button.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"

void ClickBinding::Call()
{
    Runtime::Ref<NuvraEngine::Events::EngineAction>(m_Callback)->Invoke();
}

void ClickBinding::RegisterClass(Runtime::ClassBuilder<ClickBinding>& builder)
{
    builder.Field("callback", &ClickBinding::m_Callback);
}

// The click event calls its listeners without arguments, so the value travels inside the binding
// and is handed over here.
template <class T>
void ValueClickBinding<T>::Call()
{
    Runtime::Ref<NuvraEngine::Events::EngineAction1<T>>(m_Callback)->Invoke(m_Value);
}

template <class T>
void ValueClickBinding<T>::RegisterClass(Runtime::ClassBuilder<ValueClickBinding>& builder)
{
    builder.Field("callback", &ValueClickBinding::m_Callback);
    builder.Field("value", &ValueClickBinding::m_Value);
}

// The member bodies live in this source file, so other sources can link only against the types
// instantiated here. A further value type needs its own line here and its own registration below.
template class ValueClickBinding<int32_t>;

void RegisterGameFrameworkUtilClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ClickBinding, System::Object>(game, "", "ClickBinding");
    Runtime::RegisterClass<ValueClickBinding<int32_t>, System::Object>(game, "", "IntClickBinding");
}

namespace
{
// Works for any binding class with a parameterless Call, which is what the EngineAction delegate
// type requires.
template <class Binding>
void BindClickListener(NuvraEngine::UI::Button* button, Binding* binding)
{
    NuvraEngine::UI::ButtonClickEvent* onClick = NuvraEngine::ObjectRef<NuvraEngine::UI::Button>(button)->get_onClick();
    // Clearing first makes a new binding replace the earlier one: binding the same button twice
    // leaves one listener, so a click does not run both callbacks.
    Runtime::Ref<NuvraEngine::UI::ButtonClickEvent>(onClick)->RemoveAllListeners();
    // The method is fixed at compile time as a template argument, while the binding becomes the
    // delegate's target and supplies the callback at click time.
    auto* listener = static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&Binding::Call>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), binding));
    onClick->AddListener(listener);
}
} // namespace

void GameUtil::BindClick(NuvraEngine::UI::Button* button, NuvraEngine::Events::EngineAction* callback)
{
    BindClickListener(button, Runtime::New<ClickBinding>(callback));
}

void GameUtil::BindClickInt(NuvraEngine::UI::Button* button, NuvraEngine::Events::EngineAction1<int32_t>* callback,
                            int32_t value)
{
    // The value is copied into a new closure at bind time. Buttons bound in a loop with 0, 1 and 2
    // each report their own number, and later changes to the caller's variable have no effect.
    BindClickListener(button, Runtime::New<ValueClickBinding<int32_t>>(callback, value));
}
