// Canvas batching over hand-made instructions: depths from the strict overlap grid, the sort,
// material batches and sub-batches (65535-vertex split, clip tolerance, markers, barriers), the
// element filters (with the mends: bounds that are not finite, a huge element), the geometry
// written, and the same batch data from 1 and from 4 workers.
#include "engine/core/Jobs/JobRanges.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/ui/text/UIVertex.h"
#include "engine/ui/canvas/CanvasBatcher.h"
#include "tests/engine/ui/canvas/CanvasTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace
{
constexpr int32_t kMatA = 1;
constexpr int32_t kMatB = 2;

bool AnyPositiveIsLive(int32_t id)
{
    return id > 0;
}

// Quads (4 vertices, 6 indices per submesh) and grids of `vertices` vertices, made once per test.
class BatchFixture : public testing::Test
{
protected:
    void SetUp() override { EnsureCanvasTestEnvironment(); }
    void TearDown() override
    {
        for (CanvasInstructionHolder& h : held)
            if (h.instruction.mesh != nullptr)
                h.instruction.mesh->Release(kMemVertexData);
        for (Mesh* mesh : meshes)
            DestroySingleObject(mesh);
    }

    struct CanvasInstructionHolder
    {
        UI::CanvasInstruction instruction;
    };

    // A mesh of one submesh: a quad over [x0, x1] x [y0, y1] with a colour channel, or a strip of
    // `vertexCount` vertices over that rectangle.
    Mesh& MakeQuadMesh(float x0, float y0, float x1, float y1, int vertexCount = 4)
    {
        auto* mesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        std::vector<Vector3f> positions;
        std::vector<ColorRGBAf> colours;
        std::vector<uint16_t> indices;
        for (int i = 0; i < vertexCount; ++i)
        {
            const float t = vertexCount > 1 ? float(i / 2) / float((vertexCount - 1) / 2 > 0 ? (vertexCount - 1) / 2 : 1) : 0;
            positions.emplace_back(x0 + (x1 - x0) * t, (i & 1) ? y1 : y0, 0.0f);
            colours.emplace_back(1.0f, 1.0f, 1.0f, 1.0f);
        }
        for (int i = 0; i + 2 < vertexCount; i += 2)
        {
            const uint16_t a = uint16_t(i), b = uint16_t(i + 1), c = uint16_t(i + 2), d = uint16_t(i + 3 < vertexCount ? i + 3 : i + 2);
            const uint16_t quad[6] = {a, b, c, c, b, d};
            indices.insert(indices.end(), quad, quad + 6);
        }
        mesh->SetVertices(positions.data(), uint32_t(positions.size()));
        mesh->SetColors(colours.data(), uint32_t(colours.size()));
        mesh->SetSubMeshIndices16(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles);
        mesh->RecalculateBounds();
        meshes.push_back(mesh);
        return *mesh;
    }

    // An instruction drawing the mesh with the materials.
    UI::CanvasInstruction& Add(Mesh& mesh, std::vector<int32_t> materials, const Matrix4x4f* matrix = nullptr)
    {
        held.emplace_back();
        UI::CanvasInstruction& in = held.back().instruction;
        in.mesh = mesh.TakeSharedDataReference();
        in.slotCount = 0;
        for (size_t k = 0; k < materials.size() && k < UI::kMaxCanvasMaterialSlots; ++k)
        {
            in.materials[k] = materials[k];
            const SubMesh& sub = mesh.GetSubMesh(0);
            in.submeshes[k] = UI::CanvasSubmesh{sub.firstByte, sub.indexCount, sub.firstVertex, sub.vertexCount};
            ++in.slotCount;
        }
        const AABB& b = mesh.GetBounds();
        in.localBounds = MinMaxAABB(b.m_Center - b.m_Extent, b.m_Center + b.m_Extent);
        if (matrix != nullptr)
            in.matrix = *matrix;
        in.instructionIndex = int32_t(held.size() - 1);
        in.UpdateCanvasBounds();
        return in;
    }

    UI::CanvasInstruction& AddQuad(float x0, float y0, float x1, float y1, int32_t material)
    {
        return Add(MakeQuadMesh(x0, y0, x1, y1), {material});
    }

    UI::CanvasInstruction& AddMarker(float x0, float y0, float x1, float y1)
    {
        held.emplace_back();
        UI::CanvasInstruction& in = held.back().instruction;
        in.marker = 1;
        in.localBounds = MinMaxAABB(Vector3f(x0, y0, 0), Vector3f(x1, y1, 0));
        in.UpdateCanvasBounds();
        return in;
    }

    std::vector<UI::CanvasInstruction> Instructions() const
    {
        std::vector<UI::CanvasInstruction> out;
        for (const CanvasInstructionHolder& h : held)
            out.push_back(h.instruction);
        return out;
    }

    // Batches every instruction on this thread; geometry into `vertices` and `indices`.
    void Batch(UI::CanvasBatchData& data, float alpha = 1.0f, bool jobs = false)
    {
        instructions = Instructions();
        int32_t v = 0, i = 0;
        for (const UI::CanvasInstruction& in : instructions)
            for (int k = 0; k < in.slotCount; ++k)
            {
                v += int32_t(in.submeshes[k].vertexCount);
                i += int32_t(in.submeshes[k].indexCount);
            }
        data.SetLiveObjectQuery(&AnyPositiveIsLive);
        data.SetGeometryCopy(&vertices, &indices);
        data.Schedule(instructions.data(), int32_t(instructions.size()), v, i, alpha, jobs);
        data.Wait();
    }

    // Batches `count` random quads (a few wide ones; with `barriers`, now and then a rotated one or
    // a nested canvas) of the three materials on this thread and then with the depths searched in
    // bands by 0, 1 and 3 workers, and compares.
    void BatchWithBandsAndAlone(bool barriers, bool dropped, const int32_t* materials, int count);

    // "material:subBatchCount" per material batch, "M" for a marker.
    static std::string Shape(const UI::CanvasBatchResult& r)
    {
        std::string s;
        for (const UI::MaterialBatch& b : r.materialBatches)
        {
            if (!s.empty())
                s += " ";
            s += b.marker ? std::string("M") : std::to_string(b.material) + ":" + std::to_string(b.subBatchCount);
        }
        return s;
    }

    std::vector<CanvasInstructionHolder> held;
    std::vector<Mesh*> meshes;
    std::vector<UI::CanvasInstruction> instructions;
    std::vector<UI::UIVertex> vertices;
    std::vector<uint16_t> indices;
};

TEST_F(BatchFixture, OverlapAndOrderDecideDepthsAndDrawCalls)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<float>> quads; // x0, y0, x1, y1, material
        const char* shape;
    };
    const Case cases[] = {
        {"two overlapping like quads are one draw", {{0, 0, 50, 50, kMatA}, {25, 25, 75, 75, kMatA}}, "1:1"},
        {"another material over both splits the draw",
         {{0, 0, 50, 50, kMatA}, {10, 10, 60, 60, kMatB}, {20, 20, 70, 70, kMatA}},
         "1:1 2:1 1:1"},
        {"apart A, B, A sort into two batches, material ascending",
         {{0, 0, 10, 10, kMatA}, {200, 0, 210, 10, kMatB}, {400, 0, 410, 10, kMatA}},
         "1:1 2:1"},
        {"touching edges do not overlap", {{10, 0, 20, 10, kMatB}, {0, 0, 10, 10, kMatA}}, "1:1 2:1"},
        {"a one-unit overlap does", {{10, 0, 20, 10, kMatB}, {0, 0, 11, 10, kMatA}}, "2:1 1:1"},
        {"overlap across a cell border", {{100, 0, 130, 10, kMatB}, {125, 5, 140, 20, kMatA}}, "2:1 1:1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        held.clear();
        meshes.clear();
        for (const std::vector<float>& q : c.quads)
            AddQuad(q[0], q[1], q[2], q[3], int32_t(q[4]));
        UI::CanvasBatchData data;
        Batch(data);
        EXPECT_EQ(Shape(data.GetResult()), c.shape);
    }
}

