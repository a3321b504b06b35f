#include "engine/modules/animation/runtime/Clip.h"

#include <cstddef>
#include <cstring>
#include <xmmintrin.h>

namespace quorvin
{

void StreamedClip::Transfer(ConstantTransfer& t)
{
    TransferArray(t, "data", data);
    TransferUInt32(t, "curveCount", curveCount);
}

void DenseClip::Transfer(ConstantTransfer& t)
{
    TransferInt32(t, "m_FrameCount", m_FrameCount);
    TransferUInt32(t, "m_CurveCount", m_CurveCount);
    TransferFloat(t, "m_SampleRate", m_SampleRate);
    TransferFloat(t, "m_BeginTime", m_BeginTime);
    TransferArray(t, "m_SampleArray", m_SampleArray);
}

void ConstantClip::Transfer(ConstantTransfer& t)
{
    TransferArray(t, "data", data);
}

void Clip::Transfer(ConstantTransfer& t)
{
    TransferRecord(t, "m_StreamedClip", m_StreamedClip);
    TransferRecord(t, "m_DenseClip", m_DenseClip);
    TransferRecord(t, "m_ConstantClip", m_ConstantClip);
    TransferPointer(t, "m_Binding", m_Binding);
}

namespace
{
constexpr uint32_t kBlockWords = 2;
constexpr uint32_t kEntryWords = 5;

float WordAsFloat(uint32_t word)
{
    float value;
    std::memcpy(&value, &word, 4);
    return value;
}
} // namespace

const char* FindBadIndex(const Clip& clip)
{
    const StreamedClip& streamed = clip.m_StreamedClip;
    const uint64_t words = streamed.data.size();
    // The curve count sizes each clip instance's cache and output: every streamed curve has at
    // least one key entry in the data, so more curves than entries cannot fit.
    if (streamed.curveCount > words / kEntryWords)
        return "curveCount";
    uint64_t at = 0;
    while (at < words)
    {
        if (words - at < kBlockWords)
            return "data";
        const uint64_t entries = streamed.data[at + 1];
        if ((words - at - kBlockWords) / kEntryWords < entries)
            return "data";
        for (uint64_t e = 0; e < entries; ++e)
        {
            if (streamed.data[at + kBlockWords + e * kEntryWords] >= streamed.curveCount)
                return "curveCount";
        }
        at += kBlockWords + entries * kEntryWords;
    }
    const DenseClip& dense = clip.m_DenseClip;
    if (dense.m_FrameCount < 0 || (dense.m_CurveCount != 0 && dense.m_FrameCount == 0) ||
        uint64_t(dense.m_FrameCount) * dense.m_CurveCount != dense.m_SampleArray.size())
        return "m_SampleArray";
    return nullptr;
}

namespace
{
// The last block (counting from 1; 0 none) that names a curve, kept in the curve's cache record
// while the index is built (the records are zero again afterwards).
uint32_t LastNaming(const StreamedCacheRecord& record)
{
    uint32_t block;
    std::memcpy(&block, &record.time, 4);
    return block;
}

void SetLastNaming(StreamedCacheRecord& record, uint32_t block)
{
    std::memcpy(&record.time, &block, 4);
}

// Indexes the blocks the seek's walk reaches, with the walk's own bounds; leaves the index empty
// when a block time does not ascend (or is not a number), as the walk then stops at blocks a
// search by time would pass.
void IndexStreamedBlocks(const Clip& clip, ClipMemory& memory, memory::Allocator& allocator)
{
    const uint32_t* words = clip.m_StreamedClip.data.data();
    const uint64_t wordCount = clip.m_StreamedClip.data.size();
    const uint32_t curves = memory.m_StreamedCount;
    // Offsets are kept in bytes as 32-bit signed values.
    if (curves == 0 || words == nullptr || wordCount > uint64_t(INT32_MAX) / 4)
        return;
    uint64_t blockCount = 0;
    uint64_t at = 0;
    float previous = -__builtin_inff();
    while (wordCount - at >= kBlockWords)
    {
        const float time = WordAsFloat(words[at]);
        const uint64_t entries = words[at + 1];
        if ((wordCount - at - kBlockWords) / kEntryWords < entries)
            break;
        if (!(time >= previous))
            return;
        previous = time;
        ++blockCount;
        at += kBlockWords + entries * kEntryWords;
    }
    StreamedBlockIndex* blocks = memory::NewArray<StreamedBlockIndex>(allocator, blockCount);
    if (blocks == nullptr)
        return;
    StreamedCacheRecord* cache = memory.m_Cache.Get();
    // (first, entry): the first entry, in stream order, whose curve no later block (up to the
    // current one) names again; every block before `first` is named again in full.
    uint32_t first = 0;
    uint64_t entry = 0;
    at = 0;
    for (uint32_t b = 0; b < blockCount; ++b)
    {
        const uint64_t entries = words[at + 1];
        blocks[b].time = WordAsFloat(words[at]);
        blocks[b].offset = uint32_t(at);
        for (uint64_t e = 0; e < entries; ++e)
        {
            const uint32_t curve = words[at + kBlockWords + e * kEntryWords];
            if (curve < curves)
                SetLastNaming(cache[curve], b + 1);
        }
        at += kBlockWords + entries * kEntryWords;
        // A curve's last naming only moves forward, so an entry passed stays passed.
        while (first < b)
        {
            const uint32_t* block = words + blocks[first].offset;
            const uint64_t count = block[1];
            for (; entry < count; ++entry)
            {
                const uint32_t curve = block[kBlockWords + entry * kEntryWords];
                if (curve < curves && LastNaming(cache[curve]) == first + 1)
                    break;
            }
            if (entry < count)
                break;
            ++first;
            entry = 0;
        }
        blocks[b].rebuildFrom = first;
    }
    for (uint32_t c = 0; c < curves; ++c)
        cache[c] = StreamedCacheRecord{};
    memory.m_Blocks.Set(blocks);
    memory.m_BlockCount = uint32_t(blockCount);
    memory.m_BlockEnd = uint32_t(at);
    memory.m_CachedBlock = 0;
    memory.m_IndexedWords = words;
    memory.m_IndexedWordCount = uint32_t(wordCount);
}
} // namespace

uint32_t GetClipCurveCount(const Clip& clip)
{
    return clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount + clip.m_ConstantClip.data.size();
}

ClipMemory* CreateClipMemory(const Clip& clip, uint32_t totalCurveCount, memory::Allocator& allocator)
{
    ClipMemory* memory = memory::New<ClipMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    const uint32_t streamed = clip.m_StreamedClip.curveCount;
    memory->m_StreamedCount = streamed;
    memory->m_Cache.Set(memory::NewArray<StreamedCacheRecord>(allocator, streamed));
    if (memory->m_Cache.IsNull())
        memory->m_StreamedCount = 0;
    IndexStreamedBlocks(clip, *memory, allocator);
    const uint64_t others = uint64_t(streamed) + clip.m_DenseClip.m_CurveCount;
    const uint32_t constants = totalCurveCount > others ? uint32_t(totalCurveCount - others) : 0;
    const uint32_t stored = clip.m_ConstantClip.data.size();
    memory->m_ConstantCount = constants < stored ? constants : stored;
    return memory;
}

void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    if (!memory->m_Cache.IsNull())
        allocator.Deallocate(memory->m_Cache.Get());
    if (!memory->m_Blocks.IsNull())
        allocator.Deallocate(memory->m_Blocks.Get());
    allocator.Deallocate(memory);
}

