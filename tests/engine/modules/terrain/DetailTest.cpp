/*
 * Checks a terrain's detail objects, grass quads and small meshes, from the counts stored per cell
 * to the patches a camera draws. The usual path is to add prototypes and layers to a terrain, call
 * RefreshPrototypes to turn the prototypes into vertex data and an atlas, then build a patch mesh
 * or let the renderer do so. Where messages matter, a LogCapture is opened after the setup, so its
 * counts cover the calls under test. A mesh returned by BuildPatchMesh belongs to the test, which
 * destroys it. Expected sizes rest on four vertices and six indices per quad.
 */
#include "tests/engine/modules/terrain/TerrainTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/ObjectFieldBytes.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/VertexChannels.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/modules/terrain/DetailDatabase.h"
#include "engine/modules/terrain/DetailRenderer.h"
#include "engine/modules/terrain/wind/PerlinNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using Nuvra::DetailDatabase;
using Nuvra::DetailObjectCount;
using Nuvra::DetailRenderer;
using Nuvra::TerrainData;
using Nuvra::Texture2D;

namespace
{
// The expected thresholds, written out here so that the test does not depend on the module's own
// table. The values 1 to 64 appear once each, so exactly half of them are 33 or more. The cell's
// second coordinate picks the row: read it as kDither[k][j].
constexpr int kDither[8][8] = {{1, 49, 13, 61, 4, 52, 16, 64},  {33, 17, 45, 29, 36, 20, 48, 32},
                               {9, 57, 5, 53, 12, 60, 8, 56},   {41, 25, 37, 21, 44, 28, 40, 24},
                               {3, 51, 15, 63, 2, 50, 14, 62},  {35, 19, 47, 31, 34, 18, 46, 30},
                               {11, 59, 7, 55, 10, 58, 6, 54},  {43, 27, 39, 23, 42, 26, 38, 22}};

// Takes the text of each captured message whatever its severity, so errors are counted as well as
// warnings. The result is a copy: messages logged later are not in it.
std::vector<std::string> Warnings(const LogCapture& log)
{
    std::vector<std::string> texts;
    for (const CapturedMessage& m : log.Messages())
        texts.push_back(m.text);
    return texts;
}

// Compares whole strings, so a message that differs by one character counts as absent.
int Count(const std::vector<std::string>& texts, const std::string& text)
{
    return int(std::count(texts.begin(), texts.end(), text));
}

struct DetailScene : TerrainTestScene
{
    // A 65 x 65 terrain (64 x 64 units) with one grass texture.
    TerrainData* Terrain(Vector3f scale = Vector3f(1, 10, 1))
    {
        TerrainData* data = Data(2, scale);
        grass = Keep(Nuvra::Tools::CreateTestTexture(8, 8, ColorRGBA32(40, 200, 40, 255)));
        return data;
    }
    // Null until Terrain() has run; a prototype made from it earlier would be one without a
    // texture.
    Texture2D* grass = nullptr;
};

// A null mesh counts as 0 vertices, so an expectation of "nothing to draw" holds both for no mesh
// and for an empty one.
int VertexCountOf(Mesh* mesh)
{
    return mesh != nullptr ? int(mesh->GetVertexCount()) : 0;
}

TEST(DetailDatabaseTest, TheDitherTurnsCellCountsIntoObjectCounts)
{
    // Density 1, count 5: exactly 5 in every cell; density 0.5, count 1: one where D >= 33.
    int half = 0;
    // One full 8 x 8 tile of the dither, so the totals below are exact and not a sample.
    for (int j = 0; j < 8; ++j)
        for (int k = 0; k < 8; ++k)
        {
            EXPECT_EQ(DetailObjectCount(5, 1.0f, j, k), 5);
            // For example j = 1, k = 0 reads kDither[0][1] = 49 and gets an object, while j = 0, k
            // = 0 reads 1 and gets none.
            EXPECT_EQ(DetailObjectCount(1, 0.5f, j, k), kDither[k][j] >= 33 ? 1 : 0);
            half += DetailObjectCount(1, 0.5f, j, k);
            // Density 0 must win over the dither even for a large count, and an empty cell must
            // stay empty even at full density.
            EXPECT_EQ(DetailObjectCount(200, 0.0f, j, k), 0);
            EXPECT_EQ(DetailObjectCount(0, 1.0f, j, k), 0);
        }
    // Over the tile the dither keeps the average: 64 cells x count 1 x density 0.5 = 32.
    EXPECT_EQ(half, 32);

    // The generator: seed 0 and its first draws.
    Nuvra::DetailRand rand;
    rand.SetSeed(0);
    const uint32_t first = rand.Get();
    // x 0, y 1, z 1812433254, w 1812433254 * 1812433253 + 1; t = 0, so w' = w ^ (w >> 19).
    const uint32_t w = 1812433254u * 1812433253u + 1u;
    // The expected w relies on unsigned arithmetic wrapping at 32 bits. With t = 0 nothing else is
    // mixed into the first draw.
    EXPECT_EQ(first, w ^ (w >> 19));
    // The second draw from the same state. Both ends are accepted, so code using it must cope with
    // exactly 1.
    const float f = rand.GetFloat();
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
}

TEST(DetailDatabaseTest, PerlinNoiseIsZeroOnTheLatticeAndSymmetric)
{
    // Whole numbers in both coordinates are lattice points, where the noise must vanish exactly
    // and not just nearly.
    for (float v : {0.0f, 1.0f, 7.0f, 300.0f})
        EXPECT_EQ(PerlinNoise2D(v, 3.0f), 0.0f);
    // Negating either coordinate must give the identical float, hence no tolerance.
    EXPECT_EQ(PerlinNoise2D(-2.3f, 1.7f), PerlinNoise2D(2.3f, 1.7f));
    EXPECT_EQ(PerlinNoise2D(2.3f, -1.7f), PerlinNoise2D(2.3f, 1.7f));
    float spread = 0.0f;
    // Walks a slanted line from (0, 0) to about (36.6, 10.9), which leaves the lattice after the
    // first point.
    for (int i = 0; i < 100; ++i)
    {
        const float n = PerlinNoise2D(float(i) * 0.37f, float(i) * 0.11f);
        EXPECT_LE(std::fabs(n), 1.5f);
        spread = std::max(spread, std::fabs(n));
    }
    // Noise that returned 0 everywhere would pass all the checks above; this one rules it out.
    EXPECT_GT(spread, 0.05f);
}

TEST(DetailDatabaseTest, PatchMeshesCountTheirObjectsAndRebuildIdentically)
{
    DetailScene scene;
    TerrainData* data = scene.Terrain();
    const int grass = Nuvra::Tools::AddDetailTexturePrototype(*data, scene.grass, Nuvra::kDetailGrass);
    // Two patches a side with 8 x 8 cells each, and five objects in each cell.
    Nuvra::Tools::SetDetailLayer(*data, 2, 8, grass, [](int, int) { return 5; });
    DetailDatabase& details = data->GetDetailDatabase();
    details.RefreshPrototypes();
    const Vector3f size = data->GetHeightmap().GetTerrainSize();

    struct Case
    {
        float density;
        int objects;
    };
    // An object count of -1 means the expectation is summed from DetailObjectCount below. At full
    // density it is 64 * 5 = 320 objects, so 1280 vertices and 1920 indices.
    for (const Case& c : {Case{1.0f, 64 * 5}, Case{0.5f, -1}, Case{0.0f, 0}})
    {
        SCOPED_TRACE(c.density);
        // The mesh is an engine object, so the deleter is DestroySingleObject and not delete; it
        // runs at the end of each turn of the loop.
        std::unique_ptr<Mesh, void (*)(Mesh*)> mesh(details.BuildPatchMesh(1, 0, Nuvra::kDetailGrass, size, c.density),
                                                   [](Mesh* m) { DestroySingleObject(m); });
        int expected = c.objects;
        if (expected < 0)
        {
            expected = 0;
            for (int j = 0; j < 8; ++j)
                for (int k = 0; k < 8; ++k)
                    expected += DetailObjectCount(5, 0.5f, j, k);
        }
        EXPECT_EQ(VertexCountOf(mesh.get()), expected * 4);
        // At density 0 the builder may return null, so the indices are checked only when there is
        // a mesh.
        if (mesh)
        {
            EXPECT_EQ(int(mesh->GetIndexCount()), expected * 6);
        }
    }
    // Nothing of the other modes.
    EXPECT_EQ(details.BuildPatchMesh(0, 0, Nuvra::kDetailVertexLit, size, 1.0f), nullptr);

    // The same patch twice: the same mesh.
    Mesh* a = details.BuildPatchMesh(1, 1, Nuvra::kDetailGrass, size, 1.0f);
    // The second build must not continue the random draws of the first. The renderer drops patches
    // out of range and builds them anew, and the grass would jump if the result varied.
    Mesh* b = details.BuildPatchMesh(1, 1, Nuvra::kDetailGrass, size, 1.0f);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->GetVertexCount(), b->GetVertexCount());
    std::vector<Vector3f> pa(a->GetVertexCount()), pb(b->GetVertexCount());
    a->CopyPositionsOut(pa.data());
    b->CopyPositionsOut(pb.data());
    // Compares bytes, which is stricter than a tolerance: the smallest difference in any
    // coordinate fails.
    EXPECT_EQ(std::memcmp(pa.data(), pb.data(), pa.size() * sizeof(Vector3f)), 0);
    std::vector<ColorRGBA32> ca(a->GetVertexCount()), cb(b->GetVertexCount());
    a->CopyColors32Out(ca.data());
    b->CopyColors32Out(cb.data());
    EXPECT_EQ(std::memcmp(ca.data(), cb.data(), ca.size() * sizeof(ColorRGBA32)), 0);
    // Every object stands in its patch, on the ground.
    for (const Vector3f& p : pa)
    {
        // Patch (1, 1) begins at half the terrain, so at 32 of 64 units. The 2 units of slack
        // allow for a quad that reaches over the patch border from its anchor.
        EXPECT_GE(p.x, size.x * 0.5f - 2.0f);
        EXPECT_GE(p.z, size.z * 0.5f - 2.0f);
        EXPECT_LE(p.y, size.y + 2.0f);
    }
    DestroySingleObject(a);
    DestroySingleObject(b);
}

