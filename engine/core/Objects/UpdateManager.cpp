/*
 * Runs the `Behaviour::Update` pass and keeps a non-owning pointer to the current manager.
 */
#include "engine/core/Objects/UpdateManager.h"

#include "engine/core/Objects/Behaviour.h"

namespace Nuvra
{
namespace
{
UpdateManager* s_UpdateManagerInstance = nullptr;
}

void UpdateManager::Update()
{
    RunPass(&Behaviour::Update);
}

// Call only after `SetUpdateManager` has stored a non-null manager.
UpdateManager& GetUpdateManager()
{
    return *s_UpdateManagerInstance;
}

void SetUpdateManager(UpdateManager* manager)
{
    s_UpdateManagerInstance = manager;
}
} // namespace Nuvra
