#include "engine/core/Geometry/StripBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace
{
using Triangle = std::array<uint32_t, 3>;

// A triangle rotated so that its smallest index comes first (winding kept).
Triangle Canonical(Triangle t)
{
    while (t[0] > t[1] || t[0] > t[2])
        t = {t[1], t[2], t[0]};
    return t;
}

// The non-degenerate triangles of a strip with their winding (odd triangles flipped).
std::vector<Triangle> StripTriangles(const std::vector<uint32_t>& strip)
{
    std::vector<Triangle> out;
    for (size_t i = 0; i + 2 < strip.size(); ++i)
    {
        Triangle t = {strip[i], strip[i + 1], strip[i + 2]};
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2])
            continue;
        if (i % 2 != 0)
            std::swap(t[1], t[2]);
        out.push_back(Canonical(t));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Triangle> ListTriangles(const std::vector<uint32_t>& list)
{
    std::vector<Triangle> out;
    for (size_t i = 0; i + 2 < list.size(); i += 3)
        out.push_back(Canonical({list[i], list[i + 1], list[i + 2]}));
    std::sort(out.begin(), out.end());
    return out;
}

TEST(StripBuilder, SmallListsGiveTheirExactStrips)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> list;
        std::vector<uint32_t> strip;
    };
    const Case cases[] = {
        {"one triangle", {0, 1, 2}, {2, 0, 1}},
        {"two sharing an edge", {0, 1, 2, 2, 1, 3}, {3, 2, 1, 0}},
        {"inconsistent winding", {0, 1, 2, 1, 2, 3}, {2, 0, 1, 1, 3, 3, 3, 1, 2}},
        {"two separate", {0, 1, 2, 3, 4, 5}, {2, 0, 1, 1, 5, 5, 5, 3, 4}},
        {"one index", {7}, {}},
        {"two indices", {0, 1}, {}},
        {"a trailing index is ignored", {0, 1, 2, 9}, {2, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> out = {42};
        ASSERT_TRUE(StripifyTriangleList(c.list.data(), static_cast<uint32_t>(c.list.size()), out));
        EXPECT_EQ(out, c.strip);
        EXPECT_EQ(out.capacity(), c.strip.size());
    }
}

TEST(StripBuilder, NoIndicesOrAnEdgeOfThreeFacesGiveNoStrip)
{
    std::vector<uint32_t> out = {1, 2, 3};
    EXPECT_FALSE(StripifyTriangleList(nullptr, 0, out));
    EXPECT_TRUE(out.empty());
    const uint32_t fan[] = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    out = {5};
    EXPECT_FALSE(StripifyTriangleList(fan, 9, out));
    EXPECT_TRUE(out.empty());

    StripBuilder builder;
    StripBuilderResult result;
    EXPECT_FALSE(builder.Compute(result)); // no Init yet
    StripBuilderInput input;
    input.faceCount = 3;
    input.indices32 = fan;
    EXPECT_FALSE(builder.Init(input));
    EXPECT_FALSE(builder.Compute(result));
}

TEST(StripBuilder, AdjacencyLinksFacesWithTheirEdgeNumbers)
{
    // (0, 1, 2) and (2, 1, 3) share {1, 2}: edge 2 of the first, edge 0 of the second.
    const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    StripBuilderInput input;
    input.faceCount = 2;
    input.indices16 = indices;
    StripBuilder builder;
    ASSERT_TRUE(builder.Init(input));
    const std::vector<TriangleAdjacencyFace>& faces = builder.GetFaces();
    EXPECT_EQ(faces[0].link[2], 1u | 0u << 30);
    EXPECT_EQ(faces[1].link[0], 0u | 2u << 30);
    EXPECT_EQ(faces[0].link[0], TriangleAdjacencyFace::kNoNeighbour);
    EXPECT_EQ(faces[0].OppositeVertex(2, 1), 0u);
    EXPECT_EQ(faces[0].OppositeVertex(0, 3), TriangleAdjacencyFace::kNoNeighbour);
    EXPECT_EQ(faces[0].FindEdge(0, 3), 255);
    EXPECT_TRUE(faces[0].HasDirectedEdge(1, 2, false));
    EXPECT_TRUE(faces[1].HasDirectedEdge(1, 2, true));
    EXPECT_FALSE(faces[1].HasDirectedEdge(1, 2, false));
}

TEST(StripBuilder, AGridStripHoldsEveryTriangleOnceWithItsWinding)
{
    // A 7 x 5 grid of quads, two triangles each, with a hole where quad (3, 2) would be.
    const uint32_t columns = 7;
    const uint32_t rows = 5;
    std::vector<uint32_t> list;
    for (uint32_t y = 0; y < rows; ++y)
        for (uint32_t x = 0; x < columns; ++x)
        {
            if (x == 3 && y == 2)
                continue;
            const uint32_t a = y * (columns + 1) + x;
            const uint32_t b = a + 1;
            const uint32_t c = a + columns + 1;
            const uint32_t d = c + 1;
            list.insert(list.end(), {a, c, b, b, c, d});
        }
    std::vector<uint32_t> strip;
    ASSERT_TRUE(StripifyTriangleList(list.data(), static_cast<uint32_t>(list.size()), strip));
    EXPECT_EQ(StripTriangles(strip), ListTriangles(list));
    // Strips join: far fewer indices than three per triangle.
    EXPECT_LT(strip.size(), list.size());
}
} // namespace
