/*
 * Fills the class registry with the physics classes, one entry each. An entry pairs a class ID
 * with the function that makes the class record and, where the class has them, the hooks run to
 * initialise the class and to clean it up; a null means that there is no such hook. Nothing is
 * started here: the kit and its scene come up later, when the registry calls the manager's
 * initialisation hook.
 */
#include "engine/modules/physics/PhysicsClassRegistration.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/modules/physics/CharacterController.h"
#include "engine/modules/physics/CharacterJoint.h"
#include "engine/modules/physics/Cloth.h"
#include "engine/modules/physics/Collider.h"
#include "engine/modules/physics/ConfigurableJoint.h"
#include "engine/modules/physics/ConstantForce.h"
#include "engine/modules/physics/FixedJoint.h"
#include "engine/modules/physics/HingeJoint.h"
#include "engine/modules/physics/MeshCollider.h"
#include "engine/modules/physics/PhysicMaterial.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/PrimitiveColliders.h"
#include "engine/modules/physics/Rigidbody.h"
#include "engine/modules/physics/WheelCollider.h"

void RegisterPhysicsClassCallbacks()
{
    // The third argument is an initialisation hook. Here it is given by the body, the manager, the
    // base collider, the character controller and the material; the other classes pass null and
    // have just a record.
    RegisterClassCallback(Rigidbody::kClassID, &Rigidbody::RegisterClassRecord, &Rigidbody::InitializeClass, nullptr,
                          nullptr);
    // The one entry with a cleanup hook: its pair of hooks brackets the kit's life, from
    // InitializePhysicsKit to CleanupPhysicsKit.
    RegisterClassCallback(PhysicsManager::kClassID, &PhysicsManager::RegisterClassRecord,
                          &PhysicsManager::InitializeClass, nullptr, &PhysicsManager::CleanupClass);
    RegisterClassCallback(Collider::kClassID, &Collider::RegisterClassRecord, &Collider::InitializeClass, nullptr,
                          nullptr);
    RegisterClassCallback(CharacterController::kClassID, &CharacterController::RegisterClassRecord,
                          &CharacterController::InitializeClass, nullptr, nullptr);
    RegisterClassCallback(MeshCollider::kClassID, &MeshCollider::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(BoxCollider::kClassID, &BoxCollider::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(PhysicMaterial::kClassID, &PhysicMaterial::RegisterClassRecord,
                          &PhysicMaterial::InitializeClass, nullptr, nullptr);
    RegisterClassCallback(SphereCollider::kClassID, &SphereCollider::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(CapsuleCollider::kClassID, &CapsuleCollider::RegisterClassRecord, nullptr, nullptr, nullptr);
    // The joint base takes a free function for its record where the other entries use a static
    // member of their class.
    RegisterClassCallback(Joint::kClassID, &RegisterJointBaseClass, nullptr, nullptr, nullptr);
    RegisterClassCallback(HingeJoint::kClassID, &HingeJoint::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(FixedJoint::kClassID, &FixedJoint::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(SpringJoint::kClassID, &SpringJoint::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(CharacterJoint::kClassID, &CharacterJoint::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(ConfigurableJoint::kClassID, &ConfigurableJoint::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(WheelCollider::kClassID, &WheelCollider::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(Cloth::kClassID, &Cloth::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(ConstantForce::kClassID, &ConstantForce::RegisterClassRecord, nullptr, nullptr, nullptr);
}
