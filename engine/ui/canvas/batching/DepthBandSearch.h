// The depth search of a large canvas in bands of the overlap grid's cells, which the batching
// jobs run side by side.
#pragma once

#include "engine/ui/canvas/batching/BatchRecords.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace UI
{
// The depth search of a large canvas in bands, in jobs. The grid's cells are split into bands of
// whole columns (or whole rows); each band is the grid's search over its own cells, so an element
// inside one band takes its depth there. An element that crosses bands takes the deepest of the
// values its bands find for their cells: each of those bands gives its value at the element and
// goes on, keeping the element aside in its cells until its depth is known (the last band to give
// its value knows it). An element that overlaps one kept aside whose depth is not known yet is
// put off, and so is every later element that overlaps one put off in a cell they share (a cell
// still keeps its entries by depth and element order); the band goes on with the other elements
// and takes the ones put off, first first, once the first one's depth can be found. A band waits
// only when its next element comes after a barrier, when it holds as many put off as it can, or
// at its end. A band is state, not a thread: the jobs take any band that can go on and run it
// until it waits or ends, so the bands finish with however many threads take part (one is
// enough, and no job needs another one to be running: a band only ever waits for an earlier
// element of other bands, and the band that holds the earliest element not taken can always go
// on).
constexpr int32_t kMaxDepthBands = 16;
// The most elements the bands take: a crossing element's meeting keeps its depth in 24 bits, and
// a band's list of its elements their places in element order.
constexpr int64_t kMaxBandElements = (int64_t(1) << 24) - 1;

// An element in a band's cell: its rect A, depth and place (its sort record and clip rectangle
// are at its place, and places follow element order). As small as the grid's entry: a dense
// canvas's search is mostly the walk over its cells' entries.
struct BandEntry
{
    CanvasRect4 rectA;
    int32_t depth;
    uint32_t element;
};

// The bands of cells along one axis: band b holds the cells [start[b], start[b + 1]) (none when
// they are equal); `bandOf` gives each cell's band.
struct DepthBandPlan
{
    int32_t bandCount = 0;
    bool alongRows = false;
    int16_t start[kMaxDepthBands + 1] = {};
    int8_t bandOf[kGridSide] = {};
    // The bands before b that hold cells.
    int8_t heldBefore[kMaxDepthBands + 1] = {};
};

// `bandCount` bands, each of about equal (element, cell) pairs, along the axis whose heaviest band
// costs less (columns on a tie): a band's cost is its pairs and, for each element that crosses
// one of its borders (`AddCellWeights`), the pairs that the meeting there costs.
DepthBandPlan PlanDepthBands(const uint32_t* columns, const uint32_t* rows, const uint32_t* columnCrossings,
                             const uint32_t* rowCrossings, int32_t bandCount);

// One band's state, held by one thread at a time (`held`). What the threads that look for a band
// to take read is on a cache line of its own, which the holder writes only as it lets go: the
// holder's own state, written for every element, starts on the next line.
struct alignas(64) DepthBand
{
    std::atomic<bool> held{false};
    std::atomic<bool> finished{false};
    // The crossing element kept aside that the first element put off waits for, or -1 (the holder
    // writes it before it lets go).
    std::atomic<int64_t> waitingFor{-1};
    // The next element: its place among the band's elements of its chunk (`DepthBandSearch::found`),
    // and the run it lies in.
    alignas(64) int32_t chunk = 0;
    int32_t slot = 0;
    int32_t run = 0;
    std::vector<int32_t> touched;
    // The grid depths of the elements of this band alone, in element order: kept by the band, so
    // that the bands write no cache line that another writes.
    std::vector<int32_t> alone;
    // The deepest grid depth the band has given.
    int32_t deepest = 0;
    // How many of `alone` come before each chunk of the elements (`DepthBandSearch::chunkStart`),
    // and the next chunk to note.
    std::vector<int32_t> chunkAlone;
    int32_t nextChunk = 0;
    // The elements put off, in element order (a ring from `putOffFirst`): the first waits for a
    // crossing element's depth (`waitFor`), the others (-1 until they are tried) come after it.
    // One that lies in this band alone holds its place in `alone`. `blocked` has, for each cell,
    // a bit for each place of the ring whose element put off lies in that cell.
    struct PutOff
    {
        int32_t run, record;
        int32_t x0, x1, y0, y1;
        int32_t bands;
        int32_t aloneSlot;
        int64_t waitFor;
        CanvasRect4 rectA;
    };
    static constexpr int32_t kMostPutOff = 64;
    static_assert(kMostPutOff <= 64, "a cell's places of the ring fit its word");
    PutOff putOff[kMostPutOff];
    int32_t putOffFirst = 0;
    int32_t putOffCount = 0;
    std::vector<uint64_t> blocked;
    // Whether a barrier comes before the next element (the band let go there before emptying its
    // cells).
    bool barrierBefore = false;

    void Reset()
    {
        putOffFirst = 0;
        putOffCount = 0;
        barrierBefore = false;
        alone.clear();
        deepest = 0;
        nextChunk = 0;
        finished.store(false, std::memory_order_relaxed);
        chunk = 0;
        slot = 0;
        run = 0;
        waitingFor.store(-1, std::memory_order_relaxed);
    }
};

// A batching's search in bands. `meetings` (one a crossing element, by place: the batching's
// number in the high word, then the bands still to arrive in bits 24-31 and the deepest value
// given in bits 0-23) are kept from one batching to the next: a stale number reads as nothing
// arrived. A meeting of the batching with no band left to arrive holds the element's grid depth
// (without the base of its flat run): the bands that wait for it read that one word, which is the
// only line a crossing element's bands share.
struct DepthBandSearch
{
    const RecordRun* runs = nullptr;
    int32_t runCount = 0;
    // The sort record of each place.
    const BatchSortRecord* placed = nullptr;
    ClipRects clips{nullptr, 0};
    DepthBandPlan plan;
    // A band's cell: its entries by depth, and the crossing elements kept aside. A cell a line:
    // the holder of a band writes its cells' headers for every element it files, and bands of
    // rows meet within a column's cells, which lie one after the other.
    struct alignas(64) Cell
    {
        std::vector<BandEntry> entries;
        std::vector<BandEntry> aside;
    };
    std::vector<Cell> grid;
    // Band b's elements in element order from a position on: each with its position, its cells in
    // the band, how many bands hold its cells, whether a barrier came since the element before it,
    // and its place among the band's elements of its chunk.
    struct BandElement
    {
        int32_t run;
        int32_t record;
        int32_t x0, x1, y0, y1;
        int32_t bands;
        bool afterBarrier;
        int32_t chunk, slot;
    };
    // Which elements each band holds, found once for all the bands, a chunk of element order at a
    // time, by whichever thread first needs a chunk not found yet (each band would otherwise scan
    // every element's cells, a cost that grows with the bands): band b's elements of chunk c are
    // `found[b * foundStride + chunkStart[c] + k]` for k below `count[b]`, each its element (in
    // element order) in bits 0-23, how many bands hold its cells in bits 24-30, bit 31 set when a
    // barrier came since the band's element before it in the chunk, and its cells in the band in
    // the high word (x0, x1, y0, y1, a byte each): the band reads only these, one after the other,
    // and no line of the spans. `barrierAfter` has bit b set when a barrier came after band b's
    // last element in the chunk.
    struct alignas(64) FoundChunk
    {
        std::atomic<bool> done{false};
        uint32_t barrierAfter = 0;
        int32_t count[kMaxDepthBands] = {};
    };
    std::vector<uint64_t> found;
    size_t foundStride = 0;
    FoundChunk foundChunks[kMaxDepthBands];
    std::atomic<int32_t> nextToFind{0};
    DepthBand bands[kMaxDepthBands];
    // An element of one band has its grid depth in that band's `alone`, a crossing element in its
    // meeting.
    std::unique_ptr<std::atomic<uint64_t>[]> meetings;
    size_t capacity = 0;
    uint32_t batching = 0;
    std::atomic<int32_t> unfinished{0};
    // The element (in element order) that starts each run, and the end.
    int32_t runFirst[kMaxRecordRuns + 1] = {};
    // The elements split in `chunkCount` chunks of element order, [chunkStart[c], chunkStart[c + 1]),
    // whose key depths `TakeChunkDepths` gives side by side.
    int32_t chunkCount = 1;
    int32_t chunkStart[kMaxDepthBands + 1] = {};

    // Readies the search over the runs' elements, of places below `count`, their records at
    // `records` + place, the elements in `chunks` (1 .. 16) chunks.
    void Begin(const RecordRun* recordRuns, int32_t recordRunCount, const BatchSortRecord* records, ClipRects clipRects,
               const DepthBandPlan& bandPlan, int32_t count, int32_t chunks = 1);
    // Takes bands that can go on (band `first` looked at first) and runs each until it waits or
    // ends; returns once every band has ended, or after a while with no band to take.
    void Help(int32_t first);
    // The key depths from the grid depths, in element order, with barrier runs as the grid's
    // search places them.
    void TakeDepths(int32_t* depths) const;
    // The key depths of chunk c, once every band has ended, on a canvas without barriers (where
    // an element's key depth is its grid depth).
    void TakeChunkDepths(int32_t c, int32_t* depths) const;

protected:
    // Every search is made by `MakeDepthBandSearch`: the bands' walk over this state is a class of
    // DepthBandSearch.cpp alone, whose steps the compiler then takes into the walk's loops as it
    // does a file's own functions.
    DepthBandSearch() = default;
};

struct DepthBandSearchDelete
{
    void operator()(DepthBandSearch* search) const;
};
using DepthBandSearchPtr = std::unique_ptr<DepthBandSearch, DepthBandSearchDelete>;
DepthBandSearchPtr MakeDepthBandSearch();

// The bands of a batching over `instructions` with `workers`: none below the minimum (negative:
// the default, which needs a worker) or above what the meetings hold, else one for each thread
// that takes part (the workers and the waiting thread), at most 16, and no more than the
// processors the process may run on: a band waits for the others at the elements they share,
// so two bands taking turns on one processor hold up every band near them.
int32_t DepthBandCount(int32_t instructions, int workers, int32_t minimum);
} // namespace UI
