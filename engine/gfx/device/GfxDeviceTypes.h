// Small value types of the graphics device interface: texture ids, rectangles, shader stages,
// renderer ids, the render-surface record the base device handles, and the intrusive list link
// of device buffers. Plain data, no ownership; any thread may use the values.
#pragma once

#include <cstdint>

// A 32-bit texture id handed out by `GfxDevice::CreateTextureID`; 0 names no texture.
using TextureID = int32_t;
// A compute buffer id handed out by `GfxDevice::CreateComputeBufferID`.
using ComputeBufferID = int32_t;

// Which concrete device a device is.
enum GfxRenderer : int32_t
{
    kGfxRendererNull = 4,
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES3x = 11,
    kGfxRendererMetal = 16,
    kGfxRendererOpenGLCore = 17,
};

// OpenGL ES 2, OpenGL ES 3 and desktop OpenGL.
inline bool IsOpenGLRenderer(int32_t renderer)
{
    return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES3x || renderer == kGfxRendererOpenGLCore;
}

// GPU program stages; one per built-in matrix binding table.
enum ShaderStage : int32_t
{
    kShaderStageVertex = 0,
    kShaderStageFragment = 1,
    kShaderStageGeometry = 2,
    kShaderStageHull = 3,
    kShaderStageDomain = 4,
    kShaderStageCompute = 5,
    kShaderStageCount = 6,
};

// Clear flags of `GfxDevice::Clear`.
enum GfxClearFlags : uint32_t
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
    kGfxClearAll = 7,
};

// A rectangle of four int32: x, y, width, height.
struct RectInt
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;

    bool operator==(const RectInt& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// The device-independent part of a render surface record. Devices allocate their own records
// (deriving from this one) through `AllocRenderSurface`; `AliasRenderSurface` copies a record.
struct RenderSurfaceBase
{
    TextureID textureID = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t samples = 1;
    uint32_t flags = 0;
    bool colorSurface = true;
    // One-shot load and store actions (the values of `RenderTargetSetup`): set by a discard or a
    // resolve, taken into the next setup that `SetRenderTargetsOnce` builds and reset to 0 there.
    uint8_t loadAction = 0;
    uint8_t storeAction = 0;
    // Set on a record of a command client: the real device's surface it stands for.
    RenderSurfaceBase* realSurface = nullptr;
};

// The intrusive two-way link of a list element. An unlinked element has both links null; a list
// head is an element whose links point to itself when the list is empty.
struct ListElement
{
    ListElement* next = nullptr;
    ListElement* prev = nullptr;

    bool IsInList() const { return next != nullptr; }
    // Unlinks the element when it is linked; clears both links.
    void RemoveFromList()
    {
        if (next == nullptr)
            return;
        prev->next = next;
        next->prev = prev;
        next = nullptr;
        prev = nullptr;
    }
    // Links `element` right after this one (unlinking it first).
    void InsertAfter(ListElement* element)
    {
        element->RemoveFromList();
        element->next = next;
        element->prev = this;
        next->prev = element;
        next = element;
    }
};

// A device buffer (index or vertex data). The device links every live buffer it created into its
// list of that kind; the concrete device keeps its API object in its own derived record.
class GfxBuffer : public ListElement
{
public:
    virtual ~GfxBuffer() = default;

    // Bytes the buffer holds (set by the device's update operations).
    uint32_t GetBufferSize() const { return m_BufferSize; }
    void SetBufferSize(uint32_t size) { m_BufferSize = size; }
    int32_t GetUsage() const { return m_Usage; }
    void SetUsage(int32_t usage) { m_Usage = usage; }

private:
    uint32_t m_BufferSize = 0;
    int32_t m_Usage = 0;
};

class IndexBuffer : public GfxBuffer
{
};

class VertexBuffer : public GfxBuffer
{
};

class GpuProgram;
class GpuProgramParameters;

// One vertex stream of `GfxDevice::DrawBuffers`: its buffer (null: no stream) and the byte
// layout of a vertex in it (16 bytes per stream in the caller's array).
struct VertexStreamSource
{
    VertexBuffer* buffer;
    uint16_t stride;
    uint16_t reserved;
    uint32_t offset;
};

// Topologies of a draw range.
enum GfxPrimitiveType : int32_t
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

// One range of `GfxDevice::DrawBuffers` (7 int32).
struct DrawBuffersRange
{
    int32_t topology;
    int32_t firstIndexByte;
    int32_t indexCount;
    int32_t baseVertex;
    int32_t firstVertex;
    int32_t vertexCount;
    int32_t instanceCount;
};

// The GPU programs of one pass and their parameter tables, per program slot: 0 none, 1 vertex,
// 2 fragment, 3 geometry, 4 hull, 5 domain. An OpenGL pass has one GLSL program holding every
// stage; it sits in slot 1.
constexpr int kGfxProgramSlotCount = 6;
struct GfxPassPrograms
{
    GpuProgram* programs[kGfxProgramSlotCount];
    GpuProgramParameters* parameters[kGfxProgramSlotCount];
};
