// Off-mesh connections (records in the mesh's own pool, attached to polygons through links and
// re-attached as tiles come and go), the per-reference accessors and the box and nearest-polygon
// lookups of the mesh.
#include "engine/modules/navigation/mesh/NavMesh.h"

#include "engine/modules/navigation/mesh/NavGeometry.h"
#include "engine/modules/navigation/mesh/internal/NavMeshInternal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace nav;
using namespace navmesh;

namespace
{
// Records that a connection was added, removed or given new settings; attaching and detaching at a
// tile do not raise it. The step from -1 goes straight to 1, so a raise never produces 0.
void RaiseChangeCounter(dtNavMesh* mesh)
{
    mesh->offMeshChanges = mesh->offMeshChanges == -1 ? 1 : mesh->offMeshChanges + 1;
}

// Joins each loose end of a record to the polygon nearest to it. Ends already attached are
// skipped, so the call can be repeated whenever more ground appears, and an end that finds nothing
// stays loose without holding up the other. The record's salt, positions and firstLink must be set
// beforehand.
void AttachOffMeshEnds(dtNavMesh* mesh, int32_t index)
{
    const NavMeshParams& params = mesh->params;
    const float extents[3] = {params.walkableRadius, params.walkableClimb, params.walkableRadius};
    for (int end = 0; end < 2; ++end)
    {
        // The pool never grows while attaching (links live in their own pool), so the record
        // pointer stays valid across the lookups below.
        dtOffMeshRecord* record = &mesh->offMesh.items[index];
        dtOffMeshEnd& e = record->ends[end];
        if (e.attached)
            continue;
        float nearest[3];
        // The nearest point is written only when a polygon is found, so poly has to be tested
        // before nearest is read.
        const dtPolyHandle poly = findNearestPoly(mesh, e.pos, extents, nearest);
        if (poly == 0)
            continue;
        // The search box has corners, and the lookup can also report polygons just outside it, so
        // the reach is checked again as a circle plus a height limit. With a radius of 0.6, a
        // point 0.5 away along both ground axes is inside the box but 0.71 away, and is refused.
        // No second-nearest polygon is tried.
        if (vdist2DSq(e.pos, nearest) > params.walkableRadius * params.walkableRadius ||
            std::fabs(e.pos[1] - nearest[1]) > params.walkableClimb)
            continue;
        const dtMeshTile* tile;
        const dtTilePoly* polygon;
        if (dtFailed(resolveRef(mesh, poly, &tile, &polygon)))
            continue;
        vcopy(e.snapped, nearest);
        // For links of a connection the edge field holds the end index, 0 or 1, instead of a
        // polygon edge. Detaching, offMeshEndPoints and portalBetween all read it back that way.
        PushLink(mesh, record->firstLink, poly, static_cast<uint8_t>(end), kNavInternalSide, 0, 0);
        // The record links to its polygon at both ends, but the polygon links back only where the
        // connection may be entered: at the start, and at the far end when bit 0 of direction is
        // set. With direction 0 a search gets in at end 0 and out at end 1, not the other way
        // round.
        if (end == 0 || (record->direction & 1))
        {
            const dtPolyHandle self = dtMakeOffMeshRef(static_cast<uint32_t>(record->salt), static_cast<uint32_t>(index));
            PushLink(mesh, const_cast<dtMeshTile*>(tile)->firstLink[dtRefPolyIndex(poly)], self,
                     static_cast<uint8_t>(end), kNavInternalSide, 0, 0);
        }
        e.attached = 1;
    }
}

// Compares the cell only, so tiles stacked in the same cell all match. It reads the header, so the
// tile must still have one when this is called.
bool SameCell(const dtOffMeshEnd& end, const dtMeshTile* tile)
{
    return end.cellX == tile->header->x && end.cellY == tile->header->y;
}
} // namespace

