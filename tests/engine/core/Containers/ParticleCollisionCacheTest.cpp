/*
 * Tests a hash cache that maps a position and a direction to a stored collision result with two
 * integers. The position is reduced to a grid cell, the cell is hashed, and a code for the
 * dominant direction is mixed in to form the key. Two key values are reserved to mark empty and
 * deleted buckets, so inputs that produce them cannot be stored. The tests check each stage of the
 * key first, and then storing, replacing, growing and clearing.
 */
#include "engine/core/Containers/ParticleCollisionCache.h"

#include "engine/core/Utilities/HashMurmur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
// Rebuilds the cell part of a key independently of the cache: twelve bytes holding x, y and z in
// that order, with a fixed seed. Byte layout, order and seed must agree with the cache, or the key
// comparisons below fail.
uint64_t CellHash(int32_t x, int32_t y, int32_t z)
{
    const int32_t cell[3] = {x, y, z};
    return MurmurHash64A(cell, sizeof(cell), 0xDEADBEEF186726FEull);
}

struct Result
{
    uint64_t words[2];
};

// This direction has code 0, and XOR with 0 leaves the cell hash unchanged. That is how the tests
// reach the two reserved keys.
const Vector3f kPlusX(1, 0, 0);
} // namespace

TEST(ParticleCollisionCache, StartsEmptyWith32Buckets)
{
    ParticleCollisionCache cache;
    EXPECT_EQ(cache.GetSize(), 0u);
    EXPECT_EQ(cache.GetBucketCount(), 32u);
    // Both reserved keys are hashes of real cells: the corner where all three coordinates
    // saturate, and the origin cell.
    EXPECT_EQ(ParticleCollisionCache::GetEmptyKey(), CellHash(INT32_MAX, INT32_MAX, INT32_MAX));
    EXPECT_EQ(ParticleCollisionCache::GetDeletedKey(), CellHash(0, 0, 0));
}

TEST(ParticleCollisionCache, DirectionCodeTakesTheDominantAxisAndSign)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The code is twice the axis number, plus one unless the component is positive. A zero vector
    // is a tie that x wins without being positive, giving 1. NaN fails each comparison and ends at
    // z, giving 5.
    const struct
    {
        Vector3f direction;
        int code;
    } cases[] = {
        {{1, 0, 0}, 0},     {{-1, 0, 0}, 1},   {{0, 1, 0}, 2},  {{0, -1, 0}, 3},
        {{0, 0, 1}, 4},     {{0, 0, -1}, 5},   {{1, 1, 0}, 0},  // x wins a tie with y
        {{0, 1, 1}, 2},                                          // y wins a tie with z
        {{1, 0, 1}, 0},     {{0, 0, 0}, 1},    {{-1, 1, -1}, 1}, {{0.5f, -2, 1}, 3},
        {{0.1f, 0.2f, -0.3f}, 5}, {{nan, nan, nan}, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.direction.x << ", " << c.direction.y << ", " << c.direction.z);
        EXPECT_EQ(ParticleCollisionCache::DirectionCode(c.direction), c.code);
    }
}

