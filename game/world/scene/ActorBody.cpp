/*
 * Moves an actor's body through the world and keeps its model, collider and head label in step
 * with it. Movement orders end up as points in a waypoint queue: MoveTo queues its target directly
 * or asks the seeker for a path, whose points OnPathComplete adds later. Update then spends the
 * queue frame by frame through Walk and Turn. MoveToTarget adds a target order on top, watched by
 * a coroutine that reports through a callback. Model and afterimage work goes through two function
 * tables shared by all bodies, whose entries may be null. A reuse count lets a model load begun
 * for an earlier actor end itself.
 */
#include "game/world/scene/ActorBody.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ArrivalPoint.h"
#include "game/data/records/ActorInfo.h"
#include "game/framework/TextUtil.h"
#include "game/net/PacketCodec.h"
#include "game/world/scene/ActorAttachmentSet.h"
#include "game/world/scene/BodyWatch.h"
#include "game/world/scene/HeadLabel.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/kits/pathfinding/AstarPath.h"
#include "platform/kits/pathfinding/Seeker.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Queue.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cmath>

using NuvraEngine::Quaternion;
using NuvraEngine::Vector3;

namespace
{
Vector3 Zero()
{
    return Vector3::zero();
}

bool IsZero(const Vector3& v)
{
    return v == Vector3::zero();
}

// Squared distance on the ground plane, height ignored; callers compare it with a squared limit
// and so need no root. From (0, 5, 0) to (3, 0, 4) it gives 9 + 16 = 25.
float PlanarSquared(const Vector3& a, const Vector3& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

Pathfinding::GridPoint ToGrid(const Vector3& v)
{
    return Pathfinding::GridPoint{v.x, v.y, v.z};
}
} // namespace

// The watch of one target order (see MoveToTarget): gives the body one frame to start walking,
// then tests for arrival every 0.2 s while it walks; a body that stops short counts as arrived.
class ArrivalWatchRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    ArrivalWatchRoutine() {}
    ArrivalWatchRoutine(ActorBody* owner, float distance) : body(owner), arriveDistance(distance) {}

    bool MoveNext() override
    {
        // A destroyed body ends the watch without a report, because Finish would have to work on
        // that body.
        if (!NuvraEngine::Object::op_Implicit(body))
            return false;
        if (!body->movingToTarget)
            return Finish(false);
        // A body the mover does not drive stands still without having stopped short.
        if (!body->moverDrives)
            return true;
        // The grace is spent the first time the speed reads zero. Without it, an order whose path
        // is still being searched would count as stopped short at once.
        if (body->speed == 0.0f && counter <= 0)
        {
            counter = 1;
            return true;
        }
        // The time is summed on the body, not here, so ClearTargetOrder also restarts it. With
        // frames of 0.05 s, about four of them pass between two tests.
        if (body->arrivalTimer < 0.2f)
        {
            body->arrivalTimer += NuvraEngine::Time::get_deltaTime();
            return true;
        }
        body->arrivalTimer = 0.0f;
        // The speed test also ends orders with an arrive distance of 0, where the body hardly ever
        // stands exactly on the target: it walks its path to the end, stands still and is reported
        // as arrived.
        if (body->HasArrived(arriveDistance) || body->speed == 0.0f)
            return Finish(true);
        return true;
    }
    System::Object* get_Current() override { return nullptr; }

    void SetRecord(CoroutineEx* value) { record = value; }

    static void RegisterClass(Runtime::ClassBuilder<ArrivalWatchRoutine>& builder)
    {
        builder.Field("body", &ArrivalWatchRoutine::body);
        builder.Field("record", &ArrivalWatchRoutine::record);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&ArrivalWatchRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    // Answers false in every case, so that returning its result both reports the order and ends
    // the coroutine.
    bool Finish(bool result)
    {
        body->FinishTargetOrder(result, record);
        return false;
    }

    ActorBody* body = nullptr;
    CoroutineEx* record = nullptr;
    float arriveDistance = 0.0f;
    int32_t counter = 0;
};

namespace
{
// Both tables start with null entries, so a body works without a model or afterimage until they
// are set.
ActorBody::ModelParts s_ModelParts{};
ActorBody::AfterimageParts s_AfterimageParts{};

bool Alive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}
} // namespace

