/*
 * Checks the tessellator through its output alone: contours go in, Tessellate runs, and the
 * element slots are decoded and measured by area, orientation and convexity. AddContours feeds
 * two-coordinate input, ReadElements turns the slot array into index lists with signed areas, and
 * TotalArea and IsConvex judge those. The order matters: contours are added before each Tessellate
 * call, which uses them up, and TotalArea supplies the orientation that IsConvex needs. Further
 * tests cover degenerate input, refused arguments, the allocator hooks and pseudo-random contours.
 */
#include "deps/tess/Tessellator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using Contour = std::vector<float>;  // x, y pairs

// Lets unique_ptr release a tessellator with Destroy, the counterpart of Create, so a test that an
// ASSERT leaves early still gives it back.
struct TessDeleter
{
    void operator()(Tessellator* tess) const { Tessellator::Destroy(tess); }
};
using TessPtr = std::unique_ptr<Tessellator, TessDeleter>;

TessPtr MakeTess()
{
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and do not
    // compile in a function that returns one.
    TessPtr tess(Tessellator::Create(nullptr));
    EXPECT_NE(tess, nullptr);
    return tess;
}

void AddContours(Tessellator& tess, const std::vector<Contour>& contours)
{
    // Two floats make a vertex, so the stride is 8 bytes and the count is half the floats: the 10
    // floats of kConcave give 5 vertices. An empty contour is still passed on, with a count of 0.
    for (const Contour& c : contours)
        tess.AddContour(2, c.data(), int(2 * sizeof(float)), int(c.size() / 2));
}

// Shoelace formula, positive for counter-clockwise points: kSquare10 sums to 0 + 100 + 100 + 0 =
// 200, so 100, while kHoleCw gives -16. It equals the covered area only for a contour that does
// not cross itself. The products are taken in double to keep rounding well under the tests'
// tolerances.
double ContourArea(const Contour& c)
{
    const size_t n = c.size() / 2;
    double twice = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        // The last point pairs with the first, which closes the contour without a repeated point
        // in the data.
        const size_t j = (i + 1) % n;
        twice += double(c[2 * i]) * c[2 * j + 1] - double(c[2 * j]) * c[2 * i + 1];
    }
    return twice * 0.5;
}

// One output polygon with its padding removed. The sign of the area records the direction in which
// its vertices run.
struct Element
{
    std::vector<int> indices;
    double signedArea;
};

// Reads the elements, checking their padding and index range.
std::vector<Element> ReadElements(const Tessellator& tess, int polySize)
{
    // Works only on output made with a vertex size of 2, since vertex i is read at v + 2 * i. The
    // polySize must be the one given to Tessellate, or the slots are cut at the wrong places.
    std::vector<Element> out;
    const float* v = tess.GetVertices();
    for (int e = 0; e < tess.GetElementCount(); ++e)
    {
        // Each element owns polySize consecutive slots, used or not: with polySize 8, element 2
        // starts at slot 16.
        const int* slots = tess.GetElements() + e * polySize;
        Element element;
        int k = 0;
        // Stops at the first unused slot. A triangle in an 8-slot element leaves k at 3, and the
        // loop after it then requires slots 3 to 7 to be unused as well.
        for (; k < polySize && slots[k] != kTessUndef; ++k)
        {
            EXPECT_GE(slots[k], 0);
            EXPECT_LT(slots[k], tess.GetVertexCount());
            element.indices.push_back(slots[k]);
        }
        for (; k < polySize; ++k)
            EXPECT_EQ(slots[k], kTessUndef) << "a gap inside element " << e;
        // Fewer than three corners would enclose nothing, so such an element should not have been
        // emitted.
        EXPECT_GE(element.indices.size(), 3u);
        double twice = 0.0;
        const size_t n = element.indices.size();
        for (size_t i = 0; i < n; ++i)
        {
            const float* a = v + 2 * element.indices[i];
            const float* b = v + 2 * element.indices[(i + 1) % n];
            twice += double(a[0]) * b[1] - double(b[0]) * a[1];
        }
        element.signedArea = twice * 0.5;
        out.push_back(element);
    }
    return out;
}

