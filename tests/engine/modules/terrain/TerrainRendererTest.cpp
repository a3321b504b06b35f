/*
 * Checks the index triangles of a terrain patch for the 16 stitch masks, then the levels of detail
 * a renderer picks in its patch quadtree. A patch has 17 x 17 vertices numbered i * 17 + j; a set
 * mask bit means a side at full detail, a clear one a side that uses every second vertex to meet a
 * coarser neighbour. The renderer tests first choose levels with ComputeLOD, then even them out
 * with EnforceNeighbourLevels, and read drawn counts and side masks after Render.
 */
#include "tests/engine/modules/terrain/TerrainTestSupport.h"

#include "engine/core/Geometry/TriangleStrips.h"
#include "engine/modules/terrain/QuadTreeNodeRenderer.h"
#include "engine/modules/terrain/TerrainRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

using Nuvra::QuadTreeNode;
using Nuvra::TerrainRenderer;

namespace
{
// Whether the triangles have one winding (the interior quads' (v(i, j), v(i, j + 1),
// v(i + 1, j + 1)): a negative cross product in (i, j)), appear once each and add up to the
// patch's 256 cells.
bool CoversEachCellOnce(const std::vector<uint32_t>& triangles)
{
    std::set<std::array<uint32_t, 3>> seen;
    double total = 0;
    for (size_t t = 0; t < triangles.size(); t += 3)
    {
        double px[3], pz[3];
        for (int k = 0; k < 3; ++k)
        {
            // Undoes the numbering i * 17 + j: vertex 40 is i = 2, j = 6.
            px[k] = double(triangles[t + k] / 17);
            pz[k] = double(triangles[t + k] % 17);
        }
        const double cross = (px[1] - px[0]) * (pz[2] - pz[0]) - (pz[1] - pz[0]) * (px[2] - px[0]);
        // Zero is refused as well, so a triangle without area fails like one wound the wrong way.
        if (cross >= 0)
            return false;
        std::array<uint32_t, 3> face{triangles[t], triangles[t + 1], triangles[t + 2]};
        // Sorting removes both the starting vertex and the winding, so the same three vertices
        // count as one face however they are listed.
        std::sort(face.begin(), face.end());
        if (!seen.insert(face).second)
            return false;
        // The cross product is negative here, so half of it is subtracted to add the area. A cell
        // split into two triangles adds 0.5 twice.
        total -= cross / 2;
    }
    return std::abs(total - 256.0) < 1e-9;
}

TEST(PatchIndexTest, StitchMasksGiveTheirTriangleCountsAndCoverThePatchOnce)
{
    struct Case
    {
        uint32_t mask;
        size_t indices;
    };
    const Case cases[] = {{15, 1536}, {0, 1440}, {14, 16 * 15 * 6 - 0}, {7, 0}};
    std::vector<uint32_t> triangles;
    Nuvra::BuildPatchTriangles(15, triangles);
    EXPECT_EQ(triangles.size(), 1536u) << "16 x 16 quads";
    Nuvra::BuildPatchTriangles(0, triangles);
    // 14 x 14 interior quads of 6 indices make 1176, four stitched sides of 54 make 216, and the
    // remaining 48 belong to the four corners.
    EXPECT_EQ(triangles.size(), 1176u + 216u + 48u);
    for (uint32_t mask = 0; mask < 16; ++mask)
    {
        Nuvra::BuildPatchTriangles(mask, triangles);
        EXPECT_TRUE(CoversEachCellOnce(triangles)) << mask;
        // No triangle uses an odd vertex of a stitched side.
        for (uint32_t v : triangles)
        {
            const int i = int(v / 17), j = int(v % 17);
            // Bits 1, 2, 4 and 8 stand for the sides i = 0, i = 16, j = 16 and j = 0. Corner
            // vertices have even coordinates, so they satisfy both sides they lie on.
            if ((mask & 1) == 0 && i == 0)
            {
                EXPECT_EQ(j % 2, 0) << mask;
            }
            if ((mask & 2) == 0 && i == 16)
            {
                EXPECT_EQ(j % 2, 0) << mask;
            }
            if ((mask & 4) == 0 && j == 16)
            {
                EXPECT_EQ(i % 2, 0) << mask;
            }
            if ((mask & 8) == 0 && j == 0)
            {
                EXPECT_EQ(i % 2, 0) << mask;
            }
        }
        // The cached strip expands to the same triangles (as a set of faces).
        uint32_t count = 0;
        // Bit 32 lies outside the four side bits; the strip asked for with it must still have the
        // faces of the plain mask.
        const uint16_t* strip = Nuvra::GetPatchIndexStrip(mask | 32, count);
        ASSERT_NE(strip, nullptr) << mask;
        std::vector<uint16_t> list;
        AppendStripAsList16(strip, count, list);
        // Equal sizes show that no extra triangles from joining the strip remain in the list.
        EXPECT_EQ(list.size(), triangles.size()) << mask;
        auto faces = [](auto& indices) {
            std::multiset<std::array<uint32_t, 3>> out;
            for (size_t t = 0; t < indices.size(); t += 3)
            {
                std::array<uint32_t, 3> f{uint32_t(indices[t]), uint32_t(indices[t + 1]), uint32_t(indices[t + 2])};
                // Puts the smallest index first but keeps the cyclic order: (5, 2, 9) becomes (2,
                // 9, 5) and still differs from (2, 5, 9). Unlike sorting, this lets the comparison
                // catch a flipped winding.
                std::rotate(f.begin(), std::min_element(f.begin(), f.end()), f.end());
                out.insert(f);
            }
            return out;
        };
        EXPECT_EQ(faces(list), faces(triangles)) << mask;
    }
    (void)cases;
}

TEST(PatchIndexTest, MaskFourteenStitchesOnlyTheNegativeXSide)
{
    std::vector<uint32_t> triangles;
    Nuvra::BuildPatchTriangles(14, triangles);
    // 15 x 16 interior quads, one stitched side (54) and the two corner pieces of that side (18).
    EXPECT_EQ(triangles.size(), 15u * 16u * 6u + 54u + 18u);
    // On the side i = 0 the vertex number equals j, so its parity tells whether the vertex is an
    // odd one.
    for (uint32_t v : triangles)
        EXPECT_FALSE(v / 17 == 0 && v % 2 == 1) << v;
}

TEST(TerrainRendererTest, ASinglePatchTerrainIsAlwaysDrawnWholeWithAllSidesFull)
{
    TerrainTestScene scene;
    Nuvra::TerrainData* data = scene.Data(0);
    TerrainRenderer renderer(*data, Vector3f(0, 0, 0));
    ASSERT_EQ(renderer.GetPatches().size(), 1u);
    Nuvra::TerrainLODCamera camera;
    camera.position = Vector3f(8, 1, 8);
    camera.viewportHeight = 256;
    renderer.ComputeLOD(camera, 0, 1, 1000);
    renderer.EnforceNeighbourLevels();
    renderer.Render(nullptr, 0, true, 1, 0, {}, nullptr);
    EXPECT_EQ(renderer.GetDrawnPatchCount(), 1);
    const QuadTreeNode& root = renderer.GetPatches()[0];
    EXPECT_EQ(root.state, Nuvra::kPatchDrawn);
    // The only patch has no neighbour on any side, so nothing is stitched and all four bits are
    // set.
    EXPECT_EQ(root.neighbourMask, 15);
    EXPECT_TRUE(root.flags & Nuvra::kPatchNear);
}

int CountDrawn(const TerrainRenderer& renderer)
{
    int drawn = 0;
    for (const QuadTreeNode& node : renderer.GetPatches())
        drawn += node.state == Nuvra::kPatchDrawn;
    return drawn;
}

// Every drawn patch's same-level neighbours are drawn, split or inside a drawn patch one level up.
void ExpectNeighboursWithinOneLevel(TerrainRenderer& renderer)
{
    for (const QuadTreeNode& node : renderer.GetPatches())
    {
        if (node.state != Nuvra::kPatchDrawn)
            continue;
        // The directions follow the order of the mask bits: -x, +x, +z, -z.
        const int dx[4] = {-1, 1, 0, 0}, dz[4] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d)
        {
            QuadTreeNode* n = renderer.FindPatch(node.x + dx[d], node.z + dz[d], node.level);
            // No patch means the terrain ends there, and a drawn or split neighbour is fine. What
            // remains is covered by something coarser, which must be the direct parent: patch (5,
            // 2) has its parent at (2, 1) one level up.
            if (n == nullptr || n->state != Nuvra::kPatchNotDrawn)
                continue;
            QuadTreeNode* parent = renderer.FindPatch(n->x / 2, n->z / 2, n->level + 1);
            ASSERT_NE(parent, nullptr);
            EXPECT_EQ(parent->state, Nuvra::kPatchDrawn) << node.x << "," << node.z << "," << node.level << " side " << d;
        }
    }
}

