/*
 * Keeps a polygon path consistent while the position at its front and the target at its end
 * change. SetCorridor or a reset fills the array; moves and shortcuts then rewrite its front
 * through the two merge functions, which both rely on FurthestCommon. Queries start from m_Path[0]
 * as the polygon under m_Position, so path and position have to change together. The stamp is
 * compared with the mesh's counter to tell whether the path is still current.
 */
#include "engine/modules/navigation/crowd/NavPathCorridor.h"

#include "engine/modules/navigation/mesh/NavMesh.h"
#include "engine/modules/navigation/mesh/NavMeshQuery.h"

#include <cstring>

namespace
{
// Passes a vector as a float[3], which needs x, y and z to lie next to each other in that order.
float* P(Vector3f& v)
{
    return &v.x;
}
const float* P(const Vector3f& v)
{
    return &v.x;
}

// The furthest path polygon that was visited (largest i) and, for it, the earliest visit j.
bool FurthestCommon(const dtPolyHandle* path, int32_t count, const dtPolyHandle* visited, int32_t visitedCount,
                    int32_t& outI, int32_t& outJ)
{
    for (int32_t i = count - 1; i >= 0; --i)
    {
        bool found = false;
        // There is no break, so later matches overwrite earlier ones and the smallest j remains:
        // visited {A, B, A} against path entry A gives 0, not 2.
        for (int32_t j = visitedCount - 1; j >= 0; --j)
            if (path[i] == visited[j])
            {
                outI = i;
                outJ = j;
                found = true;
            }
        if (found)
            return true;
    }
    return false;
}
} // namespace

NavPathCorridor::~NavPathCorridor()
{
    NavFree(m_Path);
}

int32_t NavPathCorridor::CurrentStamp() const
{
    return m_Mesh != nullptr ? m_Mesh->offMeshChanges : 0;
}

bool NavPathCorridor::IsStale() const
{
    // Zero counts as stale even if the counter itself is 0, which is how MarkStale works without
    // knowing the mesh.
    return m_Stamp == 0 || m_Stamp != CurrentStamp();
}

bool NavPathCorridor::Init(const dtNavMesh* mesh, int32_t chunk)
{
    m_Mesh = mesh;
    // GrowPolygonArray divides by the chunk, so it must be at least 1.
    m_Chunk = chunk > 0 ? chunk : 1;
    NavFree(m_Path);
    m_Path = static_cast<dtPolyHandle*>(NavAlloc(sizeof(dtPolyHandle) * static_cast<size_t>(m_Chunk)));
    m_Count = 0;
    // A failed allocation leaves capacity 0, so the resets and SetCorridor try to allocate again
    // through Grow.
    m_Capacity = m_Path != nullptr ? m_Chunk : 0;
    m_Flags = kValid;
    m_Stamp = CurrentStamp();
    return m_Path != nullptr;
}

bool GrowPolygonArray(dtPolyHandle*& array, int32_t& capacity, int32_t count, int32_t chunk)
{
    if (count <= capacity)
        return true;
    // Rounds up to whole chunks: count 33 with chunk 32 gives 64 / 32 * 32 = 64. The 64-bit sum
    // can't overflow for counts near the int32_t limit.
    const int64_t wanted = (static_cast<int64_t>(count) + chunk - 1) / chunk * chunk;
    void* grown = NavRealloc(array, sizeof(dtPolyHandle) * static_cast<size_t>(wanted));
    if (grown == nullptr)
        return false;
    array = static_cast<dtPolyHandle*>(grown);
    capacity = static_cast<int32_t>(wanted);
    return true;
}

bool NavPathCorridor::Grow(int32_t count)
{
    return GrowPolygonArray(m_Path, m_Capacity, count, m_Chunk);
}

void NavPathCorridor::ResetToPolygon(dtPolyHandle poly, const Vector3f& point)
{
    if (m_Capacity < 1 && !Grow(1))
        return;
    m_Path[0] = poly;
    m_Count = 1;
    m_Stamp = CurrentStamp();
    // A zero polygon still occupies one entry, so a count of 1 doesn't imply a valid corridor; the
    // flags tell. Position and target keep their old values.
    if (poly != 0)
    {
        m_Position = point;
        m_Target = point;
        m_Flags = kValid;
    }
    else
        m_Flags = 0;
}

void NavPathCorridor::ResetInvalid()
{
    if (m_Capacity < 1 && !Grow(1))
        return;
    m_Path[0] = 0;
    m_Count = 1;
    m_Flags = 0;
    m_Stamp = CurrentStamp();
}

