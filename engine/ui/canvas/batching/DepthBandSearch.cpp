#include "engine/ui/canvas/batching/DepthBandSearch.h"

#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/PlatformInfo.h"
#include "engine/ui/canvas/CanvasBatcher.h"
#include "engine/ui/canvas/batching/CanvasCellGrid.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <memory>
#include <type_traits>
#include <vector>

namespace UI
{
namespace
{
// From how many instructions a canvas with workers searches its depths in bands: below it the
// grid's search on one thread costs less than the bands' meetings.
constexpr int32_t kDefaultDepthBandMinimum = 8192;
// What an element that crosses a band's border costs the band, in (element, cell) pairs: its
// meeting's line comes from the other band's processor, and the elements that overlap it wait
// for it or look at it again.
constexpr uint64_t kCrossingPairs = 4;

// The bands' walk over a search's state (every search is one of these).
struct BandWalk : DepthBandSearch
{
    // Readies the search over the runs' elements, of places below `count`, their records at
    // `records` + place, the elements in `chunks` (1 .. 16) chunks.
    void Begin(const RecordRun* recordRuns, int32_t recordRunCount, const BatchSortRecord* records, ClipRects clipRects,
               const DepthBandPlan& bandPlan, int32_t count, int32_t chunks = 1)
    {
        runs = recordRuns;
        runCount = recordRunCount;
        runFirst[0] = 0;
        for (int32_t r = 0; r < runCount; ++r)
            runFirst[r + 1] = runFirst[r] + runs[r].count;
        chunkCount = std::min(std::max(chunks, 1), kMaxDepthBands);
        for (int32_t c = 0; c <= chunkCount; ++c)
            chunkStart[c] = int32_t(int64_t(runFirst[runCount]) * c / chunkCount);
        placed = records;
        clips = clipRects;
        plan = bandPlan;
        if (grid.size() != size_t(kGridCells))
            grid.resize(size_t(kGridCells));
        if (size_t(count) > capacity)
        {
            capacity = std::max(size_t(count), capacity * 2);
            meetings.reset(new std::atomic<uint64_t>[capacity]());
            batching = 0;
        }
        if (++batching == 0)
        {
            for (size_t i = 0; i < capacity; ++i)
                meetings[i].store(0, std::memory_order_relaxed);
            batching = 1;
        }
        foundStride = size_t(runFirst[runCount]);
        if (found.size() < foundStride * size_t(plan.bandCount))
            found.resize(foundStride * size_t(plan.bandCount));
        for (int32_t c = 0; c < chunkCount; ++c)
            foundChunks[c].done.store(false, std::memory_order_relaxed);
        nextToFind.store(0, std::memory_order_relaxed);
        for (int32_t b = 0; b < plan.bandCount; ++b)
        {
            bands[b].Reset();
            bands[b].chunkAlone.assign(size_t(chunkCount) + 1, 0);
            if (bands[b].blocked.size() != size_t(kGridCells))
                bands[b].blocked.assign(size_t(kGridCells), 0);
        }
        unfinished.store(plan.bandCount, std::memory_order_release);
    }
    void Free()
    {
        std::vector<Cell>().swap(grid);
        std::vector<uint64_t>().swap(found);
        foundStride = 0;
        for (DepthBand& band : bands)
        {
            std::vector<int32_t>().swap(band.touched);
            std::vector<int32_t>().swap(band.alone);
            std::vector<int32_t>().swap(band.chunkAlone);
            std::vector<uint64_t>().swap(band.blocked);
        }
        meetings.reset();
        capacity = 0;
        batching = 0;
    }

