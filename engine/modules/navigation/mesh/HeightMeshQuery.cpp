/*
 * Finds the highest surface below a point by testing a thin square column against triangle meshes
 * and by asking the terrain manager for heights. `SnapHeight` raises the point by the vertical
 * offset, runs the mesh and terrain searches separately and keeps the nearer result. Both searches
 * walk the same list of sources, which holds only pointers to the registered lists, so a handle
 * has to be removed before its lists go away. `Setup` supplies the offset and the column's
 * half-width.
 */
#include "engine/modules/navigation/mesh/HeightMeshQuery.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Interfaces/ITerrainManager.h"
#include "engine/core/Objects/Object.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Keeps the part of the polygon where normal . v + offset >= 0; returns the new count.
int ClipToHalfSpace(const Vector3f* in, int n, const Vector3f& normal, float offset, Vector3f* out)
{
    float d[8];
    for (int i = 0; i < n; ++i)
        d[i] = Dot(normal, in[i]) + offset;
    int m = 0;
    // `j` trails `i` by one vertex and starts at the last, so the closing edge is cut too.
    for (int i = 0, j = n - 1; i < n; j = i++)
    {
        const bool insidePrev = d[j] >= 0.0f;
        const bool insideCur = d[i] >= 0.0f;
        // The two distances lie on different sides of zero, so the divisor cannot be zero. With
        // d[j] = 3 and d[i] = -1 the cut lies 3/4 of the way from `in[j]` to `in[i]`. It is
        // written before `in[i]` to keep the vertices in order.
        if (insidePrev != insideCur)
            out[m++] = in[j] + (in[i] - in[j]) * (d[j] / (d[j] - d[i]));
        if (insideCur)
            out[m++] = in[i];
    }
    return m;
}

// Clips the triangle to the column of half-width `r` around `q` in x and z and returns the
// greatest height left. That is not the height at the centre: on a 45 degree slope along x with
// `r` = 0.1 the result is 0.1 higher. The height of `q` plays no part here.
bool TriangleColumnTop(const Vector3f& a, const Vector3f& b, const Vector3f& c, const Vector3f& q, float r, float& top)
{
    // A triangle gains at most one vertex per cut: 3 + 4.
    Vector3f bufferA[8] = {a, b, c};
    Vector3f bufferB[8];
    Vector3f* in = bufferA;
    Vector3f* out = bufferB;
    int n = 3;
    const Vector3f normals[4] = {Vector3f(1, 0, 0), Vector3f(-1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, 0, -1)};
    // With q.x = 5 and r = 0.5 the first two planes keep x >= 4.5 and x <= 5.5; the other two do
    // the same for z.
    const float offsets[4] = {-(q.x - r), q.x + r, -(q.z - r), q.z + r};
    for (int k = 0; k < 4; ++k)
    {
        n = ClipToHalfSpace(in, n, normals[k], offsets[k], out);
        if (n < 3)
            return false;
        // Each cut reads the previous cut's output, so after the loop `in` holds the final
        // polygon.
        Vector3f* swap = in;
        in = out;
        out = swap;
    }
    // A flat convex polygon has its highest point at a vertex, so checking the vertices is enough.
    top = in[0].y;
    for (int i = 1; i < n; ++i)
        if (in[i].y > top)
            top = in[i].y;
    return true;
}

// Besides the overlap in x and z, this rejects boxes wholly below the best height so far and boxes
// wholly above `q`. As `best` rises during a search, more boxes are skipped.
bool ColumnOverlaps(const Vector3f& q, float r, float best, const Vector3f& min, const Vector3f& max)
{
    return q.x - r <= max.x && q.x + r >= min.x && q.z - r <= max.z && q.z + r >= min.z && best <= max.y &&
           q.y >= min.y;
}
} // namespace

HeightMeshQuery::HeightMeshQuery() : m_Sources(kMemAI), m_VerticalOffset(0.0f), m_Tolerance(0.0f) {}

HeightMeshQuery::~HeightMeshQuery() = default;

void HeightMeshQuery::Setup(float verticalOffset, float tolerance)
{
    m_VerticalOffset = verticalOffset;
    // The floor keeps the column from having zero width; a NaN tolerance also ends up as 0.001.
    m_Tolerance = tolerance > 0.001f ? tolerance : 0.001f;
}

void HeightMeshQuery::AddSources(int32_t handle, const HeightMeshData* meshes, size_t meshCount,
                                 const HeightmapData* terrains, size_t terrainCount)
{
    if (meshCount == 0 && terrainCount == 0)
        return;
    const Source source = {handle, meshes, meshCount, terrains, terrainCount};
    size_t at = 0;
    while (at < m_Sources.size() && m_Sources[at].handle < handle)
        ++at;
    if (at < m_Sources.size() && m_Sources[at].handle == handle)
    {
        m_Sources[at] = source;
        return;
    }
    // The push only makes room; the shift then overwrites the last slot. Adding 4 to handles 2, 5,
    // 9 gives 2, 5, 9, 4, then 2, 5, 5, 9, and finally 2, 4, 5, 9.
    m_Sources.PushBack(source);
    for (size_t i = m_Sources.size() - 1; i > at; --i)
        m_Sources[i] = m_Sources[i - 1];
    m_Sources[at] = source;
}

