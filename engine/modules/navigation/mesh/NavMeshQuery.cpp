/*
 * Finds routes over the mesh with an A* search that can be spread over several calls, and turns a
 * finished route into corner points. beginPathSearch seeds the node pool and the open heap,
 * stepPathSearch expands the cheapest nodes, one of the two finish calls turns the chain of
 * parents round, and copySearchPath hands out the references and resets the query. All of this
 * state lives in the dtNavMeshQuery, so a query carries one search at a time. The filter is kept
 * by pointer and must outlive the stepping. buildCornerPath works on a plain array of references
 * and leaves the search state alone.
 */
#include "engine/modules/navigation/mesh/NavMeshQuery.h"

#include "engine/modules/navigation/mesh/NavGeometry.h"
#include "engine/modules/navigation/mesh/internal/NavQueryNodes.h"

#include <cstring>

using namespace nav;
using namespace navquery;

namespace
{
// Status 0 stands for no search, which the finish and copy calls answer with failure. The node
// pool and the heap are not emptied here; beginPathSearch and copySearchPath do that themselves.
void ClearSearchState(dtNavMeshQuery* q)
{
    q->status = 0;
    q->lastBest = nullptr;
    q->pathStart = nullptr;
    q->lastBestEstimate = 0.0f;
    q->startRef = q->endRef = 0;
    std::memset(q->startPos, 0, sizeof(q->startPos));
    std::memset(q->endPos, 0, sizeof(q->endPos));
    q->filter = nullptr;
}

// Returns the smallest power of two that is at least a quarter of maxNodes, and no less than 1:
// 2048 gives 512, 100 gives 32, 3 gives 1.
int ChainCountFor(int maxNodes)
{
    const int wanted = maxNodes / 4;
    int chains = 1;
    while (chains < wanted)
        chains <<= 1;
    return chains;
}

// The limit is on the squared distance, so points closer than about 0.00006 units count as the
// same.
bool PointsEqual(const float* a, const float* b) { return vdistSq(a, b) < 3.7252903e-9f; }
} // namespace

// A cost of 1 for every area makes the path cost equal to the distance travelled.
dtQueryFilter dtDefaultQueryFilter()
{
    dtQueryFilter filter;
    for (float& cost : filter.areaCost)
        cost = 1.0f;
    filter.includeFlags = 0xFFFFFFFFu;
    return filter;
}

dtNavMeshQuery* createNavMeshQuery(const dtNavMesh* mesh, int maxNodes)
{
    dtNavMeshQuery* query = static_cast<dtNavMeshQuery*>(NavAlloc(sizeof(dtNavMeshQuery)));
    if (query == nullptr)
        return nullptr;
    // initQuery destroys whatever pools the query already holds, so the pointers must be null
    // before the first call.
    std::memset(query, 0, sizeof(*query));
    if (dtFailed(initQuery(query, mesh, maxNodes)))
    {
        destroyNavMeshQuery(query);
        return nullptr;
    }
    return query;
}

// Can be run again on a live query to change the mesh or the node count; the old pools and any
// running search are lost. A maxNodes out of range is refused before anything is touched.
dtResult initQuery(dtNavMeshQuery* query, const dtNavMesh* mesh, int maxNodes)
{
    // Node indices are 16-bit; 0xFFFF ends a chain.
    if (maxNodes < 0 || maxNodes > 65535)
        return kNavFailure | kNavInvalidParam;
    query->mesh = mesh;
    ClearSearchState(query);
    DestroyNodePool(query->smallPool);
    DestroyNodePool(query->pool);
    DestroyOpenHeap(query->openHeap);
    // Cleared at once because the early returns below would otherwise leave pointers to freed
    // memory, which destroyNavMeshQuery would free again.
    query->pool = nullptr;
    query->openHeap = nullptr;
    query->smallPool = CreateNodePool(64, 32);
    if (query->smallPool == nullptr)
        return kNavFailure | kNavOutOfMemory;
    // With no nodes the query is still usable for work that needs no path search; beginPathSearch
    // then fails unless start and end are the same polygon.
    if (maxNodes == 0)
        return kNavSuccess;
    query->pool = CreateNodePool(maxNodes, ChainCountFor(maxNodes));
    // The heap is built over the pool's node array, so the pool comes first and the two are
    // replaced together.
    query->openHeap = query->pool != nullptr ? CreateOpenHeap(maxNodes, query->pool->nodes) : nullptr;
    if (query->pool == nullptr || query->openHeap == nullptr)
        return kNavFailure | kNavOutOfMemory;
    return kNavSuccess;
}

