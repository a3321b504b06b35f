// `DrawUtil`: one mesh or one buffer-less draw on the global device with whatever pass is set.
// The mesh draws use the mesh's device buffers (`Mesh::GetDrawBuffers`, which uploads pending
// data first) and its submesh ranges; `channels` are the current pass's channel assignments.
// Main thread (the device's).
#pragma once

#include "engine/gfx/device/GfxDeviceTypes.h"

#include <cstdint>

class ChannelMap;
class Matrix4x4f;
class Mesh;
struct MeshBuffers;
struct Quaternionf;
struct Vector3f;

class DrawUtil
{
public:
    // Draws one submesh; the index is clamped to the last submesh, a negative one (unsigned)
    // too. Strips go through their triangle-list copy when a hull or domain program is active,
    // quads otherwise.
    static void DrawMeshBuffers(const MeshBuffers& drawBuffers, Mesh& mesh, const ChannelMap& channels,
                                int subMeshIndex);
    // Nothing is drawn when the mesh gives no index buffer.
    static void DrawMesh(const ChannelMap& channels, Mesh& mesh, int subMeshIndex, Mesh* additionalStreamsMesh);
    static void DrawMeshRaw(const ChannelMap& channels, Mesh& mesh);
    // Draws with `matrix` as the world matrix (bit 2 of `transformType` flips the front face) and,
    // while there is a current camera, its world-to-camera matrix as the view; then restores the
    // device's view and world matrices. Index -1 draws every submesh.
    static void DrawMeshWithMatrix(const ChannelMap& channels, Mesh& mesh, const Matrix4x4f& matrix,
                                   int subMeshIndex, int transformType);
    static void DrawMeshWithMatrix(const ChannelMap& channels, Mesh& mesh, const Matrix4x4f& matrix,
                                   int subMeshIndex);
    static void DrawMeshAt(const ChannelMap& channels, Mesh& mesh, const Vector3f& position,
                           const Quaternionf& rotation, int subMeshIndex);
    // A draw without vertex or index buffers; more than one instance needs instancing.
    static void DrawProcedural(int topology, int vertexCount, int instanceCount);
    // The counts come from the arguments buffer (a compute buffer id).
    static void DrawProceduralIndirect(int topology, ComputeBufferID argsBuffer, uint32_t argsOffset);

    // The render manager's current camera's world-to-camera matrix, false while there is none;
    // installed by the render manager (the cameras sit above the meshes).
    using CurrentCameraViewSource = bool (*)(Matrix4x4f& worldToCamera);
    static void SetCurrentCameraViewSource(CurrentCameraViewSource source);
};
