/*
 * Joins several skinned mesh parts into one mesh with one bone list. Combine makes three passes
 * over the parts: it checks the instances, then reads and measures each mesh, then fills arrays
 * that were sized once. During the fill, MergeBoneWeights and GetOrAddBone build one bone table
 * shared by the parts, after RemapBones has moved each part's bones onto the target skeleton when
 * a root is given. The limits are checked before the third pass, so a combine refused by them has
 * created no scene nodes. CombineInto puts the result on a renderer.
 */
#include "game/lib/misc/avatar/SkinnedMeshCombiner.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "game/lib/misc/avatar/MeshCombineUtil.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using NuvraEngine::BoneWeight;
using NuvraEngine::Color;
using NuvraEngine::Color32;
using NuvraEngine::Mesh;
using NuvraEngine::Transform;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;
using NuvraEngine::Vector4;

// Treats a null array as empty, so a channel that is missing and one of length 0 take the same
// path in the callers.
template <class T>
int32_t LengthOf(System::ArrayOf<T>* array)
{
    return array != nullptr ? array->GetLength() : 0;
}

// A part's channels as read once from its mesh.
struct PartData
{
    Mesh* mesh = nullptr;
    // Set only after the part has passed PartFits; a rejected part keeps 0 here and has just its
    // mesh, weights and bind poses filled.
    int32_t vertexCount = 0;
    System::ArrayOf<Vector3>* positions = nullptr;
    System::ArrayOf<Vector3>* normals = nullptr;
    System::ArrayOf<Vector4>* tangents = nullptr;
    System::ArrayOf<Vector2>* uv = nullptr;
    System::ArrayOf<Vector2>* uv2 = nullptr;
    System::ArrayOf<Color32>* colors32 = nullptr;
    System::ArrayOf<BoneWeight>* weights = nullptr;
    System::ArrayOf<NuvraEngine::Matrix4x4>* bindPoses = nullptr;
    // Stays null when the instance's targetSubMesh is negative: such a part gives vertices and
    // bones but no triangles.
    System::ArrayOf<int32_t>* triangles = nullptr;
    // Decides whether the third pass uses the part. A rejected part keeps its slot, so parts and
    // instances share the same index.
    bool included = false;
};

// Whether [start, start + count) lies inside the array (a null array holds nothing); loops over a
// run inside both arrays use plain pointers, others go element by element and stop at the first
// index out of range, as ever.
template <class T>
bool Holds(System::ArrayOf<T>* array, int32_t start, int32_t count)
{
    // The sum is taken in 64 bits because start and count may each be valid while their 32-bit sum
    // overflows: 2147483647 + 1 would turn negative and pass the comparison.
    return array != nullptr && start >= 0 && count >= 0 && int64_t(start) + count <= array->GetLength();
}

// Only the destination takes an offset; the source is read from its start. A count of 0 does
// nothing, even with null arrays. A source of 3 elements with a count of 4 takes the slow loop,
// which writes three elements before index 3 is refused.
template <class T>
void CopyRun(System::ArrayOf<T>* source, System::ArrayOf<T>* destination, int32_t destinationStart, int32_t count)
{
    if (count > 0 && Holds(source, 0, count) && Holds(destination, destinationStart, count))
    {
        std::copy_n(source->Data(), count, destination->Data() + destinationStart);
        return;
    }
    for (int32_t k = 0; k < count; ++k)
        destination->At(destinationStart + k) = source->At(k);
}
} // namespace

