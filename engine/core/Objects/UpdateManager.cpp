#include "engine/core/Objects/UpdateManager.h"

#include "engine/core/Objects/Behaviour.h"

namespace Nuvra
{
namespace
{
UpdateManager* s_Instance = nullptr;
}

void UpdateManager::Update()
{
    RunPass(&Behaviour::Update);
}

UpdateManager& GetUpdateManager()
{
    return *s_Instance;
}

void SetUpdateManager(UpdateManager* manager)
{
    s_Instance = manager;
}
} // namespace Nuvra
