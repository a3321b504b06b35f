/*
 * Follows terrain patches from level choice to draw call and counts what reaches the device.
 * PatchDrawTest replaces the graphics device with a counting one, and Frame runs the steps in
 * their required order: choose levels, even out neighbours, queue nodes on the list, draw and
 * clear the list. The counters are never reset, so expectations are running totals over the frames
 * of a test. Together they show when a patch buffer is filled, reused or returned to the
 * renderer's pool.
 */
#include "tests/engine/modules/terrain/TerrainTestSupport.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/renderers/BaseRenderer.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/modules/terrain/QuadTreeNodeRenderer.h"
#include "engine/modules/terrain/TerrainRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

namespace
{
// A device that hands out buffers and counts what is uploaded into them and drawn.
class BufferCountingDevice : public NullGfxDevice
{
public:
    VertexBuffer* CreateVertexBuffer() override
    {
        ++vertexBuffersMade;
        // A small heap block stands in for the buffer, giving each one its own non-null address.
        // It must be deleted as the uint64_t it is, never through the VertexBuffer type.
        return reinterpret_cast<VertexBuffer*>(new uint64_t(0));
    }
    void DeleteVertexBuffer(VertexBuffer* buffer) override { delete reinterpret_cast<uint64_t*>(buffer); }
    void UpdateVertexBuffer(VertexBuffer*, int, int, size_t size, const void*, uint32_t) override
    {
        ++vertexUploads;
        lastVertexBytes = size;
    }
    IndexBuffer* CreateIndexBuffer() override
    {
        ++indexBuffersMade;
        return reinterpret_cast<IndexBuffer*>(new uint64_t(0));
    }
    void DeleteIndexBuffer(IndexBuffer* buffer) override { delete reinterpret_cast<uint64_t*>(buffer); }
    void UpdateIndexBuffer(IndexBuffer*, int, int, size_t, const void*, uint32_t) override { ++indexUploads; }
    // Records only the first range and the first stream, so the last... values describe the latest
    // draw alone.
    void DrawBuffers(IndexBuffer* indices, const VertexStreamSource* streams, int, const DrawBuffersRange* ranges, int,
                     VertexDeclaration*, const ChannelMap&) override
    {
        ++draws;
        lastIndexCount = ranges[0].indexCount;
        lastVertexCount = ranges[0].vertexCount;
        lastStride = streams[0].stride;
        (void)indices;
    }

    int vertexBuffersMade = 0, vertexUploads = 0, indexBuffersMade = 0, indexUploads = 0, draws = 0;
    size_t lastVertexBytes = 0;
    int lastIndexCount = 0, lastVertexCount = 0, lastStride = 0;
};

class PatchDrawTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DestroyGfxDevice();
        void* memory = AllocateMemory(sizeof(BufferCountingDevice), alignof(BufferCountingDevice), kMemGfxDevice);
        device = new (memory) BufferCountingDevice();
        ASSERT_TRUE(SetGfxDevice(device));
        channels.Bind(0, 0);
        channels.Bind(1, 1);
        channels.Bind(3, 2);
    }
    // The order matters: queued nodes go first, then the renderer, whose buffers belong to the
    // device, and the device last. Leaving the renderer to the fixture's destructor would end it
    // after its device.
    void TearDown() override
    {
        list.Clear(0);
        renderer.reset();
        DestroyGfxDevice();
    }
    // Chooses from `camera`, queues on the list and draws what was queued.
    void Frame(const Vector3f& position)
    {
        Nuvra::TerrainLODCamera camera;
        camera.position = position;
        camera.viewportHeight = 400;
        // Levels must be chosen before neighbours can be evened out, and Render queues the outcome
        // of both without drawing.
        renderer->ComputeLOD(camera, 0, 1, 1000);
        renderer->EnforceNeighbourLevels();
        renderer->Render(&list, 0, true, 1, 0, {nullptr}, nullptr);
        Draw();
    }
    void Draw()
    {
        for (int i = 0; i < list.GetCount(); ++i)
            list.GetSceneNodes()[i].renderer->Render(0, channels);
        list.Clear(0);
    }

    TerrainTestScene scene;
    BufferCountingDevice* device = nullptr;
    ChannelMap channels;
    IntermediateRenderers list;
    std::unique_ptr<Nuvra::TerrainRenderer> renderer;
};

TEST_F(PatchDrawTest, APatchKeepsItsBuffersWhileItIsDrawnAndRefillsAfterAnUnload)
{
    Nuvra::TerrainData* data = scene.Data(1, Vector3f(1, 30, 1));
    renderer = std::make_unique<Nuvra::TerrainRenderer>(*data, Vector3f(0, 0, 0));
    const Vector3f far(16, 5000, 16);
    Frame(far);
    EXPECT_EQ(device->draws, 1);
    EXPECT_EQ(device->vertexUploads, 1);
    // 17 * 17 vertices of 32 bytes, 9248 in all.
    EXPECT_EQ(device->lastVertexBytes, 289u * 32u);
    EXPECT_EQ(device->lastVertexCount, 289);
    EXPECT_EQ(device->lastStride, 32);
    // 16 * 16 cells of two triangles make 512 triangles, or 1536 indices.
    EXPECT_EQ(device->lastIndexCount, 1536) << "the root has full sides";
    EXPECT_EQ(device->indexUploads, 1);

    Frame(far);
    EXPECT_EQ(device->draws, 2);
    EXPECT_EQ(device->vertexUploads, 1) << "drawn again: no refill";
    EXPECT_EQ(device->indexUploads, 1);

    renderer->UnloadGpuResources();
    Frame(far);
    EXPECT_EQ(device->vertexUploads, 2) << "refilled after the unload";
    EXPECT_EQ(device->indexUploads, 2) << "and the index buffer made again";

    // Closer: the root splits; its buffer goes back to the pool and serves one of the children.
    const int made = device->vertexBuffersMade;
    Frame(Vector3f(16, 2, 16));
    EXPECT_EQ(renderer->GetDrawnPatchCount(), 4);
    // Four children need four buffers; one is the root's old one, so only three are new.
    EXPECT_EQ(device->vertexBuffersMade, made + 3);
    // A reused buffer still holds the root's vertices, so all four children upload.
    EXPECT_EQ(device->vertexUploads, 2 + 4);
    EXPECT_EQ(renderer->GetFreeVertexBufferCount(), 0u);
    // Far again: the children's buffers return to the pool, the root takes one of them.
    Frame(far);
    EXPECT_EQ(device->vertexBuffersMade, made + 3);
    // Four buffers exist and the root holds one; nothing is deleted or made on the way back.
    EXPECT_EQ(renderer->GetFreeVertexBufferCount(), 3u);
}

TEST_F(PatchDrawTest, QueuedPatchesOfAGoneRendererDrawNothing)
{
    Nuvra::TerrainData* data = scene.Data(0);
    renderer = std::make_unique<Nuvra::TerrainRenderer>(*data, Vector3f(0, 0, 0));
    Nuvra::TerrainLODCamera camera;
    camera.viewportHeight = 400;
    renderer->ComputeLOD(camera, 0, 1, 1000);
    // The two null materials still count as two passes, and each queues its own node for the
    // single patch.
    renderer->Render(&list, 0, false, 0, 0, {nullptr, nullptr}, nullptr);
    ASSERT_EQ(list.GetCount(), 2) << "one per pass material";
    // The nodes stay on the list after their renderer is gone, so drawing them must notice this
    // and not reach for its data.
    renderer.reset();
    Draw();
    EXPECT_EQ(device->draws, 0);
}
} // namespace
