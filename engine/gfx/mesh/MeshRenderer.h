// `MeshRenderer`: what the render loop's batching asks of a mesh renderer: its mesh, its
// additional vertex streams, its static batch (index 0 = none, and the first item of the
// batch) and its own property block. The renderer does not own the meshes or the block.
// Renderer kind 1 is the mesh renderer; other kinds give no mesh to the batching code.
// Main thread only.
#pragma once

#include <cstdint>

class Mesh;
namespace Marliq
{
class PropertySheet;
}

class MeshRenderer
{
public:
    static constexpr int kRendererKindMesh = 1;

    explicit MeshRenderer(Mesh* mesh = nullptr, int kind = kRendererKindMesh) : m_Mesh(mesh), m_Kind(kind) {}

    int GetRendererKind() const { return m_Kind; }
    Mesh* GetMesh() const { return m_Mesh; }
    void SetMesh(Mesh* mesh) { m_Mesh = mesh; }
    Mesh* GetAdditionalVertexStreams() const { return m_AdditionalStreams; }
    void SetAdditionalVertexStreams(Mesh* mesh) { m_AdditionalStreams = mesh; }
    int GetStaticBatchIndex() const { return m_StaticBatchIndex; }
    int GetStaticBatchFirst() const { return m_StaticBatchFirst; }
    void SetStaticBatch(int index, int first)
    {
        m_StaticBatchIndex = index;
        m_StaticBatchFirst = first;
    }
    const Marliq::PropertySheet* GetPropertyBlock() const { return m_PropertyBlock; }
    void SetPropertyBlock(const Marliq::PropertySheet* block) { m_PropertyBlock = block; }

private:
    Mesh* m_Mesh;
    Mesh* m_AdditionalStreams = nullptr;
    const Marliq::PropertySheet* m_PropertyBlock = nullptr;
    int m_Kind;
    int m_StaticBatchIndex = 0;
    int m_StaticBatchFirst = 0;
};
