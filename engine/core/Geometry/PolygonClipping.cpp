/*
 * Cuts polygons by planes and builds two results from the pieces: clamped bounds of projected
 * polygons, and the corner points of a frustum cut by a box and stretched to the box's far side.
 * `ClipPolygonAgainstPlane` does each single cut and collects the crossings it makes.
 * `CalcProjectedPolygonBounds` runs it once per polygon and projects what is left.
 * `ClipFrustumAgainstBoxAndExtrude` runs six passes, each reading one `PolygonSet` and writing the
 * other, and feeds the crossings of a pass back as a polygon that closes the cut.
 */
#include "engine/core/Geometry/PolygonClipping.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/Intersection.h"
#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Geometry/internal/AxisComponent.h"
#include "engine/core/Geometry/internal/ProjectionEpsilon.h"
#include "engine/core/Math/Matrix4x4f.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace
{
constexpr float kParallelDirection = 1e-10f;
constexpr float kFarDistance = 1e30f;
constexpr int kMaxPassPolygons = 128;
constexpr int kMaxPassPoints = 1024;

// Ring-ordered corner indices of the six faces: near, far, left, right, bottom, top.
constexpr uint8_t kFrustumFaces[6][4] = {
    {0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4}, {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2},
};

// One pass's polygons, stored one after another.
struct PolygonSet
{
    // Sizes are stored but no offsets, so polygon i starts at the sum of the counts before it and
    // readers have to step through the polygons in order.
    uint8_t counts[kMaxPassPolygons];
    int polygonCount;
    Vector3f points[kMaxPassPoints];
    int pointCount;

    void Clear()
    {
        polygonCount = 0;
        pointCount = 0;
    }

    // False (nothing added) when the set is full.
    bool Add(const Vector3f* polygon, uint8_t count)
    {
        if (polygonCount == kMaxPassPolygons || pointCount + count > kMaxPassPoints)
            return false;
        memcpy(static_cast<void*>(points + pointCount), polygon, count * sizeof(Vector3f));
        counts[polygonCount++] = count;
        pointCount += count;
        return true;
    }
};

Vector3f Project(const Matrix4x4f& m, const Vector3f& v)
{
    const float x = m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z + m.Get(0, 3);
    const float y = m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z + m.Get(1, 3);
    const float z = m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z + m.Get(2, 3);
    const float w = m.Get(3, 0) * v.x + m.Get(3, 1) * v.y + m.Get(3, 2) * v.z + m.Get(3, 3);
    if (std::fabs(w) > kProjectionEpsilon)
        return Vector3f(x / w, y / w, z / w);
    return Vector3f::zero;
}

// The point where the ray from v along d leaves the box, found by slabs over z, y, x from the
// interval [0, 1e30]; false when the ray misses the box.
bool ExitPoint(const Vector3f& v, const Vector3f& d, const MinMaxAABB& box, Vector3f& outPoint)
{
    float start = 0.0f;
    float end = kFarDistance;
    for (int axis = 2; axis >= 0; --axis)
    {
        const float p = AxisComponent(v, axis);
        const float lo = AxisComponent(box.m_Min, axis);
        const float hi = AxisComponent(box.m_Max, axis);
        const float direction = AxisComponent(d, axis);
        if (std::fabs(direction) < kParallelDirection)
        {
            // With no movement along this axis the slab sets no limit on the distance; it can just
            // rule the ray out when the start lies outside it.
            if (p < lo || p > hi)
                return false;
            continue;
        }
        const float t1 = (lo - p) / direction;
        const float t2 = (hi - p) / direction;
        // From p = 0 with direction 2 in the slab -2 to 8 the crossings are at -1 and 4, so start
        // stays 0 and end drops to 4.
        start = std::fmax(start, std::fmin(t1, t2));
        end = std::fmin(end, std::fmax(t1, t2));
        if (start > end)
            return false;
    }
    outPoint = v + d * end;
    return true;
}
} // namespace

bool ClipPolygonAgainstPlane(uint8_t vertexCount, const Vector3f* vertices, const Plane& plane, uint8_t& outCount,
                             Vector3f* outVertices, uint8_t& newVertexCount, Vector3f* newVertices)
{
    outCount = 0;
    if (vertexCount <= 2)
        return false;

    bool outside[kMaxClipPolygonVertices];
    for (int k = 0; k < vertexCount; ++k)
        outside[k] = plane.GetDistanceToPoint(vertices[k]) < 0.0f;

    // Crossings go into the shared list while the loop runs, but the caller's count moves on
    // success alone, so after an overflow the extra entries lie beyond the count.
    const uint8_t newVertexCountOnEntry = newVertexCount;
    int emitted = 0;
    int created = newVertexCount;
    bool overflow = false;
    auto emit = [&](const Vector3f& p) {
        if (emitted == kMaxClipPolygonVertices)
            overflow = true;
        else
            outVertices[emitted++] = p;
    };
    auto emitCrossing = [&](const Vector3f& a, const Vector3f& b) {
        Vector3f crossing;
        if (!IntersectSegmentPlane(a, b, plane, crossing))
            return;
        emit(crossing);
        if (created == kMaxClipPolygonVertices)
            overflow = true;
        else
            newVertices[created++] = crossing;
    };

    // For a square with v0 and v1 inside, v2 and v3 outside, the edges give v1, a crossing,
    // nothing, then a crossing and v0: four points out, two of them new.
    for (int k = 0; k < vertexCount && !overflow; ++k)
    {
        const int next = k + 1 == vertexCount ? 0 : k + 1;
        const Vector3f& a = vertices[k];
        const Vector3f& b = vertices[next];
        if (!outside[k] && !outside[next])
        {
            emit(b);
        }
        else if (!outside[k])
        {
            emitCrossing(a, b);
        }
        else if (!outside[next])
        {
            emitCrossing(a, b);
            emit(b);
        }
    }

    if (overflow)
    {
        newVertexCount = newVertexCountOnEntry;
        return false;
    }
    outCount = static_cast<uint8_t>(emitted);
    newVertexCount = static_cast<uint8_t>(created);
    return emitted != 0;
}

