/*
 * Turns mouse and keyboard input into decaying spin, lift and zoom velocities for a viewer scene.
 * Each frame Update gathers the input, the frame time and the main camera's transform, and hands
 * them to Advance, which holds all the motion logic. Advance adds input to the velocities, applies
 * them to Pivot and the camera, damps them, and stores the mouse position for the next frame's
 * difference. Start must run first, because it records the pose a reset returns to and the first
 * mouse position. The last function registers this class and the other viewer scene classes with
 * the runtime.
 */
#include "game/world/devscenes/ViewerCamera.h"

#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "game/world/devscenes/AnimatorEventScene.h"
#include "game/world/devscenes/AnimatorStateToggle.h"
#include "game/world/devscenes/DelayedAnimatorEventScene.h"
#include "game/world/devscenes/PersistentListenerDisabler.h"
#include "game/world/devscenes/ShaderViewerPanel.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

namespace
{
using NuvraEngine::Vector3;

// Codes in the engine's key numbering; the reset key's code is its lower-case character, 114.
constexpr int32_t kUpArrowKey = 273;
constexpr int32_t kDownArrowKey = 274;
constexpr int32_t kRightArrowKey = 275;
constexpr int32_t kLeftArrowKey = 276;
constexpr int32_t kResetKey = 'r';

// The viewer panel's controls, in screen pixels from the bottom left.
bool InsidePanel(const Vector3& mouse)
{
    // The edges count as inside: a press at (230, 325) starts no drag, one at (231, 325) does.
    return mouse.x >= 0.0f && mouse.x <= 230.0f && mouse.y >= 65.0f && mouse.y <= 65.0f + 260.0f;
}

// Looks the camera up afresh on each call, so a change of main camera is followed. The result is
// null when there is none, and callers pass that on to methods that check for it.
NuvraEngine::Transform* MainCameraTransform()
{
    NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
    return camera == nullptr ? nullptr : camera->get_transform();
}
} // namespace

void ViewerCamera::Start()
{
    // Without a main camera the stored pose keeps its previous values.
    SavePose();
    ResetMouse();
}

void ViewerCamera::SavePose()
{
    SavePoseOf(MainCameraTransform());
}

void ViewerCamera::SavePoseOf(NuvraEngine::Transform* camera)
{
    if (camera == nullptr)
        return;
    // Position and angles are read and written through matching accessors, so a restore needs no
    // conversion between spaces.
    StartPosition = camera->get_position();
    StartAngles = camera->get_eulerAngles();
}

void ViewerCamera::ResetMouse()
{
    // Without this the first frame's difference would be measured from a zero position and could
    // jerk the view.
    LastMouse = NuvraEngine::Input::get_mousePosition();
}

void ViewerCamera::ResetPose()
{
    ResetPoseOf(MainCameraTransform());
}

void ViewerCamera::ResetPoseOf(NuvraEngine::Transform* camera)
{
    if (camera == nullptr)
        return;
    camera->set_position(StartPosition);
    camera->set_eulerAngles(StartAngles);
}

void ViewerCamera::Update()
{
    ViewerInput input;
    input.mouse = NuvraEngine::Input::get_mousePosition();
    // Down and Up are true just for the frame of the change, GetMouseButton for as long as the
    // button is held. That is why they are sampled here once a frame. Button 0 is left, 1 right, 2
    // middle.
    input.leftPressed = NuvraEngine::Input::GetMouseButtonDown(0);
    input.leftReleased = NuvraEngine::Input::GetMouseButtonUp(0);
    input.rightHeld = NuvraEngine::Input::GetMouseButton(1);
    input.middleHeld = NuvraEngine::Input::GetMouseButton(2);
    input.leftArrow = NuvraEngine::Input::GetKey(kLeftArrowKey);
    input.rightArrow = NuvraEngine::Input::GetKey(kRightArrowKey);
    input.upArrow = NuvraEngine::Input::GetKey(kUpArrowKey);
    input.downArrow = NuvraEngine::Input::GetKey(kDownArrowKey);
    input.resetPressed = NuvraEngine::Input::GetKeyDown(kResetKey);
    input.scroll = NuvraEngine::Input::GetAxis(System::String::NewUtf8(kScrollAxis));
    Advance(input, NuvraEngine::Time::get_deltaTime(), MainCameraTransform());
}

