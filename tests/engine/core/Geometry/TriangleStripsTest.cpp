/*
 * Runs a table of triangle strips through the counting function, both fixed-buffer converters and
 * both appending converters, and compares each result with one expected 32-bit index list. The
 * 16-bit results are widened before the comparison, so one list serves every form.
 */
#include "engine/core/Geometry/TriangleStrips.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct StripCase
{
    const char* name;
    std::vector<uint16_t> strip;
    std::vector<uint32_t> list;
};

// In the joined case the triangle 4, 5, 6 starts at strip position 5, which is odd, so its first
// two indices come out swapped as 5, 4, 6.
const StripCase kStripCases[] = {
    {"one quad", {0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
    // Two strips joined by repeated indices: the parity counts the skipped degenerate triangles.
    {"joined strips", {0, 1, 2, 2, 4, 4, 5, 6}, {0, 1, 2, 5, 4, 6}},
    {"too short", {0, 1}, {}},
    {"empty", {}, {}},
    {"only degenerate", {3, 3, 3, 4}, {}},
};

TEST(TriangleStripsTest, StripsBecomeListsWithTheirWindingInEveryForm)
{
    for (const StripCase& c : kStripCases)
    {
        SCOPED_TRACE(c.name);
        const uint32_t count = uint32_t(c.strip.size());
        EXPECT_EQ(CountTrianglesInStrip(c.strip.data(), count), c.list.size() / 3);

        // The extra 77 is a guard element, which also gives the empty cases real storage to point
        // at.
        std::vector<uint32_t> list32(c.list.size() + 1, 77);
        DestripToList32(c.strip.data(), count, list32.data());
        EXPECT_EQ(std::vector<uint32_t>(list32.begin(), list32.end() - 1), c.list);
        EXPECT_EQ(list32.back(), 77u) << "wrote past the triangles";

        std::vector<uint16_t> list16(c.list.size());
        DestripToList16(c.strip.data(), count, list16.data());
        EXPECT_EQ(std::vector<uint32_t>(list16.begin(), list16.end()), c.list);

        // The three 9s must stay in front: the append forms extend the vector and do not replace
        // its contents.
        std::vector<uint16_t> appended16 = {9, 9, 9};
        AppendStripAsList16(c.strip.data(), count, appended16);
        std::vector<uint32_t> expected = {9, 9, 9};
        expected.insert(expected.end(), c.list.begin(), c.list.end());
        EXPECT_EQ(std::vector<uint32_t>(appended16.begin(), appended16.end()), expected);

        std::vector<uint32_t> appended32 = {9, 9, 9};
        AppendStripAsList32(c.strip.data(), count, appended32);
        EXPECT_EQ(appended32, expected);
    }
}
} // namespace
