// NuvraEngine.Mesh: the script view of a mesh asset: a new mesh made by script code
// (`Internal_Create`, the managed constructor's call), clearing it with or without its vertex
// layout, the vertex channels and submesh indices read as arrays and written from lists or arrays
// (a null array clears the channel), the submesh count, the bone weights (`BoneWeight`, four
// weights then four bone indices) and bind poses, and the bounds. Registered in "NuvraEngine.dll" by `RegisterNuvraEngineCanvasClasses`; the internal calls
// by `RegisterCanvasInternalCalls`. Main thread.
#pragma once

#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Matrix4x4.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

namespace NuvraEngine
{
struct BoneWeight
{
    float weight0, weight1, weight2, weight3;
    int32_t boneIndex0, boneIndex1, boneIndex2, boneIndex3;
    static void RegisterClass(Runtime::ClassBuilder<BoneWeight>& builder);
};

class Mesh final : public Object
{
public:
    template <class T>
    using List = System::Collections::Generic::List<T>;

    // `new Mesh()`: a wrapper bound to a new, empty engine mesh.
    static Mesh* New();
    static void Internal_Create(Mesh* self);

    // Removes vertices and indices, keeping the vertex layout.
    void Clear() { Clear(true); }
    void Clear(bool keepVertexLayout);
    int32_t get_vertexCount();
    System::ArrayOf<Vector3>* get_vertices();
    System::ArrayOf<Color32>* get_colors32();
    System::ArrayOf<Vector2>* get_uv();
    System::ArrayOf<Vector2>* get_uv2();
    System::ArrayOf<Vector3>* get_normals();
    System::ArrayOf<Vector4>* get_tangents();
    System::ArrayOf<int32_t>* GetIndices(int32_t submesh);

    void SetVerticesInternal(List<Vector3>* vertices);
    void SetColors32Internal(List<Color32>* colors);
    // Channel 0 or 1, two components per vertex.
    void SetUVs(int32_t channel, List<Vector2>* uvs);
    void SetNormalsInternal(List<Vector3>* normals);
    void SetTangentsInternal(List<Vector4>* tangents);
    void SetTrianglesInternal(List<int32_t>* triangles, int32_t submesh);
    void RecalculateBounds();

    void set_vertices(System::ArrayOf<Vector3>* values);
    void set_normals(System::ArrayOf<Vector3>* values);
    void set_tangents(System::ArrayOf<Vector4>* values);
    void set_uv(System::ArrayOf<Vector2>* values);
    void set_uv2(System::ArrayOf<Vector2>* values);
    void set_colors32(System::ArrayOf<Color32>* values);
    // A null list raises ArgumentNullException.
    void SetTriangles(System::ArrayOf<int32_t>* triangles, int32_t submesh);
    int32_t get_subMeshCount();
    // Below 0 raises ArgumentException; above the current count adds empty submeshes.
    void set_subMeshCount(int32_t count);
    System::ArrayOf<BoneWeight>* get_boneWeights();
    // Null or empty clears them; a length other than the vertex count is refused with an error.
    void set_boneWeights(System::ArrayOf<BoneWeight>* weights);
    System::ArrayOf<Matrix4x4>* get_bindposes();
    void set_bindposes(System::ArrayOf<Matrix4x4>* poses);
    Bounds get_bounds();
    void set_bounds(Bounds bounds);

    static void RegisterClass(Runtime::ClassBuilder<Mesh>&) {}
};
} // namespace NuvraEngine
