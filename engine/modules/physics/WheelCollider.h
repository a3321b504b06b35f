// `WheelCollider` (class 146 "WheelCollider", base Collider): one wheel of the kit vehicle that
// belongs to the `Rigidbody` on its game object or above it. It has no shape of its own: the
// vehicle casts its suspension ray, and the wheel's two friction curves (forward, sideways) are
// the tire model the vehicle's tire-force shader evaluates. A body's vehicle has at most 20
// wheel slots; a removed wheel leaves its slot disabled for the next wheel to reuse, and the
// vehicle goes with its last enabled wheel.
//
// Main thread only.
#pragma once

#include "engine/modules/physics/Collider.h"
#include "engine/modules/physics/JointValues.h"

namespace physkit
{
class Vehicle;
}

// "WheelFrictionCurve": the slip and value at the curve's extremum and where it levels off, and a
// multiplier of the result.
struct WheelFrictionCurve
{
    float extremumSlip = 1;
    float extremumValue = 20000;
    float asymptoteSlip = 2;
    float asymptoteValue = 10000;
    float stiffness = 1;
};

// The curve's value at |slip|: a cubic rise to the extremum, a smooth step to the asymptote, then
// flat.
float EvaluateWheelFrictionCurve(const WheelFrictionCurve& curve, float slip);
// The tire forces of the two curves (`curves` points at the forward curve followed by the
// sideways one) for the kit's vehicle update.
void WheelTireForceShader(const void* curves, float longitudinalSlip, float lateralSlip, float radius, float load,
                          float& longitudinalForce, float& lateralForce, float& wheelTorque);

class WheelCollider : public Collider
{
public:
    static constexpr int32_t kClassID = 146;
    static constexpr int kMaxWheelsPerBody = 20;

    WheelCollider(MemLabel label, ObjectCreationMode mode);

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void SmartReset() override;
    void Deactivate(int operation) override;
    // Version 1, from the Component's fields: centre, radius, suspension spring and distance,
    // force point, mass, damping rate, the two curves, enabled.
    void TransferFields(Transfer& transfer) override;
    bool AllowsMaterial() const override { return false; }
    bool AllowsTrigger() const override { return false; }
    bool GetIsTrigger() const override { return false; }
    Rigidbody* GetAttachedRigidbody() const override { return m_AttachedBody; }
    void CreateShape(Rigidbody* ignore) override;
    void RefreshSize() override {}
    void RemoveShape() override;
    void ForgetShape() override;
    void TransformChanged(int32_t mask) override;
    void ComputeWorldPose(Vector3f& position, Quaternionf& rotation) const override;

    // The wheel's slot in its body's vehicle; -1 when the wheel does not exist.
    int GetWheelIndex() const { return m_WheelIndex; }
    // The body lost its vehicle with its actor: forget the slot without touching it.
    void ForgetWheel();
    void LayersChanged() override;
    // The wheel's centre and force points relative to the body's centre of mass.
    void ComputeOffsets(physkit::Vehicle& vehicle) const;

    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& centre);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    const JointSpring& GetSuspensionSpring() const { return m_SuspensionSpring; }
    void SetSuspensionSpring(const JointSpring& spring);
    float GetSuspensionDistance() const { return m_SuspensionDistance; }
    void SetSuspensionDistance(float distance);
    float GetForceAppPointDistance() const { return m_ForceAppPointDistance; }
    void SetForceAppPointDistance(float distance);
    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    float GetWheelDampingRate() const { return m_WheelDampingRate; }
    void SetWheelDampingRate(float rate);
    const WheelFrictionCurve& GetForwardFriction() const { return m_Curves[0]; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& GetSidewaysFriction() const { return m_Curves[1]; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);
    // Drive and brake torques on the wheel (the brake held within 1500), and its rotation speed
    // in radians per second.
    void SetMotorTorque(float torque);
    void SetBrakeTorque(float torque);
    float GetRotationSpeed() const;
    bool IsGrounded() const;

    float GetScaledRadius() const;
    float GetScaledSuspensionDistance() const;

    static void RegisterClassRecord();

private:
    physkit::Vehicle* AttachedVehicle() const;
    void AddWheel(Rigidbody& body);
    void SetupWheel(physkit::Vehicle& vehicle, int index, int vehicleIndex);
    void WriteSuspension(physkit::Vehicle& vehicle) const;
    void WriteWheelData(physkit::Vehicle& vehicle, float mass) const;
    void WakeBody() const;

    Vector3f m_Center;
    float m_Radius;
    JointSpring m_SuspensionSpring;
    float m_SuspensionDistance;
    float m_ForceAppPointDistance;
    float m_Mass;
    float m_WheelDampingRate;
    // Forward, then sideways: the shader data of the wheel.
    WheelFrictionCurve m_Curves[2];
    Rigidbody* m_AttachedBody = nullptr;
    int m_WheelIndex = -1;
};

// The sprung masses of the vehicle's enabled wheels from the body's mass, after their offsets.
void DistributeWheelSprungMasses(physkit::Vehicle& vehicle, float mass);
