// Read-only section pointers of a block of stored tile data whose layout has been checked.
#pragma once

#include "engine/modules/navigation/mesh/NavMeshTypes.h"

// Lays typed pointers over one block in its storage order: header, vertices, polygons, detail
// ranges, detail vertices, detail triangles. Nothing is copied, so the block must outlive the
// view.
struct TileView
{
    const dtTileHeader* header;
    const float* verts;
    const dtTilePoly* polys;
    const dtDetailRange* detailRanges;
    const float* detailVerts;
    const uint16_t* detailTris;

    explicit TileView(const uint8_t* data)
    {
        // The header comes first because its counts give the size of the sections that follow; a
        // changed record size must be matched in the strides below.
        header = reinterpret_cast<const dtTileHeader*>(data);
        const uint8_t* p = data + sizeof(dtTileHeader);
        verts = reinterpret_cast<const float*>(p);
        p += 12 * header->vertCount;
        polys = reinterpret_cast<const dtTilePoly*>(p);
        p += 32 * header->polyCount;
        detailRanges = reinterpret_cast<const dtDetailRange*>(p);
        p += 12 * header->detailRangeCount;
        detailVerts = reinterpret_cast<const float*>(p);
        p += 12 * header->detailVertCount;
        detailTris = reinterpret_cast<const uint16_t*>(p);
    }
};
