// Follower: the component that keeps an actor's body near the body it follows (its leader). Init
// (kind, body, value) stores them (kind 0: the body was not spawned for the follower; value -1:
// none). Every frame, with a leader and a body: the body takes the leader's move speed; more than
// 8 units from the leader it is put there at once (placement mode 0, no facing); more than 2 units
// away it walks toward the leader; closer, it walks on only while the leader moves, toward the
// point 0.6 of the way to the leader (FollowPoint). A scene actor's leader tag is one of these on
// its body, kind 0, value -1, with no leader of its own (the player's own has value 0), kept in
// the follower manager's list (FollowerMgr::AddIfAbsent) so that the bodies that follow it find
// it. GetRelationOwner is the body for value -1, else the owner data. Destroy destroys the
// component. A leader destroyed is forgotten at the next frame (GetLeader null). Its slot is the
// place in a marching team the body follows in (the team's position of its actor, 1 for the
// first after the leader; 0 outside a team). Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/CachedBehaviour.h"

#include <cstdint>

class ActorBody;

class Follower final : public CachedBehaviour
{
public:
    static constexpr float kPlaceDistance = 8.0f;
    static constexpr float kWalkDistance = 2.0f;
    static constexpr float kFollowFraction = 0.6f;

    Follower() {}

    void Init(int32_t followerKind, ActorBody* followerBody, int32_t followerValue);
    void Update();

    ActorBody* GetActor() const { return actor; }
    ActorBody* GetLeader() const { return leader; }
    void SetLeader(ActorBody* value) { leader = value; }
    int32_t GetValue() const { return value; }
    void SetValue(int32_t newValue) { value = newValue; }
    int32_t GetKind() const { return kind; }
    int32_t GetSlot() const { return slot; }
    void SetSlot(int32_t value) { slot = value; }
    int32_t GetFollowerState() const { return state; }
    void SetFollowerState(int32_t newState) { state = newState; }
    System::Object* GetOwnerData() const { return ownerData; }
    void SetOwnerData(System::Object* data) { ownerData = data; }
    NuvraEngine::Vector3 GetFollowPoint() const { return followPoint; }
    System::Object* GetRelationOwner() const;
    // The body exists and its object is active.
    bool IsVisible() const;
    void SetVisible(bool visible);
    void Destroy();

    static void RegisterClass(Runtime::ClassBuilder<Follower>& builder);

private:
    int32_t value = -1;
    int32_t state = 1;
    NuvraEngine::Vector3 followPoint{};
    int32_t kind = 0;
    int32_t slot = 0;
    ActorBody* actor = nullptr;
    ActorBody* leader = nullptr;
    System::Object* ownerData = nullptr;
};
