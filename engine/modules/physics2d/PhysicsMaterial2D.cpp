/*
 * Stores a friction and a bounciness value and keeps both within limits.
 */
#include "engine/modules/physics2d/PhysicsMaterial2D.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"

#include <algorithm>

PhysicsMaterial2D::PhysicsMaterial2D(MemLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_Friction(0.4f), m_Bounciness(0.0f)
{
}

PhysicsMaterial2D::~PhysicsMaterial2D() = default;

void PhysicsMaterial2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::NamedObject::kClassID, &Nuvra::NamedObject::RegisterClassRecord,
                          "PhysicsMaterial2D", int32_t(sizeof(PhysicsMaterial2D)),
                          &ProduceObjectOfClass<PhysicsMaterial2D>, false);
}

// The range is enforced here and not in the constructor or Reset, whose values already lie inside
// it; -1 becomes 0.
void PhysicsMaterial2D::CheckConsistency()
{
    NamedObject::CheckConsistency();
    m_Friction = std::clamp(m_Friction, 0.0f, 100000.0f);
    m_Bounciness = std::clamp(m_Bounciness, 0.0f, 100000.0f);
}

void PhysicsMaterial2D::Reset()
{
    // Same values as the constructor; keep the two in step.
    NamedObject::Reset();
    m_Friction = 0.4f;
    m_Bounciness = 0.0f;
}

void PhysicsMaterial2D::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    // The stored names lack the m_ prefix; renaming them would leave saved values unread.
    TransferField(transfer, "friction", m_Friction, 2048);
    TransferField(transfer, "bounciness", m_Bounciness, 2048);
}
