// ActorBody: the script component that stands for one scene actor in the 3D scene: a capsule
// character controller driven once per frame, a queue of waypoints filled with one straight
// target or with a path of the pathfinding kit, direct steering, gravity and jumps, ground snapping
// when falling, turning at a fixed rate, target orders that report arrival through a callback,
// following another object, and instant placement.
//
// Move orders (MoveTo): ignored while a path request is outstanding or cancelled but not yet
// answered; ignored for the target of the last order within 1 s of it; ignored (unless forced)
// for a point closer than sqrt(0.2) horizontally. A path order without an active pathfinding
// instance does nothing; otherwise the body's Seeker is asked for a path and the answer (on a
// later frame) fills the waypoints: an answer with the error flag leaves the body standing, an
// answer after ClearPath (so after Stop, ResetForReuse or a pooled reuse) is dropped, and so is
// one that arrives after the body was destroyed.
//
// Per frame (Update): the follow step, then the walk: waypoints closer than 0.4 are passed,
// speed = min(distance to the waypoint, 1) x moveSpeed, gravity and jumps integrate the vertical
// speed, a fall faster than the gravity (20) puts the body on the ground (GameUtil's ground probe at
// the controller's radius), the controller moves, and the body turns toward its walk (or a
// pending look) by turnRate x frame time, keeping only its yaw. Direct steering lasts one frame.
// While the mover does not drive the body (SetMoverDrives(false): a show's tween moves it), the
// frame's step neither moves, grounds, turns nor re-places the transform and follows nothing; the
// orders given keep their waypoints and are walked once the mover drives again, from where the
// transform then stands.
//
// Set-up (CreateObject, SetCollider, SetRadius, SitOnRadius, CreateHeadAnchor, SetInfo,
// ResetForReuse): the capsule is sized from the info (height at least the controller's step
// offset, radius min(info radius, height / 2), centre at half the height) and the avoidance
// radius kept at the info radius + 0.2. The head label (CreateHeadLabel, from the label pool:
// the overlay window's while it is loaded, the body its bar owner) follows the body at the end
// of each frame unless labelHidden is set, shows what Talk says and goes back to its pool on
// ResetForReuse.
//
// The character model (a component of the model classes, which live above the bodies and
// install ModelParts): CreateObject adds it and BindOwnParts finds or adds it on a copy.
// LoadModel (visible, labelKind) is the unstarted routine the body loader starts when the pool
// hands a body out: it starts the inner routine and waits for it, then takes the info's move
// speed (8.0 without an info); the inner routine ends at once without an info, else sizes the
// collider from the info's height, starts the model's load (the body's transform, the info, the
// trigger flag as load argument, the frozen flag, visible) and waits for it, then makes the head
// label and takes the info's id. A step that finds the body reset since the routine was made
// (ResetForReuse) or destroyed ends the routine with nothing done. Without model parts the
// routine loads no model and runs to its end in the step that starts it. The model's move-speed
// parameter takes moveSpeed after each walk step while waypoints are left (else the speed), 0
// on Stop; Idle ends in the model's idle state.
//
// Placement mode 1 prepares the body's afterimage (AfterimageParts, installed by the afterimage
// classes: made, or restarted, with interval 1, hold 0.2, fade 0.8, white) and every placement
// stops its snapshots. PrepareModel puts the loaded model's renderer object on kModelLayer and
// binds its BodyWatch to the body (the scene actor runs it when the body arrives). SetInfo
// reloads a model the body loaded for the new info (RefreshFromInfo). ResetForReuse also clears
// the trigger flag, destroys the extra component's object and the afterimage's, releases the
// model the body loaded (a scene object's host keeps the model it loaded itself for its next
// use) and forgets the bound object, the model's body watch and the pending-load mark.
// GetShownBody: the body of the bound object (an IActorAttachment) when one is bound, else
// this body. SameMapPoint heads for another map through the link point of the data tables' route
// from the current map toward it (no route: the origin). Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/ActorBarElement.h"
#include "game/world/scene/ActorBodyBase.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

namespace NuvraEngine
{
class CharacterController;
class Component;
class GameObject;
class Transform;
} // namespace NuvraEngine

