/*
 * Turns a box or capsule into planes bounding a convex volume, then finds which tile polygons that
 * volume touches. The shape is sampled as points, and BuildCarveHullPlanes flattens them to an
 * outline, simplifies and grows it, and adds lids. The caller hands the planes to
 * BuildDetailHulls, which clips detail triangles by them and builds a vertical-sided hull per
 * patch from the remaining points, using the same outline helpers. Planes face outward, so a point
 * is inside where its distance is zero or less. Outlines run clockwise with x to the right and z
 * up, and the edge normals depend on that winding.
 */
#include "engine/modules/navigation/mesh/carving/CarveHulls.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/modules/navigation/mesh/carving/DetailMesh.h"
#include "engine/modules/navigation/mesh/carving/TileView.h"

#include <algorithm>
#include <cmath>

namespace
{
// Positive when c lies to the right of a->b with y drawn upward, zero when the three are
// collinear: a = (0,0), b = (0,1), c = (1,1) gives 1 * 1 - 0 * 1 = 1.
float Turn2D(const Vector2f& a, const Vector2f& b, const Vector2f& c)
{
    return (b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y);
}

// perp(d) = (−d.z, d.x)
Vector2f Perp(const Vector2f& d) { return Vector2f(-d.y, d.x); }

// Directions of 1e-5 or shorter become zero instead of being divided by a tiny length, so repeated
// points cannot blow up the offsets in GrowOutline2D.
Vector2f UnitOrZero(const Vector2f& d)
{
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    return len > 1e-5f ? Vector2f(d.x / len, d.y / len) : Vector2f(0.0f, 0.0f);
}

// Appends one outward plane per edge and leaves existing planes in place. For the clockwise edge
// (0,0)->(0,1) the normal is (-1,0,0), pointing away from an interior at x > 0.
void VerticalEdgePlanes(const DynamicArray<Vector2f>& outline, DynamicArray<Plane>& planes)
{
    const size_t n = outline.size();
    for (size_t k = 0; k < n; ++k)
    {
        const Vector2f& a = outline[k];
        const Vector2f& b = outline[(k + 1) % n];
        const float dx = b.x - a.x, dz = b.y - a.y;
        const float len = std::sqrt(dx * dx + dz * dz);
        // A zero-length edge gets a zero normal and offset, so its plane measures 0 everywhere and
        // ClipPolygonByPlane cuts nothing by it.
        const Vector3f normal = len > 1e-5f ? Vector3f(-dz / len, 0.0f, dx / len) : Vector3f(0, 0, 0);
        planes.PushBack(Plane(normal, -(a.x * normal.x + a.y * normal.z)));
    }
}

// Clips each reported triangle by the shape planes and gathers what remains.
class HullClipCallback : public QueryDetailBVTreeCallback
{
public:
    // The planes and the point set are held by reference and must outlive the callback. The two
    // polygon buffers are reused from triangle to triangle.
    HullClipCallback(const DynamicArray<Plane>& planes, WeldedPointSet& points)
        : m_Planes(planes), m_Points(points), m_Polygon(kMemAI), m_Scratch(kMemAI)
    {
    }
    void ProcessTriangles(const DetailMesh& mesh, const DetailPolyRange& range, const int32_t* tris, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            ClipDetailTriangle(mesh, range, tris[i], m_Planes, m_Polygon, m_Scratch);
            for (const Vector3f& v : m_Polygon)
                m_Points.FindOrAdd(v);
            // Accumulates, since one query may call ProcessTriangles several times. A triangle
            // that merely touches the volume counts too, because clipping keeps points at distance
            // zero.
            hit |= m_Polygon.size() > 0;
        }
    }
    bool hit = false;

private:
    const DynamicArray<Plane>& m_Planes;
    WeldedPointSet& m_Points;
    DynamicArray<Vector3f> m_Polygon;
    DynamicArray<Vector3f> m_Scratch;
};
} // namespace