// Resolves a connection handle to its record, or null. The salt comparison is what rejects a
// handle kept after its connection was removed, since removal changes the salt of the slot. The
// pointer goes into the pool's array, so do not hold it while another connection is added.
dtOffMeshRecord* navmesh::OffMeshRecordFor(dtNavMesh* mesh, dtPolyHandle ref)
{
    if (!dtRefIsOffMesh(ref))
        return nullptr;
    const uint32_t index = dtRefPolyIndex(ref);
    if (index >= static_cast<uint32_t>(mesh->offMesh.capacity))
        return nullptr;
    dtOffMeshRecord* record = &mesh->offMesh.items[index];
    return static_cast<uint32_t>(record->salt) == dtRefSalt(ref) ? record : nullptr;
}

const dtOffMeshRecord* offMeshRecordOf(const dtNavMesh* mesh, dtPolyHandle ref)
{
    return OffMeshRecordFor(const_cast<dtNavMesh*>(mesh), ref);
}

// Returns the handle of the new connection, or 0 when it is refused or the pool gives no slot.
// Finding no ground is not a failure: the connection exists with loose ends, which
// attachOffMeshAtTile tries again as tiles arrive.
dtPolyHandle addOffMeshLink(dtNavMesh* mesh, const dtOffMeshParams& params)
{
    // An area beyond the cost table would index past a filter's 32 costs.
    if (mesh->liveTileCount == 0 || params.area >= kNavAreaCount)
        return 0;
    const int32_t index = TakeIndex(mesh->offMesh, kOffMeshPoolLimit);
    if (index < 0)
        return 0;
    dtOffMeshRecord& record = mesh->offMesh.items[index];
    // The salt has to survive the clearing of the slot; resetting it could make handles of an
    // earlier connection in this slot resolve again.
    const int32_t salt = record.salt;
    std::memset(&record, 0, sizeof(record));
    record.salt = salt;
    // New records go to the front, so the walks over the list meet the newest connection first.
    record.next = mesh->offMeshHead;
    mesh->offMeshHead = index;
    vcopy(record.ends[0].pos, params.startPos);
    vcopy(record.ends[1].pos, params.endPos);
    record.radius = params.radius;
    record.costOverride = params.costOverride;
    record.direction = params.direction;
    record.flags = params.flags;
    record.area = params.area;
    record.linkType = params.linkType;
    record.userId = params.userId;
    // The zero left by memset would be a real link index. The list must read as empty before
    // attaching pushes the first link.
    record.firstLink = -1;
    // The cell of each end is kept so that tiles can be matched by SameCell without computing it
    // again; it is needed even for an end that attaches right away.
    for (dtOffMeshEnd& end : record.ends)
        cellOfPoint(mesh, end.pos, end.cellX, end.cellY);
    AttachOffMeshEnds(mesh, index);
    RaiseChangeCounter(mesh);
    return dtMakeOffMeshRef(static_cast<uint32_t>(salt), static_cast<uint32_t>(index));
}

// Takes the links down on both sides, then the record off the list, and only then gives the slot
// back. Links left in the polygons would lead a search to a handle that no longer resolves.
dtResult removeOffMeshLink(dtNavMesh* mesh, dtPolyHandle ref)
{
    dtOffMeshRecord* record = OffMeshRecordFor(mesh, ref);
    if (record == nullptr)
        return kNavFailure | kNavInvalidParam;
    const int32_t index = static_cast<int32_t>(dtRefPolyIndex(ref));
    int32_t link = record->firstLink;
    while (link >= 0)
    {
        // Copied by value because the next index is still needed after the link's slot has been
        // released.
        const dtPolyLink copy = mesh->links.items[link];
        dropLinkTo(mesh, copy.target, ref);
        ReleaseIndex(mesh->links, link);
        link = copy.next;
    }
    record->firstLink = -1;
    // Walks the addresses of the next fields, so removing the head and removing a later record are
    // the same write. record->next must be read before the slot is released.
    int32_t* slot = &mesh->offMeshHead;
    while (*slot >= 0 && *slot != index)
        slot = &mesh->offMesh.items[*slot].next;
    if (*slot >= 0)
        *slot = record->next;
    record->ends[0].attached = record->ends[1].attached = 0;
    // Changing the salt is what makes outstanding handles stale. It runs from 65535 back to 1,
    // leaving out 0.
    record->salt = record->salt >= 65535 ? 1 : record->salt + 1;
    ReleaseIndex(mesh->offMesh, index);
    RaiseChangeCounter(mesh);
    return kNavSuccess;
}

