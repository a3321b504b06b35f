/*
 * Holds the friction and bounce values of a surface and mirrors them into a kit material. Loading
 * drives it: OnAfterLoad makes the kit material once and ApplyToKitMaterial copies the fields
 * over, also onto the kit's default material when this object is the manager's default. The fields
 * are public, and a direct change reaches the kit only when one of the apply methods runs.
 */
#include "engine/modules/physics/PhysicMaterial.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/physics/PhysicsKitGlue.h"
#include "engine/modules/physics/PhysicsManager.h"

#include <algorithm>
#include <cmath>

// The defaults here and in Reset have to stay the same.
PhysicMaterial::PhysicMaterial(MemLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), dynamicFriction(0.6f), staticFriction(0.6f), bounciness(0), frictionCombine(0),
      bounceCombine(0), m_KitMaterial(nullptr)
{
}

PhysicMaterial::~PhysicMaterial() = default;

void PhysicMaterial::CleanupBeforeDestroy()
{
    ReleaseKitMaterial();
    NamedObject::CleanupBeforeDestroy();
}

void PhysicMaterial::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::NamedObject::kClassID, &Nuvra::NamedObject::RegisterClassRecord,
                          "PhysicMaterial", int32_t(sizeof(PhysicMaterial)), &ProduceObjectOfClass<PhysicMaterial>,
                          false);
}

void PhysicMaterial::InitializeClass()
{
    RegisterAllowNameConversion("PhysicMaterial", "bouncyness", "bounciness");
}

void PhysicMaterial::Reset()
{
    NamedObject::Reset();
    frictionCombine = 0;
    bounceCombine = 0;
    dynamicFriction = 0.6f;
    staticFriction = 0.6f;
    bounciness = 0;
}

void PhysicMaterial::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    // There are no object references of its own to remap, so such a pass ends after the base.
    if (transfer.IsRemapping())
        return;
    TransferField(transfer, "dynamicFriction", dynamicFriction, 2048);
    TransferField(transfer, "staticFriction", staticFriction, 2048);
    TransferField(transfer, "bounciness", bounciness, 2048);
    TransferField(transfer, "frictionCombine", frictionCombine);
    TransferField(transfer, "bounceCombine", bounceCombine);
}

void PhysicMaterial::ApplyToKitMaterial(physkit::Material* target) const
{
    physkit::Material* material = target != nullptr ? target : m_KitMaterial;
    if (material == nullptr)
        return;
    // Stored data may hold anything: the kit gets finite values only.
    auto finite = [](float value, float fallback) { return std::isfinite(value) ? value : fallback; };
    material->dynamicFriction = finite(dynamicFriction, 0.6f);
    material->staticFriction = finite(staticFriction, 0.6f);
    // The finite test comes before the clamp because a NaN would pass through the clamp. So 1.7
    // becomes 1, -0.5 becomes 0 and NaN becomes 0, while the stored field keeps its value.
    material->restitution = std::clamp(finite(bounciness, 0), 0.0f, 1.0f);
    material->frictionCombine = frictionCombine;
    material->restitutionCombine = bounceCombine;
}

void PhysicMaterial::ReleaseKitMaterial()
{
    // Shapes that still use it keep it until they go.
    physkit::ReleaseMaterial(m_KitMaterial);
    m_KitMaterial = nullptr;
}

void PhysicMaterial::OnAfterLoad(int mode)
{
    NamedObject::OnAfterLoad(mode);
    // Without the physics kit the fields stay loaded but no kit material is made.
    if (!GetPxPhysics())
        return;
    // A second load reuses the existing kit material, so shapes that already use it get the new
    // values.
    if (m_KitMaterial == nullptr)
        m_KitMaterial = new physkit::Material();
    ApplyToKitMaterial(nullptr);
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr && manager->GetDefaultMaterialID() == GetInstanceID())
        ApplyToDefaultKitMaterial();
}

void PhysicMaterial::ApplyToDefaultKitMaterial() const
{
    if (physkit::Material* material = GetDefaultKitMaterial())
        ApplyToKitMaterial(material);
}
