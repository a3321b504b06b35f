#include "engine/modules/animation/runtime/Clip.h"
#include "tools/animation/AnimationFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace quorvin;
using namespace animationfixtures;

TEST(ClipTest, DenseFrames)
{
    memory::ChainedAllocator allocator(4096);
    Clip* clip = BuildDenseClip(allocator);
    ClipMemory* memory = CreateClipMemory(*clip, GetClipCurveCount(*clip), allocator);
    struct Case
    {
        float time;
        float first;
        float second;
    };
    const Case cases[] = {{1.0f / 60.0f, 0.5f, 15.0f}, {1.0f, 2.0f, 30.0f},  {-1.0f, 0.0f, 10.0f},
                          {1.0f / 30.0f, 1.0f, 20.0f}, {1e30f, 2.0f, 30.0f}, {-1e30f, 0.0f, 10.0f}};
    ClipOutput* output = CreateClipOutput(*clip, allocator);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(EvaluateClipCurve(*clip, c.time, *memory, 0), c.first, 1e-5f);
        EXPECT_NEAR(EvaluateClipCurve(*clip, c.time, *memory, 1), c.second, 1e-4f);
        EvaluateClip(*clip, c.time, *memory, *output);
        EXPECT_NEAR(output->m_Values[1], c.second, 1e-4f);
    }
}

TEST(ClipTest, StreamedSeekWalksForwardAndRestartsBackwards)
{
    memory::ChainedAllocator allocator(4096);
    Clip* clip = BuildStreamedClip(allocator);
    ASSERT_EQ(GetClipCurveCount(*clip), 4u);
    ClipMemory* memory = CreateClipMemory(*clip, 4, allocator);
    EXPECT_EQ(memory->m_ConstantCount, 1u);

    EXPECT_FLOAT_EQ(EvaluateClipCurve(*clip, 1.0f, *memory, 0), 1.0f);
    const int32_t offsetAtOne = memory->m_CachedOffset;
    // The same time again leaves the cache as it is.
    memory->m_Cache[1].d = 99.0f;
    EXPECT_FLOAT_EQ(EvaluateClipCurve(*clip, 1.0f, *memory, 1), 99.0f);
    EXPECT_EQ(memory->m_CachedOffset, offsetAtOne);
    // Backwards restarts from the first block; forwards again gives the same value.
    EXPECT_FLOAT_EQ(EvaluateClipCurve(*clip, 0.5f, *memory, 0), 0.5f);
    EXPECT_FLOAT_EQ(EvaluateClipCurve(*clip, 0.5f, *memory, 1), 7.0f);
    EXPECT_FLOAT_EQ(EvaluateClipCurve(*clip, 0.25f, *memory, 1), 5.0f);
    EXPECT_FLOAT_EQ(EvaluateClipCurve(*clip, 1.0f, *memory, 0), 1.0f);
    EXPECT_EQ(memory->m_CachedOffset, offsetAtOne);
    EXPECT_FLOAT_EQ(EvaluateClipCurve(*clip, 1.5f, *memory, 0), 2.0f);

    // The whole clip: streamed, then dense, then the constant; past every store reads 0.
    ClipOutput* output = CreateClipOutput(*clip, allocator);
    EvaluateClip(*clip, 0.75f, *memory, *output);
    EXPECT_FLOAT_EQ(output->m_Values[0], 0.75f);
    EXPECT_FLOAT_EQ(output->m_Values[1], 7.0f);
    EXPECT_FLOAT_EQ(output->m_Values[2], 4.0f);
    EXPECT_FLOAT_EQ(output->m_Values[3], 42.0f);
    EXPECT_FLOAT_EQ(EvaluateClipCurve(*clip, 0.0f, *memory, 3), 42.0f);
    EXPECT_FLOAT_EQ(EvaluateClipCurve(*clip, 0.0f, *memory, 4), 0.0f);

    // A stream without its closing block stops at its end.
    clip->m_StreamedClip.data.m_Count -= 2;
    ClipMemory* fresh = CreateClipMemory(*clip, 4, allocator);
    EXPECT_FLOAT_EQ(EvaluateClipCurve(*clip, 1e9f, *fresh, 1), 7.0f);
    EXPECT_EQ(fresh->m_CachedOffset, int32_t(clip->m_StreamedClip.data.size() * 4));

    memory::QuorvinAllocator heap(kMemAnimation);
    DestroyClipMemory(CreateClipMemory(*clip, 4, heap), heap);
    DestroyClipOutput(CreateClipOutput(*clip, heap), heap);
}

