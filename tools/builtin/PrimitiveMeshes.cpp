/*
 * Builds each mesh in local lists of positions, normals, texture coordinates and 16-bit indices,
 * then passes them to one fill step that sets the bounds last. The capsule and the plane are
 * vertex grids and share one cell triangulator. The two round light volumes start from the same
 * 12-vertex solid and share a pass that settles winding and size, while the cube and the pyramid
 * list their own triangles. Front faces have the cross product of their first two edges pointing
 * outward, and nothing is kept between calls.
 */
#include "tools/builtin/PrimitiveMeshes.h"

#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/mesh/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace
{
// The three vertex lists run in parallel: entry i of each belongs to vertex i, and the indices
// point into all of them.
void Fill(Mesh& mesh, const std::vector<Vector3f>& positions, const std::vector<Vector3f>& normals,
          const std::vector<Vector2f>& uvs, const std::vector<uint16_t>& indices)
{
    mesh.SetVertices(positions.data(), uint32_t(positions.size()));
    mesh.SetNormals(normals.data(), uint32_t(normals.size()));
    mesh.SetUv(0, uvs.data(), uint32_t(uvs.size()));
    mesh.SetSubMeshIndices16(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles);
    // Comes last, so that the bounds cover the positions just set.
    mesh.RecalculateBounds();
}

// Two triangles for each cell of a grid of `rows` x `columns` cells whose vertices run in rows of
// columns + 1: a cell's corners a (its row and column), b (the next column), c (the next row) and
// d (both) as (a, c, d) and (a, d, b).
void AddGridCells(std::vector<uint16_t>& indices, int rows, int columns)
{
    // With 2 columns a row holds 3 vertices, so the first cell has a = 0, b = 1, c = 3, d = 4 and
    // gives 0, 3, 4, 0, 4, 1.
    const int row = columns + 1;
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < columns; ++k)
        {
            // Indices are cut to 16 bits, so a caller's grid may hold at most 65536 vertices.
            const uint16_t a = uint16_t(r * row + k);
            const uint16_t b = uint16_t(a + 1);
            const uint16_t c = uint16_t(a + row);
            const uint16_t d = uint16_t(c + 1);
            for (uint16_t i : {a, c, d, a, d, b})
                indices.push_back(i);
        }
}
} // namespace

void BuildCubeMesh(Mesh& mesh)
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<uint16_t> indices;
    for (int face = 0; face < 6; ++face)
    {
        // Even faces lie on the positive side of their axis, odd ones on the negative: face 3
        // gives axis 1 and side -0.5, the -y face, with vertices 12 to 15. Corners are not shared
        // between faces, so that each face keeps its own flat normal.
        const float side = face % 2 == 0 ? 0.5f : -0.5f;
        const int axis = face / 2;
        float n[3] = {0, 0, 0};
        n[axis] = side * 2.0f;
        for (int k = 0; k < 4; ++k)
        {
            float v[3];
            v[axis] = side;
            // The corners go round the square as (-, -), (+, -), (+, +), (-, +) on the two axes
            // after `axis`, taken cyclically.
            v[(axis + 1) % 3] = (k == 1 || k == 2) ? 0.5f : -0.5f;
            v[(axis + 2) % 3] = k >= 2 ? 0.5f : -0.5f;
            positions.emplace_back(v[0], v[1], v[2]);
            normals.emplace_back(n[0], n[1], n[2]);
            uvs.emplace_back(k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f);
        }
        // Clockwise seen from outside, the engine's front faces.
        const int order[2][6] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
        // The same corner walk turns the other way seen from outside on a negative face, so its
        // triangles swap their last two corners.
        for (int i : order[side > 0 ? 0 : 1])
            indices.push_back(uint16_t(face * 4 + i));
    }
    Fill(mesh, positions, normals, uvs, indices);
}

