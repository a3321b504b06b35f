/*
 * Moves skeletons and poses through a ConstantTransfer, and creates, copies, searches, checks and
 * destroys them. One node count covers both the node array and the ID array, and much of the code
 * here keeps those two in step: creation zeroes the count unless both exist, and reading compares
 * the stored counts. FindBadIndex then tests the parent and axes indices that the pose operations
 * follow without checks of their own.
 */
#include "engine/modules/animation/runtime/Skeleton.h"

namespace quorvin
{

void Node::Transfer(ConstantTransfer& t)
{
    TransferInt32(t, "m_ParentId", m_ParentId);
    TransferInt32(t, "m_AxesId", m_AxesId);
}

void Limit::Transfer(ConstantTransfer& t)
{
    TransferFloat4(t, "m_Min", m_Min);
    TransferFloat4(t, "m_Max", m_Max);
}

// Stores 88 bytes, as kMinimumStoredBytes says: three float4s (48), the limit's two (32), then
// length and type at 4 each.
void Axes::Transfer(ConstantTransfer& t)
{
    TransferFloat4(t, "m_PreQ", m_PreQ);
    TransferFloat4(t, "m_PostQ", m_PostQ);
    TransferFloat4(t, "m_Sgn", m_Sgn);
    TransferRecord(t, "m_Limit", m_Limit);
    TransferFloat(t, "m_Length", m_Length);
    TransferUInt32(t, "m_Type", m_Type);
}

void Skeleton::Transfer(ConstantTransfer& t)
{
    if (t.IsBlob())
    {
        // In memory the ID array has no count of its own.
        TransferArrayData(t, "m_Node", m_NodeCount, m_Node);
        uint32_t idCount = m_ID.IsNull() ? 0 : m_NodeCount;
        // m_Node's two 8-byte words start at offset 8, behind the padded count, so m_ID starts at
        // 24. Reordering the fields of Skeleton changes this number.
        internal::BlobPadTo(t, 24);
        if (internal::BlobPointer(t, m_ID.Get(), size_t(idCount) * 4, 4))
        {
            TransferElements(t, m_ID.Get(), idCount);
            internal::BlobEndBlock(t);
        }
        TransferArrayData(t, "m_AxesArray", m_AxesCount, m_AxesArray);
        return;
    }
    TransferArrayData(t, "m_Node", m_NodeCount, m_Node);
    if (t.IsReading())
    {
        // The stored ID count names the node count too: a different one is damaged data.
        uint32_t idCount = 0;
        // A temporary pointer takes the array so that its count can be compared before m_ID is
        // linked.
        OffsetPtr<uint32_t> ids;
        TransferArrayData(t, "m_ID", idCount, ids);
        // A safe read may end with no ID array and count 0, which is let through here although
        // nodes exist; FindBadIndex still reports such a skeleton as "m_ID".
        if (!t.HasFailed() && idCount != m_NodeCount && !(t.IsSafeRead() && ids.IsNull() && idCount == 0))
            t.Fail("m_ID", "count differs from the node count");
        // The offset is relative to the pointer's own address, so the target is resolved and set
        // again instead of copying the two words.
        m_ID.Set(ids.Get());
    }
    else
        TransferArrayData(t, "m_ID", m_NodeCount, m_ID);
    TransferArrayData(t, "m_AxesArray", m_AxesCount, m_AxesArray);
}

void SkeletonPose::Transfer(ConstantTransfer& t)
{
    TransferArray(t, "m_X", m_X);
}

Skeleton* CreateSkeleton(uint32_t nodeCount, uint32_t axesCount, memory::Allocator& allocator)
{
    Skeleton* skeleton = memory::New<Skeleton>(allocator);
    if (skeleton == nullptr)
        return nullptr;
    Node* nodes = memory::NewArray<Node>(allocator, nodeCount);
    uint32_t* ids = memory::NewArray<uint32_t>(allocator, nodeCount);
    Axes* axes = memory::NewArray<Axes>(allocator, axesCount);
    // If either array is missing, the count drops to 0 and both pointers become null. The caller
    // still gets a non-null skeleton, so it has to compare the counts with what it asked for.
    skeleton->m_NodeCount = nodes != nullptr && ids != nullptr ? nodeCount : 0;
    skeleton->m_Node.Set(skeleton->m_NodeCount != 0 ? nodes : nullptr);
    skeleton->m_ID.Set(skeleton->m_NodeCount != 0 ? ids : nullptr);
    skeleton->m_AxesCount = axes != nullptr ? axesCount : 0;
    skeleton->m_AxesArray.Set(axes);
    return skeleton;
}

void DestroySkeleton(Skeleton* skeleton, memory::Allocator& allocator)
{
    if (skeleton == nullptr)
        return;
    // The arrays go before the record because their offset pointers live inside it. Each array is
    // handed to the allocator as a block of its own, so this suits skeletons built by
    // CreateSkeleton with the same allocator, not ones lying inside a larger block.
    if (!skeleton->m_Node.IsNull())
        allocator.Deallocate(skeleton->m_Node.Get());
    if (!skeleton->m_ID.IsNull())
        allocator.Deallocate(skeleton->m_ID.Get());
    if (!skeleton->m_AxesArray.IsNull())
        allocator.Deallocate(skeleton->m_AxesArray.Get());
    allocator.Deallocate(skeleton);
}

void CopySkeleton(const Skeleton& source, Skeleton& destination)
{
    // Elements are copied one by one into the destination's own arrays; its offset pointers stay
    // as they are. Nothing checks capacity here.
    destination.m_NodeCount = source.m_NodeCount;
    for (uint32_t i = 0; i < source.m_NodeCount; ++i)
    {
        destination.m_Node[i] = source.m_Node[i];
        destination.m_ID[i] = source.m_ID[i];
    }
    destination.m_AxesCount = source.m_AxesCount;
    for (uint32_t i = 0; i < source.m_AxesCount; ++i)
        destination.m_AxesArray[i] = source.m_AxesArray[i];
}

SkeletonPose* CreateSkeletonPose(uint32_t nodeCount, memory::Allocator& allocator)
{
    SkeletonPose* pose = memory::New<SkeletonPose>(allocator);
    if (pose == nullptr)
        return nullptr;
    // When the array cannot be allocated, Set stores count 0, so the result is a valid but empty
    // pose rather than null.
    pose->m_X.Set(memory::NewArray<xform>(allocator, nodeCount), nodeCount);
    return pose;
}

SkeletonPose* CreateSkeletonPose(const Skeleton* skeleton, memory::Allocator& allocator)
{
    return CreateSkeletonPose(skeleton != nullptr ? skeleton->m_NodeCount : 0, allocator);
}

void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator)
{
    if (pose == nullptr)
        return;
    if (!pose->m_X.m_Data.IsNull())
        allocator.Deallocate(pose->m_X.data());
    allocator.Deallocate(pose);
}

int32_t FindNodeByID(const Skeleton& skeleton, uint32_t id)
{
    for (uint32_t i = 0; i < skeleton.m_NodeCount; ++i)
    {
        if (skeleton.m_ID[i] == id)
            return int32_t(i);
    }
    return -1;
}

const char* FindBadIndex(const Skeleton& skeleton)
{
    if (skeleton.m_NodeCount != 0 && (skeleton.m_Node.IsNull() || skeleton.m_ID.IsNull()))
        return "m_ID";
    for (uint32_t i = 0; i < skeleton.m_NodeCount; ++i)
    {
        const Node& node = skeleton.m_Node[i];
        // Node 3 may name parents −1 to 2. Node 0 can only have −1, which is why PoseLocalToGlobal
        // may copy it without looking at its parent.
        if (node.m_ParentId < -1 || node.m_ParentId >= int32_t(i))
            return "m_ParentId";
        if (node.m_AxesId < -1 || node.m_AxesId >= int32_t(skeleton.m_AxesCount))
            return "m_AxesId";
    }
    return nullptr;
}

} // namespace quorvin