// ActorBody::LoadModel, and (inner set) the inner routine it starts and waits for. The outer
// one ends with the info's move speed; the inner one sizes the collider from the info's height,
// loads the model (waited for), then makes the head label and takes the info's id.
class BodyLoadModelRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    BodyLoadModelRoutine() {}
    // The body's reuse count is taken when the routine is made, not when it first runs, so a reuse
    // in between already makes the routine stale.
    BodyLoadModelRoutine(ActorBody* owner, bool isVisible, uint8_t kind, bool isInner)
        : body(owner), reuse(owner->reuseCount), visible(isVisible), labelKind(kind), inner(isInner)
    {
    }

    // The state is taken and set to -1 for the length of the step; a step that has to wait sets it
    // to 1, and the next call goes on behind the wait.
    bool MoveNext() override
    {
        const int32_t at = state;
        state = -1;
        current = nullptr;
        // Tested on each step, since the body may be destroyed or handed to another actor during a
        // wait. A stale load must not touch the new actor's speed, label or id.
        if (!Alive(body) || body->reuseCount != reuse)
            return false;
        if (inner)
            return InnerStep(at);
        if (at == 0)
        {
            body->loadPending = 0;
            // The inner routine is a second object of this same class. When there is nothing to
            // wait for, the speed is applied in this same step.
            current = CoroutineMgr::StartAndWait(Runtime::New<BodyLoadModelRoutine>(body, visible, labelKind, true));
            if (current != nullptr)
            {
                state = 1;
                return true;
            }
        }
        body->ApplySpeed();
        return false;
    }
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<BodyLoadModelRoutine>& builder)
    {
        builder.Field("body", &BodyLoadModelRoutine::body);
        builder.Field("reuse", &BodyLoadModelRoutine::reuse);
        builder.Field("visible", &BodyLoadModelRoutine::visible);
        builder.Field("labelKind", &BodyLoadModelRoutine::labelKind);
        builder.Field("inner", &BodyLoadModelRoutine::inner);
        builder.Field("state", &BodyLoadModelRoutine::state);
        builder.Field("current", &BodyLoadModelRoutine::current);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&BodyLoadModelRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    bool InnerStep(int32_t at)
    {
        // Asked again after the wait, because SetInfo can have put null in place while the model
        // was loading.
        if (body->info == nullptr)
            return false;
        if (at == 0)
        {
            body->SetCollider(true, body->info->BodyHeight);
            CachedBehaviour* model = body->GetModel();
            System::Collections::IEnumerator* load =
                model != nullptr && s_ModelParts.load != nullptr
                    ? s_ModelParts.load(model, body->get_CachedTransform(), body->info, body->triggerFlag ? 1 : 0,
                                        body->frozen, visible)
                    : nullptr;
            if (load != nullptr)
            {
                // Set before the wait, so a ResetForReuse that comes during the load still
                // releases the model.
                body->modelLoaded = true;
                current = CoroutineMgr::StartAndWait(load);
                if (current != nullptr)
                {
                    state = 1;
                    return true;
                }
            }
        }
        // Reached in the first step when there is no load or nothing to wait for, else in the step
        // after the wait. The label is thus made for a body without a model too.
        body->CreateHeadLabel(visible, labelKind);
        body->actorId = body->info->Id;
        return false;
    }

    ActorBody* body = nullptr;
    int32_t reuse = 0;
    bool visible = false;
    uint8_t labelKind = 0;
    bool inner = false;
    int32_t state = 0;
    System::Object* current = nullptr;
};

void RegisterActorBodyClasses(Runtime::Image* image)
{
    Runtime::RegisterClass<ActorBodyBase, CachedBehaviour>(image, "", "ActorBodyBase");
    Runtime::RegisterClass<ActorBody, ActorBodyBase>(image, "", "ActorBody");
    Runtime::RegisterClass<ArrivalCallback, System::MulticastDelegate>(image, "", "ArrivalCallback");
    Runtime::RegisterClass<ArrivalWatchRoutine, System::Object>(image, "", "ActorBodyArrivalWatch");
    Runtime::RegisterClass<BodyLoadModelRoutine, System::Object>(image, "", "ActorBodyLoadModel");
}

// The table is copied, so the caller need not keep its own. Null puts back the empty table, which
// turns the model calls off.
void ActorBody::SetModelParts(const ModelParts* parts)
{
    s_ModelParts = parts != nullptr ? *parts : ModelParts{};
}

void ActorBody::SetAfterimageParts(const AfterimageParts* parts)
{
    s_AfterimageParts = parts != nullptr ? *parts : AfterimageParts{};
}

ActorBody::AfterimageParts ActorBody::GetAfterimageParts()
{
    return s_AfterimageParts;
}

// Only makes the routine; nothing is loaded until the caller runs it.
System::Collections::IEnumerator* ActorBody::LoadModel(bool visible, uint8_t labelKind)
{
    return Runtime::New<BodyLoadModelRoutine>(this, visible, labelKind, false);
}

CachedBehaviour* ActorBody::GetModel()
{
    // A copy made without this body's hand-out carries the original's reference: its own model
    // is the one on its object.
    if (Alive(model) && model->get_gameObject() == get_CachedGameObject())
        return model;
    // The cached reference is overwritten even when nothing is found, so a stale one does not stay
    // behind.
    model = s_ModelParts.find != nullptr ? s_ModelParts.find(get_CachedGameObject()) : nullptr;
    return Alive(model) ? model : nullptr;
}

CachedBehaviour* ActorBody::GetAfterimage() const
{
    return Alive(afterimage) ? afterimage : nullptr;
}

// Meant for a model that already has its renderer object: without one it returns early and leaves
// the layer and the watch as they were.
void ActorBody::PrepareModel()
{
    CachedBehaviour* loaded = GetModel();
    NuvraEngine::GameObject* shown =
        loaded != nullptr && s_ModelParts.rendererObject != nullptr ? s_ModelParts.rendererObject(loaded) : nullptr;
    if (!Alive(shown))
        return;
    shown->set_layer(kModelLayer);
    // Looked up anew on each call, because the watch sits on the renderer object, which can differ
    // from one model to the next.
    bodyWatch = shown->GetComponent<BodyWatch>();
    if (Alive(bodyWatch))
        bodyWatch->SetBody(this);
    else
        bodyWatch = nullptr;
}

// While an attachment is bound, its body stands in for this one; a bound object of another type is
// ignored.
ActorBody* ActorBody::GetShownBody()
{
    if (auto* bound = dynamic_cast<IActorAttachment*>(boundObject))
        return bound->GetAttachmentBody();
    return this;
}