void destroyNavMeshQuery(dtNavMeshQuery* query)
{
    if (query == nullptr)
        return;
    DestroyNodePool(query->smallPool);
    DestroyNodePool(query->pool);
    DestroyOpenHeap(query->openHeap);
    NavFree(query);
}

// The result is a factor per unit of distance, for connections too, so an override of 3 on a
// connection 5 long costs 15. A stale connection gives 0, a stale polygon the cost of area 0.
float traversalCost(const dtNavMesh* mesh, const dtQueryFilter& filter, dtPolyHandle ref)
{
    if (dtRefIsOffMesh(ref))
    {
        const dtOffMeshRecord* record = offMeshRecordOf(mesh, ref);
        if (record == nullptr)
            return 0.0f;
        return record->costOverride != -1.0f ? record->costOverride : filter.areaCost[record->area & 31];
    }
    return filter.areaCost[polyAreaOf(mesh, ref) & 31];
}

// Starts a search and drops the previous one. The end's flags are not checked here: if the filter
// bars it, the search runs out and ends with a partial path.
dtResult beginPathSearch(dtNavMeshQuery* query, dtPolyHandle startRef, dtPolyHandle endRef, const float* startPos,
                         const float* endPos, const dtQueryFilter* filter)
{
    ClearSearchState(query);
    // Set to failure before the checks so that each early return leaves a state the later calls
    // refuse.
    query->status = kNavFailure;
    query->startRef = startRef;
    query->endRef = endRef;
    vcopy(query->startPos, startPos);
    vcopy(query->endPos, endPos);
    query->filter = filter;
    const dtNavMesh* mesh = query->mesh;
    if (filter == nullptr || startRef == 0 || endRef == 0 || !isRefValid(mesh, startRef) || !isRefValid(mesh, endRef))
    {
        query->status = kNavFailure | kNavInvalidParam;
        return query->status;
    }
    if (!filter->passes(polyFlagsOf(mesh, startRef)))
        return query->status;
    // No node is created in this case. The finish and copy calls recognise equal references and
    // answer with a path of one polygon.
    if (startRef == endRef)
    {
        query->status = kNavSuccess;
        return kNavSuccess;
    }
    if (query->pool == nullptr)
    {
        query->status = kNavFailure | kNavOutOfMemory;
        return query->status;
    }
    // Leftover nodes would carry the costs, states and cached estimates of the previous search
    // into this one.
    clearNodes(query->pool);
    query->openHeap->count = 0;
    float closest[3];
    if (dtFailed(nearestPointOnPolygon(query, startRef, endPos, closest)))
        vcopy(closest, startPos);
    // Measured from the polygon's nearest point to the end, not from startPos. The factor keeps
    // the guess slightly below the straight distance, 99.9 for 100, so rounding does not push it
    // above the real length.
    const float estimate = vdist(endPos, closest) * 0.999f;
    dtSearchNode* start = obtainNode(query->pool, startRef);
    vcopy(start->pos, startPos);
    start->cost = 0.0f;
    start->total = estimate;
    // Writing the bare open flag also clears the parent, which marks this node as the root of the
    // chain.
    start->parentAndState = kNavNodeOpen;
    HeapPush(query->openHeap, start);
    query->lastBest = start;
    query->lastBestEstimate = estimate;
    query->status = kNavInProgress;
    return query->status;
}

