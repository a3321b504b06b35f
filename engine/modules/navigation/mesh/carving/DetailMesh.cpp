/*
 * Keeps a tile's detail triangles in tile-local form and works out from them the height at a point
 * and the surface left inside a set of planes. DetailMesh::Build copies the baked data and gives
 * larger polygons a bounding box tree. QueryDetailBVTree walks that tree, or a plain list, and
 * passes triangle indices to a callback that does the exact work. Clipped corners go through
 * WeldedPointSet, so adjoining pieces share vertices. ClipDetailMeshes combines these steps into
 * trimmed meshes for cut polygons, which its caller must free.
 */
#include "engine/modules/navigation/mesh/carving/DetailMesh.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/modules/navigation/mesh/NavGeometry.h"
#include "engine/modules/navigation/mesh/carving/DynamicMesh.h"
#include "engine/modules/navigation/mesh/carving/TileView.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace
{
// Upper limit of triangles per ProcessTriangles call. A larger query arrives in several calls, so
// callbacks have to carry their results from one to the next.
constexpr int kDetailBatch = 32;

Vector3f LoadDetailPoint(const float* p) { return Vector3f(p[0], p[1], p[2]); }

Vector3f MinOf(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z));
}
Vector3f MaxOf(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z));
}

// Returns the squared distance with height ignored; s receives the position along a->b as a
// fraction.
float Horizontal2DSegmentDistance(const Vector3f& p, const Vector3f& a, const Vector3f& b, float& s)
{
    const float pf[3] = {p.x, p.y, p.z}, af[3] = {a.x, a.y, a.z}, bf[3] = {b.x, b.y, b.z};
    return distanceToSegmentSq2D(pf, af, bf, s);
}

// Finds the height at a point from a triangle covering it, or failing that from the nearest
// triangle edge. If no triangle is reported, height keeps the point's own y.
class PickHeightCallback : public QueryDetailBVTreeCallback
{
public:
    explicit PickHeightCallback(const Vector3f& p) : position(p), height(p.y), bestDistance(3.4028235e38f) {}
    void ProcessTriangles(const DetailMesh& mesh, const DetailPolyRange& range, const int32_t* tris, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            const uint16_t* t = &mesh.triangles[static_cast<size_t>(tris[i]) * 4];
            const Vector3f& a = mesh.vertices[range.firstVertex + t[0]];
            const Vector3f& b = mesh.vertices[range.firstVertex + t[1]];
            const Vector3f& c = mesh.vertices[range.firstVertex + t[2]];
            const float pf[3] = {position.x, position.y, position.z};
            const float af[3] = {a.x, a.y, a.z}, bf[3] = {b.x, b.y, b.z}, cf[3] = {c.x, c.y, c.z};
            float h;
            if (heightOnTriangle(pf, af, bf, cf, h))
            {
                // Distance 0 ends the edge search for later triangles. Another covering triangle
                // still replaces the height, so where triangles overlap the last one reported
                // wins.
                height = h;
                bestDistance = 0.0f;
                continue;
            }
            if (!(bestDistance > 0.0f))
                continue;
            const Vector3f* edges[3][2] = {{&a, &b}, {&b, &c}, {&c, &a}};
            float best = 0.0f, candidate = 0.0f;
            for (int e = 0; e < 3; ++e)
            {
                float s;
                const float d = Horizontal2DSegmentDistance(position, *edges[e][0], *edges[e][1], s);
                if (e == 0 || d < best)
                {
                    best = d;
                    // Interpolates along the edge: heights 2 and 4 at s = 0.25 give 2.5.
                    candidate = edges[e][0]->y + (edges[e][1]->y - edges[e][0]->y) * s;
                }
            }
            if (best < bestDistance)
            {
                height = candidate;
                bestDistance = best;
            }
        }
    }
    Vector3f position;
    float height;
    float bestDistance;
};