namespace Pathfinding
{
class Path;
class Seeker;
} // namespace Pathfinding

namespace System::Collections
{
class IEnumerator;
namespace Generic
{
template <class T>
class Queue;
}
} // namespace System::Collections

class ActorInfo;
class BodyWatch;
class CoroutineEx;
class HeadLabel;

namespace System
{
class String;
}
class ArrivalCallback;

class ActorBody final : public ActorBodyBase, public ActorBarOwner
{
public:
    static constexpr float kDefaultMoveSpeed = 8.0f;
    static constexpr float kRepeatBlockSeconds = 1.0f;
    static constexpr float kMinMoveSquared = 0.2f;
    static constexpr float kFollowTeleportDistance = 8.0f;
    static constexpr float kFollowWalkDistance = 2.0f;
    static constexpr float kFollowFraction = 0.7f;
    static constexpr uint32_t kNoFacing = 360000;
    static constexpr char kObjectName[] = "ActorBody";
    static constexpr char kHeadAnchorName[] = "HeadAnchor";

    static constexpr uint8_t kNoPathRequest = 0;
    static constexpr uint8_t kPathRequested = 1;
    static constexpr uint8_t kPathCancelled = 2;

    ActorBody() {}

    // What the model classes install: attach finds the model component on the object or adds
    // it, find only finds it; load answers the unstarted routine that loads the info into it (parent, info, load
    // argument, frozen, visible; null: nothing to load); release hands its model back.
    struct ModelParts
    {
        CachedBehaviour* (*attach)(NuvraEngine::GameObject* object);
        CachedBehaviour* (*find)(NuvraEngine::GameObject* object);
        System::Collections::IEnumerator* (*load)(CachedBehaviour* model, NuvraEngine::Transform* parent, ActorInfo* info,
                                                  int32_t loadArg, bool frozen, bool visible);
        void (*release)(CachedBehaviour* model);
        // The object of the loaded model's main renderer (null without a loaded model).
        NuvraEngine::GameObject* (*rendererObject)(CachedBehaviour* model);
        // The animator's move-speed parameter, and its idle state.
        void (*moveSpeedParam)(CachedBehaviour* model, float speed);
        void (*idle)(CachedBehaviour* model);
    };
    static void SetModelParts(const ModelParts* parts);
    static constexpr int32_t kModelLayer = 9;
    // What the afterimage classes install: prepare makes the body's afterimage (current null) or
    // restarts it with (interval, hold, fade, colour) and answers it (null when none can be
    // made); stop ends its snapshots.
    struct AfterimageParts
    {
        CachedBehaviour* (*prepare)(ActorBody* body, CachedBehaviour* current, float interval, float hold, float fade);
        void (*stop)(CachedBehaviour* afterimage);
    };
    static void SetAfterimageParts(const AfterimageParts* parts);
    static AfterimageParts GetAfterimageParts();
    static constexpr float kAfterimageInterval = 1.0f;
    static constexpr float kAfterimageHold = 0.2f;
    static constexpr float kAfterimageFade = 0.8f;

    void Awake();
    void Update();

    // Orders.
    void MoveTo(bool usePath, bool force, NuvraEngine::Vector3 target);
    void MoveToward(NuvraEngine::Vector3 point, float fraction, float minDistance);
    void MoveToTarget(uint16_t mapId, ArrivalCallback* callback, NuvraEngine::Vector3 target, float arriveDistance);
    void MoveToBody(uint16_t mapId, ActorBody* other, ArrivalCallback* callback);
    void ResumeTarget();
    void SetMoveDirection(NuvraEngine::Vector3 direction);
    void PlaceAt(int32_t mode, uint32_t facing, NuvraEngine::Vector3 position);
    void SetFacing(int32_t degrees);
    void LookAt(bool snap, NuvraEngine::Vector3 point);
    void Jump() { jumpRequested = true; }
    void ClearPath();
    void Stop();
    void ClearTargetOrder();
    void Idle();
    void ApplySpeed();
    // The kit's answer of this body's path request.
    void OnPathComplete(Pathfinding::Path* path);
    static NuvraEngine::Vector3 SameMapPoint(uint16_t fromMap, uint16_t toMap, NuvraEngine::Vector3 point);

