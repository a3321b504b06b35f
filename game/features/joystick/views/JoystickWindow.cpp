/*
 * Turns pointer events on the pad into a clamped direction and passes it to the callbacks in
 * g_JoystickInput, which all windows of this class share. OnPointerDown fixes origin and
 * grabOffset, OnDrag derives direction from them, and Update sends that direction on each frame.
 * OnPointerUp and hiding the window both end in Recenter, which reports the release. In the other
 * direction, RefreshLook copies the input's look onto the widgets. Each callback is tested for
 * null before it is called, so the window also runs with some or none installed.
 */
#include "game/features/joystick/views/JoystickWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventSystem.h"
#include "game/data/DataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

namespace
{
JoystickInput g_JoystickInput{};

// Callers pass pointers that may be null, such as a widget field that was never assigned, and rely
// on the engine's conversion to answer false for them.
bool Present(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void SetShown(NuvraEngine::Component* component, bool shown)
{
    if (Present(component))
        component->get_gameObject()->SetActive(shown);
}

// Input.mousePosition in UI units.
Vector2 PointerInUi()
{
    const Vector3 pointer = NuvraEngine::Input::get_mousePosition();
    const DataMgr* data = DataMgr::get_Instance();
    const float scale = data->GetUiScale();
    // Moves the zero point to the middle of the screen, then scales. With a half width of 512 and
    // a scale of 0.5, pointer x 712 becomes (712 - 512) x 0.5 = 100.
    return Vector2{(pointer.x - data->GetHalfScreenWidth()) * scale, (pointer.y - data->GetHalfScreenHeight()) * scale};
}

// Scaled but not shifted to the screen centre, unlike PointerInUi. OnPointerDown and OnDrag both
// use it, so the constant shift ends up in grabOffset and cancels out.
Vector3 ScaledPointer()
{
    return NuvraEngine::Input::get_mousePosition() * DataMgr::get_Instance()->GetUiScale();
}

void ClearSelection()
{
    if (NuvraEngine::UI::EventSystem* events = NuvraEngine::UI::EventSystem::get_current(); Present(events))
        events->SetSelectedGameObject(nullptr);
}

// Earlier listeners are removed first, so binding the same button again does not make one click
// run the action twice.
void Bind(NuvraEngine::UI::Button* button, NuvraEngine::Events::EngineAction* action)
{
    if (!Present(button))
        return;
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(action);
}
} // namespace

// Copies the whole table: members left null in input switch off callbacks installed before, and
// later changes to the caller's struct have no effect here.
void JoystickWindow::SetInput(const JoystickInput& input)
{
    g_JoystickInput = input;
}

const JoystickInput& JoystickWindow::GetInput()
{
    return g_JoystickInput;
}

System::String* JoystickWindow::GetWindowName()
{
    return System::String::NewUtf8("UI049Joystick");
}

void JoystickWindow::OnInit()
{
    auto* actionClass = Runtime::ClassOf<NuvraEngine::Events::EngineAction>();
    Bind(buttonA, static_cast<NuvraEngine::Events::EngineAction*>(
                      System::Delegate::Of<&JoystickWindow::OnClickButtonA>(actionClass, this)));
    Bind(buttonB, static_cast<NuvraEngine::Events::EngineAction*>(
                      System::Delegate::Of<&JoystickWindow::OnClickButtonB>(actionClass, this)));
    RefreshLook();
}

void JoystickWindow::OnVisible(bool visible)
{
    if (visible)
    {
        // Gives origin a value from the base's present place until a press sets it.
        if (Present(padBase))
        {
            const Vector3 at = padBase->get_transform()->get_localPosition();
            origin = Vector2{at.x, at.y};
        }
        RefreshLook();
        return;
    }
    ClearSelection();
    // A hide can come in the middle of a drag; Recenter then still tells the input that the press
    // is over.
    Recenter();
}

void JoystickWindow::Update()
{
    // The flag is cleared only after the look has been read; left set, it would cause a refresh on
    // every frame.
    if (g_JoystickInput.isLookDirty != nullptr && g_JoystickInput.isLookDirty())
    {
        RefreshLook();
        if (g_JoystickInput.clearLookDirty != nullptr)
            g_JoystickInput.clearLookDirty();
    }
    // Neither OnPointerUp nor Recenter resets direction, so move goes on being called with the
    // last offset after a release. An installed move has to ignore those calls itself.
    if (direction != Vector2::zero() && g_JoystickInput.move != nullptr)
        g_JoystickInput.move(direction.x, direction.y);
}

void JoystickWindow::OnPointerDown(NuvraEngine::UI::PointerEventData* event)
{
    // The raycast must have hit padArea itself; a press on another object, such as a button,
    // leaves the joystick as it was.
    if (event == nullptr || !Present(padArea) || event->pointerPressRaycast.gameObject != padArea)
        return;
    origin = PointerInUi();
    const Vector3 at{origin.x, origin.y, 0.0f};
    if (Present(padBase))
        padBase->get_transform()->set_localPosition(at);
    if (Present(thumb))
        thumb->get_transform()->set_localPosition(at);
    // Must follow the move of the thumb, whose new position it reads. With pointer x 712, half
    // width 512 and scale 0.5, the thumb is at 100 and the offset is 356 - 100 = 256.
    grabOffset = ScaledPointer() - (Present(thumb) ? thumb->get_transform()->get_localPosition() : at);
    if (NuvraEngine::UI::EventSystem* events = NuvraEngine::UI::EventSystem::get_current(); Present(events))
        events->SetSelectedGameObject(get_gameObject());
    if (g_JoystickInput.press != nullptr)
        g_JoystickInput.press(event);
}

void JoystickWindow::OnDrag(NuvraEngine::UI::PointerEventData*)
{
    const Vector3 pointer = ScaledPointer();
    // Continuing those numbers, a drag to pointer x 752 gives 376 - 256 = 120, which is 20 to the
    // right of origin.
    thumbTarget = Vector2{pointer.x - grabOffset.x, pointer.y - grabOffset.y};
    direction = thumbTarget - origin;
    const float radius = GameConst::ScaledClampRadius();
    const float length = direction.magnitude();
    // Shortens the offset to the radius and keeps its angle: with radius 40, (60, 80) has length
    // 100 and becomes (24, 32). A zero length does not reach the division.
    if (length > radius)
        direction = direction * (radius / length);
    if (Present(thumb))
        thumb->get_transform()->set_localPosition(Vector3{origin.x + direction.x, origin.y + direction.y, 0.0f});
}

void JoystickWindow::OnPointerUp(NuvraEngine::UI::PointerEventData*)
{
    NuvraEngine::UI::EventSystem* events = NuvraEngine::UI::EventSystem::get_current();
    // The selection is cleared only if this window still holds it, so one that has since passed to
    // another object is kept.
    if (Present(events) && events->get_currentSelectedGameObject() == get_gameObject())
        events->SetSelectedGameObject(nullptr);
    Recenter();
}

void JoystickWindow::OnPointerClick(NuvraEngine::UI::PointerEventData* event)
{
    // While the input reports a press, the click belongs to the joystick and is no tap.
    if (g_JoystickInput.isPressed != nullptr && g_JoystickInput.isPressed())
        return;
    if (event == nullptr || !Present(padArea) || event->pointerPressRaycast.gameObject != padArea)
        return;
    if (g_JoystickInput.tap != nullptr)
        g_JoystickInput.tap(event);
}

// The thumb returns to where the base is now, which is the last press point, not a fixed home. The
// release callback runs even without a press before it, as when an idle window is hidden.
void JoystickWindow::Recenter()
{
    if (Present(thumb) && Present(padBase))
        thumb->get_transform()->set_localPosition(padBase->get_transform()->get_localPosition());
    if (g_JoystickInput.release != nullptr)
        g_JoystickInput.release();
}

void JoystickWindow::RefreshLook()
{
    // Without getLook the default record is used; its flags are 0, so every widget switched below
    // is hidden.
    const TargetInfo look = g_JoystickInput.getLook != nullptr ? g_JoystickInput.getLook() : TargetInfo{};
    if (Present(padBase))
        padBase->get_gameObject()->SetActive(look.DragFlag != 0);
    SetShown(thumb, look.Dragging != 0);
    SetShown(buttonA, look.TargetShownFlag != 0);
    SetShown(extraObject, look.Shown != 0);
    SetShown(label, look.ShownCopy != 0);
    if (Present(label))
    {
        label->set_color(look.LabelColor);
        label->set_text(look.Name != nullptr ? look.Name : System::String::NewUtf8(""));
    }
    // When no icon is supplied, the button keeps the sprite it had.
    if (look.HasName != 0 && look.Label != nullptr && Present(buttonA) && Present(buttonA->get_image()))
        buttonA->get_image()->set_sprite(UIMgr::GetCachedAsset(look.Label));
}

void JoystickWindow::OnClickButtonA()
{
    if (g_JoystickInput.onActionButton != nullptr)
        g_JoystickInput.onActionButton();
}

// RefreshLook switches only buttonA, so the look does not decide whether this button is shown.
void JoystickWindow::OnClickButtonB()
{
    if (g_JoystickInput.onActionButton != nullptr)
        g_JoystickInput.onActionButton();
}

void JoystickWindow::RegisterClass(Runtime::ClassBuilder<JoystickWindow>& builder)
{
    builder.Field("padArea", &JoystickWindow::padArea, Runtime::kFieldPublic);
    builder.Field("padBase", &JoystickWindow::padBase, Runtime::kFieldPublic);
    builder.Field("thumb", &JoystickWindow::thumb, Runtime::kFieldPublic);
    builder.Field("grabOffset", &JoystickWindow::grabOffset);
    builder.Field("thumbTarget", &JoystickWindow::thumbTarget);
    builder.Field("direction", &JoystickWindow::direction);
    builder.Field("origin", &JoystickWindow::origin);
    builder.Field("extraObject", &JoystickWindow::extraObject, Runtime::kFieldPublic);
    builder.Field("label", &JoystickWindow::label, Runtime::kFieldPublic);
    builder.Field("buttonB", &JoystickWindow::buttonB, Runtime::kFieldPublic);
    builder.Field("buttonA", &JoystickWindow::buttonA, Runtime::kFieldPublic);
    builder.Method<&JoystickWindow::Update>("Update");
    builder.Method<&JoystickWindow::OnClickButtonA>("OnClickButtonA");
    builder.Method<&JoystickWindow::OnClickButtonB>("OnClickButtonB");
    // These four repeat the handler interfaces in the class declaration; a handler added there
    // needs a line here too.
    builder.Implements<NuvraEngine::UI::IPointerDownHandler>();
    builder.Implements<NuvraEngine::UI::IDragHandler>();
    builder.Implements<NuvraEngine::UI::IPointerUpHandler>();
    builder.Implements<NuvraEngine::UI::IPointerClickHandler>();
}

void RegisterJoystickClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so any further call returns at once and the class is registered
    // a single time.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<JoystickWindow, WindowBase>(game, "", "JoystickWindow");
}
