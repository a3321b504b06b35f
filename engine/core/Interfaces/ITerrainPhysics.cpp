/*
 * Publishes one global pointer, neither locked nor owned, null until installed.
 */
#include "engine/core/Interfaces/ITerrainPhysics.h"

namespace
{
ITerrainPhysics* gTerrainPhysics = nullptr;
}

ITerrainPhysics* GetITerrainPhysics()
{
    return gTerrainPhysics;
}

void SetITerrainPhysics(ITerrainPhysics* physics)
{
    gTerrainPhysics = physics;
}