    float get_MoveSpeed() const { return moveSpeed; }
    void set_MoveSpeed(float value) { moveSpeed = value; }
    bool IsMoving() const { return speed > 0.0f; }
    float GetSpeed() const { return speed; }
    float GetVerticalSpeed() const { return verticalSpeed; }
    NuvraEngine::Vector3 get_MoveTarget() const { return moveTarget; }
    bool get_MovingToTarget() const { return movingToTarget; }
    void set_MovingToTarget(bool value) { movingToTarget = value; }
    void SetFollowTarget(NuvraEngine::Transform* target) { followTarget = target; }
    bool get_Following() const { return following; }
    void set_Following(bool value) { following = value; }
    void SetFrozen(bool value) { frozen = value; }
    void SetHold(bool value) { hold = value; }
    // Off: the transform is left to others (a show's tween); back on, the body takes up its walk
    // from where the transform stands. On by default.
    void SetMoverDrives(bool value);
    bool IsMoverDriving() const { return moverDrives; }
    void SetGravityEnabled(bool value) { gravityEnabled = value; }
    void SetLookPartner(CachedBehaviour* partner) { lookPartner = partner; }
    uint8_t GetPathState() const { return pathState; }
    int32_t GetWaypointCount();
    NuvraEngine::Vector3 GetWaypoint(int32_t index);
    CoroutineEx* GetArrivalWatch() const { return arrivalWatch; }
    Pathfinding::Seeker* GetSeeker() const { return seeker; }
    NuvraEngine::CharacterController* GetController() const { return controller; }

    // Set-up and upkeep.
    static NuvraEngine::GameObject* CreateObject();
    // The info and its id, then RefreshFromInfo.
    void SetInfo(ActorInfo* value);
    // With a model this body loaded: loaded again for the info (visible, not waited for; also
    // while a load is under way, which the newer one overtakes); none for a model it did not load
    // (a scene object's host loads its own). Then the info's name and title.
    void RefreshFromInfo();
    void SetCollider(bool enabled, float height);
    void SetRadius(float radius);
    void SitOnRadius(bool flag);
    void CreateHeadAnchor();
    NuvraEngine::GameObject* GetHeadAnchor() const { return headAnchor; }
    float GetAvoidanceRadius() const { return avoidanceRadius; }
    int32_t GetActorId() const { return actorId; }
    void ResetForReuse();
    // With a loaded model: its renderer's object goes to kModelLayer and its BodyWatch, when it
    // has one, watches this body.
    void PrepareModel();
    BodyWatch* GetBodyWatch() const { return bodyWatch; }
    // The model load (see above), unstarted.
    System::Collections::IEnumerator* LoadModel(bool visible, uint8_t labelKind);
    // The model component on the body's object (found again when the reference is another
    // object's, as in a copy); null without one.
    CachedBehaviour* GetModel();
    CachedBehaviour* GetAfterimage() const;
    uint8_t GetLoadPending() const { return loadPending; }
    void SetLoadPending(uint8_t value) { loadPending = value; }
    System::Object* GetBoundObject() const { return boundObject; }
    void SetBoundObject(System::Object* value) { boundObject = value; }
    ActorBody* GetShownBody();
    NuvraEngine::GameObject* GetExtraObject() const { return extraObject; }
    void SetExtraObject(NuvraEngine::GameObject* value) { extraObject = value; }
    NuvraEngine::Component* GetExtraComponent() const { return extraComponent; }
    void SetExtraComponent(NuvraEngine::Component* value) { extraComponent = value; }
    uint16_t GetMarkValue() const { return markValue; }
    void SetMarkValue(uint16_t value) { markValue = value; }
    int32_t GetSpareValue() const { return spareValue; }
    void SetSpareValue(int32_t value) { spareValue = value; }
    // Counts the resets: a load routine made before the last one does nothing.
    int32_t GetReuseCount() const { return reuseCount; }
    // A copy of a body (the body pool clones its reserved one) brings neither controller nor
    // seeker: it takes the controller on its own game object and a new seeker.
    void BindOwnParts();
    void ResetPosition();
    void SetShown(bool shown);
    // The head label from the label pool, bound to this body (the one it has is given back first).
    void CreateHeadLabel(bool visible, uint8_t labelKind);
    // Before the overlay window binds its label to the body: the head anchor the label follows
    // is made when the body has none (CreateHeadAnchor).
    void PrepareBar() override;
    HeadLabel* GetHeadLabel() const { return headLabel; }
    void SetLabelHidden(bool value) { labelHidden = value; }
    // The info's name, title (each cleaned of the fixed-text padding) and title id; the label
    // re-reads them (nothing without an info).
    void SetName(System::String* text);
    void SetTitle(System::String* text);
    void SetTitleWithKey(int32_t key, System::String* text);
    void SetTitleId(int32_t id);
    // The label's speech bubble for the seconds (nothing without a label).
    void Talk(System::String* text, int32_t kind, float seconds);
    void TalkById(uint32_t textId, int32_t kind, float seconds);