// Made on first use, so code that runs before Awake, or on an object not yet active, finds a queue
// as well.
System::Collections::Generic::Queue<Vector3>* ActorBody::Waypoints()
{
    if (waypoints == nullptr)
        waypoints = Runtime::New<System::Collections::Generic::Queue<Vector3>>();
    return waypoints;
}

void ActorBody::Awake()
{
    Waypoints();
}

// A live controller and an existing seeker are kept, while the model is attached again on each
// call. Unlike CreateObject, this adds no controller when the object has none.
void ActorBody::BindOwnParts()
{
    if (!NuvraEngine::Object::op_Implicit(controller))
        controller = get_CachedGameObject()->GetComponent<NuvraEngine::CharacterController>();
    if (seeker == nullptr)
        seeker = Runtime::New<Pathfinding::Seeker>();
    if (s_ModelParts.attach != nullptr)
        model = s_ModelParts.attach(get_CachedGameObject());
}

int32_t ActorBody::GetWaypointCount()
{
    return Waypoints()->GetCount();
}

// An index outside the queue gives the zero vector, which looks the same as a waypoint at the
// origin; compare with GetWaypointCount first. For the points A, B, C and index 1, B is noted and
// the queue ends as A, B, C again, so the loop must not stop early.
Vector3 ActorBody::GetWaypoint(int32_t index)
{
    System::Collections::Generic::Queue<Vector3>* queue = Waypoints();
    Vector3 found = Zero();
    const int32_t count = queue->GetCount();
    // The queue keeps its order when walked through once in full.
    for (int32_t i = 0; i < count; ++i)
    {
        const Vector3 point = queue->Dequeue();
        if (i == index)
            found = point;
        queue->Enqueue(point);
    }
    return found;
}

// An order can be dropped without notice: while a path request is open, when the same target comes
// again within the block time, or when the target is too near. Force lifts only the last of these.
void ActorBody::MoveTo(bool usePath, bool force, Vector3 target)
{
    if (pathState != kNoPathRequest)
        return;
    const float now = NuvraEngine::Time::get_time();
    // The targets must be exactly equal; a target that moved even slightly counts as new.
    if (target == moveTarget && now < repeatBlockUntil)
        return;
    const Vector3 position = get_Position();
    // Height does not count here, so a point straight above or below the body is too near unless
    // the move is forced.
    if (!force && PlanarSquared(position, target) < kMinMoveSquared)
        return;
    forcedMove = force;
    repeatBlockUntil = now + kRepeatBlockSeconds;
    moveTarget = target;
    if (usePath)
    {
        if (AstarPath::get_active() == nullptr)
            return;
        // Must come before the state is set to requested, since ClearPath turns a requested state
        // into a cancelled one.
        ClearPath();
        if (seeker == nullptr)
            seeker = Runtime::New<Pathfinding::Seeker>();
        // Set before StartPath, so that an answer given inside that call would still find the
        // request open. Set afterwards, the state would stay at requested and block later orders.
        pathState = kPathRequested;
        auto* answer = static_cast<Pathfinding::OnPathDelegate*>(System::Delegate::Of<&ActorBody::OnPathComplete>(
            Runtime::ClassOf<Pathfinding::OnPathDelegate>(), this));
        seeker->StartPath(ToGrid(position), ToGrid(moveTarget), answer);
        return;
    }
    // The direct way: the target becomes the only waypoint, with no regard to obstacles.
    ClearPath();
    Waypoints()->Enqueue(target);
}

// Walks part of the way to a point. From (0, 0, 0) to (10, 0, 0) a fraction of 0.8 gives (8, 0,
// 0), and a fraction of 1.5 is cut to 1. The minimum distance is measured with height, unlike the
// checks in MoveTo.
void ActorBody::MoveToward(Vector3 point, float fraction, float minDistance)
{
    const Vector3 position = get_Position();
    if (Vector3::Distance(position, point) < minDistance)
        return;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    MoveTo(true, false, position + (point - position) * fraction);
}

void ActorBody::OnPathComplete(Pathfinding::Path* path)
{
    // A body destroyed while its request was out takes no answer.
    if (!NuvraEngine::Object::op_Implicit(this))
        return;
    const uint8_t state = pathState;
    // The request is closed before the answer is judged, so a failed, cancelled or missing path
    // frees the body for new orders as well.
    pathState = kNoPathRequest;
    if (state == kPathCancelled || path == nullptr)
        return;
    System::Collections::Generic::Queue<Vector3>* queue = Waypoints();
    if (path->get_error())
    {
        queue->Clear();
        return;
    }
    for (int32_t i = 0; i < path->GetPointCount(); ++i)
    {
        const Pathfinding::GridPoint point = path->GetPoint(i);
        queue->Enqueue(Vector3{point.x, point.y, point.z});
    }
}

// Empties the queue and turns an open request into a cancelled one. In the cancelled state
// OnPathComplete drops the answer and MoveTo takes no order.
void ActorBody::ClearPath()
{
    pathState = pathState == kPathRequested ? kPathCancelled : kNoPathRequest;
    Waypoints()->Clear();
    forcedMove = false;
}

// Steers the body by hand in place of a path. Walk clears the direction at the end of its step
// when no waypoints are left, so the caller has to set it again for each frame. Its length scales
// the speed up to 1: a length of 0.5 walks at half speed.
void ActorBody::SetMoveDirection(Vector3 direction)
{
    moveTarget = Zero();
    ClearPath();
    moveDir = direction;
}

