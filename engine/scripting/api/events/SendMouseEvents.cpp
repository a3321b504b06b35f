/*
 * Finds what the mouse is over and turns changes between passes into messages. A pass refreshes
 * the camera array, empties the current hits and fills them camera by camera, so a later camera
 * can replace what an earlier one found. Only then does each slot go to the message logic, which
 * compares it with two records kept between passes: the object pressed and the object last
 * hovered. Each slot is handled on its own, so one pass can send messages for several objects.
 */
#include "engine/scripting/api/events/SendMouseEvents.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/GUIElement.h"
#include "engine/scripting/api/graphics/GUILayer.h"
#include "engine/scripting/api/graphics/RenderTexture.h"
#include "engine/scripting/api/math/Mathf.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <cmath>
#include <limits>

namespace NuvraEngine
{
namespace
{
using CameraHit = SendMouseEvents::CameraHit;

enum class MouseMessage
{
    Down,
    Click,
    Up,
    Drag,
    Over,
    Exit,
    Enter,
};

// The enumerators are shorter than the script names; Click in particular maps to
// "OnMouseUpAsButton".
const char* MessageName(MouseMessage message)
{
    switch (message)
    {
    case MouseMessage::Down: return "OnMouseDown";
    case MouseMessage::Click: return "OnMouseUpAsButton";
    case MouseMessage::Up: return "OnMouseUp";
    case MouseMessage::Drag: return "OnMouseDrag";
    case MouseMessage::Over: return "OnMouseOver";
    case MouseMessage::Exit: return "OnMouseExit";
    case MouseMessage::Enter: return "OnMouseEnter";
    }
    return "";
}

// Clear flags that wipe what an earlier camera showed: skybox and solid colour.
constexpr int32_t kClearSkybox = 1;
constexpr int32_t kClearSolidColor = 2;

// Target and camera must both match, so the same object seen through another camera counts as a
// change and gets Exit, then Enter. Two empty hits are equal.
bool operator==(const CameraHit& a, const CameraHit& b)
{
    return NuvraEngine::Object::op_Equality(a.target, b.target) && NuvraEngine::Object::op_Equality(a.camera, b.camera);
}

// Dereferences the target, so a hit must pass IsValid before it is sent to.
void Send(const CameraHit& hit, MouseMessage message)
{
    hit.target->SendMessage(System::String::NewUtf8(MessageName(message)), nullptr,
                            SendMessageOptions::DontRequireReceiver);
}

// A physics slot: a hit object takes the slot; a miss empties it only behind a camera that clears
// what earlier cameras drew.
void SetPhysicsHit(CameraHit& slot, GameObject* hitObject, Camera* camera)
{
    if (NuvraEngine::Object::op_Inequality(hitObject, nullptr))
        slot = CameraHit{hitObject, camera};
    else if (const int32_t clear = camera->get_clearFlags(); clear == kClearSkybox || clear == kClearSolidColor)
        slot = CameraHit{nullptr, nullptr};
}
} // namespace

// Losing either object voids the hit: once a pressed object is destroyed, it gets no further Drag
// or Up.
bool SendMouseEvents::CameraHit::IsValid() const
{
    return NuvraEngine::Object::op_Implicit(target) && NuvraEngine::Object::op_Implicit(camera);
}

void SendMouseEvents::CameraHit::RegisterClass(Runtime::ClassBuilder<CameraHit>& builder)
{
    builder.Field("target", &CameraHit::target, Runtime::kFieldPublic);
    builder.Field("camera", &CameraHit::camera, Runtime::kFieldPublic);
}

void SendMouseEvents::EnsureState()
{
    // One pointer stands for all three hit arrays, which are created together. The camera array is
    // left out because its length follows the camera count.
    if (s_LastHit != nullptr)
        return;
    s_LastHit = System::ArrayOf<CameraHit>::New(kHitSlots);
    s_MouseDownHit = System::ArrayOf<CameraHit>::New(kHitSlots);
    s_CurrentHit = System::ArrayOf<CameraHit>::New(kHitSlots);
}

void SendMouseEvents::DoSendMouseEvents(int32_t skipRenderTextureCameras)
{
    EnsureState();
    const Vector3 mouse = Input::get_mousePosition();
    const int32_t count = Camera::get_allCamerasCount();
    // The array is reused while the count stays the same. Its length must equal the count, since
    // the loop below runs over the whole length.
    if (s_Cameras == nullptr || s_Cameras->GetLength() != count)
        s_Cameras = System::ArrayOf<Camera*>::New(count);
    Camera::GetAllCameras(s_Cameras);

    // Runs even when the GUI used the mouse: the slots then stay empty, and the object hovered
    // before gets its Exit.
    for (int32_t i = 0; i < kHitSlots; ++i)
        s_CurrentHit->At(i) = CameraHit{nullptr, nullptr};

    if (!s_MouseUsed)
    {
        for (int32_t i = 0; i < s_Cameras->GetLength(); ++i)
        {
            Camera* camera = s_Cameras->At(i);
            if (NuvraEngine::Object::op_Equality(camera, nullptr))
                continue;
            if (skipRenderTextureCameras != 0 &&
                NuvraEngine::Object::op_Inequality(camera->get_targetTexture(), nullptr))
                continue;
            // A camera whose area does not contain the mouse neither fills nor empties a slot.
            if (!camera->get_pixelRect().Contains(mouse))
                continue;

            GUILayer* layer = camera->GetComponent<GUILayer>();
            // Unlike the physics slots, a miss here empties slot 0 whatever the clear flags are. A
            // camera without a layer leaves the slot alone.
            if (NuvraEngine::Object::op_Implicit(layer))
            {
                GUIElement* element = layer->HitTest(mouse);
                s_CurrentHit->At(0) = NuvraEngine::Object::op_Implicit(element)
                                          ? CameraHit{element->get_gameObject(), camera}
                                          : CameraHit{nullptr, nullptr};
            }
            // Placed after the GUI test, so a zero event mask turns off only the physics tests.
            if (camera->get_eventMask() == 0)
                continue;

            const Ray ray = camera->ScreenPointToRay(mouse);
            const float dz = ray.direction.z;
            // Divides the clip range by the ray's z part: with planes at 0.3 and 1000 and a z of
            // 0.5, the length is about 1999.4. A z near zero would divide by zero, so it gives an
            // endless ray, and the absolute value covers rays towards negative z.
            const float distance = Mathf::Approximately(0.0f, dz)
                                       ? std::numeric_limits<float>::infinity()
                                       : std::fabs((camera->get_farClipPlane() - camera->get_nearClipPlane()) / dz);
            // A layer must be in both masks: culling 0110 and event 0011 leave 0010.
            const int32_t mask = camera->get_cullingMask() & camera->get_eventMask();
            SetPhysicsHit(s_CurrentHit->At(1), camera->RaycastTry(ray, distance, mask), camera);
            SetPhysicsHit(s_CurrentHit->At(2), camera->RaycastTry2D(ray, distance, mask), camera);
        }
    }

    // Messages wait until all cameras are done, so an object replaced by a later camera hears
    // nothing.
    for (int32_t i = 0; i < kHitSlots; ++i)
        SendHitEvents(i, s_CurrentHit->At(i));
    s_MouseUsed = false;
}

// Press messages go out before hover messages. Press on A, drag to B and release there: A gets
// Down, then Drag while held, and at release Up without Click; when the mouse crosses over, A gets
// Exit and B gets Enter and Over.
void SendMouseEvents::SendHitEvents(int32_t index, CameraHit hit)
{
    EnsureState();
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    // A reference into the array, so assigning it updates the record kept for later passes.
    CameraHit& pressed = s_MouseDownHit->At(index);
    if (down)
    {
        if (hit.IsValid())
        {
            pressed = hit;
            Send(pressed, MouseMessage::Down);
        }
    }
    else if (!held)
    {
        if (pressed.IsValid())
        {
            // Compared before the record is cleared below; Click therefore comes before Up.
            if (hit == pressed)
                Send(pressed, MouseMessage::Click);
            Send(pressed, MouseMessage::Up);
            pressed = CameraHit{nullptr, nullptr};
        }
    }
    else if (pressed.IsValid())
    {
        // Goes to the pressed object wherever the mouse is now, starting with the pass after the
        // press.
        Send(pressed, MouseMessage::Drag);
    }

    CameraHit& last = s_LastHit->At(index);
    if (hit == last)
    {
        // Equal hits may both be empty, so equality alone is not enough to send.
        if (hit.IsValid())
            Send(hit, MouseMessage::Over);
    }
    else
    {
        // The object may have been destroyed since the last pass, in which case no Exit is sent.
        if (last.IsValid())
            Send(last, MouseMessage::Exit);
        if (hit.IsValid())
        {
            Send(hit, MouseMessage::Enter);
            Send(hit, MouseMessage::Over);
        }
    }
    // Stored even when empty, so that coming back to the same object counts as entering it again.
    last = hit;
}

void SendMouseEvents::RegisterClass(Runtime::ClassBuilder<SendMouseEvents>& builder)
{
    builder.Method<&SendMouseEvents::SetMouseMoved>("SetMouseMoved");
    builder.Method<&SendMouseEvents::DoSendMouseEvents>("DoSendMouseEvents");
    builder.Method<&SendMouseEvents::SendHitEvents>("SendHitEvents", Runtime::kMethodAssembly);
}

void RegisterNuvraEngineMouseEventClasses()
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // Looks up only the outer class; the hit record is registered in the same run, so one test
    // covers both.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "SendMouseEvents") != nullptr)
        return;
    Runtime::RegisterValueType<SendMouseEvents::CameraHit>(engine, "NuvraEngine", "SendMouseEvents/CameraHit",
                                                           Runtime::kClassNestedPrivate | Runtime::kClassSealed);
    Runtime::RegisterClass<SendMouseEvents>(engine, "NuvraEngine", "SendMouseEvents",
                                            Runtime::kClassPublic | Runtime::kClassSealed);
}
} // namespace NuvraEngine
