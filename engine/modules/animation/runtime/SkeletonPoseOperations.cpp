/*
 * Copies poses, maps nodes between skeletons, converts between local and global space, and
 * exchanges node transforms with a ValueArray. BuildNodeIndexArray's output feeds
 * BuildReverseIndexArray, and maps of this form, with −1 for no partner, steer the value
 * functions. The conversion chains include their stop node, while the value chains exclude it.
 * Indices other than −1 are used unchecked, so skeletons should have passed FindBadIndex first.
 */
#include "engine/modules/animation/runtime/SkeletonPoseOperations.h"

namespace quorvin
{

void PoseCopy(const SkeletonPose& source, SkeletonPose& destination)
{
    // When the destination is larger, its xforms past the source's size keep their old values.
    const uint32_t count = source.m_X.size() < destination.m_X.size() ? source.m_X.size() : destination.m_X.size();
    for (uint32_t i = 0; i < count; ++i)
        destination.m_X[i] = source.m_X[i];
}

void PoseCopyToIndices(const SkeletonPose& source, SkeletonPose& destination, uint32_t count, const int32_t* index)
{
    // Every index must be a real node: −1 would turn into a huge size_t, so a map with unmapped
    // entries cannot be passed here. With duplicate indices the later k stays.
    for (uint32_t k = 0; k < count; ++k)
        destination.m_X[size_t(index[k])] = source.m_X[k];
}

void BuildNodeIndexArray(int32_t* output, const Skeleton& source, const Skeleton& target)
{
    // Each lookup is a linear search, so the cost grows with the product of both node counts. The
    // output needs one entry per source node.
    for (uint32_t i = 0; i < source.m_NodeCount; ++i)
        output[i] = FindNodeByID(target, source.m_ID[i]);
}

void BuildReverseIndexArray(int32_t* output, const int32_t* index, const Skeleton& source, const Skeleton& target)
{
    for (uint32_t j = 0; j < target.m_NodeCount; ++j)
        output[j] = -1;
    // With index {2, −1, 2} and four target nodes, the output goes from all −1 to {−1, −1, 2, −1}:
    // source 0 is written to slot 2 first, then source 2 replaces it.
    for (uint32_t i = 0; i < source.m_NodeCount; ++i)
    {
        if (index[i] != -1)
            output[index[i]] = int32_t(i);
    }
}

void PoseLocalToGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global)
{
    const uint32_t count = skeleton.m_NodeCount;
    if (count == 0)
        return;
    const Node* nodes = skeleton.m_Node.Get();
    const xform* in = local.m_X.data();
    xform* out = global.m_X.data();
    // One forward pass is enough, since out[parent] is already global when node i is reached. Each
    // in[i] is read before slot i is written, so both poses may share the same memory.
    out[0] = in[0];
    for (uint32_t i = 1; i < count; ++i)
    {
        // A node without a parent is a root of its own, as every chain step takes it (a read
        // skeleton may have more than one).
        const int32_t parent = nodes[i].m_ParentId;
        out[i] = parent < 0 ? in[i] : Compose(out[parent], in[i]);
    }
}

void PoseLocalToGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                            int32_t stop)
{
    const int32_t parent = skeleton.m_Node[size_t(node)].m_ParentId;
    if (parent == -1)
    {
        global.m_X[size_t(node)] = local.m_X[size_t(node)];
        return;
    }
    // The stop node is still computed, but from the parent's global xform as it stands. In a chain
    // 0, 1, 2, 3 with node 3 and stop 2, nodes 2 and 3 are written and global[1] must already be
    // valid. When one pose serves as both, a second run over the same nodes would compose them
    // twice.
    if (node != stop)
        PoseLocalToGlobalChain(skeleton, local, global, parent, stop);
    global.m_X[size_t(node)] = Compose(global.m_X[size_t(parent)], local.m_X[size_t(node)]);
}

void PoseLocalToGlobalRotationChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                    int32_t node, int32_t stop)
{
    const int32_t parent = skeleton.m_Node[size_t(node)].m_ParentId;
    if (parent == -1)
    {
        global.m_X[size_t(node)].q = local.m_X[size_t(node)].q;
        return;
    }
    if (node != stop)
        PoseLocalToGlobalRotationChain(skeleton, local, global, parent, stop);
    // Rotation depends on neither position nor scale, so only q is read and written; t and s in
    // the global pose keep their previous values and may no longer match.
    global.m_X[size_t(node)].q = Normalize(QuatMul(global.m_X[size_t(parent)].q, local.m_X[size_t(node)].q));
}

void PoseGlobalToLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node,
                            int32_t stop)
{
    for (;;)
    {
        const int32_t parent = skeleton.m_Node[size_t(node)].m_ParentId;
        if (parent == -1)
        {
            local.m_X[size_t(node)] = global.m_X[size_t(node)];
            return;
        }
        // The walk goes from child to parent, so the parent's xform is still global when it is
        // needed, even if both poses are the same. Starting at the root would break that case.
        local.m_X[size_t(node)] = InverseCompose(global.m_X[size_t(parent)], global.m_X[size_t(node)]);
        if (node == stop)
            return;
        node = parent;
    }
}

void PoseGlobalToLocalRotationChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                    int32_t node, int32_t stop)
{
    for (;;)
    {
        const int32_t parent = skeleton.m_Node[size_t(node)].m_ParentId;
        if (parent == -1)
        {
            local.m_X[size_t(node)].q = global.m_X[size_t(node)].q;
            return;
        }
        local.m_X[size_t(node)].q =
            Normalize(QuatMul(Conjugate(global.m_X[size_t(parent)].q), global.m_X[size_t(node)].q));
        if (node == stop)
            return;
        node = parent;
    }
}

namespace
{
void SetNodeFromValues(xform& x, const xform& fallback, const ValueArray& values, const SkeletonBinding& binding)
{
    // The three components are bound independently: a node with only q bound takes its rotation
    // from the values and its position and scale from the fallback.
    x.t = binding.t != -1 ? values.m_PositionValues[size_t(binding.t)] : fallback.t;
    x.q = binding.q != -1 ? values.m_QuaternionValues[size_t(binding.q)] : fallback.q;
    x.s = binding.s != -1 ? values.m_ScaleValues[size_t(binding.s)] : fallback.s;
}

void SetValuesFromNode(const xform& x, const SkeletonBinding& binding, ValueArray& values)
{
    if (binding.t != -1)
        values.m_PositionValues[size_t(binding.t)] = x.t;
    if (binding.q != -1)
        values.m_QuaternionValues[size_t(binding.q)] = x.q;
    if (binding.s != -1)
        values.m_ScaleValues[size_t(binding.s)] = x.s;
}
} // namespace

void SetSkeletonPoseFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                               const SkeletonBinding* bindings, SkeletonPose& pose, const int32_t* humanReverseIndex,
                               uint32_t firstNode)
{
    for (uint32_t i = firstNode; i < skeleton.m_NodeCount; ++i)
    {
        // A null map means no node is skipped.
        if (humanReverseIndex != nullptr && humanReverseIndex[i] != -1)
            continue;
        SetNodeFromValues(pose.m_X[i], defaultPose.m_X[i], values, bindings[i]);
    }
}

void SetSkeletonPoseChainFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                                    const SkeletonBinding* bindings, const int32_t* nodeMap, SkeletonPose& pose,
                                    int32_t node, int32_t stop)
{
    if (node == -1 || node == stop)
        return;
    SetSkeletonPoseChainFromValues(skeleton, defaultPose, values, bindings, nodeMap, pose,
                                   skeleton.m_Node[size_t(node)].m_ParentId, stop);
    // Two numberings meet here: the pose uses the skeleton's node, the default pose and the
    // bindings use the mapped one. If nodeMap[5] is 12, pose node 5 is filled from default node 12
    // and binding 12. An unmapped node keeps its xform, but its ancestors have been handled by
    // then.
    const int32_t m = nodeMap[node];
    if (m != -1)
        SetNodeFromValues(pose.m_X[size_t(node)], defaultPose.m_X[size_t(m)], values, bindings[m]);
}

void SetValuesFromSkeletonPose(const Skeleton& skeleton, const SkeletonPose& pose, const SkeletonBinding* bindings,
                               ValueArray& values)
{
    for (uint32_t i = 0; i < skeleton.m_NodeCount; ++i)
        SetValuesFromNode(pose.m_X[i], bindings[i], values);
}

void SetValuesFromSkeletonPoseChain(const Skeleton& skeleton, const SkeletonPose& pose, const SkeletonBinding* bindings,
                                    const int32_t* nodeMap, ValueArray& values, int32_t node, int32_t stop)
{
    if (node == -1 || node == stop)
        return;
    // Ancestors are written first, so if two nodes of the chain share a value slot, the one nearer
    // to the starting node wins.
    SetValuesFromSkeletonPoseChain(skeleton, pose, bindings, nodeMap, values, skeleton.m_Node[size_t(node)].m_ParentId,
                                   stop);
    if (nodeMap[node] != -1)
        SetValuesFromNode(pose.m_X[size_t(node)], bindings[nodeMap[node]], values);
}

} // namespace quorvin
