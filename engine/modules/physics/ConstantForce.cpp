/*
 * Applies four stored vectors to the `Rigidbody` on the same game object each time the
 * fixed-update pass calls `FixedUpdate`. `AddToManager` and `RemoveFromManager` put the component
 * into that pass and take it out through its own list node. The body is looked up anew on each
 * call and not kept, so one added or removed between steps is noticed.
 */
#include "engine/modules/physics/ConstantForce.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/FixedBehaviourManager.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/physics/Rigidbody.h"

#include <cmath>

ConstantForce::ConstantForce(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_FixedUpdateNode(this)
{
}

ConstantForce::~ConstantForce() = default;

void ConstantForce::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Behaviour::kClassID, &Nuvra::Behaviour::RegisterClassRecord, "ConstantForce",
                          int32_t(sizeof(ConstantForce)), &ProduceObjectOfClass<ConstantForce>, false);
}

void ConstantForce::Reset()
{
    Behaviour::Reset();
    m_Force = m_RelativeForce = m_Torque = m_RelativeTorque = Vector3f(0, 0, 0);
}

// Repairs each component by itself, so (NaN, 5, 0) becomes (0, 5, 0) and the valid part of a
// vector survives.
void ConstantForce::CheckConsistency()
{
    Behaviour::CheckConsistency();
    for (Vector3f* v : {&m_Force, &m_RelativeForce, &m_Torque, &m_RelativeTorque})
        for (float* c : {&v->x, &v->y, &v->z})
            if (!std::isfinite(*c))
                *c = 0;
}

void ConstantForce::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    transfer.SetVersion(1);
    // The four vectors hold no object references, so remapping ends with the base fields.
    if (transfer.IsRemapping())
        return;
    TransferVector3f(transfer, "m_Force", m_Force);
    TransferVector3f(transfer, "m_RelativeForce", m_RelativeForce);
    TransferVector3f(transfer, "m_Torque", m_Torque);
    TransferVector3f(transfer, "m_RelativeTorque", m_RelativeTorque);
}

void ConstantForce::AddToManager()
{
    Nuvra::GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, -1);
}

void ConstantForce::RemoveFromManager()
{
    Nuvra::GetFixedBehaviourManager().RemoveBehaviour(m_FixedUpdateNode);
}

void ConstantForce::FixedUpdate()
{
    // `GetGameObject` is dereferenced below, so a component without a game object leaves here,
    // without a message.
    if (GetGameObjectPtr() == nullptr)
        return;
    auto* body = static_cast<Rigidbody*>(GetGameObject().QueryComponentByClassID(Rigidbody::kClassID));
    if (body == nullptr)
    {
        ReportEngineMessage("ConstantForce requires a Rigidbody component, but non is present.", 0, "", 48, kLogError,
                            GetInstanceID());
        return;
    }
    body->AddForce(m_Force, 0);
    body->AddLocalForce(m_RelativeForce, 0);
    body->AddTorque(m_Torque, 0);
    body->AddLocalTorque(m_RelativeTorque, 0);
}
