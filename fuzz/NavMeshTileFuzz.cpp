// Arbitrary bytes as navigation tile data: inserted as they stand and, when their magic reads
// byte-swapped, after the byte-order conversion (header first, then the sections), beside a
// writer-made tile so that border linking runs against them. Whatever inserted is then queried:
// nearest polygons, a path search with its corners, a ray cast and surface heights, an off-mesh
// connection onto it, and the carved tile builder over the block. Any crash, sanitizer report or
// leak is a finding; refused tiles are the expected outcome.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/modules/navigation/mesh/NavMesh.h"
#include "engine/modules/navigation/mesh/NavMeshQuery.h"
#include "engine/modules/navigation/mesh/carving/CarvedTileBuilder.h"
#include "tools/navigation/NavTileWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
void QueryAround(dtNavMesh* mesh, dtNavMeshQuery* query, const float* center)
{
    const dtQueryFilter filter = dtDefaultQueryFilter();
    const float extents[3] = {20, 20, 20};
    dtPolyHandle start = 0;
    float startPos[3];
    findNearestPoly(query, center, extents, filter, &start, startPos);
    const float far[3] = {center[0] + 15, center[1], center[2] + 7};
    dtPolyHandle end = 0;
    float endPos[3];
    findNearestPoly(query, far, extents, filter, &end, endPos);
    if (start == 0 || end == 0)
        return;
    dtResult status = beginPathSearch(query, start, end, startPos, endPos, &filter);
    for (int i = 0; i < 64 && dtInProgress(status); ++i)
        status = stepPathSearch(query, 16, nullptr);
    int count = 0;
    finishPathSearch(query, &count);
    dtPolyHandle path[32];
    if (dtFailed(copySearchPath(query, path, &count, 32)))
        count = 0;
    float corners[8 * 3];
    int cornerCount = 0;
    if (count > 0)
        buildCornerPath(query, startPos, endPos, path, count, corners, nullptr, nullptr, &cornerCount, 8);
    dtRayHit hit;
    dtPolyHandle visited[16];
    int visitedCount = 0;
    castRay(query, start, startPos, endPos, filter, &hit, visited, &visitedCount, 16);
    float h;
    surfaceHeightAt(query, start, endPos, &h);
    float moved[3];
    slideAlongSurface(query, start, startPos, endPos, filter, moved, visited, &visitedCount, 16);
    dtPolyHandle refs[16], parents[16];
    gatherNeighbourhood(query, start, startPos, 5.0f, filter, refs, parents, &visitedCount, 16);
    float segments[16 * 6];
    wallSegmentsOf(query, start, filter, segments, refs, &visitedCount, 16);
    dtOffMeshParams link = {};
    std::memcpy(link.startPos, startPos, sizeof(startPos));
    std::memcpy(link.endPos, endPos, sizeof(endPos));
    link.costOverride = -1.0f;
    link.direction = 1;
    link.flags = 1;
    const dtPolyHandle connection = addOffMeshLink(mesh, link);
    if (connection != 0)
        removeOffMeshLink(mesh, connection);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallEngineNavAllocHooks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size > (1u << 20))
        return 0;
    // The mesh uses tile data in place: a 4-aligned copy, as loaded assets are.
    std::vector<uint32_t> words((size + 3) / 4 + 1, 0);
    uint8_t* data = reinterpret_cast<uint8_t*>(words.data());
    std::memcpy(data, bytes, size);
    const int32_t length = static_cast<int32_t>(size);
    if (size >= sizeof(dtTileHeader))
    {
        uint32_t magic;
        std::memcpy(&magic, data, 4);
        if (magic == __builtin_bswap32(kNavTileMagic) && dtNavMeshHeaderSwapEndian(data))
            dtNavMeshDataSwapEndian(data, length);
    }

    dtNavMesh* mesh = createNavMesh();
    const NavMeshParams params = {10.0f, 2.0f, 0.5f, 1.0f, 0.2f};
    initMesh(mesh, params);
    std::vector<uint8_t> neighbour = WriteRoomWithPillarTile();
    insertTile(mesh, neighbour.data(), static_cast<int32_t>(neighbour.size()), 0, 1, nullptr);
    dtPolyHandle tile = 0;
    const dtResult inserted = insertTile(mesh, data, length, 0, 1, &tile);
    dtNavMeshQuery* query = createNavMeshQuery(mesh, 128);
    if (dtSucceeded(inserted))
    {
        const dtTileHeader* header = reinterpret_cast<const dtTileHeader*>(data);
        const float center[3] = {(header->bmin[0] + header->bmax[0]) * 0.5f, header->bmin[1],
                                 (header->bmin[2] + header->bmax[2]) * 0.5f};
        QueryAround(mesh, query, center);
    }
    const float room[3] = {5, 0, 5};
    QueryAround(mesh, query, room);
    if (dtSucceeded(inserted))
        eraseTile(mesh, tile, nullptr, nullptr);
    QueryAround(mesh, query, room);
    destroyNavMeshQuery(query);
    destroyNavMesh(mesh);

    ObstacleCarveShape box = {};
    box.kind = kCarveBox;
    box.center = Vector3f(5, 0.5f, 5);
    box.extents = Vector3f(1, 0.5f, 1);
    box.axisX = Vector3f(1, 0, 0);
    box.axisY = Vector3f(0, 1, 0);
    box.axisZ = Vector3f(0, 0, 1);
    box.bounds = MinMaxAABB(Vector3f(4, 0, 4), Vector3f(6, 1, 6));
    uint8_t* carved = nullptr;
    int32_t carvedSize = 0;
    BuildCarvedTile(&carved, &carvedSize, data, length, 1, &box, 2.0f, 0.5f, 10.0f);
    NavFree(carved);
    return 0;
}