void BuildCapsuleMesh(Mesh& mesh, float radius, float height, int segments, int rings)
{
    // Three segments are the fewest that enclose a volume, and at least one ring keeps the angle's
    // division from being by zero. The radius is clamped before the height because the height's
    // minimum depends on it; at that minimum the capsule is a sphere.
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    radius = std::max(radius, 0.0f);
    height = std::max(height, 2.0f * radius);
    constexpr float kPi = 3.14159265358979f;
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<uint16_t> indices;
    // The profile from the foot's pole up to the crown's: the lower hemisphere about y = radius,
    // the upper about y = height - radius.
    const int profile = 2 * (rings + 1);
    for (int p = 0; p < profile; ++p)
    {
        const bool upper = p > rings;
        const int step = upper ? p - rings - 1 : p;
        // Runs from -90 degrees to 0 in the lower half and from 0 to 90 in the upper. With 2 rings
        // the six rows are at -90, -45, 0, 0, 45 and 90: the equator comes twice, at two heights,
        // and the cells between those rows form the cylinder wall.
        const float angle = (upper ? float(step) / float(rings) : float(step) / float(rings) - 1.0f) * 0.5f * kPi;
        const float ny = std::sin(angle);
        const float ring = std::cos(angle);
        const float centre = upper ? height - radius : radius;
        // One column more than there are segments: the last repeats the first's position with u =
        // 1, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s)
        {
            const float around = 2.0f * kPi * float(s) / float(segments);
            const float nx = ring * std::cos(around);
            const float nz = ring * std::sin(around);
            positions.emplace_back(radius * nx, centre + radius * ny, radius * nz);
            normals.emplace_back(nx, ny, nz);
            uvs.emplace_back(float(s) / float(segments), float(p) / float(profile - 1));
        }
    }
    // Clockwise seen from outside.
    AddGridCells(indices, profile - 1, segments);
    Fill(mesh, positions, normals, uvs, indices);
}

void BuildPlaneMesh(Mesh& mesh, float size, int cells)
{
    // Keeps the divisions below from being by zero. At the other end, 255 cells give 256 x 256 =
    // 65536 vertices, the most 16-bit indices can reach.
    if (cells < 1)
        cells = 1;
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<uint16_t> indices;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
        {
            const float u = float(x) / float(cells);
            const float v = float(z) / float(cells);
            positions.emplace_back((u - 0.5f) * size, 0.0f, (v - 0.5f) * size);
            normals.emplace_back(0.0f, 1.0f, 0.0f);
            uvs.emplace_back(u, v);
        }
    // Clockwise seen from above.
    AddGridCells(indices, cells, cells);
    Fill(mesh, positions, normals, uvs, indices);
}

namespace
{
// Triangles turned so that the cross product of their edges points away from the origin (the
// engine's front faces seen from outside), positions scaled so that every face plane lies at
// least `inradius` from the origin, normals pointing out of the origin.
void FillVolume(Mesh& mesh, std::vector<Vector3f> positions, std::vector<uint16_t> indices, float inradius)
{
    float nearest = 1e30f;
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        const Vector3f& a = positions[indices[t]];
        const Vector3f& b = positions[indices[t + 1]];
        const Vector3f& c = positions[indices[t + 2]];
        Vector3f n = Cross(b - a, c - a);
        // The sum of the corners is three times the triangle's centre; only the sign matters, so
        // it is not divided.
        if (Dot(n, a + b + c) < 0.0f)
        {
            std::swap(indices[t + 1], indices[t + 2]);
            n = -n;
        }
        const float length = Magnitude(n);
        // The distance from the origin to the triangle's plane. Triangles without area have no
        // plane and are passed over.
        if (length > 0.0f)
            nearest = std::min(nearest, Dot(n, a) / length);
    }
    // The icosahedron's corners arrive at distance 1 with its faces at about 0.795, so an inradius
    // of 1 scales it by about 1.26. Without a usable distance the size stays as it is.
    const float scale = nearest > 0.0f && nearest < 1e30f ? inradius / nearest : 1.0f;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs(positions.size(), Vector2f(0.0f, 0.0f));
    for (Vector3f& p : positions)
    {
        const float length = Magnitude(p);
        normals.push_back(length > 0.0f ? p / length : Vector3f(0.0f, 0.0f, 1.0f));
        p = p * scale;
    }
    Fill(mesh, positions, normals, uvs, indices);
}

