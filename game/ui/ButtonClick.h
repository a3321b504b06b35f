// BindOnlyClick: a button's runtime click listeners replaced by one that runs the click object's
// Run (so that a reused list line never keeps the listener of an earlier line); a null or
// destroyed button is skipped. The click object's class registers Run. Main thread.
#pragma once

#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"

template <class Click>
void BindOnlyClick(NuvraEngine::UI::Button* button, Click* click)
{
    if (!NuvraEngine::Object::op_Implicit(button))
        return;
    auto* onClick = button->get_onClick();
    onClick->RemoveAllListeners();
    onClick->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&Click::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}
