// Group movement in formation: a leader's MoveBroadcaster publishes every move of its character
// as a MoveTask record through the game-event hub (RaiseMoveRecord); every follower's
// FormationFollower receives the records, works out its own destination from the leader's target
// and its cell in a FormationGrid layout, and drives its character through a mover.
//
// MoveTask: mode byte (the layout kind), state byte (0 stopped, 1 starting, 2 moving), target,
// speed and travel time (1 in a fresh record).
//
// MoveBroadcaster (script behaviour): Start sets speed 1, a fresh record, mode 2 and faces +x.
// MoveTo(x, y, z, speed) publishes nothing for the record's current target (squared distance
// below 9.9999994e-11); otherwise it takes the speed, Prepare publishes state 1 (speed, target,
// travel time = distance / speed, mode) and faces the target, then Start publishes state 2. Stop
// publishes state 0 with a zero target, speed 0, travel time 1 and mode 0.
//
// FormationFollower (script behaviour): Setup(row, column, leader, mover) keeps its place and
// mover and follows the leader; records reach OnMoveRecord, which does nothing without a leader
// and otherwise runs the handler of the record's state: stopped (target = own position, speed 1,
// the mover's Stop), starting (after the stopped handler: the first time the place at the target
// in the layout, later own position + the leader's step; speed = distance / travel time, and
// when it differs from the leader's by 5 or more, the leader's + 5), moving (the mover's Move to
// the target at the speed). A follower whose Start has not run raises NullReferenceException at
// the first record. A follower listens once, however often it is set up (one record, one
// handling). Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/CachedBehaviour.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

class MoveRecordCallback;
template <class TEnum, class THandler>
class EnumHandlerMap;

enum class MoveState : uint8_t
{
    Stopped = 0,
    Starting = 1,
    Moving = 2,
};

class MoveTask final : public System::Object
{
public:
    MoveTask() {}
    // Back to the values of a new record: mode 0, stopped, target zero, speed 0, travel time 1.
    void Reset()
    {
        Mode = 0;
        State = MoveState::Stopped;
        Target = NuvraEngine::Vector3{};
        Speed = 0.0f;
        TravelTime = 1.0f;
    }
    uint8_t Mode = 0;
    MoveState State = MoveState::Stopped;
    NuvraEngine::Vector3 Target{};
    float Speed = 0.0f;
    float TravelTime = 1.0f;

    static void RegisterClass(Runtime::ClassBuilder<MoveTask>& builder);
};

// What a follower drives: slot 0 Move(x, y, z, speed), slot 1 Stop().
class IFormationMover
{
public:
    virtual ~IFormationMover() = default;
    virtual void Move(float x, float y, float z, float speed) = 0;
    virtual void Stop() = 0;
};

class MoveBroadcaster final : public CachedBehaviour
{
public:
    MoveBroadcaster() {}

    void Start();
    MoveTask* GetRecord() const { return record; }
    int32_t GetMode() const { return mode; }
    void SetMode(int32_t value) { mode = value; }
    void MoveTo(float x, float y, float z, float speed);
    void Prepare(float x, float y, float z);
    void StartMove();
    void Stop();

    static void RegisterClass(Runtime::ClassBuilder<MoveBroadcaster>& builder);

private:
    void Publish();

    int32_t mode = 2;
    float speed = 1.0f;
    MoveTask* record = nullptr;
};

// void (MoveTask record): one state's handler.
class MoveTaskHandler final : public System::MulticastDelegate
{
public:
    static void RegisterClass(Runtime::ClassBuilder<MoveTaskHandler>&) {}
};

class FormationFollower final : public CachedBehaviour
{
public:
    static constexpr float kSpeedSpread = 5.0f;

    FormationFollower() {}

    void Start();
    // The mover is an object implementing IFormationMover (null: none).
    void Setup(int32_t row, int32_t column, NuvraEngine::Object* leaderObject, System::Object* moverObject);
    void SetLeader(NuvraEngine::Object* leaderObject);
    void OnMoveRecord(System::Object* record);
    void SetPosition(float x, float y, float z);
    void Reset();

    void OnStopped(MoveTask* record);
    void OnStarting(MoveTask* record);
    void OnMoving(MoveTask* record);

    NuvraEngine::Vector3 GetFollowTarget() const { return followTarget; }
    float GetFollowSpeed() const { return followSpeed; }

    static void RegisterClass(Runtime::ClassBuilder<FormationFollower>& builder);

private:
    NuvraEngine::Vector3 LeaderPosition() const;

    uint8_t placed = 0;
    float followSpeed = 1.0f;
    NuvraEngine::Vector3 followTarget{};
    int32_t memberRow = 0;
    int32_t memberColumn = 0;
    NuvraEngine::Object* leader = nullptr;
    System::Object* mover = nullptr;
    EnumHandlerMap<MoveState, MoveTaskHandler>* handlers = nullptr;
    MoveRecordCallback* listener = nullptr;
};

// Registers the formation classes in the game's assembly; later calls do nothing.
void RegisterFormationClasses();