namespace
{
uint32_t WordOf(float value)
{
    uint32_t word;
    std::memcpy(&word, &value, 4);
    return word;
}

// Curves named unevenly: curve 0 in every block, 1 in the first only, 2 in every third, 3 in the
// first and the twentieth, 4 never, 5 twice in some blocks (the later entry wins); a closing
// block at +infinity.
Clip* BuildUnevenStreamedClip(memory::ChainedAllocator& allocator, uint32_t blockCount)
{
    std::vector<uint32_t> words;
    auto entry = [&words](uint32_t curve, float seed)
    {
        words.push_back(curve);
        for (int k = 0; k < 4; ++k)
            words.push_back(WordOf(seed + float(k)));
    };
    for (uint32_t b = 0; b < blockCount; ++b)
    {
        // Two blocks share each time: a seek to that time copies both.
        words.push_back(WordOf(float(b / 2) * 0.25f));
        const size_t countAt = words.size();
        words.push_back(0);
        const float seed = float(b) * 10.0f;
        entry(0, seed);
        if (b == 0)
            entry(1, seed + 1.0f);
        if (b % 3 == 0)
            entry(2, seed + 2.0f);
        if (b == 0 || b == 20)
            entry(3, seed + 3.0f);
        if (b % 7 == 2)
        {
            entry(5, seed + 5.0f);
            entry(5, seed + 6.0f);
        }
        words[countAt] = uint32_t((words.size() - countAt - 1) / 5);
    }
    words.push_back(WordOf(__builtin_inff()));
    words.push_back(0);
    Clip* clip = memory::New<Clip>(allocator);
    uint32_t* data = memory::NewArray<uint32_t>(allocator, words.size());
    std::memcpy(data, words.data(), words.size() * 4);
    clip->m_StreamedClip.data.Set(data, uint32_t(words.size()));
    clip->m_StreamedClip.curveCount = 6;
    return clip;
}

void ExpectSameSeek(const ClipMemory& indexed, const ClipMemory& walked)
{
    EXPECT_EQ(indexed.m_CachedOffset, walked.m_CachedOffset);
    EXPECT_EQ(WordOf(indexed.m_CachedTime), WordOf(walked.m_CachedTime));
    EXPECT_EQ(std::memcmp(indexed.m_Cache.Get(), walked.m_Cache.Get(), 6 * sizeof(StreamedCacheRecord)), 0);
}
} // namespace

// The block index changes what a seek reads, never what it leaves: against a memory without its
// index (every block walked), the cache, offset and time agree after each seek of a run forward,
// backward, to the same time, past the end, to -infinity and to a time that is not a number.
TEST(ClipTest, IndexedSeekLeavesTheCacheAsTheWalk)
{
    memory::ChainedAllocator allocator(1 << 16);
    Clip* clip = BuildUnevenStreamedClip(allocator, 48);
    ClipMemory* indexed = CreateClipMemory(*clip, 6, allocator);
    ClipMemory* walked = CreateClipMemory(*clip, 6, allocator);
    ASSERT_EQ(indexed->m_BlockCount, 49u);
    walked->m_BlockCount = 0;

    std::vector<float> times = {0.0f, 0.0f, 0.1f, 0.25f, 2.0f, 1.0f, 5.9f, 6.0f, 100.0f, -__builtin_inff(),
                                3.0f, std::nanf(""), 2.5f, 4.75f, __builtin_inff(), 0.5f};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> quarter(-4, 100);
    for (int i = 0; i < 300; ++i)
        times.push_back(float(quarter(random)) * 0.0625f);
    for (float time : times)
    {
        SCOPED_TRACE(time);
        SeekStreamedClip(*clip, *indexed, time);
        SeekStreamedClip(*clip, *walked, time);
        ExpectSameSeek(*indexed, *walked);
    }

    // The index belongs to the data it was built for: the stream cut short is walked to its end.
    clip->m_StreamedClip.data.m_Count -= 2;
    SeekStreamedClip(*clip, *indexed, 1e9f);
    EXPECT_EQ(indexed->m_CachedOffset, int32_t(clip->m_StreamedClip.data.size() * 4));

    // A stream whose block times fall back is walked block by block.
    clip->m_StreamedClip.data[0] = WordOf(1.0f);
    ClipMemory* unordered = CreateClipMemory(*clip, 6, allocator);
    EXPECT_EQ(unordered->m_BlockCount, 0u);
}

// The whole-clip pass takes the streamed curves four at a time; each value must be the one the
// curve gives alone, to the bit, for every count around the groups of four (a last group of 1-3
// curves, none) and for segments where the time lies before, at and after the segment start.
TEST(ClipTest, WholeClipStreamedValuesAreEachCurvesOwnToTheBit)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coefficient(-1e3f, 1e3f);
    std::uniform_real_distribution<float> start(-2.0f, 2.0f);
    const float tiny = 1e-40f; // a denormal coefficient
    for (uint32_t count = 1; count <= 11; ++count)
    {
        SCOPED_TRACE(count);
        memory::ChainedAllocator allocator(8192);
        Clip* clip = memory::New<Clip>(allocator);
        clip->m_StreamedClip.curveCount = count;
        ClipMemory* memory = CreateClipMemory(*clip, count, allocator);
        ASSERT_EQ(memory->m_StreamedCount, count);
        const float time = 0.37f;
        for (uint32_t i = 0; i < count; ++i)
        {
            StreamedCacheRecord& r = memory->m_Cache[i];
            r = {i % 3 == 0 ? time : start(random), coefficient(random), i == 2 ? tiny : coefficient(random),
                 coefficient(random), coefficient(random)};
        }
        memory->m_CachedTime = time; // the seek leaves these records as they are
        ClipOutput* output = CreateClipOutput(*clip, allocator);
        ASSERT_EQ(output->m_Count, count);
        EvaluateClip(*clip, time, *memory, *output);
        for (uint32_t i = 0; i < count; ++i)
        {
            const float alone = EvaluateClipCurve(*clip, time, *memory, i);
            EXPECT_EQ(0, std::memcmp(&output->m_Values[i], &alone, sizeof(float))) << "curve " << i;
        }
    }
}
