// Mesh filters and mesh renderers: the mesh handed over, the submeshes the material slots draw,
// the local bounds with static-batch subsets, the mesh going away, and the stored fields (with a
// stored subset table shorter than the materials).
#include "engine/gfx/renderers/MeshRenderer.h"

#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/serialize/CopySerializedData.h"
#include "tests/engine/gfx/device/CpuBufferDevice.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Runs mesh renderers over small meshes built from these two boxes, with the mesh reaching the
// renderer mostly through a mesh filter on the same game object. Three things are followed from
// there: the subset index that each material slot resolves to, the bounds built from those
// subsets, and what remains once the mesh is swapped or destroyed. Draws are read back from a CPU
// device, which a test that needs it creates and destroys within its own body. The storage tests
// write a renderer to bytes and read it into a second one, in one case after editing the bytes in
// between.
const AABB kBoxAtOrigin(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
const AABB kBoxAtFour(Vector3f(4, 0, 0), Vector3f(1, 1, 1));

class MeshRendererTest : public testing::Test
{
protected:
    // A game object with a filter holding `mesh` and a renderer added after it.
    MeshRenderer& MakeRendererFor(Mesh& mesh)
    {
        // Each call makes a new game object, so repeated calls with one mesh give independent
        // renderers that share it; the bounds cases rely on this to start without subset indices.
        Nuvra::GameObject& go = scene.MakeGameObject("meshed");
        // The filter holds the mesh before the renderer exists, so the renderer has to fetch it
        // when it is added and cannot wait for a change notice.
        scene.Add<MeshFilter>(go).SetSharedMesh(&mesh);
        return scene.Add<MeshRenderer>(go);
    }

    RendererTestScene scene;
};

TEST_F(MeshRendererTest, ARendererAddedAfterTheFilterGetsItsMesh)
{
    Mesh& mesh = scene.MakeMesh({kBoxAtOrigin});
    MeshRenderer& renderer = MakeRendererFor(mesh);
    EXPECT_EQ(renderer.GetMesh(), &mesh);
    EXPECT_EQ(renderer.GetSharedMeshID(), mesh.GetInstanceID());
}

TEST_F(MeshRendererTest, SettingTheSameMeshAgainLeavesTheRendererAlone)
{
    Mesh& mesh = scene.MakeMesh({kBoxAtOrigin});
    MeshRenderer& renderer = MakeRendererFor(mesh);
    AABB box;
    // Asking for the world box computes it and clears the dirty flag. Without this step the flag
    // could still be set from the start, and the last check would say nothing about the repeated
    // set.
    renderer.GetWorldAABB(box);
    ASSERT_FALSE(renderer.IsBoundsDirty());
    renderer.GetGameObject().QueryComponentExact<MeshFilter>()->SetSharedMesh(&mesh);
    EXPECT_FALSE(renderer.IsBoundsDirty());
}

TEST_F(MeshRendererTest, ThreeMaterialsOnTwoSubmeshesDrawSubmeshesZeroOneOne)
{
    CpuBufferDevice* device = CpuBufferDevice::CreateGlobal();
    Mesh& mesh = scene.MakeMesh({kBoxAtOrigin, kBoxAtFour});
    MeshRenderer& renderer = MakeRendererFor(mesh);
    // Slot 2 has no submesh of its own. Its subset index is 2, and the clamp to the last submesh
    // happens at draw time: slots 0, 1, 2 draw submeshes 0, 1, 1.
    renderer.SetMaterialCount(3);
    ChannelMap channels;
    channels.Bind(0, 0);
    for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
        renderer.Render(renderer.GetSubsetIndex(slot), channels);
    ASSERT_EQ(device->draws.size(), 3u);
    // Offsets are in bytes: a submesh holds six 16-bit indices, 12 bytes, so submesh 1 starts at
    // byte 12, and the third draw starts there again.
    const int32_t submeshBytes[] = {0, 12, 12};
    for (size_t i = 0; i < 3; ++i)
    {
        ASSERT_EQ(device->draws[i].ranges.size(), 1u);
        EXPECT_EQ(device->draws[i].ranges[0].firstIndexByte, submeshBytes[i]) << i;
        EXPECT_EQ(device->draws[i].ranges[0].indexCount, 6) << i;
    }
    // The mesh's buffers go before the device.
    mesh.FreeGpuBuffers();
    DestroyGfxDevice();
}

TEST_F(MeshRendererTest, StaticBatchSubsetsGiveTheUnionOfTheirSubmeshBounds)
{
    Mesh& mesh = scene.MakeMesh({kBoxAtOrigin, kBoxAtFour});
    const struct
    {
        // Boxes are centre and half size. The two submeshes span x from -1 to 1 and from 3 to 5,
        // so their union runs from -1 to 5: centre 2, half size 3. A repeated index changes
        // nothing, and when no index is usable the whole mesh's box is the result.
        std::vector<uint32_t> subsets;
        AABB expected;
    } cases[] = {
        {{}, AABB(Vector3f(2, 0, 0), Vector3f(3, 1, 1))},
        {{1}, kBoxAtFour},
        {{0, 1}, AABB(Vector3f(2, 0, 0), Vector3f(3, 1, 1))},
        {{1, 1}, kBoxAtFour},
        // Indices past the submesh count are skipped, never read.
        {{0, 9}, kBoxAtOrigin},
        {{9, 1000000}, AABB(Vector3f(2, 0, 0), Vector3f(3, 1, 1))},
    };
    for (const auto& c : cases)
    {
        MeshRenderer& renderer = MakeRendererFor(mesh);
        // The empty case keeps one material but writes no subset index; the box is then that of
        // the whole mesh and is not narrowed to submesh 0.
        renderer.SetMaterialCount(c.subsets.empty() ? 1 : int(c.subsets.size()));
        for (size_t i = 0; i < c.subsets.size(); ++i)
            renderer.SetSubsetIndex(int(i), c.subsets[i]);
        AABB box;
        renderer.GetWorldAABB(box);
        EXPECT_EQ(box, c.expected) << "subsets " << c.subsets.size();
    }
}

TEST_F(MeshRendererTest, AnotherMeshDropsTheSubsetIndices)
{
    Mesh& first = scene.MakeMesh({kBoxAtOrigin, kBoxAtFour});
    Mesh& second = scene.MakeMesh({kBoxAtFour});
    MeshRenderer& renderer = MakeRendererFor(first);
    renderer.SetMaterialCount(2);
    // An index is written first so that there is a table to drop. Index 1 would lie past the
    // second mesh, which has a single submesh.
    renderer.SetSubsetIndex(0, 1);
    renderer.GetGameObject().QueryComponentExact<MeshFilter>()->SetSharedMesh(&second);
    EXPECT_EQ(renderer.GetMesh(), &second);
    // With the table empty, each slot falls back to its own number.
    EXPECT_EQ(renderer.GetSubsetIndices().size(), 0u);
}

TEST_F(MeshRendererTest, ADestroyedMeshLeavesAZeroBoxAndNothingToDraw)
{
    CpuBufferDevice* device = CpuBufferDevice::CreateGlobal();
    Mesh& mesh = scene.MakeMesh({kBoxAtFour});
    MeshRenderer& renderer = MakeRendererFor(mesh);
    // The pending updates are flushed before the handle is read, because the scene has to know the
    // renderer for the handle to be valid.
    FlushPendingRendererUpdates(true);
    const SceneHandle handle = renderer.GetSceneHandle();
    ASSERT_NE(handle, kInvalidSceneHandle);
    // The ID is read while the mesh is alive; after the destroy call the reference `mesh` must not
    // be used.
    const int32_t meshID = mesh.GetInstanceID();
    DestroySingleObject(&mesh);
    EXPECT_EQ(renderer.GetMesh(), nullptr);
    // The pointer is cleared but the stored ID stays, so the two getters disagree from here on.
    EXPECT_EQ(renderer.GetSharedMeshID(), meshID);
    ChannelMap channels;
    renderer.Render(0, channels);
    EXPECT_TRUE(device->draws.empty());
    EXPECT_EQ(renderer.GetMeshSortKey(), 0);
    // The next refresh finds no mesh: an empty box where the renderer stands.
    renderer.GetGameObject().GetTransform().SetPosition(Vector3f(0, 2, 0));
    GetRendererScene().UpdateDirtyBounds();
    // The y of 2 shows that the entry was refreshed after the move, and the zero size that nothing
    // of the old box at x = 4 survived.
    EXPECT_EQ(GetRendererScene().GetBounds()[handle], AABB(Vector3f(0, 2, 0), Vector3f(0, 0, 0)));
    DestroyGfxDevice();
}

TEST_F(MeshRendererTest, TheFiltersInstantiatedMeshIsMadeOnceAndDrawnByTheRenderer)
{
    Mesh& mesh = scene.MakeMesh({kBoxAtOrigin});
    mesh.SetName("Box");
    MeshRenderer& renderer = MakeRendererFor(mesh);
    MeshFilter& filter = *renderer.GetGameObject().QueryComponentExact<MeshFilter>();
    // The first call copies the shared mesh, makes the copy the filter's shared mesh and hands it
    // to the renderer. Later calls return that same copy.
    Mesh* instance = filter.GetInstantiatedMesh();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, &mesh);
    EXPECT_EQ(filter.GetInstantiatedMesh(), instance);
    EXPECT_EQ(filter.GetSharedMeshID(), instance->GetInstanceID());
    EXPECT_EQ(renderer.GetMesh(), instance);
    // The copy was not made through `scene`, so the test destroys it itself.
    DestroySingleObject(instance);
}
} // namespace