// Call this once the tile can be found by cell, because attaching goes through findNearestPoly. A
// record qualifies when a loose end lies in the tile's cell; its other end, if loose, is then
// tried as well.
void attachOffMeshAtTile(dtNavMesh* mesh, const dtMeshTile* tile)
{
    for (int32_t i = mesh->offMeshHead; i >= 0; i = mesh->offMesh.items[i].next)
    {
        const dtOffMeshRecord& record = mesh->offMesh.items[i];
        if ((!record.ends[0].attached && SameCell(record.ends[0], tile)) ||
            (!record.ends[1].attached && SameCell(record.ends[1], tile)))
            AttachOffMeshEnds(mesh, i);
    }
}

// Cuts the links of the ends that lie in the tile's cell and leaves the other end's links alone.
// The tile's header must still be in place.
void detachOffMeshAtTile(dtNavMesh* mesh, const dtMeshTile* tile)
{
    for (int32_t i = mesh->offMeshHead; i >= 0; i = mesh->offMesh.items[i].next)
    {
        dtOffMeshRecord& record = mesh->offMesh.items[i];
        const dtPolyHandle self = dtMakeOffMeshRef(static_cast<uint32_t>(record.salt), static_cast<uint32_t>(i));
        for (int end = 0; end < 2; ++end)
        {
            if (!record.ends[end].attached || !SameCell(record.ends[end], tile))
                continue;
            int32_t link = record.firstLink;
            while (link >= 0)
            {
                // The copy keeps edge, target and next readable after the drops below have taken
                // the link out of the lists.
                const dtPolyLink copy = mesh->links.items[link];
                if (copy.edge == end)
                {
                    dropLinkTo(mesh, self, copy.target);
                    dropLinkTo(mesh, copy.target, self);
                }
                link = copy.next;
            }
        }
    }
}

// Gives the end points in the direction of travel, judged by the polygon the traveller comes from.
// These are the positions given at creation, whereas portalBetween answers with the snapped ones.
// On failure nothing is written.
dtResult offMeshEndPoints(const dtNavMesh* mesh, dtPolyHandle previousRef, dtPolyHandle connectionRef, float* outStart,
                          float* outEnd)
{
    const dtOffMeshRecord* record = offMeshRecordOf(mesh, connectionRef);
    if (record == nullptr)
        return kNavFailure | kNavInvalidParam;
    if (record->firstLink < 0)
        return kNavFailure;
    for (int32_t i = record->firstLink; i >= 0; i = mesh->links.items[i].next)
    {
        const dtPolyLink& link = mesh->links.items[i];
        if (link.target != previousRef)
            continue;
        // If previousRef is linked at end 1, travel starts at ends[1] and finishes at ends[0].
        const int from = link.edge == 1 ? 1 : 0;
        vcopy(outStart, record->ends[from].pos);
        vcopy(outEnd, record->ends[1 - from].pos);
        return kNavSuccess;
    }
    return kNavFailure;
}

dtResult setOffMeshCostOverride(dtNavMesh* mesh, dtPolyHandle ref, float cost)
{
    dtOffMeshRecord* record = OffMeshRecordFor(mesh, ref);
    if (record == nullptr)
        return kNavFailure | kNavInvalidParam;
    // Negative values and NaN both fail the comparison and become -1, the exact value
    // traversalCost reads as no override. Zero is kept and makes the crossing free.
    record->costOverride = cost >= 0.0f ? cost : -1.0f;
    RaiseChangeCounter(mesh);
    return kNavSuccess;
}

// Replaces the whole mask. The links stay as they are, because the filter looks at the flags
// during the search.
dtResult setOffMeshFlags(dtNavMesh* mesh, dtPolyHandle ref, uint32_t flags)
{
    dtOffMeshRecord* record = OffMeshRecordFor(mesh, ref);
    if (record == nullptr)
        return kNavFailure | kNavInvalidParam;
    record->flags = flags;
    RaiseChangeCounter(mesh);
    return kNavSuccess;
}

