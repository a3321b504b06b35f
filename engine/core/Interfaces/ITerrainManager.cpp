/*
 * Holds the unowned terrain manager pointer and unlinks collider nodes from their heightmap's
 * list.
 */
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

namespace Nuvra
{
void HeightmapColliderNode::Unlink()
{
    // Null `next` means unlinked, so a repeated call does nothing.
    if (next == nullptr)
        return;
    previous->next = next;
    next->previous = previous;
    previous = next = nullptr;
}
} // namespace Nuvra
