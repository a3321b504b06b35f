/*
 * Checks that a set of ints stays ascending and free of duplicates, by comparing return values and
 * contents after inserts and erases.
 */
#include "engine/core/Containers/SortedIntSet.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SortedIntSet, InsertKeepsAscendingOrderWithoutDuplicates)
{
    SortedIntSet set;
    // The position is where the value stands after the call, whether it was added or already
    // there. The second 5 meets {1, 5, 9} and reports index 1 with no insertion.
    const struct
    {
        int value;
        bool inserted;
        size_t position;
    } cases[] = {{5, true, 0}, {1, true, 0}, {9, true, 2}, {5, false, 1}, {-2, true, 0}, {9, false, 3}, {3, true, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        const size_t sizeBefore = set.size();
        const auto [position, inserted] = set.Insert(c.value);
        EXPECT_EQ(inserted, c.inserted);
        EXPECT_EQ(static_cast<size_t>(position - set.begin()), c.position);
        EXPECT_EQ(*position, c.value);
        EXPECT_EQ(set.size(), sizeBefore + (c.inserted ? 1 : 0));
    }
    EXPECT_EQ(std::vector<int>(set.begin(), set.end()), (std::vector<int>{-2, 1, 3, 5, 9}));
}

TEST(SortedIntSet, EraseAndContains)
{
    SortedIntSet set;
    for (int value : {4, 8, 15})
        set.Insert(value);
    EXPECT_TRUE(set.Contains(8));
    EXPECT_TRUE(set.Erase(8));
    // Erasing a value that is no longer present returns false and leaves the set as it is.
    EXPECT_FALSE(set.Erase(8));
    EXPECT_FALSE(set.Contains(8));
    EXPECT_EQ(std::vector<int>(set.begin(), set.end()), (std::vector<int>{4, 15}));
}
