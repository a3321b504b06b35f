// The overlap grid's search for the elements' depths: a cell's value for an element, the cells'
// entries by depth, the depths around barriers (shared with the search in bands), and the search
// over runs of sort records on the calling thread.
#pragma once

#include "engine/ui/canvas/batching/BatchRecords.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <emmintrin.h>
#include <vector>

namespace UI
{
// A grid entry: its element's rect A, depth and record position (what decides whether a later
// element batches with it is read from the element's key when the entry is the one that decides).
struct CellEntry
{
    CanvasRect4 rectA;
    int32_t depth;
    int32_t element;
};

// One cell's value for an element of rect B `rectB` when its depth is `floor` so far: over the
// cell's entries that strictly overlap it, the deepest depth g (the earliest entry of g deciding),
// plus one when that entry does not batch with it (`batches` (entry)); `floor` when no entry can
// raise it. The entries are by depth, shallowest first, equal depths in insertion order.
template <typename Entry, typename Batches>
int32_t CellValueOf(const std::vector<Entry>& cell, __m128 rectB, int32_t floor, const Batches& batches)
{
    const Entry* entries = cell.data();
    for (size_t k = cell.size(); k-- > 0;)
    {
        const int32_t g = entries[k].depth;
        // An entry of depth g gives at most g + 1.
        if (g < floor)
            break;
        if (!StrictlyOverlaps(rectB, entries[k].rectA))
            continue;
        // g is the deepest overlapping depth here; the first entry of g that overlaps decides.
        // The entries of g before k: found by steps that double, then halving (most depths have
        // a few entries in a cell, a heap of like elements has many).
        size_t high = k, step = 1, low = 0;
        while (step <= high)
        {
            if (entries[high - step].depth < g)
            {
                low = high - step + 1;
                break;
            }
            high -= step;
            step *= 2;
        }
        const Entry* first =
            std::partition_point(entries + low, entries + high, [g](const Entry& entry) { return entry.depth < g; });
        while (!StrictlyOverlaps(rectB, first->rectA))
            ++first;
        return batches(*first) ? g : g + 1;
    }
    return floor;
}

// Files an entry of depth `entry.depth` into a cell: appended, then moved down past the deeper
// entries and the later elements of its depth (an element is never shallower than an entry it
// overlaps, so the deeper ones are those its search passed; a later element of its depth is there
// only when the entry was filed late).
template <typename Entry>
void FileByDepth(std::vector<Entry>& entries, const Entry& entry)
{
    entries.push_back(entry);
    Entry* at = entries.data() + entries.size() - 1;
    while (at != entries.data() &&
           (at[-1].depth > entry.depth || (at[-1].depth == entry.depth && at[-1].element > entry.element)))
    {
        at[0] = at[-1];
        --at;
    }
    *at = entry;
}

// The key depths around barriers: a run of barrier elements takes the depths after the deepest
// so far, one each; the flat run after it starts at the next depth on an emptied grid.
struct DepthRuns
{
    int32_t base = 0;
    int32_t maxDepth = 0;
    int32_t barrierDepth = 0;
    bool inBarrier = false;

    int32_t Barrier()
    {
        if (!inBarrier)
        {
            inBarrier = true;
            barrierDepth = maxDepth;
        }
        return ++barrierDepth;
    }
    // Before a flat element; true when a barrier run just ended (the grid starts afresh).
    bool Flat()
    {
        if (!inBarrier)
            return false;
        inBarrier = false;
        base = barrierDepth + 1;
        maxDepth = std::max(maxDepth, barrierDepth);
        return true;
    }
    // The key depth of a flat element of grid depth d.
    int32_t Place(int32_t d)
    {
        maxDepth = std::max(maxDepth, d + base);
        return d + base;
    }
};

// The depths of the elements of the runs of sort records, in run order, and their keys.
void ComputeRecordDepths(const RecordRun* recordRuns, int32_t runCount, ClipRects clips, int32_t* depths,
                         BatchKey* keys);

// Sort records of contiguous elements (place = index), kept by the calling thread.
const BatchSortRecord* RecordsOf(const BatchElement* elements, int32_t count);
} // namespace UI