    // The cells of span `s` in band b along the axis: [x0, x1) x [y0, y1), empty when none.
    void CellsInBand(const CellSpan& s, int32_t b, int32_t& x0, int32_t& x1, int32_t& y0, int32_t& y1) const
    {
        x0 = s.x0;
        x1 = s.x1;
        y0 = s.y0;
        y1 = s.y1;
        int32_t& low = plan.alongRows ? y0 : x0;
        int32_t& high = plan.alongRows ? y1 : x1;
        low = std::max<int32_t>(low, plan.start[b]);
        high = std::min<int32_t>(high, plan.start[b + 1]);
    }
    // How many bands hold cells of span `s`.
    int32_t BandsOf(const CellSpan& s) const
    {
        const int32_t low = plan.alongRows ? s.y0 : s.x0, high = plan.alongRows ? s.y1 : s.x1;
        const int32_t across = plan.alongRows ? s.x1 - s.x0 : s.y1 - s.y0;
        if (low >= high || across <= 0)
            return 0;
        return plan.heldBefore[plan.bandOf[high - 1 + kGridLimit] + 1] - plan.heldBefore[plan.bandOf[low + kGridLimit]];
    }
    void EmptyCells(DepthBand& band)
    {
        for (int32_t cell : band.touched)
        {
            grid[size_t(cell)].entries.clear();
            grid[size_t(cell)].aside.clear();
        }
        band.touched.clear();
    }
    // Files element i of record `e` into its cells in the band (`at`): at grid depth `depth`, or kept
    // aside when its depth is not known yet (`depth` negative).
    void File(DepthBand& band, const BandElement& at, uint32_t i, const BatchSortRecord& e, int32_t depth)
    {
        const BandEntry entry{e.rectA, depth, i};
        for (int32_t cx = at.x0; cx < at.x1; ++cx)
        {
            for (int32_t cy = at.y0; cy < at.y1; ++cy)
            {
                const int32_t cell = CellIndex(cx, cy);
                Cell& c = grid[size_t(cell)];
                if (c.entries.empty() && c.aside.empty())
                    band.touched.push_back(cell);
                if (depth >= 0)
                    FileByDepth(c.entries, entry);
                else
                    c.aside.push_back(entry);
            }
        }
    }
    // Band b's value for the element of record `e`: the deepest of its cells' values there. The
    // elements kept aside in those cells whose depths are known now are filed first; -1, with
    // `waitFor` set, when one that overlaps the element is not known yet.
    int32_t ValueIn(const BandElement& at, const BatchSortRecord& e, int64_t& waitFor)
    {
        const __m128 rectB = _mm_loadu_ps(e.rectB.v);
        const BatchKey& key = e.key;
        const float* clipRect = clips.At(key.element);
        // `Joins` of two different flat non-marker elements, the entry's first.
        auto batches = [this, &key, clipRect](const BandEntry& entry) {
            const BatchKey& a = placed[entry.element].key;
            return a.material == key.material && a.clip == key.clip && a.texture == key.texture &&
                   a.alphaTexture == key.alphaTexture &&
                   (key.clip == 0 || SameClipRect(clips.At(entry.element), clipRect));
        };
        const int32_t x0 = at.x0, x1 = at.x1, y0 = at.y0, y1 = at.y1;
        int32_t depth = 0;
        for (int32_t cx = x0; cx < x1; ++cx)
        {
            for (int32_t cy = y0; cy < y1; ++cy)
            {
                Cell& cell = grid[size_t(CellIndex(cx, cy))];
                for (size_t k = 0; k < cell.aside.size();)
                {
                    BandEntry& kept = cell.aside[k];
                    if (MetDepth(kept.element, kept.depth))
                    {
                        FileByDepth(cell.entries, kept);
                        cell.aside[k] = cell.aside.back();
                        cell.aside.pop_back();
                        continue;
                    }
                    if (StrictlyOverlaps(rectB, kept.rectA))
                    {
                        waitFor = int64_t(kept.element);
                        return -1;
                    }
                    ++k;
                }
                depth = CellValueOf(cell.entries, rectB, depth, batches);
            }
        }
        return depth;
    }
    // Gives band b's value at crossing element i of `bandsOfIt` bands; true, with its grid depth
    // in `depth`, when that was the last one.
    bool Meet(uint32_t i, int32_t value, int32_t bandsOfIt, int32_t& depth)
    {
        std::atomic<uint64_t>& meeting = meetings[i];
        // The word's line mostly lies in another processor's cache (the band that gave its value
        // first, or the last batching's): a load and then the exchange would fetch it twice, once
        // to read and once to own. The first exchange is tried on a guess, which fails unless it
        // is right but brings the line here to own, with the word as it is.
        uint64_t seen = (uint64_t(batching) << 32) | (uint64_t(bandsOfIt) << 24);
        for (;;)
        {
            const bool current = uint32_t(seen >> 32) == batching;
            const uint32_t left = current ? uint32_t(seen >> 24) & 0xFFu : uint32_t(bandsOfIt);
            const uint32_t deepest = current ? std::max(uint32_t(seen) & 0xFFFFFFu, uint32_t(value)) : uint32_t(value);
            const uint64_t next = (uint64_t(batching) << 32) | (uint64_t(left - 1) << 24) | deepest;
            if (meeting.compare_exchange_weak(seen, next, std::memory_order_acq_rel, std::memory_order_relaxed))
            {
                depth = int32_t(deepest);
                return left == 1;
            }
        }
    }
    // Whether crossing element i's depth is known in this batching; then its grid depth is put in
    // `depth`.
    bool MetDepth(uint32_t i, int32_t& depth) const
    {
        const uint64_t word = meetings[i].load(std::memory_order_acquire);
        if (uint32_t(word >> 32) != batching || (word & 0xFF000000u) != 0)
            return false;
        depth = int32_t(word & 0xFFFFFFu);
        return true;
    }
    bool Met(int64_t i) const
    {
        int32_t depth;
        return MetDepth(uint32_t(i), depth);
    }
    // An element's cells in a band, a byte each (every cell coordinate lies within -64 .. 65).
    static uint32_t PackCells(int32_t x0, int32_t x1, int32_t y0, int32_t y1)
    {
        return uint32_t(uint8_t(x0)) | (uint32_t(uint8_t(x1)) << 8) | (uint32_t(uint8_t(y0)) << 16) |
               (uint32_t(uint8_t(y1)) << 24);
    }
    // Calls visit(run, k, to, i) for chunk c's elements in their order: slot k of run `run` is
    // element i, and the run's slots of this chunk end before `to`.
    template <class Visit>
    __attribute__((always_inline)) void ForEachInChunk(int32_t c, Visit&& visit) const
    {
        const int32_t first = chunkStart[c], end = chunkStart[c + 1];
        int32_t r = 0;
        while (r + 1 < runCount && runFirst[r + 1] <= first)
            ++r;
        for (int32_t i = first; i < end; ++r)
        {
            const RecordRun& run = runs[r];
            const int32_t to = std::min(end - runFirst[r], run.count);
            for (int32_t k = i - runFirst[r]; k < to; ++k, ++i)
                visit(run, k, to, i);
        }
    }
    // Finds which bands hold each element of chunk c (`found`). The walk over the spans has no
    // branch on the bands but for an element's few own: most elements lie in one band.
    void FindChunk(int32_t c)
    {
        constexpr int32_t kSpansAhead = 128;
        FoundChunk& chunk = foundChunks[c];
        int32_t counts[kMaxDepthBands] = {};
        const int32_t first = chunkStart[c];
        const bool alongRows = plan.alongRows;
        // Bit b: a barrier came since band b's element before, in this chunk.
        uint32_t after = 0;
        ForEachInChunk(c, [&](const RecordRun& run, int32_t k, int32_t to, int32_t i) {
            // The spans lie in the caches of the processors that built them: a line is asked for
            // well ahead, so that many come at once.
            if ((k & 7) == 0 && k + kSpansAhead < to)
                __builtin_prefetch(run.spans + k + kSpansAhead);
            const CellSpan s = run.spans[k];
            if (IsBarrierSpan(s))
            {
                after = ~0u;
                return;
            }
            const int32_t from = alongRows ? s.y0 : s.x0, until = alongRows ? s.y1 : s.x1;
            const int32_t across0 = alongRows ? s.x0 : s.y0, across1 = alongRows ? s.x1 : s.y1;
            if (from >= until || across0 >= across1)
                return;
            const int32_t firstBand = plan.bandOf[from + kGridLimit], last = plan.bandOf[until - 1 + kGridLimit];
            const uint32_t held = uint32_t(plan.heldBefore[last + 1] - plan.heldBefore[firstBand]) << 24;
            for (int32_t b = firstBand; b <= last; ++b)
            {
                if (plan.start[b] >= plan.start[b + 1])
                    continue;
                const int32_t low = std::max<int32_t>(from, plan.start[b]);
                const int32_t high = std::min<int32_t>(until, plan.start[b + 1]);
                const uint32_t cells = alongRows ? PackCells(s.x0, s.x1, low, high) : PackCells(low, high, s.y0, s.y1);
                found[size_t(b) * foundStride + size_t(first + counts[b]++)] =
                    (uint64_t(cells) << 32) | uint32_t(i) | held | (((after >> b) & 1u) << 31);
                after &= ~(1u << b);
            }
        });
        std::copy_n(counts, kMaxDepthBands, chunk.count);
        chunk.barrierAfter = after;
        chunk.done.store(true, std::memory_order_release);
    }
    // Waits until chunk c's bands are found, finding the chunks no thread has taken meanwhile.
    void AwaitChunk(int32_t c)
    {
        while (!foundChunks[c].done.load(std::memory_order_acquire))
        {
            if (nextToFind.load(std::memory_order_relaxed) < chunkCount)
            {
                const int32_t next = nextToFind.fetch_add(1, std::memory_order_relaxed);
                if (next < chunkCount)
                    FindChunk(next);
                continue;
            }
            CpuYield();
        }
    }
    // Band b's next elements from its place (chunk c, slot k, in run r) on into `out` (room for
    // `room`; the place then lies after the last element given); `barrier` carries whether a
    // barrier came since the band's element before. Answers how many were found: fewer than
    // `room` only at the end.
    int32_t ReadBand(int32_t b, int32_t& c, int32_t& k, int32_t& r, bool& barrier, BandElement* out, int32_t room)
    {
        int32_t n = 0;
        while (c < chunkCount && n < room)
        {
            AwaitChunk(c);
            const FoundChunk& chunk = foundChunks[c];
            const int32_t count = chunk.count[b];
            const uint64_t* entries = found.data() + size_t(b) * foundStride + size_t(chunkStart[c]);
            for (; k < count && n < room; ++k)
            {
                const uint64_t entry = entries[k];
                const int32_t i = int32_t(entry & 0xFFFFFFu);
                while (runFirst[r + 1] <= i)
                    ++r;
                const uint32_t cells = uint32_t(entry >> 32);
                BandElement& e = out[n++];
                e.run = r;
                e.record = i - runFirst[r];
                e.x0 = int8_t(cells);
                e.x1 = int8_t(cells >> 8);
                e.y0 = int8_t(cells >> 16);
                e.y1 = int8_t(cells >> 24);
                e.bands = int32_t((entry >> 24) & 0x7Fu);
                e.afterBarrier = barrier || ((entry >> 31) & 1u) != 0;
                e.chunk = c;
                e.slot = k;
                barrier = false;
            }
            if (k < count)
                break;
            barrier = barrier || ((chunk.barrierAfter >> b) & 1u) != 0;
            ++c;
            k = 0;
        }
        return n;
    }
    // The lines an element's search reads first after its sort record, fetched ahead: its cells'
    // headers (`deep` false), or the deepest entries of those cells (`deep`, once the headers
    // are there). At most a few cells: a large element's other cells wait their turn.
    void FetchAhead(const BandElement& e, bool deep) const
    {
        constexpr int32_t kCells = 4;
        int32_t fetched = 0;
        for (int32_t cx = e.x0; cx < e.x1 && fetched < kCells; ++cx)
            for (int32_t cy = e.y0; cy < e.y1 && fetched < kCells; ++cy, ++fetched)
            {
                const Cell& cell = grid[size_t(CellIndex(cx, cy))];
                if (!deep)
                    __builtin_prefetch(&cell);
                else if (!cell.entries.empty())
                    __builtin_prefetch(cell.entries.data() + cell.entries.size() - 1);
            }
    }
    // Notes how many of the band's elements alone come before each chunk that starts at or before
    // element `g`, the band's next element (or the end).
    void NoteChunks(DepthBand& band, int32_t g) const
    {
        while (band.nextChunk <= chunkCount && chunkStart[band.nextChunk] <= g)
            band.chunkAlone[size_t(band.nextChunk++)] = int32_t(band.alone.size());
    }
    // Marks (or clears) place `slot` of the ring as put off in each cell of [x0, x1) x [y0, y1).
    static void Block(DepthBand& band, int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t slot, bool on)
    {
        const uint64_t bit = uint64_t(1) << slot;
        for (int32_t cx = x0; cx < x1; ++cx)
            for (int32_t cy = y0; cy < y1; ++cy)
            {
                uint64_t& places = band.blocked[size_t(CellIndex(cx, cy))];
                places = on ? places | bit : places & ~bit;
            }
    }
    // The places of the ring whose elements put off share a cell with the element (0: none).
    static uint64_t BlockedBy(const DepthBand& band, const BandElement& at)
    {
        uint64_t places = 0;
        for (int32_t cx = at.x0; cx < at.x1; ++cx)
            for (int32_t cy = at.y0; cy < at.y1; ++cy)
                places |= band.blocked[size_t(CellIndex(cx, cy))];
        return places;
    }
    // Whether the element of record `e` overlaps one put off that shares a cell with it in the
    // band (at the places `near`): its value may then take that one's depth, and it must be
    // filed after it. One that overlaps none put off near it goes ahead of them: its value does
    // not depend on theirs, nor theirs on it (strict overlap is symmetric), and each cell keeps
    // its entries by depth and element order however late an entry is filed. Only the elements
    // put off in its cells are looked at: a band that waits for a crossing element may hold
    // dozens put off, most of them far from it.
    static bool OverlapsPutOff(const DepthBand& band, uint64_t near, const BatchSortRecord& e)
    {
        const __m128 rectB = _mm_loadu_ps(e.rectB.v);
        for (; near != 0; near &= near - 1)
            if (StrictlyOverlaps(rectB, band.putOff[__builtin_ctzll(near)].rectA))
                return true;
        return false;
    }
    // Element `at` of record `e` with its value in the band: an element of this band alone keeps
    // it in `alone` (at `aloneSlot`, or appended when negative), a crossing element gives it at
    // its meeting; then it is filed into its cells.
    void Take(DepthBand& band, const BandElement& at, const BatchSortRecord& e, int32_t value, int32_t aloneSlot)
    {
        band.deepest = std::max(band.deepest, value);
        const uint32_t i = e.key.element;
        const int32_t bandsOfIt = at.bands;
        if (bandsOfIt == 1)
        {
            if (aloneSlot < 0)
                band.alone.push_back(value);
            else
                band.alone[size_t(aloneSlot)] = value;
            File(band, at, i, e, value);
        }
        else
        {
            int32_t depth;
            File(band, at, i, e, Meet(i, value, bandsOfIt, depth) ? depth : -1);
        }
    }
    // Puts element `at` off, waiting for crossing element `waitFor` (or -1: behind the elements put
    // off before it).
    void PutOff(DepthBand& band, const BandElement& at, int64_t waitFor)
    {
        const int32_t slot = (band.putOffFirst + band.putOffCount++) % DepthBand::kMostPutOff;
        DepthBand::PutOff& p = band.putOff[slot];
        p = DepthBand::PutOff{at.run, at.record, at.x0, at.x1, at.y0, at.y1, at.bands, -1, waitFor,
                              runs[at.run].records[at.record].rectA};
        if (at.bands == 1)
        {
            p.aloneSlot = int32_t(band.alone.size());
            band.alone.push_back(0);
        }
        Block(band, at.x0, at.x1, at.y0, at.y1, slot, true);
    }
    // Takes the elements put off, first first, while their depths can be found; the first one
    // left then waits for a crossing element whose depth is not known yet.
    void TakePutOff(DepthBand& band)
    {
        while (band.putOffCount > 0)
        {
            DepthBand::PutOff& p = band.putOff[band.putOffFirst];
            if (p.waitFor >= 0 && !Met(p.waitFor))
                return;
            const BandElement at{p.run, p.record, p.x0, p.x1, p.y0, p.y1, p.bands, false, 0, 0};
            const BatchSortRecord& e = runs[at.run].records[at.record];
            int64_t waitFor = -1;
            const int32_t value = ValueIn(at, e, waitFor);
            if (value < 0)
            {
                p.waitFor = waitFor;
                return;
            }
            Block(band, at.x0, at.x1, at.y0, at.y1, band.putOffFirst, false);
            Take(band, at, e, value, p.aloneSlot);
            band.putOffFirst = (band.putOffFirst + 1) % DepthBand::kMostPutOff;
            --band.putOffCount;
        }
    }
    // Runs band b (held by the calling thread) until it waits or ends. The band's next elements
    // are found some at a time, the lines of the next few fetched in two steps (the grid's cells
    // are all over memory, and an element's search is mostly waiting for them otherwise), their
    // sort records further ahead: a band takes about one element in as many as there are bands,
    // so its records lie apart, mostly in the caches of the processors that built them, and come
    // slower than the cells it keeps itself.
    void Run(int32_t b)
    {
        constexpr int32_t kRecordAhead = 24;
        constexpr int32_t kAhead = 8;
        constexpr int32_t kDeepAhead = 4;
        constexpr int32_t kFound = 64;
        auto fetchRecord = [this](const BandElement& e) { __builtin_prefetch(runs[e.run].records + e.record); };
        DepthBand& band = bands[b];
        TakePutOff(band);
        BandElement next[kFound];
        int32_t chunk = band.chunk, slot = band.slot, run = band.run;
        bool barrier = band.barrierBefore;
        band.barrierBefore = false;
        int32_t held = ReadBand(b, chunk, slot, run, barrier, next, kFound);
        bool more = held == kFound;
        int32_t at = 0;
        for (int32_t k = 0; k < std::min(held, kRecordAhead); ++k)
            fetchRecord(next[k]);
        for (int32_t k = 0; k < std::min(held, kAhead); ++k)
            FetchAhead(next[k], false);
        while (at < held)
        {
            // The elements not reached go to the front, and the next ones are found behind them.
            if (more && at + kRecordAhead >= held)
            {
                const int32_t left = held - at;
                std::memmove(next, next + at, sizeof(BandElement) * size_t(left));
                at = 0;
                const int32_t read = ReadBand(b, chunk, slot, run, barrier, next + left, kFound - left);
                more = read == kFound - left;
                held = left + read;
                for (int32_t k = left; k < std::min(held, kRecordAhead); ++k)
                    fetchRecord(next[k]);
                for (int32_t k = left; k < std::min(held, kAhead); ++k)
                    FetchAhead(next[k], false);
            }
            if (at + kRecordAhead < held)
                fetchRecord(next[at + kRecordAhead]);
            if (at + kAhead < held)
                FetchAhead(next[at + kAhead], false);
            if (at + kDeepAhead < held)
                FetchAhead(next[at + kDeepAhead], true);
            BandElement& current = next[at];
            if (band.putOffCount > 0)
            {
                TakePutOff(band);
                // A barrier empties the cells, so the elements put off go first; and no more are
                // put off than the band holds.
                if (band.putOffCount > 0 && (current.afterBarrier || band.putOffCount == DepthBand::kMostPutOff))
                {
                    band.chunk = current.chunk;
                    band.slot = current.slot;
                    band.run = current.run;
                    band.barrierBefore = current.afterBarrier;
                    band.waitingFor.store(band.putOff[band.putOffFirst].waitFor, std::memory_order_relaxed);
                    return;
                }
            }
            NoteChunks(band, runFirst[current.run] + current.record);
            // The flat run after barriers starts on an empty grid.
            if (current.afterBarrier)
            {
                EmptyCells(band);
                current.afterBarrier = false;
            }
            ++at;
            const BatchSortRecord& e = runs[current.run].records[current.record];
            if (band.putOffCount > 0 && OverlapsPutOff(band, BlockedBy(band, current), e))
            {
                PutOff(band, current, -1);
                continue;
            }
            int64_t waitFor = -1;
            const int32_t value = ValueIn(current, e, waitFor);
            if (value < 0)
            {
                PutOff(band, current, waitFor);
                continue;
            }
            Take(band, current, e, value, -1);
        }
        band.chunk = chunkCount;
        band.slot = 0;
        TakePutOff(band);
        if (band.putOffCount > 0)
        {
            band.waitingFor.store(band.putOff[band.putOffFirst].waitFor, std::memory_order_relaxed);
            return;
        }
        band.waitingFor.store(-1, std::memory_order_relaxed);
        NoteChunks(band, runFirst[runCount]);
        EmptyCells(band);
        band.finished.store(true, std::memory_order_release);
        unfinished.fetch_sub(1, std::memory_order_acq_rel);
    }
    // Whether band b can go on: not held, not ended, not waiting for a meeting still open.
    bool Ready(const DepthBand& band) const
    {
        if (band.held.load(std::memory_order_acquire) || band.finished.load(std::memory_order_acquire))
            return false;
        const int64_t at = band.waitingFor.load(std::memory_order_relaxed);
        return at < 0 || Met(at);
    }
    // Takes bands that can go on (band `first` looked at first) and runs each until it waits or
    // ends. Returns once every band has ended, or after a while with no band to take: a band
    // that can go on again is then taken by the thread that holds a band of the meeting it waits
    // for (that thread looks at every band again after letting go of its own), so the bands end
    // however many threads stay.
    void Help(int32_t first)
    {
        // A thread looks first at the band it took first in this search's last batching: that
        // band's cells (their headers and entries) are still in its processor's caches, and a
        // band taken by another processor fetches every one of them from there.
        thread_local const DepthBandSearch* lastSearch = nullptr;
        thread_local int32_t lastBand = -1;
        if (lastSearch == this && lastBand >= 0 && lastBand < plan.bandCount)
            first = lastBand;
        bool tookOne = false;
        constexpr int32_t kIdleRounds = 4096;
        const int32_t count = plan.bandCount;
        int32_t idle = 0;
        while (unfinished.load(std::memory_order_acquire) > 0 && idle < kIdleRounds)
        {
            bool ran = false;
            for (int32_t k = 0; k < count; ++k)
            {
                const int32_t b = (first + k) % count;
                DepthBand& band = bands[b];
                if (!Ready(band) || band.held.exchange(true, std::memory_order_acquire))
                    continue;
                // Held now: look again, its state cannot change under us.
                if (!band.finished.load(std::memory_order_relaxed))
                {
                    const int64_t at = band.waitingFor.load(std::memory_order_relaxed);
                    if (at < 0 || Met(at))
                    {
                        if (!tookOne)
                        {
                            tookOne = true;
                            lastSearch = this;
                            lastBand = b;
                        }
                        Run(b);
                        ran = true;
                    }
                }
                band.held.store(false, std::memory_order_release);
            }
            if (ran)
            {
                idle = 0;
                continue;
            }
            // A pause, never a yield: on a loaded machine a yielded processor may go to a
            // low-priority program's thread until the system's next tick, milliseconds in which
            // the band this thread waits for could have gone on here.
            ++idle;
            CpuYield();
        }
    }
    // The key depths from the grid depths, in element order, with barrier runs as the grid's
    // search places them.
    void TakeDepths(int32_t* depths) const
    {
        DepthRuns depthRuns;
        const int32_t* alone[kMaxDepthBands];
        for (int32_t b = 0; b < plan.bandCount; ++b)
            alone[b] = bands[b].alone.data();
        int32_t i = 0;
        for (int32_t r = 0; r < runCount; ++r)
        {
            const RecordRun& run = runs[r];
            for (int32_t k = 0; k < run.count; ++k, ++i)
            {
                const CellSpan s = run.spans[k];
                if (IsBarrierSpan(s))
                {
                    depths[i] = depthRuns.Barrier();
                    continue;
                }
                depthRuns.Flat();
                depths[i] = depthRuns.Place(GridDepthOf(s, run.records[k], alone));
            }
        }
    }
    // An element's grid depth in element order: the next of its band's own depths when it lies in
    // one band (`alone` holds each band's read position), else the shared one of a crossing
    // element; an element of no cells (a line on a cell border) has depth 0.
    template <class Record>
    int32_t GridDepthOf(const CellSpan& s, const Record& record, const int32_t** alone) const
    {
        if (s.x0 >= s.x1 || s.y0 >= s.y1)
            return 0;
        if (BandsOf(s) == 1)
            return *alone[plan.bandOf[(plan.alongRows ? s.y0 : s.x0) + kGridLimit]]++;
        return int32_t(meetings[record.key.element].load(std::memory_order_relaxed) & 0xFFFFFFu);
    }
    // The key depths of chunk c, once every band has ended, on a canvas without barriers (where
    // an element's key depth is its grid depth).
    void TakeChunkDepths(int32_t c, int32_t* depths) const
    {
        const int32_t* alone[kMaxDepthBands];
        for (int32_t b = 0; b < plan.bandCount; ++b)
            alone[b] = bands[b].alone.data() + bands[b].chunkAlone[size_t(c)];
        ForEachInChunk(c, [&](const RecordRun& run, int32_t k, int32_t, int32_t i) {
            depths[i] = GridDepthOf(run.spans[k], run.records[k], alone);
        });
    }
};
} // namespace

DepthBandPlan PlanDepthBands(const uint32_t* columns, const uint32_t* rows, const uint32_t* columnCrossings,
                             const uint32_t* rowCrossings, int32_t bandCount)
{
    bandCount = std::min(std::max(bandCount, 1), kMaxDepthBands);
    auto cut = [bandCount](const uint32_t* weights, const uint32_t* crossings, DepthBandPlan& plan) {
        uint64_t total = 0;
        for (int32_t c = 0; c < kGridSide; ++c)
            total += weights[c];
        plan.bandCount = bandCount;
        plan.start[0] = int16_t(-kGridLimit);
        int32_t band = 0;
        uint64_t sum = 0;
        for (int32_t c = 0; c < kGridSide; ++c)
        {
            plan.bandOf[c] = int8_t(band);
            sum += weights[c];
            if (band + 1 < bandCount && sum * uint64_t(bandCount) >= total * uint64_t(band + 1))
                plan.start[++band] = int16_t(c + 1 - kGridLimit);
        }
        while (band < bandCount)
            plan.start[++band] = int16_t(kGridLimit + 1);
        for (int32_t b = 0; b < bandCount; ++b)
            plan.heldBefore[b + 1] = int8_t(plan.heldBefore[b] + (plan.start[b] < plan.start[b + 1] ? 1 : 0));
        // The elements that cross the border before the cells from `start` on.
        auto crossingBefore = [crossings](int32_t start) -> uint64_t {
            return start > -kGridLimit && start <= kGridLimit ? crossings[start - 1 + kGridLimit] : 0;
        };
        uint64_t heaviest = 0;
        for (int32_t b = 0; b < bandCount; ++b)
        {
            uint64_t load = 0;
            for (int32_t c = plan.start[b]; c < plan.start[b + 1]; ++c)
                load += weights[c + kGridLimit];
            if (load == 0)
                continue;
            load += kCrossingPairs * (crossingBefore(plan.start[b]) + crossingBefore(plan.start[b + 1]));
            heaviest = std::max(heaviest, load);
        }
        return heaviest;
    };
    DepthBandPlan byColumns, byRows;
    const uint64_t columnLoad = cut(columns, columnCrossings, byColumns);
    const uint64_t rowLoad = cut(rows, rowCrossings, byRows);
    byRows.alongRows = true;
    return rowLoad < columnLoad ? byRows : byColumns;
}

DepthBandSearchPtr MakeDepthBandSearch()
{
    return DepthBandSearchPtr(new BandWalk());
}

void DepthBandSearchDelete::operator()(DepthBandSearch* search) const
{
    delete static_cast<BandWalk*>(search);
}

void DepthBandSearch::Begin(const RecordRun* recordRuns, int32_t recordRunCount, const BatchSortRecord* records,
                            ClipRects clipRects, const DepthBandPlan& bandPlan, int32_t count, int32_t chunks)
{
    static_cast<BandWalk*>(this)->Begin(recordRuns, recordRunCount, records, clipRects, bandPlan, count, chunks);
}

void DepthBandSearch::Help(int32_t first)
{
    static_cast<BandWalk*>(this)->Help(first);
}

void DepthBandSearch::TakeDepths(int32_t* depths) const
{
    static_cast<const BandWalk*>(this)->TakeDepths(depths);
}

void DepthBandSearch::TakeChunkDepths(int32_t c, int32_t* depths) const
{
    static_cast<const BandWalk*>(this)->TakeChunkDepths(c, depths);
}

int32_t DepthBandCount(int32_t instructions, int workers, int32_t minimum)
{
    if (minimum < 0 && workers == 0)
        return 0;
    if (instructions < (minimum < 0 ? kDefaultDepthBandMinimum : minimum) ||
        int64_t(instructions) * kMaxCanvasMaterialSlots > kMaxBandElements)
        return 0;
    return std::max(std::min({workers + 1, kMaxDepthBands, GetProcessorCount()}), 1);
}

bool ComputeBatchDepthsInBands(const BatchElement* elements, int32_t count, int32_t bandCount, int32_t* depths)
{
    if (count <= 0)
        return true;
    if (int64_t(count) > kMaxBandElements)
    {
        ComputeBatchDepths(elements, count, depths);
        return false;
    }
    const BatchSortRecord* records = RecordsOf(elements, count);
    std::vector<CellSpan> spans(static_cast<size_t>(count));
    uint32_t columns[kGridSide] = {}, rows[kGridSide] = {};
    uint32_t columnCrossings[kGridSide] = {}, rowCrossings[kGridSide] = {};
    for (int32_t i = 0; i < count; ++i)
    {
        spans[size_t(i)] = PackedSpanOf(records[i]);
        if (records[i].key.grid != 0)
            AddCellWeights(records[i].span, columns, rows, columnCrossings, rowCrossings);
    }
    const RecordRun run{records, spans.data(), count};
    auto search = std::make_unique<BandWalk>();
    search->Begin(&run, 1, records, ClipRectsOf(elements),
                  PlanDepthBands(columns, rows, columnCrossings, rowCrossings, bandCount), count);
    search->Help(0);
    search->TakeDepths(depths);
    return true;
}
} // namespace UI
