// `Clip`: the curve stores of a compiled animation clip (streamed cubic segments, dense sampled
// frames, constants), read in place, and its sampling. Curve indices run through the streamed
// curves, then the dense ones, then the constants. A `ClipMemory` (one per clip instance, never
// shared) caches the position in the streamed data, so sampling at increasing times walks the
// stream forward; a time below the cached one restarts from the first block. Sampling allocates
// nothing; one thread per clip memory.
//
// Streamed data: key blocks in ascending time, each a float time, a uint32 entry count n and n
// entries of (uint32 curve index, cubic coefficients a, b, c, d) that start that curve's segment:
// value(t) = ((a·u + b)·u + c)·u + d with u = t − the block time.
#pragma once

#include "engine/modules/animation/runtime/ConstantTransfer.h"
#include "engine/modules/animation/runtime/ValueArray.h"

#include <cstdint>

namespace quorvin
{

struct StreamedClip
{
    BlobArray<uint32_t> data;
    uint32_t curveCount = 0;

    static constexpr const char* kTypeName = "StreamedClip";
    void Transfer(ConstantTransfer& t);
};

struct DenseClip
{
    int32_t m_FrameCount = 0;
    uint32_t m_CurveCount = 0;
    float m_SampleRate = 0.0f;
    float m_BeginTime = 0.0f;
    BlobArray<float> m_SampleArray;

    static constexpr const char* kTypeName = "DenseClip";
    void Transfer(ConstantTransfer& t);
};

struct ConstantClip
{
    BlobArray<float> data;

    static constexpr const char* kTypeName = "ConstantClip";
    void Transfer(ConstantTransfer& t);
};

struct Clip
{
    StreamedClip m_StreamedClip;
    DenseClip m_DenseClip;
    ConstantClip m_ConstantClip;
    OffsetPtr<ValueArrayConstant> m_Binding;

    static constexpr const char* kTypeName = "Clip";
    void Transfer(ConstantTransfer& t);
};

// Null when the streamed blocks end exactly at the data's end and name only streamed curves, the
// data holds at least one key entry per streamed curve, and the dense samples are frame count ×
// curve count; else the field that fails.
const char* FindBadIndex(const Clip& clip);

struct StreamedCacheRecord
{
    float time = 0.0f;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
};

// One key block of the streamed data, as `CreateClipMemory` indexed it.
struct StreamedBlockIndex
{
    float time = 0.0f;
    // The block's word offset in the data.
    uint32_t offset = 0;
    // A block from which on every curve named up to this block is named again by this block at
    // the latest: replaying the blocks from there to this one leaves the cache as replaying them
    // all from the first block does.
    uint32_t rebuildFrom = 0;
};

struct ClipMemory
{
    OffsetPtr<StreamedCacheRecord> m_Cache;
    uint32_t m_StreamedCount = 0;
    float m_CachedTime = -__builtin_inff();
    int32_t m_CachedOffset = 0;
    uint32_t m_ConstantCount = 0;

    // The index of the key blocks, so that a seek finds its block by its time and copies each
    // curve's segment from the last blocks that name it instead of every block passed (the cache
    // ends the same). Built at creation for the clip's data; empty (the seek walks every block)
    // when the block times do not ascend, or when the memory for it was refused.
    OffsetPtr<StreamedBlockIndex> m_Blocks;
    uint32_t m_BlockCount = 0;
    // The word offset where the indexed blocks end (the walk stops there too).
    uint32_t m_BlockEnd = 0;
    // The block at the cached offset, as the last indexed seek left it (checked before use).
    uint32_t m_CachedBlock = 0;
    // The data the index was built for: another clip's, or this one changed in size, is walked.
    uint32_t m_IndexedWordCount = 0;
    const uint32_t* m_IndexedWords = nullptr;
};

struct ClipOutput
{
    OffsetPtr<float> m_Values;
    uint32_t m_Count = 0;
};

uint32_t GetClipCurveCount(const Clip& clip);

// The constant count is the total minus the streamed and dense counts (never more than the
// constants stored).
ClipMemory* CreateClipMemory(const Clip& clip, uint32_t totalCurveCount, memory::Allocator& allocator);
void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator);
ClipOutput* CreateClipOutput(const Clip& clip, memory::Allocator& allocator);
// `count` zeroed values (none for 0).
ClipOutput* CreateClipOutput(uint32_t count, memory::Allocator& allocator);
void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator);

// Walks the streamed blocks up to `time` into the cache.
void SeekStreamedClip(const Clip& clip, ClipMemory& memory, float time);
void EvaluateClip(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output);
// One curve's value; an index past every store reads 0.
float EvaluateClipCurve(const Clip& clip, float time, ClipMemory& memory, uint32_t curveIndex);

} // namespace quorvin
