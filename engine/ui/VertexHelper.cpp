/*
 * Holds a UI mesh under construction as separate lists, one for each vertex channel plus one for
 * indices, so that they can be handed to the engine mesh without repacking. The constructors
 * borrow the lists from pools, the Add and Load methods fill them, and WriteToMesh or
 * GetTriangleStream reads them out without changing them. Entry i of each vertex list belongs to
 * the same vertex, so code that changes one list's length must change the others too. Dispose ends
 * the cycle by giving the lists back.
 */
#include "engine/ui/VertexHelper.h"

#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/ui/TempListPool.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"

namespace NuvraEngine::UI
{
namespace
{
// Adds behind whatever the list already holds; a null array adds nothing.
template <class T>
void AppendArray(System::Collections::Generic::List<T>* list, System::ArrayOf<T>* array)
{
    if (array == nullptr)
        return;
    for (int32_t i = 0; i < array->GetLength(); ++i)
        list->Add(array->At(i));
}
} // namespace

VertexHelper::VertexHelper()
    : m_Positions(TempListPool<Vector3>::Take()), m_Colors(TempListPool<Color32>::Take()),
      m_Uv0S(TempListPool<Vector2>::Take()), m_Uv1S(TempListPool<Vector2>::Take()),
      m_Normals(TempListPool<Vector3>::Take()), m_Tangents(TempListPool<Vector4>::Take()),
      m_Indices(TempListPool<int32_t>::Take())
{
}

// The delegated constructor has taken the lists by the time the body runs, so the mesh's channels
// can be appended straight away.
VertexHelper::VertexHelper(Mesh* mesh) : VertexHelper()
{
    if (mesh == nullptr)
        Runtime::ThrowNullReference();
    AppendArray(m_Positions, mesh->get_vertices());
    AppendArray(m_Colors, mesh->get_colors32());
    AppendArray(m_Uv0S, mesh->get_uv());
    AppendArray(m_Uv1S, mesh->get_uv2());
    AppendArray(m_Normals, mesh->get_normals());
    AppendArray(m_Tangents, mesh->get_tangents());
    AppendArray(m_Indices, mesh->GetIndices(0));
}

// Empties the lists but keeps them, so the helper can be filled again without going back to the
// pools.
void VertexHelper::Clear()
{
    m_Positions->Clear();
    m_Colors->Clear();
    m_Uv0S->Clear();
    m_Uv1S->Clear();
    m_Normals->Clear();
    m_Tangents->Clear();
    m_Indices->Clear();
}

// The positions list speaks for all vertex streams. After Dispose the pointer is null and the
// count reads 0.
int32_t VertexHelper::vertexCount() const
{
    return m_Positions != nullptr ? m_Positions->GetCount() : 0;
}

int32_t VertexHelper::indexCount() const
{
    return m_Indices != nullptr ? m_Indices->GetCount() : 0;
}

// One test against the positions count covers the access to all six streams. After Dispose the
// count is 0, so every index is refused before a null list is touched.
void VertexHelper::CheckVertexIndex(int32_t i) const
{
    if (i < 0 || i >= vertexCount())
        Runtime::ThrowArgumentOutOfRange("index", "Index was out of range. Must be non-negative and less than the size of the collection.");
}

void VertexHelper::ReadVertex(UIVertex& vertex, int32_t i) const
{
    CheckVertexIndex(i);
    vertex.position = m_Positions->Get(i);
    vertex.color = m_Colors->Get(i);
    vertex.uv0 = m_Uv0S->Get(i);
    vertex.uv1 = m_Uv1S->Get(i);
    vertex.normal = m_Normals->Get(i);
    vertex.tangent = m_Tangents->Get(i);
}

void VertexHelper::WriteVertex(const UIVertex& vertex, int32_t i)
{
    // Checked before the first Set, so a bad index cannot leave a vertex half written.
    CheckVertexIndex(i);
    m_Positions->Set(i, vertex.position);
    m_Colors->Set(i, vertex.color);
    m_Uv0S->Set(i, vertex.uv0);
    m_Uv1S->Set(i, vertex.uv1);
    m_Normals->Set(i, vertex.normal);
    m_Tangents->Set(i, vertex.tangent);
}

// The other overloads end up here, which keeps the six streams growing in step, one entry each.
void VertexHelper::AddVertex(Vector3 position, Color32 color, Vector2 uv0, Vector2 uv1, Vector3 normal,
                             Vector4 tangent)
{
    m_Positions->Add(position);
    m_Colors->Add(color);
    m_Uv0S->Add(uv0);
    m_Uv1S->Add(uv1);
    m_Normals->Add(normal);
    m_Tangents->Add(tangent);
}

void VertexHelper::AddVertex(Vector3 position, Color32 color, Vector2 uv0)
{
    AddVertex(position, color, uv0, Vector2{0.0f, 0.0f}, DefaultNormal, DefaultTangent);
}

void VertexHelper::AddVertex(const UIVertex& vertex)
{
    AddVertex(vertex.position, vertex.color, vertex.uv0, vertex.uv1, vertex.normal, vertex.tangent);
}

// The indices are stored as given, with no check against the vertex count, so a triangle may be
// added before its vertices.
void VertexHelper::AddTriangle(int32_t idx0, int32_t idx1, int32_t idx2)
{
    m_Indices->Add(idx0);
    m_Indices->Add(idx1);
    m_Indices->Add(idx2);
}

void VertexHelper::AddQuad(const System::ArrayOf<UIVertex>* verts)
{
    // Read before any vertex is added, since the count moves with each one. With 4 vertices
    // already present, start is 4 and the triangles are (4, 5, 6) and (6, 7, 4), which share the
    // edge from 4 to 6.
    const int32_t start = vertexCount();
    const int32_t length = verts != nullptr ? verts->GetLength() : 0;
    for (int32_t i = 0; i < 4; ++i)
    {
        // Tested for each element, so a null array fails at i = 0. Elements past the fourth are
        // ignored.
        if (i >= length)
            Runtime::ThrowIndexOutOfRange();
        AddVertex(verts->At(i));
    }
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::LoadVertexStream(List<UIVertex>* verts, List<int32_t>* indices)
{
    if (verts != nullptr)
        CanvasRenderer::SplitUIVertexStreams(verts, m_Positions, m_Colors, m_Uv0S, m_Uv1S, m_Normals, m_Tangents);
    if (indices != nullptr)
    {
        // Indices are copied without an offset, so they must count from the first vertex in the
        // streams, not from the first one a caller has just added.
        for (int32_t i = 0; i < indices->GetCount(); ++i)
            m_Indices->Add(indices->Get(i));
    }
}

// Unlike LoadVertexStream, this passes the index list to the split as well, so the indices come
// from the vertices' order and not from the caller.
void VertexHelper::LoadTriangleStream(List<UIVertex>* verts)
{
    CanvasRenderer::SplitUIVertexStreams(verts, m_Positions, m_Colors, m_Uv0S, m_Uv1S, m_Normals, m_Tangents,
                                         m_Indices);
}

void VertexHelper::GetTriangleStream(List<UIVertex>* stream) const
{
    CanvasRenderer::CreateUIVertexStream(stream, m_Positions, m_Colors, m_Uv0S, m_Uv1S, m_Normals, m_Tangents,
                                         m_Indices);
}

void VertexHelper::WriteToMesh(Mesh* mesh) const
{
    if (mesh == nullptr)
        Runtime::ThrowNullReference();
    mesh->Clear();
    // Comes after the mesh has been cleared, which is why a refused mesh ends up empty. 64999
    // vertices pass, 65000 raise.
    if (vertexCount() >= kMaxVertices)
        Runtime::ThrowArgument("Mesh can not have more than 65000 vertices", "mesh");
    // Positions go first because the other channels and the triangles refer to those vertices; the
    // bounds come last because they are computed from the uploaded positions.
    mesh->SetVerticesInternal(m_Positions);
    mesh->SetColors32Internal(m_Colors);
    mesh->SetUVs(0, m_Uv0S);
    mesh->SetUVs(1, m_Uv1S);
    mesh->SetNormalsInternal(m_Normals);
    mesh->SetTangentsInternal(m_Tangents);
    mesh->SetTrianglesInternal(m_Indices, 0);
    mesh->RecalculateBounds();
}

void VertexHelper::Dispose()
{
    // Each list must go to the pool of its own element type.
    TempListPool<Vector3>::Return(m_Positions);
    TempListPool<Color32>::Return(m_Colors);
    TempListPool<Vector2>::Return(m_Uv0S);
    TempListPool<Vector2>::Return(m_Uv1S);
    TempListPool<Vector3>::Return(m_Normals);
    TempListPool<Vector4>::Return(m_Tangents);
    TempListPool<int32_t>::Return(m_Indices);
    // Once returned, a list may be taken by another helper, so the pointers are dropped to keep
    // this one from changing it.
    m_Positions = nullptr;
    m_Colors = nullptr;
    m_Uv0S = nullptr;
    m_Uv1S = nullptr;
    m_Normals = nullptr;
    m_Tangents = nullptr;
    m_Indices = nullptr;
}

// Each list pointer is registered under its member's name; a stream added to the class needs its
// entry here too.
void VertexHelper::RegisterClass(Runtime::ClassBuilder<VertexHelper>& builder)
{
    builder.Field("m_Positions", &VertexHelper::m_Positions);
    builder.Field("m_Colors", &VertexHelper::m_Colors);
    builder.Field("m_Uv0S", &VertexHelper::m_Uv0S);
    builder.Field("m_Uv1S", &VertexHelper::m_Uv1S);
    builder.Field("m_Normals", &VertexHelper::m_Normals);
    builder.Field("m_Tangents", &VertexHelper::m_Tangents);
    builder.Field("m_Indices", &VertexHelper::m_Indices);
}
} // namespace NuvraEngine::UI
