// The local queries of the navigation query: nearest polygon, closest points and heights, surface
// moves, ray casts, neighbourhoods and wall segments.
#include "engine/modules/navigation/mesh/NavMeshQuery.h"

#include "engine/modules/navigation/mesh/NavGeometry.h"
#include "engine/modules/navigation/mesh/internal/NavQueryNodes.h"

#include <cmath>
#include <cstring>

using namespace nav;
using namespace navquery;

namespace
{
constexpr float kFloatMax = 3.4028235e38f;
// Bounds the breadth-first queues of slideAlongSurface and gatherNeighbourhood. Entries are not
// reused, so this limits how many polygons one call expands, not how many wait at once.
constexpr int kQueueSize = 48;
constexpr int kMaxRaySteps = 1 << 16;
constexpr int kMaxStalledRaySteps = 64;

void PolygonVerts(const dtMeshTile* tile, const dtTilePoly* poly, float* out)
{
    for (int k = 0; k < poly->vertCount; ++k)
        vcopy(&out[k * 3], &tile->verts[poly->verts[k] * 3]);
}

int DetailTriCount(const dtMeshTile* tile, const dtTilePoly* poly)
{
    return tile->header->detailRangeCount > 0 ? tile->detailRanges[poly - tile->polys].triCount : 0;
}

// Looks first for a detail triangle under or over pos, then falls back to the nearest triangle
// edge, so positions slightly outside the polygon still get a height. kFloatMax is returned when
// the polygon has no detail triangles.
float PolygonSurfaceHeight(const dtMeshTile* tile, const dtTilePoly* poly, const float* pos)
{
    const int polyIndex = static_cast<int>(poly - tile->polys);
    const int triCount = DetailTriCount(tile, poly);
    if (triCount == 0)
        return kFloatMax;
    for (int tri = 0; tri < triCount; ++tri)
    {
        const float* v[3];
        detailTriangleVerts(tile, polyIndex, tri, v);
        float h;
        if (heightOnTriangle(pos, v[0], v[1], v[2], h))
            return h;
    }
    float best = kFloatMax;
    float height = pos[1];
    for (int tri = 0; tri < triCount; ++tri)
    {
        const float* v[3];
        detailTriangleVerts(tile, polyIndex, tri, v);
        const int order[3][2] = {{2, 0}, {0, 1}, {1, 2}};
        for (const auto& e : order)
        {
            float t;
            const float d = distanceToSegmentSq2D(pos, v[e[0]], v[e[1]], t);
            if (d < best)
            {
                best = d;
                // t runs from e[0] to e[1], so the height is interpolated in that same direction.
                height = v[e[0]][1] + (v[e[1]][1] - v[e[0]][1]) * t;
            }
        }
    }
    return height;
}

// Inside the polygon the position keeps its x and z; outside it moves to the nearest edge. In both
// cases the height then comes from the detail surface rather than from pos or the edge.
void ClosestPointInTilePoly(const dtMeshTile* tile, const dtTilePoly* poly, const float* pos, float* out)
{
    float verts[kNavMaxPolyVerts * 3], dist[kNavMaxPolyVerts], t[kNavMaxPolyVerts];
    const int n = poly->vertCount;
    PolygonVerts(tile, poly, verts);
    // Besides the inside test this fills dist and t for each edge, where edge i runs from vertex i
    // to vertex i + 1. The fallback below relies on both arrays.
    if (distanceToPolyEdgesSq2D(pos, verts, n, dist, t))
        vcopy(out, pos);
    else
    {
        int nearest = 0;
        for (int i = 1; i < n; ++i)
            if (dist[i] < dist[nearest])
                nearest = i;
        vlerp(out, &verts[nearest * 3], &verts[((nearest + 1) % n) * 3], t[nearest]);
    }
    out[1] = PolygonSurfaceHeight(tile, poly, out);
}

const dtOffMeshRecord* LiveRecord(const dtNavMesh* mesh, dtPolyHandle ref) { return offMeshRecordOf(mesh, ref); }

// Receives polygons in batches from collectPolygonsInBox and keeps the best one across calls. The
// filter is held by reference and must outlive the object; the center is copied.
class FilteredNearestQuery : public dtQueryCallback
{
public:
    FilteredNearestQuery(const dtQueryFilter& filter, const float* center) : m_Filter(filter) { vcopy(m_Center, center); }
    void process(const dtMeshTile* tile, const dtPolyHandle* refs, const dtTilePoly* const* polys, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            if (!m_Filter.passes(polys[i]->flags))
                continue;
            float point[3];
            ClosestPointInTilePoly(tile, polys[i], m_Center, point);
            const float d = vdistSq(point, m_Center);
            // Distance is measured in 3D to the detail surface, so of two floors above each other
            // the nearer one wins. The strict comparison keeps the first polygon found among
            // equals.
            if (d < m_BestDist)
            {
                m_BestDist = d;
                m_BestRef = refs[i];
                vcopy(m_BestPoint, point);
            }
        }
    }
    const dtQueryFilter& m_Filter;
    float m_Center[3];
    float m_BestDist = kFloatMax;
    dtPolyHandle m_BestRef = 0;
    float m_BestPoint[3] = {0, 0, 0};
};
} // namespace

