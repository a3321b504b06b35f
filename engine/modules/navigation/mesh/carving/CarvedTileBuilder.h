// `BuildCarvedTile`: the body of one carve job. From the baked data of one tile and the carve
// shapes over it, builds a new block of tile data with the obstacles' footprints cut out of the
// walkable polygons, or says that the baked tile stands unchanged or cannot be built. It always
// starts from the baked data, so the result depends only on the baked tile and the shapes. Pure
// apart from the output block (allocated with `NavAlloc`, owned by the caller); several tiles may
// be built at once on different threads.
#pragma once

#include "engine/modules/navigation/mesh/carving/CarveHulls.h"

#include <cstdint>

enum : int
{
    kCarvedTileBuilt = 0,     // data may still be null when its allocation failed
    kCarvedTileUnchanged = 1, // no shape cuts the tile: the baked tile stands
    kCarvedTileInvalid = 2,   // the baked data is not tile data
};

int BuildCarvedTile(uint8_t** outData, int32_t* outSize, const uint8_t* bakedData, int32_t bakedSize, int shapeCount,
                    const ObstacleCarveShape* shapes, float walkableHeight, float walkableRadius, float tileSize);
