// Skeletons: the compiled hierarchy of a character or object, one `Node` per transform (parent
// index, optional joint description `Axes`) with one node ID each (the hash of its transform path),
// parents before children. A `SkeletonPose` holds one `xform` per node. Skeletons are constants
// (built once, then only read); poses are per-instance working memory. Records follow the
// runtime's create and destroy convention (Memory.h).
#pragma once

#include "engine/modules/animation/runtime/ConstantTransfer.h"

#include <cstdint>

namespace quorvin
{

struct Node
{
    int32_t m_ParentId = -1;
    int32_t m_AxesId = -1;

    static constexpr const char* kTypeName = "Node";
    static constexpr size_t kMinimumStoredBytes = 8;
    void Transfer(ConstantTransfer& t);
};

struct Limit
{
    // A positive minimum or a negative maximum means no limit on that side.
    float4 m_Min{1, 1, 1, 1};
    float4 m_Max{-1, -1, -1, -1};

    static constexpr const char* kTypeName = "Limit";
    void Transfer(ConstantTransfer& t);
};

struct Axes
{
    float4 m_PreQ{0, 0, 0, 1};
    float4 m_PostQ{0, 0, 0, 1};
    float4 m_Sgn{1, 1, 1, 1};
    Limit m_Limit;
    float m_Length = 1.0f;
    uint32_t m_Type = 3;

    static constexpr const char* kTypeName = "Axes";
    static constexpr size_t kMinimumStoredBytes = 88;
    void Transfer(ConstantTransfer& t);
};

struct Skeleton
{
    // The node and ID arrays share this count.
    uint32_t m_NodeCount = 0;
    OffsetPtr<Node> m_Node;
    OffsetPtr<uint32_t> m_ID;
    uint32_t m_AxesCount = 0;
    OffsetPtr<Axes> m_AxesArray;

    static constexpr const char* kTypeName = "Skeleton";
    static constexpr size_t kMinimumStoredBytes = 12;
    void Transfer(ConstantTransfer& t);
};

struct SkeletonPose
{
    BlobArray<xform> m_X;

    static constexpr const char* kTypeName = "SkeletonPose";
    static constexpr size_t kMinimumStoredBytes = 4;
    void Transfer(ConstantTransfer& t);
};

// Indices of a node's position, rotation and scale in a `ValueArray`; −1 = not bound.
struct SkeletonBinding
{
    int32_t t = -1;
    int32_t q = -1;
    int32_t s = -1;
};

// Nodes (−1, −1), IDs 0, default axes; empty arrays are null.
Skeleton* CreateSkeleton(uint32_t nodeCount, uint32_t axesCount, memory::Allocator& allocator);
void DestroySkeleton(Skeleton* skeleton, memory::Allocator& allocator);
// Into a destination of the same capacity.
void CopySkeleton(const Skeleton& source, Skeleton& destination);
// Node-count identity xforms.
SkeletonPose* CreateSkeletonPose(const Skeleton* skeleton, memory::Allocator& allocator);
SkeletonPose* CreateSkeletonPose(uint32_t nodeCount, memory::Allocator& allocator);
void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator);

// The first node whose ID is `id`, else −1.
int32_t FindNodeByID(const Skeleton& skeleton, uint32_t id);
// Null when every parent lies before its node, every axes index inside the axes array and both
// node arrays are present; else the field that fails.
const char* FindBadIndex(const Skeleton& skeleton);

} // namespace quorvin
