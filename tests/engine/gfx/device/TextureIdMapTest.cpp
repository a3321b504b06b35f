/*
 * Exercises the hash map from texture ids to native pointers: its bucket counts and growth, how
 * erased keys are marked and their buckets reused, the two reserved keys, and the shared instance
 * that a device fills. Buckets are inspected directly where the layout matters.
 */
#include "engine/gfx/device/TextureIdMap.h"

#include "engine/gfx/device/NullGfxDevice.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
// Gives each id its own recognisable pointer, 11 becoming 0xB0. The tests only compare these
// values and never dereference them.
void* TextureValue(int32_t id)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(id) * 16);
}

TEST(TextureIdMapTest, AFreshMapHasThirtyTwoEmptyBuckets)
{
    TextureIdMap map;
    ASSERT_EQ(map.BucketCount(), 32u);
    for (size_t i = 0; i < map.BucketCount(); ++i)
        EXPECT_EQ(map.Buckets()[i].key, -1);
    EXPECT_EQ(map.Find(11), map.End());
    // A requested size is rounded up to a power of two, 100 to 128.
    EXPECT_EQ(TextureIdMap(100).BucketCount(), 128u);
}

TEST(TextureIdMapTest, InsertKeepsExistingEntriesAndGrowsPastHalfFull)
{
    TextureIdMap map;
    // Ids 11 to 26 are 16 entries, exactly half of 32 buckets, which still fits. Id 27 is the 17th
    // and doubles the table.
    for (int32_t id = 11; id < 27; ++id)
        ASSERT_TRUE(map.Insert(id, TextureValue(id)));
    EXPECT_EQ(map.BucketCount(), 32u);
    map.Insert(11, nullptr); // an existing key keeps its entry
    EXPECT_EQ(map.Find(11)->value, TextureValue(11));
    map.Insert(27, TextureValue(27));
    EXPECT_EQ(map.BucketCount(), 64u);
    EXPECT_EQ(map.Size(), 17u);
    for (int32_t id = 11; id <= 27; ++id)
        ASSERT_NE(map.Find(id), map.End()) << id;
}

TEST(TextureIdMapTest, ErasedKeysLeaveMarksThatKeepLaterKeysReachable)
{
    TextureIdMap map;
    // Half full, so probe chains cross erased buckets.
    for (int32_t id = 100; id < 116; ++id)
        map.Insert(id, TextureValue(id));
    for (int32_t id = 100; id < 116; id += 2)
        EXPECT_TRUE(map.Erase(id));
    EXPECT_FALSE(map.Erase(100));
    int erased = 0;
    for (size_t i = 0; i < map.BucketCount(); ++i)
        erased += map.Buckets()[i].key == TextureIdMap::kDeletedKey ? 1 : 0;
    EXPECT_EQ(erased, 8);
    for (int32_t id = 100; id < 116; ++id)
    {
        const TextureIdMap::Bucket* bucket = map.Find(id);
        if (id % 2 == 0)
        {
            EXPECT_EQ(bucket, map.End()) << id;
        }
        else
        {
            ASSERT_NE(bucket, map.End()) << id;
            EXPECT_EQ(bucket->value, TextureValue(id));
        }
    }

    // Endless churn never fills the table with erased marks: lookups of absent ids still end.
    for (int32_t id = 1000; id < 6000; ++id)
    {
        // Runs 5000 pairs through 32 buckets. If erased marks were never reclaimed, no empty
        // bucket would remain to stop a search for an absent id.
        map.Insert(id, TextureValue(id));
        map.Erase(id);
    }
    EXPECT_EQ(map.Size(), 8u);
    EXPECT_EQ(map.BucketCount(), 32u);
    EXPECT_EQ(map.Find(999999), map.End());
}

TEST(TextureIdMapTest, ReservedKeysAreRefusedAndSwapExchangesContents)
{
    TextureIdMap map;
    {
        ConsoleCapture capture;
        EXPECT_FALSE(map.Insert(TextureIdMap::kEmptyKey, nullptr));
        EXPECT_FALSE(map.Insert(TextureIdMap::kDeletedKey, nullptr));
        EXPECT_EQ(capture.scriptLogs.size(), 2u);
    }
    EXPECT_EQ(map.Size(), 0u);
    map.Insert(5, TextureValue(5));
    TextureIdMap other(64);
    // The bucket count travels with the contents, so the map takes over the 64 buckets of the
    // other.
    map.Swap(other);
    EXPECT_EQ(map.BucketCount(), 64u);
    EXPECT_EQ(map.Find(5), map.End());
    EXPECT_EQ(other.Find(5)->value, TextureValue(5));
}

TEST(TextureIdMapTest, NativeTexturesRegisterThroughTheDevice)
{
    // A local device suffices because the map it writes to is shared by the process; the id must
    // be unregistered again to leave that map as it was.
    NullGfxDevice device;
    device.RegisterNativeTexture(40, 0x1000, 2);
    // Registering an id twice replaces the pointer, unlike Insert, which keeps the first value.
    device.RegisterNativeTexture(40, 0x2000, 2);
    ASSERT_NE(TextureIdMap::Get().Find(40), TextureIdMap::Get().End());
    EXPECT_EQ(TextureIdMap::Get().Find(40)->value, reinterpret_cast<void*>(0x2000));
    device.UnregisterNativeTexture(40);
    EXPECT_EQ(TextureIdMap::Get().Find(40), TextureIdMap::Get().End());
}
} // namespace
