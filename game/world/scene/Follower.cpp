/*
 * Steers one body after a leader, once per frame. Update matches the speed, then picks one action
 * by distance: place the body at the leader, walk the whole way, walk part of the way, or do
 * nothing. Init sets the body but no leader, and Update has no effect until both exist.
 */
#include "game/world/scene/Follower.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/world/scene/ActorBody.h"
#include "platform/runtime/ClassBuilder.h"

using NuvraEngine::Vector3;

void Follower::Init(int32_t followerKind, ActorBody* followerBody, int32_t followerValue)
{
    kind = followerKind;
    actor = followerBody;
    value = followerValue;
}

void Follower::Update()
{
    // A leader destroyed since the last frame is forgotten: the follower stops for good.
    if (leader != nullptr && !NuvraEngine::Object::op_Implicit(leader))
        leader = nullptr;
    if (leader == nullptr || !NuvraEngine::Object::op_Implicit(actor))
        return;
    // Compared first so that an unchanged speed is not set again every frame.
    if (actor->get_MoveSpeed() != leader->get_MoveSpeed())
        actor->set_MoveSpeed(leader->get_MoveSpeed());
    const Vector3 own = actor->get_Position();
    const Vector3 target = leader->get_Position();
    const Vector3 toLeader{target.x - own.x, target.y - own.y, target.z - own.z};
    const float distance = toLeader.magnitude();
    // The far case comes first and returns, so a body just placed is not also told to walk.
    if (distance > kPlaceDistance)
    {
        actor->PlaceAt(0, UINT32_MAX, target);
        return;
    }
    if (distance > kWalkDistance)
    {
        actor->SetMoveDirection(toLeader);
        return;
    }
    // Within walking distance the body moves only while the leader does, so it does not creep up
    // on a standing one.
    if (!leader->IsMoving())
        return;
    // With the body at x 1 and the leader at x 3, the point is 1 + 2 * kFollowFraction, and the
    // direction below is 2 * kFollowFraction.
    followPoint = Vector3{own.x + toLeader.x * kFollowFraction, own.y + toLeader.y * kFollowFraction,
                          own.z + toLeader.z * kFollowFraction};
    actor->SetMoveDirection(Vector3{followPoint.x - own.x, followPoint.y - own.y, followPoint.z - own.z});
}

System::Object* Follower::GetRelationOwner() const
{
    // A value of -1 makes the body itself the owner.
    return value == -1 ? static_cast<System::Object*>(actor) : ownerData;
}

bool Follower::IsVisible() const
{
    // Reads the object's own active flag, which does not reflect an inactive parent.
    return NuvraEngine::Object::op_Implicit(actor) && actor->get_CachedGameObject()->get_activeSelf();
}

void Follower::SetVisible(bool visible)
{
    if (NuvraEngine::Object::op_Implicit(actor))
        actor->SetShown(visible);
}

void Follower::Destroy()
{
    // Destroys this component only; the body is not released here.
    NuvraEngine::Object::Destroy(this);
}

void Follower::RegisterClass(Runtime::ClassBuilder<Follower>& builder)
{
    builder.Field("value", &Follower::value);
    builder.Field("state", &Follower::state);
    builder.Field("followPoint", &Follower::followPoint);
    builder.Field("kind", &Follower::kind);
    builder.Field("slot", &Follower::slot);
    builder.Field("actor", &Follower::actor);
    builder.Field("leader", &Follower::leader);
    builder.Field("ownerData", &Follower::ownerData);
    builder.Method<&Follower::Update>("Update");
}