// Ends the path, the steering and any target order, whose callback is dropped without a call.
// Vertical speed is left alone, so a body in the air goes on falling.
void ActorBody::Stop()
{
    ClearPath();
    moveDir = Zero();
    if (s_ModelParts.moveSpeedParam != nullptr)
        if (CachedBehaviour* shown = GetModel())
            s_ModelParts.moveSpeedParam(shown, 0.0f);
    ClearTargetOrder();
}

// A zero position stands for no target, which is what ResumeTarget tests.
void ActorBody::ClearTargetOrder()
{
    targetMapId = 0;
    targetPos = Zero();
    moveTarget = Zero();
    arrivalCallback = nullptr;
    movingToTarget = false;
    arrivalTimer = 0.0f;
}

void ActorBody::Idle()
{
    Stop();
    ClearIds();
    if (s_ModelParts.idle != nullptr)
        if (CachedBehaviour* shown = GetModel())
            s_ModelParts.idle(shown);
}

void ActorBody::ApplySpeed()
{
    moveSpeed = info != nullptr ? info->MoveSpeed : kDefaultMoveSpeed;
}

// Degrees outside 0 to 360 are ignored and the body keeps its rotation.
void ActorBody::SetFacing(int32_t degrees)
{
    if (degrees < 0 || degrees > 360)
        return;
    get_CachedTransform()->set_rotation(Quaternion::Euler(0.0f, static_cast<float>(degrees), 0.0f));
}

void ActorBody::LookAt(bool snap, Vector3 point)
{
    const Vector3 position = get_Position();
    // A point less than one unit away gives a poor direction, so the partner's position is used if
    // there is one.
    if (Vector3::SqrMagnitude(point - position) < 1.0f && NuvraEngine::Object::op_Implicit(lookPartner))
        point = lookPartner->get_Position();
    if (point == position)
        return;
    // Height is left out so the body turns without tilting. Without snap, the direction is left
    // for Turn to ease toward.
    lookDir = Vector3{point.x - position.x, 0.0f, point.z - position.z};
    if (snap)
        get_CachedTransform()->set_rotation(Quaternion::LookRotation(lookDir));
}

bool ActorBody::HasArrived(float arriveDistance) const
{
    if (PlayerDataMgr::get_Instance()->GetMapId() != targetMapId)
        return false;
    const Vector3 position = const_cast<ActorBody*>(this)->get_Position();
    // The edge counts as arrived: a body 3 and 4 units off along x and z gives 25, which meets an
    // arrive distance of 5.
    return PlanarSquared(position, targetPos) <= arriveDistance * arriveDistance;
}

Vector3 ActorBody::SameMapPoint(uint16_t fromMap, uint16_t toMap, Vector3 point)
{
    if (fromMap == toMap)
        return point;
    // Another map: head for the link point of the route from this map toward it; before the
    // route table is stored there is no route.
    const DataMgr* data = DataMgr::get_Instance();
    uint16_t linkId = 0;
    try
    {
        linkId = data->GetRouteArrivalId(fromMap, toMap);
    }
    catch (System::Exception*)
    {
        return Zero();
    }
    const ArrivalPoint link = data->GetLinkRecord(linkId);
    return Vector3{link.offsetX, 0.0f, link.offsetZ};
}

// Starts a target order, replacing the one before, or does nothing while a path request is open.
// The callback gets true at once if the body already stands within the distance on the right map.
void ActorBody::MoveToTarget(uint16_t mapId, ArrivalCallback* callback, Vector3 target, float arriveDistance)
{
    if (pathState != kNoPathRequest)
        return;
    // Must come before the fields are set, since it wipes them. It also resets moveTarget, so the
    // repeat block in MoveTo does not swallow an order for the same point.
    Stop();
    targetMapId = mapId;
    movingToTarget = true;
    targetPos = target;
    arrivalCallback = callback;
    if (HasArrived(arriveDistance))
    {
        movingToTarget = false;
        // The callback is taken out of the field before it is called, so an order it gives from
        // inside can store its own.
        ArrivalCallback* report = arrivalCallback;
        arrivalCallback = nullptr;
        if (report != nullptr)
            report->Invoke(true);
        return;
    }
    // An old watch left running would test the new order against its own arrive distance.
    if (arrivalWatch != nullptr && arrivalWatch->get_IsRunning())
        arrivalWatch->Stop();
    auto* watch = Runtime::New<ArrivalWatchRoutine>(this, arriveDistance);
    arrivalWatch = CoroutineMgr::StartRoutine(watch);
    watch->SetRecord(arrivalWatch);
    const Vector3 point = SameMapPoint(PlayerDataMgr::get_Instance()->GetMapId(), mapId, target);
    // A target too near for MoveTo sets nothing in motion; the watch then finds the body standing
    // and reports it as arrived.
    MoveTo(true, false, point);
}

void ActorBody::FinishTargetOrder(bool result, CoroutineEx* watch)
{
    ArrivalCallback* report = arrivalCallback;
    arrivalCallback = nullptr;
    if (report != nullptr)
        report->Invoke(result);
    Stop();
    // Cleared only while it still names this watch, so a record stored since by another order is
    // kept.
    if (arrivalWatch == watch)
        arrivalWatch = nullptr;
}