// Walks each corner a, b, c and requires the turn at b to go the way of the orientation. The
// orientation has to be the 1 or -1 set by TotalArea: with 0 the product is 0 and each corner
// would pass.
bool IsConvex(const Tessellator& tess, const Element& element, double orientation)
{
    const float* v = tess.GetVertices();
    const size_t n = element.indices.size();
    for (size_t i = 0; i < n; ++i)
    {
        const float* a = v + 2 * element.indices[i];
        const float* b = v + 2 * element.indices[(i + 1) % n];
        const float* c = v + 2 * element.indices[(i + 2) % n];
        // Cross product of the edges a to b and b to c, positive for a left turn. Multiplying by
        // the orientation makes a correct turn positive for clockwise output too.
        const double turn = (double(b[0]) - a[0]) * (double(c[1]) - a[1]) - (double(b[1]) - a[1]) * (double(c[0]) - a[0]);
        // The small negative limit accepts corners on a straight line, whose turn is 0 or off by
        // rounding.
        if (turn * orientation < -1e-9)
            return false;
    }
    return true;
}

// Sums the absolute areas and reports the common direction through the second parameter, which
// stays 0 when there are no elements. A shared direction matters because a flipped piece would
// otherwise add to the total unnoticed.
double TotalArea(const std::vector<Element>& elements, double& orientation)
{
    double total = 0.0;
    orientation = 0.0;
    for (const Element& e : elements)
    {
        // The first element sets the direction. One with zero area sets 1 and then fails the check
        // below, so flat pieces are caught too.
        if (orientation == 0.0)
            orientation = e.signedArea < 0.0 ? -1.0 : 1.0;
        EXPECT_GT(e.signedArea * orientation, 0.0) << "elements of one output share one orientation";
        total += std::fabs(e.signedArea);
    }
    return total;
}

// The 10 x 10 square less the 4 x 4 hole leaves the 84 that the ring tests expect. The two hole
// contours have the same corners in opposite order, to show whether direction matters.
const Contour kSquare10 = {0, 0, 10, 0, 10, 10, 0, 10};
const Contour kHoleCcw = {3, 3, 7, 3, 7, 7, 3, 7};
const Contour kHoleCw = {3, 3, 3, 7, 7, 7, 7, 3};
// A comb: many reflex vertices, so triangles must merge around them.
const Contour kComb = {0, 0, 12, 0, 12, 6, 10, 6, 10, 2, 8, 2, 8, 6, 6, 6, 6, 2, 4, 2, 4, 6, 2, 6, 2, 2, 0, 2};
// The notch at the top is a triangle 10 wide and 7 high, area 35, so 65 of the square remains.
const Contour kConcave = {0, 0, 10, 0, 10, 10, 5, 3, 0, 10};
const Contour kStar = {0, 3, 3, 3, 4, 0, 5, 3, 8, 3, 5.5f, 5, 6.5f, 8, 4, 6, 1.5f, 8, 2.5f, 5};
} // namespace

// One row of the convex test: the contours are tessellated together, polySize caps the corners of
// a piece, and area is the expected total.
struct ConvexCase
{
    const char* name;
    std::vector<Contour> contours;
    int polySize;
    double area;
};