void Icosahedron(std::vector<Vector3f>& positions, std::vector<uint16_t>& indices)
{
    // The golden ratio, which makes all 20 triangles equilateral.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const float v[12][3] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                            {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (const auto& p : v)
        positions.push_back(Normalize(Vector3f(p[0], p[1], p[2])));
    // The winding of these triangles need not be consistent, because `FillVolume` turns each one
    // as required.
    const uint16_t f[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                               {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                               {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (const auto& tri : f)
        indices.insert(indices.end(), {tri[0], tri[1], tri[2]});
}
} // namespace

void BuildIcosahedronMesh(Mesh& mesh)
{
    std::vector<Vector3f> positions;
    std::vector<uint16_t> indices;
    Icosahedron(positions, indices);
    // Here the corners end up outside the unit sphere and the faces touch it from outside.
    FillVolume(mesh, positions, indices, 1.0f);
}

void BuildIcosphereMesh(Mesh& mesh)
{
    std::vector<Vector3f> positions;
    std::vector<uint16_t> indices;
    Icosahedron(positions, indices);
    // Two subdivisions, each edge's midpoint pushed out to the unit sphere.
    for (int level = 0; level < 2; ++level)
    {
        std::vector<uint16_t> next;
        std::map<std::pair<uint16_t, uint16_t>, uint16_t> midpoints;
        // Returns the vertex halfway along an edge, making it on first use. The key is the sorted
        // pair, so the two triangles sharing an edge, which may name it as (5, 11) and (11, 5),
        // get the same vertex. The counts thus go from 12 vertices and 20 triangles to 42 and 80,
        // then 162 and 320.
        auto midpoint = [&](uint16_t a, uint16_t b) {
            const auto key = std::make_pair(std::min(a, b), std::max(a, b));
            const auto found = midpoints.find(key);
            if (found != midpoints.end())
                return found->second;
            positions.push_back(Normalize(positions[a] + positions[b]));
            const uint16_t index = uint16_t(positions.size() - 1);
            midpoints.emplace(key, index);
            return index;
        };
        for (size_t t = 0; t + 2 < indices.size(); t += 3)
        {
            const uint16_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
            const uint16_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            // Three corner triangles and the middle one, each wound like the triangle they
            // replace.
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        indices.swap(next);
    }
    FillVolume(mesh, positions, indices, 1.0f);
}

void BuildPyramidMesh(Mesh& mesh)
{
    // Apex at the origin, the square base at z = 1 with corners at x, y = +-1.
    const std::vector<Vector3f> positions = {Vector3f(0, 0, 0), Vector3f(-1, -1, 1), Vector3f(1, -1, 1),
                                             Vector3f(1, 1, 1), Vector3f(-1, 1, 1)};
    std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 3, 2, 1, 4, 3};
    // Turned by the base's centre, not the apex: every face must point away from inside.
    const Vector3f centre(0.0f, 0.0f, 0.75f);
    // The four sides meet at the origin, so their planes pass through it and `FillVolume`'s test
    // would give 0 for them. The test point used here lies inside, on the axis. For the side 0, 1,
    // 2 the cross product is (0, 2, 2) and the dot product -1.5, so it becomes 0, 2, 1.
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        const Vector3f& a = positions[indices[t]];
        const Vector3f n = Cross(positions[indices[t + 1]] - a, positions[indices[t + 2]] - a);
        if (Dot(n, (a + positions[indices[t + 1]] + positions[indices[t + 2]]) * (1.0f / 3.0f) - centre) < 0.0f)
            std::swap(indices[t + 1], indices[t + 2]);
    }
    std::vector<Vector3f> normals;
    // The apex has no direction from the origin, so it gets -z, pointing away from the base.
    for (const Vector3f& p : positions)
        normals.push_back(Magnitude(p) > 0.0f ? Normalize(p) : Vector3f(0, 0, -1));
    Fill(mesh, positions, normals, std::vector<Vector2f>(positions.size(), Vector2f(0, 0)), indices);
}