// Finding nothing is also a success: the reference is then 0 and the point is the origin, so
// callers must look at the reference before using the point. Either output may be null.
dtResult findNearestPoly(const dtNavMeshQuery* query, const float* center, const float* halfExtents,
                         const dtQueryFilter& filter, dtPolyHandle* outRef, float* outPoint)
{
    FilteredNearestQuery nearest(filter, center);
    collectPolygonsInBox(query->mesh, center, halfExtents, nearest);
    if (outRef != nullptr)
        *outRef = nearest.m_BestRef;
    if (outPoint != nullptr)
        vcopy(outPoint, nearest.m_BestPoint);
    return kNavSuccess;
}

namespace
{
// The point of a polygon or connection nearest to pos: the snapped end of a connection nearer in
// 3D (end 0 only when strictly nearer), or `polygonPoint` on a polygon. `missingRecord` is the
// answer for a connection reference that names no live record.
template <class PolygonPoint>
dtResult NearestPointOf(const dtNavMesh* mesh, dtPolyHandle ref, const float* pos, float* out, dtResult missingRecord,
                        PolygonPoint polygonPoint)
{
    if (dtRefIsOffMesh(ref))
    {
        const dtOffMeshRecord* record = LiveRecord(mesh, ref);
        if (record == nullptr)
            return missingRecord;
        const float d0 = vdistSq(pos, record->ends[0].snapped);
        const float d1 = vdistSq(pos, record->ends[1].snapped);
        vcopy(out, d0 < d1 ? record->ends[0].snapped : record->ends[1].snapped);
        return kNavSuccess;
    }
    const dtMeshTile* tile;
    const dtTilePoly* poly;
    // A polygon reference that does not resolve gives the same error for both callers;
    // `missingRecord` applies to connections alone.
    if (dtFailed(resolveRef(mesh, ref, &tile, &poly)))
        return kNavFailure | kNavInvalidParam;
    polygonPoint(tile, poly, pos, out);
    return kNavSuccess;
}
} // namespace

// The result lies on the detail surface. A connection without a live record gives a plain failure
// here, without the invalid-parameter bit that closestPointOnOutline adds.
dtResult nearestPointOnPolygon(const dtNavMeshQuery* query, dtPolyHandle ref, const float* pos, float* outPoint)
{
    return NearestPointOf(query->mesh, ref, pos, outPoint, kNavFailure, ClosestPointInTilePoly);
}

// Cheaper in height than nearestPointOnPolygon: a position inside comes back unchanged, its own
// height included, and one outside gets a height interpolated between the two polygon vertices of
// the edge, without detail triangles.
dtResult closestPointOnOutline(const dtNavMeshQuery* query, dtPolyHandle ref, const float* pos, float* outPoint)
{
    return NearestPointOf(query->mesh, ref, pos, outPoint, kNavFailure | kNavInvalidParam, ClosestPointOnPolyOutline);
}