// No piece list is compared, so the algorithm may cut the region differently as long as the pieces
// are convex, within the corner limit and add up to the expected area.
TEST(Tessellator, OddRuleGivesConvexPiecesThatCoverTheRegionExactly)
{
    const ConvexCase cases[] = {
        {"ring, hole counter-clockwise", {kSquare10, kHoleCcw}, 8, 84.0},
        {"ring, hole clockwise", {kSquare10, kHoleCw}, 8, 84.0},
        {"comb", {kComb}, 8, ContourArea(kComb)},
        {"comb in quads", {kComb}, 4, ContourArea(kComb)},
        {"star", {kStar}, 8, ContourArea(kStar)},
        {"square stays one piece", {kSquare10}, 8, 100.0},
        // Odd rule: the doubly covered middle of two overlapping squares is outside.
        {"overlap", {{0, 0, 4, 0, 4, 4, 0, 4}, {2, 2, 6, 2, 6, 6, 2, 6}}, 8, 32.0 - 8.0},
    };
    for (const ConvexCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TessPtr tess = MakeTess();
        AddContours(*tess, c.contours);
        ASSERT_TRUE(tess->Tessellate(kTessWindingOdd, kTessPolygons, c.polySize, 2, nullptr));
        const std::vector<Element> elements = ReadElements(*tess, c.polySize);
        ASSERT_FALSE(elements.empty());
        double orientation;
        // Has to come before the loop below, because this call is what gives orientation its
        // value.
        EXPECT_NEAR(TotalArea(elements, orientation), c.area, 1e-3);
        for (const Element& e : elements)
        {
            EXPECT_LE(int(e.indices.size()), c.polySize);
            EXPECT_TRUE(IsConvex(*tess, e, orientation));
        }
    }
}

// A region of 8 corners with one hole needs 8 + 2 - 2 = 8 triangles. With up to 8 corners allowed,
// the ring comes out as 4 pieces and the plain square as 1.
TEST(Tessellator, MergingUsesFewerPiecesThanTriangles)
{
    TessPtr tess = MakeTess();
    AddContours(*tess, {kSquare10, kHoleCcw});
    ASSERT_TRUE(tess->Tessellate(kTessWindingOdd, kTessPolygons, 3, 2, nullptr));
    // Copied out now, because the next Tessellate on the same object replaces the output. The
    // contours are added again for the same reason of reuse: the call before used them up.
    const int triangles = tess->GetElementCount();
    AddContours(*tess, {kSquare10, kHoleCcw});
    ASSERT_TRUE(tess->Tessellate(kTessWindingOdd, kTessPolygons, 8, 2, nullptr));
    EXPECT_EQ(triangles, 8);
    EXPECT_EQ(tess->GetElementCount(), 4);
    AddContours(*tess, {kSquare10});
    ASSERT_TRUE(tess->Tessellate(kTessWindingOdd, kTessPolygons, 8, 2, nullptr));
    EXPECT_EQ(tess->GetElementCount(), 1);
}

struct RuleCase
{
    const char* name;
    std::vector<Contour> contours;
    int rule;
    double area;
};

// The squares have area 16 each and share 4. Same direction: winding 2 in the overlap, so non-zero
// gives 16 + 16 - 4 = 28 and at least two gives 4. Opposite directions: the overlap winds to 0, so
// non-zero gives 24, and positive or negative keeps one square without its corner, 12.
TEST(Tessellator, TrianglesCoverTheAreaTheWindingRuleSelects)
{
    const Contour a = {0, 0, 4, 0, 4, 4, 0, 4};
    const Contour b = {2, 2, 6, 2, 6, 6, 2, 6};
    const Contour bReversed = {2, 2, 2, 6, 6, 6, 6, 2};
    const RuleCase cases[] = {
        {"concave", {kConcave}, kTessWindingNonZero, 65.0},
        {"star", {kStar}, kTessWindingNonZero, ContourArea(kStar)},
        {"comb", {kComb}, kTessWindingNonZero, ContourArea(kComb)},
        {"union of overlapping squares", {a, b}, kTessWindingNonZero, 28.0},
        {"opposite windings cancel in the overlap", {a, bReversed}, kTessWindingNonZero, 24.0},
        {"overlap only", {a, b}, kTessWindingAbsGeqTwo, 4.0},
        {"positive", {a, bReversed}, kTessWindingPositive, 12.0},
        {"negative", {a, bReversed}, kTessWindingNegative, 12.0},
    };
    for (const RuleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TessPtr tess = MakeTess();
        AddContours(*tess, c.contours);
        ASSERT_TRUE(tess->Tessellate(c.rule, kTessPolygons, 3, 2, nullptr));
        const std::vector<Element> elements = ReadElements(*tess, 3);
        double orientation;
        EXPECT_NEAR(TotalArea(elements, orientation), c.area, 1e-3);
        for (const Element& e : elements)
            EXPECT_EQ(e.indices.size(), 3u);
    }
}

