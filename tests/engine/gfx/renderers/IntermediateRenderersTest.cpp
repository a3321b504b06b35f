// Intermediate renderers: initialisation rules, clearing a list from an index, the mesh going
// away, and the canvas batch's draws.
#include "engine/gfx/renderers/IntermediateRenderers.h"

#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/renderers/CanvasBatchIntermediateRenderer.h"
#include "engine/gfx/renderers/MeshIntermediateRenderer.h"
#include "tests/engine/gfx/device/CpuBufferDevice.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Records its index into a shared log when destroyed.
class RecordingIntermediateRenderer : public IntermediateRenderer
{
public:
    // The log is held by reference and written from the destructor, so the vector must outlive the
    // renderer. The tests declare it before the list or the renderers, which makes it go last.
    RecordingIntermediateRenderer(int index, std::vector<int>& log) : m_Index(index), m_Log(log) {}
    ~RecordingIntermediateRenderer() override { m_Log.push_back(m_Index); }
    void Render(int, const ChannelMap&) override {}

private:
    int m_Index;
    std::vector<int>& m_Log;
};

Matrix4x4f Scale(float x, float y, float z)
{
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(x, y, z));
    return matrix;
}

TEST(IntermediateRenderersTest, ClearingFromAnIndexDestroysTheRestInOrder)
{
    std::vector<int> destroyed;
    IntermediateRenderers list;
    // Clear must also accept a list to which nothing was added.
    list.Clear(0);
    EXPECT_TRUE(destroyed.empty());
    for (int i = 0; i < 5; ++i)
    {
        auto* renderer = new RecordingIntermediateRenderer(i, destroyed);
        renderer->Initialize(Scale(1, 1, 1), AABB(Vector3f(float(i), 0, 0), Vector3f(1, 1, 1)), 0, i, 1, true);
        // Add takes a reference to a heap object and the test has no matching delete: Clear
        // destroys the renderer, as the log entries show.
        list.Add(*renderer);
    }
    EXPECT_EQ(list.GetBoundingBoxes()[4].m_Center, Vector3f(4, 0, 0));
    EXPECT_EQ(list.GetSceneNodes()[2].layer, 2);
    EXPECT_EQ(list.GetSceneNodes()[2].occlusionIndex, -1);
    // Clear(3) keeps indices 0 to 2 and destroys 3 and 4 in ascending order; the later Clear(0)
    // then appends 0, 1 and 2 to the same log.
    list.Clear(3);
    EXPECT_EQ(destroyed, (std::vector<int>{3, 4}));
    EXPECT_EQ(list.GetCount(), 3);
    list.Clear(0);
    EXPECT_EQ(destroyed, (std::vector<int>{3, 4, 0, 1, 2}));
}

TEST(IntermediateRenderersTest, InitialisationClampsTheLayerAndClassifiesTheMatrix)
{
    std::vector<int> destroyed;
    // Layers outside 0 to 31 fall back to 0 rather than to the nearest bound: 40 and -3 both give
    // 0, while 31 and 7 are kept. The transform type is 0 for unit scale, 1 for uniform scale and
    // 2 when the axes differ, as in (1, 1, 2).
    const struct
    {
        int32_t layer;
        Matrix4x4f matrix;
        int32_t expectedLayer;
        int32_t transformType;
    } cases[] = {
        {40, Scale(1, 1, 1), 0, 0}, {-3, Scale(2, 2, 2), 0, 1}, {31, Scale(1, 1, 2), 31, 2}, {7, Scale(1, 1, 1), 7, 0}};
    for (const auto& c : cases)
    {
        RecordingIntermediateRenderer renderer(0, destroyed);
        renderer.Initialize(c.matrix, AABB(Vector3f(1, 0, 0), Vector3f(1, 1, 1)), 12, c.layer, 0, false);
        EXPECT_EQ(renderer.GetLayer(), c.expectedLayer) << c.layer;
        // The shift uses an unsigned one because layer 31 sets the top bit of the mask.
        EXPECT_EQ(renderer.GetLayerMask(), 1u << c.expectedLayer) << c.layer;
        EXPECT_EQ(renderer.GetTransformInfo().transformType, c.transformType) << c.layer;
        EXPECT_TRUE(renderer.IsVisibleInScene());
        EXPECT_FALSE(renderer.IsTransformDirty());
        EXPECT_EQ(renderer.GetMaterialCount(), 1);
        // The single material answers for an index past the end too: index 5 still gives 12, the
        // id passed to Initialize.
        EXPECT_EQ(renderer.GetMaterial(5), 12);
    }
    RecordingIntermediateRenderer scaled(0, destroyed);
    scaled.Initialize(Scale(2, 2, 2), AABB(Vector3f(1, 0, 0), Vector3f(1, 1, 1)), 0, 0, 0, false);
    // The box passed in is local; scale 2 doubles both centre and extent, from (1, 0, 0) and (1,
    // 1, 1) to (2, 0, 0) and (2, 2, 2).
    EXPECT_EQ(scaled.GetTransformInfo().worldAABB, AABB(Vector3f(2, 0, 0), Vector3f(2, 2, 2)));
}