dtResult offMeshUserIdOf(const dtNavMesh* mesh, dtPolyHandle ref, int32_t* outUserId)
{
    const dtOffMeshRecord* record = offMeshRecordOf(mesh, ref);
    if (record == nullptr)
        return kNavFailure | kNavInvalidParam;
    *outUserId = record->userId;
    return kNavSuccess;
}

// Null means either a handle that does not resolve or a valid one without links; callers cannot
// tell these apart.
const dtPolyLink* firstLinkOf(const dtNavMesh* mesh, dtPolyHandle ref)
{
    int32_t head = -1;
    if (dtRefIsOffMesh(ref))
    {
        const dtOffMeshRecord* record = offMeshRecordOf(mesh, ref);
        if (record == nullptr)
            return nullptr;
        head = record->firstLink;
    }
    else
    {
        const dtMeshTile* tile;
        const dtTilePoly* poly;
        if (dtFailed(resolveRef(mesh, ref, &tile, &poly)))
            return nullptr;
        head = tile->firstLink[dtRefPolyIndex(ref)];
    }
    return head >= 0 ? &mesh->links.items[head] : nullptr;
}

void polyFlagsAndAreaOf(const dtNavMesh* mesh, dtPolyHandle ref, uint32_t* outFlags, uint8_t* outArea)
{
    // Clearing first means a handle that does not resolve reads as flags 0 and area 0. polyFlagsOf
    // and polyAreaOf depend on this, as they pass in uninitialised variables.
    if (outFlags != nullptr)
        *outFlags = 0;
    if (outArea != nullptr)
        *outArea = 0;
    if (dtRefIsOffMesh(ref))
    {
        const dtOffMeshRecord* record = offMeshRecordOf(mesh, ref);
        if (record == nullptr)
            return;
        if (outFlags != nullptr)
            *outFlags = record->flags;
        if (outArea != nullptr)
            *outArea = record->area;
        return;
    }
    const dtMeshTile* tile;
    const dtTilePoly* poly;
    if (dtFailed(resolveRef(mesh, ref, &tile, &poly)))
        return;
    if (outFlags != nullptr)
        *outFlags = poly->flags;
    if (outArea != nullptr)
        *outArea = poly->area;
}

uint32_t polyFlagsOf(const dtNavMesh* mesh, dtPolyHandle ref)
{
    uint32_t flags;
    polyFlagsAndAreaOf(mesh, ref, &flags, nullptr);
    return flags;
}

uint8_t polyAreaOf(const dtNavMesh* mesh, dtPolyHandle ref)
{
    uint8_t area;
    polyFlagsAndAreaOf(mesh, ref, nullptr, &area);
    return area;
}

// Returns the vertex count, or 0 with nothing written for a connection or a stale handle. outVerts
// needs three floats per vertex and outNeighbours maxPerEdge slots per edge; either may be null.
int polyVertsAndNeighbours(const dtNavMesh* mesh, dtPolyHandle ref, float* outVerts, dtPolyHandle* outNeighbours,
                           int maxPerEdge)
{
    if (dtRefIsOffMesh(ref))
        return 0;
    const dtMeshTile* tile;
    const dtTilePoly* poly;
    if (dtFailed(resolveRef(mesh, ref, &tile, &poly)))
        return 0;
    const int n = poly->vertCount;
    if (outVerts != nullptr)
        for (int k = 0; k < n; ++k)
            vcopy(&outVerts[k * 3], &tile->verts[poly->verts[k] * 3]);
    if (outNeighbours != nullptr)
    {
        for (int i = 0; i < n * maxPerEdge; ++i)
            outNeighbours[i] = 0;
        for (int32_t i = tile->firstLink[dtRefPolyIndex(ref)]; i >= 0; i = mesh->links.items[i].next)
        {
            const dtPolyLink& link = mesh->links.items[i];
            // Links to connections must be left out: their edge field is an end index and would be
            // mistaken for polygon edge 0 or 1.
            if (dtRefIsOffMesh(link.target) || link.edge >= n)
                continue;
            // With maxPerEdge 4, the neighbours across edge 2 take slots 8 to 11. Unused slots
            // stay 0, and neighbours beyond the fourth are dropped.
            dtPolyHandle* slots = &outNeighbours[link.edge * maxPerEdge];
            for (int s = 0; s < maxPerEdge; ++s)
                if (slots[s] == 0)
                {
                    slots[s] = link.target;
                    break;
                }
        }
    }
    return n;
}