// A part fits when it has exactly one weight entry per vertex and all four bone indices of each
// entry exist in both the bone list and the bind poses. With 5 bones and 4 poses the limit is 4,
// so index 4 fails, and so does -1, which reads as 4294967295. Indices are checked even where
// their weight is 0, because the merge looks up all four regardless of weight.
bool SkinnedMeshCombiner::PartFits(Mesh* mesh, Weights* weights, Transforms* bones, Poses* bindPoses)
{
    const int32_t vertices = mesh->get_vertexCount();
    if (LengthOf(weights) != vertices)
        return false;
    // A negative index seen unsigned lies beyond every limit.
    const uint32_t limit = static_cast<uint32_t>(std::min(LengthOf(bones), LengthOf(bindPoses)));
    // With no vertices the weights may be null, and the loop below then never reads the pointer.
    const BoneWeight* w = vertices > 0 ? weights->Data() : nullptr;
    bool outside = false;
    // The bitwise operators evaluate all four comparisons without short-circuiting, and the loop
    // runs to the end without an early exit; only the collected result matters.
    for (int32_t i = 0; i < vertices; ++i)
        outside |= (static_cast<uint32_t>(w[i].boneIndex0) >= limit) | (static_cast<uint32_t>(w[i].boneIndex1) >= limit) |
                   (static_cast<uint32_t>(w[i].boneIndex2) >= limit) | (static_cast<uint32_t>(w[i].boneIndex3) >= limit);
    return !outside;
}

// The renderer's root bone becomes the skeleton that the parts are mapped onto; without one the
// parts keep their own bones.
void SkinnedMeshCombiner::CombineInto(NuvraEngine::SkinnedMeshRenderer* renderer, System::ArrayOf<MeshCombineInstance>* instances)
{
    if (renderer == nullptr)
        Runtime::ThrowNullReference();
    const CombinedSkinnedMesh combined = Combine(instances, renderer->get_rootBone());
    // A null mesh means Combine has already logged an error; the renderer then keeps its present
    // mesh and bones.
    if (combined.mesh == nullptr)
        return;
    // Mesh and bones belong together: the weights in this mesh index exactly this bone array, so
    // neither may be assigned without the other.
    renderer->set_sharedMesh(combined.mesh);
    renderer->set_bones(combined.bones);
}

