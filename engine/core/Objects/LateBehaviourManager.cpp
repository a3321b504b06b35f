/*
 * Runs the late pass by handing the base class's RunPass a pointer to Behaviour::LateUpdate, and
 * holds the global instance.
 */
#include "engine/core/Objects/LateBehaviourManager.h"

#include "engine/core/Objects/Behaviour.h"

namespace Nuvra
{
namespace
{
LateBehaviourManager* s_LateBehaviourManagerInstance = nullptr;
}

void LateBehaviourManager::Update()
{
    RunPass(&Behaviour::LateUpdate);
}

LateBehaviourManager& GetLateBehaviourManager()
{
    // Nothing checks for null here, so the instance must be installed first.
    return *s_LateBehaviourManagerInstance;
}

void SetLateBehaviourManager(LateBehaviourManager* manager)
{
    s_LateBehaviourManagerInstance = manager;
}
} // namespace Nuvra
