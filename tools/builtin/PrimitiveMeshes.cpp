#include "tools/builtin/PrimitiveMeshes.h"

#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/mesh/Mesh.h"

#include <cstdint>
#include <vector>

namespace
{
void Fill(Mesh& mesh, const std::vector<Vector3f>& positions, const std::vector<Vector3f>& normals,
          const std::vector<Vector2f>& uvs, const std::vector<uint16_t>& indices)
{
    mesh.SetVertices(positions.data(), uint32_t(positions.size()));
    mesh.SetNormals(normals.data(), uint32_t(normals.size()));
    mesh.SetUv(0, uvs.data(), uint32_t(uvs.size()));
    mesh.SetSubMeshIndices16(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles);
    mesh.RecalculateBounds();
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
        const float side = face % 2 == 0 ? 0.5f : -0.5f;
        const int axis = face / 2;
        float n[3] = {0, 0, 0};
        n[axis] = side * 2.0f;
        for (int k = 0; k < 4; ++k)
        {
            float v[3];
            v[axis] = side;
            v[(axis + 1) % 3] = (k == 1 || k == 2) ? 0.5f : -0.5f;
            v[(axis + 2) % 3] = k >= 2 ? 0.5f : -0.5f;
            positions.emplace_back(v[0], v[1], v[2]);
            normals.emplace_back(n[0], n[1], n[2]);
            uvs.emplace_back(k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f);
        }
        // Clockwise seen from outside, the engine's front faces.
        const int order[2][6] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
        for (int i : order[side > 0 ? 0 : 1])
            indices.push_back(uint16_t(face * 4 + i));
    }
    Fill(mesh, positions, normals, uvs, indices);
}

void BuildPlaneMesh(Mesh& mesh, float size, int cells)
{
    if (cells < 1)
        cells = 1;
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<uint16_t> indices;
    const int row = cells + 1;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
        {
            const float u = float(x) / float(cells);
            const float v = float(z) / float(cells);
            positions.emplace_back((u - 0.5f) * size, 0.0f, (v - 0.5f) * size);
            normals.emplace_back(0.0f, 1.0f, 0.0f);
            uvs.emplace_back(u, v);
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
        {
            const uint16_t a = uint16_t(z * row + x);
            const uint16_t b = uint16_t(a + 1);
            const uint16_t c = uint16_t(a + row);
            const uint16_t d = uint16_t(c + 1);
            // Clockwise seen from above.
            for (uint16_t i : {a, c, d, a, d, b})
                indices.push_back(i);
        }
    Fill(mesh, positions, normals, uvs, indices);
}