TEST(ParticleCollisionCache, KeyHashesTheQuantisedCellAndMixesInTheDirection)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Coordinates are divided by the cell size, y by four times as much, and rounded down. For
    // (1.2, 5, -1.2) at size 0.5 the quotients are 2.4, 2.5 and -2.4, so the cell is (2, 2, -3).
    // Rounding toward zero would merge the cells on both sides of the origin.
    const struct
    {
        Vector3f position;
        float cellSize;
        int32_t x, y, z;
    } cases[] = {
        {{0, 0, 0}, 1, 0, 0, 0},
        {{0, 3.9f, 0}, 1, 0, 0, 0},  // cells are four times taller
        {{0, 4, 0}, 1, 0, 1, 0},
        {{-0.1f, -0.1f, -0.1f}, 1, -1, -1, -1},
        {{1.2f, 5, -1.2f}, 0.5f, 2, 2, -3},
        {{7, 7, 7}, 2, 3, 0, 3},
        // Saturation: no position makes the conversion undefined.
        {{1e30f, -1e30f, 3e9f}, 1, INT32_MAX, INT32_MIN, INT32_MAX},
        {{inf, -inf, 1}, 1, INT32_MAX, INT32_MIN, 1},
        {{nan, 1, nan}, 1, 0, 0, 0},
        {{1, -1, 0}, 0, INT32_MAX, INT32_MIN, 0},  // zero cell size: 0/0 is NaN
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.position.x << ", " << c.position.y << ", " << c.position.z << " / "
                                          << c.cellSize);
        // The three directions have codes 0, 3 and 4, so each cell is checked with an unchanged
        // hash and with two altered ones.
        for (const Vector3f& direction : {Vector3f(1, 0, 0), Vector3f(0, -3, 1), Vector3f(0, 0, 2)})
        {
            const uint64_t expected = CellHash(c.x, c.y, c.z) ^ uint64_t(ParticleCollisionCache::DirectionCode(direction));
            EXPECT_EQ(ParticleCollisionCache::ComputeKey(c.position, direction, c.cellSize), expected);
        }
    }
}

TEST(ParticleCollisionCache, SameCellAndDirectionShareOneEntry)
{
    ParticleCollisionCache cache;
    const Result first = {{0x1111222233334444ull, 0x5555666677778888ull}};
    const Result second = {{0x0123456789ABCDEFull, 0xFEDCBA9876543210ull}};
    // Here 1.1, 4.5 / 4 and 2.2 round down to cell (1, 1, 2), and the direction has code 2.
    EXPECT_TRUE(cache.Store(Vector3f(1.1f, 4.5f, 2.2f), Vector3f(0, 1, 0), &first, 7, -8, 1.0f));
    // Same cell (1, 1, 2) and the same dominant axis and sign: replaces the entry.
    EXPECT_TRUE(cache.Store(Vector3f(1.9f, 7.9f, 2.0f), Vector3f(0.2f, 5, -1), &second, 9, 10, 1.0f));
    EXPECT_EQ(cache.GetSize(), 1u);

    Result out = {};
    int32_t a = 0, b = 0;
    ASSERT_TRUE(cache.Lookup(Vector3f(1.5f, 4.0f, 2.9f), Vector3f(0, 0.1f, 0), &out, a, b, 1.0f));
    EXPECT_EQ(memcmp(&out, &second, sizeof(out)), 0);
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 10);

    // Another direction or another cell misses and leaves the outputs alone.
    Result untouched = {{1, 2}};
    a = b = 42;
    EXPECT_FALSE(cache.Lookup(Vector3f(1.5f, 4.0f, 2.9f), Vector3f(0, -1, 0), &untouched, a, b, 1.0f));
    // Height 8 divided by 4 is 2, one cell above the stored entry.
    EXPECT_FALSE(cache.Lookup(Vector3f(1.5f, 8.0f, 2.9f), Vector3f(0, 1, 0), &untouched, a, b, 1.0f));
    EXPECT_EQ(untouched.words[0], 1u);
    EXPECT_EQ(a, 42);
    EXPECT_EQ(b, 42);
}

