#include "engine/core/Interfaces/ITerrainManager.h"

namespace
{
ITerrainManager* gTerrainManager = nullptr;
}

ITerrainManager* GetITerrainManager()
{
    return gTerrainManager;
}

void SetITerrainManager(ITerrainManager* manager)
{
    gTerrainManager = manager;
}
