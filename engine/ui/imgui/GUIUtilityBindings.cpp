/*
 * Native functions behind the script GUI's internal calls. Most fetch the GUI runtime state and
 * read or write one value in it; when there is no state, getters answer a fixed default and
 * setters do nothing, so scripts can call them at any time. Script structs such as colours and
 * rectangles travel by pointer and are converted field by field to the engine's own types.
 * RegisterGUIUtilityInternalCalls ties each function to its script name and then has the drawing,
 * window and style groups register theirs.
 */
#include "engine/ui/imgui/GUIUtilityBindings.h"

#include "engine/ui/imgui/GUIDrawingResources.h"
#include "engine/ui/imgui/GUIRuntimeState.h"
#include "engine/ui/imgui/GUIStyleBindings.h"
#include "engine/ui/imgui/GUIWindows/GUIWindows.h"
#include "engine/ui/imgui/IMGUIModule.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Utilities/SystemCopyBuffer.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/RectOffset.h"
#include "platform/runtime/Throw.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "platform/runtime/System/String.h"

#include <cstdint>
#include <string>

namespace
{
System::String* GUIUtilityGetSystemCopyBuffer()
{
    // Held in a local so that the bytes stay alive while the script string is made from them; the
    // length is passed along, so the text's end does not depend on a terminator.
    const std::string text = GetSystemCopyBuffer();
    return System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()));
}

// Null empties the buffer.
void GUIUtilitySetSystemCopyBuffer(System::String* value)
{
    SetSystemCopyBuffer(value != nullptr ? System::String::ToUtf8(value) : std::string());
}

// The state's int32 fields; without a state the getter answers `Default` and the setter does
// nothing. Flags are stored as 0 or 1.
template <int32_t GUIRuntimeState::*Field, int32_t Default = 0>
int32_t GetGUIStateField()
{
    // The field is a template argument, so every instantiation is a plain function with an address
    // of its own, which is what registration needs.
    GUIRuntimeState* state = GetGUIRuntimeStatePtr();
    return state != nullptr ? state->*Field : Default;
}

// `Flag` chooses how the value is kept: with it, 5 is stored as 1; without it, as for the keyboard
// control's ID, 5 stays 5.
template <int32_t GUIRuntimeState::*Field, bool Flag>
void SetGUIStateField(int32_t value)
{
    if (GUIRuntimeState* state = GetGUIRuntimeStatePtr())
        state->*Field = Flag ? (value != 0 ? 1 : 0) : value;
}

int32_t GUIUtilityGetControlID(int32_t hint, int32_t focus)
{
    GUIRuntimeState* state = GetGUIRuntimeStatePtr();
    // Without a state the answer is 0, which differs from the -1 given during a Used event.
    return state != nullptr ? state->GetControlID(hint, focus) : 0;
}

// The hot control lives in the control globals and not directly in the state, so the field
// templates above cannot reach it.
int32_t GUIUtilityGetHotControl()
{
    GUIRuntimeState* state = GetGUIRuntimeStatePtr();
    return state != nullptr ? state->GetControlGlobals().hotControl : 0;
}

void GUIUtilitySetHotControl(int32_t value)
{
    if (GUIRuntimeState* state = GetGUIRuntimeStatePtr())
        state->GetControlGlobals().hotControl = value;
}

// Changes no state, the GUI depth included; the script's EndGUI and EndGUIFromException call it on
// their way out.
void GUIUtilityExitGUI()
{
}

float GUIUtilityGetPixelsPerPoint()
{
    GUIRuntimeState* state = GetGUIRuntimeStatePtr();
    // 1 means that a point and a pixel are the same size, so callers can scale by the result even
    // without a state.
    return state != nullptr ? state->pixelsPerPoint : 1.0f;
}

// The rectangle is accepted and has no effect on the ID.
int32_t GUIUtilityGetNextControlID2(int32_t hint, int32_t focus, NuvraEngine::Rect*)
{
    return GUIUtilityGetControlID(hint, focus);
}

// This flag belongs to the input manager, so it is set even when there is no GUI state, and
// dropped when there is no input manager.
void GUIUtilitySetTextFieldInput(int32_t value)
{
    if (Nuvra::InputManager* input = Nuvra::GetInputManagerPtr())
        input->SetTextFieldInput(value != 0);
}

// The result goes through the pointer. Without a state `out` is left untouched, so the caller's
// initial value is what it then sees.
void GUIGetColor(NuvraEngine::Color* out)
{
    GUIRuntimeState* state = GetGUIRuntimeStatePtr();
    if (out != nullptr && state != nullptr)
        *out = NuvraEngine::Color{state->color.r, state->color.g, state->color.b, state->color.a};
}