ClipOutput* CreateClipOutput(const Clip& clip, memory::Allocator& allocator)
{
    return CreateClipOutput(GetClipCurveCount(clip), allocator);
}

ClipOutput* CreateClipOutput(uint32_t count, memory::Allocator& allocator)
{
    ClipOutput* output = memory::New<ClipOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    output->m_Values.Set(memory::NewArray<float>(allocator, count));
    output->m_Count = output->m_Values.IsNull() ? 0 : count;
    return output;
}

void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    if (!output->m_Values.IsNull())
        allocator.Deallocate(output->m_Values.Get());
    allocator.Deallocate(output);
}

namespace
{
void CopyEntry(StreamedCacheRecord& record, float blockTime, const uint32_t* entry)
{
    // The four coefficients move as one 16-byte block: the walk is bound by its stores.
    record.time = blockTime;
    std::memcpy(reinterpret_cast<unsigned char*>(&record) + offsetof(StreamedCacheRecord, a), entry + 1,
                4 * sizeof(float));
}

// The index's number of the block at word offset `at`, or false when no indexed block starts
// there.
bool FindBlockAt(const ClipMemory& memory, const StreamedBlockIndex* blocks, uint64_t at, uint32_t& found)
{
    const uint32_t n = memory.m_BlockCount;
    const uint32_t hint = memory.m_CachedBlock;
    if (hint < n ? blocks[hint].offset == at : (hint == n && at == memory.m_BlockEnd))
    {
        found = hint;
        return true;
    }
    if (at == memory.m_BlockEnd)
    {
        found = n;
        return true;
    }
    uint32_t low = 0;
    uint32_t high = n;
    while (low < high)
    {
        const uint32_t middle = low + (high - low) / 2;
        if (blocks[middle].offset < at)
            low = middle + 1;
        else
            high = middle;
    }
    found = low;
    return low < n && blocks[low].offset == at;
}

// The seek over the index: the blocks from `start` (the first one not copied yet) whose time is
// at most `time` are the ones the walk would copy; of them only those from the last block's
// `rebuildFrom` on can leave a segment in the cache.
void SeekIndexed(const Clip& clip, ClipMemory& memory, uint32_t start, float time)
{
    const StreamedBlockIndex* blocks = memory.m_Blocks.Get();
    const uint32_t n = memory.m_BlockCount;
    // The first block from `start` whose time is above `time` (or every block's, for a time that
    // is not a number): widening steps first, since playing forward passes few blocks.
    uint32_t low = start;
    uint32_t high = start;
    for (uint32_t step = 1; high < n && blocks[high].time <= time; step *= 2)
    {
        low = high + 1;
        high = step < n - high ? high + step : n;
    }
    while (low < high)
    {
        const uint32_t middle = low + (high - low) / 2;
        if (blocks[middle].time <= time)
            low = middle + 1;
        else
            high = middle;
    }
    const uint32_t end = low;
    if (end > start)
    {
        const uint32_t* words = clip.m_StreamedClip.data.data();
        StreamedCacheRecord* cache = memory.m_Cache.Get();
        const uint32_t streamed = memory.m_StreamedCount;
        const uint32_t rebuild = blocks[end - 1].rebuildFrom;
        for (uint32_t b = rebuild > start ? rebuild : start; b < end; ++b)
        {
            const uint32_t* block = words + blocks[b].offset;
            const float blockTime = blocks[b].time;
            const uint32_t entries = block[1];
            const uint32_t* entry = block + kBlockWords;
            for (uint32_t e = 0; e < entries; ++e, entry += kEntryWords)
            {
                if (entry[0] < streamed)
                    CopyEntry(cache[entry[0]], blockTime, entry);
            }
        }
    }
    memory.m_CachedTime = time;
    memory.m_CachedBlock = end;
    memory.m_CachedOffset = int32_t((end < n ? blocks[end].offset : memory.m_BlockEnd) * 4);
}
} // namespace

