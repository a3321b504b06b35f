/*
 * Thin layer over GameManager: construction, transfer and registration pass through to it, and the
 * name is looked up from the object's class.
 */
#include "engine/core/Objects/GlobalGameManager.h"

#include "engine/core/Objects/ClassRegistry.h"

namespace Nuvra
{
GlobalGameManager::GlobalGameManager(MemLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}

GlobalGameManager::~GlobalGameManager() {}

const char* GlobalGameManager::GetName() const
{
    return GetClassNameOfObject(this);
}

void GlobalGameManager::TransferFields(Transfer& transfer)
{
    GameManager::TransferFields(transfer);
}

void GlobalGameManager::RegisterClassRecord()
{
    // The null stands where a concrete class such as InputManager passes its produce function.
    RegisterClassWithBase(kClassID, GameManager::kClassID, &GameManager::RegisterClassRecord, "GlobalGameManager",
                          int32_t(sizeof(GlobalGameManager)), nullptr, true);
}
} // namespace Nuvra