void GUISetColor(NuvraEngine::Color* value)
{
    if (GUIRuntimeState* state = GetGUIRuntimeStatePtr(); state != nullptr && value != nullptr)
        state->color = ColorRGBAf(value->r, value->g, value->b, value->a);
}

// A tint kept apart from the one GUISetColor writes; setting either leaves the other alone.
void GUISetContentColor(NuvraEngine::Color* value)
{
    if (GUIRuntimeState* state = GetGUIRuntimeStatePtr(); state != nullptr && value != nullptr)
        state->contentColor = ColorRGBAf(value->r, value->g, value->b, value->a);
}

int32_t GUIGetUsePageScrollbars()
{
    return 1;
}

void GUINoEffect()
{
}

// The text is ignored and not kept.
void GUISetTooltip(System::Object*)
{
}

float GUISettingsGetCursorFlashSpeed()
{
    return 2.0f;
}

// The real time of the last mouse press, release or key press: the text cursor's blink restarts there.
float GUIStyleGetCursorFlashOffset()
{
    const GUIBehaviourManager* manager = GetGUIBehaviourManagerPtr();
    // Without a manager the blink simply counts from time zero.
    return manager != nullptr ? manager->GetLastInputTime() : 0.0f;
}

// Adds a clip rectangle to the state's stack, where each push needs its own GUIClipPop to bring
// the previous clip back.
void GUIClipPush(NuvraEngine::Rect* rect, NuvraEngine::Vector2* scroll, NuvraEngine::Vector2* renderOffset,
                 int32_t resetOffset)
{
    GUIRuntimeState* state = GetGUIRuntimeStatePtr();
    // All three script structs are required; with one of them null nothing is pushed.
    if (state == nullptr || rect == nullptr || scroll == nullptr || renderOffset == nullptr)
        return;
    // The current event is handed over on push and again on pop, so the stack works on the event
    // being processed at that moment.
    state->GetClipStack().Push(state->GetCurrentEvent(), Rectf(rect->x, rect->y, rect->width, rect->height),
                               Vector2f(scroll->x, scroll->y), Vector2f(renderOffset->x, renderOffset->y),
                               resetOffset != 0);
}

void GUIClipPop()
{
    if (GUIRuntimeState* state = GetGUIRuntimeStatePtr())
        state->GetClipStack().Pop(state->GetCurrentEvent());
}

// The returned reference points into the native record that the script object holds, so it must
// not be kept beyond the call. `m_Ptr` is untyped, and the cast relies on it holding a
// RectOffsetRecord.
RectOffsetRecord& RectOffsetRecordOrRaise(NuvraEngine::RectOffset* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        Runtime::ThrowNullReference("GetRef");
    return *static_cast<RectOffsetRecord*>(self->m_Ptr);
}

// Grows the rectangle outwards by the four offsets. With left 4, right 6, top 2 and bottom 3, the
// rectangle (10, 10, 100, 20) becomes (6, 8, 110, 25): the right edge moves from 110 to 116 and
// the bottom edge from 30 to 33.
void RectOffsetAdd(NuvraEngine::RectOffset* self, NuvraEngine::Rect* rect, NuvraEngine::Rect* out)
{
    // Resolved before the pointer check, so a null or empty offset object raises an error even
    // when the rectangle is null, while a null rectangle alone is ignored quietly.
    const RectOffsetRecord& r = RectOffsetRecordOrRaise(self);
    if (rect == nullptr || out == nullptr)
        return;
    *out = NuvraEngine::Rect{rect->x - static_cast<float>(r.left), rect->y - static_cast<float>(r.top),
                             rect->width + static_cast<float>(r.left + r.right),
                             rect->height + static_cast<float>(r.top + r.bottom)};
}

// The inverse of RectOffsetAdd: the same offsets turn (6, 8, 110, 25) back into (10, 10, 100, 20).
// Sizes are not clamped, so a width of 5 less offsets of 4 and 6 comes out as -5. The new
// rectangle is complete before it is assigned, so `out` may be the same object as `rect`.
void RectOffsetRemove(NuvraEngine::RectOffset* self, NuvraEngine::Rect* rect, NuvraEngine::Rect* out)
{
    const RectOffsetRecord& r = RectOffsetRecordOrRaise(self);
    if (rect == nullptr || out == nullptr)
        return;
    *out = NuvraEngine::Rect{rect->x + static_cast<float>(r.left), rect->y + static_cast<float>(r.top),
                             rect->width - static_cast<float>(r.left + r.right),
                             rect->height - static_cast<float>(r.top + r.bottom)};
}

} // namespace