void SeekStreamedClip(const Clip& clip, ClipMemory& memory, float time)
{
    if (time == memory.m_CachedTime)
        return;
    if (time < memory.m_CachedTime)
    {
        memory.m_CachedTime = -__builtin_inff();
        memory.m_CachedOffset = 0;
        memory.m_CachedBlock = 0;
    }
    const uint32_t* words = clip.m_StreamedClip.data.data();
    const uint64_t wordCount = clip.m_StreamedClip.data.size();
    uint32_t start = 0;
    if (memory.m_BlockCount != 0 && words == memory.m_IndexedWords && wordCount == memory.m_IndexedWordCount &&
        FindBlockAt(memory, memory.m_Blocks.Get(), uint64_t(uint32_t(memory.m_CachedOffset)) / 4, start))
    {
        SeekIndexed(clip, memory, start, time);
        return;
    }
    StreamedCacheRecord* cache = memory.m_Cache.Get();
    uint64_t at = uint64_t(memory.m_CachedOffset) / 4;
    // The stream normally ends with a block past every sampled time; its end stops the walk too.
    while (at <= wordCount && wordCount - at >= kBlockWords)
    {
        const float blockTime = WordAsFloat(words[at]);
        if (!(blockTime <= time))
            break;
        const uint64_t entries = words[at + 1];
        if ((wordCount - at - kBlockWords) / kEntryWords < entries)
            break;
        const uint32_t* entry = words + at + kBlockWords;
        for (uint64_t e = 0; e < entries; ++e, entry += kEntryWords)
        {
            const uint32_t curve = entry[0];
            if (curve < memory.m_StreamedCount)
                CopyEntry(cache[curve], blockTime, entry);
        }
        at += kBlockWords + entries * kEntryWords;
    }
    memory.m_CachedTime = time;
    memory.m_CachedOffset = int32_t(at * 4);
}