// The order matters: input changes the velocities, a reset moves the camera, the velocities are
// applied, the position is clamped, and damping comes last, so new input acts at full strength in
// its own frame.
void ViewerCamera::Advance(const ViewerInput& input, float dt, NuvraEngine::Transform* camera)
{
    const Vector3 delta = input.mouse - LastMouse;
    // The panel is tested only at the press, so a drag begun outside may cross it without ending.
    if (Dragging)
    {
        if (input.leftReleased)
            Dragging = false;
    }
    else if (input.leftPressed && !InsidePanel(input.mouse))
    {
        Dragging = true;
    }

    // The clamp bounds what one frame adds, not the total: with the defaults 10 pixels add 30,
    // while 20 pixels would give 60 and add 50. A drag takes precedence over lifting.
    if (Dragging)
        Spin.y += std::clamp(delta.x * SpinFactor, -SpinLimit, SpinLimit);
    else if (input.middleHeld || input.rightHeld)
        Move.y += std::clamp(-delta.y * LiftFactor, -LiftLimit, LiftLimit);

    // Added after the drag clamp, so SpinLimit does not bound it. With both arrows held, left
    // wins.
    if (input.leftArrow)
        Spin.y += kArrowSpin;
    else if (input.rightArrow)
        Spin.y -= kArrowSpin;
    if (input.upArrow)
        Zoom += 1.0f;
    else if (input.downArrow)
        Zoom -= 1.0f;

    // Only the camera's pose is restored; the velocities stay, so what is left of them moves it on
    // from there in this same frame.
    if (input.resetPressed)
        ResetPoseOf(camera);

    if (camera != nullptr)
    {
        // Past 60 degrees down or up the spin that would tip it further stops.
        const float pitch = camera->get_localEulerAngles().x;
        // The angle is compared on a 0 to 360 scale, so a tilt the other way shows as a large
        // number: 290 stands for -70.
        if ((pitch >= 60.0f && pitch < 180.0f && Spin.y > 0.0f) || (pitch > 180.0f && pitch <= 300.0f && Spin.y < 0.0f))
            Spin.y = 0.0f;
    }
    if (Pivot != nullptr)
        Pivot->Rotate(Vector3{-Spin.x * dt, -Spin.y * dt, -Spin.z * dt}, NuvraEngine::Space::World);
    // Here the total is clamped, arrows included. A scroll of 0.1 adds 4 with the default factor.
    Zoom = std::clamp(Zoom + input.scroll * ZoomFactor, -ZoomLimit, ZoomLimit);
    if (camera != nullptr)
    {
        camera->Translate(Vector3{Move.x * dt, Move.y * dt, Move.z * dt}, NuvraEngine::Space::World);
        camera->Translate(Vector3{0.0f, 0.0f, Zoom * dt}, NuvraEngine::Space::World);
        // The position is read back after both moves so that the limits apply to their sum; x is
        // left free. From z -0.7, a Zoom of 30 over 0.02 s gives -0.1, which is brought back to
        // -0.6.
        Vector3 position = camera->get_position();
        if (position.y > kMaxY)
            position.y = kMaxY;
        else if (position.y < kMinY)
            position.y = kMinY;
        if (position.z < kMinZ)
            position.z = kMinZ;
        else if (position.z > kMaxZ)
            position.z = kMaxZ;
        camera->set_position(position);
    }

    // At 0.02 s, t is 8 x 0.02 = 0.16, so a spin of 50 drops to 42. From 0.125 s upward t is held
    // at 1, which ends the motion in one frame instead of overshooting past zero.
    const float t = std::clamp(Damping * dt, 0.0f, 1.0f);
    const Vector3 zero{};
    Spin = Vector3::Lerp(Spin, zero, t);
    Move = Vector3::Lerp(Move, zero, t);
    Spare = Vector3::Lerp(Spare, zero, t);
    Zoom = Zoom + (0.0f - Zoom) * t;
    LastMouse = input.mouse;
}

void ViewerCamera::RegisterClass(Runtime::ClassBuilder<ViewerCamera>& builder)
{
    builder.Field("SpinFactor", &ViewerCamera::SpinFactor);
    builder.Field("SpinLimit", &ViewerCamera::SpinLimit);
    builder.Field("LiftFactor", &ViewerCamera::LiftFactor);
    builder.Field("LiftLimit", &ViewerCamera::LiftLimit);
    builder.Field("ZoomFactor", &ViewerCamera::ZoomFactor);
    builder.Field("ZoomLimit", &ViewerCamera::ZoomLimit);
    builder.Field("Damping", &ViewerCamera::Damping);
    builder.Field("Pivot", &ViewerCamera::Pivot);
    builder.Field("LastMouse", &ViewerCamera::LastMouse);
    builder.Field("Spin", &ViewerCamera::Spin);
    builder.Field("Move", &ViewerCamera::Move);
    builder.Field("Spare", &ViewerCamera::Spare);
    builder.Field("Zoom", &ViewerCamera::Zoom);
    builder.Field("StartPosition", &ViewerCamera::StartPosition);
    builder.Field("StartAngles", &ViewerCamera::StartAngles);
    builder.Field("Dragging", &ViewerCamera::Dragging);
    builder.Method<&ViewerCamera::Start>("Start");
    builder.Method<&ViewerCamera::Update>("Update");
}

void RegisterViewerClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::OpenImage("NuvraGameScript.dll");
    // ViewerCamera is registered first and serves as the marker for the whole group, so a repeated
    // call registers nothing twice.
    if (Runtime::MetadataRegistry::FindClass(game, "", "ViewerCamera") != nullptr)
        return;
    Runtime::RegisterClass<ViewerCamera, NuvraEngine::MonoBehaviour>(game, "", "ViewerCamera");
    Runtime::RegisterClass<ShaderViewerPanel, NuvraEngine::MonoBehaviour>(game, "", "ShaderViewerPanel");
    Runtime::RegisterClass<PersistentListenerDisabler, NuvraEngine::MonoBehaviour>(game, "", "PersistentListenerDisabler");
    Runtime::RegisterClass<AnimatorStateToggle, NuvraEngine::MonoBehaviour>(game, "", "AnimatorStateToggle");
    Runtime::RegisterClass<AnimatorEventScene, NuvraEngine::MonoBehaviour>(game, "", "AnimatorEventScene");
    // Its parent is AnimatorEventScene, not MonoBehaviour, and that class is already registered by
    // this point.
    Runtime::RegisterClass<DelayedAnimatorEventScene, AnimatorEventScene>(game, "", "DelayedAnimatorEventScene");
}
