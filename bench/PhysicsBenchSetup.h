// The physics benches' start: the engine's main thread, class registry and message masks with the
// physics classes, a job scheduler without worker threads, and the physics manager made, set in
// the manager context and loaded.
#pragma once

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/modules/physics/Collider.h"
#include "engine/modules/physics/PhysicMaterial.h"
#include "engine/modules/physics/PhysicsClassRegistration.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/Rigidbody.h"

inline PhysicsManager* StartPhysicsBench()
{
    InitializeEngineMainThread();
    InitializeRuntimeStatics();
    CreateJobScheduler(0);
    RegisterCoreClassCallbacks();
    RegisterPhysicsClassCallbacks();
    InitializeClassRegistry();
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    Collider::InitializeClass();
    Rigidbody::InitializeClass();
    PhysicMaterial::InitializeClass();
    BuildMessageMasks();
    PhysicsManager::InitializeClass();
    auto* manager = static_cast<PhysicsManager*>(
        Nuvra::Object::Produce(PhysicsManager::kClassID, 0, kMemDefault, kCreateObjectDefault));
    SetManagerInContext(ManagerContext::kPhysicsManager, manager);
    manager->OnAfterLoad(0);
    return manager;
}