CombinedSkinnedMesh SkinnedMeshCombiner::Combine(System::ArrayOf<MeshCombineInstance>* instances, Transform* root)
{
    if (instances == nullptr)
        Runtime::ThrowNullReference();

    // First pass: meshes present, the warning, the submesh count.
    int32_t maxTarget = 0;
    const int32_t partCount = instances->GetLength();
    std::vector<PartData> parts(static_cast<size_t>(partCount));
    for (int32_t i = 0; i < partCount; ++i)
    {
        const MeshCombineInstance& instance = instances->At(i);
        // Raised in the first pass, before any channel is read, so one incomplete instance stops
        // the whole combine. This differs from a part that PartFits rejects, which is only left
        // out.
        if (instance.mesh == nullptr || instance.bones == nullptr)
            Runtime::ThrowNullReference();
        // Only a warning: the part is still combined, but the second pass takes the triangles of
        // its submesh 0 and no others.
        if (instance.mesh->get_subMeshCount() != 1)
            NuvraEngine::Debug::LogWarning(System::String::NewUtf8(kSubMeshWarning));
        // Starting from 0 gives the result at least one submesh, and negative targets never raise
        // it. Targets 0 and 2 give three submeshes, of which number 1 stays empty. Parts that are
        // rejected later count here too.
        maxTarget = std::max(maxTarget, instance.targetSubMesh);
    }
    if (partCount == 0)
    {
        NuvraEngine::Debug::LogError(System::String::NewUtf8(kNoPartsError));
        return CombinedSkinnedMesh{};
    }
    // Checked before triangleCount and kept are sized from maxTarget.
    if (maxTarget >= kMaxSubMeshes)
    {
        NuvraEngine::Debug::LogError(System::String::NewUtf8(kTooManySubMeshesError));
        return CombinedSkinnedMesh{};
    }

    // The native tables here hold managed arrays; the collector scans no native memory, so every
    // such array is also kept in this managed array (a local: found on the stack).
    constexpr int32_t kArraysPerPart = 9;
    // The nine slots per part are weights, bind poses, positions, normals, tangents, two UV sets,
    // colours and triangles; the rest holds one combined index array per submesh. Three parts with
    // a highest target of 1 need 3 x 9 + 2 = 29. Keeping a further array per part means raising
    // kArraysPerPart, or the last ones would not fit.
    auto* kept = System::ArrayOf<System::Object*>::New(partCount * kArraysPerPart + maxTarget + 1);
    int32_t keptCount = 0;
    // Returns its argument, so a read can be stored and kept in one expression. A null array uses
    // up a slot as well.
    const auto keep = [&](auto* array) {
        kept->At(keptCount++) = array;
        return array;
    };

    // Second pass: the sizes, and the parts that fit.
    int64_t totalVertices = 0;
    // An upper bound for the merged table, used only as its starting capacity: bones shared
    // between parts are counted once per part here but stored once.
    int32_t totalBindPoses = 0;
    bool hasNormals = false, hasTangents = false, hasUv = false, hasUv2 = false, hasColors32 = false;
    std::vector<int32_t> triangleCount(static_cast<size_t>(maxTarget) + 1, 0);
    for (int32_t i = 0; i < partCount; ++i)
    {
        const MeshCombineInstance& instance = instances->At(i);
        PartData& part = parts[static_cast<size_t>(i)];
        part.mesh = instance.mesh;
        part.weights = keep(part.mesh->get_boneWeights());
        part.bindPoses = keep(part.mesh->get_bindposes());
        // Tested against the instance's own bones, before any remapping. The result still holds
        // afterwards, because RemapBones returns a list of the same length and order.
        if (!PartFits(part.mesh, part.weights, instance.bones, part.bindPoses))
        {
            NuvraEngine::Debug::LogError(System::String::NewUtf8(kBadPartError));
            // The remaining parts are still combined. If all of them are rejected the result is a
            // mesh without vertices, not the null mesh of the error returns.
            continue;
        }
        part.included = true;
        part.vertexCount = part.mesh->get_vertexCount();
        part.positions = keep(part.mesh->get_vertices());
        part.normals = keep(part.mesh->get_normals());
        part.tangents = keep(part.mesh->get_tangents());
        part.uv = keep(part.mesh->get_uv());
        part.uv2 = keep(part.mesh->get_uv2());
        part.colors32 = keep(part.mesh->get_colors32());
        totalVertices += part.vertexCount;
        totalBindPoses += LengthOf(part.bindPoses);
        // One part with a channel is enough to give the whole combined mesh that channel; the
        // third pass decides what the parts without it receive.
        hasNormals |= LengthOf(part.normals) > 0;
        hasTangents |= LengthOf(part.tangents) > 0;
        hasUv |= LengthOf(part.uv) > 0;
        hasUv2 |= LengthOf(part.uv2) > 0;
        hasColors32 |= LengthOf(part.colors32) > 0;
        if (instance.targetSubMesh >= 0)
        {
            part.triangles = keep(part.mesh->GetIndices(0));
            // Adds up the lengths of all parts aimed at the same submesh, so that its index array
            // can be allocated once at the exact size.
            triangleCount[static_cast<size_t>(instance.targetSubMesh)] += LengthOf(part.triangles);
        }
    }
    // The total is 64 bits wide, so the sum cannot wrap before it is compared, and the narrowing
    // below happens only after the limit has been passed.
    if (totalVertices > kMaxVertices)
    {
        NuvraEngine::Debug::LogError(System::String::NewUtf8(kTooManyVerticesError));
        return CombinedSkinnedMesh{};
    }
    const int32_t vertexTotal = static_cast<int32_t>(totalVertices);

    // The combined arrays, each sized once.
    std::vector<System::ArrayOf<int32_t>*> triangles(triangleCount.size());
    // The next free position in each submesh's index array. Two parts with 6 and 3 indices for the
    // same target write at 0 and 6 and leave the cursor at 9, the length counted for it.
    std::vector<int32_t> cursors(triangleCount.size(), 0);
    for (size_t k = 0; k < triangleCount.size(); ++k)
        triangles[k] = keep(MeshCombineUtil::NewArray<int32_t>(nullptr, triangleCount[k]));
    // These arrays are held by plain locals, which are found on the stack, so unlike the index
    // arrays in the vector they need no slot in kept.
    auto* positions = MeshCombineUtil::NewArray<Vector3>(nullptr, vertexTotal);
    auto* weights = MeshCombineUtil::NewArray<BoneWeight>(nullptr, vertexTotal);
    System::ArrayOf<Vector3>* normals = hasNormals ? MeshCombineUtil::NewArray<Vector3>(nullptr, vertexTotal) : nullptr;
    System::ArrayOf<Vector4>* tangents = hasTangents ? MeshCombineUtil::NewArray<Vector4>(nullptr, vertexTotal) : nullptr;
    System::ArrayOf<Vector2>* uv = hasUv ? MeshCombineUtil::NewArray<Vector2>(nullptr, vertexTotal) : nullptr;
    System::ArrayOf<Vector2>* uv2 = hasUv2 ? MeshCombineUtil::NewArray<Vector2>(nullptr, vertexTotal) : nullptr;
    System::ArrayOf<Color32>* colors32 = hasColors32 ? MeshCombineUtil::NewArray<Color32>(nullptr, vertexTotal) : nullptr;

    // Three tables that must grow in step: the dictionary gives a bone's merged index, and that
    // index is the bone's position in both poseTable and mergedBones.
    auto* boneIndexByTransform = Runtime::New<BoneIndex>(totalBindPoses);
    PoseList poseTable;
    poseTable.reserve(static_cast<size_t>(totalBindPoses));
    PoseList* mergedBindPoses = &poseTable;
    auto* mergedBones = Runtime::New<BoneList>(totalBindPoses);
    auto* boneMatchCache = Runtime::New<BoneCache>(totalBindPoses);

    // Third pass: fill in place.
    int32_t vertexOffset = 0;
    for (int32_t i = 0; i < partCount; ++i)
    {
        const PartData& part = parts[static_cast<size_t>(i)];
        if (!part.included)
            continue;
        const MeshCombineInstance& instance = instances->At(i);
        // Remapping comes before the weights are merged because merging compares transforms, not
        // names. Two parts with their own copies of a bone reach the same counterpart here and
        // then share one merged index. The cache is shared by the parts, so a bone already mapped
        // is not searched again.
        Transforms* bones = root != nullptr ? RemapBones(root, instance.bones, boneMatchCache) : instance.bones;
        const int32_t count = part.vertexCount;
        MergeBoneWeights(part.weights, 0, weights, vertexOffset, count, bones, part.bindPoses, boneIndexByTransform,
                         mergedBindPoses, mergedBones);
        // With no vertices the copy is skipped, so an empty part may come without a positions
        // array.
        if (count > 0)
            System::Array::Copy(part.positions, 0, positions, vertexOffset, count);
        // A part without normals leaves its range at the zeros the new array starts with.
        if (normals != nullptr && LengthOf(part.normals) > 0)
            CopyRun(part.normals, normals, vertexOffset, count);
        if (tangents != nullptr)
        {
            if (LengthOf(part.tangents) > 0)
                CopyRun(part.tangents, tangents, vertexOffset, count);
            else
                FillVector4(tangents, vertexOffset, count, Vector4{0, 0, 0, 0});
        }
        if (uv != nullptr)
        {
            // The instance's transform is applied only to coordinates the part really has; a part
            // without them gets plain zeros, not a transformed zero.
            if (LengthOf(part.uv) > 0)
                CopyUVs(part.uv, vertexOffset, count, uv, instance.uvTransform);
            else
                FillVector2(uv, vertexOffset, count, Vector2{0, 0});
        }
        if (uv2 != nullptr)
        {
            if (LengthOf(part.uv2) > 0)
                CopyUVs(part.uv2, vertexOffset, count, uv2, instance.uv2Transform);
            else
                FillVector2(uv2, vertexOffset, count, Vector2{0, 0});
        }
        // Vertices of a part without colours keep the array's initial zeros, which means alpha 0
        // as well.
        if (colors32 != nullptr && LengthOf(part.colors32) > 0)
            CopyRun(part.colors32, colors32, vertexOffset, count);
        if (instance.targetSubMesh >= 0 && part.triangles != nullptr)
        {
            const size_t target = static_cast<size_t>(instance.targetSubMesh);
            const int32_t length = part.triangles->GetLength();
            CopyTriangles(part.triangles, 0, triangles[target], cursors[target], length, vertexOffset);
            cursors[target] += length;
        }
        // Advances only after all channels and the triangles have used it, since they must agree
        // on where the part begins. After a first part of 4 vertices, index 2 of the second part
        // becomes 6. Rejected parts never get here and leave no gap.
        vertexOffset += count;
    }

    // Assignment, in the mesh's order: layout first, then the triangles.
    Mesh* result = Mesh::New();
    result->set_subMeshCount(1);
    result->SetTriangles(System::ArrayOf<int32_t>::New(0), 0);
    result->set_vertices(positions);
    result->set_boneWeights(weights);
    // Copied in table order, so pose b belongs to bone b of the list returned below.
    auto* poses = System::ArrayOf<NuvraEngine::Matrix4x4>::New(static_cast<int32_t>(poseTable.size()));
    for (size_t b = 0; b < poseTable.size(); ++b)
        poses->At(static_cast<int32_t>(b)) = poseTable[b];
    result->set_bindposes(poses);
    result->set_normals(normals);
    result->set_tangents(tangents);
    result->set_uv(uv);
    result->set_uv2(uv2);
    result->set_colors32(colors32);
    // The submeshes must exist before the loop assigns triangles to them, and the vertices those
    // triangles refer to are already set.
    result->set_subMeshCount(maxTarget + 1);
    for (size_t k = 0; k < triangles.size(); ++k)
        result->SetTriangles(triangles[k], static_cast<int32_t>(k));

    CombinedSkinnedMesh combined;
    combined.mesh = result;
    combined.bones = Transforms::New(mergedBones->GetCount());
    for (int32_t b = 0; b < mergedBones->GetCount(); ++b)
        combined.bones->At(b) = mergedBones->Get(b);
    return combined;
}

