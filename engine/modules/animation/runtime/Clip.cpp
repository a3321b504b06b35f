#include "engine/modules/animation/runtime/Clip.h"

#include <cstddef>
#include <cstring>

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

void SeekStreamedClip(const Clip& clip, ClipMemory& memory, float time)
{
    if (time == memory.m_CachedTime)
        return;
    if (time < memory.m_CachedTime)
    {
        memory.m_CachedTime = -__builtin_inff();
        memory.m_CachedOffset = 0;
    }
    const uint32_t* words = clip.m_StreamedClip.data.data();
    const uint64_t wordCount = clip.m_StreamedClip.data.size();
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
            if (curve >= memory.m_StreamedCount)
                continue;
            // The four coefficients move as one 16-byte block: the walk is bound by its stores.
            StreamedCacheRecord& record = cache[curve];
            record.time = blockTime;
            std::memcpy(reinterpret_cast<unsigned char*>(&record) + offsetof(StreamedCacheRecord, a), entry + 1,
                        4 * sizeof(float));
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
        for (uint32_t i = 0; i < streamed && at < output.m_Count; ++i)
            values[at++] = StreamedValue(cache[i], time);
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