TEST(IntermediateRenderersTest, AMeshRendererDrawsItsSubmeshAndForgetsADestroyedMesh)
{
    RendererTestScene scene;
    CpuBufferDevice* device = CpuBufferDevice::CreateGlobal();
    Mesh& mesh =
        scene.MakeMesh({AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), AABB(Vector3f(4, 0, 0), Vector3f(1, 1, 1))});
    IntermediateRenderers list;
    // The mesh has two submeshes, so 1 is valid, while 5 and -1 are out of range and select subset
    // 0.
    const int32_t submeshes[] = {1, 5, -1};
    const int32_t expected[] = {1, 0, 0};
    for (int i = 0; i < 3; ++i)
    {
        MeshIntermediateRenderer* renderer =
            AddMeshIntermediateRenderer(Scale(1, 1, 1), &mesh, 0, 0, 1, true, submeshes[i], &list);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->GetSubsetIndex(0), expected[i]) << submeshes[i];
    }
    // The list entry gets the bounds of the whole mesh, although this renderer draws submesh 1.
    // The submeshes span x from -1 to 1 and from 3 to 5, together -1 to 5, hence centre 2 and
    // extent 3.
    EXPECT_EQ(list.GetBoundingBoxes()[0], AABB(Vector3f(2, 0, 0), Vector3f(3, 1, 1)));

    auto* first = static_cast<MeshIntermediateRenderer*>(list.GetSceneNodes()[0].renderer);
    ChannelMap channels;
    channels.Bind(0, 0);
    first->Render(0, channels);
    ASSERT_EQ(device->draws.size(), 1u);
    // An offset of 12 rather than 0 shows that the second submesh's indices were drawn.
    EXPECT_EQ(device->draws[0].ranges[0].firstIndexByte, 12);
    EXPECT_TRUE(first->CanBatch(channels));

    // The list still holds renderers of this mesh when it is destroyed. The first one is checked:
    // its mesh pointer becomes null, CanBatch turns false and another Render adds no draw.
    mesh.FreeGpuBuffers();
    DestroySingleObject(&mesh);
    EXPECT_EQ(first->GetMesh(), nullptr);
    EXPECT_FALSE(first->CanBatch(channels));
    first->Render(0, channels);
    EXPECT_EQ(device->draws.size(), 1u);
    // The renderers are cleared while the device still exists.
    list.Clear(0);
    EXPECT_EQ(list.GetCount(), 0);
    DestroyGfxDevice();
}

TEST(IntermediateRenderersTest, ACanvasBatchDrawsItsRecordsInOrder)
{
    CpuBufferDevice* device = CpuBufferDevice::CreateGlobal();
    IntermediateRenderers list;
    Matrix4x4f identity;
    identity.SetIdentity();
    CanvasBatchIntermediateRenderer* batch = AddCanvasBatchIntermediateRenderer(
        nullptr, nullptr, 24, nullptr, identity, 3, AABB(Vector3f(0, 0, 0), Vector3f(5, 5, 0)), 0, 5, 0, false, &list);
    ASSERT_NE(batch, nullptr);
    for (int i = 0; i < 3; ++i)
    {
        DrawBuffersRange range = {};
        // The records get distinct offsets, 0, 12 and 24, so that a changed draw order would show
        // up in the comparison after Render.
        range.firstIndexByte = i * 12;
        range.indexCount = 6;
        batch->AddDrawRange(range, nullptr);
    }
    EXPECT_EQ(batch->GetSortingExtra(), 3);
    EXPECT_EQ(batch->GetLayer(), 5);
    ChannelMap channels;
    batch->Render(0, channels);
    ASSERT_EQ(device->draws.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(device->draws[i].ranges[0].firstIndexByte, int32_t(i * 12));
        EXPECT_EQ(device->draws[i].stream.stride, 24);
    }
    // Deleting the asset empties the batch's draw records but leaves the batch itself in the list,
    // so Clear still has to destroy it.
    batch->OnAssetDeleted();
    EXPECT_EQ(batch->GetDrawRecordCount(), 0);
    list.Clear(0);
    DestroyGfxDevice();
}
} // namespace
