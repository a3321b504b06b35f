/*
 * Turns a list of points into a two-vertices-per-point triangle strip and submits it through the
 * device's dynamic vertex buffer. Setters, Reset and loading change the stored points and decide
 * whether the line is renderable, which takes two points. UpdateTransformInfo derives the local
 * and world boxes from those points, while Render takes them to world space and hands them to
 * DrawLineStrip. That function settles the view matrix, lets BuildLineStrip write camera-space
 * vertices into reserved memory, then commits and draws. The parameter block is shared state: its
 * output and bounds pointers are set only while the strip is built.
 */
#include "engine/gfx/renderers/LineRenderer.h"

#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/mesh/MeshTransferUtility.h"
#include "engine/gfx/device/MeshVertexFormat.h"
#include "engine/gfx/renderers/CurrentCameraMatrices.h"

#include <cmath>

namespace
{
// Selects the vertex format the strip is drawn with, so it has to stay in step with the layout of
// LineStripVertex.
constexpr uint32_t kStripChannels = 0x0D;
} // namespace

void TransferLineColor(Transfer& transfer, const char* name, ColorRGBA32& color)
{
    if (!transfer.BeginField(name, "ColorRGBA", 0))
        return;
    transfer.SetVersion(2);
    uint32_t word = color.GetUInt32();
    TransferField(transfer, "rgba", word, 1);
    // Runs when writing too, where it puts the same word back, so one path serves both directions.
    color = ColorRGBA32::FromUInt32(word);
    transfer.EndField();
}

// The top bits of the position pick the table entry and the next eight the blend factor. Position
// 0x18000 gives i = 1 and f = 128, halfway between entries 1 and 2. The limit 262143 is 0x3FFFF,
// which keeps i at 3 or less and c[i + 1] inside the five entries.
uint32_t LerpPackedColor(const ColorRGBA32* c, uint32_t a)
{
    const uint32_t i = a >> 16;
    const uint32_t f = (a >> 8) & 255u;
    const uint32_t c0 = c[i].GetUInt32();
    const uint32_t c1 = c[i + 1].GetUInt32();
    // Two channels are blended per multiplication, each with an empty byte above it for the
    // product. Negative differences wrap and the mask drops the excess: from 200 to 100 at f = 128
    // gives 150.
    const uint32_t evenBytes = ((c0 & 0x00FF00FFu) + ((((c1 & 0x00FF00FFu) - (c0 & 0x00FF00FFu)) * f) >> 8)) & 0x00FF00FFu;
    // These channels are moved down a byte before subtracting, so multiplying by f alone brings
    // them back into place, already divided by 256.
    const uint32_t oddBytes =
        ((c0 & 0xFF00FF00u) + f * (((c1 >> 8) & 0x00FF00FFu) - ((c0 >> 8) & 0x00FF00FFu))) & 0xFF00FF00u;
    return evenBytes | oddBytes;
}

void BuildLineStrip(const LineParameters& p, const Vector3f* points, int n)
{
    if (n < 2 || p.output == nullptr)
        return;
    const Matrix4x4f& view = p.cameraMatrix;
    Vector3f D = view.MultiplyPoint3(points[0]) - view.MultiplyPoint3(points[1]);
    LineStripVertex* out = p.output;
    const ColorRGBAf start = ColorRGBAf(p.startColor.r / 255.0f, p.startColor.g / 255.0f, p.startColor.b / 255.0f,
                                        p.startColor.a / 255.0f);
    const ColorRGBAf end =
        ColorRGBAf(p.endColor.r / 255.0f, p.endColor.g / 255.0f, p.endColor.b / 255.0f, p.endColor.a / 255.0f);
    for (int i = 0; i < n; ++i)
    {
        // The early return for n below 2 keeps this divisor from being zero.
        const float t = float(i) / float(n - 1);
        const Vector3f C = view.MultiplyPoint3(points[i]);
        // The last point has no successor and reuses the direction of the segment before it.
        if (i != n - 1)
            D = C - view.MultiplyPoint3(points[i + 1]);
        // The camera is the origin of view space, so the cross product of C and D is perpendicular
        // to both the sight line and the segment. Only x and y are kept, leaving both edge
        // vertices at the point's depth. For C = (0, 0, -10) and D = (-1, 0, 0) this gives (0,
        // 10), normalized to (0, 1); width 1 then puts the vertices at y = -0.5 and 0.5.
        float sx = C.y * D.z - C.z * D.y;
        float sy = C.z * D.x - C.x * D.z;
        const float length = std::sqrt(sx * sx + sy * sy);
        // A repeated point or a segment aimed straight at the camera gives zero length; the offset
        // stays zero and both vertices fall on the point.
        if (length > 0.0f)
        {
            sx /= length;
            sy /= length;
        }
        const float h = ((1.0f - t) * p.startWidth + t * p.endWidth) * 0.5f;
        const float ox = h * sx;
        const float oy = h * sy;
        uint32_t colour;
        if (p.colorTable != nullptr)
            colour = LerpPackedColor(p.colorTable, uint32_t(t * 262143.0f));
        else
        {
            const ColorRGBAf mixed((1.0f - t) * start.r + t * end.r, (1.0f - t) * start.g + t * end.g,
                                   (1.0f - t) * start.b + t * end.b, (1.0f - t) * start.a + t * end.a);
            colour = ColorRGBA32(mixed).GetUInt32();
        }
        out[2 * i] = LineStripVertex{{C.x - ox, C.y - oy, C.z}, colour, t, 1.0f};
        out[2 * i + 1] = LineStripVertex{{C.x + ox, C.y + oy, C.z}, colour, t, 0.0f};
        // The box grows by the input point, not the camera-space one, and takes no account of the
        // width.
        if (p.bounds != nullptr)
            p.bounds->Encapsulate(points[i]);
    }
}

