#include "engine/ui/canvas/batching/CanvasCellGrid.h"

#include "engine/ui/canvas/CanvasBatcher.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace UI
{
void ComputeRecordDepths(const RecordRun* recordRuns, int32_t runCount, ClipRects clips, int32_t* depths,
                         BatchKey* keys)
{
    // The grid of the calling thread, kept between calls; only the cells touched are emptied.
    // An element is never shallower than an entry it overlaps, so the entries deeper than it in
    // a cell are the ones its search passed: it goes in behind the entries of its own depth.
    thread_local std::vector<std::vector<CellEntry>> grid(static_cast<size_t>(kGridCells));
    thread_local std::vector<int32_t> touched;
    auto clearGrid = [] {
        for (int32_t cell : touched)
            grid[size_t(cell)].clear();
        touched.clear();
    };
    clearGrid();
    DepthRuns runs;
    // Element i, from its record.
    auto place = [&](const BatchSortRecord& e, int32_t i) {
        keys[i] = e.key;
        if (e.key.grid == 0)
        {
            depths[i] = runs.Barrier();
            return;
        }
        if (runs.Flat())
            clearGrid();
        const CellSpan s = e.span;
        const __m128 rectB = _mm_loadu_ps(e.rectB.v);
        const BatchKey& key = keys[i];
        // `Joins` of two different flat non-marker elements, the entry's first.
        auto batches = [keys, clips, &key](const CellEntry& entry) {
            const BatchKey& a = keys[entry.element];
            return a.material == key.material && a.clip == key.clip && a.texture == key.texture &&
                   a.alphaTexture == key.alphaTexture &&
                   (key.clip == 0 || SameClipRect(clips.At(a.element), clips.At(key.element)));
        };
        int32_t depth = 0;
        for (int32_t cx = s.x0; cx < s.x1; ++cx)
            for (int32_t cy = s.y0; cy < s.y1; ++cy)
                depth = CellValueOf(grid[size_t(CellIndex(cx, cy))], rectB, depth, batches);
        depths[i] = runs.Place(depth);
        const CellEntry entry{e.rectA, depth, i};
        for (int32_t cx = s.x0; cx < s.x1; ++cx)
        {
            for (int32_t cy = s.y0; cy < s.y1; ++cy)
            {
                const int32_t cell = CellIndex(cx, cy);
                std::vector<CellEntry>& entries = grid[size_t(cell)];
                if (entries.empty())
                    touched.push_back(cell);
                FileByDepth(entries, entry);
            }
        }
    };
    // The cells an element's search reads first are fetched ahead in two steps: their headers
    // eight elements ahead, their deepest entries four ahead (at most four cells an element).
    auto fetchAhead = [](const BatchSortRecord& e, bool deep) {
        if (e.key.grid == 0)
            return;
        const CellSpan s = e.span;
        int32_t fetched = 0;
        for (int32_t cx = s.x0; cx < s.x1 && fetched < 4; ++cx)
            for (int32_t cy = s.y0; cy < s.y1 && fetched < 4; ++cy, ++fetched)
            {
                const std::vector<CellEntry>& cell = grid[size_t(CellIndex(cx, cy))];
                if (!deep)
                    __builtin_prefetch(&cell);
                else if (!cell.empty())
                    __builtin_prefetch(cell.data() + cell.size() - 1);
            }
    };
    int32_t i = 0;
    for (int32_t r = 0; r < runCount; ++r)
    {
        const BatchSortRecord* records = recordRuns[r].records;
        const int32_t count = recordRuns[r].count;
        for (int32_t k = 0; k < count; ++k)
        {
            if (k + 8 < count)
                fetchAhead(records[k + 8], false);
            if (k + 4 < count)
                fetchAhead(records[k + 4], true);
            place(records[k], i++);
        }
    }
}

const BatchSortRecord* RecordsOf(const BatchElement* elements, int32_t count)
{
    thread_local std::vector<BatchSortRecord> records;
    records.resize(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        records[size_t(i)] = MakeSortRecord(elements[i], uint32_t(i));
    return records.data();
}

void ComputeBatchDepths(const BatchElement* elements, int32_t count, int32_t* depths)
{
    const RecordRun run{RecordsOf(elements, count), nullptr, count};
    std::vector<BatchKey> keys(static_cast<size_t>(count));
    ComputeRecordDepths(&run, 1, ClipRectsOf(elements), depths, keys.data());
}
} // namespace UI