void navquery::ClosestPointOnPolyOutline(const dtMeshTile* tile, const dtTilePoly* poly, const float* pos, float* out)
{
    // One walk over the tile's own vertices: the crossing test and the nearest edge together.
    // The edges are compared in index order (edge n - 1, the walk's first, is compared last), so
    // of equal distances the lowest index wins, as a scan of the edges' distances finds.
    const int n = poly->vertCount;
    const float* verts = tile->verts;
    const float* last = &verts[poly->verts[n - 1] * 3];
    const float* first = &verts[poly->verts[0] * 3];
    // Crossing test in the ground plane: each edge that spans pos[2] and lies on the greater x
    // side flips `inside`. For a square from 0 to 2 and the point (1, 1), the edge at x = 2 flips
    // it once and the edge at x = 0 does not, so the point is inside. The division is reached only
    // if the two z values differ.
    bool inside = ((first[2] > pos[2]) != (last[2] > pos[2])) &&
                  (pos[0] < (last[0] - first[0]) * (pos[2] - first[2]) / (last[2] - first[2]) + first[0]);
    float lastT;
    const float lastDistance = distanceToSegmentSq2D(pos, last, first, lastT);
    int nearest = 0;
    float nearestDistance = 0.0f, nearestT = 0.0f;
    for (int j = 0; j + 1 < n; ++j)
    {
        const float* vj = &verts[poly->verts[j] * 3];
        const float* vi = &verts[poly->verts[j + 1] * 3];
        if (((vi[2] > pos[2]) != (vj[2] > pos[2])) && (pos[0] < (vj[0] - vi[0]) * (pos[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
        float t;
        const float distance = distanceToSegmentSq2D(pos, vj, vi, t);
        // The j == 0 case seeds the minimum, which therefore needs no large starting value.
        if (j == 0 || distance < nearestDistance)
        {
            nearest = j;
            nearestDistance = distance;
            nearestT = t;
        }
    }
    if (inside)
    {
        vcopy(out, pos);
        return;
    }
    // With a single vertex the loop has not run, so the closing edge is the sole candidate.
    // Otherwise it must be strictly nearer to win.
    if (n == 1 || lastDistance < nearestDistance)
    {
        nearest = n - 1;
        nearestT = lastT;
    }
    vlerp(out, &verts[poly->verts[nearest] * 3], &verts[poly->verts[(nearest + 1) % n] * 3], nearestT);
}

// Does not check that pos lies over the polygon; outside it the height of the nearest detail edge
// is returned.
dtResult surfaceHeightAt(const dtNavMeshQuery* query, dtPolyHandle ref, const float* pos, float* outHeight)
{
    const dtNavMesh* mesh = query->mesh;
    if (dtRefIsOffMesh(ref))
    {
        const dtOffMeshRecord* record = LiveRecord(mesh, ref);
        if (record == nullptr)
            return kNavFailure | kNavInvalidParam;
        const float* a = record->ends[0].snapped;
        const float* b = record->ends[1].snapped;
        const float d0 = vdist(pos, a), d1 = vdist(pos, b);
        const float sum = d0 + d1;
        *outHeight = a[1] + (sum > 0.0f ? d0 / sum : 0.0f) * (b[1] - a[1]);
        return kNavSuccess;
    }
    const dtMeshTile* tile;
    const dtTilePoly* poly;
    if (dtFailed(resolveRef(mesh, ref, &tile, &poly)))
        return kNavFailure | kNavInvalidParam;
    *outHeight = PolygonSurfaceHeight(tile, poly, pos);
    return kNavSuccess;
}

// Moves towards endPos over connected polygons by a breadth-first search from the start. It stops
// in the polygon that contains endPos, or else settles for the point nearest to endPos on an edge
// that led nowhere. Uses the query's small node pool, whose earlier contents are lost, so two such
// calls must not share a query at the same time.
dtResult slideAlongSurface(dtNavMeshQuery* query, dtPolyHandle startRef, const float* startPos, const float* endPos,
                           const dtQueryFilter& filter, float* outPos, dtPolyHandle* outVisited, int* outVisitedCount,
                           int maxVisited)
{
    *outVisitedCount = 0;
    const dtNavMesh* mesh = query->mesh;
    if (startRef == 0 || !isRefValid(mesh, startRef))
        return kNavFailure | kNavInvalidParam;
    if (!filter.passes(polyFlagsOf(mesh, startRef)))
        return kNavFailure;
    dtSearchNodePool* pool = query->smallPool;
    clearNodes(pool);
    dtSearchNode* start = obtainNode(pool, startRef);
    start->cost = start->total = 0.0f;
    start->parentAndState = kNavNodeClosed;
    dtSearchNode* queue[kQueueSize];
    int head = 0, tail = 0;
    queue[tail++] = start;

    float center[3];
    vlerp(center, startPos, endPos, 0.5f);
    // Limits the search to a circle around the middle of the move. For a move of length 4 the
    // radius is 2.001; the small extra keeps edges through the start or end position from falling
    // out by rounding.
    const float radius = vdist(startPos, endPos) * 0.5f + 0.001f;
    const float radiusSq = radius * radius;
    float bestPos[3];
    vcopy(bestPos, startPos);
    float bestDist = kFloatMax;
    dtSearchNode* bestNode = nullptr;

    float verts[kNavMaxPolyVerts * 3];
    dtPolyHandle neighbours[kNavMaxPolyVerts * 4];
    while (head < tail)
    {
        dtSearchNode* node = queue[head++];
        const int n = polyVertsAndNeighbours(mesh, node->ref, verts, neighbours, 4);
        // Without vertices there is nothing to test or cross, so the polygon is passed over.
        if (n == 0)
            continue;
        if (insideConvexPoly2D(endPos, verts, n))
        {
            bestNode = node;
            // The target is reached as given: its height is copied and not projected onto the
            // surface.
            vcopy(bestPos, endPos);
            break;
        }
        for (int i = 0, j = n - 1; i < n; j = i++)
        {
            // Edge j runs from vertex j to vertex i; the first visited is the one ending at vertex 0.
            int counted = 0;
            for (int s = 0; s < 4; ++s)
            {
                const dtPolyHandle neighbourRef = neighbours[j * 4 + s];
                // The slots of an edge are filled from the front, so the first 0 ends its list.
                if (neighbourRef == 0)
                    break;
                dtSearchNode* next = obtainNode(pool, neighbourRef);
                // A null node means the pool has no room. Closed nodes were queued before, and
                // skipping them keeps the search from going round in circles.
                if (next == nullptr || (next->parentAndState & kNavNodeClosed))
                    continue;
                float t;
                if (!filter.passes(polyFlagsOf(mesh, neighbourRef)) ||
                    distanceToSegmentSq2D(center, &verts[j * 3], &verts[i * 3], t) > radiusSq)
                    continue;
                // Counted even when the queue is full, so an edge that can be crossed is not taken
                // for a wall merely because the search ran out of room.
                ++counted;
                if (tail < kQueueSize)
                {
                    SetParent(pool, next, node);
                    next->parentAndState |= kNavNodeClosed;
                    queue[tail++] = next;
                }
            }
            // No new polygon was reachable over this edge: it has no neighbour, or its neighbours
            // are filtered out, too far from the circle, without a node or already visited. Its
            // point nearest to endPos becomes a candidate for the final position.
            if (counted == 0)
            {
                float t;
                const float d = distanceToSegmentSq2D(endPos, &verts[j * 3], &verts[i * 3], t);
                if (d < bestDist)
                {
                    vlerp(bestPos, &verts[j * 3], &verts[i * 3], t);
                    bestDist = d;
                    bestNode = node;
                }
            }
        }
    }
    dtResult status = kNavSuccess;
    int count = 0;
    if (bestNode != nullptr)
    {
        int length;
        // The parents lead from the last polygon back to the start, so the chain is turned round
        // to list the visited polygons from the start onwards.
        for (dtSearchNode* node = ReverseChain(pool, bestNode, length); node != nullptr; node = ParentOf(pool, node))
        {
            if (count >= maxVisited)
            {
                status |= kNavBufferTooSmall;
                break;
            }
            outVisited[count++] = node->ref;
            // The flag is also set when the chain fills the buffer exactly: three polygons with
            // maxVisited 3 are all stored and still report kNavBufferTooSmall.
            if (count >= maxVisited)
            {
                status |= kNavBufferTooSmall;
                break;
            }
        }
        vcopy(outPos, bestPos);
    }
    else
        vcopy(outPos, startPos);
    *outVisitedCount = count;
    return status;
}

// Follows the straight line from polygon to polygon in the ground plane, finding in each the edge
// through which it leaves and the link behind that edge. The filter is asked about polygons being
// entered, not about startRef. Heights of the positions affect only pathCost, through the 3D
// length.
dtResult castRay(const dtNavMeshQuery* query, dtPolyHandle startRef, const float* startPos, const float* endPos,
                 const dtQueryFilter& filter, dtRayHit* outHit, dtPolyHandle* outPath, int* outPathCount, int maxPath)
{
    // Cleared before the checks, so outHit is defined on failure too and the normal stays zero
    // when no wall is hit.
    std::memset(outHit, 0, sizeof(*outHit));
    if (outPathCount != nullptr)
        *outPathCount = 0;
    const dtNavMesh* mesh = query->mesh;
    if (startRef == 0 || !isRefValid(mesh, startRef) || (outPath == nullptr && maxPath > 0))
        return kNavFailure | kNavInvalidParam;
    dtResult status = kNavSuccess;
    float t = 0.0f, costFactor = 0.0f;
    dtPolyHandle current = startRef, previous = startRef;
    int count = 0;
    float verts[kNavMaxPolyVerts * 3];
    const float* hitEdgeA = nullptr;
    const float* hitEdgeB = nullptr;
    float edgeA[3], edgeB[3];
    enum { kMiss, kInside, kWall, kBlocked } ending = kMiss;
    dtPolyHandle blocked = 0;
    // Polygons of damaged tile data (overlapping, folded) can hand the ray around a cycle
    // without it advancing: a walk that stops advancing ends as a miss.
    int stalled = 0;
    for (int step = 0; step < kMaxRaySteps && stalled < kMaxStalledRaySteps; ++step)
    {
        const dtMeshTile* tile;
        const dtTilePoly* poly;
        if (dtRefIsOffMesh(current) || dtFailed(resolveRef(mesh, current, &tile, &poly)))
            break;
        const int n = poly->vertCount;
        PolygonVerts(tile, poly, verts);
        float tmin, tmax;
        int entryEdge, exitEdge;
        if (!clipSegmentToPoly2D(startPos, endPos, verts, n, tmin, tmax, entryEdge, exitEdge) && exitEdge != -1)
            break;
        // t is the part of the ray covered so far and only grows. Costs are gathered as fractions
        // weighted by area and scaled by the length at the end: a ray of length 10 with 0.4 at
        // cost 1 and 0.6 at cost 2 gives 1.6 and a pathCost of 16.
        if (tmax > t)
        {
            costFactor += (tmax - t) * filter.areaCost[poly->area & 31];
            t = tmax;
            stalled = 0;
        }
        else
            ++stalled;
        // A full buffer does not stop the ray; the hit is still exact and only the path is cut
        // short. With maxPath 0 the flag is set at the first polygon.
        if (count < maxPath)
            outPath[count++] = current;
        else
            status |= kNavBufferTooSmall;
        // No exit edge means that the ray ends within this polygon.
        if (exitEdge == -1)
        {
            t = 1.0f;
            ending = kInside;
            break;
        }
        const float* a = &verts[exitEdge * 3];
        const float* b = &verts[((exitEdge + 1) % n) * 3];
        dtPolyHandle next = 0;
        for (const dtPolyLink* link = firstLinkOf(mesh, current); link != nullptr; link = nextLinkOf(mesh, link))
        {
            // Connections are not followed by rays, and a link on another edge is of no use at the
            // point where the ray leaves.
            if (link->target == 0 || dtRefIsOffMesh(link->target) || link->edge != exitEdge)
                continue;
            // Links within the tile and links over a full border edge need no position test. The
            // others cover part of the edge, so the crossing point decides which of several
            // neighbours the ray enters.
            if (link->side == kNavInternalSide || (link->portalMin == 0 && link->portalMax == 255))
            {
                next = link->target;
                break;
            }
            const int side = link->side;
            // Sides 0 and 4 are borders of constant x, so position along them is z; sides 2 and 6
            // use x.
            const int axis = (side == 0 || side == 4) ? 2 : (side == 2 || side == 6) ? 0 : -1;
            if (axis < 0)
                continue;
            const float s = 1.0f / 255.0f;
            // Brings the portal back to world coordinates: on an edge from 0 to 10, portal 51..102
            // covers about 2 to 4, and a ray crossing at 3 passes. The edge may run downwards,
            // hence the swap.
            float lo = a[axis] + (b[axis] - a[axis]) * (link->portalMin * s);
            float hi = a[axis] + (b[axis] - a[axis]) * (link->portalMax * s);
            if (lo > hi)
            {
                const float swap = lo;
                lo = hi;
                hi = swap;
            }
            const float crossing = startPos[axis] + (endPos[axis] - startPos[axis]) * t;
            if (crossing >= lo && crossing <= hi)
            {
                next = link->target;
                break;
            }
        }
        vcopy(edgeA, a);
        vcopy(edgeB, b);
        hitEdgeA = edgeA;
        hitEdgeB = edgeB;
        if (next == 0)
        {
            ending = kWall;
            break;
        }
        if (!filter.passes(polyFlagsOf(mesh, next)))
        {
            ending = kBlocked;
            blocked = next;
            break;
        }
        previous = current;
        current = next;
    }
    if ((ending == kWall || ending == kBlocked) && hitEdgeA != nullptr)
    {
        const float dx = hitEdgeB[0] - hitEdgeA[0], dz = hitEdgeB[2] - hitEdgeA[2];
        const float length = std::sqrt(dx * dx + dz * dz);
        if (length > 0.0f)
        {
            // The edge direction turned by a right angle in the ground plane: an edge from (0, 0)
            // to (0, 2) in x and z gives the normal (1, 0). An edge of zero length leaves the
            // cleared normal.
            outHit->normalX = dz / length;
            outHit->normalZ = -dx / length;
        }
    }
    outHit->t = t;
    outHit->pathCost = costFactor * vdist(startPos, endPos);
    switch (ending)
    {
    case kInside:
        // Equal references tell the caller that the ray reached its end; a wall leaves nextRef 0,
        // and a filtered polygon is named in nextRef.
        outHit->lastRef = outHit->nextRef = current;
        break;
    case kWall:
        outHit->lastRef = current;
        outHit->nextRef = 0;
        break;
    case kBlocked:
        outHit->lastRef = current;
        outHit->nextRef = blocked;
        break;
    // The walk was broken off: a reference did not resolve, the ray missed the polygon, or a step
    // limit was reached. t holds the progress made until then.
    case kMiss:
        outHit->lastRef = previous;
        outHit->nextRef = current;
        break;
    }
    if (outPathCount != nullptr)
        *outPathCount = count;
    return status;
}

// Breadth-first search over links that collects polygons whose connecting portals come within the
// radius and which do not overlap one another on the ground plane. The start polygon is entered
// without asking the filter and has parent 0. Like slideAlongSurface it clears the query's small
// node pool.
dtResult gatherNeighbourhood(dtNavMeshQuery* query, dtPolyHandle startRef, const float* center, float radius,
                             const dtQueryFilter& filter, dtPolyHandle* outRefs, dtPolyHandle* outParents,
                             int* outCount, int maxResult)
{
    *outCount = 0;
    const dtNavMesh* mesh = query->mesh;
    if (startRef == 0 || !isRefValid(mesh, startRef) || (outRefs == nullptr && maxResult > 0))
        return kNavFailure | kNavInvalidParam;
    dtSearchNodePool* pool = query->smallPool;
    clearNodes(pool);
    dtSearchNode* start = obtainNode(pool, startRef);
    start->parentAndState = kNavNodeClosed;
    dtSearchNode* queue[kQueueSize];
    int head = 0, tail = 0;
    queue[tail++] = start;
    dtResult status = kNavSuccess;
    int count = 0;
    if (maxResult > 0)
    {
        outRefs[0] = startRef;
        if (outParents != nullptr)
            outParents[0] = 0;
        count = 1;
    }
    else
        status |= kNavBufferTooSmall;
    const float radiusSq = radius * radius;
    float candidate[kNavMaxPolyVerts * 3], other[kNavMaxPolyVerts * 3];
    while (head < tail)
    {
        dtSearchNode* node = queue[head++];
        const dtPolyHandle currentRef = node->ref;
        for (const dtPolyLink* link = firstLinkOf(mesh, currentRef); link != nullptr; link = nextLinkOf(mesh, link))
        {
            const dtPolyHandle target = link->target;
            if (target == 0 || dtRefIsOffMesh(target))
                continue;
            dtSearchNode* next = obtainNode(pool, target);
            if (next == nullptr || (next->parentAndState & kNavNodeClosed))
                continue;
            if (!filter.passes(polyFlagsOf(mesh, target)))
                continue;
            float left[3], right[3];
            if (dtFailed(portalBetween(query, currentRef, target, left, right)))
                continue;
            float t;
            // The distance is taken to the portal, not to the polygon: what counts is whether the
            // passage lies within the circle.
            if (distanceToSegmentSq2D(center, left, right, t) > radiusSq)
                continue;
            // Closed before the overlap test, so a polygon rejected for overlapping is not tried
            // again from another neighbour. Those turned away by the filter or radius stay open
            // and may still be reached through a different portal.
            next->parentAndState |= kNavNodeClosed;
            SetParent(pool, next, node);
            const int nc = polyVertsAndNeighbours(mesh, target, candidate, nullptr, 0);
            bool overlaps = false;
            // Compares the candidate with the results stored so far. Results linked directly to
            // the current polygon are left out, as neighbours around it may share borders with the
            // candidate.
            for (int r = 0; r < count && !overlaps; ++r)
            {
                bool linked = false;
                for (const dtPolyLink* l = firstLinkOf(mesh, currentRef); l != nullptr; l = nextLinkOf(mesh, l))
                    if (l->target == outRefs[r])
                    {
                        linked = true;
                        break;
                    }
                if (linked)
                    continue;
                const int no = polyVertsAndNeighbours(mesh, outRefs[r], other, nullptr, 0);
                if (polysOverlap2D(candidate, nc, other, no))
                    overlaps = true;
            }
            if (overlaps)
                continue;
            if (count < maxResult)
            {
                outRefs[count] = target;
                if (outParents != nullptr)
                    outParents[count] = currentRef;
                ++count;
            }
            else
                status |= kNavBufferTooSmall;
            // When the queue is full the polygon stays in the results but is not expanded. When
            // the results are full the search goes on, and the status reports the loss.
            if (tail < kQueueSize)
                queue[tail++] = next;
        }
    }
    *outCount = count;
    return status;
}

// Works in two modes. Without outRefs it returns walls only; with outRefs it also returns the
// passages, each with the neighbour behind it, and walls carry 0. Every segment takes six floats,
// its start followed by its end.
dtResult wallSegmentsOf(const dtNavMeshQuery* query, dtPolyHandle ref, const dtQueryFilter& filter, float* outSegments,
                        dtPolyHandle* outRefs, int* outCount, int maxSegments)
{
    *outCount = 0;
    const dtNavMesh* mesh = query->mesh;
    if (dtRefIsOffMesh(ref))
        return kNavFailure | kNavInvalidParam;
    const dtMeshTile* tile;
    const dtTilePoly* poly;
    if (dtFailed(resolveRef(mesh, ref, &tile, &poly)))
        return kNavFailure | kNavInvalidParam;
    dtResult status = kNavSuccess;
    int count = 0;
    auto emit = [&](const float* a, const float* b, float tmin, float tmax, dtPolyHandle segmentRef) {
        // Segments beyond the limit are dropped and flagged, and the walk continues.
        if (count >= maxSegments)
        {
            status |= kNavBufferTooSmall;
            return;
        }
        vlerp(&outSegments[count * 6], a, b, tmin);
        vlerp(&outSegments[count * 6 + 3], a, b, tmax);
        if (outRefs != nullptr)
            outRefs[count] = segmentRef;
        ++count;
    };
    const dtPolyHandle base = refBaseOfTile(mesh, tile);
    const int n = poly->vertCount;
    const int polyIndex = static_cast<int>(dtRefPolyIndex(ref));
    for (int i = 0, j = n - 1; i < n; j = i++)
    {
        const float* a = &tile->verts[poly->verts[j] * 3];
        const float* b = &tile->verts[poly->verts[i] * 3];
        const uint16_t nei = poly->neis[j];
        if ((nei & kNavBorderEdge) == 0)
        {
            // Neighbours within the tile are stored as index plus one, so 0 can mean none: a value
            // of 5 names polygon 4.
            const dtPolyHandle neighbour = nei != 0 ? base | static_cast<dtPolyHandle>(nei - 1) : 0;
            if (outRefs == nullptr)
            {
                if (neighbour != 0 && filter.passes(polyFlagsOf(mesh, neighbour)))
                    continue;
                emit(a, b, 0.0f, 1.0f, 0);
            }
            else
                emit(a, b, 0.0f, 1.0f, neighbour);
            continue;
        }
        // A border edge can have several neighbours side by side. Their portals are kept sorted by
        // start so that the gaps between them can be read off as walls. The 18 places hold up to
        // 16 links and two end markers; int16_t is needed because the markers reach -1 and 256.
        struct Interval
        {
            dtPolyHandle ref;
            int16_t tmin, tmax;
        } intervals[18];
        int ni = 0;
        auto insert = [&](int16_t lo, int16_t hi, dtPolyHandle r) {
            if (ni >= 18)
                return;
            int at = 0;
            while (at < ni && intervals[at].tmin < lo)
                ++at;
            for (int k = ni; k > at; --k)
                intervals[k] = intervals[k - 1];
            intervals[at] = {r, lo, hi};
            ++ni;
        };
        int collected = 0;
        for (int32_t l = tile->firstLink[polyIndex]; l >= 0; l = mesh->links.items[l].next)
        {
            const dtPolyLink& link = mesh->links.items[l];
            if (link.edge != j || link.target == 0 || dtRefIsOffMesh(link.target) || collected >= 16)
                continue;
            if (!filter.passes(polyFlagsOf(mesh, link.target)))
                continue;
            insert(link.portalMin, link.portalMax, link.target);
            ++collected;
        }
        // The markers end at 0 and start at 255, so gaps at either end of the edge are found by
        // the same comparison as inner ones. An edge without usable links thus becomes one wall
        // from 0 to 255.
        insert(-1, 0, 0);
        insert(255, 256, 0);
        for (int k = 1; k < ni; ++k)
        {
            const float s = 1.0f / 255.0f;
            if (outRefs != nullptr && intervals[k].ref != 0)
                emit(a, b, intervals[k].tmin * s, intervals[k].tmax * s, intervals[k].ref);
            // With portals 0..100 and 150..255 the ends 100 and 150 differ, which gives a wall
            // from 100/255 to 150/255 of the edge; at both markers the values agree and nothing is
            // added.
            if (intervals[k - 1].tmax != intervals[k].tmin)
                emit(a, b, intervals[k - 1].tmax * s, intervals[k].tmin * s, 0);
        }
    }
    *outCount = count;
    return status;
}