// Needs n of at least 2, since BuildLineStrip writes nothing below that while 2n vertices are
// still committed.
bool DrawLineStrip(LineParameters& parameters, const Vector3f* points, int n, MinMaxAABB& bounds,
                   const PropertyBlock* properties, const ChannelMap& channels)
{
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& buffer = device.GetDynamicVBO();
    DynamicVBOWriteHandle chunk;
    if (!buffer.Reserve(sizeof(LineStripVertex), uint32_t(2 * n), 0, kPrimitiveTriangleStrip, chunk))
        return false;
    Matrix4x4f cameraToWorld;
    // The current camera's matrices, else the inverse of the given view.
    if (!GetCurrentCameraMatrices(parameters.cameraMatrix, cameraToWorld) &&
        !Matrix4x4f::InvertAffine(parameters.cameraMatrix, cameraToWorld))
        cameraToWorld.SetIdentity();
    parameters.output = reinterpret_cast<LineStripVertex*>(chunk.vertices);
    parameters.bounds = &bounds;
    BuildLineStrip(parameters, points, n);
    // The parameters outlive this call, but the reserved memory and possibly the caller's box do
    // not, so neither pointer is left behind.
    parameters.output = nullptr;
    parameters.bounds = nullptr;
    buffer.Commit(chunk, uint32_t(2 * n), 0);
    // The vertices are already in camera space; this world matrix cancels the view transform
    // applied when drawing.
    device.SetWorldMatrix(cameraToWorld);
    ApplyPropertyBlock(device, properties);
    MeshVertexFormat* format = GetMeshVertexFormatManager().GetDefaultVertexFormat(kStripChannels);
    buffer.Draw(chunk, channels, format != nullptr ? format->GetVertexDeclaration(channels.channelMask, nullptr) : nullptr);
    return true;
}

LineRenderer::LineRenderer(MemLabel label, ObjectCreationMode mode)
    : Renderer(kRendererLine, label, mode), m_UseWorldSpace(true)
{
    m_Parameters.startColor = ColorRGBA32(0, 0, 0, 0);
    m_Parameters.endColor = ColorRGBA32(0, 0, 0, 0);
    m_Renderable = false;
}

LineRenderer::~LineRenderer() = default;

void LineRenderer::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Renderer::kClassID, &Renderer::RegisterClassRecord, "LineRenderer",
                          int32_t(sizeof(LineRenderer)), &ProduceObjectOfClass<LineRenderer>, false);
}

void LineRenderer::InitializeClass()
{
    RegisterAllowNameConversion("LineRenderer", "m_WorldSpace", "m_UseWorldSpace");
}

void LineRenderer::OnAfterLoad(int mode)
{
    Renderer::OnAfterLoad(mode);
    // Loading fills the points directly, bypassing SetPositions, so the renderable state is worked
    // out again here.
    SetRenderable(m_Positions.size() >= 2);
    if ((mode & 1) == 0)
        BoundsChanged();
}

void LineRenderer::Reset()
{
    Renderer::Reset();
    m_UseWorldSpace = true;
    m_Positions = {Vector3f(0, 0, 0), Vector3f(0, 0, 1)};
    m_Parameters.startColor = ColorRGBA32(255, 255, 255, 255);
    m_Parameters.endColor = ColorRGBA32(255, 255, 255, 255);
    SetRenderable(true);
}

