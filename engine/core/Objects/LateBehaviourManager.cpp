#include "engine/core/Objects/LateBehaviourManager.h"

#include "engine/core/Objects/Behaviour.h"

namespace Nuvra
{
namespace
{
LateBehaviourManager* s_Instance = nullptr;
}

void LateBehaviourManager::Update()
{
    RunPass(&Behaviour::LateUpdate);
}

LateBehaviourManager& GetLateBehaviourManager()
{
    return *s_Instance;
}

void SetLateBehaviourManager(LateBehaviourManager* manager)
{
    s_Instance = manager;
}
} // namespace Nuvra