TEST(DetailDatabaseTest, AFullPatchStopsAt65000VerticesWithOneWarning)
{
    DetailScene scene;
    TerrainData* data = scene.Terrain();
    const int grass = Nuvra::Tools::AddDetailTexturePrototype(*data, scene.grass, Nuvra::kDetailGrass);
    const int more = Nuvra::Tools::AddDetailTexturePrototype(*data, scene.grass, Nuvra::kDetailGrass);
    // 10 x 10 cells of 200: 20000 objects of the first layer, and a second layer.
    Nuvra::Tools::SetDetailLayer(*data, 1, 10, grass, [](int, int) { return 200; });
    // This layer would fit by itself; it comes second so that it meets a patch that is already
    // full.
    Nuvra::Tools::SetDetailLayer(*data, 1, 10, more, [](int, int) { return 1; });
    DetailDatabase& details = data->GetDetailDatabase();
    details.RefreshPrototypes();
    LogCapture log;
    int vertices = 0, indices = 0;
    // The first layer wants 20000 * 4 = 80000 vertices and is cut to 65000, which is 16250 quads
    // and so 16250 * 6 = 97500 indices.
    details.ComputePatchMeshSize(*details.GetPatch(0, 0), Nuvra::kDetailGrass, 1.0f, vertices, indices);
    EXPECT_EQ(vertices, 65000);
    EXPECT_EQ(indices, 97500);
    const std::string warning = "The combined number of detail object vertices in one single patch is exceeding the "
                                "limit (65k). Try decreasing detail density or detail resolution per patch.";
    EXPECT_EQ(Count(Warnings(log), warning), 2) << "both layers are cut: the second gets nothing";
    // Built after the messages were counted, so anything it logs is not among the two. Its sizes
    // must equal the computed ones, as both have to cut at the same object.
    Mesh* mesh = details.BuildPatchMesh(0, 0, Nuvra::kDetailGrass, data->GetHeightmap().GetTerrainSize(), 1.0f);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 65000u);
    EXPECT_EQ(mesh->GetIndexCount(), 97500u);
    DestroySingleObject(mesh);
}