void LineRenderer::TransferFields(Transfer& transfer)
{
    Renderer::TransferFields(transfer);
    TransferVectorField(transfer, "m_Positions", m_Positions, 0x800, 0, 12, true,
                        [](Transfer& t, Vector3f& p) { TransferVector3f(t, "data", p); });
    if (transfer.BeginField("m_Parameters", "LineParameters", 0x800))
    {
        TransferField(transfer, "startWidth", m_Parameters.startWidth, 0x800);
        TransferField(transfer, "endWidth", m_Parameters.endWidth, 0x800);
        TransferLineColor(transfer, "m_StartColor", m_Parameters.startColor);
        TransferLineColor(transfer, "m_EndColor", m_Parameters.endColor);
        transfer.EndField();
    }
    TransferField(transfer, "m_UseWorldSpace", m_UseWorldSpace);
}

void LineRenderer::SetPositions(const Vector3f* points, int count)
{
    // A zero or negative count empties the line. The source must not point into m_Positions
    // itself, as assign does not allow that.
    m_Positions.assign(points, points + (count > 0 ? count : 0));
    SetRenderable(m_Positions.size() >= 2);
    BoundsChanged();
}

void LineRenderer::SetWidths(float start, float end)
{
    m_Parameters.startWidth = start;
    m_Parameters.endWidth = end;
}

void LineRenderer::SetColors(const ColorRGBA32& start, const ColorRGBA32& end)
{
    m_Parameters.startColor = start;
    m_Parameters.endColor = end;
}

// The stored points are not converted, only read in the other space, so the line can move and its
// boxes must be rebuilt.
void LineRenderer::SetUseWorldSpace(bool world)
{
    m_UseWorldSpace = world;
    BoundsChanged();
}

void LineRenderer::UpdateTransformInfo()
{
    Nuvra::Transform* transform = GetTransformPtr();
    // The matrix is refreshed before the boxes because the local-space branch below uses it.
    if (m_TransformDirty)
    {
        if (transform != nullptr)
            m_TransformInfo.transformType = transform->GetLocalToWorldMatrixCached(m_TransformInfo.worldMatrix);
        else
        {
            m_TransformInfo.worldMatrix.SetIdentity();
            m_TransformInfo.transformType = 0;
        }
    }
    // A moved transform also matters to a world-space line, whose local box depends on it.
    if (m_BoundsDirty || m_TransformDirty)
    {
        MinMaxAABB box;
        for (const Vector3f& p : m_Positions)
            box.Encapsulate(p);
        const AABB points = m_Positions.empty() ? AABB::zero : AABB(box.GetCenter(), box.GetExtent());
        if (m_UseWorldSpace)
        {
            m_TransformInfo.worldAABB = points;
            m_TransformInfo.localAABB =
                transform != nullptr ? TransformAABB(points, transform->GetWorldToLocalMatrix()) : points;
        }
        else
        {
            m_TransformInfo.localAABB = points;
            m_TransformInfo.worldAABB = TransformAABB(points, m_TransformInfo.worldMatrix);
        }
    }
}

void LineRenderer::UpdateRenderer()
{
    // Read before the base update, so the decision does not depend on what that call does to the
    // flag.
    const bool boundsDirty = m_BoundsDirty;
    Renderer::UpdateRenderer();
    if (boundsDirty)
        UpdateSceneNode();
}

void LineRenderer::Render(int, const ChannelMap& channels)
{
    const int n = int(m_Positions.size());
    if (n < 2)
        return;
    // Small point lists stay on the stack.
    constexpr int kStackPoints = 165;
    Vector3f stackPoints[kStackPoints];
    std::vector<Vector3f> heapPoints;
    Vector3f* points = stackPoints;
    if (n > kStackPoints)
    {
        heapPoints.resize(size_t(n));
        points = heapPoints.data();
    }
    const Nuvra::Transform* transform = GetTransformPtr();
    // BuildLineStrip expects world-space points, so local ones go through the transform; without a
    // transform they are used as stored.
    for (int i = 0; i < n; ++i)
        points[i] = m_UseWorldSpace || transform == nullptr ? m_Positions[size_t(i)]
                                                            : transform->TransformPoint(m_Positions[size_t(i)]);
    // DrawLineStrip requires a box to grow, but its result is dropped here; the renderer's own
    // boxes come from UpdateTransformInfo.
    MinMaxAABB scratch;
    DrawLineStrip(m_Parameters, points, n, scratch, m_CustomProperties, channels);
}
