/*
 * Moves the player's character in two ways. Update turns a held mouse button into a floating
 * joystick: a press sets its origin, a drag past a threshold moves the character relative to the
 * camera, and a release hides the images again. HandleTaps casts a ray through new touches and
 * clicks and either sends the main actor to the point hit or interacts with a character. The drag
 * flag is static, so all instances share it. The free functions at the end connect the scene
 * manager's camera hooks to the main camera's rig.
 */
#include "game/world/actors/PlayerMoveController.h"

#include "engine/scripting/api/animation/Animator.h"
#include "game/world/actors/BattleCamera.h"
#include "game/world/actors/FollowCamera.h"
#include "game/world/actors/IntroStaging.h"
#include "game/features/scene/SceneMgr.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/physics/Physics.h"
#include "engine/ui/events/EventSystem.h"
#include "game/script/EventScriptMgr.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/ui/UIUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/ScriptInteraction.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <vector>

using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

namespace
{
bool EventScriptRunning()
{
    return EventScriptMgr::HasInstance() && EventScriptMgr::get_Instance()->IsRunning();
}

// Only a selected object on the UI layer counts; a selection on another layer does not block taps
// on the world.
bool UISelected()
{
    NuvraEngine::UI::EventSystem* events = NuvraEngine::UI::EventSystem::get_current();
    if (!NuvraEngine::Object::op_Implicit(events))
        return false;
    NuvraEngine::GameObject* selected = events->get_currentSelectedGameObject();
    return NuvraEngine::Object::op_Implicit(selected) && selected->get_layer() == PlayerMoveController::kUILayer;
}

// Whether the pointer (a touch's id, or -1 for the mouse) rests on a raycast target of the UI: the
// event system took that press, the world does not.
bool OverUI(int32_t pointerId)
{
    NuvraEngine::UI::EventSystem* events = NuvraEngine::UI::EventSystem::get_current();
    return NuvraEngine::Object::op_Implicit(events) && events->IsPointerOverGameObject(pointerId);
}

// The same for the mouse or any finger down (the click a touch stands for).
bool AnyPointerOverUI()
{
    // The mouse has the fixed id -1, while fingers are known by their touch identifier, so each
    // one down has to be asked for separately.
    if (OverUI(-1))
        return true;
    for (int32_t i = 0; i < NuvraEngine::Input::get_touchCount(); ++i)
        if (OverUI(NuvraEngine::Input::GetTouch(i).get_identifier()))
            return true;
    return false;
}

bool InBattle()
{
    return BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsInBattle();
}

// Whether the object carries the tag (a tag the project does not define: no object carries it).
bool HasTag(NuvraEngine::GameObject* object, const char* tag)
{
    try
    {
        return object->CompareTag(System::String::NewUtf8(tag));
    }
    catch (System::Exception*)
    {
        return false;
    }
}

// Every hit of the camera's ray through the screen point (all layers but 2), nearest first.
std::vector<NuvraEngine::RaycastHit> OrderedHits(NuvraEngine::Camera* camera, Vector3 screenPoint)
{
    const NuvraEngine::Ray ray = camera->ScreenPointToRay(screenPoint);
    // As a layer mask -5 is ~4: every bit set except bit 2.
    System::ArrayOf<NuvraEngine::RaycastHit>* hits = NuvraEngine::Physics::RaycastAll(ray, NuvraEngine::Physics::kInfinity, -5);
    std::vector<NuvraEngine::RaycastHit> ordered(hits->begin(), hits->end());
    // RaycastAll promises no order, and the callers rely on the nearest hit coming first. The
    // stable sort leaves hits at equal distance in the order they were returned.
    std::stable_sort(ordered.begin(), ordered.end(), [](const NuvraEngine::RaycastHit& a, const NuvraEngine::RaycastHit& b) {
        return a.get_distance() < b.get_distance();
    });
    return ordered;
}
} // namespace

PlayerMoveController::PlayerMoveController()
{
    const float width = static_cast<float>(NuvraEngine::Screen::get_width());
    const float height = static_cast<float>(NuvraEngine::Screen::get_height());
    // Sizes are given for a screen 1024 pixels wide and scale with the width: at 2048 the radius
    // is 140 and the margin 160.
    joystickRadius = width / 1024.0f * 70.0f;
    margin = width / 1024.0f * 80.0f;
    screenCentre = Vector2{width * 0.5f, height * 0.5f};
}

