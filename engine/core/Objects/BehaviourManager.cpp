#include "engine/core/Objects/BehaviourManager.h"

#include "engine/core/Objects/Behaviour.h"

namespace Nuvra
{
namespace
{
BehaviourManager* s_Instance = nullptr;
}

void BehaviourManager::Update()
{
    RunPass(&Behaviour::Update);
}

BehaviourManager& GetBehaviourManager()
{
    return *s_Instance;
}

void SetBehaviourManager(BehaviourManager* manager)
{
    s_Instance = manager;
}
} // namespace Nuvra