namespace
{
constexpr int kBatch = 32;

// Hands the tile's candidate polygons to the callback in batches of at most kBatch, so one tile
// can cause several calls. The arrays are reused between calls and are only valid during each one.
void CollectTilePolygons(const dtNavMesh* mesh, const dtMeshTile* tile, const float* qmin, const float* qmax,
                         dtQueryCallback& callback)
{
    dtPolyHandle refs[kBatch];
    const dtTilePoly* polys[kBatch];
    int count = 0;
    const dtPolyHandle base = refBaseOfTile(mesh, tile);
    auto add = [&](int p) {
        if (count == kBatch)
        {
            callback.process(tile, refs, polys, count);
            count = 0;
        }
        refs[count] = base | static_cast<dtPolyHandle>(p);
        polys[count] = &tile->polys[p];
        ++count;
    };
    const dtTileHeader& h = *tile->header;
    if (tile->bvTree != nullptr)
    {
        uint16_t bmin[3], bmax[3];
        for (int k = 0; k < 3; ++k)
        {
            // Clamping keeps the quantised values in range. A box wholly beyond the tile is
            // thereby tested at the nearest face, so the tree can yield polygons the box does not
            // touch.
            const float lo = std::fmin(std::fmax(qmin[k], h.bmin[k]), h.bmax[k]);
            const float hi = std::fmin(std::fmax(qmax[k], h.bmin[k]), h.bmax[k]);
            const float qlo = h.bvQuantFactor * (lo - h.bmin[k]);
            const float qhi = h.bvQuantFactor * (hi - h.bmin[k]) + 1.0f;
            // Quantised values beyond 16 bits (a bad factor) saturate instead of wrapping.
            auto clamp16 = [](float v) { return v <= 0.0f || v != v ? 0u : v >= 65535.0f ? 65535u : static_cast<uint32_t>(v); };
            // The lower bound is rounded down to even and the upper one up to odd, so rounding
            // cannot lose an overlap. With a factor of 4 and a box from 2.8 to 2.8 above bmin, the
            // bounds go from 11.2 to 10 and from 12.2 to 13.
            bmin[k] = static_cast<uint16_t>(clamp16(qlo) & 0xFFFEu);
            bmax[k] = static_cast<uint16_t>(clamp16(qhi) | 1u);
        }
        int32_t i = 0;
        while (i < h.bvNodeCount)
        {
            const dtTileBVNode& node = tile->bvTree[i];
            const bool overlap = bmin[0] <= node.bmax[0] && bmax[0] >= node.bmin[0] && bmin[1] <= node.bmax[1] &&
                                 bmax[1] >= node.bmin[1] && bmin[2] <= node.bmax[2] && bmax[2] >= node.bmin[2];
            const bool leaf = node.i >= 0;
            if (leaf && overlap)
                add(node.i);
            // The tree is stored depth first. After a leaf or a hit the next entry follows; a
            // missed inner node holds the negated size of its subtree, so at index 5 with i = -7
            // the walk jumps to 12.
            if (leaf || overlap)
                ++i;
            else
                i += -node.i;
        }
    }
    else
    {
        // Without a tree each polygon is tested by the exact bounds of its vertices; touching
        // counts as overlap.
        for (int p = 0; p < h.polyCount; ++p)
        {
            const dtTilePoly& poly = tile->polys[p];
            float lo[3], hi[3];
            vcopy(lo, &tile->verts[poly.verts[0] * 3]);
            vcopy(hi, lo);
            for (int k = 1; k < poly.vertCount; ++k)
            {
                const float* v = &tile->verts[poly.verts[k] * 3];
                for (int a = 0; a < 3; ++a)
                {
                    lo[a] = std::fmin(lo[a], v[a]);
                    hi[a] = std::fmax(hi[a], v[a]);
                }
            }
            if (qmin[0] <= hi[0] && qmax[0] >= lo[0] && qmin[1] <= hi[1] && qmax[1] >= lo[1] && qmin[2] <= hi[2] &&
                qmax[2] >= lo[2])
                add(p);
        }
    }
    if (count > 0)
        callback.process(tile, refs, polys, count);
}

// Keeps the polygon whose surface comes closest to the centre in three dimensions. m_BestRef stays
// 0 if nothing was offered.
class NearestQuery : public dtQueryCallback
{
public:
    explicit NearestQuery(const float* center) { vcopy(m_Center, center); }
    void process(const dtMeshTile* tile, const dtPolyHandle* refs, const dtTilePoly* const* polys, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            float point[3];
            closestPointOnDetail(tile, polys[i], m_Center, point);
            const float d = vdistSq(point, m_Center);
            // The strict comparison lets the first of several equally near polygons win, so the
            // result depends on the order of the visits.
            if (d < m_BestDist)
            {
                m_BestDist = d;
                m_BestRef = refs[i];
                vcopy(m_BestPoint, point);
            }
        }
    }
    float m_Center[3];
    float m_BestDist = 3.4028235e38f;
    dtPolyHandle m_BestRef = 0;
    float m_BestPoint[3] = {0, 0, 0};
};
} // namespace