// Keeps length and order, so the bone indices in the part's weights stay valid for the new list.
// The caller's array is not changed.
SkinnedMeshCombiner::Transforms* SkinnedMeshCombiner::RemapBones(Transform* root, Transforms* bones, BoneCache* cache)
{
    if (bones == nullptr)
        Runtime::ThrowNullReference();
    Transforms* mapped = Transforms::New(bones->GetLength());
    for (int32_t i = 0; i < bones->GetLength(); ++i)
        mapped->At(i) = FindOrCreateBone(bones->At(i), root, cache);
    return mapped;
}

// Works like a path lookup that fills its own gaps: it climbs by recursion to a node that stands
// for the root, then on the way back finds or creates one child per level. If the target has Spine
// but no Arm below it, Arm is created under Spine and its children follow under the new node. A
// chain that ends without such a node reaches a null parent and raises the exception below.
Transform* SkinnedMeshCombiner::FindOrCreateBone(Transform* bone, Transform* root, BoneCache* cache)
{
    if (bone == nullptr)
        Runtime::ThrowArgumentNull("key");
    Transform* found = nullptr;
    if (cache->TryGetValue(bone, found))
        return found;
    System::String* name = bone->get_name();
    Transform* counterpart = nullptr;
    // Either name ends the climb, so a part whose top node is not called like the root can still
    // be attached to it.
    if (System::String::Equals(name, System::String::NewUtf8(kTopNodeName)) || System::String::Equals(name, root->get_name()))
        counterpart = root;
    else
    {
        Transform* parent = FindOrCreateBone(bone->get_parent(), root, cache);
        // Only direct children are compared, and the first one with the name wins when there are
        // several.
        for (int32_t c = 0; c < parent->get_childCount() && counterpart == nullptr; ++c)
            if (System::String::Equals(parent->GetChild(c)->get_name(), name))
                counterpart = parent->GetChild(c);
        if (counterpart == nullptr)
        {
            auto* created = Runtime::New<NuvraEngine::GameObject>(name);
            counterpart = created->get_transform();
            // The parent is set first and the local values after it, so the node ends up with the
            // same position, rotation and scale relative to its parent as the source bone. It
            // stays in the hierarchy, where a later combine under the same root finds it by name.
            counterpart->SetParent(parent, false);
            counterpart->set_localPosition(bone->get_localPosition());
            counterpart->set_localRotation(bone->get_localRotation());
            counterpart->set_localScale(bone->get_localScale());
        }
    }
    // The recursion adds only ancestors of this bone, so its key is still free here and Add meets
    // no duplicate.
    cache->Add(bone, counterpart);
    return counterpart;
}