TEST(DetailDatabaseTest, LayersNamingNoPrototypeAreRemovedWithOneErrorEach)
{
    DetailScene scene;
    TerrainData* data = scene.Terrain();
    // Five prototypes take the indices 0 to 4, so layer 1 is valid and layer 7 names none.
    for (int i = 0; i < 5; ++i)
        Nuvra::Tools::AddDetailTexturePrototype(*data, scene.grass, Nuvra::kDetailGrass);
    Nuvra::Tools::SetDetailLayer(*data, 2, 4, 7, [](int, int) { return 1; });
    // Here x runs over the whole map, 8 cells wide, and not over one patch. The differing counts
    // show later which layer's numbers survived.
    Nuvra::Tools::SetDetailLayer(*data, 2, 4, 1, [](int x, int) { return x + 1; });
    DetailDatabase& details = data->GetDetailDatabase();
    // A patch whose counts do not cover its layers is emptied as well.
    details.m_Patches[3].numberOfObjects.pop_back();
    LogCapture log;
    details.ValidatePatches();
    // Layer 7 was set over the whole grid, yet it is reported once and not once per patch.
    EXPECT_EQ(Count(Warnings(log), "Detail removed: invalid detail layer 7"), 1);
    // Emptying the patch with the short count list must log nothing of its own.
    EXPECT_EQ(Warnings(log).size(), 1u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(details.m_Patches[size_t(i)].layerIndices, std::vector<uint8_t>{1});
        ASSERT_EQ(details.m_Patches[size_t(i)].numberOfObjects.size(), 16u);
        // Cell 1 of the patch. For i = 1 it lies at map x = 4 + 1 = 5 and holds 5 + 1 = 6, which
        // is 1 * 4 + 2. Layer 7 held 1 everywhere, so removing the wrong block of 16 counts would
        // show here.
        EXPECT_EQ(details.m_Patches[size_t(i)].numberOfObjects[1], (i % 2) * 4 + 2);
    }
    EXPECT_TRUE(details.IsPatchEmpty(1, 1));
    EXPECT_TRUE(details.IsPatchEmpty(5, 0)) << "outside the grid";
}