void detailTriangleVerts(const dtMeshTile* tile, int polyIndex, int tri, const float* out[3])
{
    const dtTilePoly& poly = tile->polys[polyIndex];
    const dtDetailRange& range = tile->detailRanges[polyIndex];
    const uint16_t* corners = &tile->detailTris[(range.triBase + tri) * 4];
    for (int k = 0; k < 3; ++k)
    {
        const int c = corners[k];
        // Corner numbers below vertCount name the polygon's own vertices, the rest its extra
        // detail vertices. With vertCount 5 and vertBase 40, corner 7 is detail vertex 42.
        out[k] = c < poly.vertCount ? &tile->verts[poly.verts[c] * 3]
                                    : &tile->detailVerts[(range.vertBase + c - poly.vertCount) * 3];
    }
}

void closestPointOnDetail(const dtMeshTile* tile, const dtTilePoly* poly, const float* pos, float* out)
{
    // The index comes from pointer arithmetic, so poly must point into this tile's polys array.
    const int polyIndex = static_cast<int>(poly - tile->polys);
    float best = 3.4028235e38f;
    const int triCount = tile->header->detailRangeCount > 0 ? tile->detailRanges[polyIndex].triCount : 0;
    if (triCount == 0)
    {
        // No detail surface: the polygon's own fan stands in for it.
        const float* a = &tile->verts[poly->verts[0] * 3];
        // Five vertices give the triangles 0-1-2, 0-2-3 and 0-3-4. The fan needs at least three
        // vertices to write out.
        for (int k = 1; k + 1 < poly->vertCount; ++k)
        {
            float point[3];
            closestPointOnTriangle(point, pos, a, &tile->verts[poly->verts[k] * 3], &tile->verts[poly->verts[k + 1] * 3]);
            const float d = vdistSq(point, pos);
            if (d < best)
            {
                best = d;
                vcopy(out, point);
            }
        }
        return;
    }
    for (int tri = 0; tri < triCount; ++tri)
    {
        const float* v[3];
        detailTriangleVerts(tile, polyIndex, tri, v);
        float point[3];
        closestPointOnTriangle(point, pos, v[0], v[1], v[2]);
        const float d = vdistSq(point, pos);
        if (d < best)
        {
            best = d;
            vcopy(out, point);
        }
    }
}