namespace
{
// The expanded polygon, resolved once per expansion.
struct Expansion
{
    dtSearchNode* node;
    dtPolyHandle ref;
    dtPolyHandle parentRef;
    const dtMeshTile* tile; // null for an off-mesh connection
    const dtTilePoly* poly;
    float cost; // traversal cost of the expanded reference
};

// The portal across `link` of the expanded polygon, as `portalBetween` answers it: from the
// first link of the list that leads to the same target.
bool PortalOfLink(const dtNavMeshQuery* q, const Expansion& from, const dtPolyLink* link, float* left, float* right)
{
    const dtNavMesh* mesh = q->mesh;
    if (from.tile == nullptr || dtRefIsOffMesh(link->target))
        return !dtFailed(portalBetween(q, from.ref, link->target, left, right));
    const int32_t head = from.tile->firstLink[from.poly - from.tile->polys];
    const dtPolyLink* first = head >= 0 ? &mesh->links.items[head] : nullptr;
    // A target can be linked more than once, and the link passed in may be a later one. Taking the
    // first keeps the node positions on the same portal that buildCornerPath will use, so change
    // this together with portalBetween.
    while (first != nullptr && first->target != link->target)
        first = nextLinkOf(mesh, first);
    if (first == nullptr || first->edge >= from.poly->vertCount)
        return false;
    const float* a = &from.tile->verts[from.poly->verts[first->edge] * 3];
    const float* b = &from.tile->verts[from.poly->verts[(first->edge + 1) % from.poly->vertCount] * 3];
    if (first->side == kNavInternalSide || (first->portalMin == 0 && first->portalMax == 255))
    {
        vcopy(left, a);
        vcopy(right, b);
        return true;
    }
    const float s = 1.0f / 255.0f;
    const float tmin = first->portalMin * s;
    const float tmax = first->portalMax * s;
    vlerp(left, a, b, tmin > 0.0f ? tmin : 0.0f);
    vlerp(right, a, b, tmax < 1.0f ? tmax : 1.0f);
    return true;
}

// Reaches one neighbour from the expanded node: creates or finds its node, prices the step, and
// queues it if this way is cheaper than the one known.
void ExpandNeighbour(dtNavMeshQuery* q, const dtPolyLink* link, const Expansion& best)
{
    const dtNavMesh* mesh = q->mesh;
    const dtPolyHandle neighbour = link->target;
    // Going straight back to the parent cannot shorten a path.
    if (neighbour == 0 || neighbour == best.parentRef)
        return;
    const dtMeshTile* tile = nullptr;
    const dtTilePoly* poly = nullptr;
    uint32_t flags = 0;
    if (dtRefIsOffMesh(neighbour))
        flags = polyFlagsOf(mesh, neighbour);
    else if (!dtFailed(resolveRef(mesh, neighbour, &tile, &poly)))
        flags = poly->flags;
    if (!q->filter->passes(flags))
        return;
    dtSearchNode* node = obtainNode(q->pool, neighbour);
    if (node == nullptr)
    {
        // A full pool does not stop the search. It goes on with the nodes it has, and the flag
        // stays in the status to show that the result may not be the best.
        q->status |= kNavOutOfNodes;
        return;
    }
    // The position is fixed when the node is first reached and kept even if a better parent turns
    // up later, so costs through different parents are compared at the same point.
    if ((node->parentAndState & (kNavNodeOpen | kNavNodeClosed)) == 0)
    {
        float left[3], right[3];
        if (!PortalOfLink(q, best, link, left, right))
            return;
        float d[3];
        vsub(d, right, left);
        const float dd = vdot(d, d);
        if (dd > 0.0001f)
        {
            float rel[3];
            vsub(rel, best.node->pos, left);
            float t = vdot(rel, d) / dd;
            // Takes the point of the portal nearest to the parent, but 5 percent away from either
            // corner. For a portal from x 0 to x 10 and a parent at x 12, t drops from 1.2 to 0.95
            // and the node sits at 9.5.
            t = t < 0.05f ? 0.05f : t > 0.95f ? 0.95f : t;
            vmad(node->pos, left, d, t);
        }
        else
            vcopy(node->pos, left);
    }
    // The leg lies inside the expanded polygon, so its cost applies, not the neighbour's. From a
    // cost of 10, a leg of 4 at cost 2 gives 18.
    float cost = best.node->cost + vdist(best.node->pos, node->pos) * best.cost;
    float estimate;
    if (neighbour == q->endRef)
    {
        // The rest of the way inside the end polygon is added now, so the total is the full path
        // cost and the estimate can be 0.
        cost += vdist(q->endPos, node->pos) * traversalCost(mesh, *q->filter, q->endRef);
        estimate = 0.0f;
    }
    else
    {
        float& cached = q->pool->estimates[NodeIndex(q->pool, node)];
        // NaN marks an estimate not yet computed, and NaN is the one value unequal to itself.
        // Caching works because the estimate depends only on the polygon and on endPos, which
        // stays fixed during a search.
        if (cached == cached)
            estimate = cached;
        else
        {
            float closest[3];
            if (poly != nullptr)
                ClosestPointOnPolyOutline(tile, poly, q->endPos, closest);
            else if (dtFailed(closestPointOnOutline(q, neighbour, q->endPos, closest)))
                return;
            estimate = vdist(q->endPos, closest) * 0.999f;
            cached = estimate;
        }
    }
    // Remembers the node closest to the goal; finishPathSearch falls back on it when the end was
    // not reached.
    if (estimate < q->lastBestEstimate)
    {
        q->lastBestEstimate = estimate;
        q->lastBest = node;
    }
    const float total = cost + estimate;
    const bool open = (node->parentAndState & kNavNodeOpen) != 0;
    const bool closed = (node->parentAndState & kNavNodeClosed) != 0;
    // An equal total is not an improvement. A closed node that gets a lower total is opened again
    // below.
    if ((open || closed) && total >= node->total)
        return;
    node->ref = neighbour;
    SetParent(q->pool, node, best.node);
    node->parentAndState &= ~kNavNodeClosed;
    node->cost = cost;
    node->total = total;
    // The heap orders by total, so the new total must be in place before the node is moved or
    // pushed.
    if (open)
        HeapModify(q->openHeap, node);
    else
    {
        node->parentAndState |= kNavNodeOpen;
        HeapPush(q->openHeap, node);
    }
}
} // namespace

