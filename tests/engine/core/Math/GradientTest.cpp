/*
 * Checks gradients from their default state through repair after reading to baking. A gradient
 * keeps colour and alpha keys in the same slots, rgb for one list and a for the other, but each
 * list has its own times and count. Baking merges the two time lists into one sorted list without
 * repeats and gives each entry an interpolated colour and a factor for the span before it. Times
 * are 16-bit, with 65535 standing for 1.
 */
#include "engine/core/Math/Gradient.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Clears the result first, so that entries BakeGradient does not write hold zero and not leftover
// stack contents.
BakedGradient Bake(const GradientNEW& gradient)
{
    BakedGradient baked;
    std::memset(&baked, 0, sizeof(baked));
    BakeGradient(gradient, baked);
    return baked;
}

ColorRGBA32 BakedColor(const BakedGradient& baked, int i)
{
    return ColorRGBA32::FromUInt32(baked.colors[i]);
}
} // namespace

TEST(Gradient, NewGradientHasTwoWhiteKeysAtBothEnds)
{
    const GradientNEW gradient;
    EXPECT_EQ(gradient.m_NumColorKeys, 2);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);
    for (int i = 0; i < GradientNEW::kMaxKeys; ++i)
    {
        // Slots past the count are zero in the keys and in both time lists.
        EXPECT_EQ(gradient.m_Keys[i], i < 2 ? ColorRGBA32(255, 255, 255, 255) : ColorRGBA32(0, 0, 0, 0)) << i;
        EXPECT_EQ(gradient.m_ColorTimes[i], i == 1 ? 65535 : 0) << i;
        EXPECT_EQ(gradient.m_AlphaTimes[i], i == 1 ? 65535 : 0) << i;
    }
}

TEST(Gradient, RepairAfterReadRestoresTwoKeysPerList)
{
    GradientNEW gradient;
    gradient.m_Keys[0] = ColorRGBA32(255, 0, 0, 128);
    gradient.m_Keys[1] = ColorRGBA32(10, 20, 30, 40);
    gradient.m_ColorTimes[0] = 500;
    gradient.m_ColorTimes[1] = 600;
    gradient.m_AlphaTimes[0] = 700;
    gradient.m_AlphaTimes[1] = 800;

    // One colour key is too few and three alpha keys are enough, so only the colour side may
    // change.
    gradient.m_NumColorKeys = 1;
    gradient.m_NumAlphaKeys = 3;
    gradient.RepairAfterRead();
    EXPECT_EQ(gradient.m_NumColorKeys, 2);
    // The rgb of slot 0 is copied to slot 1, but the 40 there belongs to the alpha list and must
    // survive.
    EXPECT_EQ(gradient.m_Keys[1], ColorRGBA32(255, 0, 0, 40));
    EXPECT_EQ(gradient.m_ColorTimes[0], 0);
    EXPECT_EQ(gradient.m_ColorTimes[1], 65535);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 3);
    EXPECT_EQ(gradient.m_AlphaTimes[0], 700); // an alpha list of three keys is left alone

    gradient.m_NumAlphaKeys = 0;
    gradient.RepairAfterRead();
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);
    // Now the alpha list is repaired in the same way: slot 1 takes the 128 of slot 0 and keeps its
    // rgb.
    EXPECT_EQ(gradient.m_Keys[1], ColorRGBA32(255, 0, 0, 128));
    EXPECT_EQ(gradient.m_AlphaTimes[0], 0);
    EXPECT_EQ(gradient.m_AlphaTimes[1], 65535);

    // Counts above the eight slots are cut to eight, or later loops over the keys would run past
    // the arrays.
    gradient.m_NumColorKeys = 200;
    gradient.m_NumAlphaKeys = 9;
    gradient.RepairAfterRead();
    EXPECT_EQ(gradient.m_NumColorKeys, 8);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 8);
}

TEST(Gradient, BakingTheDefaultGradient)
{
    const BakedGradient baked = Bake(GradientNEW());
    ASSERT_EQ(baked.count, 2u);
    EXPECT_EQ(baked.times[0], 0u);
    EXPECT_EQ(baked.times[1], 65535u);
    EXPECT_EQ(baked.colors[0], 0xFFFFFFFFu);
    EXPECT_EQ(baked.colors[1], 0xFFFFFFFFu);
    // The factor is 2^24 divided by the distance to the previous time, plus 1: 16777216 / 65535 is
    // 256 in whole numbers, so 257.
    EXPECT_EQ(baked.inverseSpans[1], 0x1000000u / 65535u + 1u);
    EXPECT_EQ(baked.inverseSpans[1], 257u);
}

