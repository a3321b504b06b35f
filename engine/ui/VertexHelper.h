// NuvraEngine.UI.VertexHelper: the mesh of one UI element while it is built: seven parallel streams
// (positions, colours, two UV sets, normals, tangents, and the triangle index list), each a list
// taken from TempListPool<T> when the helper is made and handed back by Dispose. The six vertex
// streams always have the same length; the index list is independent of them. Graphics fill it,
// mesh modifiers rewrite it, and WriteToMesh uploads it into an engine mesh (at most 64999
// vertices). A helper is reused any number of times between construction and Dispose and must not
// be used afterwards. Registered in "NuvraEngine.UI.dll". Main thread only.
#pragma once

#include "engine/scripting/api/graphics/UIVertex.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
class Mesh;
}

namespace NuvraEngine::UI
{
class VertexHelper final : public System::Object
{
public:
    template <class T>
    using List = System::Collections::Generic::List<T>;

    // Meshes take at most this many vertices minus one.
    static constexpr int32_t kMaxVertices = 65000;
    static constexpr Vector4 DefaultTangent{1.0f, 0.0f, 0.0f, -1.0f};
    static constexpr Vector3 DefaultNormal{0.0f, 0.0f, -1.0f};

    VertexHelper();
    // As above, then the mesh's channels and the indices of submesh 0 (a null mesh raises
    // NullReferenceException).
    explicit VertexHelper(Mesh* mesh);

    void Clear();
    int32_t vertexCount() const;
    int32_t indexCount() const;

    // ArgumentOutOfRangeException outside the vertex streams; nothing changes then.
    void ReadVertex(UIVertex& vertex, int32_t i) const;
    void WriteVertex(const UIVertex& vertex, int32_t i);

    void AddVertex(Vector3 position, Color32 color, Vector2 uv0, Vector2 uv1, Vector3 normal, Vector4 tangent);
    // uv1 (0, 0), DefaultNormal and DefaultTangent: the form the graphics use.
    void AddVertex(Vector3 position, Color32 color, Vector2 uv0);
    void AddVertex(const UIVertex& vertex);
    void AddTriangle(int32_t idx0, int32_t idx1, int32_t idx2);
    // Four vertices in winding order, triangles (s, s+1, s+2) and (s+2, s+3, s) from the vertex
    // count s before the call. A null or shorter array adds the vertices it has, then raises
    // IndexOutOfRangeException before any triangle.
    void AddQuad(const System::ArrayOf<UIVertex>* verts);
    // Replaces the six vertex streams with verts' channels (when verts is given) and appends the
    // indices (when given).
    void LoadVertexStream(List<UIVertex>* verts, List<int32_t>* indices);
    // All seven streams from a triangle list: the vertices' channels, indices 0 .. n-1.
    void LoadTriangleStream(List<UIVertex>* verts);
    // One vertex per index-list entry, in index order.
    void GetTriangleStream(List<UIVertex>* stream) const;
    // Clears the mesh (keeping its layout), then uploads the streams and recomputes its bounds;
    // 65000 vertices or more raise ArgumentException and leave the mesh empty.
    void WriteToMesh(Mesh* mesh) const;
    // Hands the seven lists back to their pools.
    void Dispose();

    List<Vector3>* positions() const { return m_Positions; }
    List<Color32>* colors() const { return m_Colors; }
    List<Vector2>* uv0() const { return m_Uv0S; }
    List<Vector2>* uv1() const { return m_Uv1S; }
    List<Vector3>* normals() const { return m_Normals; }
    List<Vector4>* tangents() const { return m_Tangents; }
    List<int32_t>* indices() const { return m_Indices; }

    static void RegisterClass(Runtime::ClassBuilder<VertexHelper>& builder);

private:
    void CheckVertexIndex(int32_t i) const;

    List<Vector3>* m_Positions;
    List<Color32>* m_Colors;
    List<Vector2>* m_Uv0S;
    List<Vector2>* m_Uv1S;
    List<Vector3>* m_Normals;
    List<Vector4>* m_Tangents;
    List<int32_t>* m_Indices;
};
} // namespace NuvraEngine::UI