namespace
{
float StreamedValue(const StreamedCacheRecord& record, float time)
{
    const float u = time - record.time;
    return ((record.a * u + record.b) * u + record.c) * u + record.d;
}

static_assert(sizeof(StreamedCacheRecord) == 5 * sizeof(float), "cache records are five packed floats");

// The streamed values of `count` curves, four at a time: the records of four curves are twenty
// floats in a row, read as four overlapping rows (time, a, b, c) turned into columns, and the
// four d values. Each lane does the operations of StreamedValue in its order (no fused
// multiply-add), so every value is the one the curve alone gives.
void StreamedValues(const StreamedCacheRecord* cache, uint32_t count, float time, float* values)
{
    const __m128 t = _mm_set1_ps(time);
    uint32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const float* p = &cache[i].time;
        __m128 s = _mm_loadu_ps(p);
        __m128 a = _mm_loadu_ps(p + 5);
        __m128 b = _mm_loadu_ps(p + 10);
        __m128 c = _mm_loadu_ps(p + 15);
        _MM_TRANSPOSE4_PS(s, a, b, c);
        const __m128 d = _mm_setr_ps(p[4], p[9], p[14], p[19]);
        const __m128 u = _mm_sub_ps(t, s);
        __m128 v = _mm_add_ps(_mm_mul_ps(a, u), b);
        v = _mm_add_ps(_mm_mul_ps(v, u), c);
        v = _mm_add_ps(_mm_mul_ps(v, u), d);
        _mm_storeu_ps(values + i, v);
    }
    for (; i < count; ++i)
        values[i] = StreamedValue(cache[i], time);
}

// Frames A and B and the fraction between them (the fraction keeps the sign of the frame
// position, toward-zero whole part).
struct DenseFrames
{
    uint32_t a;
    uint32_t b;
    float r;
};

DenseFrames FindDenseFrames(const DenseClip& dense, float time)
{
    float f = (time - dense.m_BeginTime) * dense.m_SampleRate;
    const int32_t last = dense.m_FrameCount - 1;
    // Positions beyond either end give the first or last frame whatever their size; clamping
    // them first keeps the whole part in range (a position that is not a number gives frame 0).
    if (!(f > -2.0f))
        f = -2.0f;
    if (f > float(last) + 2.0f)
        f = float(last) + 2.0f;
    const int32_t w = int32_t(f);
    const float r = f - float(w);
    auto clamp = [last](int32_t frame) { return frame < 0 ? 0 : (frame > last ? last : frame); };
    return DenseFrames{uint32_t(clamp(w)), uint32_t(w < 0 ? 0 : clamp(w + 1)), r};
}

float DenseValue(const DenseClip& dense, const DenseFrames& frames, uint32_t curve)
{
    const float* samples = dense.m_SampleArray.data();
    const float a = samples[size_t(frames.a) * dense.m_CurveCount + curve];
    const float b = samples[size_t(frames.b) * dense.m_CurveCount + curve];
    return a + frames.r * (b - a);
}
} // namespace

void EvaluateClip(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output)
{
    float* values = output.m_Values.Get();
    uint32_t at = 0;
    const uint32_t streamed = memory.m_StreamedCount;
    if (streamed != 0)
    {
        SeekStreamedClip(clip, memory, time);
        const StreamedCacheRecord* cache = memory.m_Cache.Get();
        const uint32_t n = streamed < output.m_Count ? streamed : output.m_Count;
        StreamedValues(cache, n, time, values);
        at = n;
    }
    const DenseClip& dense = clip.m_DenseClip;
    if (dense.m_CurveCount != 0 && dense.m_FrameCount > 0)
    {
        const DenseFrames frames = FindDenseFrames(dense, time);
        for (uint32_t k = 0; k < dense.m_CurveCount && at < output.m_Count; ++k)
            values[at++] = DenseValue(dense, frames, k);
    }
    for (uint32_t k = 0; k < memory.m_ConstantCount && at < output.m_Count; ++k)
        values[at++] = clip.m_ConstantClip.data[k];
}

float EvaluateClipCurve(const Clip& clip, float time, ClipMemory& memory, uint32_t curveIndex)
{
    if (curveIndex < memory.m_StreamedCount)
    {
        SeekStreamedClip(clip, memory, time);
        return StreamedValue(memory.m_Cache[curveIndex], time);
    }
    const uint32_t j = curveIndex - clip.m_StreamedClip.curveCount;
    if (curveIndex < clip.m_StreamedClip.curveCount)
        return 0.0f;
    const DenseClip& dense = clip.m_DenseClip;
    if (j < dense.m_CurveCount)
        return dense.m_FrameCount > 0 ? DenseValue(dense, FindDenseFrames(dense, time), j) : 0.0f;
    const uint32_t k = j - dense.m_CurveCount;
    return k < memory.m_ConstantCount ? clip.m_ConstantClip.data[k] : 0.0f;
}

} // namespace quorvin
