/*
 * Checks the packed form of a rotation curve: key times as deltas, rotations and slopes as
 * bit-packed streams, plus the path and infinity modes. Curve builds a source, EncodeRotationCurve
 * packs it, and DecodeRotationCurve rebuilds the keys or fails when a stream is too short for
 * them. TransferFields writes and reads the same record through the serializer. Packing loses
 * precision, so decoded rotations and slopes are compared within a tolerance.
 */
#include "engine/gfx/mesh/CompressedAnimationCurve.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// In-slopes and out-slopes differ at every key, so a decoded curve shows whether the out-slopes
// were kept. The NaN goes into the second key, so asking for it has an effect only with two or
// more times.
QuaternionCurve Curve(const std::vector<float>& times, bool nanInSlope = false)
{
    QuaternionCurve curve;
    curve.path = "Root/Spine";
    for (size_t i = 0; i < times.size(); ++i)
    {
        const float angle = 0.4f * static_cast<float>(i);
        AnimationCurveQuat::Key key;
        key.time = times[i];
        // A unit quaternion turning about y, since the squares of sine and cosine add up to 1.
        key.value = Quaternionf(0.0f, std::sin(angle), 0.0f, std::cos(angle));
        key.inSlope = Quaternionf(0.1f * static_cast<float>(i), -0.5f, 0.25f, 1.0f);
        key.outSlope = Quaternionf(-1.0f, 0.0f, 0.5f, 0.75f);
        if (nanInSlope && i == 1)
            key.inSlope.y = NAN;
        curve.curve.GetKeys().PushBack(key);
    }
    // The keys were appended directly to the array, so the curve has to be told that anything
    // cached from them is stale.
    curve.curve.InvalidateCache();
    // Two different modes, so that swapping them in storage would be noticed.
    curve.curve.SetPreInfinity(2);
    curve.curve.SetPostInfinity(4);
    return curve;
}

std::vector<uint32_t> StoredTimes(const CompressedAnimationCurve& compressed)
{
    std::vector<uint32_t> items(compressed.m_Times.numItems);
    // An empty stream is not loaded. EXPECT is used because ASSERT cannot return from a function
    // with a result.
    EXPECT_TRUE(items.empty() || compressed.m_Times.LoadIntegers(items.data()));
    return items;
}

