#include "engine/core/Objects/FixedBehaviourManager.h"

#include "engine/core/Objects/Behaviour.h"

namespace Nuvra
{
namespace
{
FixedBehaviourManager* s_Instance = nullptr;
}

void FixedBehaviourManager::Update()
{
    RunPass(&Behaviour::FixedUpdate);
}

FixedBehaviourManager& GetFixedBehaviourManager()
{
    return *s_Instance;
}

void SetFixedBehaviourManager(FixedBehaviourManager* manager)
{
    s_Instance = manager;
}
} // namespace Nuvra
