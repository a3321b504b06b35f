/*
 * Puts a canvas's elements in draw order: by depth, then material, then texture, with equal keys
 * left in element order, which is why the counting passes here are stable. On one thread the three
 * words are packed into one 32-bit number when their spans allow it, and sorted byte by byte when
 * they do not. With bands, OrderInChunks first decides whether the order can be counted side by
 * side and sizes the shared arrays; then the chunks are counted, PlaceChunks turns the counts into
 * places on one thread, and the chunks' keys are moved there. The chunkWords rows hold counts
 * before PlaceChunks and places after it.
 */
#include "engine/ui/canvas/batching/CanvasDrawOrder.h"

#include "engine/ui/canvas/CanvasBatcher.h"
#include "engine/ui/canvas/batching/CanvasBatchJob.h"
#include "engine/ui/canvas/batching/CanvasCellGrid.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace UI
{
// Record positions in draw order by one number a key: ((depth - least depth) x material span +
// material - least material) x texture span + texture - least texture orders the keys as the
// three words do. False, with nothing done, when the spans multiply to more than 2^32.
static bool OrderRecordsByOneWord(const BatchKey* words, const int32_t* depths, int32_t count,
                                  std::vector<uint32_t>& order)
{
    // Key 0 seeds the bounds, so count must be at least 1; OrderRecords returns before this for an
    // empty canvas.
    int32_t depthLow = depths[0], depthHigh = depths[0];
    int32_t materialLow = words[0].material, materialHigh = words[0].material;
    uint32_t textureLow = uint32_t(words[0].texture), textureHigh = textureLow;
    for (int32_t i = 0; i < count; ++i)
    {
        depthLow = std::min(depthLow, depths[i]);
        depthHigh = std::max(depthHigh, depths[i]);
        materialLow = std::min(materialLow, words[i].material);
        materialHigh = std::max(materialHigh, words[i].material);
        textureLow = std::min(textureLow, uint32_t(words[i].texture));
        textureHigh = std::max(textureHigh, uint32_t(words[i].texture));
    }
    constexpr uint64_t kLimit = uint64_t(1) << 32;
    const uint64_t depthSpan = uint64_t(int64_t(depthHigh) - depthLow) + 1;
    const uint64_t materialSpan = uint64_t(int64_t(materialHigh) - materialLow) + 1;
    const uint64_t textureSpan = uint64_t(textureHigh - textureLow) + 1;
    // The limit is divided rather than the spans multiplied, because each span can reach 2^32 and
    // the product of three would overflow 64 bits.
    if (materialSpan > kLimit / textureSpan || depthSpan > kLimit / (materialSpan * textureSpan))
        return false;
    // A span product of exactly 2^32 passes the test and becomes 0 in these factors. That does no
    // harm: the spans above it are then 1, so the factor only multiplies a difference of 0.
    const uint32_t textureTimes = uint32_t(textureSpan);
    const uint32_t materialTimes = uint32_t(materialSpan * textureSpan);
    struct Key
    {
        uint32_t value;
        uint32_t index;
    };
    thread_local std::vector<Key> keys, spare;
    keys.resize(size_t(count));
    for (int32_t i = 0; i < count; ++i)
    {
        const BatchKey& w = words[i];
        // With depths 0 to 2, materials 5 to 6 and textures 10 to 13 the factors are 8 and 4, and
        // depth 1, material 6, texture 12 gives 8 + 4 + 2 = 14 out of 0 to 23. The subtractions
        // are unsigned, so a negative least value still gives the right difference.
        keys[size_t(i)] = Key{(uint32_t(depths[i]) - uint32_t(depthLow)) * materialTimes +
                                  (uint32_t(w.material) - uint32_t(materialLow)) * textureTimes +
                                  (uint32_t(w.texture) - textureLow),
                              uint32_t(i)};
    }
    order.resize(size_t(count));
    const uint64_t highest = depthSpan * materialSpan * textureSpan - 1;
    int bits = 0;
    while (bits < 64 && (highest >> bits) != 0)
        ++bits;
    // Stable counting passes of at most 11 bits from the least significant digit, over keys that
    // start in record order: the element order breaks ties. The last pass writes the order.
    const int passes = (bits + 10) / 11;
    // No bits means that all keys are equal, so the order is the element order.
    if (passes == 0)
    {
        for (int32_t i = 0; i < count; ++i)
            order[size_t(i)] = keys[size_t(i)].index;
        return true;
    }
    // The bits are shared evenly over the passes: 13 bits take two passes of 7 with 128 counters
    // each, not one of 11 and one of 2.
    const int digitBits = (bits + passes - 1) / passes;
    const uint32_t digits = uint32_t(1) << digitBits;
    thread_local std::vector<uint32_t> histogram;
    histogram.assign(size_t(digits) * size_t(passes), 0);
    // One sweep counts the digits of every pass, since moving the keys between passes does not
    // change how many have each digit.
    for (const Key& key : keys)
        for (int p = 0; p < passes; ++p)
            ++histogram[size_t(p) * digits + ((key.value >> (p * digitBits)) & (digits - 1))];
    // A single pass writes straight from the keys to the order and needs no second buffer.
    if (passes > 1)
        spare.resize(size_t(count));
    for (int p = 0; p < passes; ++p)
    {
        uint32_t* counts = histogram.data() + size_t(p) * digits;
        uint32_t sum = 0;
        // Counts become first places: 3, 0, 2 turn into 0, 3, 3.
        for (uint32_t b = 0; b < digits; ++b)
        {
            const uint32_t n = counts[b];
            counts[b] = sum;
            sum += n;
        }
        const int shift = p * digitBits;
        if (p + 1 == passes)
        {
            for (const Key& key : keys)
                order[counts[(key.value >> shift) & (digits - 1)]++] = key.index;
        }
        else
        {
            for (const Key& key : keys)
                spare[counts[(key.value >> shift) & (digits - 1)]++] = key;
            keys.swap(spare);
        }
    }
    return true;
}

void OrderRecords(const BatchKey* words, const int32_t* depths, int32_t count, std::vector<uint32_t>& order)
{
    if (count <= 0)
    {
        order.clear();
        return;
    }
    if (OrderRecordsByOneWord(words, depths, count, order))
        return;
    // Stable byte-wise radix passes from the least significant word (texture) to the most
    // significant (depth), over keys that start in record order: the element order breaks ties.
    struct Key
    {
        uint32_t words[3];
        uint32_t index;
    };
    thread_local std::vector<Key> keys, spare;
    keys.resize(size_t(count));
    spare.resize(size_t(count));
    // Only the bytes that differ between keys take a pass.
    uint32_t varies[3] = {};
    for (int32_t i = 0; i < count; ++i)
    {
        Key& key = keys[size_t(i)];
        key.words[0] = uint32_t(words[i].texture);
        // Flipping the sign bit makes unsigned comparison follow signed order: -1 becomes
        // 0x7FFFFFFF, just below 0 at 0x80000000.
        key.words[1] = uint32_t(words[i].material) ^ 0x80000000u;
        key.words[2] = uint32_t(depths[i]) ^ 0x80000000u;
        key.index = uint32_t(i);
        // A bit stays 0 here when every key has it as key 0 does. A pass over a byte that is the
        // same in all keys would move nothing, so it can be left out.
        for (int w = 0; w < 3; ++w)
            varies[w] |= key.words[w] ^ keys[0].words[w];
    }
    int passes[12];
    int passCount = 0;
    // Pass numbers run from the lowest byte of the texture (0) to the highest of the depth (11):
    // pass / 4 is the word and pass % 4 the byte in it. They must stay in ascending order, as each
    // pass relies on the one before it.
    for (int pass = 0; pass < 12; ++pass)
        if (((varies[pass / 4] >> (8 * (pass % 4))) & 0xFFu) != 0)
            passes[passCount++] = pass;
    uint32_t histogram[12][256];
    for (int p = 0; p < passCount; ++p)
        std::memset(histogram[p], 0, sizeof(histogram[p]));
    for (const Key& key : keys)
        for (int p = 0; p < passCount; ++p)
            ++histogram[p][(key.words[passes[p] / 4] >> (8 * (passes[p] % 4))) & 0xFFu];
    for (int p = 0; p < passCount; ++p)
    {
        const int pass = passes[p];
        uint32_t* counts = histogram[p];
        uint32_t sum = 0;
        for (int b = 0; b < 256; ++b)
        {
            const uint32_t n = counts[b];
            counts[b] = sum;
            sum += n;
        }
        for (const Key& key : keys)
            spare[counts[(key.words[pass / 4] >> (8 * (pass % 4))) & 0xFFu]++] = key;
        keys.swap(spare);
    }
    order.resize(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        order[size_t(i)] = keys[size_t(i)].index;
}

// The elements are still read while the result is written, so `sorted` must not overlap
// `elements`.
void SortBatchElements(const BatchElement* elements, int32_t count, BatchElement* sorted)
{
    std::vector<int32_t> depths(static_cast<size_t>(count));
    const RecordRun run{RecordsOf(elements, count), nullptr, count};
    std::vector<BatchKey> keys(static_cast<size_t>(count));
    ComputeRecordDepths(&run, 1, ClipRectsOf(elements), depths.data(), keys.data());
    std::vector<uint32_t> order;
    OrderRecords(keys.data(), depths.data(), count, order);
    for (int32_t i = 0; i < count; ++i)
        sorted[i] = elements[order[size_t(i)]];
}

namespace
{
// The records' keys in element order (the part [first, end) of them).
void CopyRecordKeys(const RecordRun* runs, int32_t runCount, int32_t first, int32_t end, BatchKey* keys)
{
    // i is the element number of the run's first record. With runs of 5 and 7 records, the part
    // [3, 9) takes records 3 and 4 of the first run and 0 to 3 of the second. A run wholly before
    // the part gives from >= to and copies nothing.
    int32_t i = 0;
    for (int32_t r = 0; r < runCount && i < end; ++r)
    {
        const int32_t count = runs[r].count;
        const int32_t from = std::max(first - i, 0), to = std::min(end - i, count);
        for (int32_t k = from; k < to; ++k)
            keys[i + k] = runs[r].records[k].key;
        i += count;
    }
}
} // namespace

void CanvasBatchJob::OrderInChunks(void* data)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    const DepthBandSearch& search = *job->search;
    // The job's state is kept from the last batching, so both answers are cleared before any early
    // return.
    job->orderInChunks = false;
    job->partCount = 0;
    if (job->elementCount == 0)
        return;
    int32_t deepest = 0;
    for (int32_t b = 0; b < search.plan.bandCount; ++b)
        deepest = std::max(deepest, search.bands[b].deepest);
    KeyShare all{INT32_MAX, INT32_MIN, UINT32_MAX, 0, false};
    for (int32_t k = 0; k < job->pieceCount; ++k)
    {
        const KeyShare& share = job->pieceShares[k];
        all.materialLow = std::min(all.materialLow, share.materialLow);
        all.materialHigh = std::max(all.materialHigh, share.materialHigh);
        all.textureLow = std::min(all.textureLow, share.textureLow);
        all.textureHigh = std::max(all.textureHigh, share.textureHigh);
        all.barrier = all.barrier || share.barrier;
    }
    constexpr uint64_t kMostWords = 2048;
    const uint64_t textureSpan = uint64_t(all.textureHigh - all.textureLow) + 1;
    const uint64_t materialSpan = uint64_t(int64_t(all.materialHigh) - all.materialLow) + 1;
    const uint64_t depthSpan = uint64_t(deepest) + 1;
    // With 5 materials and 10 textures, 40 depths make 2000 words and pass, while 41 make 2050 and
    // leave the order to one thread.
    if (all.barrier || textureSpan > kMostWords || materialSpan > kMostWords / textureSpan ||
        depthSpan > kMostWords / (materialSpan * textureSpan))
        return;
    job->orderInChunks = true;
    job->materialLow = all.materialLow;
    job->textureLow = all.textureLow;
    job->textureTimes = uint32_t(textureSpan);
    job->materialTimes = uint32_t(materialSpan * textureSpan);
    job->words = uint32_t(depthSpan * materialSpan * textureSpan);
    // The arrays get their size here, before the chunk jobs write their own rows of them side by
    // side. Resizing keeps old values, so each chunk clears its row itself.
    job->chunkWords.resize(size_t(search.chunkCount) * job->words);
    job->chunkVertices.resize(size_t(search.chunkCount) * job->words);
    job->chunkIndices.resize(size_t(search.chunkCount) * job->words);
    job->wordAt.resize(job->words);
    job->wordVertices.resize(job->words);
    job->wordIndices.resize(job->words);
    job->sortedKeys.resize(size_t(job->elementCount));
}

void CanvasBatchJob::CountChunk(void* data, unsigned c)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    const DepthBandSearch& search = *job->search;
    // The keys are copied before the test below because ordering on one thread needs them too.
    CopyRecordKeys(job->runs, job->pieceCount, search.chunkStart[c], search.chunkStart[c + 1], job->keys.data());
    if (!job->orderInChunks)
        return;
    // WordOf reads the depths, so they must be in place before the counting loop.
    search.TakeChunkDepths(int32_t(c), job->depths.data());
    const size_t first = size_t(c) * job->words;
    uint32_t* counts = job->chunkWords.data() + first;
    int64_t* vertices = job->chunkVertices.data() + first;
    int64_t* indices = job->chunkIndices.data() + first;
    std::fill_n(counts, job->words, 0u);
    std::fill_n(vertices, job->words, int64_t(0));
    std::fill_n(indices, job->words, int64_t(0));
    uint32_t most = 0;
    for (int32_t i = search.chunkStart[c]; i < search.chunkStart[c + 1]; ++i)
    {
        const uint32_t w = job->WordOf(i);
        const BatchKey& key = job->keys[size_t(i)];
        ++counts[w];
        vertices[w] += key.vertexCount;
        indices[w] += key.indexCount;
        most = std::max(most, key.vertexCount);
    }
    // One such element in any chunk makes PlaceChunks give up the parts.
    job->chunkHuge[c] = int64_t(most) > kMaxSubBatchVertices;
}

