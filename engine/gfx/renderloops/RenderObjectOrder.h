// `RenderObjectOrder`: the one order in which the render loops draw their objects. The forward,
// vertex-lit and deferred loops compare the same chain of keys; what differs between them is
// chosen by `RenderObjectOrderKeys` (which lightmap bits count, how static batches run, whether
// the shader counts before the material, the secondary sort value of opaque objects). Ties fall
// to the object's index in the list, so the order is total. Main thread only.
#pragma once

#include <cstdint>

struct RenderObjectData;

struct RenderObjectOrderKeys
{
    enum StaticBatchOrder : uint8_t
    {
        kStaticBatchDescending = 0,
        kStaticBatchAscending = 1,
        // Ascending with the key read as unsigned.
        kStaticBatchAscendingUnsigned = 2,
    };

    // Back to front: the distance and the secondary sort value lead, then the submesh.
    bool transparent = false;
    // Opaque objects only: the top 8 bits of the distance key come before the lightmaps.
    bool distanceSorting = false;
    uint32_t lightmapMask = 0xFFFFFFFFu;
    StaticBatchOrder staticBatch = kStaticBatchDescending;
    bool byShader = true;
    // Opaque objects only: the secondary sort value, descending, after the distance key.
    bool bySecondary = true;
};

// One entry of a sort: its object, whether it is the object's first pass (first passes go first)
// and its pass index.
struct RenderObjectSortEntry
{
    int32_t objectIndex;
    bool firstPass;
    int passIndex;
};

// Whether `a` draws before `b`.
bool RenderObjectsInOrder(const RenderObjectData* objects, const RenderObjectOrderKeys& keys,
                          const RenderObjectSortEntry& a, const RenderObjectSortEntry& b);

// The comparator over a loop's pass entries (an `objectIndex`, `flags` with `Entry::kFirstPass`,
// `PassIndex()`).
template <class Entry>
struct RenderObjectOrder
{
    const RenderObjectData* objects;
    RenderObjectOrderKeys keys;

    bool operator()(const Entry& a, const Entry& b) const
    {
        return RenderObjectsInOrder(objects, keys,
                                    RenderObjectSortEntry{a.objectIndex, (a.flags & Entry::kFirstPass) != 0, a.PassIndex()},
                                    RenderObjectSortEntry{b.objectIndex, (b.flags & Entry::kFirstPass) != 0, b.PassIndex()});
    }
};