TEST(TerrainRendererTest, LevelOfDetailFollowsTheCameraDistanceAndNeighboursStayWithinOneLevel)
{
    TerrainTestScene scene;
    Nuvra::TerrainData* data = scene.Data(5, Vector3f(1, 200, 1));
    TerrainRenderer renderer(*data, Vector3f(0, 0, 0));
    // Levels 0 to 5 hold 1024 + 256 + 64 + 16 + 4 + 1 patches. The root comes last, which the
    // checks on back() below rely on.
    ASSERT_EQ(renderer.GetPatches().size(), 1365u);
    struct Case
    {
        float distance;
        int drawn;
    };
    // The camera 150 above the terrain's negative-x edge and farther and farther off it, a pixel
    // error of 1 on a 480-pixel viewport (hills up to 180 high on the 512 x 512 map).
    const Case cases[] = {{0, 31}, {100, 22}, {300, 16}, {600, 10}, {1000, 4}, {2000, 4}, {5000, 1}, {1e6f, 1}};
    // Larger than any possible count, so the first case passes the comparison with its
    // predecessor.
    int previous = 1 << 30;
    for (const Case& c : cases)
    {
        Nuvra::TerrainLODCamera camera;
        camera.position = Vector3f(-c.distance, 150, 256);
        camera.viewportHeight = 480;
        renderer.ComputeLOD(camera, 0, 1, 1000);
        // Runs before counting, since the counts in the table are those after neighbouring levels
        // have been evened out.
        renderer.EnforceNeighbourLevels();
        const int drawn = CountDrawn(renderer);
        EXPECT_EQ(drawn, c.drawn) << c.distance;
        EXPECT_LE(drawn, previous) << "farther draws fewer";
        previous = drawn;
        ExpectNeighboursWithinOneLevel(renderer);
        renderer.Render(nullptr, 0, false, 0, 0, {}, nullptr);
        EXPECT_EQ(renderer.GetDrawnPatchCount(), drawn);
    }
    // A maximum LOD above the levels draws the root; a negative one lets the finest level draw.
    Nuvra::TerrainLODCamera near;
    near.position = Vector3f(256, 10, 256);
    near.viewportHeight = 480;
    // The terrain's coarsest level is 5, so a maximum LOD of 9 leaves only the root.
    renderer.ComputeLOD(near, 9, 5, 1000);
    EXPECT_EQ(CountDrawn(renderer), 1);
    EXPECT_EQ(renderer.GetPatches().back().state, Nuvra::kPatchDrawn);
    renderer.ComputeLOD(near, -1, 0.01f, 1000);
    renderer.EnforceNeighbourLevels();
    // Finest patches are 16 units wide, so patch (16, 16) begins at (256, 256), right under the
    // camera.
    EXPECT_EQ(renderer.GetPatches()[Nuvra::Heightmap::PatchIndex(16, 16, 0, 5)].state, Nuvra::kPatchDrawn);
    ExpectNeighboursWithinOneLevel(renderer);
    // The splat distance alone decides the near flag of a far root.
    Nuvra::TerrainLODCamera far;
    far.position = Vector3f(256, 1e6f, 256);
    far.viewportHeight = 480;
    renderer.ComputeLOD(far, 0, 5, 10);
    EXPECT_FALSE(renderer.GetPatches().back().flags & Nuvra::kPatchNear);
    // The camera is about a million units up: beyond the distance of 10 above, within the two
    // million here. Only the flag may change.
    renderer.ComputeLOD(far, 0, 5, 2e6f);
    EXPECT_TRUE(renderer.GetPatches().back().flags & Nuvra::kPatchNear);
}