// Expands up to maxIterations nodes and returns the status, which stays in progress while there is
// more to do. outDoneIterations is written only if the expansion loop was entered or passed, not
// on the early returns.
dtResult stepPathSearch(dtNavMeshQuery* query, int maxIterations, int* outDoneIterations)
{
    if (!dtInProgress(query->status))
        return query->status;
    const dtNavMesh* mesh = query->mesh;
    // Tiles may have been removed since the last call, so the ends are checked again each time.
    if (!isRefValid(mesh, query->startRef) || !isRefValid(mesh, query->endRef))
    {
        query->status = kNavFailure;
        return kNavFailure;
    }
    int iterations = 0;
    while (iterations < maxIterations && query->openHeap->count > 0)
    {
        dtSearchNode* best = HeapPop(query->openHeap);
        best->parentAndState = (best->parentAndState & ~kNavNodeOpen) | kNavNodeClosed;
        ++iterations;
        // The search ends when the end node is popped, not when it is first reached, because a
        // cheaper way to it may still be waiting in the heap.
        if (best->ref == query->endRef)
        {
            query->lastBest = best;
            query->status = kNavSuccess | dtDetail(query->status);
            if (outDoneIterations != nullptr)
                *outDoneIterations = iterations;
            return query->status;
        }
        const dtSearchNode* parent = ParentOf(query->pool, best);
        const dtPolyHandle parentRef = parent != nullptr ? parent->ref : 0;
        // A polygon that resolves is valid; connections are checked by their record.
        Expansion expansion = {best, best->ref, parentRef, nullptr, nullptr, 0.0f};
        const bool valid = dtRefIsOffMesh(best->ref)
                               ? isRefValid(mesh, best->ref)
                               : !dtFailed(resolveRef(mesh, best->ref, &expansion.tile, &expansion.poly));
        // A polygon or connection on the way has gone since it was queued; the search fails as a
        // whole and does not try to route around it.
        if (!valid || (parentRef != 0 && !isRefValid(mesh, parentRef)))
        {
            query->status = kNavFailure;
            if (outDoneIterations != nullptr)
                *outDoneIterations = iterations;
            return kNavFailure;
        }
        const dtPolyLink* link = nullptr;
        if (expansion.poly != nullptr)
        {
            // The polygon is already resolved, so its area and first link are read directly
            // instead of looking the reference up again.
            expansion.cost = query->filter->areaCost[expansion.poly->area & 31];
            const int32_t head = expansion.tile->firstLink[expansion.poly - expansion.tile->polys];
            link = head >= 0 ? &mesh->links.items[head] : nullptr;
        }
        else
        {
            expansion.cost = traversalCost(mesh, *query->filter, best->ref);
            link = firstLinkOf(mesh, best->ref);
        }
        for (; link != nullptr; link = nextLinkOf(mesh, link))
            ExpandNeighbour(query, link, expansion);
    }
    // An empty heap means everything reachable was explored. That counts as success here;
    // finishPathSearch adds the partial flag if the end was not among it.
    if (query->openHeap->count == 0)
        query->status = kNavSuccess | dtDetail(query->status);
    if (outDoneIterations != nullptr)
        *outDoneIterations = iterations;
    return query->status;
}

