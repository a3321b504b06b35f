/*
 * Issues single draws on the global device, either from a mesh's device buffers or with no buffers
 * at all. The mesh entry points funnel down: those taking a matrix or a pose set the device's
 * transforms and call the plain draw for one or every submesh, which fetches the buffers and hands
 * the device one range. The buffer-less draws bypass meshes and update the frame statistics
 * themselves. The one piece of state kept here is the callback that supplies the current camera's
 * view matrix.
 */
#include "engine/gfx/mesh/DrawUtil.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/GfxDeviceStats.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/device/MeshBuffers.h"

void DrawUtil::DrawMeshBuffers(const MeshBuffers& drawBuffers, Mesh& mesh, const ChannelMap& channels,
                               int subMeshIndex)
{
    const int count = mesh.GetSubMeshCount();
    // Without this test, count - 1 below would wrap to the largest unsigned value.
    if (count == 0)
        return;
    const auto last = static_cast<uint32_t>(count - 1);
    // As unsigned, -1 becomes 4294967295 and is clamped to the last submesh. DrawMeshWithMatrix
    // gives -1 its own meaning before it gets here.
    const uint32_t index = static_cast<uint32_t>(subMeshIndex) > last ? last : static_cast<uint32_t>(subMeshIndex);
    GfxDevice& device = GetGfxDevice();
    const bool tessellation = device.IsShaderActive(kShaderStageHull) || device.IsShaderActive(kShaderStageDomain);
    // A copy, so switching it to the triangle-list range below leaves the mesh's own submesh as it
    // is.
    SubMesh sub = mesh.GetSubMesh(static_cast<int>(index));
    // Tessellation keeps quads (patches of four) and needs strips as lists; other programs the
    // reverse.
    const bool useList = tessellation ? sub.topology == kPrimitiveTriangleStrip : sub.topology == kPrimitiveQuads;
    if (useList)
    {
        // ConvertStripsAndQuads appends this list behind the original indices when the mesh
        // uploads them, so both ranges lie in the same device index buffer.
        sub.topology = kPrimitiveTriangles;
        sub.firstByte = sub.triangleFirstByte;
        sub.indexCount = sub.triangleIndexCount;
    }
    if (sub.vertexCount == 0)
        return;
    const DrawBuffersRange range{sub.topology,
                                 static_cast<int32_t>(sub.firstByte),
                                 static_cast<int32_t>(sub.indexCount),
                                 0,
                                 static_cast<int32_t>(sub.firstVertex),
                                 static_cast<int32_t>(sub.vertexCount),
                                 1};
    device.DrawBuffers(drawBuffers.indexBuffer, drawBuffers.streams, drawBuffers.streamCount, &range, 1,
                       drawBuffers.declaration, channels);
}

void DrawUtil::DrawMesh(const ChannelMap& channels, Mesh& mesh, int subMeshIndex, Mesh* additionalStreamsMesh)
{
    MeshBuffers buffers;
    mesh.GetDrawBuffers(buffers, channels.channelMask, additionalStreamsMesh, 0);
    if (buffers.indexBuffer == nullptr)
        return;
    DrawMeshBuffers(buffers, mesh, channels, subMeshIndex);
}

void DrawUtil::DrawMeshRaw(const ChannelMap& channels, Mesh& mesh)
{
    // Draws the first submesh only, with the matrices the device has at the moment.
    DrawMesh(channels, mesh, 0, nullptr);
}

namespace
{
// While this is null, DrawMeshWithMatrix leaves the device's view matrix alone.
DrawUtil::CurrentCameraViewSource g_CurrentCameraView = nullptr;
} // namespace

void DrawUtil::SetCurrentCameraViewSource(CurrentCameraViewSource source)
{
    g_CurrentCameraView = source;
}

void DrawUtil::DrawMeshWithMatrix(const ChannelMap& channels, Mesh& mesh, const Matrix4x4f& matrix,
                                  int subMeshIndex, int transformType)
{
    GfxDevice& device = GetGfxDevice();
    // Both matrices are copied before the setters below overwrite them.
    const Matrix4x4f view = device.GetViewMatrix();
    const Matrix4x4f world = device.GetWorldMatrix();
    Matrix4x4f cameraView;
    if (g_CurrentCameraView != nullptr && g_CurrentCameraView(cameraView))
        device.SetViewMatrix(cameraView);
    device.SetWorldMatrixAndType(matrix, transformType);
    if (subMeshIndex == -1)
    {
        for (int i = 0; i < mesh.GetSubMeshCount(); ++i)
            DrawMesh(channels, mesh, i, nullptr);
    }
    else
        DrawMesh(channels, mesh, subMeshIndex, nullptr);
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
}

void DrawUtil::DrawMeshWithMatrix(const ChannelMap& channels, Mesh& mesh, const Matrix4x4f& matrix,
                                  int subMeshIndex)
{
    DrawMeshWithMatrix(channels, mesh, matrix, subMeshIndex, 1);
}

void DrawUtil::DrawMeshAt(const ChannelMap& channels, Mesh& mesh, const Vector3f& position,
                          const Quaternionf& rotation, int subMeshIndex)
{
    Matrix4x4f matrix;
    matrix.SetTR(position, rotation);
    // The matrix is built from a position and a rotation alone, without scale, and goes with type
    // 0 where the plain matrix form passes 1. Neither sets the bit that flips the front face.
    DrawMeshWithMatrix(channels, mesh, matrix, subMeshIndex, 0);
}

void DrawUtil::DrawProcedural(int topology, int vertexCount, int instanceCount)
{
    if (instanceCount > 1 && !GetGraphicsCaps().supportsInstancing)
    {
        NUVRA_ERROR_MSG("Can't do instanced Graphics.DrawProcedural");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    device.DrawNullGeometry(topology, vertexCount, instanceCount);
    GfxDeviceStats& stats = device.GetFrameStats();
    // Multiplied in 64 bits, as the product of two ints can exceed 32. Six vertices in 100
    // instances add 600 to the primitive and vertex counters alike, whatever the topology.
    const auto elements = static_cast<int32_t>(static_cast<int64_t>(vertexCount) * instanceCount);
    stats.drawCalls += 1;
    stats.drawRanges += 1;
    stats.primitives += elements;
    stats.primitivesSecond += elements;
    stats.vertices += elements;
}

void DrawUtil::DrawProceduralIndirect(int topology, ComputeBufferID argsBuffer, uint32_t argsOffset)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.supportsInstancing || !caps.supportsComputeShaders)
    {
        NUVRA_ERROR_MSG("Can't do indirect Graphics.DrawProcedural");
        return;
    }
    if (argsBuffer == 0)
    {
        NUVRA_ERROR_MSG("Graphics.DrawProcedural with invalid buffer");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    device.DrawNullGeometryIndirect(topology, argsBuffer, argsOffset);
    GfxDeviceStats& stats = device.GetFrameStats();
    // The real counts sit in the arguments buffer and are not read back, so the statistics grow by
    // one per call.
    stats.drawCalls += 1;
    stats.drawRanges += 1;
    stats.primitives += 1;
    stats.primitivesSecond += 1;
    stats.vertices += 1;
}