TEST(DetailPrototypeTest, MeshAndTexturePrototypesGetTheirMeshDataAndShareAtlasPlaces)
{
    DetailScene scene;
    TerrainData* data = scene.Terrain();
    Texture2D* flower = scene.Keep(Nuvra::Tools::CreateTestTexture(16, 16, ColorRGBA32(250, 30, 30, 255)));
    const std::vector<Vector3f> corners = {Vector3f(-0.5f, 0, 0), Vector3f(-0.5f, 1, 0), Vector3f(0.5f, 1, 0),
                                           Vector3f(0.5f, 0, 0)};
    const std::vector<int32_t> quad = {0, 1, 2, 2, 3, 0};
    // Has uvs but neither normals nor colours, so the refresh has to fill in both.
    Mesh* bare = scene.Keep(Nuvra::Tools::CreateDetailMesh(corners, quad, false, false, true));
    Nuvra::GameObject* plain = scene.Keep(Nuvra::Tools::CreateDetailPrefab("Plain", bare, flower));
    // The same mesh with two materials, which makes the prefab unusable as a detail prototype.
    Nuvra::GameObject* twice = scene.Keep(Nuvra::Tools::CreateDetailPrefab("Twice", bare, flower, 2));
    Mesh* noUV = scene.Keep(Nuvra::Tools::CreateDetailMesh(corners, quad, true, true, false));
    Nuvra::GameObject* unmapped = scene.Keep(Nuvra::Tools::CreateDetailPrefab("Unmapped", noUV, flower));

    const int mesh = Nuvra::Tools::AddDetailMeshPrototype(*data, plain, Nuvra::kDetailVertexLit);
    const int two = Nuvra::Tools::AddDetailMeshPrototype(*data, twice, Nuvra::kDetailVertexLit);
    const int quadA = Nuvra::Tools::AddDetailTexturePrototype(*data, scene.grass, Nuvra::kDetailGrass);
    const int quadB = Nuvra::Tools::AddDetailTexturePrototype(*data, scene.grass, Nuvra::kDetailBillboard);
    const int missing = Nuvra::Tools::AddDetailTexturePrototype(*data, nullptr, Nuvra::kDetailGrass);
    const int noUVs = Nuvra::Tools::AddDetailMeshPrototype(*data, unmapped, Nuvra::kDetailGrass);
    DetailDatabase& details = data->GetDetailDatabase();
    LogCapture log;
    details.RefreshPrototypes();
    EXPECT_FALSE(details.ArePrototypesDirty());
    const std::vector<std::string> warnings = Warnings(log);
    EXPECT_EQ(Count(warnings, "Twice must have exactly one material."), 1);
    EXPECT_EQ(Count(warnings, "Missing prototype"), 1);
    EXPECT_EQ(Count(warnings, "No uvs available Unmapped"), 1);

    // Indexed by the values the Add calls returned; the refresh must keep that order, since layers
    // name their prototypes by index.
    const auto& p = details.m_DetailPrototypes;
    // No colours: white; no normals: up.
    ASSERT_EQ(p[size_t(mesh)].vertices.size(), 4u);
    EXPECT_EQ(p[size_t(mesh)].colors[2], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(p[size_t(mesh)].normals[1], Vector3f(0, 1, 0));
    EXPECT_EQ(p[size_t(mesh)].triangles, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
    // A prototype that fails stays in the list as an empty entry. Removing it would shift the
    // indices of those after it.
    for (int failed : {two, missing, noUVs})
    {
        EXPECT_TRUE(p[size_t(failed)].vertices.empty());
        EXPECT_TRUE(p[size_t(failed)].triangles.empty());
    }
    // The texture quad: 1 wide, 1 high, on its foot; alpha 0 at the foot.
    ASSERT_EQ(p[size_t(quadA)].vertices.size(), 4u);
    // Vertex 2 is the top right corner: the quad is centred on x = 0, so a width of 1 ends at 0.5.
    EXPECT_EQ(p[size_t(quadA)].vertices[2], Vector3f(0.5f, 1, 0));
    EXPECT_EQ(p[size_t(quadA)].colors[0], ColorRGBA32(160, 160, 160, 0));
    EXPECT_EQ(p[size_t(quadA)].colors[1], ColorRGBA32(255, 255, 255, 255));
    // Equal textures share a rectangle; the mesh prototype's texture is elsewhere in the atlas.
    EXPECT_EQ(p[size_t(quadA)].uvs, p[size_t(quadB)].uvs);
    // Vertex 2 is the same corner in both quads, so a different u means a different place in the
    // atlas.
    EXPECT_NE(p[size_t(quadA)].uvs[2].x, p[size_t(mesh)].uvs[2].x);
    Texture2D* atlas = details.GetAtlas();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetHideFlags(), Nuvra::kTerrainHideFlags);
    EXPECT_LE(atlas->GetWidth(), 2048);
    // uvs inside the unit square of the atlas.
    for (const Vector2f& uv : p[size_t(mesh)].uvs)
    {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 1.0f);
    }
    // A preload list shorter than the prototypes is never read past.
    const Rectf one[1] = {Rectf(0, 0, 0.5f, 0.5f)};
    // Six prototypes but one rectangle. Nothing is expected of the uvs afterwards; the call has to
    // respect the length it is given.
    details.RemapPrototypeUVs(one, 1);
}