void PlayerMoveController::SetJoystick(NuvraEngine::GameObject* base, NuvraEngine::GameObject* knob)
{
    joystickBase = base;
    joystickKnob = knob;
}

void PlayerMoveController::Start()
{
    // A camera assigned beforehand is kept; only without one is the main camera searched for a
    // follower.
    if (!NuvraEngine::Object::op_Implicit(followCamera))
    {
        NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
        followCamera = NuvraEngine::Object::op_Implicit(camera) ? camera->GetComponent<FollowCamera>() : nullptr;
    }
    if (NuvraEngine::Object::op_Implicit(followCamera))
        followCamera->SetTarget(get_CachedTransform());
    NuvraEngine::GameObject* joystick = NuvraEngine::GameObject::Find(System::String::NewUtf8(kJoystickName));
    if (NuvraEngine::Object::op_Implicit(joystick))
        SetJoystick(UIUtil::FindChildByName(joystick, System::String::NewUtf8(kBaseName)),
                    UIUtil::FindChildByName(joystick, System::String::NewUtf8(kKnobName)));
    animator = get_CachedGameObject()->GetComponentInChildren<NuvraEngine::Animator>();
    controller = get_CachedGameObject()->AddComponent<NuvraEngine::CharacterController>();
    if (NuvraEngine::Object::op_Implicit(controller))
    {
        // The capsule reaches from 1.45 - 1.4 = 0.05 to 1.45 + 1.4 = 2.85 above the object's
        // origin, so its bottom starts just clear of the ground. Height and centre have to change
        // together to keep that gap.
        controller->set_center(Vector3{0.0f, 1.45f, 0.0f});
        controller->set_radius(0.5f);
        controller->set_height(2.8f);
    }
    pressed = false;
    // The flag is static and may still be set by an earlier instance; clearing it before the
    // refresh hides the joystick images.
    s_Dragging = false;
    RefreshJoystick();
    MarkWalkableLayer();
}

// Moves each tagged object under the walkable root to the walkable layer, inactive ones included.
// It works on what exists at the time of the call, so objects added under the root later keep
// their own layer.
void PlayerMoveController::MarkWalkableLayer()
{
    NuvraEngine::GameObject* root = NuvraEngine::GameObject::Find(System::String::NewUtf8(kWalkableRootName));
    if (!NuvraEngine::Object::op_Implicit(root))
        return;
    System::String* tag = System::String::NewUtf8(kWalkableTag);
    System::ArrayOf<NuvraEngine::Transform*>* transforms = root->GetComponentsInChildren<NuvraEngine::Transform>(true);
    for (NuvraEngine::Transform* transform : *transforms)
        if (transform->CompareTag(tag))
            transform->get_gameObject()->set_layer(kWalkableLayer);
}

// Does nothing without an animator, so presses and releases need no check of their own.
void PlayerMoveController::SetSpeedParameter(float value)
{
    if (NuvraEngine::Object::op_Implicit(animator))
        animator->SetFloatID(NuvraEngine::Animator::StringToHash(System::String::NewUtf8(kSpeedParameter)), value);
}

void PlayerMoveController::Update()
{
    const Vector3 pointer = NuvraEngine::Input::get_mousePosition();
    if (NuvraEngine::Input::GetMouseButtonDown(0))
    {
        NuvraEngine::UI::EventSystem* events = NuvraEngine::UI::EventSystem::get_current();
        // A press that begins on the UI returns before OnPress. With pressed still false, the
        // frames in which the button stays down do not drag the character either.
        if (NuvraEngine::Object::op_Implicit(events) && events->IsPointerOverGameObject())
            return;
        if (!pressed)
            OnPress(pointer.x, pointer.y);
    }
    else if (NuvraEngine::Input::GetMouseButton(0))
    {
        // Dragging starts in the frame after the press at the earliest, because the press frame
        // takes the first branch. Holding the button also turns camera following back on, even
        // before the drag threshold is reached, which ends a stop such as the one the intro
        // staging sets.
        if (pressed)
        {
            if (NuvraEngine::Object::op_Implicit(followCamera))
                followCamera->SetFollowing(true);
            OnDrag(pointer.x, pointer.y);
        }
    }
    else if (NuvraEngine::Input::GetMouseButtonUp(0))
        OnRelease();
    // Comes after the press, drag and release handling so that the images show this frame's state.
    RefreshJoystick();
}

