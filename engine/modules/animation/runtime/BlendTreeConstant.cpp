/*
 * Moves blend trees through a ConstantTransfer field by field and checks the indices of a finished
 * tree. The tree's transfer reaches its nodes and their blend data, each nested type handling its
 * own fields under the stored names given as strings. FindBadBlendTreeIndex works on the result,
 * testing that child indices and per-child arrays agree, which code that walks the tree by index
 * depends on.
 */
#include "engine/modules/animation/runtime/BlendTreeConstant.h"

namespace quorvin
{

void Vector2fElement::Transfer(ConstantTransfer& t)
{
    TransferFloat(t, "x", x);
    TransferFloat(t, "y", y);
}

void MotionNeighborList::Transfer(ConstantTransfer& t)
{
    TransferArray(t, "m_NeighborArray", m_NeighborArray);
}

void Blend1dDataConstant::Transfer(ConstantTransfer& t)
{
    TransferArray(t, "m_ChildThresholdArray", m_ChildThresholdArray);
}

void Blend2dDataConstant::Transfer(ConstantTransfer& t)
{
    TransferArray(t, "m_ChildPositionArray", m_ChildPositionArray);
    TransferArray(t, "m_ChildMagnitudeArray", m_ChildMagnitudeArray);
    TransferArray(t, "m_ChildPairVectorArray", m_ChildPairVectorArray);
    TransferArray(t, "m_ChildPairAvgMagInvArray", m_ChildPairAvgMagInvArray);
    TransferArray(t, "m_ChildNeighborListArray", m_ChildNeighborListArray);
}

void BlendDirectDataConstant::Transfer(ConstantTransfer& t)
{
    TransferArray(t, "m_ChildBlendEventIDArray", m_ChildBlendEventIDArray);
    TransferBool(t, "m_NormalizedBlendValues", m_NormalizedBlendValues);
    // Pads the stream after the one-byte bool, so that whatever is stored next starts aligned.
    TransferAlign(t);
}

void BlendTreeNodeConstant::Transfer(ConstantTransfer& t)
{
    // Comes before the fields, because the upgrade at the end asks which version was stored.
    t.GetTransfer().SetVersion(kVersion);
    TransferUInt32(t, "m_BlendType", m_BlendType);
    TransferUInt32(t, "m_BlendEventID", m_BlendEventID);
    TransferUInt32(t, "m_BlendEventYID", m_BlendEventYID);
    TransferArray(t, "m_ChildIndices", m_ChildIndices);
    TransferPointer(t, "m_Blend1dData", m_Blend1dData);
    TransferPointer(t, "m_Blend2dData", m_Blend2dData);
    TransferPointer(t, "m_BlendDirectData", m_BlendDirectData);
    TransferUInt32(t, "m_ClipID", m_ClipID);
    TransferFloat(t, "m_Duration", m_Duration);
    TransferFloat(t, "m_CycleOffset", m_CycleOffset);
    TransferBool(t, "m_Mirror", m_Mirror);
    TransferAlign(t);
    // Version 1 kept a 1D node's thresholds on the node itself.
    if (t.IsSafeRead() && !t.HasFailed() && t.IsStoredVersionAtMost(1))
    {
        if (m_Blend1dData.IsNull())
        {
            // Each version 1 node whose pointer is still null gets this record, whatever its blend
            // type; the index check looks at it only for 1D nodes. It comes from the transfer's
            // allocator, like the rest of the data being read.
            Blend1dDataConstant* data = memory::New<Blend1dDataConstant>(t.GetAllocator());
            if (data == nullptr)
            {
                t.Fail("m_Blend1dData", "cannot be allocated");
                return;
            }
            m_Blend1dData.Set(data);
        }
        // The name is the one Blend1dDataConstant uses, but here it is looked up on the node,
        // where version 1 stored it.
        TransferArray(t, "m_ChildThresholdArray", m_Blend1dData->m_ChildThresholdArray);
    }
}

void BlendTreeConstant::Transfer(ConstantTransfer& t)
{
    TransferArray(t, "m_NodeArray", m_NodeArray);
}

// An empty tree passes. Otherwise the first failure ends the search, and the name returned is a
// string literal that nobody has to free.
const char* FindBadBlendTreeIndex(const BlendTreeConstant& tree)
{
    const uint32_t nodeCount = tree.m_NodeArray.size();
    for (uint32_t i = 0; i < nodeCount; ++i)
    {
        const BlendTreeNodeConstant* node = tree.m_NodeArray[i].Get();
        if (node == nullptr)
            return "m_NodeArray";
        const uint32_t children = node->m_ChildIndices.size();
        // Children follow their parent, which also rules out cycles.
        for (uint32_t c = 0; c < children; ++c)
        {
            // In a tree of 3 nodes, node 0 may list 1 and 2 and node 1 may list 2, while node 2
            // has to be a leaf.
            if (node->m_ChildIndices[c] <= i || node->m_ChildIndices[c] >= nodeCount)
                return "m_ChildIndices";
        }
        if (children == 0)
            continue;
        if (node->m_BlendType == kSimple1D)
        {
            if (node->m_Blend1dData.IsNull() || node->m_Blend1dData->m_ChildThresholdArray.size() != children)
                return "m_ChildThresholdArray";
        }
        else if (node->m_BlendType == kDirect)
        {
            if (node->m_BlendDirectData.IsNull() ||
                node->m_BlendDirectData->m_ChildBlendEventIDArray.size() != children)
                return "m_ChildBlendEventIDArray";
        }
        else if (node->m_BlendType <= kFreeformCartesian2D)
        {
            const Blend2dDataConstant* data = node->m_Blend2dData.Get();
            // The pair arrays are children by children tables, so 3 children need 9 entries. The
            // product is taken in 64 bits: for 65536 children a 32-bit one would wrap to 0 and
            // match an empty array.
            if (data == nullptr || data->m_ChildPositionArray.size() != children ||
                data->m_ChildMagnitudeArray.size() != children ||
                data->m_ChildPairVectorArray.size() != uint64_t(children) * children ||
                data->m_ChildPairAvgMagInvArray.size() != uint64_t(children) * children ||
                data->m_ChildNeighborListArray.size() != children)
                return "m_Blend2dData";
            for (uint32_t c = 0; c < children; ++c)
            {
                const MotionNeighborList& list = data->m_ChildNeighborListArray[c];
                for (uint32_t k = 0; k < list.m_NeighborArray.size(); ++k)
                {
                    // Neighbours are positions in this node's child list, not node indices: with 3
                    // children, 2 is the highest allowed.
                    if (list.m_NeighborArray[k] >= children)
                        return "m_NeighborArray";
                }
            }
        }
    }
    return nullptr;
}

} // namespace quorvin
