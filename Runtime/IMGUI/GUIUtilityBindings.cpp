#include "Runtime/IMGUI/GUIUtilityBindings.h"

#include "engine/core/Utilities/SystemCopyBuffer.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
System::String* GUIUtilityGetSystemCopyBuffer()
{
    const std::string text = GetSystemCopyBuffer();
    return System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()));
}

// Null empties the buffer.
void GUIUtilitySetSystemCopyBuffer(System::String* value)
{
    SetSystemCopyBuffer(value != nullptr ? System::String::ToUtf8(value) : std::string());
}
} // namespace

void RegisterGUIUtilityInternalCalls()
{
    RegisterInternalCall("NuvraEngine.GUIUtility::get_systemCopyBuffer",
                         reinterpret_cast<const void*>(&GUIUtilityGetSystemCopyBuffer));
    RegisterInternalCall("NuvraEngine.GUIUtility::set_systemCopyBuffer",
                         reinterpret_cast<const void*>(&GUIUtilitySetSystemCopyBuffer));
}
