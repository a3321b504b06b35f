/*
 * Pops one record from the GUI event manager and copies it into the script's event, returning 1;
 * with nothing to pop it returns 0 and leaves `outEvent` untouched.
 */
#include "Runtime/IMGUI/GUIEventBindings.h"

#include "Runtime/IMGUI/GUIEventManager.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/ui/imgui/Event.h"

namespace
{
int32_t EventPopEvent(NuvraEngine::Event* outEvent)
{
    GUIEventRecord event;
    if (!GetGUIEventManager().PopEvent(event))
        return 0;
    outEvent->Assign(static_cast<int32_t>(event.type), event.modifiers, static_cast<char16_t>(event.character), event.keyCode, nullptr);
    return 1;
}
} // namespace

void RegisterGUIEventInternalCalls()
{
    RegisterInternalCall("NuvraEngine.Event::PopEvent", reinterpret_cast<const void*>(&EventPopEvent));
}