// The other body's position is read once, here; if it walks on, the order still leads to the old
// spot.
void ActorBody::MoveToBody(uint16_t mapId, ActorBody* other, ArrivalCallback* callback)
{
    MoveToTarget(mapId, callback, other->get_Position(), 0.0f);
}

// The target is passed by value, so the Stop inside MoveToTarget cannot wipe it on the way. The
// resumed order has no callback.
void ActorBody::ResumeTarget()
{
    if (!IsZero(targetPos))
        MoveToTarget(targetMapId, nullptr, targetPos, 0.0f);
}

Vector3 ActorBody::GroundPointUnder(Vector3 position) const
{
    const float radius = NuvraEngine::Object::op_Implicit(controller) ? controller->get_radius() : 0.0f;
    return GameUtil::GetHighestGroundAround(position, radius);
}

// Puts the body on the ground at a position at once, except in mode 3, which walks there by a
// forced path order. Mode 1 prepares an afterimage before the body leaves its old place.
void ActorBody::PlaceAt(int32_t mode, uint32_t facing, Vector3 position)
{
    if (mode == 3)
    {
        MoveTo(true, true, position);
        return;
    }
    if (mode == 1 && s_AfterimageParts.prepare != nullptr)
        afterimage = s_AfterimageParts.prepare(this, GetAfterimage(), kAfterimageInterval, kAfterimageHold, kAfterimageFade);
    Stop();
    // A facing up to kNoFacing is in thousandths of a degree, and the rest of the division is
    // lost: 90000 and 90999 both give 90.
    if (facing <= kNoFacing)
        SetFacing(static_cast<int32_t>(facing / 1000));
    else
        LookAt(false, position);
    get_CachedTransform()->set_position(GroundPointUnder(position));
    if (CachedBehaviour* shown = GetAfterimage(); shown != nullptr && s_AfterimageParts.stop != nullptr)
        s_AfterimageParts.stop(shown);
}

// Runs in each driven frame, in three ranges: far off the body is placed at the target, near it
// nothing is done, and in between it walks. It cannot flood the seeker, since MoveTo refuses
// orders while a request is open.
void ActorBody::FollowStep()
{
    if (!following)
        return;
    if (!NuvraEngine::Object::op_Implicit(followTarget))
    {
        following = false;
        return;
    }
    const Vector3 position = get_Position();
    const Vector3 target = followTarget->get_position();
    const float distance = Vector3::Distance(position, target);
    if (distance >= kFollowTeleportDistance)
    {
        PlaceAt(0, UINT32_MAX, target);
        return;
    }
    if (distance < kFollowWalkDistance)
        return;
    // Only a part of the way is ordered, so the body stops short of the one it follows instead of
    // walking into it.
    const Vector3 point = position + (target - position) * kFollowFraction;
    MoveTo(true, false, Vector3{point.x, 0.0f, point.z});
}

// One frame of movement: choose a direction from the queue, work out the speeds, then move the
// controller once. It needs a live controller, which Update checks before the call.
void ActorBody::Walk(float deltaTime)
{
    System::Collections::Generic::Queue<Vector3>* queue = Waypoints();
    Vector3 position = get_Position();
    if (queue->GetCount() > 0)
    {
        for (;;)
        {
            const Vector3 next = queue->Peek();
            // The body's own height replaces the waypoint's, so a point on a slope or at height 0
            // can still be reached.
            waypoint = Vector3{next.x, position.y, next.z};
            // Several reached points can be dropped in one frame. With a radius of 0.5, a point
            // 0.4 away gives 0.16 against 0.25 and is taken off the queue.
            if (Vector3::SqrMagnitude(waypoint - position) >= waypointRadius * waypointRadius)
                break;
            queue->Dequeue();
            if (queue->GetCount() == 0)
            {
                // The last point was reached: aiming at the own position gives a zero direction,
                // and the body stops.
                waypoint = position;
                break;
            }
        }
        moveDir = waypoint - position;
        if (queue->GetCount() > 0)
            moveDir = moveDir.magnitude() > stopDistance ? waypoint - position : Zero();
    }
    if (!IsZero(moveDir))
    {
        // Walking wins over a look order still waiting, which is dropped here so that Turn follows
        // the way of walking.
        lookDir = Zero();
        facingDir = Vector3::Normalize(moveDir);
    }
    // Less than one unit from the waypoint the body slows down: with a move speed of 4 and 0.5
    // units to go, the speed is 2. Farther away it is the full 4.
    speed = std::min(moveDir.magnitude(), 1.0f) * moveSpeed;
    if (controller->get_isGrounded() || !gravityEnabled)
        verticalSpeed = 0.0f;
    else
        verticalSpeed -= gravity * deltaTime;
    // Comes after the gravity step, which on the ground would set the jump's speed back to zero.
    if (jumpRequested)
    {
        jumpRequested = false;
        if (!jumping)
        {
            jumping = true;
            // Taken only when the jump begins. A further request in the air keeps this base, so
            // jumping again cannot lift the body beyond one jump height above it.
            jumpBaseY = position.y;
        }
        const float rise = jumpBaseY + jumpHeight - position.y;
        // The starting speed that just reaches the rise under gravity, v = sqrt(2gh): a rise of 2
        // with a gravity of 9 gives sqrt(36) = 6.
        if (rise > 0.0f)
            verticalSpeed = std::sqrt(2.0f * rise * gravity);
    }
    // Falling from rest, this speed is passed after about one second. The body is then set on the
    // ground instead of falling on without end where there is no floor.
    if (verticalSpeed < -gravity)
    {
        get_CachedTransform()->set_position(GroundPointUnder(position));
        verticalSpeed = 0.0f;
    }
    if (controller->get_enabled())
        controller->Move((Vector3::Normalize(moveDir) * speed + Vector3{0.0f, verticalSpeed, 0.0f}) * deltaTime);
    // While waypoints are left the model gets the full move speed, so its walk does not slow down
    // at each point where the body itself does.
    if (s_ModelParts.moveSpeedParam != nullptr)
        if (CachedBehaviour* shown = GetModel())
            s_ModelParts.moveSpeedParam(shown, queue->GetCount() > 0 ? moveSpeed : speed);
    if (queue->GetCount() == 0)
        moveDir = Zero();
}

