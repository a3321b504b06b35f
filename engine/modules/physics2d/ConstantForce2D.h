// `PhysicsUpdateBehaviour2D` (class 246 "PhysicsUpdateBehaviour2D", base Behaviour, abstract): a
// behaviour in the fixed-update pass (execution order -1, before scripts of order 0) while it
// is enabled on an active game object. `ConstantForce2D` (class 247 "ConstantForce2D") adds, every
// fixed step, a world force, a body-relative force and a torque (degrees-based units) to its game
// object's Rigidbody2D, looked up each step. Main thread only.
#pragma once

#include "engine/core/Math/Vector2f.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/BehaviourListNode.h"

class PhysicsUpdateBehaviour2D : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 246;

    PhysicsUpdateBehaviour2D(MemLabel label, ObjectCreationMode mode);
    ~PhysicsUpdateBehaviour2D() override;
    int32_t GetClassID() const override { return kClassID; }
    void AddToManager() override;
    void RemoveFromManager() override;
    bool IsInFixedUpdatePass() const { return m_FixedUpdateNode.IsLinked(); }

    static void RegisterClassRecord();

private:
    Nuvra::BehaviourListNode m_FixedUpdateNode;
};

class ConstantForce2D : public PhysicsUpdateBehaviour2D
{
public:
    static constexpr int32_t kClassID = 247;

    ConstantForce2D(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    // Non-finite values become zero.
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void FixedUpdate() override;

    Vector2f m_Force;
    Vector2f m_RelativeForce;
    float m_Torque;

    static void RegisterClassRecord();
};
