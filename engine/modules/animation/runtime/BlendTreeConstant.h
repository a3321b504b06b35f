// The motions of a compiled controller state: a `BlendTreeConstant` is a flat array of nodes
// (node 0 the root, every child after its parent) in which inner nodes blend their children by
// parameters (1D thresholds, 2D positions, direct weights) and leaves name clips of the
// controller's clip list. Read-only constant data in the controller's chained allocator.
#pragma once

#include "engine/modules/animation/runtime/ConstantTransfer.h"

#include <cstdint>

namespace quorvin
{

struct Vector2fElement
{
    float x = 0.0f;
    float y = 0.0f;

    static constexpr const char* kTypeName = "Vector2f";
    static constexpr size_t kMinimumStoredBytes = 8;
    void Transfer(ConstantTransfer& t);
};

struct MotionNeighborList
{
    BlobArray<uint32_t> m_NeighborArray;

    static constexpr const char* kTypeName = "MotionNeighborList";
    static constexpr size_t kMinimumStoredBytes = 4;
    void Transfer(ConstantTransfer& t);
};

struct Blend1dDataConstant
{
    BlobArray<float> m_ChildThresholdArray;

    static constexpr const char* kTypeName = "Blend1dDataConstant";
    void Transfer(ConstantTransfer& t);
};

struct Blend2dDataConstant
{
    BlobArray<Vector2fElement> m_ChildPositionArray;
    BlobArray<float> m_ChildMagnitudeArray;
    // Pair (i, j) at i + n × j.
    BlobArray<Vector2fElement> m_ChildPairVectorArray;
    BlobArray<float> m_ChildPairAvgMagInvArray;
    BlobArray<MotionNeighborList> m_ChildNeighborListArray;

    static constexpr const char* kTypeName = "Blend2dDataConstant";
    void Transfer(ConstantTransfer& t);
};

struct BlendDirectDataConstant
{
    BlobArray<uint32_t> m_ChildBlendEventIDArray;
    bool m_NormalizedBlendValues = false;

    static constexpr const char* kTypeName = "BlendDirectDataConstant";
    void Transfer(ConstantTransfer& t);
};

enum BlendTreeType : uint32_t
{
    kSimple1D = 0,
    kSimpleDirectional2D = 1,
    kFreeformDirectional2D = 2,
    kFreeformCartesian2D = 3,
    kDirect = 4,
};

struct BlendTreeNodeConstant
{
    uint32_t m_BlendType = kSimple1D;
    uint32_t m_BlendEventID = 0xFFFFFFFFu;
    uint32_t m_BlendEventYID = 0xFFFFFFFFu;
    BlobArray<uint32_t> m_ChildIndices;
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    OffsetPtr<BlendDirectDataConstant> m_BlendDirectData;
    uint32_t m_ClipID = 0xFFFFFFFFu;
    float m_Duration = 0.0f;
    float m_CycleOffset = 0.0f;
    bool m_Mirror = false;

    static constexpr const char* kTypeName = "BlendTreeNodeConstant";
    static constexpr size_t kMinimumStoredBytes = 64;
    static constexpr int32_t kVersion = 2;
    void Transfer(ConstantTransfer& t);
};

struct BlendTreeConstant
{
    BlobArray<OffsetPtr<BlendTreeNodeConstant>> m_NodeArray;

    static constexpr const char* kTypeName = "BlendTreeConstant";
    static constexpr size_t kMinimumStoredBytes = 4;
    void Transfer(ConstantTransfer& t);
};

// The field of the first child index or per-child array that does not fit the tree, else null.
const char* FindBadBlendTreeIndex(const BlendTreeConstant& tree);

} // namespace quorvin
