/*
 * Runs the update pass by handing `Behaviour::Update` to the inherited `RunPass`, and holds the
 * global instance as a plain, non-owning pointer.
 */
#include "engine/core/Objects/BehaviourManager.h"

#include "engine/core/Objects/Behaviour.h"

namespace Nuvra
{
namespace
{
BehaviourManager* s_BehaviourManagerInstance = nullptr;
}

void BehaviourManager::Update()
{
    RunPass(&Behaviour::Update);
}

BehaviourManager& GetBehaviourManager()
{
    return *s_BehaviourManagerInstance;
}

void SetBehaviourManager(BehaviourManager* manager)
{
    s_BehaviourManagerInstance = manager;
}
} // namespace Nuvra