void BoxCarvePoints(const ObstacleCarveShape& shape, const Vector3f& tileCenter, Vector3f out[8])
{
    const Vector3f c = shape.center - tileCenter;
    const Vector3f& e = shape.extents;
    // The low three bits of i pick the signs on X, Y and Z: i = 5 (binary 101) gives +X, -Y, +Z.
    for (int i = 0; i < 8; ++i)
        out[i] = c + shape.axisX * ((i & 1) ? e.x : -e.x) + shape.axisY * ((i & 2) ? e.y : -e.y) +
                 shape.axisZ * ((i & 4) ? e.z : -e.z);
}

// Four rings of eight points plus two poles make 34. Extents (0.5, 1, 0.5) give rho = h = 0.5:
// wide rings of radius 0.541 at heights ±0.5, narrow rings of radius 0.383 at ±0.883 and poles at
// ±1.041.
void CapsuleCarvePoints(const ObstacleCarveShape& shape, const Vector3f& tileCenter, Vector3f out[34])
{
    const Vector3f c = shape.center - tileCenter;
    const Vector3f& e = shape.extents;
    const float rho = std::fmax(e.x, e.z);
    // Half length of the straight part. The clamp turns a shape shorter than its radius into a
    // sphere instead of letting the rings cross over.
    const float h = std::fmax(e.y - rho, 0.0f);
    // An octagon with corners at 1.0823922 * rho has its edge midpoints at distance rho, so the
    // ring encloses the circle instead of cutting across it.
    const float r1 = rho * 1.0823922f;
    const float r2 = rho * 0.70710677f * 1.0823922f;
    const Vector3f& Y = shape.axisY;
    int n = 0;
    for (int i = 0; i < 8; ++i)
    {
        const float theta = i * 0.125f * 3.14159265f * 2.0f;
        const Vector3f d = shape.axisX * std::cos(theta) + shape.axisZ * std::sin(theta);
        out[n++] = c + d * r1 - Y * h;
        out[n++] = c + d * r1 + Y * h;
        out[n++] = c + d * r2 - Y * (r2 + h);
        out[n++] = c + d * r2 + Y * (r2 + h);
    }
    out[n++] = c - Y * (r1 + h);
    out[n++] = c + Y * (r1 + h);
}

bool BuildBoxCarvePoints(DynamicArray<Plane>& planes, const ObstacleCarveShape& shape, const Vector3f& tileCenter,
                         float H, float r)
{
    Vector3f points[8];
    BoxCarvePoints(shape, tileCenter, points);
    return BuildCarveHullPlanes(planes, shape, tileCenter, points, 8, H, r);
}

bool BuildCapsuleCarvePoints(DynamicArray<Plane>& planes, const ObstacleCarveShape& shape, const Vector3f& tileCenter,
                             float H, float r)
{
    Vector3f points[34];
    CapsuleCarvePoints(shape, tileCenter, points);
    return BuildCarveHullPlanes(planes, shape, tileCenter, points, 34, H, r);
}

