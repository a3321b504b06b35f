/*
 * Pushes a Rigidbody2D with constant loads at every fixed step. The base class links its embedded
 * node into the fixed behaviour manager and takes it out again; while linked, the manager's pass
 * reaches ConstantForce2D::FixedUpdate. The body is not cached, so adding or removing the
 * Rigidbody2D needs no notice here.
 */
#include "engine/modules/physics2d/ConstantForce2D.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/FixedBehaviourManager.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/physics2d/Rigidbody2D.h"

#include <cmath>

// The node is a member that points back at this behaviour, so joining the pass allocates no
// separate node, and the object must leave the pass before it dies.
PhysicsUpdateBehaviour2D::PhysicsUpdateBehaviour2D(MemLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_FixedUpdateNode(this)
{
}

PhysicsUpdateBehaviour2D::~PhysicsUpdateBehaviour2D() = default;

// Registered without a producer function, so only derived classes such as ConstantForce2D can be
// created by class id.
void PhysicsUpdateBehaviour2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Behaviour::kClassID, &Nuvra::Behaviour::RegisterClassRecord,
                          "PhysicsUpdateBehaviour2D", int32_t(sizeof(PhysicsUpdateBehaviour2D)), nullptr, true);
}

void PhysicsUpdateBehaviour2D::AddToManager()
{
    Nuvra::GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, -1);
}

void PhysicsUpdateBehaviour2D::RemoveFromManager()
{
    Nuvra::GetFixedBehaviourManager().RemoveBehaviour(m_FixedUpdateNode);
}

ConstantForce2D::ConstantForce2D(MemLabel label, ObjectCreationMode mode)
    : PhysicsUpdateBehaviour2D(label, mode), m_Force(0, 0), m_RelativeForce(0, 0), m_Torque(0)
{
}

void ConstantForce2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, PhysicsUpdateBehaviour2D::kClassID, &PhysicsUpdateBehaviour2D::RegisterClassRecord,
                          "ConstantForce2D", int32_t(sizeof(ConstantForce2D)), &ProduceObjectOfClass<ConstantForce2D>,
                          false);
}

// One bad component clears its whole vector: a force of (NaN, 5) becomes (0, 0), not (0, 5). The
// three values are checked separately, so a bad torque leaves the forces alone.
void ConstantForce2D::CheckConsistency()
{
    PhysicsUpdateBehaviour2D::CheckConsistency();
    if (!std::isfinite(m_Force.x) || !std::isfinite(m_Force.y))
        m_Force = Vector2f(0, 0);
    if (!std::isfinite(m_RelativeForce.x) || !std::isfinite(m_RelativeForce.y))
        m_RelativeForce = Vector2f(0, 0);
    if (!std::isfinite(m_Torque))
        m_Torque = 0;
}

void ConstantForce2D::Reset()
{
    PhysicsUpdateBehaviour2D::Reset();
    m_Force = m_RelativeForce = Vector2f(0, 0);
    m_Torque = 0;
}

void ConstantForce2D::TransferFields(Transfer& transfer)
{
    PhysicsUpdateBehaviour2D::TransferFields(transfer);
    TransferVector2f(transfer, "m_Force", m_Force, 0x200000);
    TransferVector2f(transfer, "m_RelativeForce", m_RelativeForce, 0x200000);
    TransferField(transfer, "m_Torque", m_Torque);
}

void ConstantForce2D::FixedUpdate()
{
    if (GetGameObjectPtr() == nullptr)
        return;
    auto* body = static_cast<Rigidbody2D*>(GetGameObject().QueryComponentByClassID(Rigidbody2D::kClassID));
    // Without a rigid body on the same game object the step does nothing.
    if (body == nullptr)
        return;
    body->AddForce(m_Force, 0);
    body->AddRelativeForce(m_RelativeForce, 0);
    // The factor is pi / 180, so a torque of 90 reaches the body as about 1.571.
    body->AddTorque(m_Torque * 0.017453292f, 0);
}
