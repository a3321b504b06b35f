// SkinnedMeshCombiner: merges avatar parts (skinned meshes on one skeleton or copies of it) into
// one mesh with one bone list, so that a whole avatar draws through one skinned mesh renderer.
// - Combine (instances, root): with a root every part's bones are first mapped onto the hierarchy
//   under it (FindOrCreateBone: a bone named kTopNodeName or like the root is the root; else the
//   child named like it under its parent's counterpart, created with the bone's local pose when
//   missing); without one the parts' own transforms are merged. Bones are numbered by first use
//   (parts in order, vertices in order, the four slots in order) and keep the bind pose of the
//   first part that used them. Every channel array is sized once: positions and weights always;
//   normals, tangents, both UV channels (through the part's UVTransform) and byte colours when any
//   part has them (a part without one gets zeros). Each part's first submesh goes into the
//   result's submesh targetSubMesh (negative: vertices only); the result has the largest target
//   + 1 submeshes. A part of more than one submesh logs kSubMeshWarning.
// - Refusals (nothing read past an array): a part whose bone weights do not match its vertices,
//   or whose weights name a bone outside its bone list or bind poses, logs kBadPartError and is
//   left out; a result above kMaxVertices vertices (the meshes' 16-bit indices) logs
//   kTooManyVerticesError and answers no mesh, as do an empty instance list (kNoPartsError) and a
//   target submesh of kMaxSubMeshes or more (kTooManySubMeshesError). A
//   null instance array, mesh or bone list raises NullReferenceException.
// - CombineInto (renderer, instances): combines onto the renderer's root bone and gives the
//   renderer the mesh, then the bones; nothing is assigned when no mesh came out.
// - The run helpers (CopyUVs, CopyUVsByIndex, CopyColorsAsColors32, CopyTriangles, the Fill
//   helpers) check each index against both arrays and raise IndexOutOfRangeException at the
//   first one that does not fit (entries before it stay written). CopyColorsAsColors32 rounds
//   component x 255 half to even and keeps the low 8 bits (1.2 gives 50).
// Avatar code of the game's miscellany. Main thread.
#pragma once

#include "engine/scripting/api/graphics/Mesh.h"
#include "game/lib/misc/avatar/UVTransform.h"

#include <cstdint>
#include <vector>

namespace NuvraEngine
{
class SkinnedMeshRenderer;
class Transform;
} // namespace NuvraEngine

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
} // namespace System::Collections::Generic

struct MeshCombineInstance
{
    UVTransform uvTransform;
    UVTransform uv2Transform;
    NuvraEngine::Mesh* mesh = nullptr;
    System::ArrayOf<NuvraEngine::Transform*>* bones = nullptr;
    int32_t targetSubMesh = 0;

    NuvraEngine::Mesh* get_mesh() const { return mesh; }
    void set_mesh(NuvraEngine::Mesh* value) { mesh = value; }
    System::ArrayOf<NuvraEngine::Transform*>* get_bones() const { return bones; }
    void set_bones(System::ArrayOf<NuvraEngine::Transform*>* value) { bones = value; }
    int32_t get_targetSubMesh() const { return targetSubMesh; }
    void set_targetSubMesh(int32_t value) { targetSubMesh = value; }
    static void RegisterClass(Runtime::ClassBuilder<MeshCombineInstance>& builder);
};

struct CombinedSkinnedMesh
{
    NuvraEngine::Mesh* mesh = nullptr;
    System::ArrayOf<NuvraEngine::Transform*>* bones = nullptr;

    NuvraEngine::Mesh* get_mesh() const { return mesh; }
    void set_mesh(NuvraEngine::Mesh* value) { mesh = value; }
    System::ArrayOf<NuvraEngine::Transform*>* get_bones() const { return bones; }
    void set_bones(System::ArrayOf<NuvraEngine::Transform*>* value) { bones = value; }
    static void RegisterClass(Runtime::ClassBuilder<CombinedSkinnedMesh>& builder);
};