TEST(CompressedAnimationCurve, KeyTimesInTruncatedDeltaCodedHundredths)
{
    struct Case
    {
        std::vector<float> times;
        std::vector<uint32_t> stored;
        std::vector<float> decoded;
    };
    // Times are cut to whole hundredths and stored as differences: 0, 50, 125 becomes 0, 50, 75.
    // With a negative start the first entry is 0 and the gap of 100 is kept, so the curve moves
    // from -1..0 to 0..1. A time of 0.016 is 1.6 hundredths, truncated to 1 and read back as 0.01.
    const Case cases[] = {
        {{0.0f, 0.5f, 1.25f}, {0, 50, 75}, {0.0f, 0.5f, 1.25f}},
        {{-1.0f, 0.0f}, {0, 100}, {0.0f, 1.0f}},
        {{0.016f}, {1}, {0.01f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.times[0]);
        CompressedAnimationCurve compressed;
        compressed.EncodeRotationCurve(Curve(c.times));
        EXPECT_EQ(StoredTimes(compressed), c.stored);
        std::vector<float> times;
        ASSERT_TRUE(compressed.DecodeKeyTimes(times));
        ASSERT_EQ(times.size(), c.decoded.size());
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_EQ(times[i], c.decoded[i]);
    }
}

TEST(CompressedAnimationCurve, RoundTripOfValuesSlopesInfinityAndPath)
{
    const QuaternionCurve source = Curve({0.0f, 0.25f, 1.0f});
    CompressedAnimationCurve compressed;
    compressed.EncodeRotationCurve(source);
    // 3 keys with 4 components each; storing out-slopes as well would make it 24.
    EXPECT_EQ(compressed.m_Slopes.numItems, 12u); // in-slopes only
    EXPECT_EQ(compressed.m_Slopes.bitSize, 6);
    EXPECT_EQ(compressed.m_Path, "Root/Spine");

    QuaternionCurve decoded;
    ASSERT_TRUE(compressed.DecodeRotationCurve(decoded));
    EXPECT_EQ(decoded.path, "Root/Spine");
    ASSERT_EQ(decoded.curve.GetKeyCount(), 3);
    EXPECT_EQ(decoded.curve.GetPreInfinityInternal(), source.curve.GetPreInfinityInternal());
    EXPECT_EQ(decoded.curve.GetPostInfinityInternal(), source.curve.GetPostInfinityInternal());
    // 6 bits over the slope range [-0.5, 1]: a step of 1.5 / 63.
    const float step = 1.5f / 63.0f;
    for (int i = 0; i < 3; ++i)
    {
        const AnimationCurveQuat::Key& in = source.curve.GetKey(i);
        const AnimationCurveQuat::Key& out = decoded.curve.GetKey(i);
        EXPECT_NEAR(out.value.y, in.value.y, 0.002f);
        EXPECT_NEAR(out.value.w, in.value.w, 0.002f);
        EXPECT_NEAR(out.inSlope.x, in.inSlope.x, step);
        EXPECT_NEAR(out.inSlope.y, in.inSlope.y, step);
        // The source's own out-slopes are gone: with none stored, decoding reuses the in-slopes.
        EXPECT_EQ(out.outSlope, out.inSlope);
    }
}

TEST(CompressedAnimationCurve, StoredFieldsStreamInOrderAndReadBack)
{
    CompressedAnimationCurve compressed;
    // The NaN makes the encoder keep both slope sets, so the larger record is the one streamed: 3
    // keys, 4 components, 2 sets, 24 items.
    compressed.EncodeRotationCurve(Curve({0.0f, 0.25f, 1.0f}, true));
    DynamicArray<uint8_t> bytes(kMemSerialization);
    {
        MemoryCacheWriter sink(bytes);
        StreamWriteTransfer writer(0);
        writer.GetCursor().Begin(sink);
        compressed.TransferFields(writer);
        writer.GetCursor().CompleteWriting();
    }
    // The path comes first (length, characters, aligned to 4); the infinity modes end the record.
    ASSERT_GE(bytes.size(), 20u);
    // The size check above covers the reads below: 4 bytes of length, 10 characters and 2 of
    // padding make 16, and the modes take the last 8 bytes of the record.
    uint32_t pathLength = 0;
    std::memcpy(&pathLength, bytes.data(), 4);
    EXPECT_EQ(pathLength, 10u);
    EXPECT_EQ(std::memcmp(bytes.data() + 4, "Root/Spine", 10), 0);
    int32_t modes[2];
    std::memcpy(modes, bytes.data() + bytes.size() - 8, 8);
    EXPECT_EQ(modes[0], compressed.m_PreInfinity);
    EXPECT_EQ(modes[1], compressed.m_PostInfinity);

    CompressedAnimationCurve loaded;
    {
        MemoryCacheReader reader(bytes.data(), bytes.size());
        StreamReadTransfer transfer(0, kMemDefault);
        transfer.GetCursor().Begin(reader, 0, bytes.size());
        loaded.TransferFields(transfer);
        transfer.GetCursor().End();
    }
    EXPECT_EQ(loaded.m_Path, "Root/Spine");
    EXPECT_EQ(loaded.m_Times.numItems, 3u);
    EXPECT_EQ(loaded.m_Times.data, compressed.m_Times.data);
    EXPECT_EQ(loaded.m_Values.data, compressed.m_Values.data);
    EXPECT_EQ(loaded.m_Values.bitSize, 32);
    EXPECT_EQ(loaded.m_Slopes.numItems, 24u); // in-slopes then out-slopes
    EXPECT_EQ(loaded.m_Slopes.data, compressed.m_Slopes.data);
    EXPECT_EQ(loaded.m_PreInfinity, compressed.m_PreInfinity);
    EXPECT_EQ(loaded.m_PostInfinity, compressed.m_PostInfinity);
    QuaternionCurve decoded;
    ASSERT_TRUE(loaded.DecodeRotationCurve(decoded));
    EXPECT_EQ(decoded.curve.GetKeyCount(), 3);
}

TEST(CompressedAnimationCurve, ANaNInSlopeStoresOutSlopesToo)
{
    CompressedAnimationCurve compressed;
    compressed.EncodeRotationCurve(Curve({0.0f, 1.0f}, true));
    // 2 keys, 4 components, 2 sets. The slopes differ without a NaN too, yet only in-slopes are
    // stored then, so it is the NaN that decides.
    EXPECT_EQ(compressed.m_Slopes.numItems, 16u);
    QuaternionCurve decoded;
    ASSERT_TRUE(compressed.DecodeRotationCurve(decoded));
    ASSERT_EQ(decoded.curve.GetKeyCount(), 2);
    // Key 0 is compared because the NaN sits in key 1, where the slopes would compare unequal
    // whatever had been stored.
    EXPECT_NE(decoded.curve.GetKey(0).outSlope, decoded.curve.GetKey(0).inSlope);
}

TEST(CompressedAnimationCurve, StreamsShorterThanTheKeysDecodeNothing)
{
    CompressedAnimationCurve compressed;
    compressed.EncodeRotationCurve(Curve({0.0f, 0.5f, 1.0f}));
    CompressedAnimationCurve fewValues = compressed;
    fewValues.m_Values.numItems = 2;
    // Each packed rotation takes 32 bits, so 8 bytes hold two of them for three keys.
    fewValues.m_Values.data.resize(8);
    CompressedAnimationCurve cutTimes = compressed;
    // Claims 1000 times while the data holds bits for three.
    cutTimes.m_Times.numItems = 1000;
    for (const CompressedAnimationCurve* bad : {&fewValues, &cutTimes})
    {
        // Starts with one key, so the count of 0 below shows that a failed decode also clears what
        // the curve held before.
        QuaternionCurve decoded = Curve({5.0f});
        EXPECT_FALSE(bad->DecodeRotationCurve(decoded));
        EXPECT_EQ(decoded.curve.GetKeyCount(), 0);
    }
}
} // namespace
