// `dtNavMeshQuery`: path search and local queries over one `dtNavMesh`. The path search runs in
// slices (begin, step, finish, copy) so a caller can spread it over frames; the corner path turns
// a polygon corridor into the points an agent walks to; the local queries answer nearest
// polygons, closest points and heights, surface moves, ray casts, neighbourhoods and walls.
//
// Every public query refuses references whose tile index or salt is stale (failure + invalid
// parameter, or a null result), so a caller holding an old reference never reads a freed tile.
// Node pools and output buffers have fixed capacities: overflow is reported in the status
// (out of nodes, buffer too small), never written past.
//
// Threads: a query object belongs to one thread at a time; several may read one mesh at once
// between mesh changes. The neighbourhood and surface-move queries use the small node pool and
// may run between the steps of a sliced search on the same object.
#pragma once

#include "engine/modules/navigation/mesh/NavMesh.h"

struct dtQueryFilter
{
    float areaCost[kNavAreaCount];
    uint32_t includeFlags;

    bool passes(uint32_t flags) const { return (flags & includeFlags) != 0; }
};

// Every cost 1, every flag included.
dtQueryFilter dtDefaultQueryFilter();

struct dtSearchNode
{
    float pos[3];
    float cost;
    float total;
    uint32_t parentAndState; // bits 0-29 parent index + 1, bit 30 open, bit 31 closed
    dtPolyHandle ref;
};

constexpr uint32_t kNavNodeOpen = 1u << 30;
constexpr uint32_t kNavNodeClosed = 1u << 31;
constexpr uint32_t kNavNodeParentMask = (1u << 30) - 1;

struct dtSearchNodePool
{
    dtSearchNode* nodes;
    uint16_t* chainHeads;
    uint16_t* next;
    int32_t maxNodes;
    int32_t chainCount;
    int32_t inUse;
    // The search's estimate of each node (by node index) once computed: a polygon's estimate
    // depends only on the polygon and the end position, so a node reached again reuses it.
    float* estimates;
};

struct dtOpenHeap
{
    dtSearchNode** heap;
    int32_t capacity;
    int32_t count;
    // The heap position of each node of the pool it orders (by node index), so that a node
    // whose total fell is found without a scan.
    const dtSearchNode* base;
    int32_t* positions;
};

struct dtNavMeshQuery
{
    const dtNavMesh* mesh;
    // Sliced search state.
    dtResult status;
    dtSearchNode* lastBest;
    dtSearchNode* pathStart;
    float lastBestEstimate;
    dtPolyHandle startRef;
    dtPolyHandle endRef;
    float startPos[3];
    float endPos[3];
    const dtQueryFilter* filter;
    dtSearchNodePool* smallPool;
    dtSearchNodePool* pool;
    dtOpenHeap* openHeap;
};

struct dtRayHit
{
    float t;
    float normalX;
    float normalZ;
    float pathCost;
    dtPolyHandle lastRef;
    dtPolyHandle nextRef;
};

enum : uint8_t
{
    kNavCornerStart = 1,
    kNavCornerEnd = 2,
    kNavCornerOffMesh = 4,
};

dtNavMeshQuery* createNavMeshQuery(const dtNavMesh* mesh, int maxNodes);
dtResult initQuery(dtNavMeshQuery* query, const dtNavMesh* mesh, int maxNodes);
void destroyNavMeshQuery(dtNavMeshQuery* query);

float traversalCost(const dtNavMesh* mesh, const dtQueryFilter& filter, dtPolyHandle ref);

// Sliced path search.
dtResult beginPathSearch(dtNavMeshQuery* query, dtPolyHandle startRef, dtPolyHandle endRef, const float* startPos,
                         const float* endPos, const dtQueryFilter* filter);
dtResult stepPathSearch(dtNavMeshQuery* query, int maxIterations, int* outDoneIterations);
dtResult finishPathSearch(dtNavMeshQuery* query, int* outCount);
dtResult finishPartialPathSearch(dtNavMeshQuery* query, const dtPolyHandle* existingPath, int existingCount,
                                 int* outCount);
dtResult copySearchPath(dtNavMeshQuery* query, dtPolyHandle* outPath, int* outCount, int maxPath);
dtResult portalBetween(const dtNavMeshQuery* query, dtPolyHandle fromRef, dtPolyHandle toRef, float* outLeft,
                       float* outRight);
dtResult buildCornerPath(const dtNavMeshQuery* query, const float* startPos, const float* endPos,
                         const dtPolyHandle* path, int pathCount, float* outPoints, uint8_t* outFlags,
                         dtPolyHandle* outRefs, int* outCount, int maxPoints);

// Local queries.
dtResult findNearestPoly(const dtNavMeshQuery* query, const float* center, const float* halfExtents,
                         const dtQueryFilter& filter, dtPolyHandle* outRef, float* outPoint);
dtResult nearestPointOnPolygon(const dtNavMeshQuery* query, dtPolyHandle ref, const float* pos, float* outPoint);
dtResult closestPointOnOutline(const dtNavMeshQuery* query, dtPolyHandle ref, const float* pos, float* outPoint);
dtResult surfaceHeightAt(const dtNavMeshQuery* query, dtPolyHandle ref, const float* pos, float* outHeight);
dtResult slideAlongSurface(dtNavMeshQuery* query, dtPolyHandle startRef, const float* startPos, const float* endPos,
                           const dtQueryFilter& filter, float* outPos, dtPolyHandle* outVisited, int* outVisitedCount,
                           int maxVisited);
dtResult castRay(const dtNavMeshQuery* query, dtPolyHandle startRef, const float* startPos, const float* endPos,
                 const dtQueryFilter& filter, dtRayHit* outHit, dtPolyHandle* outPath, int* outPathCount, int maxPath);
dtResult gatherNeighbourhood(dtNavMeshQuery* query, dtPolyHandle startRef, const float* center, float radius,
                             const dtQueryFilter& filter, dtPolyHandle* outRefs, dtPolyHandle* outParents,
                             int* outCount, int maxResult);
dtResult wallSegmentsOf(const dtNavMeshQuery* query, dtPolyHandle ref, const dtQueryFilter& filter,
                        float* outSegments, dtPolyHandle* outRefs, int* outCount, int maxSegments);