// Clips triangles to the polygon's edge planes and appends the remainders as fans. The point set
// must be the one filling the target's vertices, because the indices it returns are stored
// directly as triangle indices.
class ClipToPolygonCallback : public QueryDetailBVTreeCallback
{
public:
    ClipToPolygonCallback(ClippedDetailMesh& target, const DynamicArray<Plane>& planes, WeldedPointSet& points)
        : m_Target(target), m_Planes(planes), m_Points(points), m_Polygon(kMemAI), m_Scratch(kMemAI)
    {
    }
    void ProcessTriangles(const DetailMesh& mesh, const DetailPolyRange& range, const int32_t* tris, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            ClipDetailTriangle(mesh, range, tris[i], m_Planes, m_Polygon, m_Scratch);
            // Touching a plane can leave a single point, and the code below reads two.
            if (m_Polygon.size() < 2)
                continue;
            const int f = m_Points.FindOrAdd(m_Polygon[0]);
            int g = m_Points.FindOrAdd(m_Polygon[1]);
            for (size_t k = 2; k < m_Polygon.size(); ++k)
            {
                const int h = m_Points.FindOrAdd(m_Polygon[k]);
                // Corners closer than the tolerance weld to one index, and a triangle with a
                // repeated index has no area. g moves on regardless, so the rest of the fan is
                // unaffected. A remainder of four distinct corners 0, 1, 2, 3 gives (0,1,2) and
                // (0,2,3).
                if (f != g && g != h && f != h)
                {
                    m_Target.triangles.PushBack(static_cast<uint16_t>(f));
                    m_Target.triangles.PushBack(static_cast<uint16_t>(g));
                    m_Target.triangles.PushBack(static_cast<uint16_t>(h));
                }
                g = h;
            }
        }
    }

private:
    ClippedDetailMesh& m_Target;
    const DynamicArray<Plane>& m_Planes;
    WeldedPointSet& m_Points;
    DynamicArray<Vector3f> m_Polygon;
    DynamicArray<Vector3f> m_Scratch;
};
} // namespace

DetailMesh::DetailMesh() : vertices(kMemAI), triangles(kMemAI), ranges(kMemAI), nodes(kMemAI) {}

// Gives each polygon its own run of vertices, corners first and detail vertices after them, which
// is the order the triangle indices expect. Corners shared between polygons are therefore stored
// repeatedly. Indices are used unchecked, so the data must have been validated before.
void DetailMesh::Build(const dtTileHeader& header, const uint8_t* data, const Vector3f& center)
{
    const TileView tile(data);
    vertices.Reserve(static_cast<size_t>(header.vertCount) + header.detailVertCount);
    triangles.Resize(static_cast<size_t>(header.detailTriCount) * 4);
    ranges.Resize(static_cast<size_t>(header.polyCount));
    const bool hasDetail = header.detailRangeCount > 0;
    int treeTriangles = 0;
    for (int32_t p = 0; p < header.polyCount; ++p)
    {
        const dtTilePoly& poly = tile.polys[p];
        DetailPolyRange& range = ranges[p];
        range.firstVertex = static_cast<int32_t>(vertices.size());
        for (int k = 0; k < poly.vertCount; ++k)
            vertices.PushBack(LoadDetailPoint(&tile.verts[poly.verts[k] * 3]) - center);
        const dtDetailRange stored = hasDetail ? tile.detailRanges[p] : dtDetailRange{0, 0, 0, 0};
        for (int k = 0; k < stored.vertCount; ++k)
            vertices.PushBack(LoadDetailPoint(&tile.detailVerts[(stored.vertBase + k) * 3]) - center);
        range.vertexCount = poly.vertCount + stored.vertCount;
        // Triangles keep their baked position in the array, four values each, so the baked base
        // serves as firstTriangle directly.
        range.firstTriangle = static_cast<int32_t>(stored.triBase);
        range.triangleCount = stored.triCount;
        range.firstNode = range.nodeCount = 0;
        for (int k = 0; k < stored.triCount * 4; ++k)
            triangles[(stored.triBase * 4) + k] = tile.detailTris[stored.triBase * 4 + k];
        // Polygons with six triangles or fewer get no tree, and the query scans them in full.
        if (stored.triCount > 6)
            treeTriangles += stored.triCount;
    }
    // A tree over n triangles has 2n - 1 nodes, so twice the count is enough: 7 triangles need 13.
    nodes.Reserve(static_cast<size_t>(treeTriangles) * 2);
    DynamicArray<DetailBVItem> items(kMemAI);
    DynamicArray<DetailBVNode> scratch(kMemAI);
    for (DetailPolyRange& range : ranges)
    {
        if (range.triangleCount <= 6)
            continue;
        items.Clear();
        for (int t = 0; t < range.triangleCount; ++t)
        {
            const uint16_t* tri = &triangles[static_cast<size_t>(range.firstTriangle + t) * 4];
            const Vector3f& a = vertices[range.firstVertex + tri[0]];
            const Vector3f& b = vertices[range.firstVertex + tri[1]];
            const Vector3f& c = vertices[range.firstVertex + tri[2]];
            // t counts from the polygon's first triangle; the query adds that base back.
            items.PushBack({MinOf(MinOf(a, b), c), MaxOf(MaxOf(a, b), c), t});
        }
        scratch.Clear();
        SubdivideDetailBV(items.data(), 0, static_cast<int>(items.size()), scratch);
        range.firstNode = static_cast<int32_t>(nodes.size());
        range.nodeCount = static_cast<int32_t>(scratch.size());
        for (const DetailBVNode& node : scratch)
            nodes.PushBack(node);
    }
}

