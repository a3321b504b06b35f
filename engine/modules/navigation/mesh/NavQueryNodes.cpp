/*
 * Stores the nodes a search reaches in a fixed hash pool and orders the open ones in a binary
 * min-heap by `total`. A search obtains nodes by reference, pushes and pops them through the heap,
 * then reverses the parent links to read the path from its start. The heap holds pointers into the
 * pool's node array and finds a node's slot by its index there, so clearing the pool makes the
 * heap's contents meaningless.
 */
#include "engine/modules/navigation/mesh/internal/NavQueryNodes.h"

#include <cstring>

namespace navquery
{
namespace
{
// Mixes high bits such as salt and tile index into the low ones, because the chain lookup keeps
// just the low bits.
uint32_t HashRef(dtPolyHandle ref)
{
    uint64_t a = (ref << 18) - ref - 1;
    a ^= a >> 31;
    a *= 21;
    a ^= a >> 11;
    a += a << 6;
    a ^= a >> 22;
    return static_cast<uint32_t>(a);
}
} // namespace

// `chainCount` must be a power of two, since lookups mask with `chainCount - 1`. `maxNodes` may
// not exceed 65535: indices are 16-bit and 0xFFFF ends a chain.
dtSearchNodePool* CreateNodePool(int maxNodes, int chainCount)
{
    dtSearchNodePool* pool = static_cast<dtSearchNodePool*>(NavAlloc(sizeof(dtSearchNodePool)));
    if (pool == nullptr)
        return nullptr;
    std::memset(pool, 0, sizeof(*pool));
    pool->maxNodes = maxNodes;
    pool->chainCount = chainCount;
    pool->nodes = static_cast<dtSearchNode*>(NavAlloc(sizeof(dtSearchNode) * maxNodes));
    pool->next = static_cast<uint16_t*>(NavAlloc(sizeof(uint16_t) * maxNodes));
    pool->chainHeads = static_cast<uint16_t*>(NavAlloc(sizeof(uint16_t) * chainCount));
    pool->estimates = static_cast<float*>(NavAlloc(sizeof(float) * maxNodes));
    if (pool->nodes == nullptr || pool->next == nullptr || pool->chainHeads == nullptr || pool->estimates == nullptr)
    {
        DestroyNodePool(pool);
        return nullptr;
    }
    clearNodes(pool);
    return pool;
}

void DestroyNodePool(dtSearchNodePool* pool)
{
    if (pool == nullptr)
        return;
    NavFree(pool->nodes);
    NavFree(pool->next);
    NavFree(pool->chainHeads);
    NavFree(pool->estimates);
    NavFree(pool);
}

void clearNodes(dtSearchNodePool* pool)
{
    // Emptying the chains is enough; old node contents stay until `obtainNode` hands out their
    // slots again.
    std::memset(pool->chainHeads, 0xFF, sizeof(uint16_t) * pool->chainCount);
    pool->inUse = 0;
}

dtSearchNode* findNode(const dtSearchNodePool* pool, dtPolyHandle ref)
{
    const uint32_t chain = HashRef(ref) & static_cast<uint32_t>(pool->chainCount - 1);
    for (uint16_t i = pool->chainHeads[chain]; i != 0xFFFF; i = pool->next[i])
        if (pool->nodes[i].ref == ref)
            return &pool->nodes[i];
    return nullptr;
}

// Returns the existing node with its costs and state untouched, or a new one, or null when the
// pool is full. A new node's `pos` is not set here, so the caller must fill it.
dtSearchNode* obtainNode(dtSearchNodePool* pool, dtPolyHandle ref)
{
    const uint32_t chain = HashRef(ref) & static_cast<uint32_t>(pool->chainCount - 1);
    for (uint16_t i = pool->chainHeads[chain]; i != 0xFFFF; i = pool->next[i])
        if (pool->nodes[i].ref == ref)
            return &pool->nodes[i];
    if (pool->inUse >= pool->maxNodes)
        return nullptr;
    const uint16_t index = static_cast<uint16_t>(pool->inUse++);
    dtSearchNode& node = pool->nodes[index];
    node.cost = 0.0f;
    node.total = 0.0f;
    node.parentAndState = 0;
    node.ref = ref;
    // NaN marks an estimate not yet computed, as zero is a valid one.
    pool->estimates[index] = __builtin_nanf("");
    pool->next[index] = pool->chainHeads[chain];
    pool->chainHeads[chain] = index;
    return &node;
}

// Reverses in place: with C's parent B and B's parent A, passing C returns A, whose links now lead
// to B and then C, and `count` is 3.
dtSearchNode* ReverseChain(const dtSearchNodePool* pool, dtSearchNode* last, int& count)
{
    dtSearchNode* previous = nullptr;
    dtSearchNode* node = last;
    count = 0;
    // Bounded by the pool: negative area costs from a filter could otherwise close a cycle.
    while (node != nullptr && count < pool->maxNodes)
    {
        // Read before `SetParent` overwrites the link.
        dtSearchNode* next = ParentOf(pool, node);
        SetParent(pool, node, previous);
        previous = node;
        node = next;
        ++count;
    }
    return previous;
}

// `base` must be the node array of the pool being ordered, and `capacity` at least its node count,
// because positions are indexed by `node - base`.
dtOpenHeap* CreateOpenHeap(int capacity, const dtSearchNode* base)
{
    dtOpenHeap* heap = static_cast<dtOpenHeap*>(NavAlloc(sizeof(dtOpenHeap)));
    if (heap == nullptr)
        return nullptr;
    heap->capacity = capacity;
    heap->count = 0;
    heap->base = base;
    heap->heap = static_cast<dtSearchNode**>(NavAlloc(sizeof(dtSearchNode*) * (capacity + 1)));
    heap->positions = static_cast<int32_t*>(NavAlloc(sizeof(int32_t) * (capacity + 1)));
    if (heap->heap == nullptr || heap->positions == nullptr)
    {
        DestroyOpenHeap(heap);
        return nullptr;
    }
    return heap;
}

void DestroyOpenHeap(dtOpenHeap* heap)
{
    if (heap == nullptr)
        return;
    NavFree(heap->heap);
    NavFree(heap->positions);
    NavFree(heap);
}

namespace
{
void Place(dtOpenHeap* heap, int i, dtSearchNode* node)
{
    heap->heap[i] = node;
    heap->positions[node - heap->base] = i;
}

// Shifts larger parents down and writes the node once. Equal totals stop the climb.
void BubbleUp(dtOpenHeap* heap, int i, dtSearchNode* node)
{
    int parent = (i - 1) / 2;
    while (i > 0 && heap->heap[parent]->total > node->total)
    {
        Place(heap, i, heap->heap[parent]);
        i = parent;
        parent = (i - 1) / 2;
    }
    Place(heap, i, node);
}

// Moves the hole down to a leaf along the smaller children without comparing `node`, then lets
// `BubbleUp` lift it to its place. Popping from totals 1, 3, 2, 7, 4 reinserts 4 and leaves 2, 3,
// 4, 7.
void TrickleDown(dtOpenHeap* heap, int i, dtSearchNode* node)
{
    int child = i * 2 + 1;
    while (child < heap->count)
    {
        if (child + 1 < heap->count && heap->heap[child + 1]->total < heap->heap[child]->total)
            ++child;
        Place(heap, i, heap->heap[child]);
        i = child;
        child = i * 2 + 1;
    }
    BubbleUp(heap, i, node);
}
} // namespace

void HeapPush(dtOpenHeap* heap, dtSearchNode* node)
{
    // The heap has room for every node of its pool, and a node is pushed only while not open.
    if (heap->count > heap->capacity)
        return;
    ++heap->count;
    BubbleUp(heap, heap->count - 1, node);
}

// The heap must not be empty.
dtSearchNode* HeapPop(dtOpenHeap* heap)
{
    dtSearchNode* result = heap->heap[0];
    --heap->count;
    if (heap->count > 0)
        TrickleDown(heap, 0, heap->heap[heap->count]);
    return result;
}

// Call after lowering `total`; the node can only move towards the root.
void HeapModify(dtOpenHeap* heap, dtSearchNode* node)
{
    const int32_t i = heap->positions[node - heap->base];
    // A popped node keeps its old position, so the slot must be in range and still hold this node.
    if (i >= 0 && i < heap->count && heap->heap[i] == node)
        BubbleUp(heap, i, node);
}
} // namespace navquery