// Ends the search, whether or not it is complete, and reports the length of the path to the best
// node. Run it once per search, before copySearchPath: the chain is reversed in place and cannot
// be followed from lastBest afterwards.
dtResult finishPathSearch(dtNavMeshQuery* query, int* outCount)
{
    *outCount = 0;
    if (dtFailed(query->status) || query->status == 0)
    {
        ClearSearchState(query);
        return kNavFailure;
    }
    if (query->startRef == query->endRef)
    {
        *outCount = 1;
        return kNavSuccess | dtDetail(query->status);
    }
    // Still in progress: the path so far is to the best node.
    query->status &= ~kNavInProgress;
    query->status |= kNavSuccess;
    // The end node can be the best one before it is popped; stopping at that moment gives a path
    // without the partial flag, though a cheaper one might have followed.
    if (query->lastBest->ref != query->endRef)
        query->status |= kNavPartialResult;
    int count;
    query->pathStart = ReverseChain(query->pool, query->lastBest, count);
    *outCount = count;
    return kNavSuccess | dtDetail(query->status);
}

// Ends the search at the furthest polygon of an existing path that the search has a node for. If
// that path is A, B, C, D and only A, B and C were reached, the result leads to C.
dtResult finishPartialPathSearch(dtNavMeshQuery* query, const dtPolyHandle* existing, int existingCount, int* outCount)
{
    *outCount = 0;
    if (existingCount <= 0 || existing == nullptr)
        return kNavFailure;
    if (dtFailed(query->status) || query->status == 0)
    {
        ClearSearchState(query);
        return kNavFailure;
    }
    if (query->startRef == query->endRef)
    {
        *outCount = 1;
        return kNavSuccess | dtDetail(query->status);
    }
    dtSearchNode* node = nullptr;
    for (int i = existingCount - 1; i >= 0 && node == nullptr; --i)
        node = findNode(query->pool, existing[i]);
    // The search is left as it was, so finishPathSearch can still be used.
    if (node == nullptr)
        return kNavFailure;
    query->status &= ~kNavInProgress;
    query->status |= kNavSuccess;
    int count;
    query->pathStart = ReverseChain(query->pool, node, count);
    *outCount = count;
    return kNavSuccess | dtDetail(query->status);
}

