// The sort-key comparer: the sign for each pair of key lists, direction rules included, and the
// order a sort with it gives.
#include "game/lib/generic/SortKeyComparer.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using Keys = std::vector<SortKey>;

// Uses the overload taking pointers and lengths, so the pair test needs neither managed arrays nor
// a registered SortKey.
int32_t Sign(const Keys& a, const Keys& b)
{
    return SortKeyComparer::Compare(a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()));
}

System::ArrayOf<SortKey>* Array(const Keys& keys)
{
    // The array needs its element class registered; the check keeps later calls from registering
    // it again.
    if (!Runtime::ClassOf<SortKey>()->IsRegistered())
        Runtime::RegisterValueType<SortKey>(Runtime::MetadataRegistry::CreateImage("SortKeyTests.dll"), "Tests", "SortKey");
    auto* array = System::ArrayOf<SortKey>::New(static_cast<int32_t>(keys.size()));
    std::copy(keys.begin(), keys.end(), array->Data());
    return array;
}
} // namespace

TEST(SortKeyComparerTest, SignOfEachPair)
{
    // The second field is the direction: true sorts ascending, false descending.
    const SortKey up5{5, true}, up3{3, true}, down5{5, false}, down3{3, false}, down1{1, false}, down2{2, false};
    struct Case
    {
        const char* name;
        Keys a;
        Keys b;
        int32_t expected;
    };
    // The order is reversed only when both flags are false: 5 against 3 then gives -1, otherwise
    // 1. The first unequal key decides, and the comparison stops at the end of the shorter list.
    // In the last case INT32_MIN minus INT32_MAX would wrap to 1 in 32 bits, so the sign cannot
    // come from a plain subtraction.
    const Case cases[] = {
        {"ascending greater", {up5}, {up3}, 1},
        {"ascending smaller", {up3}, {up5}, -1},
        {"descending greater", {down5}, {down3}, -1},
        {"descending smaller", {down3}, {down5}, 1},
        {"differing flags sort ascending", {up5}, {down3}, 1},
        {"differing flags sort ascending, other way", {down3}, {up5}, -1},
        {"second key decides", {up3, down1}, {up3, down2}, 1},
        {"equal keys", {up3, down2}, {up3, down2}, 0},
        {"only the shorter list's keys count", {up3}, {up3, down1}, 0},
        {"longer list agreeing on the shorter", {up3, up5}, {up3}, 0},
        {"empty list equals anything", {}, {up5, down3}, 0},
        {"extremes do not overflow", {{INT32_MIN, true}}, {{INT32_MAX, true}}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sign(c.a, c.b), c.expected) << c.name;
}

TEST(SortKeyComparerTest, ArraysAndNullLists)
{
    System::ArrayOf<SortKey>* a = Array({{5, true}});
    System::ArrayOf<SortKey>* b = Array({{3, true}});
    EXPECT_EQ(SortKeyComparer::Compare(a, b), 1);
    EXPECT_EQ(SortKeyComparer::Compare(b, a), -1);
    // A null list compares as equal, on either side, and raises nothing.
    EXPECT_EQ(SortKeyComparer::Compare(nullptr, a), 0);
    EXPECT_EQ(SortKeyComparer::Compare(a, nullptr), 0);
}

TEST(SortKeyComparerTest, SortsByRankAscendingThenLevelDescending)
{
    // (rank, level): rank 0 first, higher levels first within a rank.
    std::vector<Keys> rows = {{{2, true}, {30, false}}, {{0, true}, {10, false}}, {{2, true}, {45, false}}, {{1, true}, {5, false}}};
    // The rows all have two keys. Lists of mixed length would break the strict weak ordering a
    // sort needs: {3} equals both {3, 1} and {3, 2}, yet those two differ.
    std::stable_sort(rows.begin(), rows.end(), [](const Keys& a, const Keys& b) { return Sign(a, b) < 0; });
    std::vector<std::pair<int32_t, int32_t>> order;
    for (const Keys& row : rows)
        order.emplace_back(row[0].value, row[1].value);
    // Rank 2 occurs twice, and level 45 comes before 30 because the level keys are descending.
    EXPECT_EQ(order, (std::vector<std::pair<int32_t, int32_t>>{{0, 10}, {1, 5}, {2, 45}, {2, 30}}));
}
