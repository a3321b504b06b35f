// PlayerMoveController: moves the player's character in the world scene with a floating
// on-screen joystick: a press anywhere outside the UI sets the joystick's origin; once the drag
// has gone 30 pixels (squared distance 900) the joystick engages: the base follows the finger at
// most the joystick radius (screen width / 1024 x 70) behind it, kept the margin (screen width /
// 1024 x 80) inside the screen, the knob sits at the finger (at most the radius from the base),
// and the character walks relative to the camera's flattened view: forward = the drag's y, side =
// its x, at 8 units a second, put on the walkable ground (layer 30) and turned toward its walk.
// A release hides the joystick and sets the move-speed parameter of the animator back to 0.
// Screen sizes are taken at construction.
//
// The follow camera (the scene's, else the main camera's FollowCamera) follows this object from the
// start step on, once a drag is held.
//
// HandleTaps (every frame after Update): first the touches: a touch that begins (not over the UI
// layer's selection nor on a raycast target of the UI, no event script running) sends the
// scene's main actor to the nearest non-trigger point its ray hits (SceneActor::MoveTo, both mode
// flags off). Then a click (button 0 went down; nothing during a battle, over the UI layer's
// selection or while the mouse or a finger rests on a raycast target of the UI): along the ray,
// nearest first, a character (tag "Npc"; not while an event script runs) at most 3 units from the
// main actor starts its interaction (SceneNpc::Interact with the main actor's model), a farther
// one draws the main actor to the hit point; a trigger is passed over; walkable ground draws it
// there. The actor moves at most once a click, while every near character on the ray interacts;
// a near character's interaction keeps it in its place.
//
// Fixed names: the joystick object "Joystick" with the children "Base" and "Knob", the animator
// parameter "MoveSpeed", the walkable root "Walkable" and its ground tag "Ground". A script
// component over the cached component base; main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class Animator;
class CharacterController;
class Component;
class GameObject;
class Transform;
} // namespace NuvraEngine

class FollowCamera;

class PlayerMoveController final : public CachedBehaviour
{
public:
    static constexpr float kDragThreshold = 30.0f;
    static constexpr float kMoveSpeed = 8.0f;
    static constexpr float kTurnSpeed = 20.0f;
    static constexpr int32_t kWalkableLayer = 30;
    static constexpr int32_t kUILayer = 5;
    static constexpr float kInteractDistance = 3.0f;
    static constexpr char kJoystickName[] = "Joystick";
    static constexpr char kBaseName[] = "Base";
    static constexpr char kKnobName[] = "Knob";
    static constexpr char kSpeedParameter[] = "MoveSpeed";
    static constexpr char kWalkableRootName[] = "Walkable";
    static constexpr char kWalkableTag[] = "Ground";

    PlayerMoveController();

    void Start();
    void Update();
    void LateUpdate() { HandleTaps(); }
    void HandleTaps();
    void HandleTouches();
    void HandleClick();
    static void MarkWalkableLayer();

    void OnPress(float x, float y);
    void OnDrag(float x, float y);
    void OnRelease();
    void RefreshJoystick();
    void Move(float forward, float side);

    static bool IsDragging() { return s_Dragging; }
    bool IsPressed() const { return pressed; }
    NuvraEngine::Vector2 GetOrigin() const { return origin; }
    NuvraEngine::Vector2 GetTouchPosition() const { return touch; }
    float GetJoystickRadius() const { return joystickRadius; }
    float GetMargin() const { return margin; }
    NuvraEngine::Vector3 GetMoveDirection() const { return moveDirection; }
    void SetJoystick(NuvraEngine::GameObject* base, NuvraEngine::GameObject* knob);
    NuvraEngine::CharacterController* GetController() const { return controller; }
    void SetFollowCamera(FollowCamera* value) { followCamera = value; }
    FollowCamera* GetFollowCamera() const { return followCamera; }

    static void RegisterClass(Runtime::ClassBuilder<PlayerMoveController>& builder);

private:
    void SetSpeedParameter(float value);

    FollowCamera* followCamera = nullptr;
    NuvraEngine::GameObject* joystickBase = nullptr;
    NuvraEngine::GameObject* joystickKnob = nullptr;
    bool pressed = false;
    float joystickRadius = 0.0f;
    float margin = 0.0f;
    NuvraEngine::Vector2 screenCentre{};
    NuvraEngine::Vector2 origin{};
    NuvraEngine::Vector2 touch{};
    float dragThreshold = kDragThreshold;
    float moveSpeed = kMoveSpeed;
    float turnSpeed = kTurnSpeed;
    NuvraEngine::Vector3 moveDirection{};
    NuvraEngine::CharacterController* controller = nullptr;
    NuvraEngine::Animator* animator = nullptr;

    static inline bool s_Dragging = false;
};

// Registers the player's movement controller in the game's assembly; later calls do nothing.
void RegisterPlayerMoveClasses();
// The staged scenes' camera commands (the scene manager's world hooks, installed by the
// registration) on the main camera's rig, the follower on the camera or above it; nothing
// without one.
void SetMainCameraFollowing(bool following);
void SetMainCameraCullingLayer(int32_t layer);
// The main camera's rig follows the transform (a show's command 6); without a rig nothing.
void SetMainCameraFollowTarget(NuvraEngine::Transform* target);