TEST(Tessellator, ThreeCoordinateContoursInAnyPlane)
{
    // The 10 x 10 ring in the x-z plane, output with three coordinates.
    const float outer[] = {0, 5, 0, 10, 5, 0, 10, 5, 10, 0, 5, 10};
    // Same corners as the counter-clockwise hole, with y fixed at 5, so the expected area is again
    // 100 - 16 = 84.
    const float inner[] = {3, 5, 3, 7, 5, 3, 7, 5, 7, 3, 5, 7};
    TessPtr tess = MakeTess();
    tess->AddContour(3, outer, int(3 * sizeof(float)), 4);
    tess->AddContour(3, inner, int(3 * sizeof(float)), 4);
    ASSERT_TRUE(tess->Tessellate(kTessWindingOdd, kTessPolygons, 8, 3, nullptr));
    const float* v = tess->GetVertices();
    double total = 0.0;
    for (int e = 0; e < tess->GetElementCount(); ++e)
    {
        // Decoded by hand, because ReadElements assumes two coordinates per vertex and would step
        // wrongly through three.
        const int* slots = tess->GetElements() + e * 8;
        int n = 0;
        while (n < 8 && slots[n] != kTessUndef)
            ++n;
        double twice = 0.0;
        for (int i = 0; i < n; ++i)
        {
            const float* p = v + 3 * slots[i];
            const float* q = v + 3 * slots[(i + 1) % n];
            // The plane's height has to come back exactly, as each input vertex has y = 5. The
            // area is then measured with z and x as the two axes.
            EXPECT_EQ(p[1], 5.0f);
            twice += double(p[2]) * q[0] - double(q[2]) * p[0];
        }
        total += std::fabs(twice * 0.5);
    }
    EXPECT_NEAR(total, 84.0, 1e-3);
}

// Here the stride is the size of the whole struct, not of two floats. The filler value 9 lies
// outside the 2 x 2 square, so reading it as a coordinate would spoil the area of 4 or the vertex
// count.
TEST(Tessellator, StrideSkipsTrailingVertexData)
{
    struct Vertex
    {
        float x, y, normal[2], cost;
    };
    const Vertex square[] = {{0, 0, {9, 9}, 9}, {2, 0, {9, 9}, 9}, {2, 2, {9, 9}, 9}, {0, 2, {9, 9}, 9}};
    TessPtr tess = MakeTess();
    tess->AddContour(2, &square[0].x, int(sizeof(Vertex)), 4);
    ASSERT_TRUE(tess->Tessellate(kTessWindingNonZero, kTessPolygons, 3, 2, nullptr));
    double orientation;
    EXPECT_NEAR(TotalArea(ReadElements(*tess, 3), orientation), 4.0, 1e-6);
    EXPECT_EQ(tess->GetVertexCount(), 4);
}

struct DegenerateCase
{
    const char* name;
    std::vector<Contour> contours;
    bool succeeds;
};

// Two outcomes are kept apart. Input without a single vertex, or with a coordinate that is not
// finite, makes the call fail; finite points that enclose nothing succeed with zero elements. One
// bad contour fails the call even beside a valid one.
TEST(Tessellator, DegenerateInputGivesNoElements)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const DegenerateCase cases[] = {
        {"no contour", {}, false},
        {"empty contour", {{}}, false},
        {"one point", {{1, 1}}, true},
        {"two points", {{0, 0, 5, 5}}, true},
        {"collinear", {{0, 0, 1, 1, 2, 2, 3, 3}}, true},
        {"collinear with a fold back", {{0, 0, 4, 0, 2, 0, 6, 0}}, true},
        {"one point repeated", {{2, 2, 2, 2, 2, 2, 2, 2}}, true},
        {"a square and its reverse cancel", {{0, 0, 1, 0, 1, 1, 0, 1}, {0, 0, 0, 1, 1, 1, 1, 0}}, true},
        {"NaN", {{0, 0, 1, nan, 2, 2}}, false},
        {"NaN beside a valid contour", {kSquare10, {0, 0, nan, 1, 2, 2}}, false},
        {"infinity", {{0, 0, inf, 0, 2, 2}}, false},
    };
    for (const DegenerateCase& c : cases)
    {
        // Both plain triangles and merged polygons are tried, so the merging step meets empty
        // output as well.
        for (const int polySize : {3, 8})
        {
            SCOPED_TRACE(::testing::Message() << c.name << ", poly size " << polySize);
            TessPtr tess = MakeTess();
            AddContours(*tess, c.contours);
            EXPECT_EQ(tess->Tessellate(kTessWindingNonZero, kTessPolygons, polySize, 2, nullptr), c.succeeds);
            EXPECT_EQ(tess->GetElementCount(), 0);
        }
    }
}

