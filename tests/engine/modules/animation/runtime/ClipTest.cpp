#include "engine/modules/animation/runtime/Clip.h"
#include "tools/animation/AnimationFixtures.h"

#include <gtest/gtest.h>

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