// Writes the subtree for items first to end - 1, parent before children, and reorders the items on
// the way. The range must not be empty. Splitting by count keeps both halves non-empty even when
// all boxes coincide: 7 items split into 3 and 4.
void SubdivideDetailBV(DetailBVItem* items, int first, int end, DynamicArray<DetailBVNode>& nodes)
{
    // Kept as an index, not a reference, because pushing the children may move the array.
    const size_t self = nodes.size();
    DetailBVNode node;
    node.min = items[first].min;
    node.max = items[first].max;
    for (int i = first + 1; i < end; ++i)
    {
        node.min = MinOf(node.min, items[i].min);
        node.max = MaxOf(node.max, items[i].max);
    }
    node.index = items[first].index;
    nodes.PushBack(node);
    if (end - first <= 1)
        return;
    const Vector3f extent = node.max - node.min;
    int axis = extent.y > extent.x ? 1 : 0;
    const float chosen = axis == 1 ? extent.y : extent.x;
    if (extent.z > chosen)
        axis = 2;
    // This is twice the real centre, which sorts the same way.
    auto centre = [axis](const DetailBVItem& item) {
        return axis == 0 ? item.min.x + item.max.x : axis == 1 ? item.min.y + item.max.y : item.min.z + item.max.z;
    };
    std::sort(items + first, items + end,
              [&](const DetailBVItem& a, const DetailBVItem& b) { return centre(a) < centre(b); });
    const int mid = first + (end - first) / 2;
    SubdivideDetailBV(items, first, mid, nodes);
    SubdivideDetailBV(items, mid, end, nodes);
    // An inner node stores minus the number of nodes below it, -2 above two leaves, while a leaf
    // keeps its triangle index of 0 or more. The sign tells them apart, and the number is known
    // once both halves are written.
    nodes[self].index = -static_cast<int32_t>(nodes.size() - self - 1);
}

// Reports candidates only: boxes are compared in x and z but not in height, and a polygon without
// a tree reports all its triangles. The exact test is up to the callback.
void QueryDetailBVTree(const DetailMesh& mesh, const DetailPolyRange& range, const Vector3f& qmin, const Vector3f& qmax,
                       QueryDetailBVTreeCallback& callback)
{
    int32_t batch[kDetailBatch];
    int count = 0;
    auto add = [&](int32_t triangle) {
        if (count == kDetailBatch)
        {
            callback.ProcessTriangles(mesh, range, batch, count);
            count = 0;
        }
        batch[count++] = triangle;
    };
    if (range.nodeCount < 1)
    {
        for (int t = 0; t < range.triangleCount; ++t)
            add(range.firstTriangle + t);
    }
    else
    {
        int i = 0;
        while (i < range.nodeCount)
        {
            const DetailBVNode& node = mesh.nodes[range.firstNode + i];
            const bool overlap =
                qmin.x <= node.max.x && qmax.x >= node.min.x && qmin.z <= node.max.z && qmax.z >= node.min.z;
            const bool leaf = node.index >= 0;
            if (leaf && overlap)
                add(range.firstTriangle + node.index);
            // One step forward enters an inner node's first child or passes a leaf. A missed inner
            // node jumps by its stored count to the last leaf beneath it, whose box lies inside
            // the missed one and so misses too.
            if (leaf || overlap)
                ++i;
            else
                i += -node.index;
        }
    }
    // Hands over the last, partly filled batch.
    if (count > 0)
        callback.ProcessTriangles(mesh, range, batch, count);
}

float PickDetailPolyHeight(const DetailMesh& mesh, int polygon, const Vector3f& p)
{
    PickHeightCallback pick(p);
    // The 0.1 margin lets a point slightly off the surface still find an edge close to it.
    QueryDetailBVTree(mesh, mesh.ranges[polygon], Vector3f(p.x - 0.1f, p.y, p.z - 0.1f),
                      Vector3f(p.x + 0.1f, p.y, p.z + 0.1f), pick);
    return pick.height;
}