// Each row breaks one argument and keeps the others valid, so a failure points at that argument.
TEST(Tessellator, InvalidArgumentsFailWithEmptyOutput)
{
    struct Call
    {
        const char* name;
        int rule, elementType, polySize, vertexSize;
    };
    const Call calls[] = {
        {"winding rule", 5, kTessPolygons, 3, 2},
        {"negative winding rule", -1, kTessPolygons, 3, 2},
        {"element type", kTessWindingOdd, 1, 3, 2},
        {"polygon size", kTessWindingOdd, kTessPolygons, 2, 2},
        {"vertex size", kTessWindingOdd, kTessPolygons, 3, 4},
    };
    for (const Call& call : calls)
    {
        SCOPED_TRACE(call.name);
        TessPtr tess = MakeTess();
        AddContours(*tess, {kSquare10});
        // A good run first fills the output. Without it the zero counts below would hold on a new
        // object anyway and would not show that a failed call clears old results.
        ASSERT_TRUE(tess->Tessellate(kTessWindingOdd, kTessPolygons, 3, 2, nullptr));
        AddContours(*tess, {kSquare10});
        EXPECT_FALSE(tess->Tessellate(call.rule, call.elementType, call.polySize, call.vertexSize, nullptr));
        EXPECT_EQ(tess->GetElementCount(), 0);
        EXPECT_EQ(tess->GetVertexCount(), 0);
    }

    struct BadContour
    {
        const char* name;
        int size;
        const void* vertices;
        int stride;
    };
    // A vertex of two floats takes 8 bytes, so a stride of 4 would make neighbours overlap.
    const BadContour contours[] = {
        {"coordinates per vertex", 4, kSquare10.data(), 16},
        {"null vertices", 2, nullptr, 8},
        {"stride shorter than a vertex", 2, kSquare10.data(), 4},
        {"negative stride", 2, kSquare10.data(), -8},
    };
    for (const BadContour& bad : contours)
    {
        SCOPED_TRACE(bad.name);
        TessPtr tess = MakeTess();
        // The valid square goes in first, so the failure can only come from the refused contour:
        // AddContour's error surfaces at the next Tessellate.
        AddContours(*tess, {kSquare10});
        tess->AddContour(bad.size, bad.vertices, bad.stride, 4);
        EXPECT_FALSE(tess->Tessellate(kTessWindingOdd, kTessPolygons, 3, 2, nullptr));
        EXPECT_EQ(tess->GetElementCount(), 0);
    }
}

// Contours are used up whether the call succeeds or fails, so a caller has to add them again
// before each call, and one bad contour does not spoil later work.
TEST(Tessellator, TessellateConsumesTheContours)
{
    TessPtr tess = MakeTess();
    AddContours(*tess, {{0, 0, 1, nan(""), 2, 2}});
    EXPECT_FALSE(tess->Tessellate(kTessWindingNonZero, kTessPolygons, 3, 2, nullptr));
    // The bad contour is gone with the failed call.
    AddContours(*tess, {kSquare10});
    ASSERT_TRUE(tess->Tessellate(kTessWindingNonZero, kTessPolygons, 3, 2, nullptr));
    // A square of 4 corners makes 4 - 2 = 2 triangles; leftovers of the bad contour would change
    // that.
    EXPECT_EQ(tess->GetElementCount(), 2);
    // Nothing left for a second call.
    EXPECT_FALSE(tess->Tessellate(kTessWindingNonZero, kTessPolygons, 3, 2, nullptr));
    EXPECT_EQ(tess->GetElementCount(), 0);
    // Counts of zero and below add nothing, so the call after them fails just as it does with no
    // contour.
    tess->AddContour(2, kSquare10.data(), 8, 0);
    tess->AddContour(2, kSquare10.data(), 8, -3);
    EXPECT_FALSE(tess->Tessellate(kTessWindingNonZero, kTessPolygons, 3, 2, nullptr));
}

