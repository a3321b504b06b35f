/*
 * Connects the script-side GUIUtility and GUI calls to the native copy buffer and the GUI runtime
 * state. Each state accessor fetches the state pointer anew and tolerates null: getters then
 * answer 0 and setters drop the value. Scripts reach these functions only through the table filled
 * by `RegisterGUIUtilityInternalCalls`.
 */
#include "Runtime/IMGUI/GUIUtilityBindings.h"

#include "Runtime/IMGUI/GUIRuntimeState.h"
#include "engine/core/Utilities/SystemCopyBuffer.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "platform/runtime/System/String.h"

#include <cstdint>
#include <string>

namespace
{
System::String* GUIUtilityGetSystemCopyBuffer()
{
    // Held in a local so that the pointer and the length passed below come from the same string
    // and stay valid during the conversion. The length counts UTF-8 bytes, not characters.
    const std::string text = GetSystemCopyBuffer();
    return System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()));
}

// Null empties the buffer.
void GUIUtilitySetSystemCopyBuffer(System::String* value)
{
    SetSystemCopyBuffer(value != nullptr ? System::String::ToUtf8(value) : std::string());
}

int32_t GUIUtilityGetControlID(int32_t hint, int32_t focus)
{
    GUIRuntimeState* state = GetGUIRuntimeStatePtr();
    // A result of 0 can mean that no runtime state exists, so callers cannot tell that case from a
    // real 0.
    return state != nullptr ? state->GetControlID(hint, focus) : 0;
}

int32_t GUIUtilityGetHotControl()
{
    GUIRuntimeState* state = GetGUIRuntimeStatePtr();
    // The hot control lives in the state's control globals, while the keyboard control is a field
    // of the state itself; getter and setter must use the same place.
    return state != nullptr ? state->GetControlGlobals().hotControl : 0;
}

void GUIUtilitySetHotControl(int32_t value)
{
    // Without a state the value is lost, not kept for a state made later.
    if (GUIRuntimeState* state = GetGUIRuntimeStatePtr())
        state->GetControlGlobals().hotControl = value;
}

int32_t GUIUtilityGetKeyboardControl()
{
    GUIRuntimeState* state = GetGUIRuntimeStatePtr();
    return state != nullptr ? state->keyboardControl : 0;
}

void GUIUtilitySetKeyboardControl(int32_t value)
{
    // Stored as given, with no check that the id belongs to an existing control.
    if (GUIRuntimeState* state = GetGUIRuntimeStatePtr())
        state->keyboardControl = value;
}

int32_t GUIUtilityGetMouseUsed()
{
    GUIRuntimeState* state = GetGUIRuntimeStatePtr();
    return state != nullptr ? state->mouseUsed : 0;
}

void GUIUtilitySetMouseUsed(int32_t value)
{
    if (GUIRuntimeState* state = GetGUIRuntimeStatePtr())
        state->mouseUsed = value != 0 ? 1 : 0;
}

int32_t GUIUtilityGetGUIDepth()
{
    GUIRuntimeState* state = GetGUIRuntimeStatePtr();
    // Read-only for scripts: no setter for the depth is registered here.
    return state != nullptr ? state->onGUIDepth : 0;
}

void GUIUtilityExitGUI()
{
}

void GUISetChanged(int32_t value)
{
    // Reduced to 0 or 1 in the same way as the mouse-used flag.
    if (GUIRuntimeState* state = GetGUIRuntimeStatePtr())
        state->changed = value != 0 ? 1 : 0;
}
} // namespace

void RegisterGUIUtilityInternalCalls()
{
    // The cast to a plain pointer drops the function's type, so the compiler cannot check it
    // against the script declaration. A change to a parameter or return type above must be matched
    // on the script side, and each name string must stay exactly as scripts declare it.
    RegisterInternalCall("NuvraEngine.GUIUtility::get_systemCopyBuffer",
                         reinterpret_cast<const void*>(&GUIUtilityGetSystemCopyBuffer));
    RegisterInternalCall("NuvraEngine.GUIUtility::set_systemCopyBuffer",
                         reinterpret_cast<const void*>(&GUIUtilitySetSystemCopyBuffer));
    RegisterInternalCall("NuvraEngine.GUIUtility::GetControlID", reinterpret_cast<const void*>(&GUIUtilityGetControlID));
    RegisterInternalCall("NuvraEngine.GUIUtility::Internal_GetHotControl",
                         reinterpret_cast<const void*>(&GUIUtilityGetHotControl));
    RegisterInternalCall("NuvraEngine.GUIUtility::Internal_SetHotControl",
                         reinterpret_cast<const void*>(&GUIUtilitySetHotControl));
    RegisterInternalCall("NuvraEngine.GUIUtility::get_keyboardControl",
                         reinterpret_cast<const void*>(&GUIUtilityGetKeyboardControl));
    RegisterInternalCall("NuvraEngine.GUIUtility::set_keyboardControl",
                         reinterpret_cast<const void*>(&GUIUtilitySetKeyboardControl));
    RegisterInternalCall("NuvraEngine.GUIUtility::get_mouseUsed", reinterpret_cast<const void*>(&GUIUtilityGetMouseUsed));
    RegisterInternalCall("NuvraEngine.GUIUtility::set_mouseUsed", reinterpret_cast<const void*>(&GUIUtilitySetMouseUsed));
    RegisterInternalCall("NuvraEngine.GUIUtility::Internal_GetGUIDepth",
                         reinterpret_cast<const void*>(&GUIUtilityGetGUIDepth));
    RegisterInternalCall("NuvraEngine.GUIUtility::Internal_ExitGUI", reinterpret_cast<const void*>(&GUIUtilityExitGUI));
    // Registered under GUI, not GUIUtility, unlike the other entries.
    RegisterInternalCall("NuvraEngine.GUI::set_changed", reinterpret_cast<const void*>(&GUISetChanged));
}