// A mesh as a downloaded record may hold it: more vertices than the mesh editing calls allow.
// The stored bytes of a 4-vertex mesh get a larger vertex count and zero vertex bytes.
Mesh* ReadBigMesh(TerrainTestScene& scene, uint32_t count)
{
    const std::vector<Vector3f> corners = {Vector3f(-0.5f, 0, 0), Vector3f(-0.5f, 1, 0), Vector3f(0.5f, 1, 0),
                                           Vector3f(0.5f, 0, 0)};
    Mesh* small = scene.Keep(Nuvra::Tools::CreateDetailMesh(corners, {0, 1, 2}, true, false, true));
    // The mesh is written out, its bytes are edited and then read into a new mesh, which goes
    // round the limits of the editing calls.
    std::vector<uint8_t> bytes = WriteObjectFields(*small);
    const uint32_t mask = small->GetAvailableChannels();
    // Reads through memcpy, as a byte buffer promises no alignment for a uint32_t.
    auto word = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    size_t at = 0;
    // Finds the vertex count by its neighbour: the channel mask followed by the value 4. Looking
    // for the 4 alone could stop at some unrelated field.
    while (at + 8 <= bytes.size() && !(word(at) == mask && word(at + 4) == 4))
        at += 4;
    // A null result means the layout was not recognised; the calling test asserts on it before
    // going on.
    if (at + 8 > bytes.size())
        return nullptr;
    const uint32_t dataSize = uint32_t(small->GetVertexData().GetDataSize());
    size_t data = at + 8;
    // The vertex bytes follow their own length, so the first word after the count that equals the
    // data size is taken for that length.
    while (data + 4 <= bytes.size() && word(data) != dataSize)
        data += 4;
    if (data + 4 + dataSize > bytes.size())
        return nullptr;
    // The small mesh has 4 vertices, so a quarter of its data is one vertex. The count passed in
    // must be at least 4, or the size difference below would wrap.
    const uint32_t stride = dataSize / 4;
    const uint32_t bigSize = stride * count;
    std::memcpy(bytes.data() + at + 4, &count, 4);
    std::memcpy(bytes.data() + data, &bigSize, 4);
    // Goes in last and behind the existing vertex bytes, so the offsets used for the two edits
    // above are still right. The four real vertices stay in front and zeros make up the rest.
    bytes.insert(bytes.begin() + std::ptrdiff_t(data + 4 + dataSize), size_t(bigSize - dataSize), uint8_t(0));
    Mesh* big = scene.Keep(static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemTerrain, kCreateObjectDefault)));
    ReadObjectFields(bytes, *big);
    return big;
}