TEST_F(BatchFixture, RotatedElementAndNestedMarkerAreBarriers)
{
    AddQuad(0, 0, 10, 10, kMatA);
    Matrix4x4f turned;
    turned.SetIdentity();
    // Turned about y: its bounds leave z = 0.
    turned[0] = 0.0f;
    turned[2] = -1.0f;
    turned[8] = 1.0f;
    turned[10] = 0.0f;
    Add(MakeQuadMesh(300, 0, 310, 10), {kMatA}, &turned);
    AddQuad(600, 0, 610, 10, kMatA);
    AddMarker(900, 0, 910, 10);
    AddQuad(1200, 0, 1210, 10, kMatA);
    UI::CanvasBatchData data;
    Batch(data);
    // The first quad cannot batch across the turned one (a depth of its own, the grid emptied after
    // it); the turned quad leads the next draw, which the quad after it joins. Nothing batches
    // across the nested canvas drawn at its marker.
    EXPECT_EQ(Shape(data.GetResult()), "1:2 M 1:1");
}

TEST_F(BatchFixture, SubBatchesHoldAtMost65535Vertices)
{
    Add(MakeQuadMesh(0, 0, 100, 100, 40000), {kMatA});
    Add(MakeQuadMesh(0, 0, 100, 100, 30000), {kMatA});
    Add(MakeQuadMesh(400, 0, 500, 100, 4), {kMatA});
    UI::CanvasBatchData data;
    Batch(data);
    const UI::CanvasBatchResult& r = data.GetResult();
    ASSERT_EQ(Shape(r), "1:2");
    EXPECT_EQ(r.subBatches[0].range.vertexCount, 40000);
    // The second sub-batch starts a new base vertex with the same properties.
    EXPECT_EQ(r.subBatches[1].range.baseVertex, 40000);
    EXPECT_EQ(r.subBatches[1].range.vertexCount, 30004);
    EXPECT_EQ(r.subBatches[1].range.firstIndexByte, 2 * r.subBatches[0].range.indexCount);
    EXPECT_EQ(r.subBatches[0].properties->GetWordCount(), r.subBatches[1].properties->GetWordCount());
    // Indices are relative to their sub-batch's first vertex.
    ASSERT_EQ(int(vertices.size()), 70004);
    EXPECT_EQ(indices[size_t(r.subBatches[1].range.firstIndexByte / 2)], 0);
    EXPECT_LT(*std::max_element(indices.begin(), indices.end()), 40000);
    EXPECT_EQ(indices.back(), 30003);
}

TEST_F(BatchFixture, ClipRectsWithinOneMillionthBatch)
{
    for (float second : {1e-6f, 2e-6f})
    {
        SCOPED_TRACE(second);
        TearDown();
        held.clear();
        meshes.clear();
        UI::CanvasInstruction& a = AddQuad(0, 0, 10, 10, kMatA);
        a.clip = 1;
        a.clipRect[2] = a.clipRect[3] = 100.0f;
        UI::CanvasInstruction& b = AddQuad(200, 0, 210, 10, kMatA);
        b.clip = 1;
        b.clipRect[0] = second;
        b.clipRect[2] = b.clipRect[3] = 100.0f;
        UI::CanvasBatchData data;
        Batch(data);
        EXPECT_EQ(Shape(data.GetResult()), second == 1e-6f ? "1:1" : "1:2");
        const PropertyBlock* block = data.GetResult().subBatches[0].properties;
        ASSERT_NE(block, nullptr);
        const float* clip = block->GetVector(ShaderPropertyName::NameToID("_ClipRect"));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip[2], 100.0f);
        EXPECT_EQ(*block->GetFloat(ShaderPropertyName::NameToID("_UseClipRect")), 1.0f);
    }
}

TEST_F(BatchFixture, InvisibleElementsAreNotDrawn)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AddQuad(0, 0, 10, 10, kMatA).color.a = 0.0f;
    AddQuad(0, 0, 10, 10, kMatA).inheritedAlpha = 0.0f;
    AddQuad(0, 0, 10, 10, kMatA).culled = 1;
    AddQuad(0, 0, 10, 10, 0);      // no material
    AddQuad(0, 0, 10, 10, -4);     // a material that is not live
    AddQuad(5, 5, 5, 5, kMatA);    // empty rectangle
    UI::CanvasInstruction& nanBounds = AddQuad(0, 0, 10, 10, kMatA);
    nanBounds.canvasBounds.m_Max.x = nan;
    UI::CanvasInstruction& infBounds = AddQuad(0, 0, 10, 10, kMatA);
    infBounds.canvasBounds.m_Min.y = -inf;
    UI::CanvasBatchData data;
    Batch(data);
    EXPECT_EQ(Shape(data.GetResult()), "");
    for (const UI::CanvasInstruction& in : instructions)
        EXPECT_EQ(in.mesh->GetRefCount(), 2) << "no reference left behind";
}

TEST_F(BatchFixture, SevenMaterialsUseTheFirstFiveAndAHugeElementStaysCheap)
{
    Add(MakeQuadMesh(0, 0, 10, 10), {1, 2, 3, 4, 5, 6, 7});
    UI::CanvasInstruction& huge = AddQuad(-1e30f, -1e30f, 1e30f, 1e30f, 9);
    (void)huge;
    AddQuad(0, 0, 10, 10, 9);
    UI::CanvasBatchData data;
    Batch(data);
    // Five slots of the first element at depth 0; the huge element overlaps all of them (another
    // material, depth 1); the last quad is under it and batches with it.
    EXPECT_EQ(Shape(data.GetResult()), "1:1 2:1 3:1 4:1 5:1 9:1");
}

TEST_F(BatchFixture, CanvasAlphaColoursTheVerticesAndZeroAlphaBuildsNothing)
{
    UI::CanvasInstruction& q = AddQuad(0, 0, 10, 10, kMatA);
    q.color = ColorRGBAf(1.0f, 0.5f, 1.0f, 1.0f);
    q.inheritedAlpha = 0.5f;
    UI::CanvasBatchData data;
    Batch(data, 0.5f);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[0].color, ColorRGBA32(255, 128, 255, 64));
    EXPECT_EQ(vertices[0].normal, Vector3f(0, 0, -1));
    EXPECT_EQ(vertices[0].tangent.w, -1.0f);
    EXPECT_EQ(Shape(data.GetResult()), "1:1");
    Batch(data, 0.0f);
    EXPECT_EQ(Shape(data.GetResult()), "");
    Batch(data, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Shape(data.GetResult()), "");
}