// Neither m_Position nor the stamp changes here: the path should begin at the polygon under the
// current position, and staleness follows the old stamp until SetStamp is called.
void NavPathCorridor::SetCorridor(const Vector3f& target, const dtNavMeshQuery* query, const dtPolyHandle* path,
                                  int32_t count, bool partial)
{
    // If the array can't grow, the front of the path is kept and the target end is cut.
    if (count > m_Capacity && !Grow(count))
        count = m_Capacity;
    // A negative count would turn into a huge size in the memcpy below.
    if (count < 0)
        count = 0;
    m_Target = target;
    if (count > 0)
        std::memcpy(m_Path, path, sizeof(dtPolyHandle) * static_cast<size_t>(count));
    m_Count = count;
    m_Flags = static_cast<uint8_t>((count > 0 ? kValid : 0) | (partial ? kPartial : 0));
    float height = 0.0f;
    // Puts the target on the surface of the last stored polygon; if the lookup fails, the given
    // height stays.
    if (count > 0 && dtSucceeded(surfaceHeightAt(query, m_Path[count - 1], P(m_Target), &height)))
        m_Target.y = height;
}

// Expects visited in walking order, from the old start to the new one, and writes it reversed from
// its end back to the common polygon. Path {A, B, C, D} with visited {A, B, E} meets at B (i = 1,
// j = 1), so req is 2 and the result is {E, B, C, D}. Moving ahead through {A, B, C} leaves {C,
// D}.
int32_t NavPathCorridor::MergeStartMoved(dtPolyHandle* path, int32_t count, int32_t capacity,
                                         const dtPolyHandle* visited, int32_t visitedCount)
{
    int32_t i = 0, j = 0;
    if (!FurthestCommon(path, count, visited, visitedCount, i, j))
        return count;
    const int32_t req = visitedCount - j;
    const int32_t orig = i + 1 < count ? i + 1 : count;
    int32_t size = count - orig > 0 ? count - orig : 0;
    // When the joined path exceeds the capacity, the entries nearest the target are given up.
    if (req + size > capacity)
        size = capacity - req;
    // The tail has to move before the front is written, or the new entries could overwrite it; the
    // ranges may overlap, hence memmove.
    if (size > 0)
        std::memmove(path + req, path + orig, sizeof(dtPolyHandle) * static_cast<size_t>(size));
    for (int32_t k = 0; k < req; ++k)
        path[k] = visited[visitedCount - 1 - k];
    return req + (size > 0 ? size : 0);
}

// Here visited leads from the corridor's start towards the target, so it is copied in order and
// the common polygon stays as the head of the tail. Path {A, B, C, D, E} with visited {A, F, D}
// gives i = 3, j = 2 and the result {A, F, D, E}.
int32_t NavPathCorridor::MergeStartShortcut(dtPolyHandle* path, int32_t count, int32_t capacity,
                                            const dtPolyHandle* visited, int32_t visitedCount)
{
    int32_t i = 0, j = 0;
    // With j at 0 no visited polygon precedes the common one, so there is nothing to splice in.
    if (!FurthestCommon(path, count, visited, visitedCount, i, j) || j == 0)
        return count;
    const int32_t req = j;
    const int32_t orig = i;
    int32_t size = count - orig > 0 ? count - orig : 0;
    if (req + size > capacity)
        size = capacity - req;
    if (size > 0)
        std::memmove(path + req, path + orig, sizeof(dtPolyHandle) * static_cast<size_t>(size));
    for (int32_t k = 0; k < req; ++k)
        path[k] = visited[k];
    return req + (size > 0 ? size : 0);
}

void NavPathCorridor::MovePosition(const Vector3f& point, dtNavMeshQuery* query, const dtQueryFilter& filter)
{
    // Only horizontal movement counts; a point straight above or below changes nothing.
    const float dx = point.x - m_Position.x, dz = point.z - m_Position.z;
    if (dx * dx + dz * dz == 0.0f || m_Count == 0)
        return;
    constexpr int kMaxVisited = 16;
    dtPolyHandle visited[kMaxVisited];
    int visitedCount = 0;
    Vector3f result{};
    if (dtFailed(slideAlongSurface(query, m_Path[0], P(m_Position), P(point), filter, P(result), visited,
                                   &visitedCount, kMaxVisited)))
    {
        // Path and position stay as they were; only the valid flag is cleared.
        SetValid(false);
        return;
    }
    // Merge before the height lookup, which needs m_Path[0] to be the polygon the slide ended in.
    m_Count = MergeStartMoved(m_Path, m_Count, m_Capacity, visited, visitedCount);
    const float previousHeight = m_Position.y;
    m_Position = result;
    float height = 0.0f;
    m_Position.y = dtSucceeded(surfaceHeightAt(query, m_Path[0], P(result), &height)) ? height : previousHeight;
}

void NavPathCorridor::OptimizePathVisibility(const Vector3f& next, const dtNavMeshQuery* query,
                                             const dtQueryFilter& filter)
{
    if (m_Count == 0)
        return;
    constexpr int kMaxVisited = 32;
    dtPolyHandle visited[kMaxVisited];
    int visitedCount = 0;
    dtRayHit hit{};
    castRay(query, m_Path[0], P(m_Position), P(next), filter, &hit, visited, &visitedCount, kMaxVisited);
    // The shortcut is taken only if the ray got practically all the way to next and crossed into
    // another polygon.
    if (visitedCount > 1 && hit.t > 0.99f)
        m_Count = MergeStartShortcut(m_Path, m_Count, m_Capacity, visited, visitedCount);
}