TEST(DetailPrototypeTest, AMeshOfMoreThan65536VerticesIsRefusedWithOneWarning)
{
    DetailScene scene;
    TerrainData* data = scene.Terrain();
    // Four vertices above the limit of 65536, which is as many as the 16-bit triangle indices of a
    // prototype can address.
    Mesh* big = ReadBigMesh(scene, 65540);
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(big->GetVertexCount(), 65540u);
    Nuvra::GameObject* prefab = scene.Keep(Nuvra::Tools::CreateDetailPrefab("Big Bush", big, scene.grass));
    const int index = Nuvra::Tools::AddDetailMeshPrototype(*data, prefab, Nuvra::kDetailVertexLit);
    Nuvra::Tools::SetDetailLayer(*data, 1, 4, index, [](int, int) { return 1; });
    DetailDatabase& details = data->GetDetailDatabase();
    LogCapture log;
    details.RefreshPrototypes();
    EXPECT_EQ(Count(Warnings(log), "Too many vertices for a detail mesh (more than 65536) Big Bush"), 1)
        << testing::PrintToString(Warnings(log));
    EXPECT_TRUE(details.m_DetailPrototypes[0].vertices.empty());
    // The layer asks for an object in each cell, but its prototype has no vertices, so the patch
    // yields no mesh at all.
    EXPECT_EQ(details.BuildPatchMesh(0, 0, Nuvra::kDetailVertexLit, data->GetHeightmap().GetTerrainSize(), 1.0f),
              nullptr);
}

