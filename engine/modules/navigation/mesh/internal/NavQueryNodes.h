// Node pool and open heap of the navigation query.
#pragma once

#include "engine/modules/navigation/mesh/NavMeshQuery.h"

namespace navquery
{
dtSearchNodePool* CreateNodePool(int maxNodes, int chainCount);
void DestroyNodePool(dtSearchNodePool* pool);
dtSearchNode* obtainNode(dtSearchNodePool* pool, dtPolyHandle ref);
dtSearchNode* findNode(const dtSearchNodePool* pool, dtPolyHandle ref);
void clearNodes(dtSearchNodePool* pool);
inline uint32_t NodeIndex(const dtSearchNodePool* pool, const dtSearchNode* node)
{
    return static_cast<uint32_t>(node - pool->nodes);
}
inline dtSearchNode* ParentOf(const dtSearchNodePool* pool, const dtSearchNode* node)
{
    const uint32_t parent = node->parentAndState & kNavNodeParentMask;
    return parent != 0 ? &pool->nodes[parent - 1] : nullptr;
}
inline void SetParent(const dtSearchNodePool* pool, dtSearchNode* node, const dtSearchNode* parent)
{
    node->parentAndState = (node->parentAndState & ~kNavNodeParentMask) |
                           (parent != nullptr ? NodeIndex(pool, parent) + 1 : 0u);
}

// Reverses the parent chain from `last` so that every node names its successor; returns the
// start node and the number of nodes.
dtSearchNode* ReverseChain(const dtSearchNodePool* pool, dtSearchNode* last, int& count);

dtOpenHeap* CreateOpenHeap(int capacity, const dtSearchNode* base);
void DestroyOpenHeap(dtOpenHeap* heap);
void HeapPush(dtOpenHeap* heap, dtSearchNode* node);
dtSearchNode* HeapPop(dtOpenHeap* heap);
void HeapModify(dtOpenHeap* heap, dtSearchNode* node);
// The point of a polygon's outline nearest to pos (pos itself when inside), no detail height.
void ClosestPointOnPolyOutline(const dtMeshTile* tile, const dtTilePoly* poly, const float* pos, float* out);
} // namespace navquery
