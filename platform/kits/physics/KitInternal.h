// What the kit's sources share among themselves: the Bullet objects behind scenes and actors and
// the joints' step hooks. Not for the kit's callers.
#pragma once

class btRigidBody;
class btDiscreteDynamicsWorld;

namespace physkit
{
class Actor;
class Scene;

namespace internal
{
// The Bullet body of a dynamic actor; null for static actors and for none.
btRigidBody* BulletBody(const Actor* actor);
btDiscreteDynamicsWorld& BulletWorld(Scene& scene);

// Builds the constraints of changed joints, sets the drives and zeroes the force records.
void JointsBeforeStep(Scene& scene, float dt);
// Measures the joints' forces and breaks those past their limits.
void JointsAfterStep(Scene& scene);
// The world takes the actor's place in its joints.
void JointsActorReleased(Scene& scene, Actor& actor);
} // namespace internal
} // namespace physkit