namespace
{
// Counts the calls that reach it. The functions are static because the allocator takes plain
// function pointers, and the user pointer leads back to the counters.
struct CountingHeap
{
    int allocations = 0;
    int frees = 0;
    static void* Allocate(void* user, size_t size)
    {
        ++static_cast<CountingHeap*>(user)->allocations;
        return malloc(size);
    }
    static void Free(void* user, void* ptr)
    {
        ++static_cast<CountingHeap*>(user)->frees;
        free(ptr);
    }
};
} // namespace

// Two runs of different size and rule share one object, so blocks regrown or kept between runs are
// counted too.
TEST(Tessellator, AllocatorServesEveryBlockAndGetsThemAllBack)
{
    CountingHeap heap;
    const TessAllocator allocator = {&CountingHeap::Allocate, &CountingHeap::Free, &heap};
    // Held as a raw pointer, as Destroy has to run before the counters are compared and while heap
    // still exists.
    Tessellator* tess = Tessellator::Create(&allocator);
    ASSERT_NE(tess, nullptr);
    AddContours(*tess, {kSquare10, kHoleCcw});
    ASSERT_TRUE(tess->Tessellate(kTessWindingOdd, kTessPolygons, 8, 2, nullptr));
    AddContours(*tess, {kComb});
    ASSERT_TRUE(tess->Tessellate(kTessWindingNonZero, kTessPolygons, 3, 2, nullptr));
    Tessellator::Destroy(tess);
    // Rules out an allocator that was ignored, for which 0 allocations would equal 0 frees.
    EXPECT_GT(heap.allocations, 2);
    EXPECT_EQ(heap.allocations, heap.frees);
    Tessellator::Destroy(nullptr);
}

// There is no expected area to compare with; the test asks that each call returns and that any
// output it reports is well formed.
TEST(Tessellator, RandomContoursTerminateWithValidOutput)
{
    // Self-intersecting, coincident, huge and tiny coordinates, under every rule.
    uint32_t state = 12345;
    // A fixed-seed generator whose 32-bit state wraps by design, so a failing iteration can be
    // repeated. The low 8 bits are dropped because they cycle quickly, the lowest merely
    // alternating, and the small remainders taken below would show it.
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    TessPtr tess = MakeTess();
    for (int iteration = 0; iteration < 400; ++iteration)
    {
        const int contours = 1 + int(next() % 3);
        for (int c = 0; c < contours; ++c)
        {
            // From 0 to 13 points, so empty contours, single points and segments turn up too.
            Contour contour(2 * (next() % 14));
            for (float& x : contour)
            {
                // Small whole numbers make coincident points, sevenths make inexact ones, and the
                // last two kinds square to about 1e60 and 1e-60, beyond the range of float in both
                // directions.
                switch (next() % 4)
                {
                case 0: x = float(next() % 5); break;
                case 1: x = float(next() % 1000) / 7.0f; break;
                case 2: x = float(int(next() % 3) - 1) * 1e30f; break;
                default: x = float(next() % 3) * 1e-30f; break;
                }
            }
            AddContours(*tess, {contour});
        }
        const int polySize = next() % 2 ? 3 : 8;
        // Failure is a legal result here, for example when each contour is empty. The contours are
        // gone either way, so the next iteration starts fresh.
        if (!tess->Tessellate(int(next() % 5), kTessPolygons, polySize, 2, nullptr))
            continue;
        // Called for its checks on padding, index range and corner count; the returned list is not
        // needed.
        ReadElements(*tess, polySize);
    }
}