// Visits the tiles of all cells under the box, lowest y first and then x. A box off the occupied
// range succeeds without a callback; only a failed temporary allocation is an error, and it comes
// before any callback.
dtResult collectPolygonsInBox(const dtNavMesh* mesh, const float* center, const float* halfExtents,
                              dtQueryCallback& callback)
{
    float qmin[3], qmax[3];
    vsub(qmin, center, halfExtents);
    vadd(qmax, center, halfExtents);
    int32_t minX, minY, maxX, maxY;
    cellOfPoint(mesh, qmin, minX, minY);
    cellOfPoint(mesh, qmax, maxX, maxY);
    if (minX < mesh->cellMinX)
        minX = mesh->cellMinX;
    if (minY < mesh->cellMinY)
        minY = mesh->cellMinY;
    if (maxX > mesh->cellMaxX)
        maxX = mesh->cellMaxX;
    if (maxY > mesh->cellMaxY)
        maxY = mesh->cellMaxY;
    if (minX > maxX || minY > maxY)
        return kNavSuccess;
    const dtMeshTile* tiles[32];
    auto visitCell = [&](int32_t x, int32_t y) {
        const int count = tilesInCell(mesh, x, y, tiles, 32);
        for (int i = 0; i < count; ++i)
            CollectTilePolygons(mesh, tiles[i], qmin, qmax, callback);
    };
    // Counted in 64 bits, since the cell range can span more than 32 bits hold. With a tile
    // capacity of 128 the limit is 576 cells: 24 by 24 is walked directly, 25 by 24 is not.
    const int64_t cells = (static_cast<int64_t>(maxX) - minX + 1) * (static_cast<int64_t>(maxY) - minY + 1);
    if (cells <= 4 * static_cast<int64_t>(mesh->tiles.capacity) + 64)
    {
        for (int64_t y = minY; y <= maxY; ++y)
            for (int64_t x = minX; x <= maxX; ++x)
                visitCell(static_cast<int32_t>(x), static_cast<int32_t>(y));
        return kNavSuccess;
    }
    // A box over far more cells than there are tiles (tiles far apart, a huge box): visit only
    // the occupied cells, in the same order (y, then x).
    int64_t occupied = 0;
    for (int32_t i = 0; i < mesh->tiles.capacity; ++i)
        occupied += mesh->tiles.items[i].header != nullptr;
    if (occupied == 0)
        return kNavSuccess;
    int64_t* keys = static_cast<int64_t*>(NavAllocTemp(sizeof(int64_t) * static_cast<size_t>(occupied)));
    if (keys == nullptr)
        return kNavFailure | kNavOutOfMemory;
    int64_t used = 0;
    for (int32_t i = 0; i < mesh->tiles.capacity; ++i)
    {
        const dtTileHeader* h = mesh->tiles.items[i].header;
        // The key sorts by y and then x. Flipping the sign bit makes x order correctly as an
        // unsigned value: -1 becomes 0x7FFFFFFF, just below 0x80000000 for 0.
        if (h != nullptr && h->x >= minX && h->x <= maxX && h->y >= minY && h->y <= maxY)
            keys[used++] = (static_cast<int64_t>(h->y) << 32) | (static_cast<uint32_t>(h->x) ^ 0x80000000u);
    }
    std::sort(keys, keys + used);
    // Tiles stacked in one cell give equal keys, and visitCell already covers the whole cell, so
    // repeats are skipped.
    for (int64_t k = 0; k < used; ++k)
        if (k == 0 || keys[k] != keys[k - 1])
            visitCell(static_cast<int32_t>(static_cast<uint32_t>(keys[k]) ^ 0x80000000u),
                      static_cast<int32_t>(keys[k] >> 32));
    NavFreeTemp(keys);
    return kNavSuccess;
}

// Returns 0 when nothing was found or the collection failed, and then leaves outNearestPoint
// untouched. No filter applies, so polygon flags play no part.
dtPolyHandle findNearestPoly(const dtNavMesh* mesh, const float* center, const float* halfExtents,
                             float* outNearestPoint)
{
    NearestQuery query(center);
    collectPolygonsInBox(mesh, center, halfExtents, query);
    if (outNearestPoint != nullptr && query.m_BestRef != 0)
        vcopy(outNearestPoint, query.m_BestPoint);
    return query.m_BestRef;
}
