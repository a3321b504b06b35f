/*
 * Supplies the managers' default behaviour and, on destruction, takes the dying manager out of the
 * context before Object's own clean-up runs.
 */
#include "engine/core/Objects/GameManager.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"

namespace Nuvra
{
GameManager::GameManager(MemLabel label, ObjectCreationMode mode) : Object(label, mode) {}

GameManager::~GameManager() {}

void GameManager::CleanupBeforeDestroy()
{
    // The loop goes on after a match because one manager may sit in several slots; stopping early
    // would leave a pointer to a destroyed object.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        if (GetManagerPtrFromContext(slot) == this)
            SetManagerInContext(slot, nullptr);
    }
    Object::CleanupBeforeDestroy();
}

void GameManager::TransferFields(Transfer& transfer)
{
    Object::TransferFields(transfer);
}

bool GameManager::HasContent() const
{
    return true;
}

void GameManager::NetworkOnQuit() {}

void GameManager::NetworkUpdate() {}

void GameManager::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Object::kClassID, &Object::RegisterClassRecord, "GameManager",
                          int32_t(sizeof(GameManager)), nullptr, true);
}
} // namespace Nuvra
