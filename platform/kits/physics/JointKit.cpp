#include "platform/kits/physics/JointKit.h"

#include "platform/kits/physics/KitInternal.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace physkit
{
struct Joint::Native
{
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    // The constraint no longer matches the joint's settings.
    bool dirty = true;
    bool inWorld = false;
    // An actor of the joint was released: it holds nothing until it is given actors again.
    bool detached = false;
    // Six-axis joints: each axis's speed before the step, for the limits' bounce.
    float rates[6] = {0, 0, 0, 0, 0, 0};
};

namespace
{
using internal::Finite;
using internal::FromBt;
using internal::ToBt;

// Frame i in the space of its Bullet body: a static actor's frame is carried into world space,
// the world's fixed body sits at the origin.
btTransform FrameInBody(const Joint& joint, int i)
{
    const Actor* actor = joint.m_Actors[i];
    if (actor != nullptr && internal::BulletBody(actor) == nullptr)
        return ToBt(actor->GetGlobalPose()) * ToBt(joint.m_Frames[i]);
    if (actor != nullptr)
        return internal::CMassTransform(*actor).inverse() * ToBt(joint.m_Frames[i]);
    return ToBt(joint.m_Frames[i]);
}

btRigidBody& BodyOrWorld(const Actor* actor)
{
    btRigidBody* body = internal::BulletBody(actor);
    return body != nullptr ? *body : btTypedConstraint::getFixedBody();
}

btTransform WorldFrame(const Joint& joint, int i)
{
    const Actor* actor = joint.m_Actors[i];
    if (actor == nullptr)
        return ToBt(joint.m_Frames[i]);
    return ToBt(actor->GetGlobalPose()) * ToBt(joint.m_Frames[i]);
}

void Wake(const Joint& joint)
{
    for (const Actor* actor : joint.m_Actors)
        if (btRigidBody* body = internal::BulletBody(actor))
            body->activate(true);
}

void RemoveConstraint(Joint& joint)
{
    Joint::Native& native = *joint.m_Native;
    if (native.constraint != nullptr && native.inWorld)
        internal::BulletWorld(*joint.GetScene()).removeConstraint(native.constraint.get());
    native.inWorld = false;
    native.constraint.reset();
}

// The x, y, z angles of Bullet's XYZ decomposition of a rotation.
btVector3 EulerXYZ(const btQuaternion& q)
{
    const btMatrix3x3 m(q);
    return btVector3(std::atan2(-m[1][2], m[2][2]), std::asin(std::clamp(float(m[0][2]), -1.0f, 1.0f)),
                     std::atan2(-m[0][1], m[0][0]));
}

// One of a six-axis joint's Bullet axes as its limit holds it: the range, and the limit's
// restitution, bounce threshold, stiffness and damping.
struct AxisLimit
{
    int motion = kMotionLocked;
    float low = 0, high = 0;
    float restitution = 0, bounceThreshold = 0, stiffness = 0, damping = 0;
    // A limit with a spring is soft: Bullet leaves the axis free and the kit's own spring holds it
    // once it is past the range.
    bool Soft() const { return motion == kMotionLimited && (stiffness > 0 || damping > 0); }
};

AxisLimit SixDofAxis(const Joint& joint, int axis)
{
    AxisLimit out;
    out.motion = joint.GetType() == JointType::kFixed ? kMotionLocked : joint.m_Motion[axis];
    auto take = [&](const auto& limit, float low, float high) {
        out.low = low;
        out.high = high;
        out.restitution = std::min(limit.restitution, 1.0f);
        out.bounceThreshold = limit.bounceThreshold;
        out.stiffness = limit.stiffness;
        out.damping = limit.damping;
    };
    if (axis < 3)
    {
        const float linear = std::min(joint.m_LinearLimit.value, 1e18f);
        take(joint.m_LinearLimit, -linear, linear);
    }
    else if (axis == kD6Twist)
        take(joint.m_TwistLimit, joint.m_TwistLimit.lower, joint.m_TwistLimit.upper);
    else
    {
        const float swing = axis == kD6Swing1 ? std::min(joint.m_SwingLimit.yAngle, 1.5f)
                                              : std::min(joint.m_SwingLimit.zAngle, 3.1415927f);
        take(joint.m_SwingLimit, -swing, swing);
    }
    return out;
}

std::unique_ptr<btTypedConstraint> MakeSixDof(const Joint& joint, btRigidBody& a, btRigidBody& b)
{
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, FrameInBody(joint, 0), FrameInBody(joint, 1),
                                                               RO_XYZ);
    if (joint.GetType() == JointType::kFixed)
    {
        for (int axis = 0; axis < 6; ++axis)
            c->setLimit(axis, 0, 0);
        return c;
    }
    for (int axis = 0; axis < 6; ++axis)
    {
        const AxisLimit limit = SixDofAxis(joint, axis);
        if (limit.motion == kMotionLocked)
            c->setLimit(axis, 0, 0);
        else if (limit.motion == kMotionLimited && !limit.Soft())
        {
            c->setLimit(axis, limit.low, limit.high);
            // Bullet holds a limited axis back within its range by its stop error reduction: below
            // 1 the axis slows well before the limit, and a bouncy limit would be met too slowly.
            if (limit.restitution > 0)
                c->setParam(BT_CONSTRAINT_STOP_ERP, 1, axis);
        }
        else
            c->setLimit(axis, 1, -1);
    }
    // Drives: springs towards the drive position, per Bullet axis.
    const btVector3 angles = EulerXYZ(ToBt(joint.m_DrivePosition).getRotation());
    const float targets[6] = {joint.m_DrivePosition.p.x, joint.m_DrivePosition.p.y, joint.m_DrivePosition.p.z,
                              float(angles.x()), float(angles.y()), float(angles.z())};
    auto drive = [&](int axis, const JointDrive& d) {
        if (d.stiffness <= 0 && d.damping <= 0)
            return;
        c->enableSpring(axis, true);
        c->setStiffness(axis, std::min(d.stiffness, 1e18f));
        c->setDamping(axis, std::min(d.damping, 1e18f));
        c->setEquilibriumPoint(axis, targets[axis]);
    };
    for (int axis = 0; axis < 3; ++axis)
        drive(axis, joint.m_Drives[axis]);
    const JointDrive& twist = joint.m_Drives[kDriveTwist];
    const JointDrive& slerp = joint.m_Drives[kDriveSlerp];
    drive(3, twist.stiffness > 0 || twist.damping > 0 ? twist : slerp);
    const JointDrive& swing = joint.m_Drives[kDriveSwing];
    drive(4, swing.stiffness > 0 || swing.damping > 0 ? swing : slerp);
    drive(5, swing.stiffness > 0 || swing.damping > 0 ? swing : slerp);
    return c;
}

constexpr float kHingeLimitBias = 0.3f;

// Bullet's hinge turns about its frames' z axis; the kit's about x: a quarter turn about y
// carries one into the other.
const btTransform& HingeFrameTurn()
{
    static const btTransform turn(btQuaternion(btVector3(0, 1, 0), btScalar(1.5707964f)));
    return turn;
}

std::unique_ptr<btTypedConstraint> MakeHinge(const Joint& joint, btRigidBody& a, btRigidBody& b)
{
    auto c = std::make_unique<btHingeConstraint>(a, b, FrameInBody(joint, 0) * HingeFrameTurn(),
                                                 FrameInBody(joint, 1) * HingeFrameTurn(), false);
    // Bullet's hinge angle is the kit's negated.
    if ((joint.m_RevoluteFlags & kRevoluteLimitEnabled) != 0)
        c->setLimit(-joint.m_Limit.upper, -joint.m_Limit.lower, 0.9f, kHingeLimitBias, 0.0f);
    return c;
}

void Rebuild(Joint& joint)
{
    Joint::Native& native = *joint.m_Native;
    RemoveConstraint(joint);
    native.dirty = false;
    if (joint.GetType() == JointType::kDistance || (joint.m_ConstraintFlags & kConstraintBroken) != 0 ||
        native.detached)
        return;
    btRigidBody* body0 = internal::BulletBody(joint.m_Actors[0]);
    btRigidBody* body1 = internal::BulletBody(joint.m_Actors[1]);
    if (body0 == nullptr && body1 == nullptr)
        return;
    btRigidBody& a = BodyOrWorld(joint.m_Actors[0]);
    btRigidBody& b = BodyOrWorld(joint.m_Actors[1]);
    native.constraint = joint.GetType() == JointType::kRevolute ? MakeHinge(joint, a, b) : MakeSixDof(joint, a, b);
    native.constraint->setJointFeedback(&native.feedback);
    native.constraint->enableFeedback(true);
    internal::BulletWorld(*joint.GetScene())
        .addConstraint(native.constraint.get(), (joint.m_ConstraintFlags & kConstraintCollisionEnabled) == 0);
    native.inWorld = true;
    Wake(joint);
}

void Changed(Joint& joint)
{
    joint.m_Native->dirty = true;
    Wake(joint);
}

// The velocity of a body's point in world space.
btVector3 PointVelocity(const btRigidBody* body, const btVector3& point)
{
    return body != nullptr ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

void ApplyDistanceSpring(Joint& joint)
{
    btRigidBody* body0 = internal::BulletBody(joint.m_Actors[0]);
    btRigidBody* body1 = internal::BulletBody(joint.m_Actors[1]);
    joint.m_Force = joint.m_Torque = Vec3{};
    if ((body0 == nullptr && body1 == nullptr) || (joint.m_DistanceFlags & kDistanceSpringEnabled) == 0)
        return;
    const btVector3 a = WorldFrame(joint, 0).getOrigin();
    const btVector3 b = WorldFrame(joint, 1).getOrigin();
    const btVector3 delta = b - a;
    const float distance = float(delta.length());
    float excess = 0;
    if ((joint.m_DistanceFlags & kDistanceMaxEnabled) != 0 && distance > joint.m_MaxDistance + joint.m_Tolerance)
        excess = distance - joint.m_MaxDistance;
    else if ((joint.m_DistanceFlags & kDistanceMinEnabled) != 0 && distance < joint.m_MinDistance - joint.m_Tolerance)
        excess = distance - joint.m_MinDistance;
    if (excess == 0 || distance < 1e-6f)
        return;
    const btVector3 direction = delta / distance;
    const float closing = float((PointVelocity(body1, b) - PointVelocity(body0, a)).dot(direction));
    const float magnitude = joint.m_Stiffness * excess + joint.m_Damping * closing;
    if (!std::isfinite(magnitude))
        return;
    const btVector3 force = direction * magnitude;
    if (body0 != nullptr)
    {
        body0->activate(true);
        body0->applyForce(force, a - body0->getCenterOfMassPosition());
    }
    if (body1 != nullptr)
    {
        body1->activate(true);
        body1->applyForce(-force, b - body1->getCenterOfMassPosition());
    }
    joint.m_Force = FromBt(force);
}

// A six-axis joint's Bullet axis: its position and its rate (the position's change per second),
// from the constraint's frames as the bodies stand.
struct AxisState
{
    float position, rate;
    btVector3 direction;
};
AxisState SixDofAxisState(btGeneric6DofSpring2Constraint& c, int axis)
{
    const bool angular = axis >= 3;
    const btRigidBody& a = c.getRigidBodyA();
    const btRigidBody& b = c.getRigidBodyB();
    const btTransform& frameA = c.getCalculatedTransformA();
    const btTransform& frameB = c.getCalculatedTransformB();
    AxisState out;
    out.direction = angular ? c.getAxis(axis - 3) : frameA.getBasis().getColumn(axis);
    out.position = float(angular ? c.getAngle(axis - 3) : c.getRelativePivotPosition(axis));
    // Bullet's angles grow as body B turns the negative way about the axis.
    out.rate = angular ? -float((b.getAngularVelocity() - a.getAngularVelocity()).dot(out.direction))
                       : float((b.getVelocityInLocalPoint(frameB.getOrigin() - b.getCenterOfMassPosition()) -
                                a.getVelocityInLocalPoint(frameA.getOrigin() - a.getCenterOfMassPosition()))
                                   .dot(out.direction));
    return out;
}

// Soft six-axis limits: an axis past its range is pulled back by the limit's spring, stiffness
// times the distance past the range plus damping times the axis's rate, as a force at the anchors
// for a linear axis and a torque about the axis for an angular one.
void ApplySoftLimits(Joint& joint)
{
    AxisLimit limits[6];
    bool any = false;
    for (int axis = 0; axis < 6; ++axis)
    {
        limits[axis] = SixDofAxis(joint, axis);
        any = any || limits[axis].Soft();
    }
    if (!any)
        return;
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(*joint.m_Native->constraint);
    btRigidBody* body0 = internal::BulletBody(joint.m_Actors[0]);
    btRigidBody* body1 = internal::BulletBody(joint.m_Actors[1]);
    c.calculateTransforms();
    const btRigidBody& bodyB = c.getRigidBodyB();
    for (int axis = 0; axis < 6; ++axis)
    {
        const AxisLimit& limit = limits[axis];
        if (!limit.Soft())
            continue;
        const bool angular = axis >= 3;
        const AxisState state = SixDofAxisState(c, axis);
        const float position = state.position;
        const float past = position > limit.high ? position - limit.high : (position < limit.low ? position - limit.low : 0);
        if (past == 0 || !std::isfinite(position))
            continue;
        const float magnitude = limit.stiffness * past + limit.damping * state.rate;
        if (!std::isfinite(magnitude))
            continue;
        const btVector3 pull = state.direction * std::clamp(magnitude, -1e30f, 1e30f);
        // Body B is pushed back into the range, body A the other way (B turning the positive way
        // lowers the angle).
        const btScalar signB = angular ? 1 : -1;
        for (btRigidBody* body : {body0, body1})
        {
            if (body == nullptr)
                continue;
            const btScalar sign = body == &bodyB ? signB : -signB;
            body->activate(true);
            const btTransform& frame = body == &bodyB ? c.getCalculatedTransformB() : c.getCalculatedTransformA();
            if (angular)
                body->applyTorque(pull * sign);
            else
                body->applyForce(pull * sign, frame.getOrigin() - body->getCenterOfMassPosition());
        }
    }
}

// Before the step: the speed of each limited axis that will meet its limit within the step.
void RecordSixDofRates(Joint& joint, float dt)
{
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(*joint.m_Native->constraint);
    bool calculated = false;
    for (int axis = 0; axis < 6; ++axis)
    {
        float& rate = joint.m_Native->rates[axis];
        rate = 0;
        const AxisLimit limit = SixDofAxis(joint, axis);
        if (limit.motion != kMotionLimited || limit.Soft() || !(limit.restitution > 0))
            continue;
        if (!calculated)
            c.calculateTransforms();
        calculated = true;
        const AxisState now = SixDofAxisState(c, axis);
        const float next = now.position + now.rate * dt;
        if ((now.rate > 0 && next >= limit.high) || (now.rate < 0 && next <= limit.low))
            rate = now.rate;
    }
}

// Changes a six-axis joint's axis rate by `change`: the change goes to one moving body, turned
// about its anchor (or moved along the axis) so that the joint's other axes keep their hold.
void ChangeSixDofRate(Joint& joint, btGeneric6DofSpring2Constraint& c, int axis, const AxisState& now, float change)
{
    btRigidBody* body0 = internal::BulletBody(joint.m_Actors[0]);
    btRigidBody* body1 = internal::BulletBody(joint.m_Actors[1]);
    const bool angular = axis >= 3;
    const bool moveA = body0 != nullptr && (joint.m_Actors[0]->GetBodyFlags() & kBodyKinematic) == 0;
    btRigidBody* body = moveA ? body0 : body1;
    if (body == nullptr || (!moveA && (joint.m_Actors[1]->GetBodyFlags() & kBodyKinematic) != 0))
        return;
    const btVector3 anchor = (moveA ? c.getCalculatedTransformA() : c.getCalculatedTransformB()).getOrigin();
    // The rate grows with body B along a linear axis, and with B turning the negative way.
    const btScalar sign = (moveA ? -1 : 1) * (angular ? -1 : 1);
    const btVector3 delta = now.direction * btScalar(change) * sign;
    body->activate(true);
    if (angular)
    {
        body->setAngularVelocity(body->getAngularVelocity() + delta);
        body->setLinearVelocity(body->getLinearVelocity() + delta.cross(body->getCenterOfMassPosition() - anchor));
    }
    else
        body->setLinearVelocity(body->getLinearVelocity() + delta);
}

// The speculative part of a hard limit without restitution (Bullet's hinge limit acts only once
// the angle is past it): a joint within its contact distance of a limit, coming at it fast enough
// to pass it in the coming step, is slowed to meet it at the step's end. Returns the rate to keep,
// or `rate` itself.
float SpeculativeLimitRate(float position, float rate, float low, float high, float contactDistance, float dt)
{
    if (!(contactDistance > 0) || !(dt > 0) || !std::isfinite(position) || !std::isfinite(rate))
        return rate;
    const float above = high - position, below = position - low;
    if (rate > 0 && above < contactDistance && rate * dt > above)
        return std::max(above, 0.0f) / dt;
    if (rate < 0 && below < contactDistance && -rate * dt > below)
        return -std::max(below, 0.0f) / dt;
    return rate;
}

// A revolute limit's speculative part, on the joint's angle and the bodies' turn rate about its
// axis. (Bullet's six-axis limits need none: they slow a limited axis from well before its limit.)
void ApplySpeculativeHingeLimit(Joint& joint, float dt)
{
    const JointAngularLimitPair& limit = joint.m_Limit;
    if ((joint.m_RevoluteFlags & kRevoluteLimitEnabled) == 0 || limit.restitution > 0 || !(limit.contactDistance > 0))
        return;
    btRigidBody* body0 = internal::BulletBody(joint.m_Actors[0]);
    btRigidBody* body1 = internal::BulletBody(joint.m_Actors[1]);
    const btVector3 axis = WorldFrame(joint, 0).getBasis().getColumn(0);
    // The angle grows as body 1 turns the positive way about the axis against body 0.
    const float rate = float(((body1 != nullptr ? body1->getAngularVelocity() : btVector3(0, 0, 0)) -
                              (body0 != nullptr ? body0->getAngularVelocity() : btVector3(0, 0, 0)))
                                 .dot(axis));
    const float kept = SpeculativeLimitRate(joint.GetAngle(), rate, limit.lower, limit.upper, limit.contactDistance, dt);
    if (kept == rate)
        return;
    const bool move0 = body0 != nullptr && (joint.m_Actors[0]->GetBodyFlags() & kBodyKinematic) == 0;
    btRigidBody* body = move0 ? body0 : body1;
    if (body == nullptr || (!move0 && (joint.m_Actors[1]->GetBodyFlags() & kBodyKinematic) != 0))
        return;
    // One moving body takes the change, turned about its anchor so that the hinge keeps its hold.
    const btVector3 anchor = WorldFrame(joint, move0 ? 0 : 1).getOrigin();
    const btVector3 delta = axis * btScalar((kept - rate) * (move0 ? -1 : 1));
    body->activate(true);
    body->setAngularVelocity(body->getAngularVelocity() + delta);
    body->setLinearVelocity(body->getLinearVelocity() + delta.cross(body->getCenterOfMassPosition() - anchor));
}

// Bounce of hard six-axis limits: an axis the step stopped at its limit, met at the limit's bounce
// threshold or faster, leaves it at its restitution times the speed it came in at.
void BounceSixDofLimits(Joint& joint)
{
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(*joint.m_Native->constraint);
    bool calculated = false;
    for (int axis = 0; axis < 6; ++axis)
    {
        const AxisLimit limit = SixDofAxis(joint, axis);
        const float before = joint.m_Native->rates[axis];
        if (before == 0 || limit.motion != kMotionLimited || limit.Soft() || !(limit.restitution > 0) ||
            std::fabs(before) < limit.bounceThreshold)
            continue;
        if (!calculated)
            c.calculateTransforms();
        calculated = true;
        const AxisState now = SixDofAxisState(c, axis);
        // Only when the limit took the speed: the axis is not on its way on as it came.
        if (std::fabs(now.rate) > 0.5f * std::fabs(before) || now.rate * before < 0)
            continue;
        const float change = -limit.restitution * before - now.rate;
        if (std::isfinite(change))
            ChangeSixDofRate(joint, c, axis, now, change);
    }
}

// The force and the torque about the anchor the joint's constraint applied on actor 0 (or, when
// actor 0 is not dynamic, on actor 1, turned round) in the last step.
void MeasureForce(const Joint& joint, Vec3& linear, Vec3& angular)
{
    const Joint::Native& native = *joint.m_Native;
    const bool own = internal::BulletBody(joint.m_Actors[0]) != nullptr;
    const btVector3 force = own ? native.feedback.m_appliedForceBodyA : -native.feedback.m_appliedForceBodyB;
    const btVector3 torque = own ? native.feedback.m_appliedTorqueBodyA : -native.feedback.m_appliedTorqueBodyB;
    // The reporting body is dynamic: its frame is in its own space.
    const btRigidBody& body = own ? native.constraint->getRigidBodyA() : native.constraint->getRigidBodyB();
    const btVector3 anchor = WorldFrame(joint, own ? 0 : 1).getOrigin();
    // The torque about the anchor, without the lever of the force about the centre of mass.
    linear = FromBt(force);
    angular = FromBt(torque - (anchor - body.getCenterOfMassPosition()).cross(force));
}

// Projection of a fixed or six-axis joint whose error the solver left beyond its tolerances: the
// own body (actor 0), or actor 1 when the own body is not a moving dynamic body, is put back onto
// the other's frame, its anchor when all three linear axes are locked, its rotation when all
// three angular axes are. Velocities are kept.
void Project(Joint& joint)
{
    if ((joint.m_ConstraintFlags & kConstraintProjection) == 0 ||
        (joint.GetType() != JointType::kD6 && joint.GetType() != JointType::kFixed))
        return;
    auto movable = [&](int i) {
        btRigidBody* body = internal::BulletBody(joint.m_Actors[i]);
        return body != nullptr && (joint.m_Actors[i]->GetBodyFlags() & kBodyKinematic) == 0 ? body : nullptr;
    };
    const int moved = movable(0) != nullptr ? 0 : (movable(1) != nullptr ? 1 : -1);
    if (moved < 0)
        return;
    const bool linear = joint.GetType() == JointType::kFixed ||
                        (joint.m_Motion[kD6X] == kMotionLocked && joint.m_Motion[kD6Y] == kMotionLocked &&
                         joint.m_Motion[kD6Z] == kMotionLocked);
    const bool angular = joint.GetType() == JointType::kFixed ||
                         (joint.m_Motion[kD6Twist] == kMotionLocked && joint.m_Motion[kD6Swing1] == kMotionLocked &&
                          joint.m_Motion[kD6Swing2] == kMotionLocked);
    const btTransform held = WorldFrame(joint, 1 - moved);
    const btTransform own = WorldFrame(joint, moved);
    const bool moveAnchor = linear && (own.getOrigin() - held.getOrigin()).length() > joint.m_ProjectionLinear;
    const bool turn =
        angular && own.getRotation().angleShortestPath(held.getRotation()) > joint.m_ProjectionAngular;
    if (!moveAnchor && !turn)
        return;
    btRigidBody* body = movable(moved);
    const btTransform frame = FrameInBody(joint, moved);
    btTransform pose = body->getWorldTransform();
    if (turn)
        pose.setRotation(held.getRotation() * frame.getRotation().inverse());
    // The anchor goes onto the other frame, or stays where it was while the body turns about it.
    pose.setOrigin((moveAnchor ? held.getOrigin() : own.getOrigin()) - pose.getBasis() * frame.getOrigin());
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    body->activate(true);
}

void Break(Joint& joint)
{
    joint.m_ConstraintFlags |= kConstraintBroken;
    RemoveConstraint(joint);
    joint.GetScene()->m_BrokenJoints.push_back(&joint);
    Wake(joint);
}
} // namespace

// ---- Scene's joints ----

Joint* Scene::CreateJoint(JointType type, Actor* actor0, const Pose& frame0, Actor* actor1, const Pose& frame1)
{
    const bool known = type == JointType::kRevolute || type == JointType::kFixed || type == JointType::kDistance ||
                       type == JointType::kD6;
    if (!known || (actor0 == nullptr && actor1 == nullptr) || actor0 == actor1 ||
        (actor0 != nullptr && actor0->GetScene() != this) || (actor1 != nullptr && actor1->GetScene() != this) ||
        !Finite(frame0) || !Finite(frame1))
    {
        ReportError(kErrorInvalidParameter, "Scene::CreateJoint: the actors or frames are not valid", __FILE__,
                    __LINE__);
        return nullptr;
    }
    auto* joint = new Joint();
    joint->m_Native = new Joint::Native();
    joint->m_Scene = this;
    joint->m_Type = type;
    joint->m_Actors[0] = actor0;
    joint->m_Actors[1] = actor1;
    joint->m_Frames[0] = frame0;
    joint->m_Frames[1] = frame1;
    if (type == JointType::kD6)
        for (int& motion : joint->m_Motion)
            motion = kMotionLocked;
    m_Joints.push_back(joint);
    Wake(*joint);
    return joint;
}

void Scene::ReleaseJoint(Joint* joint)
{
    if (joint == nullptr || joint->GetScene() != this)
        return;
    Wake(*joint);
    RemoveConstraint(*joint);
    m_Joints.erase(std::remove(m_Joints.begin(), m_Joints.end(), joint), m_Joints.end());
    m_BrokenJoints.erase(std::remove(m_BrokenJoints.begin(), m_BrokenJoints.end(), joint), m_BrokenJoints.end());
    delete joint->m_Native;
    delete joint;
}

namespace internal
{
void JointsBeforeStep(Scene& scene, float dt)
{
    for (Joint* joint : scene.m_Joints)
    {
        Joint::Native& native = *joint->m_Native;
        if (native.dirty)
            Rebuild(*joint);
        native.feedback = btJointFeedback();
        if (joint->GetType() == JointType::kDistance)
        {
            if ((joint->m_ConstraintFlags & kConstraintBroken) == 0 && !native.detached)
                ApplyDistanceSpring(*joint);
            continue;
        }
        if (native.constraint == nullptr)
            continue;
        if (joint->GetType() == JointType::kD6)
        {
            ApplySoftLimits(*joint);
            RecordSixDofRates(*joint, dt);
            continue;
        }
        if (joint->GetType() != JointType::kRevolute)
            continue;
        ApplySpeculativeHingeLimit(*joint, dt);
        auto* hinge = static_cast<btHingeConstraint*>(native.constraint.get());
        if ((joint->m_RevoluteFlags & kRevoluteLimitEnabled) != 0 && joint->m_Limit.restitution > 0)
        {
            // The limit bounces by its restitution, only when met at the bounce threshold or faster.
            const btVector3 axis = WorldFrame(*joint, 0).getBasis().getColumn(0);
            const btRigidBody* b0 = BulletBody(joint->m_Actors[0]);
            const btRigidBody* b1 = BulletBody(joint->m_Actors[1]);
            const float rate = float(std::fabs(((b1 != nullptr ? b1->getAngularVelocity() : btVector3(0, 0, 0)) -
                                                (b0 != nullptr ? b0->getAngularVelocity() : btVector3(0, 0, 0)))
                                                   .dot(axis)));
            // Bullet scales a hinge limit's bounce by the limit's bias factor: divided out here.
            const float bounce =
                rate >= joint->m_Limit.bounceThreshold ? std::min(joint->m_Limit.restitution, 1.0f) / kHingeLimitBias : 0;
            hinge->setLimit(-joint->m_Limit.upper, -joint->m_Limit.lower, 0.9f, kHingeLimitBias, bounce);
        }
        bool drive = (joint->m_RevoluteFlags & kRevoluteDriveEnabled) != 0;
        if (drive && (joint->m_RevoluteFlags & kRevoluteDriveFreeSpin) != 0)
        {
            // A free-spinning drive only speeds the joint up towards its velocity, never brakes it.
            const btVector3 axis = WorldFrame(*joint, 0).getBasis().getColumn(0);
            const btRigidBody* b0 = BulletBody(joint->m_Actors[0]);
            const btRigidBody* b1 = BulletBody(joint->m_Actors[1]);
            const float rate = float(((b1 != nullptr ? b1->getAngularVelocity() : btVector3(0, 0, 0)) -
                                      (b0 != nullptr ? b0->getAngularVelocity() : btVector3(0, 0, 0)))
                                         .dot(axis));
            const float target = joint->m_DriveVelocity;
            drive = target >= 0 ? rate < target : rate > target;
        }
        const float impulse = std::min(joint->m_DriveForceLimit, 1e30f) * dt;
        hinge->enableAngularMotor(drive, -joint->m_DriveVelocity, impulse);
    }
}

void JointsAfterStep(Scene& scene)
{
    for (Joint* joint : scene.m_Joints)
    {
        Joint::Native& native = *joint->m_Native;
        if ((joint->m_ConstraintFlags & kConstraintBroken) != 0 || native.detached)
            continue;
        if (native.constraint != nullptr && joint->GetType() == JointType::kD6)
            BounceSixDofLimits(*joint);
        if (native.constraint != nullptr)
        {
            // An unbreakable joint's force is measured when asked for.
            if (joint->m_BreakForce >= kMaxJointValue && joint->m_BreakTorque >= kMaxJointValue)
            {
                Project(*joint);
                continue;
            }
            MeasureForce(*joint, joint->m_Force, joint->m_Torque);
        }
        else if (joint->GetType() != JointType::kDistance)
            continue;
        if (Length(joint->m_Force) > joint->m_BreakForce || Length(joint->m_Torque) > joint->m_BreakTorque)
            Break(*joint);
        else if (native.constraint != nullptr)
            Project(*joint);
    }
}

void JointsActorMoved(Scene& scene, Actor& actor)
{
    for (Joint* joint : scene.m_Joints)
        if (joint->m_Actors[0] == &actor || joint->m_Actors[1] == &actor)
            joint->m_Native->dirty = true;
}

void JointsActorReleased(Scene& scene, Actor& actor)
{
    for (Joint* joint : scene.m_Joints)
        for (Actor*& entry : joint->m_Actors)
            if (entry == &actor)
            {
                RemoveConstraint(*joint);
                entry = nullptr;
                joint->m_Native->detached = true;
            }
}
} // namespace internal

// ---- Joint ----

void Joint::Release()
{
    m_Scene->ReleaseJoint(this);
}

void Joint::SetActors(Actor* actor0, Actor* actor1)
{
    if ((actor0 != nullptr && actor0->GetScene() != m_Scene) || (actor1 != nullptr && actor1->GetScene() != m_Scene) ||
        (actor0 != nullptr && actor0 == actor1))
    {
        ReportError(kErrorInvalidParameter, "Joint::SetActors: the actors are not valid", __FILE__, __LINE__);
        return;
    }
    Wake(*this);
    m_Actors[0] = actor0;
    m_Actors[1] = actor1;
    m_Native->detached = false;
    Changed(*this);
}

void Joint::GetActors(Actor*& actor0, Actor*& actor1) const
{
    actor0 = m_Actors[0];
    actor1 = m_Actors[1];
}

void Joint::SetLocalPose(int actor, const Pose& pose)
{
    if (actor < 0 || actor > 1 || !Finite(pose))
    {
        ReportError(kErrorInvalidParameter, "Joint::SetLocalPose: the pose is not finite", __FILE__, __LINE__);
        return;
    }
    m_Frames[actor] = pose;
    Changed(*this);
}

Pose Joint::GetLocalPose(int actor) const
{
    return actor >= 0 && actor <= 1 ? m_Frames[actor] : Pose{};
}

void Joint::SetBreakForce(float force, float torque)
{
    if (!(force >= 0) || !(torque >= 0))
    {
        ReportError(kErrorInvalidParameter, "Joint::SetBreakForce: the limits must not be negative", __FILE__,
                    __LINE__);
        return;
    }
    m_BreakForce = force;
    m_BreakTorque = torque;
}

void Joint::GetBreakForce(float& force, float& torque) const
{
    force = m_BreakForce;
    torque = m_BreakTorque;
}

void Joint::SetConstraintFlag(uint32_t flag, bool value)
{
    const uint32_t before = m_ConstraintFlags;
    m_ConstraintFlags = value ? m_ConstraintFlags | flag : m_ConstraintFlags & ~flag;
    // Collision between the two bodies is chosen when the constraint joins the world.
    if (((before ^ m_ConstraintFlags) & (kConstraintCollisionEnabled | kConstraintBroken)) != 0)
        Changed(*this);
}

void Joint::SetMinResponseThreshold(float threshold)
{
    if (std::isfinite(threshold) && threshold >= 0)
        m_MinResponseThreshold = threshold;
}

void Joint::SetProjectionTolerances(float linear, float angular)
{
    if (std::isfinite(linear) && std::isfinite(angular))
    {
        m_ProjectionLinear = linear;
        m_ProjectionAngular = angular;
    }
}

void Joint::GetForce(Vec3& linear, Vec3& angular) const
{
    if (m_Native->constraint != nullptr && m_Native->inWorld)
    {
        MeasureForce(*this, linear, angular);
        return;
    }
    linear = m_Force;
    angular = m_Torque;
}

float Joint::GetAngle() const
{
    const btQuaternion q0 = WorldFrame(*this, 0).getRotation();
    const btQuaternion q1 = WorldFrame(*this, 1).getRotation();
    const btQuaternion relative = q0.inverse() * q1;
    float angle = 2 * std::atan2(float(relative.x()), float(relative.w()));
    if (angle > 3.1415927f)
        angle -= 6.2831855f;
    else if (angle < -3.1415927f)
        angle += 6.2831855f;
    return angle;
}

void Joint::SetLimit(const JointAngularLimitPair& limit)
{
    if (!std::isfinite(limit.lower) || !std::isfinite(limit.upper) || limit.lower > limit.upper)
    {
        ReportError(kErrorInvalidParameter, "Joint::SetLimit: the limit is not valid", __FILE__, __LINE__);
        return;
    }
    m_Limit = limit;
    Changed(*this);
}

void Joint::SetDriveVelocity(float velocity)
{
    if (!CheckFinite(velocity, "Joint::SetDriveVelocity"))
        return;
    m_DriveVelocity = velocity;
    Wake(*this);
}

void Joint::SetDriveForceLimit(float limit)
{
    if (!(limit >= 0))
    {
        ReportError(kErrorInvalidParameter, "Joint::SetDriveForceLimit: the limit must not be negative", __FILE__,
                    __LINE__);
        return;
    }
    m_DriveForceLimit = limit;
    Wake(*this);
}

void Joint::SetRevoluteFlag(uint32_t flag, bool value)
{
    m_RevoluteFlags = value ? m_RevoluteFlags | flag : m_RevoluteFlags & ~flag;
    Changed(*this);
}

void Joint::SetMotion(int axis, int motion)
{
    if (axis < 0 || axis > 5 || motion < kMotionLocked || motion > kMotionFree)
        return;
    m_Motion[axis] = motion;
    Changed(*this);
}

void Joint::SetLinearLimit(const JointLinearLimit& limit)
{
    if (!(limit.value >= 0))
        return;
    m_LinearLimit = limit;
    Changed(*this);
}

void Joint::SetTwistLimit(const JointAngularLimitPair& limit)
{
    if (!std::isfinite(limit.lower) || !std::isfinite(limit.upper) || limit.lower > limit.upper)
    {
        ReportError(kErrorInvalidParameter, "Joint::SetTwistLimit: the limit is not valid", __FILE__, __LINE__);
        return;
    }
    m_TwistLimit = limit;
    Changed(*this);
}

void Joint::SetSwingLimit(const JointLimitCone& limit)
{
    if (!(limit.yAngle >= 0) || !(limit.zAngle >= 0) || !std::isfinite(limit.yAngle) || !std::isfinite(limit.zAngle))
    {
        ReportError(kErrorInvalidParameter, "Joint::SetSwingLimit: the limit is not valid", __FILE__, __LINE__);
        return;
    }
    m_SwingLimit = limit;
    Changed(*this);
}

void Joint::SetDrive(int index, const JointDrive& drive)
{
    if (index < 0 || index > 5 || !(drive.stiffness >= 0) || !(drive.damping >= 0) || !(drive.forceLimit >= 0))
        return;
    m_Drives[index] = drive;
    Changed(*this);
}

const JointDrive& Joint::GetDrive(int index) const
{
    return m_Drives[std::clamp(index, 0, 5)];
}

void Joint::SetDrivePosition(const Pose& pose)
{
    if (!Finite(pose))
        return;
    m_DrivePosition = pose;
    Changed(*this);
}

void Joint::SetDriveVelocity(const Vec3& linear, const Vec3& angular)
{
    if (!CheckFinite(linear, "Joint::SetDriveVelocity") || !CheckFinite(angular, "Joint::SetDriveVelocity"))
        return;
    m_DriveLinearVelocity = linear;
    m_DriveAngularVelocity = angular;
}

namespace
{
bool NonNegative(float value, const char* what)
{
    if (value >= 0 && std::isfinite(value))
        return true;
    ReportError(kErrorInvalidParameter, what, __FILE__, __LINE__);
    return false;
}
} // namespace

void Joint::SetMinDistance(float distance)
{
    if (NonNegative(distance, "Joint::SetMinDistance: the distance must not be negative"))
        m_MinDistance = distance;
}

void Joint::SetMaxDistance(float distance)
{
    if (NonNegative(distance, "Joint::SetMaxDistance: the distance must not be negative"))
        m_MaxDistance = distance;
}

void Joint::SetTolerance(float tolerance)
{
    if (NonNegative(tolerance, "Joint::SetTolerance: the tolerance must not be negative"))
        m_Tolerance = tolerance;
}

void Joint::SetStiffness(float stiffness)
{
    if (NonNegative(stiffness, "Joint::SetStiffness: the stiffness must not be negative"))
        m_Stiffness = stiffness;
}

void Joint::SetDamping(float damping)
{
    if (NonNegative(damping, "Joint::SetDamping: the damping must not be negative"))
        m_Damping = damping;
}

void Joint::SetDistanceFlags(uint32_t flags)
{
    m_DistanceFlags = flags;
    Wake(*this);
}
} // namespace physkit
