/*
 * Rebuilds one tile's data block with the given shapes cut out of its polygons. The shapes' hulls
 * are gathered in one list and DynamicMesh clips the baked polygons by them in a single call;
 * vertices of cut polygons then take their height from the detail surface, and ClipDetailMeshes
 * trims the detail triangles to match. A counting pass sizes the output and a writing pass fills
 * it. Geometry is tile-local while it is cut and goes back to world space by adding the centre.
 * Polygons in state 1 get new detail, the others copy what was baked.
 */
#include "engine/modules/navigation/mesh/carving/CarvedTileBuilder.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/modules/navigation/mesh/NavGeometry.h"
#include "engine/modules/navigation/mesh/NavMesh.h"
#include "engine/modules/navigation/mesh/carving/DetailMesh.h"
#include "engine/modules/navigation/mesh/carving/DynamicMesh.h"
#include "engine/modules/navigation/mesh/carving/TileView.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Returns a side code for an edge within 0.01 of the tile's border, or 0 for an inner edge. The
// direction test follows the polygon winding: on the maximum x side z must fall, so with bmax[0] =
// 10 an edge at x = 10 from z = 4 to z = 2 gives 0x8000.
uint16_t BorderMarker(const Vector3f& a, const Vector3f& b, const float* bmin, const float* bmax)
{
    auto near = [](float u, float v) { return std::fabs(u - v) < 0.01f; };
    if (b.z < a.z && near(a.x, bmax[0]) && near(b.x, bmax[0]))
        return 0x8000;
    if (b.x > a.x && near(a.z, bmax[2]) && near(b.z, bmax[2]))
        return 0x8002;
    if (b.z > a.z && near(a.x, bmin[0]) && near(b.x, bmin[0]))
        return 0x8004;
    if (b.x < a.x && near(a.z, bmin[2]) && near(b.z, bmin[2]))
        return 0x8006;
    return 0;
}

float SegmentDistanceSq2D(const Vector3f& p, const Vector3f& a, const Vector3f& b)
{
    const float pf[3] = {p.x, p.y, p.z}, af[3] = {a.x, a.y, a.z}, bf[3] = {b.x, b.y, b.z};
    float t;
    return distanceToSegmentSq2D(pf, af, bf, t);
}
} // namespace