bool NavPathCorridor::OptimizePathTopology(dtNavMeshQuery* query, const dtQueryFilter& filter)
{
    // Two polygons or fewer have nothing between start and end to replace.
    if (m_Count <= 2)
        return false;
    constexpr int kMaxIterations = 8;
    constexpr int kMaxResult = 8;
    beginPathSearch(query, m_Path[0], m_Path[m_Count - 1], P(m_Position), P(m_Target), &filter);
    int done = 0;
    dtResult status = stepPathSearch(query, kMaxIterations, &done);
    dtPolyHandle result[kMaxResult];
    int resultCount = 0;
    // A search still in progress passes this check on purpose: eight iterations often don't reach
    // the target, and the partial finish below uses what was explored along the current path.
    if (dtFailed(status))
        return false;
    int finished = 0;
    status = finishPartialPathSearch(query, m_Path, m_Count, &finished);
    if (dtSucceeded(status))
        status = copySearchPath(query, result, &resultCount, kMaxResult);
    if (!dtSucceeded(status) || resultCount <= 0)
        return false;
    m_Count = MergeStartShortcut(m_Path, m_Count, m_Capacity, result, resultCount);
    // True means a result was merged, even if the merge left the path unchanged.
    return true;
}

dtResult NavPathCorridor::FindCorners(float* positions, uint8_t* flags, dtPolyHandle* polys, int* outCount,
                                      int maxCorners, const dtNavMeshQuery* query) const
{
    *outCount = 0;
    int count = 0;
    const dtResult status = buildCornerPath(query, P(m_Position), P(m_Target), m_Path, m_Count, positions, flags,
                                            polys, &count, maxCorners);
    // No corners counts as success whatever the status was, so callers must check the count.
    if (count == 0)
        return kNavSuccess;
    int first = 0;
    while (first < count && (flags[first] & kNavCornerOffMesh) == 0)
    {
        const float dx = positions[first * 3] - m_Position.x, dz = positions[first * 3 + 2] - m_Position.z;
        // Skips corners the agent already stands on. The limit is a squared horizontal distance,
        // so 1e-4 means 0.01 units; an off-mesh corner is kept however near it is.
        if (dx * dx + dz * dz > 1e-4f)
            break;
        ++first;
    }
    if (first > 0)
    {
        // The three arrays run in parallel and must shift by the same number of corners.
        std::memmove(positions, positions + first * 3, sizeof(float) * 3 * static_cast<size_t>(count - first));
        std::memmove(flags, flags + first, static_cast<size_t>(count - first));
        std::memmove(polys, polys + first, sizeof(dtPolyHandle) * static_cast<size_t>(count - first));
        count -= first;
    }
    for (int i = 0; i < count; ++i)
        if ((flags[i] & kNavCornerOffMesh) != 0)
        {
            count = i + 1;
            break;
        }
    *outCount = count;
    return kNavSuccess | (status & kNavPartialResult);
}

// Drops everything up to and including the link and puts the position at its far end. Path {A, B,
// L, C} with link L gives previous = B, drop = 3 and leaves {C}.
bool NavPathCorridor::MoveOverOffMeshLink(dtPolyHandle link, Vector3f& outStart, Vector3f& outEnd,
                                          const dtNavMeshQuery* query)
{
    if (m_Count == 0)
        return false;
    dtPolyHandle previous = 0;
    int32_t drop = 0;
    if (m_Path[0] != link)
    {
        int32_t at = 1;
        while (at < m_Count && m_Path[at] != link)
            ++at;
        // Covers both a link that isn't in the path and one that is its last entry, where dropping
        // it would leave no polygon to stand on.
        if (at >= m_Count - 1)
            return false;
        previous = m_Path[at - 1];
        drop = at + 1;
    }
    if (drop > 0)
    {
        std::memmove(m_Path, m_Path + drop, sizeof(dtPolyHandle) * static_cast<size_t>(m_Count - drop));
        m_Count -= drop;
    }
    if (dtFailed(offMeshEndPoints(query->mesh, previous, link, P(outStart), P(outEnd))))
        return false;
    m_Position = outEnd;
    return true;
}

// Collapses the corridor to the target's polygon, so path and position still agree.
void NavPathCorridor::Arrive()
{
    m_Position = m_Target;
    if (m_Count > 0)
    {
        m_Path[0] = m_Path[m_Count - 1];
        m_Count = 1;
    }
}

bool NavPathCorridor::TryMoveTarget(dtPolyHandle poly, const Vector3f& point)
{
    // The target can move without a new search only inside the last polygon of a current path. The
    // point is stored as given, without a height lookup.
    if (LastPolygon() != poly || IsStale())
        return false;
    m_Target = point;
    return true;
}