// Needs a finish call first, as pathStart is null until then. A successful copy clears the search,
// so the path can be fetched once; bad arguments leave it in place for another try.
dtResult copySearchPath(dtNavMeshQuery* query, dtPolyHandle* outPath, int* outCount, int maxPath)
{
    *outCount = 0;
    if (maxPath < 1 || outPath == nullptr)
        return kNavFailure | kNavInvalidParam;
    if (dtFailed(query->status) || query->status == 0)
    {
        ClearSearchState(query);
        return kNavFailure;
    }
    // Read before ClearSearchState resets the status, or the partial and out-of-nodes details
    // would be lost.
    dtResult detail = dtDetail(query->status);
    if (query->startRef == query->endRef)
    {
        outPath[0] = query->startRef;
        *outCount = 1;
        ClearSearchState(query);
        return kNavSuccess | detail;
    }
    if (query->pathStart == nullptr)
        return kNavFailure;
    int count = 0;
    // After the reversal in the finish call, ParentOf leads from the start towards the end.
    for (dtSearchNode* node = query->pathStart; node != nullptr; node = ParentOf(query->pool, node))
    {
        outPath[count++] = node->ref;
        // Raised as soon as the buffer is full, so a path that fits exactly is flagged too.
        if (count >= maxPath)
        {
            detail |= kNavBufferTooSmall;
            break;
        }
    }
    *outCount = count;
    ClearSearchState(query);
    clearNodes(query->pool);
    query->openHeap->count = 0;
    return kNavSuccess | detail;
}

// Gives the segment through which one reference leads into the next. For a connection both outputs
// are the same point, the snapped end where it meets the polygon.
dtResult portalBetween(const dtNavMeshQuery* query, dtPolyHandle fromRef, dtPolyHandle toRef, float* outLeft,
                       float* outRight)
{
    const dtNavMesh* mesh = query->mesh;
    if (dtRefIsOffMesh(fromRef) || dtRefIsOffMesh(toRef))
    {
        const dtPolyLink* found = nullptr;
        for (const dtPolyLink* link = firstLinkOf(mesh, fromRef); link != nullptr; link = nextLinkOf(mesh, link))
            if (link->target == toRef)
            {
                found = link;
                break;
            }
        if (found == nullptr)
            return kNavFailure;
        if (!dtRefIsOffMesh(fromRef) && !dtRefIsOffMesh(toRef))
            return kNavFailure;
        const dtOffMeshRecord* record = offMeshRecordOf(mesh, dtRefIsOffMesh(fromRef) ? fromRef : toRef);
        // For connections edge is the index into the two ends, so a larger value must not get
        // through.
        if (record == nullptr || found->edge > 1)
            return kNavFailure;
        vcopy(outLeft, record->ends[found->edge].snapped);
        vcopy(outRight, record->ends[found->edge].snapped);
        return kNavSuccess;
    }
    const dtMeshTile* fromTile;
    const dtTilePoly* fromPoly;
    const dtMeshTile* toTile;
    const dtTilePoly* toPoly;
    if (dtFailed(resolveRef(mesh, fromRef, &fromTile, &fromPoly)) || dtFailed(resolveRef(mesh, toRef, &toTile, &toPoly)))
        return kNavFailure | kNavInvalidParam;
    const dtPolyLink* found = nullptr;
    for (const dtPolyLink* link = firstLinkOf(mesh, fromRef); link != nullptr; link = nextLinkOf(mesh, link))
        if (link->target == toRef)
        {
            found = link;
            break;
        }
    if (found == nullptr || found->edge >= fromPoly->vertCount)
        return kNavFailure | kNavInvalidParam;
    const float* first = &fromTile->verts[fromPoly->verts[found->edge] * 3];
    // The modulo closes the outline: edge 3 of a four-sided polygon runs from vertex 3 to vertex
    // 0.
    const float* second = &fromTile->verts[fromPoly->verts[(found->edge + 1) % fromPoly->vertCount] * 3];
    if (found->side == kNavInternalSide || (found->portalMin == 0 && found->portalMax == 255))
    {
        vcopy(outLeft, first);
        vcopy(outRight, second);
        return kNavSuccess;
    }
    const float s = 1.0f / 255.0f;
    // portalMin and portalMax give the open part of the edge in steps of 1/255. For 51 and 204 on
    // an edge from x 0 to x 10, the portal runs from 2 to 8. The clamps below keep rounding from
    // leaving the edge.
    const float tmin = found->portalMin * s;
    const float tmax = found->portalMax * s;
    vlerp(outLeft, first, second, tmin > 0.0f ? tmin : 0.0f);
    vlerp(outRight, first, second, tmax < 1.0f ? tmax : 1.0f);
    return kNavSuccess;
}

