// The kit's joints: a joint ties actor 0 to actor 1 (or to the world when an actor is none) through
// two local frames, frame i in the space of actor i (in world space for the world). A frame's x
// axis is the joint axis. Four kinds:
// - revolute: turns about the x axis, with an optional limit on the angle and a velocity drive;
//   on Bullet's hinge constraint (Bullet turns about z: the frames are turned to match);
// - D6: six axes (x, y, z, twist about x, swing about y, swing about z), each locked, limited or
//   free, with a twist range, a swing limit per axis, a linear limit and spring drives; on
//   Bullet's generic 6-dof spring constraint. The swing limit is a box of the two swing angles
//   rather than a cone, the linear limit holds each limited axis within ±value rather than a
//   sphere, and the swing about y stays within ±1.5 radians (Bullet's decomposition);
// - fixed: all six axes locked, on the same 6-dof constraint;
// - distance: keeps the anchors' distance within [min − tolerance, max + tolerance] by a spring;
//   forces of our own applied before each step (no Bullet constraint; without the spring flag
//   the limits hold nothing).
// The kit measures the force and the torque (about the anchor) each joint applied on actor 0 in the
// last step and breaks a joint whose force or torque exceeds its break limits: the joint stops
// acting, gains `kConstraintBroken` and is reported once by the scene's event callback when the
// results are fetched. With projection on, a fixed or six-axis joint whose error after the step
// is beyond its projection tolerances puts a body back onto the other's frame (the anchor when the
// linear axes are locked, the rotation when the angular ones are). A revolute limit bounces by its
// restitution when met at its bounce threshold or faster. A six-axis limit with stiffness or
// damping is soft: Bullet leaves the axis free and the kit pulls an axis past its range back by
// the limit's spring before each step. A hard six-axis limit with restitution is met at full speed
// (Bullet's stop error reduction 1) and, when the step stopped an axis that came in at its bounce
// threshold or faster, the kit sends it back at its restitution times that speed, turning the
// moving body about its anchor. A revolute limit without restitution also acts within its contact
// distance, where Bullet's hinge limit does not yet: a joint inside it that would pass the limit in
// the coming step is slowed before the step to meet the limit at its end (the change going to one
// moving body, turned about its anchor). Six-axis contact distances are stored and read back:
// Bullet's six-axis limits slow a limited axis from well before the limit on their own. The
// minimum response threshold and preprocessing are stored and read back; Bullet's solver has no
// place for them.
//
// Joints live in their actors' scene and change only on the scene's thread, never during a step.
#pragma once

#include "platform/kits/physics/PhysicsKit.h"

namespace physkit
{
enum class JointType : uint16_t
{
    kRevolute = 257,
    kFixed = 259,
    kDistance = 260,
    kD6 = 261,
};

enum ConstraintFlag : uint32_t
{
    kConstraintBroken = 1,
    kConstraintProjection = 6,
    kConstraintCollisionEnabled = 8,
    kConstraintVisualization = 32,
    kConstraintDisablePreprocessing = 512,
};

enum RevoluteFlag : uint32_t
{
    kRevoluteLimitEnabled = 1,
    kRevoluteDriveEnabled = 2,
    kRevoluteDriveFreeSpin = 4,
};

enum DistanceFlag : uint32_t
{
    kDistanceMaxEnabled = 2,
    kDistanceMinEnabled = 4,
    kDistanceSpringEnabled = 8,
};

enum D6Axis : int
{
    kD6X = 0,
    kD6Y = 1,
    kD6Z = 2,
    kD6Twist = 3,
    kD6Swing1 = 4,
    kD6Swing2 = 5,
};

enum D6Motion : int
{
    kMotionLocked = 0,
    kMotionLimited = 1,
    kMotionFree = 2,
};

enum D6Drive : int
{
    kDriveX = 0,
    kDriveY = 1,
    kDriveZ = 2,
    kDriveSwing = 3,
    kDriveTwist = 4,
    kDriveSlerp = 5,
};

constexpr float kMaxJointValue = 3.4028235e38f;

// An angular range (radians): upper before lower, as the kit's limit structures are filled.
struct JointAngularLimitPair
{
    float restitution = 0, bounceThreshold = 0, stiffness = 0, damping = 0, contactDistance = 0;
    float upper = 0, lower = 0;
};
struct JointLinearLimit
{
    float restitution = 0, bounceThreshold = 0, stiffness = 0, damping = 0, contactDistance = 0;
    float value = kMaxJointValue;
};
// Swing limits (radians) about y and about z.
struct JointLimitCone
{
    float restitution = 0, bounceThreshold = 0, stiffness = 0, damping = 0, contactDistance = 0;
    float yAngle = 1.5707964f, zAngle = 1.5707964f;
};
struct JointDrive
{
    float stiffness = 0, damping = 0, forceLimit = kMaxJointValue;
    uint32_t flags = 0;
};

class Joint
{
public:
    JointType GetType() const { return m_Type; }
    Scene* GetScene() const { return m_Scene; }
    // Releases the joint (the scene forgets it).
    void Release();