    static void RegisterClass(Runtime::ClassBuilder<ActorBody>& builder);

private:
    friend class ArrivalWatchRoutine;
    friend class BodyLoadModelRoutine;

    void FollowStep();
    void Walk(float deltaTime);
    void Turn(float deltaTime);
    bool HasArrived(float arriveDistance) const;
    // Ends the target order from the watch: the callback (once), then Stop.
    void FinishTargetOrder(bool result, CoroutineEx* watch);
    NuvraEngine::Vector3 GroundPointUnder(NuvraEngine::Vector3 position) const;
    System::Collections::Generic::Queue<NuvraEngine::Vector3>* Waypoints();

    bool frozen = false;
    bool hold = false;
    bool moverDrives = true;
    bool gravityEnabled = true;
    float gravity = 20.0f;
    float turnRate = 20.0f;
    NuvraEngine::Vector3 moveDir{};
    NuvraEngine::Vector3 facingDir{};
    float speed = 0.0f;
    float verticalSpeed = 0.0f;
    float moveSpeed = 0.0f;
    bool forcedMove = false;
    NuvraEngine::Vector3 waypoint{};
    bool jumpRequested = false;
    bool jumping = false;
    float jumpBaseY = 0.0f;
    float jumpHeight = 4.0f;
    NuvraEngine::CharacterController* controller = nullptr;
    uint8_t pathState = kNoPathRequest;
    Pathfinding::Seeker* seeker = nullptr;
    System::Collections::Generic::Queue<NuvraEngine::Vector3>* waypoints = nullptr;
    float waypointRadius = 0.4f;
    float stopDistance = 0.1f;
    float repeatBlockUntil = 0.0f;
    NuvraEngine::Vector3 moveTarget{};
    CoroutineEx* arrivalWatch = nullptr;
    CachedBehaviour* lookPartner = nullptr;
    NuvraEngine::Vector3 lookDir{};
    uint16_t targetMapId = 0;
    NuvraEngine::Vector3 targetPos{};
    bool movingToTarget = false;
    float arrivalTimer = 0.0f;
    ArrivalCallback* arrivalCallback = nullptr;
    NuvraEngine::Transform* followTarget = nullptr;
    bool following = false;
    int32_t actorId = 0;
    uint8_t loadPending = 0;
    bool labelHidden = false;
    NuvraEngine::GameObject* headAnchor = nullptr;
    HeadLabel* headLabel = nullptr;
    float avoidanceRadius = 0.0f;
    NuvraEngine::GameObject* extraObject = nullptr;
    uint16_t markValue = 0;
    int32_t spareValue = 0;
    CachedBehaviour* model = nullptr;
    CachedBehaviour* afterimage = nullptr;
    BodyWatch* bodyWatch = nullptr;
    System::Object* boundObject = nullptr;
    NuvraEngine::Component* extraComponent = nullptr;
    int32_t reuseCount = 0;
    // The model was loaded by LoadModel (ResetForReuse releases only such a model).
    bool modelLoaded = false;
};

// void (bool arrived): the report of a target order.
class ArrivalCallback : public System::MulticastDelegate
{
public:
    static void RegisterClass(Runtime::ClassBuilder<ArrivalCallback>&) {}
};

namespace Runtime
{
class Image;
}
// Registers the body classes (base, body, arrival callback and watch) in the given assembly image.
void RegisterActorBodyClasses(Runtime::Image* image);
