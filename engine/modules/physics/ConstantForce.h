// `ConstantForce` (class 75 "ConstantForce", base Behaviour): pushes its game object's
// `Rigidbody` on every fixed step, in the fixed-update pass before the physics step, with a world
// force, a force in the body's frame, a world torque and a torque in the body's frame (force
// mode 0). Without a body it logs "ConstantForce requires a Rigidbody component, but non is
// present." on every fixed step; the body's own rules leave out zero vectors and kinematic bodies.
//
// Main thread only.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/BehaviourListNode.h"

class ConstantForce : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 75;

    ConstantForce(MemLabel label, ObjectCreationMode mode);
    ~ConstantForce() override;

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    // Non-finite components become 0.
    void CheckConsistency() override;
    // Version 1: the behaviour's fields, then the four vectors.
    void TransferFields(Transfer& transfer) override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    bool IsInFixedUpdatePass() const { return m_FixedUpdateNode.IsLinked(); }

    Vector3f m_Force = Vector3f(0, 0, 0);
    Vector3f m_RelativeForce = Vector3f(0, 0, 0);
    Vector3f m_Torque = Vector3f(0, 0, 0);
    Vector3f m_RelativeTorque = Vector3f(0, 0, 0);

    static void RegisterClassRecord();

private:
    Nuvra::BehaviourListNode m_FixedUpdateNode;
};
