#include "Runtime/IMGUI/GUIEventBindings.h"

#include "Runtime/IMGUI/GUIEventQueue.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/ui/imgui/Event.h"

namespace
{
int32_t EventPopEvent(NuvraEngine::Event* outEvent)
{
    InputEvent event;
    if (!GetGUIEventQueue().TakeEvent(event))
        return 0;
    outEvent->Assign(event.type, event.modifiers, static_cast<char16_t>(event.character), event.keyCode, nullptr);
    return 1;
}
} // namespace

void RegisterGUIEventInternalCalls()
{
    RegisterInternalCall("NuvraEngine.Event::PopEvent", reinterpret_cast<const void*>(&EventPopEvent));
}
