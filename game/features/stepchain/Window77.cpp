/*
 * Shows one piece of the chain's state, the start marker, and forwards two buttons. Each Refresh
 * asks the chain manager again, so the window keeps no chain state of its own that could go stale.
 */
#include "game/features/stepchain/Window77.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/UIMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::Object;

Window77* Window77::GetShown()
{
    Window77* window = nullptr;
    // HasInstance is asked first, so get_Instance is not called here without a manager.
    const bool shown = UIMgr::HasInstance() && UIMgr::get_Instance()->TryGetWindow<Window77>(kWindowId, window) &&
                       window->IsShown();
    return shown ? window : nullptr;
}

System::String* Window77::GetWindowName() { return get_gameObject()->get_name(); }

void Window77::InitWidgets()
{
    startMarker = FindNamedChild(get_gameObject(), System::String::NewUtf8(kStartMarkerName));
}

void Window77::OnVisible(bool visible)
{
    if (!visible)
        return;
    // The load comes before the refresh because a fresh manager's current step is 0, which would
    // turn the marker on.
    StepChainMgr::get_Instance()->EnsureLoaded();
    Refresh();
}

void Window77::Refresh()
{
    if (Object::op_Implicit(startMarker))
        startMarker->SetActive(StepChainMgr::get_Instance()->IsAtFirstStep());
}

void Window77::OnWindow78Button() { StepChainMgr::get_Instance()->SetWindow78Shown(0); }

void Window77::OnBackButton() { UIMgr::get_Instance()->GoBack(); }

void Window77::RegisterClass(Runtime::ClassBuilder<Window77>& builder)
{
    builder.Field("startMarker", &Window77::startMarker);
    builder.Method<&Window77::OnWindow78Button>("OnWindow78Button");
    builder.Method<&Window77::OnBackButton>("OnBackButton");
}