class SkinnedMeshCombiner
{
public:
    using BoneCache = System::Collections::Generic::Dictionary<NuvraEngine::Transform*, NuvraEngine::Transform*>;
    using BoneIndex = System::Collections::Generic::Dictionary<NuvraEngine::Transform*, int32_t>;
    using PoseList = std::vector<NuvraEngine::Matrix4x4>;
    using BoneList = System::Collections::Generic::List<NuvraEngine::Transform*>;
    using Transforms = System::ArrayOf<NuvraEngine::Transform*>;
    using Weights = System::ArrayOf<NuvraEngine::BoneWeight>;
    using Poses = System::ArrayOf<NuvraEngine::Matrix4x4>;

    static constexpr int32_t kMaxVertices = 65535;
    static constexpr int32_t kMaxSubMeshes = 256;
    static constexpr const char* kTopNodeName = "SkeletonTop";
    static constexpr const char* kSubMeshWarning = "Skinned mesh combiner: a part has more than one submesh; only its first is combined";
    static constexpr const char* kBadPartError = "Skinned mesh combiner: a part's bone weights do not fit its vertices or bones; the part is left out";
    static constexpr const char* kTooManyVerticesError = "Skinned mesh combiner: the combined mesh would have more than 65535 vertices; nothing combined";
    static constexpr const char* kNoPartsError = "Skinned mesh combiner: no parts to combine";
    static constexpr const char* kTooManySubMeshesError = "Skinned mesh combiner: a target submesh of 256 or more; nothing combined";

    static void CombineInto(NuvraEngine::SkinnedMeshRenderer* renderer, System::ArrayOf<MeshCombineInstance>* instances);
    static CombinedSkinnedMesh Combine(System::ArrayOf<MeshCombineInstance>* instances, NuvraEngine::Transform* root);
    static Transforms* RemapBones(NuvraEngine::Transform* root, Transforms* bones, BoneCache* cache);
    static NuvraEngine::Transform* FindOrCreateBone(NuvraEngine::Transform* bone, NuvraEngine::Transform* root,
                                                   BoneCache* cache);
    // Whether every weight's four bone indices name an entry of both the bone list and the bind
    // poses, and there is one weight per vertex.
    static bool PartFits(NuvraEngine::Mesh* mesh, Weights* weights, Transforms* bones, Poses* bindPoses);

    static void MergeBoneWeights(Weights* source, int32_t sourceStart, Weights* destination, int32_t destinationStart,
                                 int32_t count, Transforms* bones, Poses* bindPoses, BoneIndex* boneIndexByTransform,
                                 PoseList* mergedBindPoses, BoneList* mergedBones);
    static NuvraEngine::BoneWeight RemapBoneWeight(const NuvraEngine::BoneWeight& source, Transforms* bones,
                                                   Poses* bindPoses, BoneIndex* boneIndexByTransform,
                                                   PoseList* mergedBindPoses, BoneList* mergedBones);
    static int32_t GetOrAddBone(int32_t index, Transforms* bones, Poses* bindPoses, BoneIndex* boneIndexByTransform,
                                PoseList* mergedBindPoses, BoneList* mergedBones);

    static void CopyUVs(System::ArrayOf<NuvraEngine::Vector2>* source, int32_t destinationStart, int32_t count,
                        System::ArrayOf<NuvraEngine::Vector2>* destination, const UVTransform& transform);
    static void CopyUVsByIndex(System::ArrayOf<NuvraEngine::Vector2>* source, int32_t destinationStart,
                               System::ArrayOf<int32_t>* indices, System::ArrayOf<NuvraEngine::Vector2>* destination,
                               const UVTransform& transform);
    static void CopyColorsAsColors32(System::ArrayOf<NuvraEngine::Color>* source, int32_t sourceStart,
                                     System::ArrayOf<NuvraEngine::Color32>* destination, int32_t destinationStart,
                                     int32_t count);
    static void CopyTriangles(System::ArrayOf<int32_t>* source, int32_t sourceStart, System::ArrayOf<int32_t>* destination,
                              int32_t destinationStart, int32_t count, int32_t vertexOffset);
    static void FillVector4(System::ArrayOf<NuvraEngine::Vector4>* destination, int32_t start, int32_t count,
                            NuvraEngine::Vector4 value);
    static void FillVector2(System::ArrayOf<NuvraEngine::Vector2>* destination, int32_t start, int32_t count,
                            NuvraEngine::Vector2 value);
    static void FillColor(System::ArrayOf<NuvraEngine::Color>* destination, int32_t start, int32_t count,
                          NuvraEngine::Color value);
};
