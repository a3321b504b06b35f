// `dtNavMesh`: the run-time navigation mesh, a set of tiles of convex polygons on a square grid
// of cells over x and z (y up). Tiles arrive as blocks of stored tile data (NavMeshTypes.h) and
// are used in place; the mesh names polygons by salted 64-bit references, keeps adjacency as
// links (inside a tile, across tile borders, to off-mesh connections) in one shared pool, and
// attaches off-mesh connections as tiles come and go.
//
// Ownership: the mesh owns its pools and lookup table, and a tile's data only when inserted with
// `kNavTileOwnsData`. Threads: no lock; the mesh changes on the main thread only, while any
// number of query objects (NavMeshQuery.h) may read it between changes. Pointers to tiles, links
// and off-mesh records are valid only until the next change; references and indices stay valid
// and a stale reference is refused (the salt check).
#pragma once

#include "engine/modules/navigation/mesh/NavMeshTypes.h"

template <typename T>
struct dtIndexPool
{
    int32_t freeHead;
    int32_t capacity;
    T* items;
};

struct dtNavMesh
{
    int32_t lookupSize;
    int32_t lookupMask;
    int32_t* lookup;
    dtIndexPool<dtMeshTile> tiles;
    dtIndexPool<dtPolyLink> links;
    dtIndexPool<dtOffMeshRecord> offMesh;
    int32_t liveTileCount;
    int32_t offMeshHead;
    int32_t offMeshChanges;
    int32_t cellMinX;
    int32_t cellMinY;
    int32_t cellMaxX;
    int32_t cellMaxY;
    NavMeshParams params;
};

// Creation and destruction.
dtNavMesh* createNavMesh();
dtResult initMesh(dtNavMesh* mesh, const NavMeshParams& params);
void destroyNavMesh(dtNavMesh* mesh);

// Tiles. `data` must stay valid while the tile is in the mesh (freed by the mesh with
// `kNavTileOwnsData`, through `NavFree`). Every count of the header is checked against
// `dataSize`, and every index inside the block against its section, before the tile is used.
dtResult insertTile(dtNavMesh* mesh, uint8_t* data, int32_t dataSize, uint32_t flags, int32_t surfaceHandle,
                    dtPolyHandle* outTileRef);
// Whether a block is tile data the mesh would take: header, section sizes and every index.
bool dtTileDataValid(const uint8_t* data, int32_t dataSize);
dtResult eraseTile(dtNavMesh* mesh, dtPolyHandle tileRef, uint8_t** outData, int32_t* outDataSize);
const dtMeshTile* lookupTileAt(const dtNavMesh* mesh, int32_t surfaceHandle, int32_t x, int32_t y);
dtPolyHandle tileRefAt(const dtNavMesh* mesh, int32_t surfaceHandle, int32_t x, int32_t y);
int tilesInCell(const dtNavMesh* mesh, int32_t x, int32_t y, const dtMeshTile** out, int max);
int tilesInNeighbourCell(const dtNavMesh* mesh, int32_t x, int32_t y, int side, const dtMeshTile** out, int max);
void cellOfPoint(const dtNavMesh* mesh, const float* pos, int32_t& x, int32_t& y);

// References.
dtResult resolveRef(const dtNavMesh* mesh, dtPolyHandle ref, const dtMeshTile** outTile, const dtTilePoly** outPoly);
bool isRefValid(const dtNavMesh* mesh, dtPolyHandle ref);
const dtMeshTile* tileForRef(const dtNavMesh* mesh, dtPolyHandle ref);
dtPolyHandle refBaseOfTile(const dtNavMesh* mesh, const dtMeshTile* tile);
inline uint32_t tileIndexOf(const dtNavMesh* mesh, const dtMeshTile* tile)
{
    return static_cast<uint32_t>(tile - mesh->tiles.items);
}

// Byte order of stored tile data (see the header comment of NavMeshByteOrder.cpp for the order of
// the two calls).
bool dtNavMeshHeaderSwapEndian(uint8_t* data);
bool dtNavMeshDataSwapEndian(uint8_t* data, int32_t dataSize);

// Border links (tile borders and tiles of the same cell).
dtResult traceEdgeProfile(const dtMeshTile* tile, int poly, int edge, float* outPoints, int* outCount, int maxPoints);
void edgeSlabCoords(const float* points, int count, int side, float* out);
int matchBorderPolys(const dtNavMesh* mesh, const float* profile, int pointCount, const dtMeshTile* target, int side,
                     dtPolyHandle* outRefs, float* outRanges, int maxMatches);
void linkTileBorders(dtNavMesh* mesh, dtMeshTile* tile, const dtMeshTile* target, int side);

// Off-mesh connections.
dtPolyHandle addOffMeshLink(dtNavMesh* mesh, const dtOffMeshParams& params);
dtResult removeOffMeshLink(dtNavMesh* mesh, dtPolyHandle ref);
const dtOffMeshRecord* offMeshRecordOf(const dtNavMesh* mesh, dtPolyHandle ref);
dtResult offMeshEndPoints(const dtNavMesh* mesh, dtPolyHandle previousRef, dtPolyHandle connectionRef, float* outStart,
                          float* outEnd);
dtResult setOffMeshCostOverride(dtNavMesh* mesh, dtPolyHandle ref, float cost);
dtResult setOffMeshFlags(dtNavMesh* mesh, dtPolyHandle ref, uint32_t flags);
dtResult offMeshUserIdOf(const dtNavMesh* mesh, dtPolyHandle ref, int32_t* outUserId);
void attachOffMeshAtTile(dtNavMesh* mesh, const dtMeshTile* tile);
void detachOffMeshAtTile(dtNavMesh* mesh, const dtMeshTile* tile);

// Per-reference accessors.
const dtPolyLink* firstLinkOf(const dtNavMesh* mesh, dtPolyHandle ref);
inline const dtPolyLink* nextLinkOf(const dtNavMesh* mesh, const dtPolyLink* link)
{
    return link->next >= 0 ? &mesh->links.items[link->next] : nullptr;
}
uint32_t polyFlagsOf(const dtNavMesh* mesh, dtPolyHandle ref);
uint8_t polyAreaOf(const dtNavMesh* mesh, dtPolyHandle ref);
void polyFlagsAndAreaOf(const dtNavMesh* mesh, dtPolyHandle ref, uint32_t* outFlags, uint8_t* outArea);
int polyVertsAndNeighbours(const dtNavMesh* mesh, dtPolyHandle ref, float* outVerts, dtPolyHandle* outNeighbours,
                           int maxPerEdge);

// Lookups. `process` receives batches of at most 32 polygons of one tile.
class dtQueryCallback
{
public:
    virtual ~dtQueryCallback() = default;
    virtual void process(const dtMeshTile* tile, const dtPolyHandle* refs, const dtTilePoly* const* polys, int count) = 0;
};
dtResult collectPolygonsInBox(const dtNavMesh* mesh, const float* center, const float* halfExtents,
                              dtQueryCallback& callback);
dtPolyHandle findNearestPoly(const dtNavMesh* mesh, const float* center, const float* halfExtents,
                             float* outNearestPoint);

// Detail surface helpers shared with the queries.
void closestPointOnDetail(const dtMeshTile* tile, const dtTilePoly* poly, const float* pos, float* out);
// The three vertices of detail triangle `tri` of polygon `polyIndex`.
void detailTriangleVerts(const dtMeshTile* tile, int polyIndex, int tri, const float* out[3]);