// The casts to an untyped pointer drop the signatures, so the compiler cannot compare a function
// with its script declaration. When parameters or a return type change, both sides have to be
// edited together.
void RegisterGUIUtilityInternalCalls()
{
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
                         reinterpret_cast<const void*>(&GetGUIStateField<&GUIRuntimeState::keyboardControl>));
    // An ID and not a flag, hence `false`: normalising it would turn every non-zero control ID
    // into 1.
    RegisterInternalCall("NuvraEngine.GUIUtility::set_keyboardControl",
                         reinterpret_cast<const void*>(&SetGUIStateField<&GUIRuntimeState::keyboardControl, false>));
    RegisterInternalCall("NuvraEngine.GUIUtility::get_mouseUsed", reinterpret_cast<const void*>(&GetGUIStateField<&GUIRuntimeState::mouseUsed>));
    RegisterInternalCall("NuvraEngine.GUIUtility::set_mouseUsed", reinterpret_cast<const void*>(&SetGUIStateField<&GUIRuntimeState::mouseUsed, true>));
    // Reads 0 without a state, which makes the script's CheckInsideGUIPass raise its error just as
    // it does outside a pass.
    RegisterInternalCall("NuvraEngine.GUIUtility::Internal_GetGUIDepth",
                         reinterpret_cast<const void*>(&GetGUIStateField<&GUIRuntimeState::onGUIDepth>));
    RegisterInternalCall("NuvraEngine.GUIUtility::Internal_ExitGUI", reinterpret_cast<const void*>(&GUIUtilityExitGUI));
    RegisterInternalCall("NuvraEngine.GUI::set_changed", reinterpret_cast<const void*>(&SetGUIStateField<&GUIRuntimeState::changed, true>));
    struct Call
    {
        const char* name;
        const void* function;
    };
    // The default of 1 for `enabled` makes the GUI count as enabled when there is no state; the
    // other field getters fall back to 0. Functions that take script structs are listed under the
    // INTERNAL names and receive pointers.
    const Call calls[] = {
        {"NuvraEngine.GUIUtility::Internal_GetPixelsPerPoint", reinterpret_cast<const void*>(&GUIUtilityGetPixelsPerPoint)},
        {"NuvraEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2",
         reinterpret_cast<const void*>(&GUIUtilityGetNextControlID2)},
        {"NuvraEngine.GUIUtility::set_textFieldInput", reinterpret_cast<const void*>(&GUIUtilitySetTextFieldInput)},
        {"NuvraEngine.GUI::INTERNAL_get_color", reinterpret_cast<const void*>(&GUIGetColor)},
        {"NuvraEngine.GUI::INTERNAL_set_color", reinterpret_cast<const void*>(&GUISetColor)},
        {"NuvraEngine.GUI::INTERNAL_set_contentColor", reinterpret_cast<const void*>(&GUISetContentColor)},
        {"NuvraEngine.GUI::get_changed", reinterpret_cast<const void*>(&GetGUIStateField<&GUIRuntimeState::changed>)},
        {"NuvraEngine.GUI::get_enabled", reinterpret_cast<const void*>(&GetGUIStateField<&GUIRuntimeState::enabled, 1>)},
        {"NuvraEngine.GUI::set_enabled", reinterpret_cast<const void*>(&SetGUIStateField<&GUIRuntimeState::enabled, true>)},
        {"NuvraEngine.GUI::get_usePageScrollbars", reinterpret_cast<const void*>(&GUIGetUsePageScrollbars)},
        {"NuvraEngine.GUI::InternalRepaintEditorWindow", reinterpret_cast<const void*>(&GUINoEffect)},
        {"NuvraEngine.GUI::Internal_SetTooltip", reinterpret_cast<const void*>(&GUISetTooltip)},
        {"NuvraEngine.GUISettings::Internal_GetCursorFlashSpeed",
         reinterpret_cast<const void*>(&GUISettingsGetCursorFlashSpeed)},
        {"NuvraEngine.GUIStyle::Internal_GetCursorFlashOffset",
         reinterpret_cast<const void*>(&GUIStyleGetCursorFlashOffset)},
        {"NuvraEngine.GUIClip::INTERNAL_CALL_Push", reinterpret_cast<const void*>(&GUIClipPush)},
        {"NuvraEngine.GUIClip::Pop", reinterpret_cast<const void*>(&GUIClipPop)},
        {"NuvraEngine.RectOffset::INTERNAL_CALL_Add", reinterpret_cast<const void*>(&RectOffsetAdd)},
        {"NuvraEngine.RectOffset::INTERNAL_CALL_Remove", reinterpret_cast<const void*>(&RectOffsetRemove)},
    };
    for (const Call& call : calls)
        RegisterInternalCall(call.name, call.function);
    // These groups keep their functions in their own modules; calling them from here means one
    // call registers them along with the table above.
    RegisterGUIDrawingResourceInternalCalls();
    RegisterGUIWindowInternalCalls();
    RegisterGUIStyleInternalCalls();
}
