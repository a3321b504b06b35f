/*
 * Forwards script mesh operations to the engine through the internal calls declared below, keeping
 * no copy of the mesh data on this side. Vertex data takes one shared path: a typed accessor picks
 * a channel number and a small template turns its list or array into the untyped array and count
 * that the engine call takes. Triangles follow a similar path with a call of their own, which also
 * carries the submesh. A mesh must go through `Internal_Create` before the other calls have an
 * engine mesh to work on, and `New` does both steps.
 */
#include "engine/scripting/api/graphics/Mesh.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace NuvraEngine
{
namespace
{
using Obj = System::Object*;

// Each entry pairs a C++ call type with a managed signature, and the two must describe the same
// parameters. For instance methods the string leaves out the receiver, which the C++ type lists
// first; this static method names it. System.Boolean travels as int32_t.
InternalCall<void(Mesh*)> s_MeshCreate{"NuvraEngine.Mesh::Internal_Create(NuvraEngine.Mesh)"};
InternalCall<void(Mesh*, int32_t)> s_MeshClear{"NuvraEngine.Mesh::Clear(System.Boolean)"};
InternalCall<int32_t(Mesh*)> s_MeshVertexCount{"NuvraEngine.Mesh::get_vertexCount()"};
// Returns an untyped object because the element type depends on the channel number; `ChannelArray`
// restores the type.
InternalCall<Obj(Mesh*, int32_t)> s_MeshGetChannel{"NuvraEngine.Mesh::GetChannelInternal(System.Int32)"};
InternalCall<Obj(Mesh*, int32_t)> s_MeshGetIndices{"NuvraEngine.Mesh::GetIndices(System.Int32)"};
InternalCall<void(Mesh*, int32_t, Obj, int32_t)> s_MeshSetChannel{
    "NuvraEngine.Mesh::SetChannelInternal(System.Int32,System.Array,System.Int32)"};
// The count comes before the submesh. Both are int32_t, so exchanging them would still compile.
InternalCall<void(Mesh*, Obj, int32_t, int32_t)> s_MeshSetTriangles{
    "NuvraEngine.Mesh::SetTrianglesInternal(System.Array,System.Int32,System.Int32)"};
InternalCall<void(Mesh*)> s_MeshRecalculateBounds{"NuvraEngine.Mesh::RecalculateBounds()"};
InternalCall<int32_t(Mesh*)> s_MeshSubMeshCount{"NuvraEngine.Mesh::get_subMeshCount()"};
InternalCall<void(Mesh*, int32_t)> s_MeshSetSubMeshCount{"NuvraEngine.Mesh::set_subMeshCount(System.Int32)"};
InternalCall<Obj(Mesh*)> s_MeshBoneWeights{"NuvraEngine.Mesh::get_boneWeights()"};
InternalCall<void(Mesh*, Obj)> s_MeshSetBoneWeights{"NuvraEngine.Mesh::set_boneWeights(NuvraEngine.BoneWeight[])"};
InternalCall<void(Mesh*, Bounds*)> s_MeshGetBounds{"NuvraEngine.Mesh::INTERNAL_get_bounds(NuvraEngine.Bounds&)"};
InternalCall<void(Mesh*, Bounds*)> s_MeshSetBounds{"NuvraEngine.Mesh::INTERNAL_set_bounds(NuvraEngine.Bounds&)"};
InternalCall<Obj(Mesh*)> s_MeshBindposes{"NuvraEngine.Mesh::get_bindposes()"};
InternalCall<void(Mesh*, Obj)> s_MeshSetBindposes{"NuvraEngine.Mesh::set_bindposes(NuvraEngine.Matrix4x4[])"};

// The channels of the two channel calls.
enum Channel : int32_t
{
    // These values cross to the engine as plain integers, so renumbering them here alone would
    // send data to the wrong channel.
    kVertices = 0,
    kNormals = 1,
    kTangents = 2,
    kColors32 = 3,
    // Script UV channels 0 and 1 become 4 and 5 here; `SetUVs` does the mapping.
    kUv0 = 4,
    kUv1 = 5,
};

// The cast is not checked at run time, so T must be the element type of the channel: Vector3 for
// vertices and normals, Vector4 for tangents, Color32 for colours, Vector2 for both UV sets.
template <class T>
System::ArrayOf<T>* ChannelArray(Mesh* mesh, int32_t channel)
{
    return static_cast<System::ArrayOf<T>*>(s_MeshGetChannel(mesh, channel));
}

// Null is a valid value here and goes out as a null array with count 0, whereas the list form
// below raises an exception for it.
template <class T>
void SetChannelArray(Mesh* mesh, int32_t channel, System::ArrayOf<T>* values)
{
    s_MeshSetChannel(mesh, channel, values, values != nullptr ? values->GetLength() : 0);
}

template <class T>
void SetChannel(Mesh* mesh, int32_t channel, System::Collections::Generic::List<T>* list)
{
    // The list is dereferenced next, so null has to be stopped here. The exception names "values"
    // whichever channel is being set.
    if (list == nullptr)
        Runtime::ThrowArgumentNull("values");
    // The count is the list's own, passed beside its item array, so the engine is told how many
    // elements are in use whatever the array's length.
    s_MeshSetChannel(mesh, channel, list->GetItems(), list->GetCount());
}
} // namespace

Mesh* Mesh::New()
{
    Mesh* mesh = Runtime::New<Mesh>();
    // The allocation yields the script object; this call gives it its engine mesh, so it must run
    // before the object is handed out.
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
    // Must precede the mapping below, which would turn every value other than 0 into the second UV
    // set: channel 2 would overwrite channel 1's data. It also runs before the null check, so a
    // bad channel with a null list reports the channel.
    if (channel != 0 && channel != 1)
        Runtime::ThrowArgumentOutOfRange("channel", "The UV channel must be 0 or 1.");
    SetChannel(this, channel == 0 ? kUv0 : kUv1, uvs);
}
void Mesh::SetNormalsInternal(List<Vector3>* normals) { SetChannel(this, kNormals, normals); }
void Mesh::SetTangentsInternal(List<Vector4>* tangents) { SetChannel(this, kTangents, tangents); }
void Mesh::SetTrianglesInternal(List<int32_t>* triangles, int32_t submesh)
{
    // Triangles bypass `SetChannel`, so the null check is repeated here under this parameter's
    // name.
    if (triangles == nullptr)
        Runtime::ThrowArgumentNull("triangles");
    s_MeshSetTriangles(this, triangles->GetItems(), triangles->GetCount(), submesh);
}
void Mesh::RecalculateBounds() { s_MeshRecalculateBounds(this); }
void Mesh::set_vertices(System::ArrayOf<Vector3>* values) { SetChannelArray(this, kVertices, values); }
void Mesh::set_normals(System::ArrayOf<Vector3>* values) { SetChannelArray(this, kNormals, values); }
void Mesh::set_tangents(System::ArrayOf<Vector4>* values) { SetChannelArray(this, kTangents, values); }
void Mesh::set_uv(System::ArrayOf<Vector2>* values) { SetChannelArray(this, kUv0, values); }
void Mesh::set_uv2(System::ArrayOf<Vector2>* values) { SetChannelArray(this, kUv1, values); }
void Mesh::set_colors32(System::ArrayOf<Color32>* values) { SetChannelArray(this, kColors32, values); }
// The array form sends the whole array, with its length as the count; six indices, for example, go
// out as count 6.
void Mesh::SetTriangles(System::ArrayOf<int32_t>* triangles, int32_t submesh)
{
    if (triangles == nullptr)
        Runtime::ThrowArgumentNull("triangles");
    s_MeshSetTriangles(this, triangles, triangles->GetLength(), submesh);
}
int32_t Mesh::get_subMeshCount() { return s_MeshSubMeshCount(this); }
void Mesh::set_subMeshCount(int32_t count) { s_MeshSetSubMeshCount(this, count); }
System::ArrayOf<BoneWeight>* Mesh::get_boneWeights()
{
    // The call is declared with an untyped result, so the element type rests on this unchecked
    // cast, as it does for the bind poses.
    return static_cast<System::ArrayOf<BoneWeight>*>(s_MeshBoneWeights(this));
}
void Mesh::set_boneWeights(System::ArrayOf<BoneWeight>* weights) { s_MeshSetBoneWeights(this, weights); }
System::ArrayOf<Matrix4x4>* Mesh::get_bindposes()
{
    return static_cast<System::ArrayOf<Matrix4x4>*>(s_MeshBindposes(this));
}
void Mesh::set_bindposes(System::ArrayOf<Matrix4x4>* poses) { s_MeshSetBindposes(this, poses); }
Bounds Mesh::get_bounds()
{
    // The engine writes the struct through a pointer to this local, which starts zeroed so that no
    // field is ever read uninitialised.
    Bounds bounds{};
    s_MeshGetBounds(this, &bounds);
    return bounds;
}
// The parameter is a local copy, so its address is valid only until this call returns.
void Mesh::set_bounds(Bounds bounds) { s_MeshSetBounds(this, &bounds); }

// Exposes the fields under names that differ from the C++ members, `m_Weight0` for `weight0` and
// so on. Renaming a member does not change the registered name, and lookups by name need the `m_`
// form.
void BoneWeight::RegisterClass(Runtime::ClassBuilder<BoneWeight>& builder)
{
    builder.Field("m_Weight0", &BoneWeight::weight0, Runtime::kFieldPublic);
    builder.Field("m_Weight1", &BoneWeight::weight1, Runtime::kFieldPublic);
    builder.Field("m_Weight2", &BoneWeight::weight2, Runtime::kFieldPublic);
    builder.Field("m_Weight3", &BoneWeight::weight3, Runtime::kFieldPublic);
    builder.Field("m_BoneIndex0", &BoneWeight::boneIndex0, Runtime::kFieldPublic);
    builder.Field("m_BoneIndex1", &BoneWeight::boneIndex1, Runtime::kFieldPublic);
    builder.Field("m_BoneIndex2", &BoneWeight::boneIndex2, Runtime::kFieldPublic);
    builder.Field("m_BoneIndex3", &BoneWeight::boneIndex3, Runtime::kFieldPublic);
}
} // namespace NuvraEngine
