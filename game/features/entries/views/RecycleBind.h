// The click of a page's button bound to a closure's Run, its runtime listeners cleared first.
#pragma once

#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"

template <class Closure>
void BindRecycleButton(NuvraEngine::UI::Button* button, Closure* closure)
{
    if (!NuvraEngine::Object::op_Implicit(button))
        return;
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&Closure::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), closure)));
}