// Rewrites the bone indices of a run of weights from the part's numbering to the merged one and
// leaves the weights themselves alone. Merged numbers are handed out in order of first use, vertex
// by vertex and index 0 to 3, so a bone that no vertex refers to never enters the table.
void SkinnedMeshCombiner::MergeBoneWeights(Weights* source, int32_t sourceStart, Weights* destination,
                                           int32_t destinationStart, int32_t count, Transforms* bones, Poses* bindPoses,
                                           BoneIndex* boneIndexByTransform, PoseList* mergedBindPoses,
                                           BoneList* mergedBones)
{
    // One part's bone list: each of its indices asks the merged table once (the merged index of
    // a bone never changes once given, so later uses read it from here).
    std::vector<int32_t> merged(static_cast<size_t>(LengthOf(bones)), -1);
    // A negative slot means the bone has not been asked for yet. An index outside the table goes
    // on to GetOrAddBone, whose array access refuses it.
    const auto remap = [&](int32_t index) {
        if (index >= 0 && index < static_cast<int32_t>(merged.size()))
        {
            int32_t& slot = merged[static_cast<size_t>(index)];
            if (slot < 0)
                slot = GetOrAddBone(index, bones, bindPoses, boneIndexByTransform, mergedBindPoses, mergedBones);
            return slot;
        }
        return GetOrAddBone(index, bones, bindPoses, boneIndexByTransform, mergedBindPoses, mergedBones);
    };
    const auto remapped = [&](const BoneWeight& weight) {
        BoneWeight out = weight;
        out.boneIndex0 = remap(weight.boneIndex0);
        out.boneIndex1 = remap(weight.boneIndex1);
        out.boneIndex2 = remap(weight.boneIndex2);
        out.boneIndex3 = remap(weight.boneIndex3);
        return out;
    };
    if (Holds(source, sourceStart, count) && Holds(destination, destinationStart, count))
    {
        // An index the part's table already maps is read straight from it.
        const uint32_t size = static_cast<uint32_t>(merged.size());
        const int32_t* table = merged.data();
        // remap writes its answers into the same storage that table points to, and merged is never
        // resized, so each answer is visible here at once. The unsigned comparison sends negative
        // indices to remap as well.
        const auto known = [&](int32_t index) {
            const int32_t slot = static_cast<uint32_t>(index) < size ? table[index] : -1;
            return slot >= 0 ? slot : remap(index);
        };
        const BoneWeight* from = source->Data() + sourceStart;
        BoneWeight* to = destination->Data() + destinationStart;
        for (int32_t k = 0; k < count; ++k)
        {
            // The entry is copied first, which carries the four weights along; the indices are
            // then replaced in the same order as in remapped, so both paths number the bones
            // alike.
            BoneWeight out = from[k];
            out.boneIndex0 = known(out.boneIndex0);
            out.boneIndex1 = known(out.boneIndex1);
            out.boneIndex2 = known(out.boneIndex2);
            out.boneIndex3 = known(out.boneIndex3);
            to[k] = out;
        }
        return;
    }
    for (int32_t k = 0; k < count; ++k)
        destination->At(destinationStart + k) = remapped(source->At(sourceStart + k));
}

