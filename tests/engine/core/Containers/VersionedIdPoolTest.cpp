/*
 * Tests a pool of 32-bit handles that carry a version in the top 8 bits and an index in the low
 * 24. Indices start at 1, which keeps 0 free as the null handle. Freeing an index moves its
 * version on, so old handles stop being valid while the index is reused.
 */
#include "engine/core/Containers/VersionedIdPool.h"

#include "engine/core/Logging/LogAssert.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(VersionedIdPool, FreedIndexComesBackWithTheNextVersion)
{
    VersionedIdPool pool(kMemDefault);
    EXPECT_FALSE(pool.IsValid(0));
    const uint32_t first = pool.Allocate();
    EXPECT_EQ(first, 0x01000001u);
    EXPECT_TRUE(pool.IsValid(first));

    pool.Free(first);
    EXPECT_FALSE(pool.IsValid(first));
    const uint32_t second = pool.Allocate();
    EXPECT_EQ(second, 0x02000001u);
    EXPECT_TRUE(pool.IsValid(second));
    EXPECT_FALSE(pool.IsValid(first));

    EXPECT_EQ(pool.Allocate(), 0x01000002u);
    // AllocateIndex returns the bare index 3 without a version, and FreeIndex likewise takes an
    // index. The version still advances, as the next handle for index 2 shows.
    EXPECT_EQ(pool.AllocateIndex(), 3u);
    pool.FreeIndex(2);
    EXPECT_EQ(pool.Allocate(), 0x02000002u);
}

TEST(VersionedIdPool, FreeAllFreesInAscendingOrder)
{
    VersionedIdPool pool(kMemDefault);
    std::vector<uint32_t> handles;
    for (int i = 0; i < 4; ++i)
        handles.push_back(pool.Allocate());
    // Index 2 is free before FreeAll runs and must not be freed a second time; it comes back below
    // with version 2, not 3.
    pool.Free(handles[1]);

    pool.FreeAll();
    for (uint32_t handle : handles)
        EXPECT_FALSE(pool.IsValid(handle)) << std::hex << handle;
    // Highest index first, then down, then the list that was free before, then a new entry.
    const uint32_t expected[] = {0x02000004, 0x02000003, 0x02000001, 0x02000002, 0x01000005};
    for (uint32_t handle : expected)
        EXPECT_EQ(pool.Allocate(), handle);
}

TEST(VersionedIdPool, VersionWrapsFrom255ToZero)
{
    VersionedIdPool pool(kMemDefault);
    uint32_t handle = 0;
    // Each round reuses index 1 with the next version, so the last handle carries version 255.
    for (int i = 0; i < 255; ++i)
    {
        handle = pool.Allocate();
        pool.Free(handle);
    }
    EXPECT_EQ(handle, 0xFF000001u);
    const uint32_t wrapped = pool.Allocate();
    // Version 0 is an ordinary version: the handle is still nonzero because its index is 1.
    EXPECT_EQ(wrapped, 0x00000001u);
    EXPECT_TRUE(pool.IsValid(wrapped));
    EXPECT_FALSE(pool.IsValid(handle));
}

TEST(VersionedIdPool, HandlesOutsideThePoolAreInvalidAndFreeingThemDoesNothing)
{
    VersionedIdPool pool(kMemDefault);
    const uint32_t handle = pool.Allocate();
    // With index 1 alone in use, these are the next index, the highest index under versions 1 and
    // 0, and the null handle.
    for (uint32_t outside : {0x01000002u, 0x01FFFFFFu, 0x00FFFFFFu, 0u})
    {
        EXPECT_FALSE(pool.IsValid(outside)) << std::hex << outside;
        pool.Free(outside);
    }
    EXPECT_TRUE(pool.IsValid(handle));
    // Fresh indices 2 and 3 show that the ignored frees put nothing on the free list.
    EXPECT_EQ(pool.Allocate(), 0x01000002u);
    EXPECT_EQ(pool.Allocate(), 0x01000003u);
}

TEST(VersionedIdPool, ExhaustionReportsAndReturnsTheNullHandle)
{
    VersionedIdPool pool(kMemDefault);
    uint32_t last = 0;
    // Uses up each index that 24 bits can hold, apart from 0.
    for (uint32_t i = 1; i <= 0x00FFFFFFu; ++i)
        last = pool.Allocate();
    EXPECT_EQ(last, 0x01FFFFFFu);
    EXPECT_TRUE(pool.IsValid(last));

    uint32_t refused;
    std::string console;
    {
        ConsoleCapture capture;
        refused = pool.Allocate();
        console = capture.Text();
    }
    EXPECT_EQ(refused, 0u);
    EXPECT_NE(console.find("VersionedIdPool: all 16777215 identifiers are in use"), std::string::npos) << console;
    EXPECT_TRUE(pool.IsValid(0x01000001u));

    // Freeing one makes room again.
    pool.Free(0x01000007u);
    EXPECT_EQ(pool.Allocate(), 0x02000007u);
}
