#include "engine/scripting/api/events/SendMouseEvents.h"

#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine
{
void SendMouseEvents::RegisterClass(Runtime::ClassBuilder<SendMouseEvents>& builder)
{
    builder.Method<&SendMouseEvents::SetMouseMoved>("SetMouseMoved");
}
} // namespace NuvraEngine