// Keeps the side at distance zero or less. Returns -1 if nothing is cut off and 1 if nothing
// remains, both without touching out, or 0 with the result in out. A polygon that touches the
// plane from outside gives 0 and shrinks to the touching points.
int ClipPolygonByPlane(const DynamicArray<Vector3f>& polygon, const Plane& plane, DynamicArray<Vector3f>& out)
{
    const size_t n = polygon.size();
    float lo = 0.0f, hi = 0.0f;
    DynamicArray<float> d(kMemAI);
    d.Resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        d[i] = plane.GetDistanceToPoint(polygon[i]);
        lo = i == 0 ? d[i] : std::fmin(lo, d[i]);
        hi = i == 0 ? d[i] : std::fmax(hi, d[i]);
    }
    // An empty polygon also leaves here, so n - 1 below cannot wrap around.
    if (hi <= 0.0f)
        return -1;
    if (lo > 0.0f)
        return 1;
    out.Clear();
    for (size_t cur = 0, prev = n - 1; cur < n; prev = cur++)
    {
        const float dp = d[prev], dc = d[cur];
        if (dp > 0.0f && dc < 0.0f)
        {
            // s is the weight of the outer end: dp = 3 and dc = -1 give 0.25, and 0.25 * 3 - 0.75
            // * 1 = 0. The other branch weighs the ends alike, so two triangles crossing a shared
            // edge in opposite directions get the same point.
            const float s = -dc / (dp - dc);
            out.PushBack(polygon[prev] * s + polygon[cur] * (1.0f - s));
        }
        else if (dp < 0.0f && dc > 0.0f)
        {
            const float s = -dp / (dc - dp);
            out.PushBack(polygon[prev] * (1.0f - s) + polygon[cur] * s);
        }
        // Corners exactly on the plane enter here alone, since the crossings above need strictly
        // opposite signs; this avoids adding them twice.
        if (dc <= 0.0f)
            out.PushBack(polygon[cur]);
    }
    return 0;
}

// Clips polygon in place, leaving it empty as soon as one plane removes all of it. scratch must be
// a different array, because it is filled while polygon is being read.
void ClipPolygonByPlanes(DynamicArray<Vector3f>& polygon, const DynamicArray<Plane>& planes,
                         DynamicArray<Vector3f>& scratch)
{
    for (const Plane& plane : planes)
    {
        if (polygon.size() == 0)
            return;
        const int result = ClipPolygonByPlane(polygon, plane, scratch);
        if (result == 1)
        {
            polygon.Clear();
            return;
        }
        if (result == 0)
            polygon = scratch;
    }
}

// triangle is an index into the whole mesh, while its corner indices are relative to the polygon's
// first vertex. Earlier contents of polygon are discarded.
void ClipDetailTriangle(const DetailMesh& mesh, const DetailPolyRange& range, int32_t triangle,
                        const DynamicArray<Plane>& planes, DynamicArray<Vector3f>& polygon,
                        DynamicArray<Vector3f>& scratch)
{
    const uint16_t* t = &mesh.triangles[static_cast<size_t>(triangle) * 4];
    polygon.Clear();
    for (int k = 0; k < 3; ++k)
        polygon.PushBack(mesh.vertices[range.firstVertex + t[k]]);
    ClipPolygonByPlanes(polygon, planes, scratch);
}

// Merges nearby points through a hashed grid of 64 buckets. m_Chain runs parallel to the target
// array, so the target must be empty here and be extended through this set alone.
WeldedPointSet::WeldedPointSet(float tolerance, DynamicArray<Vector3f>& target)
    : m_Tolerance(tolerance), m_CellSize(10.0f * tolerance), m_Target(target), m_Chain(kMemAI)
{
    for (int32_t& head : m_Buckets)
        head = -1;
}

