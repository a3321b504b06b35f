/*
 * Passes construction and field transfer straight on to GameManager and registers the class under
 * its base.
 */
#include "engine/core/Objects/LevelGameManager.h"

#include "engine/core/Objects/ClassRegistry.h"

namespace Nuvra
{
LevelGameManager::LevelGameManager(MemLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}

LevelGameManager::~LevelGameManager() {}

const char* LevelGameManager::GetName() const
{
    // The lookup takes the object rather than this class's ID, so derived managers need no
    // override of their own.
    return GetClassNameOfObject(this);
}

void LevelGameManager::TransferFields(Transfer& transfer)
{
    GameManager::TransferFields(transfer);
}

void LevelGameManager::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GameManager::kClassID, &GameManager::RegisterClassRecord, "LevelGameManager",
                          int32_t(sizeof(LevelGameManager)), nullptr, true);
}
} // namespace Nuvra