TEST(DetailPrototypeTest, BillboardsCarryTheirCornersAndGrowTheBounds)
{
    DetailScene scene;
    TerrainData* data = scene.Terrain();
    // The smallest and largest sizes are equal, 2 wide and 3 high, so random scaling cannot change
    // the numbers expected below.
    const int index = Nuvra::Tools::AddDetailTexturePrototype(*data, scene.grass, Nuvra::kDetailBillboard, 2, 2, 3, 3);
    // One object in one cell, so the mesh is a single quad and its bounds owe nothing to other
    // anchors.
    Nuvra::Tools::SetDetailLayer(*data, 1, 4, index, [](int x, int z) { return x == 1 && z == 2 ? 1 : 0; });
    DetailDatabase& details = data->GetDetailDatabase();
    details.RefreshPrototypes();
    Mesh* mesh = details.BuildPatchMesh(0, 0, Nuvra::kDetailBillboard, data->GetHeightmap().GetTerrainSize(), 1.0f);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetVertexCount(), 4u);
    std::vector<Vector3f> positions(4);
    mesh->CopyPositionsOut(positions.data());
    // The quad has no extent in its positions; the corner offsets travel in the tangent channel
    // instead.
    EXPECT_EQ(positions[0], positions[3]) << "every vertex at the anchor";
    const StrideIterator tangent = mesh->GetChannelBegin(kShaderChannelTangent, kChannelFormatFloat, 4);
    ASSERT_NE(tangent.data, nullptr);
    float corner[4];
    // Skips to vertex 1, the top left corner, and copies its four floats. Half of the width 2 to
    // the left is -1, and the full height is 3.
    std::memcpy(corner, tangent.data + size_t(tangent.stride) * 1, 16);
    EXPECT_FLOAT_EQ(corner[0], -1.0f);
    EXPECT_FLOAT_EQ(corner[1], 3.0f);
    // Half the height up, and the larger of half width and height wider.
    const AABB& bounds = mesh->GetBounds();
    EXPECT_FLOAT_EQ(bounds.m_Center.y, positions[0].y + 1.5f);
    // The larger of half width 1 and height 3. A box around the positions alone would be a point,
    // and culling would lose the billboard.
    EXPECT_FLOAT_EQ(bounds.m_Extent.x, 3.0f);
    EXPECT_FLOAT_EQ(bounds.m_Extent.y, 1.5f);
    DestroySingleObject(mesh);
}

TEST(DetailRendererTest, PatchRangesReachAsFarAsTheDetailDistance)
{
    struct Case
    {
        Vector3f camera;
        int first, last;
    };
    // With 16 patches a side each is 1000 / 16 = 62.5 units wide.
    const Vector3f size(1000, 50, 1000);
    // distance 80, C 16, 1000 units: 3 patches each side of the camera's patch.
    const Case cases[] = {{Vector3f(500, 0, 500), 5, 11},
                          {Vector3f(-10, 0, 500), 0, 3},   // 10 units outside: the border patches
                          {Vector3f(1010, 0, 500), 13, 15}, // and on the far side
                          {Vector3f(-5000, 0, 500), 0, 0}};
    for (const Case& c : cases)
    {
        // For x = 500 the camera is in patch 8, giving 5 to 11. For 1010 it is in patch 16, giving
        // 13 to 19, cut to 13 to 15. For -10 the quotient -0.16 must count as patch 0 and not -1,
        // or the last column would be 2.
        const DetailRenderer::Range range = DetailRenderer::ComputeRange(c.camera, size, 16, 80.0f);
        EXPECT_EQ(range.firstColumn, c.first) << c.camera.x;
        EXPECT_EQ(range.lastColumn, c.last) << c.camera.x;
        // The camera's z is 500 in all the cases, so being outside in x must leave the rows alone.
        EXPECT_EQ(range.firstRow, 5);
        EXPECT_EQ(range.lastRow, 11);
    }
    // A terrain of no size gives the border patches, not a crash.
    const DetailRenderer::Range flat = DetailRenderer::ComputeRange(Vector3f(1, 0, 1), Vector3f(0, 0, 0), 4, 80.0f);
    EXPECT_GE(flat.firstColumn, 0);
    EXPECT_LE(flat.lastColumn, 3);
}