namespace
{
TEST_F(MeshRendererTest, TheStoredFieldsComeBackAndTheLightProbeUsageIsOneOrZero)
{
    Mesh& streams = scene.MakeMesh({kBoxAtOrigin});
    const struct
    {
        // Only 1 survives as 1; the value 2 goes in and 0 is read back.
        int32_t lightProbeUsage;
        int32_t expected;
    } cases[] = {{1, 1}, {0, 0}, {2, 0}};
    for (const auto& c : cases)
    {
        MeshRenderer& source = scene.Add<MeshRenderer>(scene.MakeGameObject("stored"));
        source.SetMaterialCount(2);
        // The argument order differs between these setters: the material and lightmap index take
        // the value first and the slot second, while the subset index and lightmap ST take the
        // slot first. Here slot 1 gets material 1234 and subset 3, and slot 0 gets lightmap 7.
        source.SetMaterial(1234, 1);
        source.SetSubsetIndex(1, 3);
        source.SetLightmapIndex(7, 0);
        source.SetLightmapST(1, Vector4f(0.5f, 0.25f, 0.125f, 1.0f));
        source.SetShadowCastingMode(kShadowCastingShadowsOnly);
        source.SetReceiveShadows(false);
        source.SetSortingOrder(-12);
        source.SetLightProbeUsage(c.lightProbeUsage);
        source.SetAdditionalVertexStreams(streams.GetInstanceID());
        DynamicArray<uint8_t> bytes(kMemTempAlloc);
        // Reading must use the same flag as writing so that both sides agree on the layout;
        // leaving the hierarchy links out lets the copy stay on its own game object.
        ASSERT_TRUE(WriteObjectToBuffer(source, bytes, kTransferOmitHierarchyLinks));

        MeshRenderer& copy = scene.Add<MeshRenderer>(scene.MakeGameObject("copy"));
        ASSERT_TRUE(ReadObjectFromBuffer(copy, bytes, kTransferOmitHierarchyLinks));
        EXPECT_EQ(copy.GetMaterialCount(), 2);
        // Slots left unset must come back with their defaults: material 0, subset index equal to
        // the slot number, and no lightmap.
        EXPECT_EQ(copy.GetMaterial(0), 0);
        EXPECT_EQ(copy.GetMaterial(1), 1234);
        EXPECT_EQ(copy.GetSubsetIndex(0), 0);
        EXPECT_EQ(copy.GetSubsetIndex(1), 3);
        EXPECT_EQ(copy.GetLightmapIndex(0), 7);
        EXPECT_EQ(copy.GetLightmapIndex(1), BaseRenderer::kNoLightmap);
        EXPECT_EQ(copy.GetLightmapST(1).z, 0.125f);
        EXPECT_EQ(copy.GetShadowCastingMode(), kShadowCastingShadowsOnly);
        EXPECT_FALSE(copy.GetReceiveShadows());
        EXPECT_EQ(copy.GetSortingOrder(), -12);
        EXPECT_EQ(copy.GetLightProbeUsage(), c.expected) << c.lightProbeUsage;
        // The field is stored as an ID and the getter resolves it to the object, which works
        // because `streams` is still alive.
        EXPECT_EQ(copy.GetAdditionalVertexStreams(), &streams);
        // The key is not stored: the post-load hook recomputes it.
        copy.OnAfterLoad(kLoadModeCreatedAtRunTime);
        EXPECT_EQ(copy.GetSortingKey(), Renderer::ComputeSortingKey(0, -12));
    }
}
} // namespace

