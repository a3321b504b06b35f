// `Rigidbody` (class 54 "Rigidbody", base Component): makes its game object a simulated body. It
// owns one dynamic kit actor; the colliders of its game object and of descendants without a
// nearer body put their shapes on it. The physics step writes the actor's pose back into the
// transform. Mass is kept within [1e-7, 1e9]; forces from scripts that are not finite are
// refused by the kit's invalid-parameter report and change nothing.
//
// Main thread only.
#pragma once

#include <memory>

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Component.h"
#include "platform/kits/physics/PhysicsKit.h"
#include "platform/kits/physics/VehicleKit.h"

#include <vector>

class Rigidbody : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 54;
    static constexpr float kMinMass = 1e-7f;
    static constexpr float kMaxMass = 1e9f;

    Rigidbody(MemLabel label, ObjectCreationMode mode);
    ~Rigidbody() override;

    int32_t GetClassID() const override { return kClassID; }
    // Destroys the actor (without re-creating the colliders elsewhere).
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void Reset() override;
    void CheckConsistency() override;
    void Deactivate(int operation) override;
    void SupportedMessagesDidChange(uint32_t mask) override;
    void WillDestroyComponent() override;
    // Version 2: mass, drag, angular drag, gravity, kinematic, interpolation, aligned,
    // constraints, collision detection; version 1's "m_FreezeRotation" gives constraints 112.
    void TransferFields(Transfer& transfer) override;

    physkit::Actor* GetActor() const { return m_Actor; }
    bool IsInScene() const { return m_InScene; }
    void CreateActor(bool inScene);
    void DestroyActor(bool recreateColliders);
    // The scene went away with the actor in it: forget it without touching it.
    void ForgetActor() { m_Actor = nullptr; m_InScene = false; }

    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    float GetDrag() const { return m_Drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    int32_t GetConstraints() const { return m_Constraints; }
    void SetConstraints(int32_t constraints);
    int32_t GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetCollisionDetectionMode(int32_t mode);
    bool GetDetectCollisions() const { return m_DetectCollisions; }
    void SetDetectCollisions(bool enabled);
    uint8_t GetInterpolation() const { return m_Interpolate; }
    // 0 none, 1 interpolate between the last two step poses, 2 extrapolate along the velocities.
    void SetInterpolation(uint8_t mode);

    // The pose before the last step and whether the next frame leaves the body alone (after a
    // teleport); kept while the body interpolates.
    struct InterpolationRecord
    {
        Vector3f previousPosition = Vector3f(0, 0, 0);
        Quaternionf previousRotation = Quaternionf(0, 0, 0, 1);
        bool skip = true;
    };
    InterpolationRecord* GetInterpolationRecord() const { return m_InterpolationRecord.get(); }
    void RegisterForInterpolation();

    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    Vector3f GetPosition() const;
    void SetPosition(const Vector3f& position);
    Quaternionf GetRotation() const;
    void SetRotation(const Quaternionf& rotation);
    // Unit rotations only: a kinematic body's target turns, a dynamic body is turned at once.
    void SetTargetRotation(const Quaternionf& rotation);
    // An Animator's root motion ("OnAnimatorMoveBuiltin"): a kinematic body moves by the step; a
    // dynamic one takes it as its velocity in its own frame, the gravity weight sharing the
    // vertical speed (and gravity) between the simulation and the animation.
    void AnimatorMove(struct AnimatorMoveData& move);
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();
    bool IsTransformDriven() const { return m_TransformDriven; }

    // Script force modes: 1 impulse, 2 velocity change, 3 and 4 force, 5 acceleration, others
    // force; acceleration and velocity change are scaled by the mass.
    void AddForce(const Vector3f& force, int mode);
    void AddTorque(const Vector3f& torque, int mode);
    // A force or torque in the body's own frame.
    void AddLocalForce(const Vector3f& force, int mode);
    void AddLocalTorque(const Vector3f& torque, int mode);
    // The kit mode and vector a script force reaches the kit with (for the mode table).
    static physkit::ForceMode KitForceMode(int mode);
    static Vector3f ConvertForce(const Vector3f& force, int mode, float mass, physkit::ForceMode& kitMode);

    // Explicit mass properties (automatic ones end): the centre of mass in the body's frame, the
    // rotation of the principal axes, and the inertia along them (each component above
    // 1.1920929e-7, else "Inertia tensor must be larger then zero in all coordinates.").
    Vector3f GetMassCenter() const;
    void SetMassCenter(const Vector3f& centre);
    Quaternionf GetInertiaTensorRotation() const;
    void SetInertiaTensorRotation(const Quaternionf& rotation);
    Vector3f GetInertiaTensor() const;
    void SetInertiaTensor(const Vector3f& inertia);
    bool HasAutomaticMassProperties() const { return m_AutomaticMass; }

    void RecomputeMassProperties();
    // Frozen position axes follow the transform; frozen rotations get zero inertia and spin.
    void ApplyConstraints();
    // The step's write-back ignores transform notifications of awake dynamic bodies.
    void TransformChanged(int32_t mask);
    void SyncPoseFromTransform();
    int GetDepth() const { return m_Depth; }

    // The kit vehicle of the body's wheel colliders, its index in the physics manager's list and
    // one query result per wheel slot (kept when the vehicle goes).
    physkit::Vehicle* GetVehicle() const { return m_Vehicle; }
    int GetVehicleIndex() const { return m_VehicleIndex; }
    void SetVehicle(physkit::Vehicle* vehicle, int index)
    {
        m_Vehicle = vehicle;
        m_VehicleIndex = index;
    }
    std::vector<physkit::WheelQueryResult>& GetWheelQueryResults() { return m_WheelQueryResults; }
    const std::vector<physkit::WheelQueryResult>& GetWheelQueryResults() const { return m_WheelQueryResults; }
    // The wheels leave the vehicle, which goes with them; the wheels are returned.
    std::vector<class WheelCollider*> ReleaseVehicle();

    static void RegisterClassRecord();
    static void InitializeClass();

private:
    void ApplyProperties();
    // The actor's pose turned to a unit rotation; false (with the unit-length error for a bad one)
    // without an actor or for a rotation that is not a unit quaternion.
    bool PoseWithRotation(const Quaternionf& rotation, physkit::Pose& pose) const;
    void RegisterForHierarchyOrder();
    void SendForceRecreateCollider();

    physkit::Actor* m_Actor;
    bool m_InScene;
    float m_Mass;
    float m_Drag;
    float m_AngularDrag;
    bool m_UseGravity;
    bool m_IsKinematic;
    uint8_t m_Interpolate;
    int32_t m_Constraints;
    int32_t m_CollisionDetection;
    int32_t m_CollisionDetectionInEffect;
    bool m_DetectCollisions;
    bool m_DetectCollisionsInEffect;
    bool m_TransformDriven;
    bool m_AutomaticMass;
    int m_Depth;
    std::unique_ptr<InterpolationRecord> m_InterpolationRecord;
    physkit::Vehicle* m_Vehicle = nullptr;
    int m_VehicleIndex = -1;
    std::vector<physkit::WheelQueryResult> m_WheelQueryResults;
};