// A look direction goes before the walking direction and is used up by one step. With a turn rate
// of 10 and a frame of 0.02 s, the body covers 0.2 of the remaining turn, so it turns fast at
// first and then ever more gently.
void ActorBody::Turn(float deltaTime)
{
    NuvraEngine::Transform* transform = get_CachedTransform();
    Quaternion rotation = transform->get_rotation();
    if (!IsZero(lookDir))
    {
        rotation = Quaternion::Lerp(rotation, Quaternion::LookRotation(lookDir), turnRate * deltaTime);
        lookDir = Zero();
    }
    else if (!IsZero(facingDir))
        rotation = Quaternion::Lerp(rotation, Quaternion::LookRotation(facingDir), turnRate * deltaTime);
    transform->set_rotation(Quaternion{0.0f, rotation.y, rotation.z, rotation.w});
}

// Setting the value it already has changes nothing, so a repeated call does not cut off a jump or
// a fall. The waypoint queue is left as it is in both directions.
void ActorBody::SetMoverDrives(bool value)
{
    if (value == moverDrives)
        return;
    moverDrives = value;
    speed = 0.0f;
    if (!value)
        return;
    // Take up from where the transform stands: no fall or jump carried over, and the controller
    // placed at the transform again so its next move does not pull the body back.
    NuvraEngine::Transform* transform = get_CachedTransform();
    const Vector3 position = transform->get_position();
    verticalSpeed = 0.0f;
    jumping = false;
    jumpRequested = false;
    waypoint = position;
    transform->set_position(position);
}

void ActorBody::Update()
{
    // Something else moves the body here, so only the label is kept in place.
    if (!moverDrives)
    {
        if (NuvraEngine::Object::op_Implicit(headLabel) && !labelHidden)
            headLabel->FollowOwner();
        return;
    }
    FollowStep();
    const float deltaTime = NuvraEngine::Time::get_deltaTime();
    // A held body neither walks, turns nor falls, but its queued waypoints stay and are walked
    // once it is let go. Forgetting the target lets the same point be ordered again without the
    // repeat block.
    if (frozen || hold)
    {
        if (!IsZero(moveTarget))
            moveTarget = Zero();
    }
    else
    {
        // Cleared each frame, so a body that does not walk in this frame has no old direction to
        // turn toward.
        facingDir = Zero();
        if (NuvraEngine::Object::op_Implicit(controller))
            Walk(deltaTime);
        Turn(deltaTime);
    }
    // Asked after Walk, so the ground contact is that of this frame's move.
    if (jumping && NuvraEngine::Object::op_Implicit(controller) && controller->get_isGrounded())
        jumping = false;
    // Comes last, so the label takes the position of this frame and does not trail behind.
    if (NuvraEngine::Object::op_Implicit(headLabel) && !labelHidden)
        headLabel->FollowOwner();
}

void ActorBody::CreateHeadLabel(bool visible, uint8_t labelKind)
{
    HeadLabelMgr::Release(headLabel);
    headLabel = HeadLabelMgr::Spawn(this, visible, labelKind);
}

// CreateHeadAnchor makes nothing without an info, so a call that came too early can simply be
// repeated.
void ActorBody::PrepareBar()
{
    if (!NuvraEngine::Object::op_Implicit(headAnchor))
        CreateHeadAnchor();
}

// The cleaned text is written into the info record itself, which the body holds by reference, so
// other holders of that record see the new name too.
void ActorBody::SetName(System::String* text)
{
    if (info == nullptr)
        return;
    info->Name = PacketCodec::CleanFixedString(text);
    if (NuvraEngine::Object::op_Implicit(headLabel))
        headLabel->RefreshName(true);
}

void ActorBody::SetTitle(System::String* text)
{
    if (info == nullptr)
        return;
    info->Title = PacketCodec::CleanFixedString(text);
    if (!NuvraEngine::Object::op_Implicit(headLabel))
        return;
    headLabel->RefreshName(false);
    headLabel->RefreshTitle(true);
}

void ActorBody::SetTitleWithKey(int32_t key, System::String* text)
{
    if (info == nullptr)
        return;
    // Stored before SetTitle, so the label refresh inside it already finds the new key.
    info->TitleKey = key;
    SetTitle(text);
}

void ActorBody::SetTitleId(int32_t id)
{
    if (info == nullptr)
        return;
    info->TitleId = id;
    if (NuvraEngine::Object::op_Implicit(headLabel))
        headLabel->ShowTitleId(id, true);
}

