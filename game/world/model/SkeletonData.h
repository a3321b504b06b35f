// SkeletonData: a character model's skeleton recorded once, as an asset: the names and local poses
// of every transform of the model (Nodes, pre-order from the model's own transform) and of the
// bones under its root bone (Bones, pre-order from the root bone, the model's direct child named
// kRootBoneName), stored as bytes (Data). Models whose transforms were made or reordered elsewhere
// are matched to the recorded order by name, and poses restored.
//
// Data, little-endian as the binary writer writes it: bone count (int32), the bone poses, node
// count (int32), the node poses; a pose is its name (7-bit-encoded UTF-8 byte count, the bytes),
// position x, y, z, rotation x, y, z, w, scale x, y, z (float32 each) and a flag (int32, 1 when
// captured): 44 bytes after its name. Data comes from bundles: a count beyond what the bytes left
// can hold, a pose cut short or bytes left over leave both arrays empty, with a logged error.
//
// - GetOrderedBones / GetOrderedNodes (model): the model's walk in recorded order: the walk as it
//   is when every name matches at its index; else each transform put at its recorded index by
//   name; null when the counts differ or a name is not recorded (one bone too many or too few).
// - GetBonesByIndex (model, indices): the bones at the recorded indices, checked by name (a
//   mismatch reorders the walk by name first); null for a dead model, a count or name mismatch,
//   or an index outside the record.
// - IndexOfBone / IndexOfNode: -1 when absent (a repeated name keeps its first index);
//   GetBoneName / GetNodeName: empty text outside the record; GetBonePose: an empty pose there.
// - ApplyBonePoses: scale, rotation, then position of each transform from its recorded pose.
// Static helpers: CollectTransforms (pre-order walk), CapturePoses, ComputeBindPoses (each bone
// under the root bone: its world-to-local matrix times the mesh node's local-to-world; the mesh
// node is the model's child named kMeshNodeName, else the model itself) and TransformBounds (a
// box's eight corners from one space into another, grown from an empty box at the origin).
// Main thread.
#pragma once

#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Matrix4x4.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
} // namespace NuvraEngine

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
} // namespace Collections::Generic
} // namespace System

struct BonePose
{
    System::String* name;
    NuvraEngine::Vector3 position;
    NuvraEngine::Quaternion rotation;
    NuvraEngine::Vector3 scale;
    int32_t flag;

    static void RegisterClass(Runtime::ClassBuilder<BonePose>& builder);
};

class SkeletonData final : public NuvraEngine::ScriptableObject
{
public:
    using PoseArray = System::ArrayOf<BonePose>;
    using TransformArray = System::ArrayOf<NuvraEngine::Transform*>;
    using MatrixArray = System::ArrayOf<NuvraEngine::Matrix4x4>;

    static constexpr const char* kRootBoneName = "RootBone";
    static constexpr const char* kMeshNodeName = "MeshNode";
    // The bytes of a pose after its name, and the least a pose takes (a one-byte name length).
    static constexpr int32_t kPoseFixedBytes = 44;
    static constexpr int32_t kPoseMinBytes = kPoseFixedBytes + 1;

    SkeletonData() {}

    static void CollectTransforms(NuvraEngine::Transform* root,
                                  System::Collections::Generic::List<NuvraEngine::Transform*>* list);
    static PoseArray* CapturePoses(NuvraEngine::Transform* root);
    // The root bone (null without one, and then the arrays are left null).
    static NuvraEngine::Transform* ComputeBindPoses(NuvraEngine::GameObject* model, TransformArray*& transforms,
                                                   MatrixArray*& matrices);
    static NuvraEngine::Bounds TransformBounds(NuvraEngine::Bounds bounds, NuvraEngine::Transform* from,
                                               NuvraEngine::Transform* to);
    static NuvraEngine::Transform* FindRootBone(NuvraEngine::GameObject* model);

    void Capture(NuvraEngine::GameObject* model);
    void Serialize();
    // Rebuilds Bones and Nodes from Data when Bones is null; false when Data was refused.
    bool Deserialize();

    int32_t IndexOfBone(System::String* name);
    int32_t IndexOfNode(System::String* name);
    System::String* GetBoneName(int32_t index);
    System::String* GetNodeName(int32_t index);
    BonePose GetBonePose(int32_t index);
    int32_t GetBoneCount();
    int32_t GetNodeCount();

    TransformArray* GetOrderedBones(NuvraEngine::GameObject* model);
    TransformArray* GetOrderedNodes(NuvraEngine::GameObject* model);
    TransformArray* GetBonesByIndex(NuvraEngine::GameObject* model, System::ArrayOf<int32_t>* indices);
    void ApplyBonePoses(TransformArray* transforms);

    System::ArrayOf<uint8_t>* GetData() const { return data; }
    void SetData(System::ArrayOf<uint8_t>* bytes);
    PoseArray* GetBones() const { return bones; }
    PoseArray* GetNodes() const { return nodes; }

    static void RegisterClass(Runtime::ClassBuilder<SkeletonData>& builder);

private:
    using IndexMap = System::Collections::Generic::Dictionary<System::String*, int32_t>;

    static IndexMap* BuildIndex(PoseArray* poses);
    TransformArray* Ordered(NuvraEngine::Transform* root, PoseArray* poses, IndexMap*& index);

    IndexMap* boneIndex = nullptr;
    IndexMap* nodeIndex = nullptr;
    PoseArray* bones = nullptr;
    PoseArray* nodes = nullptr;
    System::ArrayOf<uint8_t>* data = nullptr;
};

// Registers the model classes in the game's assembly; later calls do nothing.
void RegisterWorldModelClasses();