namespace
{
TEST_F(MeshRendererTest, ALoadedSubsetTableShorterThanTheMaterialsIsNeverReadPast)
{
    Mesh& mesh = scene.MakeMesh({kBoxAtOrigin, kBoxAtFour});
    MeshRenderer& source = MakeRendererFor(mesh);
    source.SetMaterialCount(3);
    // Setting slot 0 alone leaves the other slots at their own numbers, which gives the stored
    // table {1, 1, 2}.
    source.SetSubsetIndex(0, 1);
    DynamicArray<uint8_t> bytes(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectToBuffer(source, bytes, kTransferOmitHierarchyLinks));
    // The stored table {1, 1, 2} becomes {1}: three materials, one subset entry.
    const uint32_t table[4] = {3, 1, 1, 2};
    std::vector<uint8_t> data(bytes.begin(), bytes.end());
    // The table is found by its bytes, the element count 3 followed by the three entries, so the
    // test does not depend on where the field lies in the record.
    auto at = std::search(data.begin(), data.end(), reinterpret_cast<const uint8_t*>(table),
                          reinterpret_cast<const uint8_t*>(table) + sizeof(table));
    ASSERT_NE(at, data.end());
    const uint32_t shortened[2] = {1, 1};
    // The first 8 of the 16 bytes become count 1 and entry 1; the erase then takes out the other
    // 8, so the next field follows directly and the read stays in step.
    std::memcpy(&*at, shortened, sizeof(shortened));
    data.erase(at + sizeof(shortened), at + sizeof(table));
    DynamicArray<uint8_t> edited(kMemTempAlloc);
    edited.Assign(data.data(), data.data() + data.size());

    MeshRenderer& loaded = scene.Add<MeshRenderer>(scene.MakeGameObject("loaded"));
    ASSERT_TRUE(ReadObjectFromBuffer(loaded, edited, kTransferOmitHierarchyLinks));
    // This renderer's game object has no filter, so the mesh is handed over directly.
    loaded.CacheMesh(&mesh);
    ASSERT_EQ(loaded.GetMaterialCount(), 3);
    ASSERT_EQ(loaded.GetSubsetIndices().size(), 1u);
    EXPECT_EQ(loaded.GetSubsetIndex(0), 1);
    // Slot 2 lies past the one-entry table, so the getter answers with the slot number and does
    // not index the table.
    EXPECT_EQ(loaded.GetSubsetIndex(2), 2);
    AABB box;
    // Slot 0 is stored as submesh 1 and slot 1 falls back to 1, so both give the box at x = 4.
    loaded.GetWorldAABB(box);
    // Slot 2 draws submesh 2, past the mesh's two: skipped in the bounds.
    EXPECT_EQ(box, kBoxAtFour);
    // The consistency check grows the table to one entry per material, after which no slot needs
    // the fallback.
    loaded.CheckConsistency();
    EXPECT_EQ(loaded.GetSubsetIndices().size(), 3u);
}
} // namespace
