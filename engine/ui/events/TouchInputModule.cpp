/*
 * Turns touches into pointer events, or plays mouse button 0 as a single finger where touch is
 * unsupported. Process picks one of the two paths, and both end in ProcessTouchPress, ProcessMove
 * and ProcessDrag. The two mouse samples taken by UpdateModule serve only ShouldActivateModule on
 * the faked path.
 */
#include "engine/ui/events/TouchInputModule.h"

#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/ui/events/EventText.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace NuvraEngine::UI
{
namespace
{
// Touch phases of the host's touch table that keep a finger down.
constexpr int32_t kPhaseBegan = 0;
constexpr int32_t kPhaseMoved = 1;
constexpr int32_t kPhaseStationary = 2;
} // namespace

void TouchInputModule::UpdateModule()
{
    // Saved before the new reading, or the two samples would always be equal.
    m_LastMousePosition = m_MousePosition;
    const Vector3 mouse = Input::get_mousePosition();
    m_MousePosition = Vector2{mouse.x, mouse.y};
}

bool TouchInputModule::IsModuleSupported()
{
    return m_ForceModuleActive || Input::get_touchSupport();
}

bool TouchInputModule::UseFakeInput()
{
    // Asked anew on each call and not stored, so activation, processing and text follow the host's
    // current answer.
    return !Input::get_touchSupport();
}

bool TouchInputModule::ShouldActivateModule()
{
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    // Forcing skips the input tests below, but not the base class's refusal above.
    if (m_ForceModuleActive)
        return true;
    if (UseFakeInput())
        return Input::GetMouseButtonDown(0) || Vector2::SqrMagnitude(m_MousePosition - m_LastMousePosition) > 0.0f;
    // One finger that is down is enough; touches in other phases do not activate the module.
    for (int32_t i = 0; i < Input::get_touchCount(); ++i)
    {
        const int32_t phase = Input::GetTouch(i).get_phase();
        if (phase == kPhaseBegan || phase == kPhaseMoved || phase == kPhaseStationary)
            return true;
    }
    return false;
}

void TouchInputModule::DeactivateModule()
{
    BaseInputModule::DeactivateModule();
    ClearSelection();
}

void TouchInputModule::Process()
{
    if (UseFakeInput())
        FakeTouches();
    else
        ProcessTouchEvents();
}

void TouchInputModule::FakeTouches()
{
    MouseButtonEventData* left = GetMousePointerEventData(0)->GetButtonState(InputButton::Left)->eventData;
    // A finger has no path before it lands, so the way the mouse travelled up to the press must
    // not count as drag.
    if (left->PressedThisFrame())
        left->buttonData->delta = Vector2::zero();
    ProcessTouchPress(left->buttonData, left->PressedThisFrame(), left->ReleasedThisFrame());
    // With the button up there is no finger, hence no move or drag. The press step above still
    // runs each time, because it also handles the release.
    if (Input::GetMouseButton(0))
    {
        ProcessMove(left->buttonData);
        ProcessDrag(left->buttonData);
    }
}

void TouchInputModule::ProcessTouchEvents()
{
    for (int32_t i = 0; i < Input::get_touchCount(); ++i)
    {
        const Touch touch = Input::GetTouch(i);
        bool pressed = false;
        bool released = false;
        // Fills in both flags, which then steer the steps below.
        PointerEventData* pointer = GetTouchPointerEventData(touch, pressed, released);
        ProcessTouchPress(pointer, pressed, released);
        if (!released)
        {
            ProcessMove(pointer);
            ProcessDrag(pointer);
        }
        else
        {
            // The pointer data goes only after ProcessTouchPress has handled the release with it;
            // a lifted finger gets no move or drag.
            RemovePointerData(pointer);
        }
    }
}

System::String* TouchInputModule::ToString()
{
    std::string out = UseFakeInput() ? "Input: Faked\n" : "Input: Touch\n";
    if (UseFakeInput())
    {
        // There may be no data for the left button yet; then only the heading is returned.
        if (PointerEventData* data = GetLastPointerEventData(kMouseLeftId))
            out += System::String::ToUtf8(data->ToString());
    }
    else
    {
        out += System::String::ToUtf8(PointerInputModule::ToString());
    }
    return EventText::ToManaged(out);
}

void TouchInputModule::RegisterClass(Runtime::ClassBuilder<TouchInputModule>& builder)
{
    builder.Field("m_LastMousePosition", &TouchInputModule::m_LastMousePosition);
    builder.Field("m_MousePosition", &TouchInputModule::m_MousePosition);
    // Data saved under the former name still loads into this field.
    builder.Field("m_ForceModuleActive", &TouchInputModule::m_ForceModuleActive)
        .Attribute(Runtime::New<SerializeField>())
        .Attribute(Runtime::New<FormerlySerializedAsAttribute>(System::String::NewUtf8("m_AllowActivationOnStandalone")));
    builder.Property<&TouchInputModule::get_forceModuleActive, &TouchInputModule::set_forceModuleActive>(
        "forceModuleActive");
}
} // namespace NuvraEngine::UI
