#include "engine/scripting/api/graphics/Mesh.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace NuvraEngine
{
namespace
{
using Obj = System::Object*;

InternalCall<void(Mesh*)> s_MeshCreate{"NuvraEngine.Mesh::Internal_Create(NuvraEngine.Mesh)"};
InternalCall<void(Mesh*, int32_t)> s_MeshClear{"NuvraEngine.Mesh::Clear(System.Boolean)"};
InternalCall<int32_t(Mesh*)> s_MeshVertexCount{"NuvraEngine.Mesh::get_vertexCount()"};
InternalCall<Obj(Mesh*, int32_t)> s_MeshGetChannel{"NuvraEngine.Mesh::GetChannelInternal(System.Int32)"};
InternalCall<Obj(Mesh*, int32_t)> s_MeshGetIndices{"NuvraEngine.Mesh::GetIndices(System.Int32)"};
InternalCall<void(Mesh*, int32_t, Obj, int32_t)> s_MeshSetChannel{
    "NuvraEngine.Mesh::SetChannelInternal(System.Int32,System.Array,System.Int32)"};
InternalCall<void(Mesh*, Obj, int32_t, int32_t)> s_MeshSetTriangles{
    "NuvraEngine.Mesh::SetTrianglesInternal(System.Array,System.Int32,System.Int32)"};
InternalCall<void(Mesh*)> s_MeshRecalculateBounds{"NuvraEngine.Mesh::RecalculateBounds()"};

// The channels of the two channel calls.
enum Channel : int32_t
{
    kVertices = 0,
    kNormals = 1,
    kTangents = 2,
    kColors32 = 3,
    kUv0 = 4,
    kUv1 = 5,
};

template <class T>
System::ArrayOf<T>* ChannelArray(Mesh* mesh, int32_t channel)
{
    return static_cast<System::ArrayOf<T>*>(s_MeshGetChannel(mesh, channel));
}

template <class T>
void SetChannel(Mesh* mesh, int32_t channel, System::Collections::Generic::List<T>* list)
{
    if (list == nullptr)
        Runtime::ThrowArgumentNull("values");
    s_MeshSetChannel(mesh, channel, list->GetItems(), list->GetCount());
}
} // namespace

Mesh* Mesh::New()
{
    Mesh* mesh = Runtime::New<Mesh>();
    Internal_Create(mesh);
    return mesh;
}

void Mesh::Internal_Create(Mesh* self) { s_MeshCreate(self); }
void Mesh::Clear(bool keepVertexLayout) { s_MeshClear(this, keepVertexLayout ? 1 : 0); }
int32_t Mesh::get_vertexCount() { return s_MeshVertexCount(this); }
System::ArrayOf<Vector3>* Mesh::get_vertices() { return ChannelArray<Vector3>(this, kVertices); }
System::ArrayOf<Color32>* Mesh::get_colors32() { return ChannelArray<Color32>(this, kColors32); }
System::ArrayOf<Vector2>* Mesh::get_uv() { return ChannelArray<Vector2>(this, kUv0); }
System::ArrayOf<Vector2>* Mesh::get_uv2() { return ChannelArray<Vector2>(this, kUv1); }
System::ArrayOf<Vector3>* Mesh::get_normals() { return ChannelArray<Vector3>(this, kNormals); }
System::ArrayOf<Vector4>* Mesh::get_tangents() { return ChannelArray<Vector4>(this, kTangents); }
System::ArrayOf<int32_t>* Mesh::GetIndices(int32_t submesh)
{
    return static_cast<System::ArrayOf<int32_t>*>(s_MeshGetIndices(this, submesh));
}
void Mesh::SetVerticesInternal(List<Vector3>* vertices) { SetChannel(this, kVertices, vertices); }
void Mesh::SetColors32Internal(List<Color32>* colors) { SetChannel(this, kColors32, colors); }
void Mesh::SetUVs(int32_t channel, List<Vector2>* uvs)
{
    if (channel != 0 && channel != 1)
        Runtime::ThrowArgumentOutOfRange("channel", "The UV channel must be 0 or 1.");
    SetChannel(this, channel == 0 ? kUv0 : kUv1, uvs);
}
void Mesh::SetNormalsInternal(List<Vector3>* normals) { SetChannel(this, kNormals, normals); }
void Mesh::SetTangentsInternal(List<Vector4>* tangents) { SetChannel(this, kTangents, tangents); }
void Mesh::SetTrianglesInternal(List<int32_t>* triangles, int32_t submesh)
{
    if (triangles == nullptr)
        Runtime::ThrowArgumentNull("triangles");
    s_MeshSetTriangles(this, triangles->GetItems(), triangles->GetCount(), submesh);
}
void Mesh::RecalculateBounds() { s_MeshRecalculateBounds(this); }
} // namespace NuvraEngine