// Pulls the path tight: a funnel from the current apex is narrowed portal by portal, and where its
// sides cross, the inner corner becomes an output point and the next apex. outFlags and outRefs
// may be null. outCount is valid on failure too and counts the points written so far.
dtResult buildCornerPath(const dtNavMeshQuery* query, const float* startPos, const float* endPos,
                         const dtPolyHandle* path, int pathCount, float* outPoints, uint8_t* outFlags,
                         dtPolyHandle* outRefs, int* outCount, int maxPoints)
{
    *outCount = 0;
    if (path == nullptr || pathCount < 1 || path[0] == 0 || maxPoints < 1 || outPoints == nullptr)
        return kNavFailure | kNavInvalidParam;
    int count = 0;
    auto put = [&](int at, const float* p, uint8_t flag, dtPolyHandle ref) {
        vcopy(&outPoints[at * 3], p);
        if (outFlags != nullptr)
            outFlags[at] = flag;
        if (outRefs != nullptr)
            outRefs[at] = ref;
    };
    // Reports a full buffer, including one the points fill exactly.
    auto full = [&]() { return count >= maxPoints ? kNavBufferTooSmall : 0u; };
    put(count++, startPos, kNavCornerStart, path[0]);

    if (pathCount >= 2)
    {
        float apex[3], portalLeft[3], portalRight[3];
        vcopy(apex, startPos);
        vcopy(portalLeft, startPos);
        vcopy(portalRight, startPos);
        int leftIndex = 0, rightIndex = 0;
        dtPolyHandle leftRef = path[0], rightRef = path[0];
        uint32_t leftKind = 0, rightKind = 0;
        for (int i = 0; i < pathCount; ++i)
        {
            float left[3], right[3];
            uint32_t enteredKind = 0;
            if (i + 1 < pathCount)
            {
                // The path is broken here, so it ends at the point of this polygon's outline
                // nearest to endPos and is reported as partial.
                if (dtFailed(portalBetween(query, path[i], path[i + 1], left, right)))
                {
                    float closest[3];
                    if (dtFailed(closestPointOnOutline(query, path[i], endPos, closest)))
                    {
                        *outCount = count;
                        return kNavFailure | kNavInvalidParam;
                    }
                    if (count < maxPoints)
                        put(count++, closest, 0, path[i]);
                    *outCount = count;
                    return kNavSuccess | kNavPartialResult | full();
                }
                enteredKind = dtRefKind(path[i + 1]);
                if (i == 0)
                {
                    float t;
                    // A start lying on the first portal, within 0.001, gives a funnel without a
                    // usable width, so that portal is skipped. If it leads into a connection, its
                    // entry point is still output and replaces the start when they coincide.
                    if (distanceToSegmentSq2D(apex, left, right, t) < 1.0000001e-6f)
                    {
                        if (dtRefIsOffMesh(path[1]))
                        {
                            if (count > 0 && PointsEqual(&outPoints[(count - 1) * 3], left))
                                --count;
                            if (count < maxPoints)
                                put(count++, left, kNavCornerOffMesh, path[1]);
                        }
                        continue;
                    }
                }
            }
            else
            {
                // The end position acts as a last portal of zero width, which forces the funnel to
                // settle the remaining corners.
                vcopy(left, endPos);
                vcopy(right, endPos);
                enteredKind = 0;
            }
            // Reference 0 marks the end position; a corner that carries it gets the end flag.
            const dtPolyHandle enteredRef = i + 1 < pathCount ? path[i + 1] : 0;

            if (area2(apex, portalRight, right) <= 0.0f)
            {
                // The right side moves inwards while it stays right of the left side, or freely if
                // it still sits on the apex. Otherwise it has crossed over, and the left corner is
                // one the path must turn around.
                if (PointsEqual(apex, portalRight) || area2(apex, portalLeft, right) > 0.0f)
                {
                    vcopy(portalRight, right);
                    rightRef = enteredRef;
                    rightKind = enteredKind;
                    rightIndex = i;
                }
                else
                {
                    vcopy(apex, portalLeft);
                    const uint8_t flag = leftRef == 0 ? kNavCornerEnd : leftKind == 1 ? kNavCornerOffMesh : 0;
                    // A corner equal to the last point is not repeated; that point takes over the
                    // newer flag and reference.
                    if (count > 0 && PointsEqual(&outPoints[(count - 1) * 3], apex))
                    {
                        if (outFlags != nullptr)
                            outFlags[count - 1] = flag;
                        if (outRefs != nullptr)
                            outRefs[count - 1] = leftRef;
                    }
                    else
                    {
                        put(count++, apex, flag, leftRef);
                        if (flag == kNavCornerEnd || count >= maxPoints)
                        {
                            *outCount = count;
                            return kNavSuccess | full();
                        }
                    }
                    vcopy(portalLeft, apex);
                    vcopy(portalRight, apex);
                    rightIndex = leftIndex;
                    // Portals seen after the corner were judged from the old apex and must be
                    // walked again. If the left corner came from portal 2 and the crossing showed
                    // at 5, the loop resumes at 3.
                    i = leftIndex;
                    continue;
                }
            }
            // The same test mirrored for the left side, with the right corner as the turning
            // point. Both sides are tested for each portal unless the right one has just restarted
            // the funnel.
            if (area2(apex, portalLeft, left) >= 0.0f)
            {
                if (PointsEqual(apex, portalLeft) || area2(apex, portalRight, left) < 0.0f)
                {
                    vcopy(portalLeft, left);
                    leftRef = enteredRef;
                    leftKind = enteredKind;
                    leftIndex = i;
                }
                else
                {
                    vcopy(apex, portalRight);
                    const uint8_t flag = rightRef == 0 ? kNavCornerEnd : rightKind == 1 ? kNavCornerOffMesh : 0;
                    if (count > 0 && PointsEqual(&outPoints[(count - 1) * 3], apex))
                    {
                        if (outFlags != nullptr)
                            outFlags[count - 1] = flag;
                        if (outRefs != nullptr)
                            outRefs[count - 1] = rightRef;
                    }
                    else
                    {
                        put(count++, apex, flag, rightRef);
                        if (flag == kNavCornerEnd || count >= maxPoints)
                        {
                            *outCount = count;
                            return kNavSuccess | full();
                        }
                    }
                    vcopy(portalLeft, apex);
                    vcopy(portalRight, apex);
                    leftIndex = rightIndex;
                    i = rightIndex;
                    continue;
                }
            }
        }
    }
    // A last point equal to the end is replaced, so that the final entry carries the end flag and
    // reference 0. This also frees a slot for it when the buffer was full.
    if (count > 0 && PointsEqual(&outPoints[(count - 1) * 3], endPos))
        --count;
    if (count < maxPoints)
        put(count++, endPos, kNavCornerEnd, 0);
    *outCount = count;
    return kNavSuccess | full();
}