void PlayerMoveController::OnPress(float x, float y)
{
    pressed = true;
    origin = Vector2{x, y};
    s_Dragging = false;
    // The animator gets its moving value at the press itself, before any drag has moved the
    // character; OnRelease sets it back to 0.
    SetSpeedParameter(8.0f);
}

void PlayerMoveController::OnDrag(float x, float y)
{
    touch = Vector2{x, y};
    // Without a distance between finger and origin there is no direction to move in.
    if (touch == origin)
        return;
    const Vector2 delta = touch - origin;
    // The threshold only guards the start of a drag; once dragging, the smallest offset counts.
    // Comparing squares avoids a square root: with a threshold of 5, an offset of (3, 3) gives 18
    // < 25 and is ignored.
    if (!s_Dragging && delta.sqrMagnitude() < dragThreshold * dragThreshold)
        return;
    // The origin trails the finger at no more than the radius. With radius 70, origin (200, 200)
    // and touch (300, 200), the origin moves to (230, 200). The offset passed to Move was taken
    // before this shift.
    origin = touch + Vector2::ClampMagnitude(origin - touch, joystickRadius);
    const float width = static_cast<float>(NuvraEngine::Screen::get_width());
    const float height = static_cast<float>(NuvraEngine::Screen::get_height());
    // Keeps the joystick's base inside the screen: at width 1024 and margin 80, x stays within 80
    // to 944. std::clamp needs the lower bound to be no greater than the upper, so the margin may
    // be at most half of either side.
    origin.x = std::clamp(origin.x, margin, width - margin);
    origin.y = std::clamp(origin.y, margin, height - margin);
    Move(delta.y, delta.x);
    s_Dragging = true;
}

void PlayerMoveController::OnRelease()
{
    pressed = false;
    s_Dragging = false;
    SetSpeedParameter(0.0f);
}

void PlayerMoveController::RefreshJoystick()
{
    for (NuvraEngine::GameObject* image : {joystickBase, joystickKnob})
        if (NuvraEngine::Object::op_Implicit(image))
            image->SetActive(s_Dragging);
    if (!s_Dragging)
        return;
    // Input positions count from the screen's corner and the images from its centre. On a 1024 x
    // 768 screen an origin of (230, 200) becomes (-282, -184).
    const Vector2 base = origin - screenCentre;
    // The clamp is still needed after OnDrag, because holding the origin inside the margins can
    // leave the finger farther away than the radius.
    const Vector2 knob = base + Vector2::ClampMagnitude(touch - origin, joystickRadius);
    if (NuvraEngine::Object::op_Implicit(joystickBase))
        joystickBase->get_transform()->set_localPosition(Vector3{base.x, base.y, 0.0f});
    if (NuvraEngine::Object::op_Implicit(joystickKnob))
        joystickKnob->get_transform()->set_localPosition(Vector3{knob.x, knob.y, 0.0f});
}

// Takes a direction in camera terms, forward and sideways. Only the ratio of the two matters: the
// direction is normalized, so a longer or a diagonal drag is no faster.
void PlayerMoveController::Move(float forward, float side)
{
    if (forward == 0.0f && side == 0.0f)
        return;
    NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
    if (!NuvraEngine::Object::op_Implicit(camera))
        return;
    const Vector3 f = camera->get_transform()->TransformDirection(Vector3::forward());
    // Dropping y keeps the camera's tilt out of the walk; normalizing makes up for the length lost
    // by it.
    const Vector3 flat = Vector3::Normalize(Vector3{f.x, 0.0f, f.z});
    // A quarter turn of the flat forward vector: (0, 0, 1) gives (1, 0, 0).
    const Vector3 right{flat.z, 0.0f, -flat.x};
    moveDirection = Vector3::Normalize(right * side + flat * forward);
    NuvraEngine::Transform* transform = get_CachedTransform();
    const float radius = NuvraEngine::Object::op_Implicit(controller) ? controller->get_radius() : 0.0f;
    // Puts the character on the ground at its present place before the step, since the step itself
    // is purely horizontal. Without a controller the search radius is 0 and no step follows, but
    // the character still turns.
    transform->set_position(GameUtil::GetHighestGroundAround(transform->get_position(), radius));
    const float deltaTime = NuvraEngine::Time::get_deltaTime();
    if (NuvraEngine::Object::op_Implicit(controller))
        controller->Move(moveDirection * moveSpeed * deltaTime);
    // Turns by a share of the remaining rotation each frame: a turnSpeed of 10 at 0.02 seconds
    // covers a fifth of it, so the turn slows as it nears the direction.
    transform->set_rotation(NuvraEngine::Quaternion::Lerp(transform->get_rotation(),
                                                          NuvraEngine::Quaternion::LookRotation(moveDirection),
                                                          turnSpeed * deltaTime));
}