void CanvasBatchJob::PlaceChunks(void* data)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    if (!job->orderInChunks)
        return;
    const size_t chunks = size_t(job->search->chunkCount), words = job->words;
    // The parts: with no element too large for a sub-batch (skipping one gives its mesh
    // back, which one job does), at most one a band job, each beginning at the first change
    // of material or texture from its share of the order on; a sub-batch never goes on past
    // such a change, so each part's batches are those the whole order has there.
    bool huge = false;
    for (size_t c = 0; c < chunks; ++c)
        huge = huge || job->chunkHuge[c];
    const int64_t n = job->elementCount;
    // Zero wanted parts keeps the loop below from opening any, while the words' places are still
    // worked out.
    const int32_t wanted = huge ? 0 : job->bandCount;
    // Each word's keys, vertices and indices over the chunks, chunk by chunk (each chunk's
    // counts are one run of memory, written by the thread that counted it), then each word's
    // first place in draw order.
    uint32_t* wordAt = job->wordAt.data();
    int64_t* wordVertices = job->wordVertices.data();
    int64_t* wordIndices = job->wordIndices.data();
    std::fill_n(wordAt, words, 0u);
    std::fill_n(wordVertices, words, int64_t(0));
    std::fill_n(wordIndices, words, int64_t(0));
    for (size_t c = 0; c < chunks; ++c)
    {
        const uint32_t* counts = job->chunkWords.data() + c * words;
        const int64_t* vertices = job->chunkVertices.data() + c * words;
        const int64_t* indices = job->chunkIndices.data() + c * words;
        for (size_t w = 0; w < words; ++w)
        {
            wordAt[w] += counts[w];
            wordVertices[w] += vertices[w];
            wordIndices[w] += indices[w];
        }
    }
    int32_t parts = 0;
    int64_t vertices = 0, indices = 0;
    // No kind has this value, as kinds stay below materialTimes.
    uint32_t previous = UINT32_MAX;
    uint32_t sum = 0;
    for (size_t w = 0; w < words; ++w)
    {
        const uint32_t at = sum;
        sum += wordAt[w];
        wordAt[w] = at;
        // A word without keys is passed over before `previous` is set, so it never counts as a
        // change of material or texture.
        if (sum == at)
            continue;
        // The remainder drops the depth and leaves material and texture: the same pair at the next
        // depth is no change, and no part may begin there.
        const uint32_t kind = uint32_t(w % job->materialTimes);
        // With 1000 keys and 4 wanted parts, the second part begins at the first change at place
        // 250 or later. An order with few changes gets fewer parts than wanted.
        if (parts < wanted && (parts == 0 || (kind != previous && int64_t(at) * wanted >= n * parts)))
        {
            job->partStart[parts] = int32_t(at);
            job->partTotals[parts] = GenerationTotals{int32_t(at), int32_t(vertices), int32_t(indices)};
            // Dividing by textureTimes leaves the material. With 4 textures, kind 6 followed by 7
            // is one material (1) and the part goes on, while 7 followed by 8 is a new one.
            job->partContinues[parts] = parts > 0 && kind / job->textureTimes == previous / job->textureTimes;
            ++parts;
        }
        // Updated only after the test above, so a part's totals cover the words before it and not
        // its own first word.
        previous = kind;
        vertices += wordVertices[w];
        indices += wordIndices[w];
    }
    // Chunk c's first place of word w: the word's first place and the chunks' keys of it
    // before c.
    for (size_t c = 0; c < chunks; ++c)
    {
        // If word w starts at place 10 and chunks 0 and 1 have 3 and 2 keys of it, their counts
        // become 10 and 13, and wordAt[w] moves on to 15.
        uint32_t* counts = job->chunkWords.data() + c * words;
        for (size_t w = 0; w < words; ++w)
        {
            const uint32_t k = counts[w];
            counts[w] = wordAt[w];
            wordAt[w] += k;
        }
    }
    // The end of the last part. A single part is then reported as none, since one job generates
    // the whole order in that case.
    job->partStart[parts] = int32_t(n);
    job->partCount = parts > 1 ? parts : 0;
    if (job->partCount > 0)
    {
        // The list only grows, so entries past partCount may be left from an earlier batching.
        if (job->parts.size() < size_t(job->partCount))
            job->parts.resize(size_t(job->partCount));
        // Reserve may free and replace the area, so it has to run before the part jobs share the
        // slots.
        job->slots = job->slotArea.Reserve<DrawSlot>(size_t(n));
    }
}

void CanvasBatchJob::PlaceChunkKeys(void* data, unsigned c)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    if (!job->orderInChunks)
        return;
    const DepthBandSearch& search = *job->search;
    uint32_t* places = job->chunkWords.data() + size_t(c) * job->words;
    BatchKey* sorted = job->sortedKeys.data();
    // The chunks' places never meet, so they write side by side without locks. Each place is used
    // up as its key is written, so a chunk's keys can be placed only once after each PlaceChunks.
    for (int32_t i = search.chunkStart[c]; i < search.chunkStart[c + 1]; ++i)
        sorted[places[job->WordOf(i)]++] = job->keys[size_t(i)];
}
} // namespace UI