// Closes the gap by shifting, which keeps the handles ascending. Handles are unique, so the first
// match ends the search; an unknown handle changes nothing.
void HeightMeshQuery::RemoveSources(int32_t handle)
{
    for (size_t i = 0; i < m_Sources.size(); ++i)
        if (m_Sources[i].handle == handle)
        {
            for (size_t k = i + 1; k < m_Sources.size(); ++k)
                m_Sources[k - 1] = m_Sources[k];
            m_Sources.PopBack();
            return;
        }
}

// Returns the greatest triangle top strictly below `q.y` over all sources; `outHeight` is left
// alone when there is none.
bool HeightMeshQuery::MeshHeightBelow(const Vector3f& q, float& outHeight) const
{
    const float r = m_Tolerance;
    float best = -std::numeric_limits<float>::infinity();
    auto testTriangle = [&](const HeightMeshData& mesh, int64_t tri) {
        const size_t base = static_cast<size_t>(tri) * 3;
        if (tri < 0 || base + 2 >= mesh.m_Indices.size())
            return;
        const size_t vertexCount = mesh.m_Vertices.size();
        const int32_t i0 = mesh.m_Indices[base], i1 = mesh.m_Indices[base + 1], i2 = mesh.m_Indices[base + 2];
        // Indices come from asset data: one beyond the vertices skips the triangle.
        if (i0 < 0 || i1 < 0 || i2 < 0 || static_cast<size_t>(i0) >= vertexCount ||
            static_cast<size_t>(i1) >= vertexCount || static_cast<size_t>(i2) >= vertexCount)
            return;
        float top;
        if (TriangleColumnTop(mesh.m_Vertices[i0], mesh.m_Vertices[i1], mesh.m_Vertices[i2], q, r, top) && best < top &&
            top < q.y)
            best = top;
    };
    for (const Source& source : m_Sources)
    {
        for (size_t m = 0; m < source.meshCount; ++m)
        {
            const HeightMeshData& mesh = source.meshes[m];
            if (!ColumnOverlaps(q, r, best, mesh.m_Bounds.GetMin(), mesh.m_Bounds.GetMax()))
                continue;
            const size_t nodeCount = mesh.m_Nodes.size();
            // Without a tree every triangle is tested.
            if (nodeCount == 0)
            {
                const int64_t triangles = static_cast<int64_t>(mesh.m_Indices.size() / 3);
                for (int64_t t = 0; t < triangles; ++t)
                    testTriangle(mesh, t);
                continue;
            }
            // Walks the tree without a stack. A leaf or an overlapping node leads to the next
            // index, while a missed internal node jumps over its subtree: at index 2 with `i` = -5
            // the walk continues at 7. Internal nodes have a negative `i`, so each step moves
            // forward.
            size_t index = 0;
            while (index < nodeCount)
            {
                const HeightMeshBVNode& node = mesh.m_Nodes[index];
                const bool overlap = ColumnOverlaps(q, r, best, node.min, node.max);
                const bool leaf = node.i >= 0;
                if (leaf && overlap)
                {
                    const int64_t triangles = static_cast<int64_t>(mesh.m_Indices.size() / 3);
                    // The sum is taken in 64 bits so that large node values cannot overflow, then
                    // cut to the triangles present.
                    const int64_t last = std::min<int64_t>(static_cast<int64_t>(node.i) + node.n, triangles);
                    for (int64_t t = node.i; t < last; ++t)
                        testTriangle(mesh, t);
                }
                if (leaf || overlap)
                    ++index;
                else
                    index += static_cast<size_t>(-static_cast<int64_t>(node.i));
            }
        }
    }
    if (best == -std::numeric_limits<float>::infinity())
        return false;
    outHeight = best;
    return true;
}

bool HeightMeshQuery::TerrainHeightBelow(const Vector3f& q, float& outHeight) const
{
    ITerrainManager* terrain = GetITerrainManager();
    if (terrain == nullptr || m_Sources.size() == 0)
        return false;
    float best = -std::numeric_limits<float>::infinity();
    for (const Source& source : m_Sources)
        for (size_t t = 0; t < source.terrainCount; ++t)
        {
            const HeightmapData& entry = source.terrains[t];
            // The terrain data is looked up by its ID on each query, so no pointer to it is kept
            // between calls.
            const Nuvra::Object* data = entry.terrainData != 0 ? Nuvra::Object::IDToPointer(entry.terrainData) : nullptr;
            float h;
            if (terrain->TerrainHeightAt(data, entry.position, q, h) && best < h && h < q.y)
                best = h;
        }
    if (best == -std::numeric_limits<float>::infinity())
        return false;
    outHeight = best;
    return true;
}

bool HeightMeshQuery::SnapHeight(Vector3f& position) const
{
    if (m_Sources.size() == 0)
        return false;
    // Searching from above lets a surface slightly higher than the position be found: at height 10
    // with an offset of 0.5, ground at 10.3 is accepted.
    const Vector3f q(position.x, position.y + m_VerticalOffset, position.z);
    float mesh = 0.0f, terrain = 0.0f;
    const bool foundMesh = MeshHeightBelow(q, mesh);
    const bool foundTerrain = TerrainHeightBelow(q, terrain);
    // Both heights lie below `q`, so the nearer one is the higher one; a tie goes to the terrain.
    if (foundMesh && foundTerrain)
        position.y = std::fabs(q.y - terrain) <= std::fabs(q.y - mesh) ? terrain : mesh;
    else if (foundMesh)
        position.y = mesh;
    else if (foundTerrain)
        position.y = terrain;
    else
        return false;
    return true;
}