void PlayerMoveController::HandleTaps()
{
    HandleTouches();
    HandleClick();
}

void PlayerMoveController::HandleTouches()
{
    const int32_t count = NuvraEngine::Input::get_touchCount();
    // A selected UI object or a running event script blocks all touches, whereas HandleClick still
    // allows walking during a script.
    if (count == 0 || UISelected() || EventScriptRunning())
        return;
    NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
    if (!NuvraEngine::Object::op_Implicit(camera) || !SceneActorMgr::HasInstance())
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        const NuvraEngine::Touch touchNow = NuvraEngine::Input::GetTouch(i);
        // Phase 0 is the beginning of a touch, so a finger that rests or slides gives no further
        // orders.
        if (touchNow.get_phase() != 0 || OverUI(touchNow.get_identifier()))
            continue;
        const Vector2 at = touchNow.get_position();
        for (const NuvraEngine::RaycastHit& hit : OrderedHits(camera, Vector3{at.x, at.y, 0.0f}))
        {
            // Trigger volumes are passed over; the nearest solid hit decides, whatever its tag,
            // and the break ends the search for this finger.
            if (hit.get_collider() == nullptr || hit.get_collider()->get_isTrigger())
                continue;
            SceneActorMgr::get_Instance()->GetMainActor()->MoveTo(false, false, hit.get_point().x, hit.get_point().z);
            break;
        }
    }
}

void PlayerMoveController::HandleClick()
{
    if (!NuvraEngine::Input::GetMouseButtonDown(0) || InBattle() || UISelected() || AnyPointerOverUI())
        return;
    NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
    if (!NuvraEngine::Object::op_Implicit(camera) || !SceneActorMgr::HasInstance())
        return;
    SceneActor* actor = SceneActorMgr::get_Instance()->GetMainActor();
    // Read once before the loop, so every hit of this click is judged by the same answer even if
    // an interaction starts a script.
    const bool scriptRunning = EventScriptRunning();
    // Blocks further walk orders once one hit has been used. The loop itself goes on, so a
    // character within reach farther along the ray can still be spoken to.
    bool moved = false;
    for (const NuvraEngine::RaycastHit& hit : OrderedHits(camera, NuvraEngine::Input::get_mousePosition()))
    {
        NuvraEngine::Collider* collider = hit.get_collider();
        if (collider == nullptr)
            continue;
        NuvraEngine::GameObject* object = collider->get_gameObject();
        // Characters are tested before the trigger check below, so a character whose collider is a
        // trigger can be clicked too.
        if (!scriptRunning && HasTag(object, SceneNpc::kCharacterTag))
        {
            // Measured between the character and the actor in all three dimensions, not to the
            // point that was clicked.
            const float distance = Vector3::Distance(object->get_transform()->get_position(), actor->GetPosition());
            if (distance <= kInteractDistance)
            {
                // The interaction keeps the actor where it is: the ground behind the character
                // does not draw it.
                if (SceneNpc* npc = object->GetComponent<SceneNpc>())
                {
                    npc->Interact(actor->GetModelObject());
                    moved = true;
                }
            }
            else if (!moved)
            {
                // Too far away to interact: the click becomes a walk towards the character, and
                // interacting takes another click from nearby.
                actor->MoveTo(false, false, hit.get_point().x, hit.get_point().z);
                moved = true;
                continue;
            }
        }
        if (collider->get_isTrigger())
            continue;
        // Unlike a touch, a click walks only to ground with the walkable tag; other solid hits are
        // passed over and the search continues behind them.
        if (!moved && HasTag(object, kWalkableTag))
        {
            actor->MoveTo(false, false, hit.get_point().x, hit.get_point().z);
            moved = true;
        }
    }
}

