/*
 * Records draw ranges for one canvas batch and replays them in order when rendered.
 * AddCanvasBatchIntermediateRenderer chooses the list, creates and initializes the renderer and
 * adds it; the caller then appends ranges to the returned object, which draws nothing until it has
 * some. Buffers, vertex declaration and property blocks are kept as plain pointers, so they must
 * stay alive until the last Render that uses them. Only the record array belongs to the renderer.
 */
#include "engine/gfx/renderers/CanvasBatchIntermediateRenderer.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Allocator/MemoryPool.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/gfx/renderers/internal/PooledIntermediateRenderer.h"

#include <cstring>

namespace
{
struct CanvasBatchPool
{
    // Blocks have exactly this class's size, so a larger derived class could not be placed in
    // them.
    MemoryPool pool{false, "CanvasBatchIntermediateRenderer", int(sizeof(CanvasBatchIntermediateRenderer)),
                    64 * 1024, kMemRenderer};
};
constinit RuntimeStatic<CanvasBatchPool> gCanvasBatchPool(kMemRenderer);
// The comma expression exists to run Register during static initialization; the constant itself is
// unused.
[[maybe_unused]] const bool gCanvasBatchPoolRegistered =
    (gCanvasBatchPool.Register("CanvasBatchIntermediateRenderer", "", kRuntimeStaticCreateInPass, 0), true);

MemoryPool& CanvasBatchBlocks()
{
    // Creates the pool on demand if a renderer is requested before the pool exists.
    if (gCanvasBatchPool.Get() == nullptr)
        gCanvasBatchPool.Create();
    return gCanvasBatchPool->pool;
}
} // namespace

CanvasBatchIntermediateRenderer* CanvasBatchIntermediateRenderer::Create()
{
    return NewInPool<CanvasBatchIntermediateRenderer>(CanvasBatchBlocks());
}

CanvasBatchIntermediateRenderer::CanvasBatchIntermediateRenderer()
    : m_VertexBuffer(nullptr),
      m_IndexBuffer(nullptr),
      m_Declaration(nullptr),
      m_Stride(0),
      m_CanvasOrder(0),
      m_Records(nullptr),
      m_RecordCount(0),
      m_RecordCapacity(0)
{
}

CanvasBatchIntermediateRenderer::~CanvasBatchIntermediateRenderer()
{
    // The embedded user node must leave its list before this object's memory is returned.
    Mesh::RemoveObjectUser(m_MeshUser);
    FreeRecords();
}

void CanvasBatchIntermediateRenderer::Release()
{
    DeleteInPool(this, CanvasBatchBlocks());
}

void CanvasBatchIntermediateRenderer::FreeRecords()
{
    if (m_Records != nullptr)
        FreeMemory(m_Records, kMemRenderer);
    // Resetting all three fields makes a second call harmless, as when the destructor follows
    // OnAssetDeleted. Render then finds no records, and AddDrawRange can start again from nothing.
    m_Records = nullptr;
    m_RecordCount = 0;
    m_RecordCapacity = 0;
}

void CanvasBatchIntermediateRenderer::OnAssetDeleted()
{
    FreeRecords();
}

// Leaves the draw records alone, so ranges added earlier survive a second call.
void CanvasBatchIntermediateRenderer::Initialize(VertexBuffer* vertexBuffer, VertexDeclaration* declaration,
                                                 int32_t stride, IndexBuffer* indexBuffer, const Matrix4x4f& matrix,
                                                 uint16_t canvasOrder, const AABB& bounds, int32_t material,
                                                 int32_t layer, uint8_t castShadows, bool receiveShadows)
{
    m_VertexBuffer = vertexBuffer;
    m_Declaration = declaration;
    m_Stride = stride;
    m_IndexBuffer = indexBuffer;
    m_CanvasOrder = canvasOrder;
    IntermediateRenderer::Initialize(matrix, bounds, material, layer, castShadows, receiveShadows);
}

void CanvasBatchIntermediateRenderer::AddDrawRange(const DrawBuffersRange& range, const PropertyBlock* properties)
{
    if (m_RecordCount == m_RecordCapacity)
    {
        // Capacity goes 1, 2, 4, 8, so five ranges take four allocations.
        const int32_t capacity = m_RecordCapacity == 0 ? 1 : m_RecordCapacity * 2;
        void* grown = AllocateMemory(size_t(capacity) * sizeof(DrawRecord), alignof(DrawRecord), kMemRenderer);
        // Thrown before any member changes, so the existing records stay intact.
        if (grown == nullptr)
            throw std::bad_alloc();
        // Skips the copy on first growth, when m_Records is null and must not be passed to memcpy.
        // Copying bytes requires DrawRecord to stay trivially copyable.
        if (m_RecordCount != 0)
            std::memcpy(grown, m_Records, size_t(m_RecordCount) * sizeof(DrawRecord));
        if (m_Records != nullptr)
            FreeMemory(m_Records, kMemRenderer);
        m_Records = static_cast<DrawRecord*>(grown);
        m_RecordCapacity = capacity;
    }
    // The range is copied, but the property block is only referenced, so later changes to it show
    // up in the draw.
    m_Records[m_RecordCount++] = DrawRecord{range, properties};
}

void CanvasBatchIntermediateRenderer::Render(int, const ChannelMap& channels)
{
    GfxDevice& device = GetGfxDevice();
    // One stream description serves all the draws. The stride is narrowed to 16 bits, so it must
    // not exceed 65535.
    VertexStreamSource stream = {m_VertexBuffer, static_cast<uint16_t>(m_Stride), 0, 0};
    for (int32_t i = 0; i < m_RecordCount; ++i)
    {
        // Has to come before the draw it applies to.
        ApplyPropertyBlock(device, m_Records[i].properties);
        device.DrawBuffers(m_IndexBuffer, &stream, 1, &m_Records[i].range, 1, m_Declaration, channels);
    }
}

CanvasBatchIntermediateRenderer* AddCanvasBatchIntermediateRenderer(
    VertexBuffer* vertexBuffer, VertexDeclaration* declaration, int32_t stride, IndexBuffer* indexBuffer,
    const Matrix4x4f& matrix, uint16_t canvasOrder, const AABB& bounds, int32_t material, int32_t layer,
    uint8_t castShadows, bool receiveShadows, IntermediateRenderers* cameraList)
{
    IntermediateRenderers* list = cameraList;
    if (list == nullptr)
    {
        RendererScene* scene = GetRendererScenePtr();
        // Returning before Create means no renderer is left without a list to hold it.
        if (scene == nullptr)
            return nullptr;
        list = &scene->GetIntermediateRenderers();
    }
    CanvasBatchIntermediateRenderer* renderer = CanvasBatchIntermediateRenderer::Create();
    if (renderer == nullptr)
        return nullptr;
    // Initialized before being added, so the list receives a renderer with its matrix, bounds and
    // material already set.
    renderer->Initialize(vertexBuffer, declaration, stride, indexBuffer, matrix, canvasOrder, bounds, material, layer,
                         castShadows, receiveShadows);
    list->Add(*renderer);
    return renderer;
}
