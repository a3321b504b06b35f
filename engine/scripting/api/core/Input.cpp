/*
 * Answers script input queries by forwarding each one to an engine internal call, and describes
 * the Touch record to the runtime. Each wrapper calls its own slot in the unnamed namespace; the
 * slot looks up its name on first use and keeps the function for later calls. Flags come back as
 * 32-bit integers and become bool here, while vectors travel through pointers. The wrappers check
 * no arguments, so range errors are raised by the called side.
 */
#include "engine/scripting/api/core/Input.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine
{
namespace
{
// The template signature must match the engine function exactly: the slot casts an untyped pointer
// to it, so the compiler cannot catch a mismatch with the name string.
InternalCall<int32_t(int32_t)> s_InputGetKeyInt{"NuvraEngine.Input::GetKeyInt(System.Int32)"};
InternalCall<int32_t(int32_t)> s_InputGetKeyDownInt{"NuvraEngine.Input::GetKeyDownInt(System.Int32)"};
InternalCall<float(System::String*)> s_InputGetAxis{"NuvraEngine.Input::GetAxis(System.String)"};
InternalCall<float(System::String*)> s_InputGetAxisRaw{"NuvraEngine.Input::GetAxisRaw(System.String)"};
InternalCall<int32_t(System::String*)> s_InputGetButtonDown{"NuvraEngine.Input::GetButtonDown(System.String)"};
InternalCall<int32_t(int32_t)> s_InputMouseButton{"NuvraEngine.Input::GetMouseButton(System.Int32)"};
InternalCall<int32_t(int32_t)> s_InputMouseButtonDown{"NuvraEngine.Input::GetMouseButtonDown(System.Int32)"};
InternalCall<int32_t(int32_t)> s_InputMouseButtonUp{"NuvraEngine.Input::GetMouseButtonUp(System.Int32)"};
InternalCall<void(Vector3*)> s_InputMousePosition{"NuvraEngine.Input::INTERNAL_get_mousePosition(NuvraEngine.Vector3&)"};
InternalCall<void(Vector2*)> s_InputScrollDelta{
    "NuvraEngine.Input::INTERNAL_get_mouseScrollDelta(NuvraEngine.Vector2&)"};
InternalCall<int32_t()> s_InputMousePresent{"NuvraEngine.Input::get_mousePresent()"};
// Touch is returned by value, so both sides must agree on its 68-byte layout.
InternalCall<Touch(int32_t)> s_InputGetTouch{"NuvraEngine.Input::GetTouch(System.Int32)"};
InternalCall<int32_t()> s_InputTouchCount{"NuvraEngine.Input::get_touchCount()"};
InternalCall<void(int32_t)> s_InputSetIMEMode{
    "NuvraEngine.Input::set_imeCompositionMode(NuvraEngine.IMECompositionMode)"};
InternalCall<System::String*()> s_InputCompositionString{"NuvraEngine.Input::get_compositionString()"};
InternalCall<void(Vector2*)> s_InputSetCompositionCursor{
    "NuvraEngine.Input::INTERNAL_set_compositionCursorPos(NuvraEngine.Vector2&)"};
} // namespace

bool Input::GetKeyInt(int32_t key)
{
    // Any nonzero answer counts as true, not just 1.
    return s_InputGetKeyInt(key) != 0;
}
bool Input::GetKeyDownInt(int32_t key)
{
    return s_InputGetKeyDownInt(key) != 0;
}
float Input::GetAxis(System::String* axisName)
{
    return s_InputGetAxis(axisName);
}
float Input::GetAxisRaw(System::String* axisName)
{
    return s_InputGetAxisRaw(axisName);
}
bool Input::GetButtonDown(System::String* buttonName)
{
    return s_InputGetButtonDown(buttonName) != 0;
}
bool Input::GetMouseButton(int32_t button)
{
    return s_InputMouseButton(button) != 0;
}
bool Input::GetMouseButtonDown(int32_t button)
{
    return s_InputMouseButtonDown(button) != 0;
}
bool Input::GetMouseButtonUp(int32_t button)
{
    return s_InputMouseButtonUp(button) != 0;
}
Vector3 Input::get_mousePosition()
{
    Vector3 result{};
    // The engine writes through the pointer, as the "&" in the slot's name indicates, and the
    // local is then returned by value.
    s_InputMousePosition(&result);
    return result;
}
Vector2 Input::get_mouseScrollDelta()
{
    Vector2 result{};
    s_InputScrollDelta(&result);
    return result;
}
bool Input::get_mousePresent()
{
    return s_InputMousePresent() != 0;
}
Touch Input::GetTouch(int32_t index)
{
    // With get_touchCount() at 2, the valid indices are 0 and 1.
    return s_InputGetTouch(index);
}
int32_t Input::get_touchCount()
{
    return s_InputTouchCount();
}
void Input::set_imeCompositionMode(int32_t mode)
{
    s_InputSetIMEMode(mode);
}
System::String* Input::get_compositionString()
{
    return s_InputCompositionString();
}
void Input::set_compositionCursorPos(Vector2 position)
{
    // This is the address of the by-value parameter, so it is valid only until the call returns.
    s_InputSetCompositionCursor(&position);
}

// Fourteen entries cover the whole record: eleven 4-byte fields and three two-float vectors make
// 11 + 3 * 2 = 17 fields, or 68 bytes.
void Touch::RegisterClass(Runtime::ClassBuilder<Touch>& builder)
{
    builder.Field("m_FingerId", &Touch::m_FingerId);
    builder.Field("m_Position", &Touch::m_Position);
    builder.Field("m_RawPosition", &Touch::m_RawPosition);
    builder.Field("m_PositionDelta", &Touch::m_PositionDelta);
    builder.Field("m_TimeDelta", &Touch::m_TimeDelta);
    builder.Field("m_TapCount", &Touch::m_TapCount);
    builder.Field("m_Phase", &Touch::m_Phase);
    builder.Field("m_Type", &Touch::m_Type);
    builder.Field("m_Pressure", &Touch::m_Pressure);
    // The registered name has a lower-case "maximum", unlike the C++ member; name lookups see the
    // string.
    builder.Field("m_maximumPossiblePressure", &Touch::m_MaximumPossiblePressure);
    builder.Field("m_Radius", &Touch::m_Radius);
    builder.Field("m_RadiusVariance", &Touch::m_RadiusVariance);
    builder.Field("m_AltitudeAngle", &Touch::m_AltitudeAngle);
    builder.Field("m_AzimuthAngle", &Touch::m_AzimuthAngle);
}
} // namespace NuvraEngine