void PlayerMoveController::RegisterClass(Runtime::ClassBuilder<PlayerMoveController>& builder)
{
    builder.Field("followCamera", &PlayerMoveController::followCamera, Runtime::kFieldPublic);
    builder.Field("joystickBase", &PlayerMoveController::joystickBase);
    builder.Field("joystickKnob", &PlayerMoveController::joystickKnob);
    builder.Field("pressed", &PlayerMoveController::pressed);
    builder.Field("joystickRadius", &PlayerMoveController::joystickRadius);
    builder.Field("margin", &PlayerMoveController::margin);
    builder.Field("screenCentre", &PlayerMoveController::screenCentre);
    builder.Field("origin", &PlayerMoveController::origin);
    builder.Field("touch", &PlayerMoveController::touch);
    builder.Field("dragThreshold", &PlayerMoveController::dragThreshold);
    builder.Field("moveSpeed", &PlayerMoveController::moveSpeed);
    builder.Field("turnSpeed", &PlayerMoveController::turnSpeed);
    builder.Field("moveDirection", &PlayerMoveController::moveDirection);
    builder.Field("controller", &PlayerMoveController::controller);
    builder.Field("animator", &PlayerMoveController::animator);
    builder.Method<&PlayerMoveController::Start>("Start");
    builder.Method<&PlayerMoveController::Update>("Update");
    builder.Method<&PlayerMoveController::LateUpdate>("LateUpdate");
}

// Does nothing when there is no main rig, as do the two functions below. The rig is looked up at
// each call, so none of them holds a pointer to a rig that has been replaced.
void SetMainCameraFollowing(bool following)
{
    if (FollowCamera* rig = FollowCamera::GetMainRig())
        rig->SetFollowing(following);
}

void SetMainCameraFollowTarget(NuvraEngine::Transform* target)
{
    if (FollowCamera* rig = FollowCamera::GetMainRig())
        rig->SetTarget(target);
}

void SetMainCameraCullingLayer(int32_t layer)
{
    if (FollowCamera* rig = FollowCamera::GetMainRig())
        rig->SetCullingLayer(layer);
}

void RegisterPlayerMoveClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<PlayerMoveController, CachedBehaviour>(game, "", "PlayerMoveController");
    Runtime::RegisterClass<FollowCamera, CachedBehaviour>(game, "", "FollowCamera");
    IntroStaging::Install();
    // The scene manager's camera placements go to the main camera's rig.
    SceneWorldHooks hooks = SceneMgr::GetWorldHooks();
    // The hooks were read first and are written back whole, so entries not assigned here keep
    // their values. A fresh set of hooks would drop them.
    hooks.placeCamera = [](const SceneCameraPlacement& placement) {
        FollowCamera* rig = FollowCamera::GetMainRig();
        if (rig != nullptr)
            rig->ApplyPlacement(placement);
        // The battle camera moves the same rig.
        BattleCamera::Attach(rig);
    };
    // The staged scenes' camera commands go to the same rig.
    hooks.setCameraFollowing = &SetMainCameraFollowing;
    hooks.setCameraCullingLayer = &SetMainCameraCullingLayer;
    hooks.setCameraFollowTarget = &SetMainCameraFollowTarget;
    hooks.restoreCameraCullingMask = [] {
        if (FollowCamera* rig = FollowCamera::GetMainRig())
            rig->RestoreCullingMask();
    };
    hooks.snapCameraToTarget = [] {
        if (FollowCamera* rig = FollowCamera::GetMainRig())
            rig->SnapToTarget();
    };
    SceneMgr::SetWorldHooks(hooks);
    // The scene manager points the main camera's follower (when it has one) at the main actor.
    SceneMgr::SetFollowCameraSink([](NuvraEngine::Transform* target) {
        NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
        if (!NuvraEngine::Object::op_Implicit(camera))
            return;
        if (FollowCamera* follower = camera->GetComponent<FollowCamera>(); NuvraEngine::Object::op_Implicit(follower))
            follower->SetTarget(target);
    });
}
