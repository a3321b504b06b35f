/*
 * Inserts blocks of tile data into a navigation mesh, removes them and resolves references to
 * their polygons. createNavMesh comes first, then initMesh, because insertTile refuses a mesh
 * without a lookup table. Insertion checks the block, takes a pool slot, hangs it on the hash
 * chain of its cell and links its polygons to each other, to neighbours and to off-mesh
 * connections. eraseTile undoes this and advances the slot's salt, which is what makes old
 * references fail to resolve.
 */
#include "engine/modules/navigation/mesh/NavMesh.h"

#include "engine/modules/navigation/mesh/internal/NavMeshInternal.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <new>

using namespace navmesh;

namespace
{
// Unsigned arithmetic lets negative coordinates wrap in a defined way, and the mask works because
// the table size is a power of two. Different cells can share a chain, so callers must still
// compare x and y.
uint32_t CellChain(const dtNavMesh* mesh, int32_t x, int32_t y)
{
    const uint32_t h = 0xD8163841u * static_cast<uint32_t>(y) - 1918454973u * static_cast<uint32_t>(x);
    return h & static_cast<uint32_t>(mesh->lookupMask);
}

// Every index inside the block names an entry of its section: polygon vertices and internal
// neighbours, detail ranges and triangle corners, bounding-volume leaves and escape distances.
bool AllFinite(const float* values, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

// Call it only once the section sizes are known to fit the block, as both callers do: it reads the
// sections to the ends their counts give.
bool TileIndicesValid(const dtMeshTile& t)
{
    const dtTileHeader& h = *t.header;
    // Coordinates that are not numbers would make every distance and cost of a search compare
    // false both ways.
    if (!AllFinite(t.verts, 3 * static_cast<int64_t>(h.vertCount)) ||
        !AllFinite(t.detailVerts, 3 * static_cast<int64_t>(h.detailVertCount)) || !AllFinite(h.bmin, 3) ||
        !AllFinite(h.bmax, 3))
        return false;
    // Detail ranges are looked up by polygon index, so there is either none or exactly one for
    // each polygon.
    if (h.polyCount > 0xFFFF || (h.detailRangeCount != 0 && h.detailRangeCount != h.polyCount))
        return false;
    for (int32_t p = 0; p < h.polyCount; ++p)
    {
        const dtTilePoly& poly = t.polys[p];
        if (poly.vertCount < 3 || poly.vertCount > kNavMaxPolyVerts || poly.area >= kNavAreaCount)
            return false;
        for (int k = 0; k < poly.vertCount; ++k)
        {
            if (poly.verts[k] >= h.vertCount)
                return false;
            // Neighbours are stored one-based with 0 for none, so a value equal to polyCount is
            // legal: with 5 polygons, 5 names polygon 4 and 6 is refused.
            const uint16_t nei = poly.neis[k];
            if (nei != 0 && (nei & kNavBorderEdge) == 0 && nei > h.polyCount)
                return false;
        }
        if (h.detailRangeCount == 0)
            continue;
        const dtDetailRange& range = t.detailRanges[p];
        if (static_cast<int64_t>(range.vertBase) + range.vertCount > h.detailVertCount ||
            static_cast<int64_t>(range.triBase) + range.triCount > h.detailTriCount)
            return false;
        // Corners number the polygon's own vertices and the range's detail vertices together: with
        // 5 and 3, indices 0 to 7 pass. Each triangle takes four 16-bit values, of which the first
        // three are corners.
        const int cornerLimit = poly.vertCount + range.vertCount;
        for (int tri = 0; tri < range.triCount; ++tri)
        {
            const uint16_t* corners = &t.detailTris[(range.triBase + tri) * 4];
            if (corners[0] >= cornerLimit || corners[1] >= cornerLimit || corners[2] >= cornerLimit)
                return false;
        }
    }
    for (int32_t n = 0; n < h.bvNodeCount; ++n)
    {
        const int32_t i = t.bvTree[n].i;
        // A value of zero or more is a polygon index; a negative one is a distance to skip
        // forward, which may land at most one past the last node. With 10 nodes, node 7 may hold
        // -3 but not -4. Negating in 64 bits keeps the arithmetic defined.
        if (i >= 0 ? i >= h.polyCount : (i == INT_MIN || -static_cast<int64_t>(i) > h.bvNodeCount - n))
            return false;
    }
    return true;
}

void LinkInnerEdges(dtNavMesh* mesh, dtMeshTile* tile)
{
    const int32_t count = tile->header->polyCount;
    const dtPolyHandle base = refBaseOfTile(mesh, tile);
    // insertTile passes the array unfilled, and -1 marks an empty list, so the heads must be set
    // before the first link is pushed.
    for (int32_t p = 0; p < count; ++p)
        tile->firstLink[p] = -1;
    for (int32_t p = 0; p < count; ++p)
    {
        const dtTilePoly& poly = tile->polys[p];
        for (int k = poly.vertCount - 1; k >= 0; --k)
        {
            // Read as signed, an entry with its top bit set turns negative and is skipped along
            // with 0. An entry of 3 links to polygon 2.
            const int16_t nei = static_cast<int16_t>(poly.neis[k]);
            if (nei > 0)
                PushLink(mesh, tile->firstLink[p], base | static_cast<dtPolyHandle>(nei - 1), static_cast<uint8_t>(k),
                         kNavInternalSide, 0, 0);
        }
    }
}

// Empties the tile's link lists and, for each link, drops one link the target holds back to this
// polygon, so neighbours keep no reference to a vanished tile. It needs the tile's header and salt
// intact.
void UnlinkTileLinks(dtNavMesh* mesh, dtMeshTile* tile)
{
    const dtPolyHandle base = refBaseOfTile(mesh, tile);
    for (int32_t p = 0; p < tile->header->polyCount; ++p)
    {
        const dtPolyHandle self = base | static_cast<dtPolyHandle>(p);
        int32_t index = tile->firstLink[p];
        while (index >= 0)
        {
            // Copied by value, so target and next stay readable whatever the drop and the release
            // do to the pool entry.
            const dtPolyLink link = mesh->links.items[index];
            dropLinkTo(mesh, link.target, self);
            // The reverse drop never touches this list (a polygon holds no link to itself), so
            // `index` is still ours to release.
            const int32_t next = link.next;
            ReleaseIndex(mesh->links, index);
            index = next;
        }
        tile->firstLink[p] = -1;
    }
}
} // namespace

void navmesh::dropLinkTo(dtNavMesh* mesh, dtPolyHandle from, dtPolyHandle to)
{
    if (dtRefIsOffMesh(from))
    {
        dtOffMeshRecord* record = OffMeshRecordFor(mesh, from);
        if (record == nullptr)
            return;
        const int edge = DropFirstLinkTo(mesh, record->firstLink, to);
        // For an off-mesh connection the edge number tells which of its two ends the link belonged
        // to; clearing attached records that this end no longer has a polygon.
        if (edge == 0 || edge == 1)
            record->ends[edge].attached = 0;
        return;
    }
    const dtMeshTile* tile;
    const dtTilePoly* poly;
    if (dtFailed(resolveRef(mesh, from, &tile, &poly)))
        return;
    // The tile is const, but firstLink points to separate memory, so the list head can still be
    // updated through it.
    DropFirstLinkTo(mesh, tile->firstLink[dtRefPolyIndex(from)], to);
}

dtNavMesh* createNavMesh()
{
    void* memory = NavAlloc(sizeof(dtNavMesh));
    if (memory == nullptr)
        return nullptr;
    dtNavMesh* mesh = static_cast<dtNavMesh*>(memory);
    std::memset(mesh, 0, sizeof(*mesh));
    // Zeroed memory would make these heads name entry 0, a real index; -1 means empty.
    mesh->tiles.freeHead = mesh->links.freeHead = mesh->offMesh.freeHead = -1;
    mesh->offMeshHead = -1;
    mesh->offMeshChanges = 1;
    // Inverted bounds let the first tile set both ends: a tile at x = 3 makes the minimum and the
    // maximum 3.
    mesh->cellMinX = mesh->cellMinY = INT_MAX;
    mesh->cellMaxX = mesh->cellMaxY = INT_MIN;
    return mesh;
}

// Belongs before the first insertTile: the new table starts with empty chains, and tiles already
// in the pool are not put back on them. If the allocation fails the table stays null, which
// insertTile refuses and the cell lookups treat as empty.
dtResult initMesh(dtNavMesh* mesh, const NavMeshParams& params)
{
    mesh->params = params;
    mesh->lookupSize = 1024;
    mesh->lookupMask = 1023;
    NavFree(mesh->lookup);
    mesh->lookup = static_cast<int32_t*>(NavAlloc(sizeof(int32_t) * 1024));
    if (mesh->lookup == nullptr)
    {
        mesh->lookupSize = mesh->lookupMask = 0;
        return kNavFailure | kNavOutOfMemory;
    }
    for (int i = 0; i < 1024; ++i)
        mesh->lookup[i] = -1;
    return kNavSuccess;
}

void destroyNavMesh(dtNavMesh* mesh)
{
    if (mesh == nullptr)
        return;
    for (int32_t i = 0; i < mesh->tiles.capacity; ++i)
    {
        dtMeshTile& tile = mesh->tiles.items[i];
        // A slot without a header holds no tile, so it has nothing to free. Data inserted without
        // kNavTileOwnsData stays with the caller.
        if (tile.header == nullptr)
            continue;
        if (tile.flags & kNavTileOwnsData)
            NavFree(tile.data);
        NavFree(tile.firstLink);
    }
    NavFree(mesh->tiles.items);
    NavFree(mesh->links.items);
    NavFree(mesh->offMesh.items);
    NavFree(mesh->lookup);
    NavFree(mesh);
}

void cellOfPoint(const dtNavMesh* mesh, const float* pos, int32_t& x, int32_t& y)
{
    auto cell = [&](float v) {
        // floor, not truncation, keeps negative positions in their own cells: with tileSize 10,
        // -0.5 falls in cell -1. The clamp that follows matters because converting a float outside
        // the int32 range is undefined.
        float q = std::floor(v / mesh->params.tileSize);
        if (!(q >= -16777216.0f)) // NaN lands on the lower bound too
            q = -16777216.0f;
        if (q > 16777216.0f)
            q = 16777216.0f;
        return static_cast<int32_t>(q);
    };
    x = cell(pos[0]);
    y = cell(pos[2]);
}

const dtMeshTile* lookupTileAt(const dtNavMesh* mesh, int32_t surfaceHandle, int32_t x, int32_t y)
{
    if (mesh->lookup == nullptr)
        return nullptr;
    for (int32_t i = mesh->lookup[CellChain(mesh, x, y)]; i >= 0; i = mesh->tiles.items[i].next)
    {
        const dtMeshTile& tile = mesh->tiles.items[i];
        // The header can be read without a test because eraseTile takes a tile off its chain
        // before clearing the slot. At most one tile matches, as insertTile refuses a second one
        // for the same surface and cell.
        if (tile.header->x == x && tile.header->y == y && tile.surfaceHandle == surfaceHandle)
            return &tile;
    }
    return nullptr;
}

dtPolyHandle tileRefAt(const dtNavMesh* mesh, int32_t surfaceHandle, int32_t x, int32_t y)
{
    return refBaseOfTile(mesh, lookupTileAt(mesh, surfaceHandle, x, y));
}

// Returns tiles of every surface in the cell, stopping silently at max, so a result equal to max
// may be incomplete.
int tilesInCell(const dtNavMesh* mesh, int32_t x, int32_t y, const dtMeshTile** out, int max)
{
    if (mesh->lookup == nullptr)
        return 0;
    int count = 0;
    for (int32_t i = mesh->lookup[CellChain(mesh, x, y)]; i >= 0 && count < max; i = mesh->tiles.items[i].next)
    {
        const dtMeshTile& tile = mesh->tiles.items[i];
        if (tile.header->x == x && tile.header->y == y)
            out[count++] = &tile;
    }
    return count;
}

int tilesInNeighbourCell(const dtNavMesh* mesh, int32_t x, int32_t y, int side, const dtMeshTile** out, int max)
{
    // Sides go round in eighths from +x through +y, so side + 4 is the opposite one: side 1 is
    // (+1,+1) and side 5 is (-1,-1).
    static const int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    side &= 7;
    return tilesInCell(mesh, x + kDx[side], y + kDy[side], out, max);
}

// The base carries the slot's current salt and so goes stale when the tile is erased.
// LinkInnerEdges combines it with a polygon index, which makes the base itself the reference of
// polygon 0. A null tile gives 0, which resolveRef refuses.
dtPolyHandle refBaseOfTile(const dtNavMesh* mesh, const dtMeshTile* tile)
{
    if (tile == nullptr)
        return 0;
    return dtMakeTileBase(tile->salt, tileIndexOf(mesh, tile));
}

// On failure the output pointers are left unwritten, so check the result before using them.
dtResult resolveRef(const dtNavMesh* mesh, dtPolyHandle ref, const dtMeshTile** outTile, const dtTilePoly** outPoly)
{
    if (ref == 0)
        return kNavFailure;
    const uint32_t tileIndex = dtRefTileIndex(ref);
    if (tileIndex >= static_cast<uint32_t>(mesh->tiles.capacity))
        return kNavFailure | kNavInvalidParam;
    const dtMeshTile& tile = mesh->tiles.items[tileIndex];
    if (tile.salt != dtRefSalt(ref) || tile.header == nullptr)
        return kNavFailure | kNavInvalidParam;
    if (dtRefIsOffMesh(ref))
    {
        *outTile = nullptr;
        *outPoly = nullptr;
        // Success with null pointers: callers that may hold an off-mesh reference must test for
        // this before reading the tile or polygon.
        return kNavSuccess;
    }
    const uint32_t polyIndex = dtRefPolyIndex(ref);
    if (polyIndex >= static_cast<uint32_t>(tile.header->polyCount))
        return kNavFailure | kNavInvalidParam;
    *outTile = &tile;
    *outPoly = &tile.polys[polyIndex];
    return kNavSuccess;
}

// Only for references known to be valid now: neither bounds nor salt are checked, so a stale one
// would yield whatever occupies the slot.
void resolveRefUnchecked(const dtNavMesh* mesh, dtPolyHandle ref, const dtMeshTile** outTile,
                         const dtTilePoly** outPoly)
{
    if (dtRefIsOffMesh(ref))
    {
        *outTile = nullptr;
        *outPoly = nullptr;
        return;
    }
    const dtMeshTile* tile = &mesh->tiles.items[dtRefTileIndex(ref)];
    *outTile = tile;
    *outPoly = &tile->polys[dtRefPolyIndex(ref)];
}

bool isRefValid(const dtNavMesh* mesh, dtPolyHandle ref)
{
    if (ref == 0)
        return false;
    if (dtRefIsOffMesh(ref))
    {
        // For off-mesh references the index and salt refer to the connection pool, not to the
        // tiles.
        const uint32_t index = dtRefPolyIndex(ref);
        return index < static_cast<uint32_t>(mesh->offMesh.capacity) &&
               static_cast<uint32_t>(mesh->offMesh.items[index].salt) == dtRefSalt(ref);
    }
    if (dtRefKind(ref) != 0)
        return false;
    const uint32_t tileIndex = dtRefTileIndex(ref);
    if (tileIndex >= static_cast<uint32_t>(mesh->tiles.capacity))
        return false;
    const dtMeshTile& tile = mesh->tiles.items[tileIndex];
    // The header test is needed besides the salt, because an emptied slot already carries an
    // advanced salt. It also has to come before polyCount is read.
    return tile.salt == dtRefSalt(ref) && tile.header != nullptr &&
           dtRefPolyIndex(ref) < static_cast<uint32_t>(tile.header->polyCount);
}

// Looks only at the tile index and salt, so the polygon part of the reference is not checked.
const dtMeshTile* tileForRef(const dtNavMesh* mesh, dtPolyHandle ref)
{
    const uint32_t tileIndex = dtRefTileIndex(ref);
    if (tileIndex >= static_cast<uint32_t>(mesh->tiles.capacity))
        return nullptr;
    const dtMeshTile& tile = mesh->tiles.items[tileIndex];
    return tile.salt == dtRefSalt(ref) ? &tile : nullptr;
}

namespace
{
// Points into the block without copying, so the block must outlive the result. Sections follow in
// the order dtTileDataSize counts them: with 4 vertices and 2 polygons, polys start 48 bytes after
// the header and detailRanges 112. Check the counts first, since the offsets rely on them.
dtMeshTile SectionsOf(uint8_t* data)
{
    const dtTileHeader* header = reinterpret_cast<const dtTileHeader*>(data);
    dtMeshTile probe = {};
    probe.header = header;
    uint8_t* cursor = data + sizeof(dtTileHeader);
    probe.verts = reinterpret_cast<float*>(cursor);
    cursor += 12 * header->vertCount;
    probe.polys = reinterpret_cast<dtTilePoly*>(cursor);
    cursor += 32 * header->polyCount;
    probe.detailRanges = reinterpret_cast<dtDetailRange*>(cursor);
    cursor += 12 * header->detailRangeCount;
    probe.detailVerts = reinterpret_cast<float*>(cursor);
    cursor += 12 * header->detailVertCount;
    probe.detailTris = reinterpret_cast<uint16_t*>(cursor);
    cursor += 8 * header->detailTriCount;
    probe.bvTree = header->bvNodeCount > 0 ? reinterpret_cast<dtTileBVNode*>(cursor) : nullptr;
    return probe;
}
} // namespace

bool dtTileDataValid(const uint8_t* data, int32_t dataSize)
{
    if (data == nullptr || dataSize < static_cast<int32_t>(sizeof(dtTileHeader)) ||
        reinterpret_cast<uintptr_t>(data) % 4 != 0)
        return false;
    const dtTileHeader* header = reinterpret_cast<const dtTileHeader*>(data);
    // The size comparison also rejects negative counts, since -1 cannot equal a dataSize that has
    // passed the test above. It must succeed before the sections are located.
    if (header->magic != kNavTileMagic || header->version != kNavTileVersion || dtTileDataSize(*header) != dataSize)
        return false;
    const dtMeshTile probe = SectionsOf(const_cast<uint8_t*>(data));
    return TileIndicesValid(probe);
}

// Each refusal comes before the tile is put on a chain or linked. After a failure the caller still
// owns data, even if kNavTileOwnsData was passed.
dtResult insertTile(dtNavMesh* mesh, uint8_t* data, int32_t dataSize, uint32_t flags, int32_t surfaceHandle,
                    dtPolyHandle* outTileRef)
{
    if (data == nullptr || dataSize < static_cast<int32_t>(sizeof(dtTileHeader)) || mesh->lookup == nullptr)
        return kNavFailure | kNavInvalidParam;
    // The sections are read in place as 4-byte words.
    if (reinterpret_cast<uintptr_t>(data) % 4 != 0)
        return kNavFailure | kNavInvalidParam;
    const dtTileHeader* header = reinterpret_cast<const dtTileHeader*>(data);
    if (header->magic != kNavTileMagic)
        return kNavFailure | kNavWrongMagic;
    if (header->version != kNavTileVersion)
        return kNavFailure | kNavWrongVersion;
    if (lookupTileAt(mesh, surfaceHandle, header->x, header->y) != nullptr)
        return kNavFailure;
    if (dtTileDataSize(*header) != dataSize)
        return kNavFailure;

    const dtMeshTile probe = SectionsOf(data);
    if (!TileIndicesValid(probe))
        return kNavFailure | kNavInvalidParam;

    int32_t* firstLink = nullptr;
    if (header->polyCount > 0)
    {
        // Allocated before a slot is taken, so if the pool is full only this array has to be given
        // back. A tile without polygons keeps a null array.
        firstLink = static_cast<int32_t*>(NavAlloc(sizeof(int32_t) * header->polyCount));
        if (firstLink == nullptr)
            return kNavFailure | kNavOutOfMemory;
    }
    const int32_t index = TakeIndex(mesh->tiles, kTilePoolLimit);
    if (index < 0)
    {
        NavFree(firstLink);
        return kNavFailure | kNavOutOfMemory;
    }
    dtMeshTile* tile = &mesh->tiles.items[index];
    const uint32_t chain = CellChain(mesh, header->x, header->y);
    // The assignment below overwrites the whole slot. Carrying the salt across keeps references to
    // the slot's earlier tile from matching the new one.
    const uint32_t salt = tile->salt;
    *tile = probe;
    tile->salt = salt;
    tile->next = mesh->lookup[chain];
    mesh->lookup[chain] = index;
    tile->surfaceHandle = surfaceHandle;
    tile->data = data;
    tile->dataSize = dataSize;
    tile->flags = flags;
    tile->firstLink = firstLink;

    // Has to precede the border passes, because it resets every list head and would lose links
    // already made.
    LinkInnerEdges(mesh, tile);

    // Linking may grow the link pool but never the tile pool, so the tile pointers hold.
    const int kMaxNeighbours = 32;
    const dtMeshTile* others[kMaxNeighbours];
    int count = tilesInCell(mesh, header->x, header->y, others, kMaxNeighbours);
    for (int i = 0; i < count; ++i)
    {
        // The tile is already on its chain, so the search of its own cell finds it too. Links run
        // one way, hence two calls per pair; -1 stands for the same cell.
        if (others[i] == tile)
            continue;
        linkTileBorders(mesh, tile, others[i], -1);
        linkTileBorders(mesh, const_cast<dtMeshTile*>(others[i]), tile, -1);
    }
    for (int side = 0; side < 8; ++side)
    {
        count = tilesInNeighbourCell(mesh, header->x, header->y, side, others, kMaxNeighbours);
        for (int i = 0; i < count; ++i)
        {
            linkTileBorders(mesh, tile, others[i], side);
            // The neighbour sees this tile from the opposite side: for side 6, (6 + 4) & 7 = 2.
            linkTileBorders(mesh, const_cast<dtMeshTile*>(others[i]), tile, (side + 4) & 7);
        }
    }
    attachOffMeshAtTile(mesh, tile);

    if (outTileRef != nullptr)
        *outTileRef = refBaseOfTile(mesh, tile);
    ++mesh->liveTileCount;
    // These bounds only widen; eraseTile does not shrink them, so they may cover cells that are
    // now empty.
    if (header->x < mesh->cellMinX)
        mesh->cellMinX = header->x;
    if (header->y < mesh->cellMinY)
        mesh->cellMinY = header->y;
    if (header->x > mesh->cellMaxX)
        mesh->cellMaxX = header->x;
    if (header->y > mesh->cellMaxY)
        mesh->cellMaxY = header->y;
    return kNavSuccess;
}

// A block the mesh does not own is handed back through outData and outDataSize; an owned one is
// freed and reported as null and 0. A refused call leaves both outputs unwritten.
dtResult eraseTile(dtNavMesh* mesh, dtPolyHandle tileRef, uint8_t** outData, int32_t* outDataSize)
{
    if (tileRef == 0)
        return kNavFailure | kNavInvalidParam;
    const uint32_t index = dtRefTileIndex(tileRef);
    if (index >= static_cast<uint32_t>(mesh->tiles.capacity))
        return kNavFailure | kNavInvalidParam;
    dtMeshTile* tile = &mesh->tiles.items[index];
    // A free slot has no header: refuse it like a stale salt.
    if (tile->salt != dtRefSalt(tileRef) || tile->header == nullptr)
        return kNavFailure | kNavInvalidParam;

    // slot points at the index that names this tile, either the chain head or another tile's next,
    // so one assignment removes it in both cases.
    int32_t* slot = &mesh->lookup[CellChain(mesh, tile->header->x, tile->header->y)];
    while (*slot >= 0 && *slot != static_cast<int32_t>(index))
        slot = &mesh->tiles.items[*slot].next;
    if (*slot >= 0)
        *slot = tile->next;

    // Both calls read the tile, so they must run before its data and link heads are freed and its
    // salt changes.
    UnlinkTileLinks(mesh, tile);
    detachOffMeshAtTile(mesh, tile);

    if (tile->flags & kNavTileOwnsData)
    {
        // The header and sections lie inside this block, so nothing after this may read them.
        NavFree(tile->data);
        if (outData != nullptr)
            *outData = nullptr;
        if (outDataSize != nullptr)
            *outDataSize = 0;
    }
    else
    {
        if (outData != nullptr)
            *outData = tile->data;
        if (outDataSize != nullptr)
            *outDataSize = tile->dataSize;
    }
    NavFree(tile->firstLink);
    // The salt stays within 16 bits and skips 0: after 0xFFFF comes 1. It is computed before
    // InitPoolEntry resets the slot and written back afterwards.
    const uint32_t salt = (tile->salt + 1) & 0xFFFF;
    InitPoolEntry(*tile);
    tile->salt = salt == 0 ? 1 : salt;
    ReleaseIndex(mesh->tiles, static_cast<int32_t>(index));
    --mesh->liveTileCount;
    return kNavSuccess;
}