// Gives one weight entry the same merged indices as MergeBoneWeights would, but asks the
// dictionary for each index instead of using a table per part.
BoneWeight SkinnedMeshCombiner::RemapBoneWeight(const BoneWeight& source, Transforms* bones, Poses* bindPoses,
                                                BoneIndex* boneIndexByTransform, PoseList* mergedBindPoses,
                                                BoneList* mergedBones)
{
    BoneWeight out = source;
    out.boneIndex0 = GetOrAddBone(source.boneIndex0, bones, bindPoses, boneIndexByTransform, mergedBindPoses, mergedBones);
    out.boneIndex1 = GetOrAddBone(source.boneIndex1, bones, bindPoses, boneIndexByTransform, mergedBindPoses, mergedBones);
    out.boneIndex2 = GetOrAddBone(source.boneIndex2, bones, bindPoses, boneIndexByTransform, mergedBindPoses, mergedBones);
    out.boneIndex3 = GetOrAddBone(source.boneIndex3, bones, bindPoses, boneIndexByTransform, mergedBindPoses, mergedBones);
    return out;
}

// Returns the merged index of a bone and adds the bone when it is new. With 12 bones in the table
// a new one gets index 12, and its pose and transform are appended at position 12. The first pose
// met for a bone is the one kept: a later part that shares the bone gets the same index and its
// own bind pose is not read.
int32_t SkinnedMeshCombiner::GetOrAddBone(int32_t index, Transforms* bones, Poses* bindPoses, BoneIndex* boneIndexByTransform,
                                          PoseList* mergedBindPoses, BoneList* mergedBones)
{
    Transform* bone = bones->At(index);
    int32_t merged = 0;
    if (boneIndexByTransform->TryGetValue(bone, merged))
        return merged;
    merged = boneIndexByTransform->GetCount();
    // Read before the tables change, so an index beyond the bind poses fails while all three still
    // have the same length.
    const NuvraEngine::Matrix4x4 pose = bindPoses->At(index);
    boneIndexByTransform->Add(bone, merged);
    mergedBindPoses->push_back(pose);
    mergedBones->Add(bone);
    return merged;
}

