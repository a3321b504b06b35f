// `CanvasBatchIntermediateRenderer`: one batch of a world-space UI canvas as an intermediate
// renderer, drawn from the canvas's shared vertex and index buffers (not owned) with a list of
// draw ranges, each with an optional property block (not owned). Allocated from the
// "CanvasBatchIntermediateRenderer" block pool (`Create`). Main thread only.
#pragma once

#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/renderers/IntermediateRenderer.h"

class IndexBuffer;
class IntermediateRenderers;
class VertexBuffer;
class VertexDeclaration;

class CanvasBatchIntermediateRenderer : public IntermediateRenderer
{
public:
    struct DrawRecord
    {
        DrawBuffersRange range;
        const PropertyBlock* properties;
    };

    static CanvasBatchIntermediateRenderer* Create();

    CanvasBatchIntermediateRenderer();
    // Frees the draw records.
    ~CanvasBatchIntermediateRenderer() override;
    void Release() override;

    // For each draw record in order: its property block when it has one, then one draw of its
    // range from the shared buffers.
    void Render(int subsetIndex, const ChannelMap& channels) override;
    uint16_t GetSortingExtra() const override { return m_CanvasOrder; }
    // Frees the draw records.
    void OnAssetDeleted() override;

    void Initialize(VertexBuffer* vertexBuffer, VertexDeclaration* declaration, int32_t stride,
                    IndexBuffer* indexBuffer, const Matrix4x4f& matrix, uint16_t canvasOrder, const AABB& bounds,
                    int32_t material, int32_t layer, uint8_t castShadows, bool receiveShadows);
    // Appends a draw record (the array doubles its capacity, 1 when empty).
    void AddDrawRange(const DrawBuffersRange& range, const PropertyBlock* properties);
    int GetDrawRecordCount() const { return m_RecordCount; }
    void SetSortingKey(uint32_t key) { m_SortingKey = key; }

private:
    void FreeRecords();

    VertexBuffer* m_VertexBuffer;
    IndexBuffer* m_IndexBuffer;
    VertexDeclaration* m_Declaration;
    int32_t m_Stride;
    uint16_t m_CanvasOrder;
    DrawRecord* m_Records;
    int32_t m_RecordCount;
    int32_t m_RecordCapacity;
};

// Creates a canvas batch renderer and adds it to `cameraList`, or to the scene-wide list when it is
// null.
CanvasBatchIntermediateRenderer* AddCanvasBatchIntermediateRenderer(
    VertexBuffer* vertexBuffer, VertexDeclaration* declaration, int32_t stride, IndexBuffer* indexBuffer,
    const Matrix4x4f& matrix, uint16_t canvasOrder, const AABB& bounds, int32_t material, int32_t layer,
    uint8_t castShadows, bool receiveShadows, IntermediateRenderers* cameraList);
