// `Rigidbody2D` (class 50 "Rigidbody2D", base Component): turns its game object into one dynamic
// or kinematic Box2D body of the 2D world. Colliders on the game object and its descendants
// attach to the body; the manager steps the world and writes the body's pose back to the
// transform (parents first), interpolating between fixed steps when "m_Interpolate" asks; a
// transform moved by anything else teleports the body.
//
// The body's mass is always "m_Mass": the fixtures only place the centre of mass and shape the
// inertia (the mass hook of the Box2D bridge). Constraint bits 1 and 2 become wheel joints to the
// ground body, rebuilt at the centre of mass after every mass reset and teleport.
//
// The body exists while the game object is active in the hierarchy (or on demand for joints);
// `Deactivate` removes it. Main thread only.
#pragma once

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Component.h"
#include "engine/modules/physics2d/internal/LinkList2D.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Joint;

namespace Nuvra
{
class GameObject;
}

struct Pose2D
{
    Vector3f position{0, 0, 0};
    Quaternionf rotation{0, 0, 0, 1};
};

// The pose state of one body; also the node of the manager's interpolation list.
struct Rigidbody2DPoseRecord
{
    LinkNode2D link;
    Pose2D previous;
    Pose2D written;
    Pose2D current;
    float savedAngularVelocity = 0;
    bool writing = false;
    bool valid = false;
    bool rotationTargetPending = false;

    void ShiftCurrentToPrevious()
    {
        previous = current;
        valid = true;
    }
    void Invalidate() { valid = false; }
};

enum RigidbodyInterpolation2D : uint8_t
{
    kInterpolateNone = 0,
    kInterpolate = 1,
    kExtrapolate = 2,
};

enum RigidbodyConstraints2D : int32_t
{
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezeRotation = 4,
};

class Rigidbody2D : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 50;
    static constexpr int32_t kClassVersion = 2;

    Rigidbody2D(MemLabel label, ObjectCreationMode mode);
    ~Rigidbody2D() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void Deactivate(int operation) override;

    // ---- Body ----
    void CreateBody();
    b2Body* GetBody() const { return m_Body; }
    bool IsBodyActive() const;
    bool IsSleeping() const;
    // The component a collider of `gameObject` attaches to (see the Collider2D rules).
    static Rigidbody2D* FindAttachedRigidbody(Nuvra::GameObject& gameObject, Rigidbody2D* ignored);
    void ApplyConstraints(bool destroyOnly);
    void RefilterAttachedColliders();
    void RecreateAttachedColliders();
    // Rebuilds every Joint2D attached to the body (discarding saved angles outside play).
    void RecreateJoints();

    // ---- Forces (mode 0 a force, else an impulse) ----
    void AddForce(Vector2f force, int mode);
    void AddRelativeForce(Vector2f force, int mode);
    void AddTorque(float torque, int mode);
    Vector2f GetVelocity() const;
    float GetAngularVelocityDegrees() const;

    // ---- Setters that reach the body ----
    void SetMass(float mass);
    float GetMass() const { return m_Mass; }
    void SetGravityScale(float scale);
    float GetGravityScale() const { return m_GravityScale; }
    void SetIsKinematic(bool kinematic);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetSleepingMode(uint8_t mode);
    uint8_t GetSleepingMode() const { return m_SleepingMode; }
    uint8_t GetInterpolate() const { return m_Interpolate; }
    void SetInterpolate(uint8_t mode);
    void SetConstraints(int32_t constraints);
    int32_t GetConstraints() const { return m_Constraints; }
    uint8_t GetCollisionDetection() const { return m_CollisionDetection; }
    float GetLinearDrag() const { return m_LinearDrag; }
    float GetAngularDrag() const { return m_AngularDrag; }

    // ---- Pose synchronisation ----
    Rigidbody2DPoseRecord& GetPoseRecord() { return m_Pose; }
    LinkNode2D& GetDepthLink() { return m_DepthLink; }
    void HandleTransformChanged(int32_t flags);
    // An Animator's root motion: a kinematic body is moved by the step and turned to the target
    // angle; a dynamic one takes the step as its velocity (the gravity weight keeps that share of
    // gravity and of the vertical speed) and turns to the target during the next fixed step.
    void HandleAnimatorMove(struct AnimatorMoveData& move);
    void SetRotationTarget(float angle);
    void EndRotationTarget();
    void ResetNonFiniteBody();
    // The body's pose to the transform, keeping its world z and its tilt about x and y.
    void WritePoseBack();
    // Interpolated (factor) or extrapolated (elapsed seconds) pose to the transform.
    void InterpolatePose(float factor, float elapsed);

    static void RegisterClassRecord();
    static void InitializeClass();

private:
    friend class Physics2DTestAccess;
    void SetDefaults();
    void DestroyBody(bool discard);
    // The distinct colliders whose fixtures are on the body, by address.
    std::vector<class Collider2D*> GetAttachedColliders() const;
    std::vector<class Joint2D*> GetAttachedJoints() const;
    void WritePose(const Vector3f& position, const Quaternionf& rotation);

    float m_Mass;
    float m_LinearDrag;
    float m_AngularDrag;
    float m_GravityScale;
    bool m_IsKinematic;
    uint8_t m_Interpolate;
    uint8_t m_SleepingMode;
    uint8_t m_CollisionDetection;
    int32_t m_Constraints;

    b2Body* m_Body;
    b2Joint* m_FreezeX;
    b2Joint* m_FreezeY;
    LinkNode2D m_DepthLink;
    Rigidbody2DPoseRecord m_Pose;
};