// Without a label the speech is lost; it is not kept for a label made later.
void ActorBody::Talk(System::String* text, int32_t kind, float seconds)
{
    if (NuvraEngine::Object::op_Implicit(headLabel))
        headLabel->ShowSpeech(kind, text, seconds);
}

void ActorBody::TalkById(uint32_t textId, int32_t kind, float seconds)
{
    Talk(TextUtil::GetText(textId), kind, seconds);
}

// Makes a body that outlives scene changes and is handed out inactive; it has no info yet, and the
// caller has to show it. An existing controller is looked for first, so the object does not get a
// second one.
NuvraEngine::GameObject* ActorBody::CreateObject()
{
    auto* gameObject = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kObjectName));
    ActorBody* body = gameObject->AddComponent<ActorBody>();
    body->controller = gameObject->GetComponent<NuvraEngine::CharacterController>();
    if (!NuvraEngine::Object::op_Implicit(body->controller))
        body->controller = gameObject->AddComponent<NuvraEngine::CharacterController>();
    body->seeker = Runtime::New<Pathfinding::Seeker>();
    if (s_ModelParts.attach != nullptr)
        body->model = s_ModelParts.attach(gameObject);
    NuvraEngine::Object::DontDestroyOnLoad(gameObject);
    gameObject->SetActive(false);
    return gameObject;
}

// Keeps the record by reference. Null sets the id to 0 and stops there: the model and the label
// texts stay as they were.
void ActorBody::SetInfo(ActorInfo* value)
{
    info = value;
    actorId = value != nullptr ? value->Id : 0;
    RefreshFromInfo();
}

void ActorBody::RefreshFromInfo()
{
    if (info == nullptr)
        return;
    // A model this body loaded loads again for the info, also while a load is under way: the
    // model drops a load overtaken by a newer one.
    if (CachedBehaviour* shown = GetModel(); modelLoaded && shown != nullptr && s_ModelParts.load != nullptr)
        if (System::Collections::IEnumerator* load =
                s_ModelParts.load(shown, get_CachedTransform(), info, triggerFlag ? 1 : 0, frozen, true))
            CoroutineMgr::StartRoutine(load);
    // The record's own texts are sent through the setters again, which cleans them and brings an
    // existing label up to date.
    SetName(info->Name);
    SetTitle(info->Title);
}

void ActorBody::SetCollider(bool enabled, float height)
{
    if (!NuvraEngine::Object::op_Implicit(controller))
        return;
    const float radius = GetBodyRadius();
    if (enabled)
    {
        controller->set_enabled(true);
        // A capsule controller must not be lower than its step offset, nor its radius more than
        // half its height. For a height of 1 and a body radius of 0.6 the radius becomes 0.5 and
        // the centre lies at 0.5, so the capsule stands on the transform's origin.
        height = std::max(height, controller->get_stepOffset());
        controller->set_height(height);
        controller->set_radius(std::min(radius, height * 0.5f));
        controller->set_center(Vector3{0.0f, height * 0.5f, 0.0f});
        controller->set_enabled(true);
        // Built from the full body radius, not the capped one: in the same case 0.8, not 0.7.
        avoidanceRadius = radius + 0.2f;
    }
    else
    {
        const Vector3 centre = controller->get_center();
        controller->set_center(Vector3{centre.x, radius, centre.z});
        controller->set_enabled(false);
    }
    // The anchor floats 0.2 above the height, scaled with the body: a height of 1.8 at size 1 puts
    // it at 2.0. It is moved even when the collider is being switched off.
    if (NuvraEngine::Object::op_Implicit(headAnchor))
        headAnchor->get_transform()->set_localPosition(Vector3::up() * (height + 0.2f) * GetSizeValue());
}

void ActorBody::SetRadius(float radius)
{
    if (!NuvraEngine::Object::op_Implicit(controller))
        return;
    // Zero asks for the default, the body radius capped at half the height; another value is
    // handed to the controller as given.
    controller->set_radius(radius != 0.0f ? radius : std::min(GetBodyRadius(), controller->get_height() * 0.5f));
    avoidanceRadius = controller->get_radius() + 0.2f;
}

// Lowers the capsule's centre to one radius above the origin. A false flag does nothing and does
// not raise it again.
void ActorBody::SitOnRadius(bool flag)
{
    if (!flag || !NuvraEngine::Object::op_Implicit(controller))
        return;
    const Vector3 centre = controller->get_center();
    controller->set_center(Vector3{centre.x, controller->get_radius(), centre.z});
}

void ActorBody::CreateHeadAnchor()
{
    if (info == nullptr)
        return;
    if (!NuvraEngine::Object::op_Implicit(headAnchor))
        headAnchor = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kHeadAnchorName));
    NuvraEngine::Transform* anchor = headAnchor->get_transform();
    anchor->SetParent(get_CachedTransform());
    const float height = NuvraEngine::Object::op_Implicit(controller) ? controller->get_height() : 0.0f;
    // Local position and scale are set after the parent, since they are relative to it.
    anchor->set_localPosition(Vector3::up() * (height + 0.2f) * GetSizeValue());
    anchor->set_localScale(Vector3::one());
}

void ActorBody::SetShown(bool shown)
{
    get_CachedGameObject()->SetActive(shown);
}