TEST(TerrainRendererTest, AFinePatchNextToACoarseOneIsStitchedOnThatSide)
{
    TerrainTestScene scene;
    Nuvra::TerrainData* data = scene.Data(3, Vector3f(1, 60, 1));
    TerrainRenderer renderer(*data, Vector3f(0, 0, 0));
    Nuvra::TerrainLODCamera camera;
    camera.position = Vector3f(2, 5, 2);
    camera.viewportHeight = 480;
    renderer.ComputeLOD(camera, 0, 2, 1000);
    renderer.EnforceNeighbourLevels();
    renderer.Render(nullptr, 0, false, 0, 0, {}, nullptr);
    ExpectNeighboursWithinOneLevel(renderer);
    bool stitched = false;
    for (const QuadTreeNode& node : renderer.GetPatches())
    {
        if (node.state != Nuvra::kPatchDrawn)
            continue;
        // Border sides are always full.
        if (node.x == 0)
        {
            // There is no patch beyond x = 0 to stitch to, and x is 0 along this border at every
            // level. The same holds for z and bit 8.
            EXPECT_TRUE(node.neighbourMask & 1);
        }
        if (node.z == 0)
        {
            EXPECT_TRUE(node.neighbourMask & 8);
        }
        stitched = stitched || node.neighbourMask != 15;
    }
    EXPECT_TRUE(stitched) << "a camera in a corner draws levels side by side";
}
} // namespace