void CalcProjectedPolygonBounds(const Vector3f* vertices, const uint8_t* vertexCounts, uint8_t polygonCount,
                                const Plane& plane, const Matrix4x4f& m, MinMaxAABB& bounds)
{
    Vector3f clipped[kMaxClipPolygonVertices];
    Vector3f created[kMaxClipPolygonVertices];
    const Vector3f* polygon = vertices;
    for (int i = 0; i < polygonCount; ++i)
    {
        uint8_t clippedCount = 0;
        // Restarted for each polygon: the crossings are not used here, and a running count could
        // fill the list and make a later clip fail.
        uint8_t createdCount = 0;
        if (ClipPolygonAgainstPlane(vertexCounts[i], polygon, plane, clippedCount, clipped, createdCount, created))
        {
            for (int k = 0; k < clippedCount; ++k)
                bounds.Encapsulate(Project(m, clipped[k]));
        }
        polygon += vertexCounts[i];
    }
    // If nothing survived, a reset box stays at min +inf and max -inf. Bounds wholly off one side
    // turn invalid as well: x from 2 to 3 becomes min 2, max 1.
    bounds.m_Min.x = std::fmax(bounds.m_Min.x, -1.0f);
    bounds.m_Min.y = std::fmax(bounds.m_Min.y, -1.0f);
    bounds.m_Max.x = std::fmin(bounds.m_Max.x, 1.0f);
    bounds.m_Max.y = std::fmin(bounds.m_Max.y, 1.0f);
}

void ClipFrustumAgainstBoxAndExtrude(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& box,
                                     DynamicArray<Vector3f>& out)
{
    const Vector3f& lo = box.m_Min;
    const Vector3f& hi = box.m_Max;
    // Each plane is positive inside the box: with lo.y = 2 a point at y = 3 gives 3 - 2 = 1.
    const Plane boxPlanes[6] = {
        Plane(0.0f, 1.0f, 0.0f, -lo.y), Plane(0.0f, -1.0f, 0.0f, hi.y), Plane(1.0f, 0.0f, 0.0f, -lo.x),
        Plane(-1.0f, 0.0f, 0.0f, hi.x), Plane(0.0f, 0.0f, 1.0f, -lo.z), Plane(0.0f, 0.0f, -1.0f, hi.z),
    };

    PolygonSet sets[2];
    PolygonSet* current = &sets[0];
    PolygonSet* next = &sets[1];
    current->Clear();
    for (const uint8_t* face : kFrustumFaces)
    {
        const Vector3f quad[4] = {corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]};
        current->Add(quad, 4);
    }

    Vector3f clipped[kMaxClipPolygonVertices];
    Vector3f created[kMaxClipPolygonVertices];
    for (int planeIndex = 0; planeIndex < 6; ++planeIndex)
    {
        next->Clear();
        // Runs on across the polygons of a pass, so the crossings of one cut end up together in
        // one cap.
        uint8_t createdCount = 0;
        const Vector3f* polygon = current->points;
        for (int i = 0; i < current->polygonCount; ++i)
        {
            uint8_t clippedCount = 0;
            if (ClipPolygonAgainstPlane(current->counts[i], polygon, boxPlanes[planeIndex], clippedCount, clipped,
                                        createdCount, created))
                next->Add(clipped, clippedCount);
            polygon += current->counts[i];
        }
        // Cutting the faces alone yields points on the frustum's surface; a box corner inside the
        // frustum appears only by cutting caps. A sixth cap would add no new position, because its
        // points are already in the clipped polygons.
        if (planeIndex < 5 && createdCount != 0)
            next->Add(created, createdCount);
        std::swap(current, next);
    }

    if (current->polygonCount == 0)
        return;

    out.Reserve(out.size() + 2 * static_cast<size_t>(current->pointCount));
    const Vector3f towardLight = -direction;
    for (int i = 0; i < current->pointCount; ++i)
    {
        const Vector3f& v = current->points[i];
        out.PushBack(v);
        Vector3f exit;
        if (ExitPoint(v, towardLight, box, exit))
            out.PushBack(exit);
    }
}
