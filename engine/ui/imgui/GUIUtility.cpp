#include "engine/ui/imgui/GUIUtility.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine
{
namespace
{
InternalCall<System::String*()> s_GetSystemCopyBuffer{"NuvraEngine.GUIUtility::get_systemCopyBuffer()"};
InternalCall<void(System::String*)> s_SetSystemCopyBuffer{"NuvraEngine.GUIUtility::set_systemCopyBuffer(System.String)"};
} // namespace

System::String* GUIUtility::get_systemCopyBuffer()
{
    return s_GetSystemCopyBuffer();
}

void GUIUtility::set_systemCopyBuffer(System::String* value)
{
    s_SetSystemCopyBuffer(value);
}

void GUIUtility::RegisterClass(Runtime::ClassBuilder<GUIUtility>& builder)
{
    builder.Method<&GUIUtility::get_systemCopyBuffer>("get_systemCopyBuffer");
    builder.Method<&GUIUtility::set_systemCopyBuffer>("set_systemCopyBuffer");
}
} // namespace NuvraEngine