TEST_F(BatchFixture, OneThousandElementsAreOneRangeAndFourWorkersGiveTheBytesOfOne)
{
    JobRange ranges[kMaxJobsForRange];
    CreateJobScheduler(4);
    EXPECT_EQ(CalculateJobCountAndSplitRange(ranges, 1000, 1024), 1);
    EXPECT_EQ(CalculateJobCountAndSplitRange(ranges, 5000, 1024), 5);
    DestroyJobScheduler();

    for (int i = 0; i < 5000; ++i)
    {
        const float x = float((i * 37) % 1900), y = float((i * 53) % 1000);
        AddQuad(x, y, x + 40, y + 30, 1 + (i % 3)).color.g = float(i % 7) / 7.0f;
    }
    struct Run
    {
        std::vector<UI::MaterialBatch> batches;
        std::vector<DrawBuffersRange> ranges;
        std::vector<float> properties;
        std::vector<UI::UIVertex> vertices;
        std::vector<uint16_t> indices;
    };
    Run runs[2];
    const int workers[2] = {1, 4};
    for (int r = 0; r < 2; ++r)
    {
        CreateJobScheduler(workers[r]);
        {
            UI::CanvasBatchData data;
            Batch(data, 1.0f, true);
            const UI::CanvasBatchResult& result = data.GetResult();
            runs[r].batches = result.materialBatches;
            for (int s = 0; s < result.usedSubBatches; ++s)
            {
                runs[r].ranges.push_back(result.subBatches[size_t(s)].range);
                const PropertyBlock& block = *result.subBatches[size_t(s)].properties;
                runs[r].properties.insert(runs[r].properties.end(), block.GetValues(),
                                          block.GetValues() + block.GetWordCount());
            }
            runs[r].vertices = vertices;
            runs[r].indices = indices;
        }
        DestroyJobScheduler();
    }
    ASSERT_GT(runs[0].ranges.size(), 3u);
    ASSERT_EQ(runs[0].batches.size(), runs[1].batches.size());
    EXPECT_EQ(std::memcmp(runs[0].batches.data(), runs[1].batches.data(),
                          runs[0].batches.size() * sizeof(UI::MaterialBatch)),
              0);
    ASSERT_EQ(runs[0].ranges.size(), runs[1].ranges.size());
    EXPECT_EQ(std::memcmp(runs[0].ranges.data(), runs[1].ranges.data(), runs[0].ranges.size() * sizeof(DrawBuffersRange)),
              0);
    EXPECT_EQ(runs[0].properties, runs[1].properties);
    ASSERT_EQ(runs[0].vertices.size(), 20000u);
    ASSERT_EQ(runs[0].vertices.size(), runs[1].vertices.size());
    EXPECT_EQ(std::memcmp(runs[0].vertices.data(), runs[1].vertices.data(), runs[0].vertices.size() * sizeof(UI::UIVertex)),
              0);
    EXPECT_EQ(runs[0].indices, runs[1].indices);
}

// The batch bounds hold the elements drawn and nothing else (not a nested canvas's marker nor an
// element that is dropped), from two ranges on four workers as from one on this thread.
TEST_F(BatchFixture, BatchBoundsHoldTheDrawnElementsOnly)
{
    Mesh& quad = MakeQuadMesh(0, 0, 10, 10);
    for (int i = 0; i < 2048; ++i)
    {
        Matrix4x4f at;
        at.SetTranslate(Vector3f(float(i % 64) * 20.0f, float(i / 64) * 20.0f, i == 700 ? 0.0005f : 0.0f));
        Add(quad, {kMatA}, &at);
    }
    AddMarker(-5000, -5000, -4000, -4000);
    AddQuad(-900, 0, -800, 10, kMatA).color.a = 0.0f;
    for (int workers : {0, 4})
    {
        SCOPED_TRACE(workers);
        if (workers > 0)
            CreateJobScheduler(workers);
        {
            UI::CanvasBatchData data;
            Batch(data, 1.0f, workers > 0);
            const MinMaxAABB& bounds = data.GetResult().bounds;
            EXPECT_EQ(bounds.m_Min, Vector3f(0, 0, 0));
            EXPECT_EQ(bounds.m_Max, Vector3f(63 * 20 + 10, 31 * 20 + 10, 0.0005f));
            EXPECT_EQ(Shape(data.GetResult()), "1:1 M");
        }
        if (workers > 0)
            DestroyJobScheduler();
    }
}

// Materials are asked about once per range and material (the answers kept for the last few):
// elements of a destroyed material among those of seven live ones, in runs and in turns of more
// materials than are kept, are dropped, and only they, on this thread and with workers.
int32_t g_DestroyedMaterial = 0;

bool LiveUnlessDestroyed(int32_t id)
{
    return id != 0 && id != g_DestroyedMaterial;
}

TEST_F(BatchFixture, DestroyedMaterialsAreDroppedAmongLiveOnesWithAnyWorkers)
{
    std::vector<Mesh*> materials;
    for (int k = 0; k < 8; ++k)
        materials.push_back(
            static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault)));
    g_DestroyedMaterial = materials[3]->GetInstanceID();
    DestroySingleObject(materials[3]);
    materials[3] = nullptr;
    ASSERT_FALSE(UI::IsLiveObjectInstance(g_DestroyedMaterial));
    Mesh& quad = MakeQuadMesh(0, 0, 10, 10);
    int live = 0;
    for (int i = 0; i < 6000; ++i)
    {
        // Runs of one material, then turns of all eight, then pairs.
        const int k = i < 2000 ? (i / 300) % 8 : (i < 4000 ? i % 8 : (i / 2) % 8);
        const int32_t id = k == 7 ? 0 : (k == 3 ? g_DestroyedMaterial : materials[size_t(k)]->GetInstanceID());
        Matrix4x4f at;
        at.SetTranslate(Vector3f(float(i % 80) * 12.0f, float(i / 80) * 12.0f, 0.0f));
        Add(quad, {id}, &at);
        live += LiveUnlessDestroyed(id) ? 1 : 0;
    }
    instructions = Instructions();
    auto batch = [this](UI::CanvasBatchData& data, bool jobs) {
        data.SetGeometryCopy(&vertices, &indices);
        data.Schedule(instructions.data(), int32_t(instructions.size()), 4 * int32_t(instructions.size()),
                      6 * int32_t(instructions.size()), 1.0f, jobs);
        data.Wait();
    };
    std::string expected;
    std::vector<UI::UIVertex> expectedVertices;
    {
        UI::CanvasBatchData data;
        data.SetLiveObjectQuery(&LiveUnlessDestroyed);
        batch(data, false);
        expected = Shape(data.GetResult());
        expectedVertices = vertices;
    }
    ASSERT_EQ(expectedVertices.size(), size_t(live) * 4);
    for (int workers : {0, 3})
    {
        SCOPED_TRACE(workers);
        if (workers > 0)
            CreateJobScheduler(workers);
        {
            UI::CanvasBatchData data;
            batch(data, workers > 0);
            EXPECT_EQ(Shape(data.GetResult()), expected);
            ASSERT_EQ(vertices.size(), expectedVertices.size());
            EXPECT_EQ(std::memcmp(vertices.data(), expectedVertices.data(), vertices.size() * sizeof(UI::UIVertex)), 0);
        }
        if (workers > 0)
            DestroyJobScheduler();
    }
    for (Mesh* m : materials)
        if (m != nullptr)
            DestroySingleObject(m);
}

