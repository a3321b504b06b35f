// What the kit's sources share among themselves: the conversions to and from Bullet's values, the
// Bullet objects behind scenes and actors and the joints' step hooks. Not for the kit's callers
// (it includes Bullet's math headers).
#pragma once

#include "platform/kits/physics/PhysicsKit.h"

#include <LinearMath/btTransform.h>

#include <cmath>

class btRigidBody;
class btDiscreteDynamicsWorld;

namespace physkit
{
namespace internal
{
inline btVector3 ToBt(const Vec3& v)
{
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 FromBt(const btVector3& v)
{
    return Vec3{float(v.x()), float(v.y()), float(v.z())};
}
inline btTransform ToBt(const Pose& pose)
{
    return btTransform(btQuaternion(pose.q.x, pose.q.y, pose.q.z, pose.q.w), ToBt(pose.p));
}
inline Pose FromBt(const btTransform& t)
{
    const btQuaternion q = t.getRotation();
    Pose pose;
    pose.q = Quat{float(q.x()), float(q.y()), float(q.z()), float(q.w())};
    pose.p = FromBt(t.getOrigin());
    return pose;
}
inline bool Finite(float v)
{
    return std::isfinite(v);
}
inline bool Finite(const Vec3& v)
{
    return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
inline bool Finite(const Pose& p)
{
    return Finite(p.p) && Finite(p.q.x) && Finite(p.q.y) && Finite(p.q.z) && Finite(p.q.w);
}

// A dynamic actor's Bullet body sits at its centre of mass: body = actor pose * this.
inline btTransform CMassTransform(const Actor& actor)
{
    return ToBt(actor.GetCMassLocalPose());
}

// The Bullet body of a dynamic actor; null for static actors and for none.
btRigidBody* BulletBody(const Actor* actor);
btDiscreteDynamicsWorld& BulletWorld(Scene& scene);

// Builds the constraints of changed joints, sets the drives and zeroes the force records.
void JointsBeforeStep(Scene& scene, float dt);
// Measures the joints' forces and breaks those past their limits.
void JointsAfterStep(Scene& scene);
// The actor's centre of mass moved: its joints' constraints are built anew.
void JointsActorMoved(Scene& scene, Actor& actor);
// The world takes the actor's place in its joints.
void JointsActorReleased(Scene& scene, Actor& actor);
} // namespace internal
} // namespace physkit