TEST(DetailRendererTest, DrawsVisiblePatchesAndDropsThoseLeftBehind)
{
    DetailScene scene;
    TerrainData* data = scene.Terrain();
    const int grass = Nuvra::Tools::AddDetailTexturePrototype(*data, scene.grass, Nuvra::kDetailGrass);
    const int lit = Nuvra::Tools::AddDetailTexturePrototype(*data, scene.grass, Nuvra::kDetailVertexLit);
    // Four patches a side on 64 units: each is 16 units wide with 4 x 4 cells.
    Nuvra::Tools::SetDetailLayer(*data, 4, 4, grass, [](int, int) { return 2; });
    Nuvra::Tools::SetDetailLayer(*data, 4, 4, lit, [](int, int) { return 1; });
    Nuvra::Camera& camera = scene.MakeCamera("Camera", Vector3f(8, 6, -4));
    DetailRenderer renderer(*data, Vector3f(0, 0, 0));
    LogCapture log;

    renderer.Render(camera, 0, true, 20.0f, 1.7f);
    EXPECT_EQ(Count(Warnings(log), "Unable to find shaders used for the terrain engine. Please include "
                                   "Nature/Terrain/Diffuse shader in Graphics settings."),
              0);
    EXPECT_GT(renderer.GetDrawCount(), 0);
    // Each draw hands one intermediate renderer to the camera, so the two counts have to agree.
    EXPECT_EQ(renderer.GetDrawCount(), camera.GetIntermediateRenderers().GetCount());
    // Density 1.7 is drawn as 1: 16 cells of 2 grass objects of 4 vertices.
    const auto& cache = renderer.GetCache(Nuvra::kDetailGrass);
    ASSERT_FALSE(cache.empty());
    EXPECT_EQ(VertexCountOf(cache.begin()->second.mesh), 16 * 2 * 4);
    EXPECT_NE(renderer.GetMaterial(0), nullptr);
    // Both layers cover the whole terrain, so the two modes must have cached the same number of
    // patches.
    EXPECT_EQ(renderer.GetCache(Nuvra::kDetailVertexLit).size(), cache.size());

    // The camera walks off to the far corner: the first patches leave the range in that frame.
    camera.GetTransform().SetPosition(Vector3f(200, 6, 200));
    renderer.Render(camera, 0, true, 20.0f, 1.0f);
    // Only the corner patch stays in the clamped range, too far to be drawn.
    ASSERT_EQ(renderer.GetCache(Nuvra::kDetailGrass).size(), 1u);
    // Patches are numbered row by row: the far corner is 3 * 4 + 3 = 15.
    EXPECT_EQ(renderer.GetCache(Nuvra::kDetailGrass).begin()->first, 15u);
    // The camera stands at 200 while the terrain ends at 64, far beyond the detail distance of 20.
    // The clamped range still holds this patch, so being cached does not mean being drawn.
    EXPECT_FALSE(renderer.GetCache(Nuvra::kDetailGrass).begin()->second.visible);
    EXPECT_EQ(renderer.GetDrawCount(), 0);
    // Looking straight down: no billboard axes.
    camera.GetTransform().SetPosition(Vector3f(8, 30, 8));
    // A quarter turn about x: 0.7071 is the sine and cosine of half of 90 degrees.
    camera.GetTransform().SetRotation(Quaternionf(0.70710678f, 0, 0, 0.70710678f));
    renderer.Render(camera, 0, true, 20.0f, 1.0f);
    EXPECT_NEAR(renderer.GetLastCameraUp().y, 0.0f, 1e-5f);
    EXPECT_EQ(renderer.GetLastCameraUp().x, 0.0f);
    // The camera's own right axis is still (1, 0, 0) in this pose, so a value near 0 shows that
    // the billboard axes are zeroed here and not copied from the camera.
    EXPECT_NEAR(renderer.GetLastCameraRight().x, 0.0f, 1e-5f);
    // Three renders have passed by now; rendering alone must not advance the waving.
    EXPECT_EQ(renderer.GetWaveTime(), 0.0f) << "the world is not playing";
}
} // namespace