int WeldedPointSet::FindOrAdd(const Vector3f& p)
{
    const float t = m_Tolerance;
    // A point within t may be filed under a neighbouring cell, so all cells in reach are searched;
    // cells ten tolerances wide keep that to two per axis at most. Different cells can share a
    // bucket, which the distance test sorts out. The first match is returned, not necessarily the
    // nearest.
    for (int cz = Cell(p.z - t); cz <= Cell(p.z + t); ++cz)
        for (int cy = Cell(p.y - t); cy <= Cell(p.y + t); ++cy)
            for (int cx = Cell(p.x - t); cx <= Cell(p.x + t); ++cx)
                for (int32_t i = m_Buckets[(cx * 3 + cy + cz * 31) & 63]; i >= 0; i = m_Chain[i])
                    if (SqrMagnitude(m_Target[i] - p) < t * t)
                        return i;
    const int index = static_cast<int>(m_Target.size());
    m_Target.PushBack(p);
    const int bucket = (Cell(p.x) * 3 + Cell(p.y) + Cell(p.z) * 31) & 63;
    // The new point becomes the head of its bucket and links to the former head; -1 ends the
    // chain.
    m_Chain.PushBack(m_Buckets[bucket]);
    m_Buckets[bucket] = index;
    return index;
}

// Returns null when the allocation fails. The object is built in labelled memory, so it has to be
// released through DeleteClippedDetailMesh and not with delete.
ClippedDetailMesh* NewClippedDetailMesh(int32_t polygon)
{
    void* memory = NewWithLabel(sizeof(ClippedDetailMesh), kMemTempAlloc, nullptr, 16);
    if (memory == nullptr)
        return nullptr;
    ClippedDetailMesh* mesh = new (memory) ClippedDetailMesh{polygon, DynamicArray<Vector3f>(kMemAI),
                                                             DynamicArray<uint16_t>(kMemAI)};
    return mesh;
}

void DeleteClippedDetailMesh(ClippedDetailMesh* mesh)
{
    if (mesh == nullptr)
        return;
    // The destructor runs first so that the arrays release their storage before the block itself
    // goes back under the label it was taken with.
    mesh->~ClippedDetailMesh();
    DeleteWithLabel(mesh, kMemTempAlloc, nullptr);
}

// Leaves one entry per mesh polygon, null where no clipped mesh was made, including after a failed
// allocation. BuildCarvedTile writes a plain fan for a state 1 polygon whose entry is null.
void ClipDetailMeshes(DynamicArray<ClippedDetailMesh*>& out, const DynamicMesh& mesh, const DetailMesh& detail,
                      const dtTileHeader& header, const Vector3f& center, float tolerance)
{
    out.Resize(static_cast<size_t>(mesh.PolygonCount()));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = nullptr;
    DynamicArray<Plane> planes(kMemAI);
    for (int m = 0; m < mesh.PolygonCount(); ++m)
    {
        const DynamicMesh::Poly& poly = mesh.GetPolygon(m);
        if (poly.state == 0)
            continue;
        const int32_t source = mesh.GetSource(m);
        if (source < 0 || source >= header.polyCount)
            continue;
        const DetailPolyRange& range = detail.ranges[source];
        if (range.vertexCount == poly.vertCount)
            continue;
        planes.Clear();
        Vector3f lo = mesh.GetVertex(poly.verts[0]), hi = lo;
        for (int k = 0; k < poly.vertCount; ++k)
        {
            const Vector3f& a = mesh.GetVertex(poly.verts[k]);
            const Vector3f& b = mesh.GetVertex(poly.verts[(k + 1) % poly.vertCount]);
            lo = MinOf(lo, a);
            hi = MaxOf(hi, a);
            const float dx = b.x - a.x, dz = b.z - a.z;
            const float len = std::sqrt(dx * dx + dz * dz);
            // Outward vertical plane for the edge, as in VerticalEdgePlanes; an edge without
            // length gets a zero normal and cuts nothing.
            const Vector3f normal = len > 1e-5f ? Vector3f(-dz / len, 0.0f, dx / len) : Vector3f(0, 0, 0);
            planes.PushBack(Plane(normal, -Dot(normal, a)));
        }
        // Widened so that rounding does not make the query miss triangles along the polygon's
        // border. Height needs no margin because the query ignores it.
        lo.x -= 2.0f * tolerance;
        lo.z -= 2.0f * tolerance;
        hi.x += 2.0f * tolerance;
        hi.z += 2.0f * tolerance;
        ClippedDetailMesh* clipped = NewClippedDetailMesh(m);
        if (clipped == nullptr)
            continue;
        out[m] = clipped;
        WeldedPointSet points(tolerance, clipped->vertices);
        ClipToPolygonCallback clip(*clipped, planes, points);
        QueryDetailBVTree(detail, range, lo, hi, clip);
        // The move to world space waits until clipping is done, since the planes and the welded
        // points are compared in tile-local coordinates.
        for (Vector3f& v : clipped->vertices)
            v += center;
    }
}