TEST(ParticleCollisionCache, ReservedKeysAreNeverStored)
{
    ParticleCollisionCache cache;
    const Result result = {{1, 2}};
    Result out = {};
    int32_t a = 0, b = 0;
    // Cell (0, 0, 0) moving along +x hashes to the deleted key; the saturated corner cell moving
    // along +x to the empty key. Either would break the table.
    const Vector3f reserved[] = {Vector3f(0.5f, 1, 0.5f), Vector3f(1e30f, 1e30f, 1e30f)};
    for (const Vector3f& position : reserved)
    {
        // A refused Store returns false and adds nothing, so callers must cope with a result that
        // is not cached.
        EXPECT_FALSE(cache.Store(position, kPlusX, &result, 1, 2, 1.0f));
        EXPECT_FALSE(cache.Lookup(position, kPlusX, &out, a, b, 1.0f));
    }
    EXPECT_EQ(cache.GetSize(), 0u);

    // The same cells in other directions are ordinary keys.
    EXPECT_TRUE(cache.Store(Vector3f(0.5f, 1, 0.5f), Vector3f(-1, 0, 0), &result, 3, 4, 1.0f));
    EXPECT_TRUE(cache.Store(Vector3f(1e30f, 1e30f, 1e30f), Vector3f(0, 1, 0), &result, 5, 6, 1.0f));
    EXPECT_TRUE(cache.Lookup(Vector3f(0.5f, 1, 0.5f), Vector3f(-1, 0, 0), &out, a, b, 1.0f));
    EXPECT_EQ(a, 3);
    EXPECT_TRUE(cache.Lookup(Vector3f(1e30f, 1e30f, 1e30f), Vector3f(0, 1, 0), &out, a, b, 1.0f));
    EXPECT_EQ(b, 6);
    EXPECT_EQ(cache.GetSize(), 2u);
}

TEST(ParticleCollisionCache, GrowsPastHalfFullAndClearsBackTo32Buckets)
{
    ParticleCollisionCache cache;
    const Vector3f direction(0, 0, -1);
    // Each i gets its own cell (i, 0, 100), so the entries have different cells and share one
    // direction.
    auto position = [](int i) { return Vector3f(float(i) + 0.5f, 0.5f, 100.5f); };
    for (int i = 0; i < 16; ++i)
    {
        // The second word is the complement of the first and the integers have opposite signs, so
        // swapped or mixed-up fields show when they are read back.
        const Result r = {{uint64_t(i), ~uint64_t(i)}};
        ASSERT_TRUE(cache.Store(position(i), direction, &r, i, -i, 1.0f));
    }
    // Sixteen entries in 32 buckets are exactly half, which does not yet trigger growth.
    EXPECT_EQ(cache.GetBucketCount(), 32u);
    // Overwriting still makes room for one more first.
    const Result again = {{0, ~uint64_t(0)}};
    // The key exists already, yet the room check counts a seventeenth entry before looking it up.
    // The bucket count doubles while the size stays 16.
    ASSERT_TRUE(cache.Store(position(0), direction, &again, 0, 0, 1.0f));
    EXPECT_EQ(cache.GetSize(), 16u);
    EXPECT_EQ(cache.GetBucketCount(), 64u);
    for (int i = 16; i < 200; ++i)
    {
        const Result r = {{uint64_t(i), ~uint64_t(i)}};
        ASSERT_TRUE(cache.Store(position(i), direction, &r, i, -i, 1.0f));
    }
    EXPECT_EQ(cache.GetSize(), 200u);
    // 200 entries are more than half of 256 buckets, and 512 is the next power of two.
    EXPECT_EQ(cache.GetBucketCount(), 512u);
    for (int i = 0; i < 200; ++i)
    {
        Result out = {};
        int32_t a = 0, b = 0;
        ASSERT_TRUE(cache.Lookup(position(i), direction, &out, a, b, 1.0f));
        EXPECT_EQ(out.words[0], uint64_t(i));
        EXPECT_EQ(out.words[1], ~uint64_t(i));
        EXPECT_EQ(a, i);
        EXPECT_EQ(b, -i);
    }

    cache.Clear();
    EXPECT_EQ(cache.GetSize(), 0u);
    // Clearing also gives up the grown table. The lookup and store after it show that the smaller
    // one works from scratch.
    EXPECT_EQ(cache.GetBucketCount(), 32u);
    Result out = {};
    int32_t a = 0, b = 0;
    EXPECT_FALSE(cache.Lookup(position(3), direction, &out, a, b, 1.0f));
    const Result r = {{3, 3}};
    EXPECT_TRUE(cache.Store(position(3), direction, &r, 3, 3, 1.0f));
    EXPECT_TRUE(cache.Lookup(position(3), direction, &out, a, b, 1.0f));
}
