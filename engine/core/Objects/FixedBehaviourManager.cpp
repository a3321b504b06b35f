/*
 * Runs the fixed-step pass by handing RunPass a pointer to Behaviour::FixedUpdate; the global
 * pointer is dereferenced on access, so a manager must be installed first.
 */
#include "engine/core/Objects/FixedBehaviourManager.h"

#include "engine/core/Objects/Behaviour.h"

namespace Nuvra
{
namespace
{
FixedBehaviourManager* s_FixedBehaviourManagerInstance = nullptr;
}

void FixedBehaviourManager::Update()
{
    RunPass(&Behaviour::FixedUpdate);
}

FixedBehaviourManager& GetFixedBehaviourManager()
{
    return *s_FixedBehaviourManagerInstance;
}

void SetFixedBehaviourManager(FixedBehaviourManager* manager)
{
    s_FixedBehaviourManagerInstance = manager;
}
} // namespace Nuvra