// Source element k goes to destinationStart + k with the transform applied; the source is left
// unchanged.
void SkinnedMeshCombiner::CopyUVs(System::ArrayOf<Vector2>* source, int32_t destinationStart, int32_t count,
                                  System::ArrayOf<Vector2>* destination, const UVTransform& transform)
{
    if (Holds(source, 0, count) && Holds(destination, destinationStart, count))
    {
        const Vector2* from = source->Data();
        Vector2* to = destination->Data() + destinationStart;
        for (int32_t k = 0; k < count; ++k)
            to[k] = UVTransform::Apply(transform, from[k]);
        return;
    }
    for (int32_t k = 0; k < count; ++k)
    {
        const Vector2 uv = source->At(k);
        destination->At(destinationStart + k) = UVTransform::Apply(transform, uv);
    }
}

void SkinnedMeshCombiner::CopyUVsByIndex(System::ArrayOf<Vector2>* source, int32_t destinationStart,
                                         System::ArrayOf<int32_t>* indices, System::ArrayOf<Vector2>* destination,
                                         const UVTransform& transform)
{
    for (int32_t k = 0; k < indices->GetLength(); ++k)
    {
        const int32_t i = indices->At(k);
        const Vector2 uv = source->At(i);
        // Written at the vertex index, not at k, so vertices keep their places. Indices 0, 2, 2
        // with a start of 10 write elements 10, 12 and 12 and leave 11 alone. A repeated index
        // reads the source again, so with separate arrays the transform is not applied twice.
        destination->At(destinationStart + i) = UVTransform::Apply(transform, uv);
    }
}