// Strips the body of its actor so that it can serve another one. The object, controller and seeker
// stay; the label, the extra objects and the afterimage go.
void ActorBody::ResetForReuse()
{
    markValue = 0;
    loadPending = 0;
    ClearPath();
    // The record is emptied, not let go, so whoever else holds it sees it cleared.
    if (info != nullptr)
        info->Clear();
    labelHidden = false;
    following = false;
    triggerFlag = false;
    frozen = false;
    moverDrives = true;
    gravityEnabled = true;
    // The next actor may be sent to the same point at once, without the block left by the last
    // one.
    repeatBlockUntil = 0.0f;
    moveTarget = Zero();
    ClearIds();
    lookPartner = nullptr;
    lookDir = Zero();
    actorId = 0;
    followTarget = nullptr;
    if (NuvraEngine::Object::op_Implicit(extraObject))
        NuvraEngine::Object::Destroy(extraObject);
    extraObject = nullptr;
    HeadLabelMgr::Release(headLabel);
    headLabel = nullptr;
    if (Alive(extraComponent))
        NuvraEngine::Object::Destroy(extraComponent->get_gameObject());
    extraComponent = nullptr;
    // The model this body loaded (a scene object's host keeps the one it loaded itself).
    if (CachedBehaviour* loaded = GetModel(); modelLoaded && loaded != nullptr && s_ModelParts.release != nullptr)
        s_ModelParts.release(loaded);
    // Cleared only after the release above, which depends on it.
    modelLoaded = false;
    boundObject = nullptr;
    bodyWatch = nullptr;
    if (CachedBehaviour* shown = GetAfterimage())
        NuvraEngine::Object::Destroy(shown->get_gameObject());
    afterimage = nullptr;
    // A model load still under way belongs to the body's previous actor.
    ++reuseCount;
}

void ActorBody::ResetPosition()
{
    // Without this the body would walk from the origin back toward its old waypoints.
    Waypoints()->Clear();
    get_CachedTransform()->set_position(Zero());
}

// Makes the fields known to the managed runtime by name, and Awake and Update as methods it can
// look up by name; a renamed member needs its string here checked as well.
void ActorBody::RegisterClass(Runtime::ClassBuilder<ActorBody>& builder)
{
    builder.Field("frozen", &ActorBody::frozen);
    builder.Field("hold", &ActorBody::hold);
    builder.Field("moverDrives", &ActorBody::moverDrives);
    builder.Field("gravityEnabled", &ActorBody::gravityEnabled);
    builder.Field("gravity", &ActorBody::gravity);
    builder.Field("turnRate", &ActorBody::turnRate);
    builder.Field("moveDir", &ActorBody::moveDir);
    builder.Field("facingDir", &ActorBody::facingDir);
    builder.Field("speed", &ActorBody::speed);
    builder.Field("verticalSpeed", &ActorBody::verticalSpeed);
    builder.Field("moveSpeed", &ActorBody::moveSpeed);
    builder.Field("forcedMove", &ActorBody::forcedMove);
    builder.Field("waypoint", &ActorBody::waypoint);
    builder.Field("jumpRequested", &ActorBody::jumpRequested);
    builder.Field("jumping", &ActorBody::jumping);
    builder.Field("jumpBaseY", &ActorBody::jumpBaseY);
    builder.Field("jumpHeight", &ActorBody::jumpHeight);
    builder.Field("controller", &ActorBody::controller);
    builder.Field("pathState", &ActorBody::pathState);
    builder.Field("seeker", &ActorBody::seeker);
    builder.Field("waypoints", &ActorBody::waypoints);
    builder.Field("waypointRadius", &ActorBody::waypointRadius);
    builder.Field("stopDistance", &ActorBody::stopDistance);
    builder.Field("repeatBlockUntil", &ActorBody::repeatBlockUntil);
    builder.Field("moveTarget", &ActorBody::moveTarget);
    builder.Field("arrivalWatch", &ActorBody::arrivalWatch);
    builder.Field("lookPartner", &ActorBody::lookPartner);
    builder.Field("lookDir", &ActorBody::lookDir);
    builder.Field("targetMapId", &ActorBody::targetMapId);
    builder.Field("targetPos", &ActorBody::targetPos);
    builder.Field("movingToTarget", &ActorBody::movingToTarget);
    builder.Field("arrivalTimer", &ActorBody::arrivalTimer);
    builder.Field("arrivalCallback", &ActorBody::arrivalCallback);
    builder.Field("followTarget", &ActorBody::followTarget);
    builder.Field("following", &ActorBody::following);
    builder.Field("actorId", &ActorBody::actorId);
    builder.Field("loadPending", &ActorBody::loadPending);
    builder.Field("labelHidden", &ActorBody::labelHidden);
    builder.Field("headAnchor", &ActorBody::headAnchor);
    builder.Field("headLabel", &ActorBody::headLabel);
    builder.Field("avoidanceRadius", &ActorBody::avoidanceRadius);
    builder.Field("extraObject", &ActorBody::extraObject);
    builder.Field("markValue", &ActorBody::markValue);
    builder.Field("spareValue", &ActorBody::spareValue);
    builder.Field("model", &ActorBody::model);
    builder.Field("afterimage", &ActorBody::afterimage);
    builder.Field("bodyWatch", &ActorBody::bodyWatch);
    builder.Field("boundObject", &ActorBody::boundObject);
    builder.Field("extraComponent", &ActorBody::extraComponent);
    builder.Field("reuseCount", &ActorBody::reuseCount);
    builder.Field("modelLoaded", &ActorBody::modelLoaded);
    builder.Method<&ActorBody::Awake>("Awake");
    builder.Method<&ActorBody::Update>("Update");
}