    void SetActors(Actor* actor0, Actor* actor1);
    void GetActors(Actor*& actor0, Actor*& actor1) const;
    void SetLocalPose(int actor, const Pose& pose);
    Pose GetLocalPose(int actor) const;
    void SetBreakForce(float force, float torque);
    void GetBreakForce(float& force, float& torque) const;
    void SetConstraintFlag(uint32_t flag, bool value);
    uint32_t GetConstraintFlags() const { return m_ConstraintFlags; }
    void SetMinResponseThreshold(float threshold);
    float GetMinResponseThreshold() const { return m_MinResponseThreshold; }
    void SetProjectionTolerances(float linear, float angular);
    // The force and the torque about the anchor the joint applied on actor 0 in the last step.
    void GetForce(Vec3& linear, Vec3& angular) const;

    // Revolute: the angle (radians) frame 1 is turned from frame 0 about frame 0's x axis.
    float GetAngle() const;
    void SetLimit(const JointAngularLimitPair& limit);
    const JointAngularLimitPair& GetLimit() const { return m_Limit; }
    void SetDriveVelocity(float velocity);
    float GetDriveVelocity() const { return m_DriveVelocity; }
    void SetDriveForceLimit(float limit);
    float GetDriveForceLimit() const { return m_DriveForceLimit; }
    void SetRevoluteFlag(uint32_t flag, bool value);
    uint32_t GetRevoluteFlags() const { return m_RevoluteFlags; }

    // D6.
    void SetMotion(int axis, int motion);
    int GetMotion(int axis) const { return axis >= 0 && axis < 6 ? m_Motion[axis] : kMotionLocked; }
    void SetLinearLimit(const JointLinearLimit& limit);
    const JointLinearLimit& GetLinearLimit() const { return m_LinearLimit; }
    void SetTwistLimit(const JointAngularLimitPair& limit);
    const JointAngularLimitPair& GetTwistLimit() const { return m_TwistLimit; }
    void SetSwingLimit(const JointLimitCone& limit);
    const JointLimitCone& GetSwingLimit() const { return m_SwingLimit; }
    void SetDrive(int index, const JointDrive& drive);
    const JointDrive& GetDrive(int index) const;
    // The pose of frame 1 in frame 0 the drives pull towards.
    void SetDrivePosition(const Pose& pose);
    const Pose& GetDrivePosition() const { return m_DrivePosition; }
    void SetDriveVelocity(const Vec3& linear, const Vec3& angular);

    // Distance.
    void SetMinDistance(float distance);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMaxDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetTolerance(float tolerance);
    float GetTolerance() const { return m_Tolerance; }
    void SetStiffness(float stiffness);
    float GetStiffness() const { return m_Stiffness; }
    void SetDamping(float damping);
    float GetDamping() const { return m_Damping; }
    void SetDistanceFlags(uint32_t flags);
    uint32_t GetDistanceFlags() const { return m_DistanceFlags; }

    void* userData = nullptr;

    // Internal.
    struct Native;
    Native* m_Native = nullptr;
    Scene* m_Scene = nullptr;
    JointType m_Type = JointType::kFixed;
    Actor* m_Actors[2] = {nullptr, nullptr};
    Pose m_Frames[2];
    float m_BreakForce = kMaxJointValue, m_BreakTorque = kMaxJointValue;
    uint32_t m_ConstraintFlags = 0;
    float m_MinResponseThreshold = 0;
    float m_ProjectionLinear = 1e10f, m_ProjectionAngular = 3.1415927f;
    Vec3 m_Force, m_Torque;
    JointAngularLimitPair m_Limit;
    float m_DriveVelocity = 0, m_DriveForceLimit = kMaxJointValue;
    uint32_t m_RevoluteFlags = 0;
    int m_Motion[6] = {kMotionLocked, kMotionLocked, kMotionLocked, kMotionLocked, kMotionLocked, kMotionLocked};
    JointLinearLimit m_LinearLimit;
    JointAngularLimitPair m_TwistLimit{0, 0, 0, 0, 0, 1.5707964f, -1.5707964f};
    JointLimitCone m_SwingLimit;
    JointDrive m_Drives[6];
    Pose m_DrivePosition;
    Vec3 m_DriveLinearVelocity, m_DriveAngularVelocity;
    float m_MinDistance = 0, m_MaxDistance = 0, m_Tolerance = 0.025f, m_Stiffness = 0, m_Damping = 0;
    uint32_t m_DistanceFlags = kDistanceMaxEnabled;
};
} // namespace physkit