// Appends to grown without clearing it. A corner gives one mitered point, or two where the outline
// turns by more than a right angle. A two-point outline therefore still gains area: (0,0), (0,2)
// with r = 0.5 becomes the rectangle from (-0.5,-0.5) to (0.5,2.5).
void GrowOutline2D(const DynamicArray<Vector2f>& outline, float r, DynamicArray<Vector2f>& grown)
{
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i)
    {
        const Vector2f& q = outline[i];
        const Vector2f& o = outline[(i + n - 1) % n];
        const Vector2f& next = outline[(i + 1) % n];
        const Vector2f v = UnitOrZero(Vector2f(q.x - o.x, q.y - o.y));
        const Vector2f a = UnitOrZero(Vector2f(next.x - q.x, next.y - q.y));
        // Cosine of the turn between the incoming and outgoing edge: 1 is straight on, 0 a right
        // angle, -1 a full reversal.
        const float k = v.x * a.x + v.y * a.y;
        // A miter would reach r / sqrt((1 + k) / 2) from the corner, which is 2r at k = -0.5 and
        // grows without limit towards k = -1.
        if (k < -1e-4f)
        {
            const float f = 0.25f + 0.75f * std::fabs(k);
            const Vector2f pv = Perp(v), pa = Perp(a);
            grown.PushBack(Vector2f(q.x + r * (f * v.x + pv.x), q.y + r * (f * v.y + pv.y)));
            grown.PushBack(Vector2f(q.x + r * (f * v.x + pa.x), q.y + r * (f * v.y + pa.y)));
            continue;
        }
        const Vector2f pv = Perp(v), pa = Perp(a);
        // For unit edges m has squared length (1 + k) / 2, and dividing by that makes the offset
        // exactly 1 along both edge normals. Normals (-1,0) and (0,1) give m = (-0.5,0.5) and mm =
        // 0.5, so the corner moves by (-r, r).
        Vector2f m((pv.x + pa.x) * 0.5f, (pv.y + pa.y) * 0.5f);
        const float mm = m.x * m.x + m.y * m.y;
        // mm is zero when both neighbouring edges have no length; the point then stays where it
        // is.
        if (mm > 0.0f)
            m = Vector2f(m.x / mm, m.y / mm);
        grown.PushBack(Vector2f(q.x + r * m.x, q.y + r * m.y));
    }
}

bool BuildCarveHullPlanes(DynamicArray<Plane>& planes, const ObstacleCarveShape& shape, const Vector3f& tileCenter,
                          const Vector3f* points, int count, float H, float r)
{
    planes.Clear();
    DynamicArray<Vector2f> flat(kMemAI), outline(kMemAI), grown(kMemAI);
    for (int i = 0; i < count; ++i)
        flat.PushBack(Vector2f(points[i].x, points[i].z));
    ConvexHull2D(flat.data(), count, outline);
    SimplifyOutline2D(outline, 0.1f * r);
    GrowOutline2D(outline, r, grown);
    // A shape that flattens to a single spot has no area to cut, and planes is left empty. This
    // return also keeps count == 0 from reaching points[0] below.
    if (grown.size() < 3)
        return false;
    VerticalEdgePlanes(grown, planes);

    const Vector3f& X = shape.axisX;
    const Vector3f& Y = shape.axisY;
    const Vector3f& Z = shape.axisZ;
    const Vector3f& e = shape.extents;
    // Each axis is scaled by its own y, so an axis pointing down is flipped and U ends up with y
    // >= 0. An upright box has X.y = Z.y = 0 and gives plain world up.
    Vector3f U = X * (X.y * std::fmax(e.z, e.y)) + Y * (Y.y * std::fmax(e.z, e.x)) + Z * (Z.y * std::fmax(e.x, e.y));
    const float length = Magnitude(U);
    U = length > 1e-5f ? U / length : Vector3f(0, 0, 0);
    if (SqrMagnitude(U) <= 1e-10f)
        U = Vector3f(0, 1, 0);
    float lo = Dot(U, points[0]), hi = lo;
    for (int i = 1; i < count; ++i)
    {
        lo = std::fmin(lo, Dot(U, points[i]));
        hi = std::fmax(hi, Dot(U, points[i]));
    }
    // Keeps points whose height along U is between lo - H and hi. A level box spanning y from -1
    // to 1 with H = 2 cuts surfaces from -3 up to 1, including floor too close beneath it for the
    // agent's height.
    planes.PushBack(Plane(-U, lo - H));
    planes.PushBack(Plane(U, -hi));
    // 0.9848077 is the cosine of 10 degrees. Lids tilted that much or more climb and dip across
    // the grown outline, so level planes from the world bounds cap the volume as well.
    if (std::fabs(U.y) <= 0.9848077f)
    {
        planes.PushBack(Plane(Vector3f(0, -1, 0), (shape.bounds.m_Min.y - tileCenter.y) - H));
        planes.PushBack(Plane(Vector3f(0, 1, 0), -(shape.bounds.m_Max.y - tileCenter.y)));
    }
    return true;
}

