/*
 * Checks an address-to-number table by what a caller can observe: the results of Insert, Find and
 * Erase, the count and the storage size. One test drives the table and a standard hash map through
 * the same random operations and compares them. The other pins down the empty table and what
 * Reserve promises.
 */
#include "engine/core/Allocator/internal/AddressTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

namespace
{
const void* Key(uintptr_t value)
{
    return reinterpret_cast<const void*>(value);
}
} // namespace

// Random inserts, replacements and erases, checked against a reference map after every step.
// Keys are drawn from a narrow range so that probe runs collide, wrap and get shifted back.
TEST(AddressTable, MatchesAReferenceMapUnderMixedUse)
{
    AddressTable table;
    std::unordered_map<uintptr_t, size_t> reference;
    std::mt19937_64 random(7);
    for (int step = 0; step < 40000; ++step)
    {
        // The draw gives 1 to 3000, so keys are multiples of 16 from 0x7f0000000010 to
        // 0x7f000000bb80. Over 40000 steps keys repeat, which is what produces replacements and
        // successful erases.
        const uintptr_t key = 0x7f0000000000u + (1 + random() % 3000) * 16;
        const unsigned op = random() % 5;
        if (op < 3)
        {
            ASSERT_TRUE(table.Insert(Key(key), step));
            reference[key] = step;
        }
        else
        {
            size_t value = 0;
            const bool erased = table.Erase(Key(key), &value);
            const auto it = reference.find(key);
            ASSERT_EQ(erased, it != reference.end()) << step;
            if (erased)
            {
                EXPECT_EQ(value, it->second);
                reference.erase(it);
            }
        }
        ASSERT_EQ(table.GetCount(), reference.size());
        if (step % 1000 == 0)
        {
            for (const auto& [k, v] : reference)
            {
                size_t value = 0;
                ASSERT_TRUE(table.Find(Key(k), &value)) << step;
                ASSERT_EQ(value, v);
            }
        }
    }
    for (const auto& [k, v] : reference)
        ASSERT_TRUE(table.Erase(Key(k)));
    EXPECT_EQ(table.GetCount(), 0u);
    // The lowest key of the range, looked up in a table that was filled and then emptied rather
    // than in a fresh one.
    EXPECT_FALSE(table.Find(Key(0x7f0000000010u)));
}

TEST(AddressTable, ReserveMakesRoomAhead)
{
    AddressTable table;
    EXPECT_EQ(table.GetStorageSize(), 0u);
    EXPECT_FALSE(table.Find(Key(16)));
    EXPECT_FALSE(table.Erase(Key(16)));
    ASSERT_TRUE(table.Reserve(100));
    const size_t storage = table.GetStorageSize();
    EXPECT_GT(storage, 0u);
    for (uintptr_t i = 1; i <= 100; ++i)
        ASSERT_TRUE(table.Insert(Key(i * 16), i));
    // A hundred inserts after Reserve(100) must fit without enlarging the storage.
    EXPECT_EQ(table.GetStorageSize(), storage);
    EXPECT_EQ(table.GetCount(), 100u);
}
