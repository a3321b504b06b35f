/*
 * Cuts convex hulls out of a mesh of polygons with at most six vertices, then renumbers the
 * vertices and links neighbours. For each hull, ClipPolys intersects the listed polygons with it,
 * triangulates what remains outside, merges the triangles into larger convex pieces and appends
 * these under the source number of the polygon they replace. Polygons and sources are parallel
 * arrays and have to change together. Vertices are welded through a bucket hash while pieces are
 * added; FinalizeMesh runs after the cutting, since it compacts the vertices without updating that
 * hash.
 */
#include "engine/modules/navigation/mesh/carving/DynamicMesh.h"

#include "engine/core/Allocator/MemLabel.h"

#include <cmath>

namespace
{
constexpr int kMaxCutVerts = 40;
// Plane q gets the edge label 0x80 + q, so 128 planes just fit a byte: the last label is 0x80 +
// 127 = 0xFF.
constexpr int kMaxHullPlanes = 128;

// Twice the signed area of the triangle seen in the xz plane; height is ignored. Positive is the
// winding used for polygons here: (0,0), (0,1), (1,0) as (x,z) gives 1 * 1 - 0 * 0 = 1.
float Turn(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
}

bool Degenerate(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return SqrMagnitude(Cross(b - a, c - a)) == 0.0f;
}

// Exact comparison is enough for merging, because the triangles of one cut polygon hold copies of
// the same corner values and have not yet been welded.
bool Equal(const Vector3f& a, const Vector3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Joins two polygons across a shared edge if the result stays convex and has at most six vertices.
// The shared edge has to run in opposite directions in a and b, which holds when both have the
// same winding. `merged` is written only on success.
bool TryMerge(const DynamicMesh::SmallPoly& a, const DynamicMesh::SmallPoly& b, DynamicMesh::SmallPoly& merged)
{
    const int na = a.count, nb = b.count;
    // The two ends of the shared edge are counted in both polygons, hence the minus 2: two
    // triangles give 3 + 3 - 2 = 4 vertices.
    if (na < 3 || nb < 3 || na + nb - 2 > 6)
        return false;
    int ea = -1, eb = -1;
    for (int i = 0; i < na && ea < 0; ++i)
        for (int j = 0; j < nb; ++j)
            if (Equal(a.v[i], b.v[(j + 1) % nb]) && Equal(a.v[(i + 1) % na], b.v[j]))
            {
                ea = i;
                eb = j;
                break;
            }
    if (ea < 0)
        return false;
    // Only the two ends of the shared edge get a new corner angle, so these two tests reject most
    // concave results before the outline is built.
    if (Turn(a.v[(ea + na - 1) % na], a.v[ea], b.v[(eb + 2) % nb]) <= 0.0f)
        return false;
    if (Turn(b.v[(eb + nb - 1) % nb], a.v[(ea + 1) % na], a.v[(ea + 2) % na]) <= 0.0f)
        return false;
    DynamicMesh::SmallPoly out;
    out.count = 0;
    // Starts after the shared edge in a and stops before its first vertex; that vertex then comes
    // from b as b.v[eb + 1], so each end of the edge appears once.
    for (int k = 1; k < na; ++k)
        out.v[out.count++] = a.v[(ea + k) % na];
    for (int k = 1; k < nb; ++k)
        out.v[out.count++] = b.v[(eb + k) % nb];
    for (int k = 0; k < out.count; ++k)
    {
        const Vector3f& prev = out.v[(k + out.count - 1) % out.count];
        const Vector3f& next = out.v[(k + 1) % out.count];
        // The negated comparison also rejects NaN. Nearly straight corners fail too, as the
        // doubled corner area has to exceed 0.01.
        if (!(Turn(prev, out.v[k], next) > 0.01f))
            return false;
    }
    merged = out;
    return true;
}
} // namespace

DynamicMesh::DetailHull::DetailHull() : planes(kMemAI), polygons(kMemAI) {}

// A cell is ten tolerances wide, so the search box of two tolerances around a point rarely reaches
// beyond one cell per axis. Buckets start at -1 because 0 is a valid vertex index.
DynamicMesh::DynamicMesh(float tolerance)
    : m_Polygons(kMemAI), m_Vertices(kMemAI), m_Sources(kMemAI), m_Chain(kMemAI), m_Tolerance(tolerance),
      m_CellSize(10.0f * tolerance)
{
    for (int32_t& head : m_Buckets)
        head = -1;
}

void DynamicMesh::Reserve(int vertexCount, int polygonCount)
{
    m_Polygons.Reserve(polygonCount);
    m_Sources.Reserve(polygonCount);
    m_Vertices.Reserve(vertexCount);
    m_Chain.Reserve(vertexCount);
}

// Appends without looking for an existing vertex. The new vertex becomes the head of its bucket
// and m_Chain holds the previous head, so m_Chain needs exactly one entry per vertex, in the same
// order.
int DynamicMesh::AddVertex(const Vector3f& p)
{
    const int index = static_cast<int>(m_Vertices.size());
    m_Vertices.PushBack(p);
    const int bucket = Bucket(Cell(p.x), Cell(p.y), Cell(p.z));
    m_Chain.PushBack(m_Buckets[bucket]);
    m_Buckets[bucket] = index;
    return index;
}

// Returns the first vertex found closer than the tolerance, not necessarily the nearest, or adds
// the point. Every cell touched by the tolerance box is searched, since a match may lie just
// across a cell border. Different cells can share a bucket; the distance test sorts out such
// strangers.
int DynamicMesh::FindOrAddVertex(const Vector3f& p)
{
    const float t = m_Tolerance;
    const float tt = t * t;
    for (int cz = Cell(p.z - t); cz <= Cell(p.z + t); ++cz)
        for (int cy = Cell(p.y - t); cy <= Cell(p.y + t); ++cy)
            for (int cx = Cell(p.x - t); cx <= Cell(p.x + t); ++cx)
                for (int32_t i = m_Buckets[Bucket(cx, cy, cz)]; i >= 0; i = m_Chain[i])
                    if (SqrMagnitude(m_Vertices[i] - p) < tt)
                        return i;
    return AddVertex(p);
}

void DynamicMesh::AddPolygon(const uint16_t* verts, int count, int32_t source)
{
    Poly poly = {};
    poly.vertCount = static_cast<uint8_t>(count);
    for (int k = 0; k < count && k < 6; ++k)
        poly.verts[k] = verts[k];
    m_Polygons.PushBack(poly);
    m_Sources.PushBack(source);
}

// Welds the corners and stores the piece with state 1, unlike AddPolygon, which leaves the state
// at 0. If an index does not fit 16 bits, no polygon is stored, and vertices already added for it
// stay unreferenced until CompactVertices drops them.
void DynamicMesh::AddClippedPolygon(const Vector3f* positions, int count, int32_t source)
{
    if (count > 6)
        return;
    Poly poly = {};
    poly.vertCount = static_cast<uint8_t>(count);
    poly.state = 1;
    for (int k = 0; k < count; ++k)
    {
        const int index = FindOrAddVertex(positions[k]);
        // Vertex indices are 16-bit.
        if (index > 0xFFFF)
            return;
        poly.verts[k] = static_cast<uint16_t>(index);
    }
    m_Polygons.PushBack(poly);
    m_Sources.PushBack(source);
}

// Clips the polygon by one hull plane after another, keeping the side with distance <= 0, and
// returns the number of common points, 0 if there are none. The label of a point names the edge
// that ends there: i below 0x80 is the input edge from vertex i - 1 to i, 0x80 + q an edge lying
// on plane q. SubtractHull depends on this meaning.
int DynamicMesh::IntersectPolyHull(const Vector3f* in, int m, const DetailHull& hull, Vector3f* out,
                                   uint8_t* labels) const
{
    Vector3f bufferA[kMaxCutVerts], bufferB[kMaxCutVerts];
    uint8_t labelA[kMaxCutVerts], labelB[kMaxCutVerts];
    int n = m < kMaxCutVerts ? m : kMaxCutVerts;
    for (int i = 0; i < n; ++i)
    {
        bufferA[i] = in[i];
        labelA[i] = static_cast<uint8_t>(i);
    }
    Vector3f* verts = bufferA;
    uint8_t* labs = labelA;
    Vector3f* next = bufferB;
    uint8_t* nextLabs = labelB;
    const int planeCount = static_cast<int>(hull.planes.size()) < kMaxHullPlanes ? static_cast<int>(hull.planes.size())
                                                                                 : kMaxHullPlanes;
    for (int q = 0; q < planeCount; ++q)
    {
        const Plane& plane = hull.planes[q];
        float d[kMaxCutVerts];
        float lo = 0.0f, hi = 0.0f;
        for (int i = 0; i < n; ++i)
        {
            d[i] = plane.GetDistanceToPoint(verts[i]);
            // Snapping near distances to zero makes a vertex close to the plane count as lying on
            // it, so no sliver is cut off beside it.
            if (std::fabs(d[i]) < m_Tolerance)
                d[i] = 0.0f;
            lo = i == 0 ? d[i] : std::fmin(lo, d[i]);
            hi = i == 0 ? d[i] : std::fmax(hi, d[i]);
        }
        if (hi < 0.0f)
            continue;
        if (lo > 0.0f)
            return 0;
        if (n == 1)
            continue;
        const uint8_t planeLabel = static_cast<uint8_t>(0x80 + q);
        int count = 0;
        for (int cur = 0, prev = n - 1; cur < n; prev = cur++)
        {
            const float dp = d[prev], dc = d[cur];
            if (dp > 0.0f && dc < 0.0f && count < kMaxCutVerts)
            {
                // In both crossing cases s is the weight of the outside end, computed from the
                // inside distance. Two polygons that walk a shared edge in opposite directions
                // therefore get the same cut point. With dp = 3 and dc = -1, s = 1 / 4 and the
                // point is a quarter prev plus three quarters cur.
                const float s = -dc / (dp - dc);
                next[count] = verts[prev] * s + verts[cur] * (1.0f - s);
                nextLabs[count++] = planeLabel;
            }
            else if (dp < 0.0f && dc > 0.0f && count < kMaxCutVerts)
            {
                const float s = -dp / (dc - dp);
                next[count] = verts[prev] * (1.0f - s) + verts[cur] * s;
                // The ring leaves the kept side here, so the edge ending at the new point is still
                // part of the edge that led to cur and takes its label.
                nextLabs[count++] = labs[cur];
            }
            if (dc <= 0.0f && count < kMaxCutVerts)
            {
                next[count] = verts[cur];
                // When the previous vertex was cut away and this one lies on the plane, the edge
                // arriving here now runs along the plane and needs the plane's label.
                nextLabs[count++] = (dp > 0.0f && dc == 0.0f) ? planeLabel : labs[cur];
            }
        }
        n = count;
        Vector3f* swap = verts;
        verts = next;
        next = swap;
        uint8_t* swapLabels = labs;
        labs = nextLabs;
        nextLabs = swapLabels;
    }
    for (int i = 0; i < n; ++i)
    {
        out[i] = verts[i];
        labels[i] = labs[i];
    }
    return n;
}

void DynamicMesh::SubtractHull(const Vector3f* O, int n, const Vector3f* I, const uint8_t* labels, int c,
                               const DetailHull& hull, DynamicArray<Vector3f>& triangles) const
{
    bool mark[kMaxCutVerts] = {};
    auto emit = [&](const Vector3f& a, const Vector3f& b, const Vector3f& d) {
        if (Degenerate(a, b, d))
            return false;
        triangles.PushBack(a);
        triangles.PushBack(b);
        triangles.PushBack(d);
        return true;
    };
    for (int i = 0; i < c; ++i)
        if (labels[i] < 0x80 && labels[i] < n)
            mark[labels[i]] = true;
    // With a single common point there is no inner edge to build on, so the polygon is split into
    // a fan around that point; emit drops triangles without area.
    if (c == 1)
    {
        for (int i = 0; i < n; ++i)
            if (!mark[i])
                emit(I[0], O[i], O[(i + 1) % n]);
        return;
    }
    int apexEnd[kMaxCutVerts], apexStart[kMaxCutVerts];
    for (int i = 0; i < c; ++i)
        apexEnd[i] = apexStart[i] = -1;
    for (int i = 0; i < c; ++i)
    {
        if (labels[i] < 0x80)
            continue;
        // Each inner edge on a hull plane gets one triangle to the outer vertex farthest beyond
        // that plane. If none is more than the tolerance beyond it, nothing remains on that side
        // and the apex stays -1.
        const Plane& plane = hull.planes[labels[i] - 0x80];
        int best = -1;
        float bestDistance = m_Tolerance;
        for (int k = 0; k < n; ++k)
        {
            const float d = plane.GetDistanceToPoint(O[k]);
            if (d > bestDistance)
            {
                bestDistance = d;
                best = k;
            }
        }
        if (best < 0)
            continue;
        apexEnd[i] = best;
        apexStart[(i + c - 1) % c] = best;
        // The inner edge is passed in reverse, because the triangle lies on its other side and has
        // to keep the winding of O.
        emit(I[i], I[(i + c - 1) % c], O[best]);
    }
    // Fills the gaps between the edge triangles. At inner point j, the outer vertices from the
    // apex of the arriving edge to that of the leaving edge are fanned around I[j]. If only one
    // apex exists, the walk goes on until it meets a marked edge or a triangle without area.
    for (int j = 0; j < c; ++j)
    {
        int a = apexEnd[j];
        if (a != -1 && a != apexStart[j])
            for (;;)
            {
                const int q = (a + 1) % n;
                if (mark[q] || !emit(I[j], O[a], O[q]))
                    break;
                mark[q] = true;
                a = q;
                if (a == apexStart[j])
                    break;
            }
        // The same gap walked backwards from the other apex, for what the forward walk did not
        // reach. Here the edge ending at a is consumed, so mark[a] is tested and set instead of
        // mark[q].
        a = apexStart[j];
        if (a != -1 && a != apexEnd[j])
            for (;;)
            {
                if (mark[a])
                    break;
                const int q = (a + n - 1) % n;
                if (!emit(I[j], O[q], O[a]))
                    break;
                mark[a] = true;
                a = q;
                if (a == apexEnd[j])
                    break;
            }
    }
}

// Greedy merging: each polygon absorbs later ones it can join. Going down from the end means that
// the entries shifted into the gap at j have already been tried; they are not tried again with the
// grown polygon.
void DynamicMesh::MergePolygons(DynamicArray<SmallPoly>& polys)
{
    for (size_t i = 0; i < polys.size(); ++i)
    {
        SmallPoly current = polys[i];
        for (size_t j = polys.size() - 1; j > i; --j)
        {
            SmallPoly merged;
            if (!TryMerge(current, polys[j], merged))
                continue;
            current = merged;
            for (size_t k = j + 1; k < polys.size(); ++k)
                polys[k - 1] = polys[k];
            polys.PopBack();
        }
        polys[i] = current;
    }
}

// Returns true if any polygon was replaced, even when a hull merely touched it. Pieces keep the
// source number, so later hulls that list this source cut them as well.
bool DynamicMesh::ClipPolys(const DetailHull* hulls, int hullCount)
{
    bool changed = false;
    DynamicArray<Vector3f> triangles(kMemAI);
    DynamicArray<SmallPoly> pieces(kMemAI);
    pieces.Reserve(12);
    for (int h = 0; h < hullCount; ++h)
    {
        const DetailHull& hull = hulls[h];
        // Fixed before the loop, so the pieces appended during this pass are not tested against
        // the hull that produced them.
        const int count = PolygonCount();
        int removed = 0;
        for (int k = 0; k < count; ++k)
        {
            const int32_t source = m_Sources[k];
            bool listed = false;
            for (size_t i = 0; i < hull.polygons.size() && !listed; ++i)
                listed = hull.polygons[i] == source;
            if (!listed)
                continue;
            // Taken by value: the slot is overwritten below and AddClippedPolygon may reallocate
            // the array.
            const Poly poly = m_Polygons[k];
            Vector3f outer[6];
            for (int v = 0; v < poly.vertCount; ++v)
                outer[v] = m_Vertices[poly.verts[v]];
            Vector3f inter[kMaxCutVerts];
            uint8_t labels[kMaxCutVerts];
            const int c = IntersectPolyHull(outer, poly.vertCount, hull, inter, labels);
            if (c == 0)
                continue;
            triangles.Clear();
            SubtractHull(outer, poly.vertCount, inter, labels, c, hull, triangles);
            pieces.Clear();
            for (size_t t = 0; t + 2 < triangles.size(); t += 3)
            {
                SmallPoly piece = {};
                piece.count = 3;
                piece.v[0] = triangles[t];
                piece.v[1] = triangles[t + 1];
                piece.v[2] = triangles[t + 2];
                pieces.PushBack(piece);
            }
            MergePolygons(pieces);
            // Replaced polygons are collected at the front: a surviving one from slot `removed`
            // moves into slot k, and the front is cut off after the loop. With four polygons of
            // which 1 and 3 are cut, 0 moves to slot 1 and then to slot 3; dropping two slots
            // leaves 2, 0 and the pieces.
            if (removed < k)
            {
                m_Polygons[k] = m_Polygons[removed];
                m_Sources[k] = m_Sources[removed];
            }
            ++removed;
            for (const SmallPoly& piece : pieces)
                AddClippedPolygon(piece.v, piece.count, source);
            changed = true;
        }
        if (removed > 0)
        {
            const size_t total = m_Polygons.size();
            for (size_t i = static_cast<size_t>(removed); i < total; ++i)
            {
                m_Polygons[i - removed] = m_Polygons[i];
                m_Sources[i - removed] = m_Sources[i];
            }
            m_Polygons.Resize(total - removed);
            m_Sources.Resize(total - removed);
        }
    }
    return changed;
}

// Fills the gap with the last polygon, so the order changes and a loop that removes at i has to
// look at i again.
void DynamicMesh::RemovePolygonAt(int index)
{
    const size_t last = m_Polygons.size() - 1;
    m_Polygons[index] = m_Polygons[last];
    m_Sources[index] = m_Sources[last];
    m_Polygons.PopBack();
    m_Sources.PopBack();
}

// Removes polygons that are too thin or wound the wrong way, and closes the gap by collapsing
// their short edges in the whole mesh. Collapsing can leave repeated indices in neighbouring
// polygons, which RemoveDuplicateVertices cleans up afterwards.
void DynamicMesh::RemoveDegeneratePolys()
{
    const float tt = m_Tolerance * m_Tolerance;
    const float limit = (0.01f * m_Tolerance) * (0.01f * m_Tolerance);
    for (int i = 0; i < PolygonCount();)
    {
        const Poly& poly = m_Polygons[i];
        const int m = poly.vertCount;
        if (m >= 3)
        {
            const Vector3f& p0 = m_Vertices[poly.verts[0]];
            float area = 0.0f, spread = 0.0f;
            for (int k = 1; k + 1 < m; ++k)
                area += Turn(p0, m_Vertices[poly.verts[k]], m_Vertices[poly.verts[k + 1]]);
            for (int k = 1; k < m; ++k)
                spread = std::fmax(spread, SqrMagnitude(m_Vertices[poly.verts[k]] - p0));
            // Compares the doubled area with the extent without a square root. With tolerance 0.1
            // and a farthest vertex 10 away, the doubled area has to exceed 0.001 * 10 = 0.01.
            if (area > 0.0f && area * area > limit * spread)
            {
                ++i;
                continue;
            }
        }
        // Works on copies, because the replacement loop below also rewrites the indices of this
        // polygon.
        uint16_t entries[6];
        float lengths[6];
        int size = m;
        for (int k = 0; k < m; ++k)
        {
            entries[k] = poly.verts[k];
            lengths[k] = SqrMagnitude(m_Vertices[poly.verts[(k + 1) % m]] - m_Vertices[poly.verts[k]]);
        }
        while (size > 2)
        {
            int shortest = 0;
            for (int k = 1; k < size; ++k)
                if (lengths[k] < lengths[shortest])
                    shortest = k;
            if (lengths[shortest] > tt)
                break;
            const uint16_t a = entries[shortest];
            const uint16_t b = entries[(shortest + 1) % size];
            if (a != b)
                for (Poly& other : m_Polygons)
                    for (int k = 0; k < other.vertCount; ++k)
                        if (other.verts[k] == a)
                            other.verts[k] = b;
            for (int k = shortest; k + 1 < size; ++k)
            {
                entries[k] = entries[k + 1];
                lengths[k] = lengths[k + 1];
            }
            --size;
        }
        RemovePolygonAt(i);
    }
}

// Drops repeated neighbours in the index ring, including last against first: 5, 7, 7, 9 becomes 5,
// 7, 9. The position is not advanced after a removal, so longer runs vanish too. Polygons left
// with fewer than three vertices are removed.
void DynamicMesh::RemoveDuplicateVertices()
{
    for (int i = 0; i < PolygonCount();)
    {
        Poly& poly = m_Polygons[i];
        int m = poly.vertCount;
        for (int l = 0; l < m;)
        {
            const int next = (l + 1) % m;
            if (poly.verts[l] != poly.verts[next])
            {
                ++l;
                continue;
            }
            for (int k = next; k + 1 < m; ++k)
                poly.verts[k] = poly.verts[k + 1];
            --m;
        }
        poly.vertCount = static_cast<uint8_t>(m);
        if (m < 3)
            RemovePolygonAt(i);
        else
            ++i;
    }
}

// Keeps only referenced vertices, numbered in order of first use. Buckets and chain still hold the
// old numbers, so FindOrAddVertex must not be called after this.
void DynamicMesh::CompactVertices()
{
    DynamicArray<int32_t> remap(kMemAI);
    remap.Resize(m_Vertices.size());
    for (size_t i = 0; i < remap.size(); ++i)
        remap[i] = -1;
    DynamicArray<Vector3f> compacted(kMemAI);
    for (Poly& poly : m_Polygons)
        for (int k = 0; k < poly.vertCount; ++k)
        {
            int32_t& target = remap[poly.verts[k]];
            if (target < 0)
            {
                target = static_cast<int32_t>(compacted.size());
                compacted.PushBack(m_Vertices[poly.verts[k]]);
            }
            poly.verts[k] = static_cast<uint16_t>(target);
        }
    m_Vertices = compacted;
}

// Finds neighbours by matching edges with equal vertex indices. The first pass records edges
// running from lower to higher index, the second looks for the opposite direction, so both
// polygons need the same winding. `first` and `next` form a list of edges per lower vertex.
void DynamicMesh::ConnectPolys()
{
    struct Edge
    {
        uint16_t vert[2];
        uint16_t poly[2];
        uint16_t edge[2];
    };
    const size_t polyCount = m_Polygons.size();
    DynamicArray<Edge> edges(kMemAI);
    DynamicArray<int32_t> next(kMemAI);
    DynamicArray<int32_t> first(kMemAI);
    first.Resize(m_Vertices.size());
    for (size_t i = 0; i < first.size(); ++i)
        first[i] = -1;
    edges.Reserve(polyCount * 6);
    for (size_t j = 0; j < polyCount; ++j)
    {
        Poly& poly = m_Polygons[j];
        for (int k = 0; k < 6; ++k)
            poly.neighbours[k] = 0;
        for (int k = 0, prev = poly.vertCount - 1; k < poly.vertCount; prev = k++)
            if (poly.verts[prev] < poly.verts[k])
            {
                Edge e = {{poly.verts[prev], poly.verts[k]}, {static_cast<uint16_t>(j), 0xFFFF},
                          {static_cast<uint16_t>(prev), 0xFFFF}};
                next.PushBack(first[poly.verts[prev]]);
                first[poly.verts[prev]] = static_cast<int32_t>(edges.size());
                edges.PushBack(e);
            }
    }
    for (size_t j = 0; j < polyCount; ++j)
    {
        const Poly& poly = m_Polygons[j];
        for (int k = 0, prev = poly.vertCount - 1; k < poly.vertCount; prev = k++)
        {
            if (!(poly.verts[k] < poly.verts[prev]))
                continue;
            for (int32_t e = first[poly.verts[k]]; e >= 0; e = next[e])
                if (edges[e].vert[0] == poly.verts[k] && edges[e].vert[1] == poly.verts[prev])
                {
                    edges[e].poly[1] = static_cast<uint16_t>(j);
                    edges[e].edge[1] = static_cast<uint16_t>(prev);
                    break;
                }
        }
    }
    for (const Edge& e : edges)
    {
        // No polygon runs along the other side, so the neighbour entry stays 0. Real neighbours
        // are stored plus one: if polygons 0 and 3 share an edge, they get 4 and 1.
        if (e.edge[1] == 0xFFFF)
            continue;
        m_Polygons[e.poly[0]].neighbours[e.edge[0]] = static_cast<uint16_t>(e.poly[1] + 1);
        m_Polygons[e.poly[1]].neighbours[e.edge[1]] = static_cast<uint16_t>(e.poly[0] + 1);
    }
}

// The order matters: collapsing creates the duplicates removed next, both leave vertices unused,
// and linking needs final polygon and vertex numbers.
void DynamicMesh::FinalizeMesh()
{
    RemoveDegeneratePolys();
    RemoveDuplicateVertices();
    CompactVertices();
    ConnectPolys();
}