void SkinnedMeshCombiner::CopyColorsAsColors32(System::ArrayOf<Color>* source, int32_t sourceStart,
                                               System::ArrayOf<Color32>* destination, int32_t destinationStart,
                                               int32_t count)
{
    const auto toByte = [](float component) {
        // Rounds to the nearest whole number, halves to the even one in the default rounding mode:
        // 0.5 gives 127.5 and becomes 128. Values outside 0 to 1 are not clamped but wrap to the
        // low byte: 2.0 gives 510 and becomes 254.
        return static_cast<uint8_t>(static_cast<int64_t>(std::nearbyint(static_cast<double>(component) * 255.0)) & 0xFF);
    };
    for (int32_t k = 0; k < count; ++k)
    {
        const Color c = source->At(sourceStart + k);
        destination->At(destinationStart + k) = Color32{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    }
}

// Shifts each index by the number of vertices placed before the part and keeps the order, so the
// winding of the triangles is unchanged: 0, 1, 2 with an offset of 4 become 4, 5, 6.
void SkinnedMeshCombiner::CopyTriangles(System::ArrayOf<int32_t>* source, int32_t sourceStart,
                                        System::ArrayOf<int32_t>* destination, int32_t destinationStart, int32_t count,
                                        int32_t vertexOffset)
{
    if (Holds(source, sourceStart, count) && Holds(destination, destinationStart, count))
    {
        const int32_t* from = source->Data() + sourceStart;
        int32_t* to = destination->Data() + destinationStart;
        for (int32_t k = 0; k < count; ++k)
            to[k] = from[k] + vertexOffset;
        return;
    }
    for (int32_t k = 0; k < count; ++k)
    {
        const int32_t index = source->At(sourceStart + k);
        destination->At(destinationStart + k) = index + vertexOffset;
    }
}

// Each element is written through At and a count of 0 writes nothing; the two fills below work the
// same way.
void SkinnedMeshCombiner::FillVector4(System::ArrayOf<Vector4>* destination, int32_t start, int32_t count, Vector4 value)
{
    for (int32_t k = 0; k < count; ++k)
        destination->At(start + k) = value;
}

void SkinnedMeshCombiner::FillVector2(System::ArrayOf<Vector2>* destination, int32_t start, int32_t count, Vector2 value)
{
    for (int32_t k = 0; k < count; ++k)
        destination->At(start + k) = value;
}

void SkinnedMeshCombiner::FillColor(System::ArrayOf<Color>* destination, int32_t start, int32_t count, Color value)
{
    for (int32_t k = 0; k < count; ++k)
        destination->At(start + k) = value;
}

// The registered names are plain strings, so renaming a member does not rename its field; the two
// have to be changed together.
void MeshCombineInstance::RegisterClass(Runtime::ClassBuilder<MeshCombineInstance>& builder)
{
    builder.Field("uvTransform", &MeshCombineInstance::uvTransform, Runtime::kFieldPublic);
    builder.Field("uv2Transform", &MeshCombineInstance::uv2Transform, Runtime::kFieldPublic);
    builder.Field("mesh", &MeshCombineInstance::mesh);
    builder.Field("bones", &MeshCombineInstance::bones);
    builder.Field("targetSubMesh", &MeshCombineInstance::targetSubMesh);
}

void CombinedSkinnedMesh::RegisterClass(Runtime::ClassBuilder<CombinedSkinnedMesh>& builder)
{
    builder.Field("mesh", &CombinedSkinnedMesh::mesh);
    builder.Field("bones", &CombinedSkinnedMesh::bones);
}