int BuildCarvedTile(uint8_t** outData, int32_t* outSize, const uint8_t* bakedData, int32_t bakedSize, int shapeCount,
                    const ObstacleCarveShape* shapes, float H, float r, float tileSize)
{
    *outData = nullptr;
    *outSize = 0;
    // The outputs are already null and zero, so the early returns leave the caller nothing to
    // free.
    if (shapeCount <= 0)
        return kCarvedTileUnchanged;
    // The baked block comes from asset data: its layout and indices are checked before use.
    if (!dtTileDataValid(bakedData, bakedSize))
        return kCarvedTileInvalid;
    const TileView tile(bakedData);
    const dtTileHeader& header = *tile.header;
    const Vector3f center((header.bmin[0] + header.bmax[0]) * 0.5f, (header.bmin[1] + header.bmax[1]) * 0.5f,
                          (header.bmin[2] + header.bmax[2]) * 0.5f);

    DetailMesh detail;
    detail.Build(header, bakedData, center);

    std::vector<DynamicMesh::DetailHull> hulls;
    DynamicArray<Plane> planes(kMemAI);
    for (int s = 0; s < shapeCount; ++s)
    {
        const ObstacleCarveShape& shape = shapes[s];
        bool built = false;
        if (shape.kind == kCarveBox)
            built = BuildBoxCarvePoints(planes, shape, center, H, r);
        else if (shape.kind == kCarveCapsule)
            built = BuildCapsuleCarvePoints(planes, shape, center, H, r);
        // A shape of another kind, or one without a usable outline, is skipped and the remaining
        // shapes still cut.
        if (!built)
            continue;
        Vector3f boxMin = shape.bounds.m_Min - center;
        Vector3f boxMax = shape.bounds.m_Max - center;
        // The hull is wider than the shape because its outline was grown. A mitered corner moves
        // by at most about 1.4143 r, reached at a right angle, which 1.415 r covers. The top is
        // not raised, since H extends the hull downward only.
        boxMin.x -= 1.415f * r;
        boxMin.z -= 1.415f * r;
        boxMax.x += 1.415f * r;
        boxMax.z += 1.415f * r;
        boxMin.y -= 1.415f * H;
        BuildDetailHulls(hulls, planes, boxMin, boxMax, detail, bakedData);
    }

    // The factor is 1/16384, so the tolerance follows the tile size: a tile of 32 units gives
    // about 0.002.
    const float t = tileSize * 0.000061035156f;
    DynamicMesh mesh(t);
    mesh.Reserve(header.vertCount, header.polyCount);
    // Vertices go in first and in baked order, because the polygons name them by baked index. Each
    // polygon also passes its own index, which GetSource gives back later.
    for (int32_t v = 0; v < header.vertCount; ++v)
        mesh.AddVertex(Vector3f(tile.verts[v * 3], tile.verts[v * 3 + 1], tile.verts[v * 3 + 2]) - center);
    for (int32_t p = 0; p < header.polyCount; ++p)
        mesh.AddPolygon(tile.polys[p].verts, tile.polys[p].vertCount, p);
    if (!mesh.ClipPolys(hulls.data(), static_cast<int>(hulls.size())))
        return kCarvedTileUnchanged;

    // Holds, for each vertex of a state 1 polygon, the baked polygon whose detail surface supplies
    // its height; -1 leaves the vertex alone. A vertex shared by several such polygons takes the
    // source of the last one.
    std::vector<int32_t> vertexSource(static_cast<size_t>(mesh.VertexCount()), -1);
    for (int p = 0; p < mesh.PolygonCount(); ++p)
    {
        const DynamicMesh::Poly& poly = mesh.GetPolygon(p);
        if (poly.state == 1)
            for (int k = 0; k < poly.vertCount; ++k)
                vertexSource[poly.verts[k]] = mesh.GetSource(p);
    }
    for (int v = 0; v < mesh.VertexCount(); ++v)
    {
        if (vertexSource[v] < 0)
            continue;
        Vector3f position = mesh.GetVertex(v);
        // The vertex keeps its present height if the query reports no detail triangle near it.
        position.y = PickDetailPolyHeight(detail, vertexSource[v], position);
        mesh.SetVertex(v, position);
    }
    mesh.FinalizeMesh();

    DynamicArray<ClippedDetailMesh*> clipped(kMemAI);
    ClipDetailMeshes(clipped, mesh, detail, header, center, t);

    // Counts are taken after FinalizeMesh. clipped is indexed by the same polygon numbers, so the
    // mesh must not change from here on.
    const int P = mesh.PolygonCount();
    const int V = mesh.VertexCount();
    int64_t E = 0, T = 0;
    // Has to add up exactly what the writing loop emits, branch for branch, or detail data would
    // run past its section. The sums are 64-bit so that the size cannot wrap before it is compared
    // with INT32_MAX.
    for (int p = 0; p < P; ++p)
    {
        const DynamicMesh::Poly& poly = mesh.GetPolygon(p);
        if (poly.state == 1)
        {
            if (clipped[p] != nullptr)
            {
                E += static_cast<int64_t>(clipped[p]->vertices.size());
                T += static_cast<int64_t>(clipped[p]->triangles.size() / 3);
            }
            else
                T += poly.vertCount - 2;
        }
        else if (header.detailRangeCount > 0)
        {
            const dtDetailRange& range = tile.detailRanges[mesh.GetSource(p)];
            E += range.vertCount;
            T += range.triCount;
        }
    }
    // The terms follow the order of the sections: header, vertices, polygons, detail ranges,
    // detail vertices, detail triangles. A single quad written as a fan has V = 4, P = 1, E = 0, T
    // = 2 and takes 72 + 48 + 32 + 12 + 0 + 16 = 180 bytes.
    const int64_t size = 72 + 12 * static_cast<int64_t>(V) + 32 * static_cast<int64_t>(P) +
                         12 * static_cast<int64_t>(P) + 12 * E + 8 * T;
    // A block too large for the 32-bit size is treated like a failed allocation: the output stays
    // null, but the clipped meshes are still released.
    uint8_t* data = size <= INT32_MAX ? static_cast<uint8_t*>(NavAlloc(static_cast<size_t>(size))) : nullptr;
    if (data != nullptr)
    {
        std::memset(data, 0, static_cast<size_t>(size));
        uint8_t* cursor = data + sizeof(dtTileHeader);
        float* verts = reinterpret_cast<float*>(cursor);
        cursor += 12 * V;
        dtTilePoly* polys = reinterpret_cast<dtTilePoly*>(cursor);
        cursor += 32 * P;
        dtDetailRange* ranges = reinterpret_cast<dtDetailRange*>(cursor);
        cursor += 12 * P;
        float* detailVerts = reinterpret_cast<float*>(cursor);
        cursor += 12 * E;
        uint16_t* detailTris = reinterpret_cast<uint16_t*>(cursor);

        for (int v = 0; v < V; ++v)
        {
            const Vector3f world = mesh.GetVertex(v) + center;
            verts[v * 3] = world.x;
            verts[v * 3 + 1] = world.y;
            verts[v * 3 + 2] = world.z;
        }
        for (int p = 0; p < P; ++p)
        {
            const DynamicMesh::Poly& poly = mesh.GetPolygon(p);
            dtTilePoly& out = polys[p];
            const uint8_t area = tile.polys[mesh.GetSource(p)].area;
            for (int k = 0; k < 6; ++k)
            {
                out.verts[k] = poly.verts[k];
                out.neis[k] = poly.neighbours[k];
            }
            // One flag bit per area, with the mask keeping the shift below 32: area 3 gives 8, and
            // area 33 wraps round to 2.
            out.flags = 1u << (area & 31);
            out.area = area;
            out.vertCount = poly.vertCount;
            for (int k = 0; k < poly.vertCount; ++k)
            {
                // Linked edges keep their neighbour; the open ones are tested against the border,
                // in world space because the header's bounds are.
                if (out.neis[k] != 0)
                    continue;
                const Vector3f a = mesh.GetVertex(poly.verts[k]) + center;
                const Vector3f b = mesh.GetVertex(poly.verts[(k + 1) % poly.vertCount]) + center;
                out.neis[k] = BorderMarker(a, b, header.bmin, header.bmax);
            }
        }
        // Running bases into the detail sections: N counts vertices, M counts triangles.
        uint32_t N = 0, M = 0;
        for (int p = 0; p < P; ++p)
        {
            const DynamicMesh::Poly& poly = mesh.GetPolygon(p);
            const int n = poly.vertCount;
            dtDetailRange& range = ranges[p];
            if (poly.state == 1 && clipped[p] != nullptr)
            {
                const ClippedDetailMesh& q = *clipped[p];
                const int qv = static_cast<int>(q.vertices.size());
                const int qt = static_cast<int>(q.triangles.size() / 3);
                range = {N, M, static_cast<uint16_t>(qv), static_cast<uint16_t>(qt)};
                // Bit k is set when the vertex lies within 0.01 horizontally of polygon edge k;
                // 1e-4 is that distance squared. A vertex on a corner carries two bits.
                std::vector<uint32_t> bits(static_cast<size_t>(qv), 0);
                for (int i = 0; i < qv; ++i)
                {
                    const Vector3f& v = q.vertices[i];
                    detailVerts[(N + i) * 3] = v.x;
                    detailVerts[(N + i) * 3 + 1] = v.y;
                    detailVerts[(N + i) * 3 + 2] = v.z;
                    for (int k = 0; k < n; ++k)
                    {
                        // The clipped vertices are already in world space, so the polygon's
                        // corners are moved there for the comparison.
                        const Vector3f a = mesh.GetVertex(poly.verts[k]) + center;
                        const Vector3f b = mesh.GetVertex(poly.verts[(k + 1) % n]) + center;
                        if (SegmentDistanceSq2D(v, a, b) < 1e-4f)
                            bits[i] |= 1u << k;
                    }
                }
                for (int i = 0; i < qt; ++i)
                {
                    const uint16_t i0 = q.triangles[i * 3], i1 = q.triangles[i * 3 + 1], i2 = q.triangles[i * 3 + 2];
                    // A triangle edge counts as part of the outline when both its ends share a
                    // polygon edge: masks 3 and 2 have bit 1 in common. The three edges use the
                    // values 1, 4 and 16.
                    uint16_t flags = 0;
                    if (bits[i0] & bits[i1])
                        flags |= 1;
                    if (bits[i1] & bits[i2])
                        flags |= 4;
                    if (bits[i2] & bits[i0])
                        flags |= 16;
                    uint16_t* tri = &detailTris[(M + i) * 4];
                    // Triangle indices count the polygon's n corners first and its detail vertices
                    // after them, so clipped vertex 0 of a quad is written as 4.
                    tri[0] = static_cast<uint16_t>(n + i0);
                    tri[1] = static_cast<uint16_t>(n + i1);
                    tri[2] = static_cast<uint16_t>(n + i2);
                    tri[3] = flags;
                }
            }
            else if (poly.state == 1)
            {
                range = {0, M, 0, static_cast<uint16_t>(n - 2)};
                for (int k = 0; k + 2 < n; ++k)
                {
                    uint16_t* tri = &detailTris[(M + k) * 4];
                    tri[0] = 0;
                    tri[1] = static_cast<uint16_t>(k + 1);
                    tri[2] = static_cast<uint16_t>(k + 2);
                    // In a fan around corner 0 the middle edge is on the outline every time, the
                    // first edge just for the first triangle and the last edge just for the final
                    // one. A pentagon gives 5, 4, 20; a lone triangle has all three, 1 + 4 + 16 =
                    // 21.
                    tri[3] = n == 3 ? 21 : k == 0 ? 5 : k == n - 3 ? 20 : 4;
                }
            }
            else if (header.detailRangeCount > 0)
            {
                const dtDetailRange& baked = tile.detailRanges[mesh.GetSource(p)];
                range = {N, M, baked.vertCount, baked.triCount};
                // Triangle indices are relative to their polygon, so both arrays can be copied as
                // they are and only the bases in range change.
                std::memcpy(&detailVerts[N * 3], &tile.detailVerts[baked.vertBase * 3], 12 * baked.vertCount);
                std::memcpy(&detailTris[M * 4], &tile.detailTris[baked.triBase * 4], 8 * baked.triCount);
            }
            else
                range = {N, M, 0, 0};
            N += range.vertCount;
            M += range.triCount;
        }
        // Everything but the counts carries over. The block reserves no space for tree nodes,
        // hence the zero bvNodeCount, and each polygon has a range even if the baked tile had
        // none.
        dtTileHeader out = header;
        out.polyCount = P;
        out.vertCount = V;
        out.detailRangeCount = P;
        out.detailVertCount = static_cast<int32_t>(E);
        out.detailTriCount = static_cast<int32_t>(T);
        out.bvNodeCount = 0;
        std::memcpy(data, &out, sizeof(out));
        *outData = data;
        *outSize = static_cast<int32_t>(size);
    }
    // ClipDetailMeshes left these to be freed here; null entries are accepted.
    for (ClippedDetailMesh* q : clipped)
        DeleteClippedDetailMesh(q);
    return kCarvedTileBuilt;
}