TEST(Gradient, BakedEntriesInterpolateColourAndAlphaKeysSeparately)
{
    // Colour keys: black at 0 to (255, 128, 0) at 1. Alpha keys: 0 at 0, 255 at 0.25, 255 at 1.
    GradientNEW gradient;
    gradient.m_Keys[0] = ColorRGBA32(0, 0, 0, 0);
    gradient.m_Keys[1] = ColorRGBA32(255, 128, 0, 255);
    // With two colour keys in use, only the alpha of this slot counts; the 9s must not appear in
    // any baked entry.
    gradient.m_Keys[2] = ColorRGBA32(9, 9, 9, 255);
    gradient.m_NumAlphaKeys = 3;
    gradient.m_AlphaTimes[1] = 16384;
    gradient.m_AlphaTimes[2] = 65535;

    const BakedGradient baked = Bake(gradient);
    // 0 and 65535 appear in both lists and are baked once.
    ASSERT_EQ(baked.count, 3u);
    const uint32_t times[] = {0, 16384, 65535};
    // At 16384 the colour is a quarter of the way: 255 gives 63.75, cut to 63, and 128 gives 32.
    // Alpha has its own key there and is already 255.
    const ColorRGBA32 colors[] = {ColorRGBA32(0, 0, 0, 0), ColorRGBA32(63, 32, 0, 255), ColorRGBA32(255, 128, 0, 255)};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(baked.times[i], times[i]) << i;
        EXPECT_EQ(BakedColor(baked, i), colors[i]) << i;
    }
    // 16777216 / 16384 + 1 = 1025. The last span is 65535 − 16384 = 49151.
    EXPECT_EQ(baked.inverseSpans[1], 1025u);
    EXPECT_EQ(baked.inverseSpans[2], 0x1000000u / 49151u + 1u);
}

TEST(Gradient, FallingChannelsWrapThroughTheFixedPointArithmetic)
{
    // White to black by the middle; alpha 255 to 0 over the whole range.
    GradientNEW gradient;
    gradient.m_Keys[0] = ColorRGBA32(255, 255, 255, 255);
    gradient.m_Keys[1] = ColorRGBA32(0, 0, 0, 0);
    gradient.m_Keys[2] = ColorRGBA32(0, 0, 0, 0);
    gradient.m_NumColorKeys = 3;
    gradient.m_ColorTimes[1] = 32768;
    gradient.m_ColorTimes[2] = 65535;

    const BakedGradient baked = Bake(gradient);
    ASSERT_EQ(baked.count, 3u);
    EXPECT_EQ(baked.times[1], 32768u);
    EXPECT_EQ(BakedColor(baked, 0), ColorRGBA32(255, 255, 255, 255));
    // Alpha falls from 255 to 0, so its difference is negative. At 32768, just past the middle, it
    // is about 127.498, cut to 127, while the colour has already reached black at its own key.
    EXPECT_EQ(BakedColor(baked, 1), ColorRGBA32(0, 0, 0, 127));
    EXPECT_EQ(BakedColor(baked, 2), ColorRGBA32(0, 0, 0, 0));
}

TEST(Gradient, FewerThanTwoKeysAndCountsAboveEight)
{
    // One colour key: white colours, the alpha keys still apply.
    GradientNEW oneColor;
    oneColor.m_NumColorKeys = 1;
    oneColor.m_Keys[0] = ColorRGBA32(10, 20, 30, 0);
    oneColor.m_Keys[1] = ColorRGBA32(10, 20, 30, 100);
    BakedGradient baked = Bake(oneColor);
    ASSERT_EQ(baked.count, 2u);
    // The rgb (10, 20, 30) is ignored because a single colour key cannot be interpolated, while
    // alpha still runs from 0 to 100.
    EXPECT_EQ(BakedColor(baked, 0), ColorRGBA32(255, 255, 255, 0));
    EXPECT_EQ(BakedColor(baked, 1), ColorRGBA32(255, 255, 255, 100));

    GradientNEW none;
    none.m_NumColorKeys = 0;
    none.m_NumAlphaKeys = 0;
    // With no keys in either list there is nothing to bake, and the count is 0.
    EXPECT_EQ(Bake(none).count, 0u);

    // Counts read from data beyond the eight slots are taken as eight.
    GradientNEW many;
    // Colour times are 0, 1000 and so on, alpha times lie 500 later. No two are equal, so all 16
    // remain and the merged list must alternate between the lists in steps of 500.
    for (int i = 0; i < GradientNEW::kMaxKeys; ++i)
    {
        many.m_ColorTimes[i] = static_cast<uint16_t>(i * 1000);
        many.m_AlphaTimes[i] = static_cast<uint16_t>(i * 1000 + 500);
    }
    many.m_NumColorKeys = 255;
    many.m_NumAlphaKeys = 255;
    baked = Bake(many);
    ASSERT_EQ(baked.count, 16u);
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(baked.times[i], i * 500) << i;
}
