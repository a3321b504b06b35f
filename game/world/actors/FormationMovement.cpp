/*
 * Carries a leader's moves to its followers as states of one reused record. The broadcaster
 * rewrites the record and publishes it through the event hub; each follower dispatches it by state
 * to one of three handlers. The starting state only works out the follower's target and speed, and
 * the moving state hands them to the mover, so the two must arrive in that order. Both behaviours
 * need their Start to run first: it creates the broadcaster's record and the follower's handler
 * map.
 */
#include "game/world/actors/FormationMovement.h"

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "game/lib/generic/EnumHandlerMap.h"
#include "game/lib/generic/GenericClasses.h"
#include "game/features/events/GameEventHub.h"
#include "game/world/actors/FormationGrid.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/Throw.h"

#include <cmath>

using NuvraEngine::Vector3;

void MoveTask::RegisterClass(Runtime::ClassBuilder<MoveTask>& builder)
{
    builder.Field("Mode", &MoveTask::Mode);
    builder.Field("State", &MoveTask::State);
    builder.Field("Target", &MoveTask::Target);
    builder.Field("Speed", &MoveTask::Speed);
    builder.Field("TravelTime", &MoveTask::TravelTime);
}

void MoveBroadcaster::Start()
{
    speed = 1.0f;
    // This one object is changed in place and published for every state, so a listener that keeps
    // the pointer sees later values.
    record = Runtime::New<MoveTask>();
    mode = 2;
    get_CachedTransform()->set_rotation(NuvraEngine::Quaternion::LookRotation(Vector3::right()));
}

void MoveBroadcaster::Publish()
{
    if (GameEventHub::HasInstance())
        GameEventHub::get_Instance()->RaiseMoveRecord(record);
}

void MoveBroadcaster::MoveTo(float x, float y, float z, float moveSpeed)
{
    const Vector3 target{x, y, z};
    // The comparison is with the last announced target, not with the position, so repeated calls
    // during a walk stay silent, even with another speed. Start must have created the record by
    // now.
    if (record->Target == target)
        return;
    speed = moveSpeed;
    Prepare(x, y, z);
    StartMove();
}

void MoveBroadcaster::Prepare(float x, float y, float z)
{
    const Vector3 target{x, y, z};
    const Vector3 position = get_Position();
    record->State = MoveState::Starting;
    record->Speed = speed;
    record->Target = target;
    // 10 units at speed 4 give 2.5 seconds. Followers divide their own distance by this time to
    // arrive together with the leader.
    record->TravelTime = Vector3::Distance(target, position) / speed;
    record->Mode = static_cast<uint8_t>(mode);
    Publish();
    // A zero difference has no direction to look along, so the rotation is left alone when the
    // character already stands on the target.
    if (target != position)
        get_CachedTransform()->set_rotation(NuvraEngine::Quaternion::LookRotation(target - position));
}

// Changes only the state: target, speed, time and mode are still those Prepare wrote, so Prepare
// has to come first.
void MoveBroadcaster::StartMove()
{
    record->State = MoveState::Moving;
    Publish();
}

void MoveBroadcaster::Stop()
{
    record->State = MoveState::Stopped;
    // Clearing the target also lets MoveTo announce the previous destination again, which its
    // check for an unchanged target would otherwise swallow.
    record->Target = Vector3::zero();
    record->Speed = 0.0f;
    record->TravelTime = 1.0f;
    // Only the record's mode is cleared; the broadcaster keeps its own, and the next Prepare
    // writes it back.
    record->Mode = 0;
    Publish();
}

void MoveBroadcaster::RegisterClass(Runtime::ClassBuilder<MoveBroadcaster>& builder)
{
    builder.Field("mode", &MoveBroadcaster::mode);
    builder.Field("speed", &MoveBroadcaster::speed);
    builder.Field("record", &MoveBroadcaster::record);
    builder.Method<&MoveBroadcaster::Start>("Start");
}

void FormationFollower::Start()
{
    // The handlers stand in the order of the MoveState values: index 0 stopped, 1 starting, 2
    // moving. A new state needs its entry at the matching index.
    auto* list = System::ArrayOf<MoveTaskHandler*>::New(3);
    list->At(0) = static_cast<MoveTaskHandler*>(
        System::Delegate::Of<&FormationFollower::OnStopped>(Runtime::ClassOf<MoveTaskHandler>(), this));
    list->At(1) = static_cast<MoveTaskHandler*>(
        System::Delegate::Of<&FormationFollower::OnStarting>(Runtime::ClassOf<MoveTaskHandler>(), this));
    list->At(2) = static_cast<MoveTaskHandler*>(
        System::Delegate::Of<&FormationFollower::OnMoving>(Runtime::ClassOf<MoveTaskHandler>(), this));
    handlers = Runtime::New<EnumHandlerMap<MoveState, MoveTaskHandler>>(list);
}

void FormationFollower::Setup(int32_t row, int32_t column, NuvraEngine::Object* leaderObject, System::Object* moverObject)
{
    memberRow = row;
    memberColumn = column;
    mover = moverObject;
    SetLeader(leaderObject);
}

void FormationFollower::Reset()
{
    placed = 0;
}