// Sorts by x, builds one side going forward and the other coming back. Popping on turns of zero or
// less drops points inside straight runs. A unit square comes out as (0,0), (0,1), (1,1), (1,0);
// collinear input leaves its two ends, and a single point leaves nothing.
void ConvexHull2D(const Vector2f* points, int count, DynamicArray<Vector2f>& outline)
{
    outline.Clear();
    DynamicArray<Vector2f> sorted(kMemAI);
    sorted.Assign(points, points + count);
    std::sort(sorted.begin(), sorted.end(),
              [](const Vector2f& a, const Vector2f& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    for (int i = 0; i < count; ++i)
    {
        while (outline.size() >= 2 &&
               Turn2D(outline[outline.size() - 2], outline[outline.size() - 1], sorted[i]) <= 0.0f)
            outline.PopBack();
        outline.PushBack(sorted[i]);
    }
    // The return pass may pop only from this size up, so it cannot eat into the side already
    // built.
    const size_t t = outline.size() + 1;
    for (int i = count - 2; i >= 0; --i)
    {
        while (outline.size() >= t && Turn2D(outline[outline.size() - 2], outline[outline.size() - 1], sorted[i]) <= 0.0f)
            outline.PopBack();
        outline.PushBack(sorted[i]);
    }
    // The return pass ends on the starting point again, so that repeated entry is removed.
    if (outline.size() > 0)
        outline.PopBack();
}

// Drops points closer than tolerance to the segment between their neighbours, in one sweep that
// does not go back to earlier points. With tolerance 0.01, (0.005,1) between (0,0) and (0,2) goes.
// A triangle can shrink to two points, so callers check the size again.
void SimplifyOutline2D(DynamicArray<Vector2f>& outline, float tolerance)
{
    if (outline.size() < 3)
        return;
    const float tt = tolerance * tolerance;
    size_t i = 0;
    for (;;)
    {
        const size_t n = outline.size();
        const Vector2f& prev = outline[(i + n - 1) % n];
        const Vector2f& next = outline[(i + 1) % n];
        const Vector2f& p = outline[i];
        const float sx = next.x - prev.x, sz = next.y - prev.y;
        const float ss = sx * sx + sz * sz;
        float t = ss > 0.0f ? ((p.x - prev.x) * sx + (p.y - prev.y) * sz) / ss : 0.0f;
        // Clamping measures to the segment rather than its infinite line, so a point beyond an end
        // is compared with that end.
        t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
        const float dx = prev.x + sx * t - p.x, dz = prev.y + sz * t - p.y;
        if (dx * dx + dz * dz < tt)
        {
            const bool last = i == n - 1;
            for (size_t k = i + 1; k < n; ++k)
                outline[k - 1] = outline[k];
            outline.PopBack();
            if (last || outline.size() < 3)
                return;
            // The next point has moved down into slot i, so it is tested without advancing.
            continue;
        }
        ++i;
        if (i >= outline.size() || outline.size() < 3)
            return;
    }
}

void BuildDetailHulls(std::vector<DynamicMesh::DetailHull>& hulls, const DynamicArray<Plane>& shapePlanes,
                      const Vector3f& boxMin, const Vector3f& boxMax, const DetailMesh& detail, const uint8_t* tileData)
{
    const TileView tile(tileData);
    const int polyCount = tile.header->polyCount;
    DynamicArray<uint8_t> selected(kMemAI), visited(kMemAI);
    selected.Resize(static_cast<size_t>(polyCount));
    visited.Resize(static_cast<size_t>(polyCount));
    for (int p = 0; p < polyCount; ++p)
    {
        visited[p] = 0;
        const DetailPolyRange& range = detail.ranges[p];
        Vector3f lo = detail.vertices[range.firstVertex], hi = lo;
        for (int v = 1; v < range.vertexCount; ++v)
        {
            const Vector3f& x = detail.vertices[range.firstVertex + v];
            lo = Vector3f(std::fmin(lo.x, x.x), std::fmin(lo.y, x.y), std::fmin(lo.z, x.z));
            hi = Vector3f(std::fmax(hi.x, x.x), std::fmax(hi.y, x.y), std::fmax(hi.z, x.z));
        }
        // A coarse box test that includes height; touching counts as overlap. The clipping further
        // down decides which polygons stay.
        selected[p] = boxMin.x <= hi.x && boxMax.x >= lo.x && boxMin.y <= hi.y && boxMax.y >= lo.y &&
                      boxMin.z <= hi.z && boxMax.z >= lo.z;
    }
    // Hulls before this index belong to earlier shapes and must not be clipped by this shape's
    // planes.
    const size_t firstNew = hulls.size();
    DynamicArray<int32_t> stack(kMemAI);
    for (int p = 0; p < polyCount; ++p)
    {
        if (!selected[p] || visited[p])
            continue;
        hulls.emplace_back();
        DynamicMesh::DetailHull& hull = hulls.back();
        visited[p] = 1;
        stack.Clear();
        stack.PushBack(p);
        while (stack.size() > 0)
        {
            const int32_t current = stack[stack.size() - 1];
            stack.PopBack();
            hull.polygons.PushBack(current);
            const dtTilePoly& poly = tile.polys[current];
            for (int k = 0; k < poly.vertCount; ++k)
            {
                const uint16_t nei = poly.neis[k];
                // Neighbour entries are one-based with 0 for none, and entries with the border
                // flag do not name a polygon of this tile.
                if (nei == 0 || (nei & kNavBorderEdge) != 0)
                    continue;
                const int other = nei - 1;
                if (other < polyCount && selected[other] && !visited[other])
                {
                    // Marked when pushed rather than when popped, so a polygon reachable over two
                    // edges enters the stack once.
                    visited[other] = 1;
                    stack.PushBack(other);
                }
            }
        }
    }
    DynamicArray<Vector3f> points(kMemAI);
    DynamicArray<Vector2f> flat(kMemAI), outline(kMemAI);
    for (size_t h = firstNew; h < hulls.size(); ++h)
    {
        DynamicMesh::DetailHull& hull = hulls[h];
        // WeldedPointSet numbers points by their place in this array, so the array must be empty
        // when a new set is made for the patch.
        points.Clear();
        WeldedPointSet welded(0.01f, points);
        for (size_t i = 0; i < hull.polygons.size();)
        {
            HullClipCallback clip(shapePlanes, welded);
            QueryDetailBVTree(detail, detail.ranges[hull.polygons[i]], boxMin, boxMax, clip);
            if (clip.hit)
            {
                ++i;
                continue;
            }
            // The last polygon takes slot i, and i stays put so that it is clipped too. The order
            // of the list is not kept.
            hull.polygons[i] = hull.polygons[hull.polygons.size() - 1];
            hull.polygons.PopBack();
        }
        if (points.size() == 0)
        {
            // With no surface inside the volume, the hull stays in the list but names no polygons.
            hull.polygons.Clear();
            continue;
        }
        flat.Clear();
        for (const Vector3f& v : points)
            flat.PushBack(Vector2f(v.x, v.z));
        ConvexHull2D(flat.data(), static_cast<int>(flat.size()), outline);
        SimplifyOutline2D(outline, 0.01f);
        // Fewer than three points enclose no area, so such a patch loses its polygons as well.
        if (outline.size() >= 3)
            VerticalEdgePlanes(outline, hull.planes);
        else
            hull.polygons.Clear();
    }
}