// Each element drawn holds one reference on its mesh from its build to the geometry, whether its
// mesh is shared by a long run of elements, by a few or by none, by the material slots of one
// instruction, or by elements dropped among them: the build takes exactly one a drawn element, and
// the batching gives them all back, on this thread and with workers.
TEST_F(BatchFixture, MeshReferencesAreOneADrawnElementAndComeBack)
{
    Mesh& shared = MakeQuadMesh(0, 0, 10, 10);
    Mesh& slots = MakeQuadMesh(0, 0, 10, 10);
    std::vector<Mesh*> own;
    for (int i = 0; i < 5000; ++i)
    {
        const float x = float(i % 70) * 14.0f, y = float(i / 70) * 14.0f;
        Matrix4x4f at;
        at.SetTranslate(Vector3f(x, y, 0.0f));
        if (i % 1000 < 600)
        {
            // A long run of one mesh, now and then an element of it dropped.
            Add(shared, {kMatA}, &at).color.a = i % 97 == 0 ? 0.0f : 1.0f;
        }
        else if (i % 1000 < 700)
        {
            Add(i % 3 == 0 ? shared : slots, {kMatA, kMatB, kMatA}, &at);
        }
        else
        {
            own.push_back(&MakeQuadMesh(0, 0, 10, 10));
            Add(*own.back(), {kMatB}, &at).culled = i % 5 == 0 ? 1 : 0;
        }
    }
    instructions = Instructions();
    std::map<const SharedMeshData*, int> drawn, before;
    for (const UI::CanvasInstruction& in : instructions)
    {
        before[in.mesh] = in.mesh->GetRefCount();
        if (in.color.a > 0.0f && in.culled == 0)
            drawn[in.mesh] += in.slotCount;
    }
    std::vector<UI::BatchElement> elements(instructions.size() * UI::kMaxCanvasMaterialSlots);
    UI::CanvasBatchTotals totals;
    const int32_t count = UI::BuildBatchElements(instructions.data(), 0, int32_t(instructions.size()), elements.data(),
                                                 totals, &AnyPositiveIsLive);
    for (const auto& [mesh, n] : before)
        EXPECT_EQ(mesh->GetRefCount(), n + drawn[mesh]);
    for (int32_t e = 0; e < count; ++e)
        elements[size_t(e)].mesh->Release(kMemVertexData);
    // With a copy of the geometry the geometry job lets go of the meshes; without one (and no
    // device) nothing reads the draw elements again, and the jobs let go of them side by side.
    for (const bool copy : {true, false})
        for (int workers : {0, 3})
        {
            SCOPED_TRACE(testing::Message() << workers << " workers, copy " << copy);
            if (workers > 0)
                CreateJobScheduler(workers);
            {
                UI::CanvasBatchData data;
                Batch(data, 1.0f, workers > 0);
                EXPECT_EQ(int32_t(vertices.size()), totals.vertices);
                if (!copy)
                {
                    data.SetGeometryCopy(nullptr, nullptr);
                    data.Schedule(instructions.data(), int32_t(instructions.size()), totals.vertices,
                                  totals.indices, 1.0f, workers > 0);
                    data.Wait();
                    EXPECT_GT(data.GetResult().usedSubBatches, 0);
                }
            }
            if (workers > 0)
                DestroyJobScheduler();
            for (const auto& [mesh, n] : before)
                EXPECT_EQ(mesh->GetRefCount(), n);
        }
}

// Five ranges of instructions with one to three material slots, some dropped, some clipping, many
// elements of equal keys across range ends: the jobs (which leave each range's elements where the
// range built them and sort their records) give the batches and bytes of one range on this thread,
// and those of the stage functions over one list of elements, where equal keys keep element order.
TEST_F(BatchFixture, RangesBatchInPlaceAsOneListDoesAndEqualKeysKeepElementOrder)
{
    for (int i = 0; i < 5000; ++i)
    {
        const float x = float((i * 37) % 1900), y = float((i * 53) % 1000);
        std::vector<int32_t> materials = {kMatA};
        if (i % 4 == 0)
            materials = {kMatA, kMatB};
        else if (i % 4 == 2)
            materials = {kMatB, kMatA, kMatA};
        UI::CanvasInstruction& in = Add(MakeQuadMesh(x, y, x + 40, y + 30), materials);
        in.texture = 100 + i % 2;
        in.color.g = float(i % 251) / 251.0f;
        if (i % 7 == 3)
            in.color.a = 0.0f;
        if (i % 11 == 5)
        {
            in.clip = 1;
            in.clipRect[0] = i % 3 == 0 ? 1e-7f : 0.0f;
            in.clipRect[2] = in.clipRect[3] = i % 5 == 0 ? 900.01f : 900.0f;
        }
    }
    struct Run
    {
        std::vector<UI::MaterialBatch> batches;
        std::vector<DrawBuffersRange> ranges;
        std::vector<UI::UIVertex> vertices;
        std::vector<uint16_t> indices;
        MinMaxAABB bounds;
    };
    auto take = [](const UI::CanvasBatchResult& result, const std::vector<UI::UIVertex>& v,
                   const std::vector<uint16_t>& i) {
        Run run{result.materialBatches, {}, v, i, result.bounds};
        for (int s = 0; s < result.usedSubBatches; ++s)
            run.ranges.push_back(result.subBatches[size_t(s)].range);
        return run;
    };
    Run runs[3];
    JobRange split[kMaxJobsForRange];
    CreateJobScheduler(4);
    ASSERT_EQ(CalculateJobCountAndSplitRange(split, 5000, 1024), 5);
    {
        UI::CanvasBatchData data;
        Batch(data, 1.0f, true);
        runs[0] = take(data.GetResult(), vertices, indices);
    }
    DestroyJobScheduler();
    {
        UI::CanvasBatchData data;
        Batch(data, 1.0f, false);
        runs[1] = take(data.GetResult(), vertices, indices);
    }
    // The stage functions over one list: build, sort, batches, geometry.
    std::vector<UI::BatchElement> elements(instructions.size() * UI::kMaxCanvasMaterialSlots);
    UI::CanvasBatchTotals totals;
    const int32_t count = UI::BuildBatchElements(instructions.data(), 0, int32_t(instructions.size()), elements.data(),
                                                 totals, &AnyPositiveIsLive);
    std::vector<UI::BatchElement> sorted(static_cast<size_t>(count));
    UI::SortBatchElements(elements.data(), count, sorted.data());
    UI::CanvasBatchResult result;
    std::vector<UI::DrawElement> draws(static_cast<size_t>(count));
    const int32_t drawCount =
        UI::GenerateBatches(sorted.data(), count, ColorRGBAf(1, 1, 1, 1), false, result, draws.data());
    std::vector<UI::UIVertex> v(static_cast<size_t>(totals.vertices));
    std::vector<uint16_t> idx(static_cast<size_t>(totals.indices));
    int32_t vertexCount = 0, indexCount = 0;
    UI::WriteCanvasGeometry(draws.data(), drawCount, false, v.data(), int32_t(v.size()), idx.data(), int32_t(idx.size()),
                            vertexCount, indexCount);
    UI::ReleaseDrawElementMeshes(draws.data(), drawCount);
    result.FreePropertyBlocks();
    v.resize(size_t(vertexCount));
    idx.resize(size_t(indexCount));
    runs[2] = take(result, v, idx);

    ASSERT_GT(runs[0].ranges.size(), 50u);
    for (int r = 1; r < 3; ++r)
    {
        SCOPED_TRACE(r == 1 ? "one range on this thread" : "the stage functions over one list");
        ASSERT_EQ(runs[r].batches.size(), runs[0].batches.size());
        EXPECT_EQ(std::memcmp(runs[r].batches.data(), runs[0].batches.data(),
                              runs[0].batches.size() * sizeof(UI::MaterialBatch)),
                  0);
        ASSERT_EQ(runs[r].ranges.size(), runs[0].ranges.size());
        EXPECT_EQ(std::memcmp(runs[r].ranges.data(), runs[0].ranges.data(),
                              runs[0].ranges.size() * sizeof(DrawBuffersRange)),
                  0);
        ASSERT_EQ(runs[r].vertices.size(), runs[0].vertices.size());
        EXPECT_EQ(std::memcmp(runs[r].vertices.data(), runs[0].vertices.data(),
                              runs[0].vertices.size() * sizeof(UI::UIVertex)),
                  0);
        EXPECT_EQ(runs[r].indices, runs[0].indices);
        EXPECT_EQ(runs[r].bounds.m_Min, runs[0].bounds.m_Min);
        EXPECT_EQ(runs[r].bounds.m_Max, runs[0].bounds.m_Max);
    }

    // The first element of each of two ranges (both element 0 of its range), of one material and
    // two textures, one after the other in draw order: two draws, not one.
    TearDown();
    held.clear();
    meshes.clear();
    Mesh& quad = MakeQuadMesh(0, 0, 10, 10);
    for (int i = 0; i < 2048; ++i)
    {
        UI::CanvasInstruction& in = Add(quad, {kMatA});
        in.texture = i < 1024 ? 100 : 101;
        in.color.a = i % 1024 == 0 ? 1.0f : 0.0f;
    }
    CreateJobScheduler(4);
    ASSERT_EQ(CalculateJobCountAndSplitRange(split, 2048, 1024), 2);
    {
        UI::CanvasBatchData data;
        Batch(data, 1.0f, true);
        EXPECT_EQ(Shape(data.GetResult()), "1:2");
    }
    DestroyJobScheduler();
}
} // namespace