void FormationFollower::SetLeader(NuvraEngine::Object* leaderObject)
{
    GameEventHub* hub = GameEventHub::get_Instance();
    // The delegate is created once and kept, so the removal below is given the same object that
    // was added before.
    if (listener == nullptr)
        listener = static_cast<MoveRecordCallback*>(
            System::Delegate::Of<&FormationFollower::OnMoveRecord>(Runtime::ClassOf<MoveRecordCallback>(), this));
    // A follower that already had a leader loses its placed mark, so its next start takes its cell
    // in the layout instead of copying the leader's step.
    if (leader != nullptr)
        Reset();
    // Removing before adding keeps a single subscription when SetLeader is called again.
    hub->RemoveMoveRecordListener(listener);
    leader = leaderObject;
    hub->AddMoveRecordListener(listener);
}

// The leader may be given as a game object or as one of its components; anything else counts as
// standing at the world origin.
Vector3 FormationFollower::LeaderPosition() const
{
    if (auto* gameObject = Runtime::As<NuvraEngine::GameObject>(leader))
        return gameObject->get_transform()->get_position();
    if (auto* component = Runtime::As<NuvraEngine::Component>(leader))
        return component->get_transform()->get_position();
    return Vector3::zero();
}

void FormationFollower::OnMoveRecord(System::Object* record)
{
    if (!NuvraEngine::Object::op_Implicit(leader))
        return;
    auto* task = Runtime::As<MoveTask>(record);
    if (task == nullptr)
        return;
    // Start builds the map, so a record that arrives earlier ends in a managed exception here.
    if (handlers == nullptr)
        Runtime::ThrowNullReference();
    handlers->set_Current(task->State);
    if (MoveTaskHandler* handler = handlers->GetHandler(task->State))
        handler->Invoke(task);
}

void FormationFollower::OnStopped(MoveTask*)
{
    followTarget = get_Position();
    followSpeed = 1.0f;
    // The cast yields null for a missing mover or one that does not implement the interface; the
    // target and speed are still set, only the call is left out.
    if (auto* target = dynamic_cast<IFormationMover*>(mover))
        target->Stop();
}

void FormationFollower::OnStarting(MoveTask* record)
{
    // Halts the mover before a new course is set. The target and speed this writes are replaced
    // below.
    OnStopped(record);
    const Vector3 position = get_Position();
    // Once placed, the follower repeats the leader's step: a leader going from (0, 0, 0) to (10,
    // 0, 0) sends a follower at (2, 0, 4) to (12, 0, 4). The leader's position is read now, so the
    // step is right only while the leader has not yet set off.
    if (placed != 0)
        followTarget = position + (record->Target - LeaderPosition());
    else
    {
        placed = 1;
        followTarget = FormationGrid::PlaceAtTarget(record->Mode, memberRow, memberColumn, LeaderPosition(), record->Target);
    }
    followSpeed = Vector3::Distance(followTarget, position) / record->TravelTime;
    // With a leader at speed 4, a follower needing 10 is off by 6 and gets 9; one needing 8 is off
    // by 4 and keeps 8.
    if (std::fabs(followSpeed - record->Speed) >= kSpeedSpread)
        followSpeed = record->Speed + kSpeedSpread;
}

void FormationFollower::OnMoving(MoveTask*)
{
    if (auto* target = dynamic_cast<IFormationMover*>(mover))
        target->Move(followTarget.x, followTarget.y, followTarget.z, followSpeed);
}

void FormationFollower::SetPosition(float x, float y, float z)
{
    get_CachedTransform()->set_position(Vector3{x, y, z});
}

void FormationFollower::RegisterClass(Runtime::ClassBuilder<FormationFollower>& builder)
{
    builder.Field("placed", &FormationFollower::placed);
    builder.Field("followSpeed", &FormationFollower::followSpeed);
    builder.Field("followTarget", &FormationFollower::followTarget);
    builder.Field("memberRow", &FormationFollower::memberRow);
    builder.Field("memberColumn", &FormationFollower::memberColumn);
    builder.Field("leader", &FormationFollower::leader);
    builder.Field("mover", &FormationFollower::mover);
    builder.Field("handlers", &FormationFollower::handlers);
    builder.Field("listener", &FormationFollower::listener);
    builder.Method<&FormationFollower::Start>("Start");
}

void RegisterFormationClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so a nested call returns at once instead of registering twice.
    s_Registered = true;
    // The follower's handler map is an instance of a generic class of the game's.
    RegisterGenericClasses();
    RegisterGameEventHubClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterEnum<MoveState>(game, "", "MoveState",
                                     {{"Stopped", MoveState::Stopped}, {"Starting", MoveState::Starting},
                                      {"Moving", MoveState::Moving}});
    Runtime::RegisterClass<MoveTask, System::Object>(game, "", "MoveTask");
    Runtime::RegisterClass<MoveTaskHandler, System::MulticastDelegate>(game, "", "MoveTaskHandler");
    Runtime::RegisterClass<MoveBroadcaster, CachedBehaviour>(game, "", "MoveBroadcaster");
    Runtime::RegisterClass<FormationFollower, CachedBehaviour>(game, "", "FormationFollower");
}