namespace
{
// A bare element over [x0, x1] x [y0, y1] (z 0, or z from `z` when not flat).
UI::BatchElement BareElement(int32_t index, float x0, float y0, float x1, float y1, int32_t material,
                             int32_t texture = 0, float z = 0.0f)
{
    UI::BatchElement e{};
    e.elementIndex = index;
    e.material = material;
    e.texture = texture;
    e.canvasBounds = MinMaxAABB(Vector3f(x0, y0, 0.0f), Vector3f(x1, y1, z));
    e.rectA = {{x0, y0, -x1, -y1}};
    e.rectB = {{x1, y1, -x0, -y0}};
    e.flat = std::fabs(z) <= 0.001f ? 1 : 0;
    e.valid = 1;
    return e;
}

// The depth rule read literally: cells of 120 units in an ordered map, each a list of entries in
// insertion order; per cell the deepest strictly overlapping entry (the first of that depth)
// gives its depth, plus one when it does not batch; barrier runs and the base depth after them.
std::vector<int32_t> ReferenceDepths(const std::vector<UI::BatchElement>& elements)
{
    struct Entry
    {
        size_t element;
        int32_t depth;
    };
    // Cells beyond 64 on either side are the border cells (elements there are still compared
    // exactly): an element stays cheap however far it reaches.
    auto cellOf = [](float v) {
        const float q = v / 120.0f;
        return q <= -64.0f ? -64 : q >= 64.0f ? 64 : int32_t(std::floor(q));
    };
    auto cellEnd = [](float v) {
        const float q = v / 120.0f;
        return q <= -64.0f ? -63 : q >= 64.0f ? 65 : int32_t(std::ceil(q));
    };
    auto overlaps = [](const UI::BatchElement& e, const UI::BatchElement& entry) {
        const MinMaxAABB& a = e.canvasBounds;
        const MinMaxAABB& b = entry.canvasBounds;
        return a.m_Max.x > b.m_Min.x && a.m_Max.y > b.m_Min.y && a.m_Min.x < b.m_Max.x && a.m_Min.y < b.m_Max.y;
    };
    auto batches = [](const UI::BatchElement& a, const UI::BatchElement& b) {
        if (a.material != b.material || a.clip != b.clip || a.texture != b.texture || a.alphaTexture != b.alphaTexture)
            return false;
        for (int k = 0; k < 4 && a.clip != 0; ++k)
            if (std::fabs(a.clipRect[k] - b.clipRect[k]) > 1e-6f)
                return false;
        return true;
    };
    std::map<std::pair<int32_t, int32_t>, std::vector<Entry>> grid;
    std::vector<int32_t> depths;
    int32_t base = 0, maxDepth = 0, lastBarrier = -1;
    bool inBarrier = false;
    for (size_t i = 0; i < elements.size(); ++i)
    {
        const UI::BatchElement& e = elements[i];
        if (e.flat == 0 || e.marker != 0)
        {
            lastBarrier = inBarrier ? lastBarrier + 1 : maxDepth + 1;
            inBarrier = true;
            depths.push_back(lastBarrier);
            continue;
        }
        if (inBarrier)
        {
            grid.clear();
            base = lastBarrier + 1;
            maxDepth = std::max(maxDepth, lastBarrier);
            inBarrier = false;
        }
        const MinMaxAABB& b = e.canvasBounds;
        int32_t d = 0;
        for (int32_t cx = cellOf(b.m_Min.x); cx < cellEnd(b.m_Max.x); ++cx)
        {
            for (int32_t cy = cellOf(b.m_Min.y); cy < cellEnd(b.m_Max.y); ++cy)
            {
                const Entry* best = nullptr;
                for (const Entry& entry : grid[{cx, cy}])
                    if (overlaps(e, elements[entry.element]) && (best == nullptr || entry.depth > best->depth))
                        best = &entry;
                if (best != nullptr)
                    d = std::max(d, best->depth + (batches(elements[best->element], e) ? 0 : 1));
            }
        }
        for (int32_t cx = cellOf(b.m_Min.x); cx < cellEnd(b.m_Max.x); ++cx)
            for (int32_t cy = cellOf(b.m_Min.y); cy < cellEnd(b.m_Max.y); ++cy)
                grid[{cx, cy}].push_back(Entry{i, d});
        depths.push_back(d + base);
        maxDepth = std::max(maxDepth, d + base);
    }
    return depths;
}

// The next number below `range` of a linear congruential sequence.
uint32_t NextRandom(uint32_t& seed, uint32_t range)
{
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % range;
}

// A random canvas of `count` elements on `width` x `height` (from -200): small and large
// overlapping ones (one in a hundred reaching far beyond the clamped grid, so crossing every band
// of cells), three materials, two textures (one negative), clipping with nearly equal rectangles
// and, one in `barrierOneIn` (0: none), a rotated element or a nested-canvas marker.
std::vector<UI::BatchElement> RandomCanvas(uint32_t& seed, int32_t count, uint32_t width, uint32_t height,
                                           uint32_t barrierOneIn)
{
    auto next = [&seed](uint32_t range) { return NextRandom(seed, range); };
    std::vector<UI::BatchElement> elements;
    for (int32_t i = 0; i < count; ++i)
    {
        const float x = float(int32_t(next(width)) - 200), y = float(int32_t(next(height)) - 200);
        const uint32_t kind = next(100);
        float w = float(5 + next(60)), h = float(5 + next(50));
        if (kind < 4)
        {
            w *= 12.0f;
            h *= 8.0f;
        }
        else if (kind == 4)
        {
            w = 20000.0f;
        }
        const bool barrier = barrierOneIn != 0 && next(barrierOneIn) == 0;
        UI::BatchElement e = BareElement(i, x, y, x + w, y + h, int32_t(next(3)) - 1, next(2) ? 100 : -7,
                                         barrier && next(2) ? 5.0f : 0.0f);
        e.marker = barrier && e.flat ? 1 : 0;
        if (next(10) == 0)
        {
            e.clip = 1;
            e.clipRect[0] = next(2) ? 0.0f : 1e-7f;
            e.clipRect[2] = next(3) ? 500.0f : 500.01f;
        }
        elements.push_back(e);
    }
    return elements;
}
} // namespace

// The grid's depths are the rule's, element by element, on fixed and random scenes; the sort
// orders by depth, material (signed), texture (unsigned) and element index.
TEST(CanvasDepths, GridGivesTheRulesDepthsAndTheSortItsKeyOrder)
{
    auto depthsOf = [](const std::vector<UI::BatchElement>& elements) {
        std::vector<int32_t> depths(elements.size(), -1);
        UI::ComputeBatchDepths(elements.data(), int32_t(elements.size()), depths.data());
        return depths;
    };
    // Fixed scenes: C overlaps A (its material) and B (another). B's cell is A's too, and A comes
    // first there: C batches with A. With B before A, B is the first of that depth in its cell.
    struct Case
    {
        const char* what;
        std::vector<std::vector<float>> quads; // x0, y0, x1, y1, material
        std::vector<int32_t> depths;
    };
    const Case cases[] = {
        {"an earlier like entry covers the other's cell",
         {{100, 0, 140, 10, 1}, {125, 20, 128, 30, 2}, {105, 5, 135, 25, 1}},
         {0, 0, 0}},
        {"the other entry is first in its cell",
         {{125, 20, 128, 30, 2}, {100, 0, 140, 10, 1}, {105, 5, 135, 25, 1}},
         {0, 0, 1}},
        {"an unlike entry first in a cell of its own",
         {{100, 0, 110, 10, 1}, {130, 0, 140, 10, 2}, {105, 0, 135, 10, 1}},
         {0, 0, 1}},
        {"a deeper entry beside it does not count, the shallower one under it does",
         {{0, 0, 10, 10, 1}, {50, 0, 60, 10, 2}, {52, 0, 58, 10, 1}, {5, 0, 15, 10, 2}},
         {0, 0, 1, 1}},
        {"the first overlapping entry of the deepest depth decides: it does not batch",
         {{0, 0, 10, 10, 1}, {0, 0, 10, 10, 4}, {20, 0, 30, 10, 3}, {20, 0, 30, 10, 2}, {0, 0, 30, 10, 2}},
         {0, 1, 0, 1, 2}},
        {"the first overlapping entry of the deepest depth decides: it batches",
         {{0, 0, 10, 10, 1}, {0, 0, 10, 10, 2}, {20, 0, 30, 10, 3}, {20, 0, 30, 10, 4}, {0, 0, 30, 10, 2}},
         {0, 1, 0, 1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<UI::BatchElement> elements;
        for (const std::vector<float>& q : c.quads)
            elements.push_back(BareElement(int32_t(elements.size()), q[0], q[1], q[2], q[3], int32_t(q[4])));
        EXPECT_EQ(ReferenceDepths(elements), c.depths);
        EXPECT_EQ(depthsOf(elements), c.depths);
    }

    // A random scene: small and large overlapping elements (some far outside the clamped grid),
    // three materials, two textures (one negative), clipping with nearly equal rectangles, and
    // now and then a rotated element or a nested-canvas marker.
    uint32_t seed = 12345u;
    auto next = [&seed](uint32_t range) { return NextRandom(seed, range); };
    const std::vector<UI::BatchElement> elements = RandomCanvas(seed, 6000, 2400, 1400, 400);
    // The rule's depths, and the draw order: depth, material (signed), texture (unsigned),
    // element index.
    auto checkScene = [&depthsOf](const std::vector<UI::BatchElement>& scene, int32_t deepest) {
        const std::vector<int32_t> depths = depthsOf(scene);
        const std::vector<int32_t> rule = ReferenceDepths(scene);
        EXPECT_GT(*std::max_element(rule.begin(), rule.end()), deepest);
        EXPECT_EQ(depths, rule);
        const int32_t n = int32_t(scene.size());
        std::vector<int32_t> expected(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i)
            expected[size_t(i)] = i;
        std::sort(expected.begin(), expected.end(), [&](int32_t a, int32_t b) {
            const UI::BatchElement& ea = scene[size_t(a)];
            const UI::BatchElement& eb = scene[size_t(b)];
            if (rule[size_t(a)] != rule[size_t(b)])
                return rule[size_t(a)] < rule[size_t(b)];
            if (ea.material != eb.material)
                return ea.material < eb.material;
            if (ea.texture != eb.texture)
                return uint32_t(ea.texture) < uint32_t(eb.texture);
            return a < b;
        });
        std::vector<UI::BatchElement> sorted(static_cast<size_t>(n));
        UI::SortBatchElements(scene.data(), n, sorted.data());
        std::vector<int32_t> order;
        for (const UI::BatchElement& e : sorted)
            order.push_back(e.elementIndex);
        EXPECT_EQ(order, expected);
    };
    checkScene(elements, 20);

    // Dense scenes: many small quads on one screen in six kinds (materials and textures), a heap
    // of elements over one another, and a tall heap beside a field of shallow quads in the same
    // cells (the search passes the heap's deeper entries).
    std::vector<UI::BatchElement> dense, heap, tower;
    for (int32_t i = 0; i < 4000; ++i)
    {
        const float x = float(next(1900)), y = float(next(1050));
        dense.push_back(BareElement(i, x, y, x + 40.0f, y + 30.0f, 1 + int32_t(next(3)), 100 + int32_t(next(2))));
    }
    for (int32_t i = 0; i < 1200; ++i)
    {
        const float x = float(next(20));
        heap.push_back(BareElement(i, x, x, x + 300.0f, x + 200.0f, 1 + int32_t(next(7) == 0)));
    }
    for (int32_t i = 0; i < 1500; ++i)
    {
        const bool onHeap = next(2) == 0;
        const float x = onHeap ? float(next(10)) : float(60 + next(50)), y = float(next(100));
        tower.push_back(BareElement(i, x, y, x + (onHeap ? 40.0f : 5.0f), y + 10.0f, 1 + int32_t(next(2))));
    }
    for (const std::vector<UI::BatchElement>* scene : {&dense, &heap, &tower})
        checkScene(*scene, 10);

    // The dense scene with materials and textures far apart: the keys' spans multiply to more
    // than 2^22 and less than 2^32 (the order taken in three counting passes).
    std::vector<UI::BatchElement> wide = dense;
    const int32_t wideMaterials[3] = {-5000, 0, 4999};
    for (UI::BatchElement& e : wide)
    {
        e.material = wideMaterials[e.material - 1];
        e.texture = e.texture == 100 ? 3 : 1000;
    }
    checkScene(wide, 10);
}

// The search in bands (each band the grid's search over its cells, an element that crosses bands
// the deepest of its bands' values) gives the grid's depths on random canvases (tall ones split
// by rows), dense ones, a heap, with barriers and with any number of bands.
TEST(CanvasDepths, BandsGiveTheGridsDepthsForAnySplit)
{
    struct Case
    {
        const char* what;
        uint32_t seed;
        int32_t count;
        uint32_t width, height;
        uint32_t barrierOneIn;
    };
    const Case cases[] = {
        {"wide, barriers now and then", 7u, 4000, 3000, 1200, 300},
        {"wide, no barrier", 11u, 4000, 6000, 900, 0},
        {"tall: split by rows", 23u, 3000, 500, 5000, 200},
        {"dense on one screen", 31u, 5000, 1900, 1050, 0},
        {"barriers every few elements", 43u, 2000, 2400, 1400, 6},
        {"a heap in a few cells", 59u, 1500, 150, 150, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        uint32_t seed = c.seed;
        const std::vector<UI::BatchElement> canvas = RandomCanvas(seed, c.count, c.width, c.height, c.barrierOneIn);
        std::vector<int32_t> grid(canvas.size());
        UI::ComputeBatchDepths(canvas.data(), int32_t(canvas.size()), grid.data());
        EXPECT_GT(*std::max_element(grid.begin(), grid.end()), 5);
        for (int32_t bands : {1, 2, 3, 5, 16})
        {
            SCOPED_TRACE(bands);
            std::vector<int32_t> depths(canvas.size(), -1);
            EXPECT_TRUE(UI::ComputeBatchDepthsInBands(canvas.data(), int32_t(canvas.size()), bands, depths.data()));
            EXPECT_EQ(depths, grid);
        }
    }

    // Bars across the whole canvas, each over a field of quads of two kinds, in rows whose quads
    // come before and after the bar: a band that reaches the bar first puts off the quads over
    // it (more than it can hold, and quads behind those in their cells) and goes on with the
    // rest; barriers now and then come while quads are put off.
    for (const bool barriers : {false, true})
    {
        SCOPED_TRACE(barriers ? "bars, barriers" : "bars");
        uint32_t seed = 71u;
        std::vector<UI::BatchElement> canvas;
        for (int32_t row = 0; row < 12; ++row)
        {
            const float top = float(row * 90);
            for (int32_t i = 0; i < 400; ++i)
            {
                const int32_t index = int32_t(canvas.size());
                if (i == 150)
                {
                    canvas.push_back(BareElement(index, -10.0f, top + 20.0f, 2410.0f, top + 40.0f, 3));
                    continue;
                }
                const float x = float(NextRandom(seed, 2380)), y = top + float(NextRandom(seed, 60));
                UI::BatchElement e = BareElement(index, x, y, x + 30.0f, y + 25.0f, 1 + int32_t(NextRandom(seed, 2)));
                if (barriers && NextRandom(seed, 150) == 0)
                    e.marker = 1;
                canvas.push_back(e);
            }
        }
        std::vector<int32_t> grid(canvas.size());
        UI::ComputeBatchDepths(canvas.data(), int32_t(canvas.size()), grid.data());
        for (int32_t bands : {2, 4, 7})
        {
            SCOPED_TRACE(bands);
            std::vector<int32_t> depths(canvas.size(), -1);
            EXPECT_TRUE(UI::ComputeBatchDepthsInBands(canvas.data(), int32_t(canvas.size()), bands, depths.data()));
            EXPECT_EQ(depths, grid);
        }
    }
}

// A canvas batched with its depths searched in bands by the jobs gives the batches, draw ranges,
// bounds and bytes of the same canvas batched on this thread, with 0, 1, 3 and 7 workers (the
// element ranges built in pieces, up to 64 of them with seven workers on the largest canvas, the
// draw order counted in up to 16 chunks, up to eight bands, so that wide elements cross several),
// batched three times each (the crossing elements' meetings are kept from one batching to the
// next): with barriers and nested canvases (the draw order taken on one thread), flat (the draw
// order counted in chunks side by side, one of them empty with three workers), flat with
// materials too far apart for one counting pass, and with dropped instructions, a stretch of them
// long enough to leave pieces without an element, barriers or not.
TEST_F(BatchFixture, DepthBandsBatchAsOneThreadDoesWithAnyWorkers)
{
    struct Scene
    {
        const char* what;
        bool barriers;
        bool dropped;
        int32_t materials[3];
        int count;
    };
    const Scene scenes[] = {
        {"barriers and nested canvases", true, false, {1, 2, 3}, 6000},
        {"flat", false, false, {1, 2, 3}, 6000},
        {"flat, three elements", false, false, {1, 2, 3}, 3},
        {"flat, materials far apart", false, false, {1, 9000, 40000}, 6000},
        {"flat, instructions dropped", false, true, {1, 2, 3}, 6000},
        {"flat, the most pieces with seven workers", false, false, {1, 2, 3}, 17000},
        {"barriers, instructions dropped", true, true, {1, 2, 3}, 6000},
    };
    for (const Scene& scene : scenes)
    {
        SCOPED_TRACE(scene.what);
        for (CanvasInstructionHolder& h : held)
            if (h.instruction.mesh != nullptr)
                h.instruction.mesh->Release(kMemVertexData);
        held.clear();
        BatchWithBandsAndAlone(scene.barriers, scene.dropped, scene.materials, scene.count);
        // The helper compares every banded batching with the one-thread one; a scene whose bytes
        // differ stops the table here.
        ASSERT_FALSE(HasFatalFailure());
    }
}

void BatchFixture::BatchWithBandsAndAlone(bool barriers, bool dropped, const int32_t* materials, int count)
{
    uint32_t seed = 97u;
    auto next = [&seed](uint32_t range) { return NextRandom(seed, range); };
    Mesh& quad = MakeQuadMesh(0, 0, 40, 30);
    Mesh& wide = MakeQuadMesh(0, 0, 2500, 20);
    for (int i = 0; i < count; ++i)
    {
        Matrix4x4f at;
        const float z = next(500) == 0 && barriers ? 3.0f : 0.0f;
        at.SetTranslate(Vector3f(float(next(2400)), float(next(1300)), z));
        if (next(700) == 0 && barriers)
        {
            AddMarker(float(next(2000)), 0, 2100, 40);
            continue;
        }
        const bool isWide = next(200) == 0;
        if (isWide)
            at.SetTranslate(Vector3f(-50.0f, float(next(1300)), z));
        UI::CanvasInstruction& in = Add(isWide ? wide : quad, {materials[next(3)]}, &at);
        in.texture = 100 + int32_t(next(2));
        in.deviceTexture = uint32_t(in.texture) + 1000u;
        in.color.g = float(i % 13) / 13.0f;
        if (next(9) == 0)
        {
            in.clip = 1;
            in.clipRect[2] = in.clipRect[3] = next(2) ? 900.0f : 900.0000001f;
        }
        if (dropped && ((i >= 1200 && i < 2400) || next(5) == 0))
            in.culled = 1;
    }
    struct Run
    {
        std::string shape;
        std::vector<DrawBuffersRange> ranges;
        // Each sub-batch's property block: its words (texture, sample add, clip flag, clip
        // rectangle).
        std::vector<float> properties;
        std::vector<UI::UIVertex> vertices;
        std::vector<uint16_t> indices;
        MinMaxAABB bounds;
    };
    auto take = [this](const UI::CanvasBatchResult& result) {
        Run run{Shape(result), {}, {}, vertices, indices, result.bounds};
        for (int s = 0; s < result.usedSubBatches; ++s)
        {
            const UI::SubBatch& sub = result.subBatches[size_t(s)];
            run.ranges.push_back(sub.range);
            run.properties.insert(run.properties.end(), sub.properties->GetValues(),
                                  sub.properties->GetValues() + sub.properties->GetWordCount());
        }
        return run;
    };
    Run alone;
    {
        UI::CanvasBatchData data;
        Batch(data, 1.0f, false);
        alone = take(data.GetResult());
    }
    ASSERT_GT(alone.ranges.size(), count > 100 ? 100u : 0u);
    for (int workers : {0, 1, 3, 7})
    {
        SCOPED_TRACE(workers);
        CreateJobScheduler(workers);
        {
            UI::CanvasBatchData data;
            data.SetDepthBandMinimum(0);
            for (int repeat = 0; repeat < 3; ++repeat)
            {
                Batch(data, 1.0f, true);
                const Run banded = take(data.GetResult());
                EXPECT_EQ(banded.shape, alone.shape);
                ASSERT_EQ(banded.ranges.size(), alone.ranges.size());
                EXPECT_EQ(std::memcmp(banded.ranges.data(), alone.ranges.data(),
                                      alone.ranges.size() * sizeof(DrawBuffersRange)),
                          0);
                ASSERT_EQ(banded.properties.size(), alone.properties.size());
                EXPECT_EQ(std::memcmp(banded.properties.data(), alone.properties.data(),
                                      alone.properties.size() * sizeof(float)),
                          0);
                ASSERT_EQ(banded.vertices.size(), alone.vertices.size());
                EXPECT_EQ(std::memcmp(banded.vertices.data(), alone.vertices.data(),
                                      alone.vertices.size() * sizeof(UI::UIVertex)),
                          0);
                EXPECT_EQ(banded.indices, alone.indices);
                EXPECT_EQ(banded.bounds.m_Min, alone.bounds.m_Min);
                EXPECT_EQ(banded.bounds.m_Max, alone.bounds.m_Max);
            }
        }
        DestroyJobScheduler();
    }
}

// With workers, a canvas of several element ranges goes the way that measured cheaper: side by
// side, or one job a stage. Each way is measured first (so a few batchings take both), and
// both give the batches, draw ranges and bytes of the canvas batched on this thread.
TEST_F(BatchFixture, EitherMeasuredWayBatchesAsOneThreadDoes)
{
    for (int i = 0; i < 5000; ++i)
    {
        const float x = float((i * 37) % 1900), y = float((i * 53) % 1000);
        AddQuad(x, y, x + 40, y + 30, 1 + (i % 3)).texture = 100 + i % 2;
    }
    std::string shape;
    std::vector<DrawBuffersRange> ranges;
    auto rangesOf = [](const UI::CanvasBatchResult& result) {
        std::vector<DrawBuffersRange> out;
        for (int s = 0; s < result.usedSubBatches; ++s)
            out.push_back(result.subBatches[size_t(s)].range);
        return out;
    };
    {
        UI::CanvasBatchData data;
        Batch(data, 1.0f, false);
        shape = Shape(data.GetResult());
        ranges = rangesOf(data.GetResult());
    }
    const std::vector<UI::UIVertex> aloneVertices = vertices;
    const std::vector<uint16_t> aloneIndices = indices;
    ASSERT_GT(ranges.size(), 3u);
    CreateJobScheduler(3);
    {
        UI::CanvasBatchData data;
        bool went[2] = {false, false};
        for (int k = 0; k < 4; ++k)
        {
            SCOPED_TRACE(k);
            Batch(data, 1.0f, true);
            went[data.LastChainWentSideBySide() ? 1 : 0] = true;
            EXPECT_EQ(Shape(data.GetResult()), shape);
            const std::vector<DrawBuffersRange> got = rangesOf(data.GetResult());
            ASSERT_EQ(got.size(), ranges.size());
            EXPECT_EQ(std::memcmp(got.data(), ranges.data(), ranges.size() * sizeof(DrawBuffersRange)), 0);
            ASSERT_EQ(vertices.size(), aloneVertices.size());
            EXPECT_EQ(std::memcmp(vertices.data(), aloneVertices.data(), vertices.size() * sizeof(UI::UIVertex)), 0);
            EXPECT_EQ(indices, aloneIndices);
        }
        EXPECT_TRUE(went[0]);
        EXPECT_TRUE(went[1]);
    }
    DestroyJobScheduler();
}

// The chains, of `chains` of `instructions` each, that went the way not preferred when they
// were chosen, with side by side costing `sideBySide(chain)` an instruction and one job a stage
// `alone(chain)`.
template <typename SideBySide, typename Alone>
std::vector<int> ChainsTried(UI::CanvasChainWay& way, int chains, int32_t instructions, SideBySide sideBySide,
                             Alone alone)
{
    std::vector<int> tried;
    for (int c = 0; c < chains; ++c)
    {
        const bool preferred = way.PrefersSideBySide();
        const bool parallel = way.Choose(instructions);
        if (parallel != preferred)
            tried.push_back(c);
        way.Take(parallel ? sideBySide(c) : alone(c));
    }
    return tried;
}

TEST(CanvasChainWay, TriesAWayMuchCostlierLessOftenAndComesBackWhenCostsMove)
{
    const auto costs = [](double value) { return [value](int) { return value; }; };
    {
        SCOPED_TRACE("one job a stage three times as costly: each try doubles the wait, to 256");
        UI::CanvasChainWay way;
        const std::vector<int> tried = ChainsTried(way, 1000, 100000, costs(1.0), costs(3.0));
        const std::vector<int> expected = {1, 33, 97, 225, 481, 737, 993};
        EXPECT_EQ(tried, expected);
        EXPECT_TRUE(way.PrefersSideBySide());
        EXPECT_EQ(way.TryEvery(), 256u);
    }
    {
        SCOPED_TRACE("a way only a little costlier is tried every 16th chain");
        UI::CanvasChainWay way;
        const std::vector<int> tried = ChainsTried(way, 70, 20000, costs(1.0), costs(1.1));
        const std::vector<int> expected = {1, 17, 33, 49, 65};
        EXPECT_EQ(tried, expected);
        EXPECT_EQ(way.TryEvery(), 16u);
    }
    {
        SCOPED_TRACE("the other way cheaper: the way changes at the first try");
        UI::CanvasChainWay way;
        ChainsTried(way, 3, 20000, costs(2.0), costs(1.0));
        EXPECT_FALSE(way.PrefersSideBySide());
        EXPECT_EQ(way.TryEvery(), 16u);
    }
    {
        SCOPED_TRACE("after a long wait, one try that finds the costs near brings tries back to every 16th chain");
        UI::CanvasChainWay way;
        ChainsTried(way, 1000, 100000, costs(1.0), costs(3.0));
        ASSERT_EQ(way.TryEvery(), 256u);
        // One job a stage now costs about as much: the next try (256 chains after the last) finds
        // it near, and the tries come every 16th chain again.
        const std::vector<int> tried = ChainsTried(way, 300, 100000, costs(1.0), costs(1.05));
        const std::vector<int> expected = {249, 265, 281, 297};
        EXPECT_EQ(tried, expected);
        EXPECT_EQ(way.TryEvery(), 16u);
    }
    {
        SCOPED_TRACE("a canvas that halves or doubles is tried again after 16 chains");
        for (const int32_t after : {40000, 250000})
        {
            UI::CanvasChainWay way;
            ChainsTried(way, 1000, 100000, costs(1.0), costs(3.0));
            ASSERT_EQ(way.TryEvery(), 256u);
            const std::vector<int> tried = ChainsTried(way, 17, after, costs(1.0), costs(3.0));
            // Six chains since the last try, 16 from then.
            EXPECT_EQ(tried, std::vector<int>{9}) << after;
        }
    }
}
