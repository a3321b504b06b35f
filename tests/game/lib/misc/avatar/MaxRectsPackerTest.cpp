// The bin packer's placements: a full bin, the split of the first placement, rotation, the five
// rules' choices, refused sizes and methods, occupancy, and InsertAll leaving what does not fit.
#include "game/lib/misc/avatar/MaxRectsPacker.h"

#include "game/lib/misc/avatar/MeshCombineUtil.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Exception.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using NuvraEngine::Rect;

// Copies the list, so the result stays a snapshot when later insertions change the packer.
std::vector<Rect> Rects(const MaxRectsPacker::RectList* list)
{
    std::vector<Rect> rects;
    for (int32_t i = 0; i < list->GetCount(); ++i)
        rects.push_back(list->Get(i));
    return rects;
}

// Exact comparison is right here: the coordinates are small whole numbers, which floats hold
// exactly, and the one fraction used is compared with the same literal.
bool Same(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

::testing::AssertionResult RectsAre(const std::vector<Rect>& got, const std::vector<Rect>& expected)
{
    // The sizes are compared first so the loop can index both vectors. Order counts, and the
    // message names the first rectangle that differs.
    if (got.size() != expected.size())
        return ::testing::AssertionFailure() << got.size() << " rectangles, expected " << expected.size();
    for (size_t i = 0; i < got.size(); ++i)
        if (!Same(got[i], expected[i]))
            return ::testing::AssertionFailure() << "rectangle " << i << " is (" << got[i].x << ", " << got[i].y << ", "
                                                 << got[i].width << ", " << got[i].height << ")";
    return ::testing::AssertionSuccess();
}

MaxRectsPacker* Packer(int32_t width, int32_t height, bool rotation = false)
{
    return Runtime::New<MaxRectsPacker>(width, height, rotation);
}

// No two placed rectangles overlap and all lie in the bin.
void ExpectDisjoint(const MaxRectsPacker* packer)
{
    // Checks the used list as a whole, so it can be called after any number of insertions.
    const std::vector<Rect> used = Rects(packer->GetUsedRectangles());
    for (size_t i = 0; i < used.size(); ++i)
    {
        const Rect& a = used[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= packer->GetBinWidth() && a.y + a.height <= packer->GetBinHeight()) << i;
        for (size_t j = i + 1; j < used.size(); ++j)
        {
            const Rect& b = used[j];
            // Strict comparisons let rectangles touch: (0, 0, 40, 60) and (40, 0, 60, 30) share
            // the edge x = 40, and 40 < 40 is false.
            EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height) << i << " and " << j;
        }
    }
}
} // namespace

TEST(MaxRectsPackerTest, AFullBinTakesNothingMore)
{
    // Runs the same case through the five rules by their numeric values 0 to 4.
    for (int32_t method = 0; method <= 4; ++method)
    {
        MaxRectsPacker* packer = Packer(256, 256);
        EXPECT_TRUE(RectsAre({packer->Insert(256, 256, static_cast<FreeRectChoice>(method))}, {Rect{0, 0, 256, 256}})) << method;
        EXPECT_EQ(packer->GetFreeRectangles()->GetCount(), 0) << method;
        // A refusal is reported as an all-zero rectangle and adds nothing to the used list, which
        // is why the count below is still 1.
        EXPECT_TRUE(RectsAre({packer->Insert(1, 1, static_cast<FreeRectChoice>(method))}, {Rect{0, 0, 0, 0}})) << method;
        EXPECT_EQ(packer->GetUsedRectangles()->GetCount(), 1) << method;
        EXPECT_FLOAT_EQ(packer->Occupancy(), 1.0f);
    }
}

TEST(MaxRectsPackerTest, TheFirstPlacementSplitsTheBinIntoItsTwoMaximalRests)
{
    MaxRectsPacker* packer = Packer(100, 100);
    EXPECT_FLOAT_EQ(packer->Occupancy(), 0.0f);
    EXPECT_TRUE(RectsAre({packer->Insert(40, 60, FreeRectChoice::BestShortSideFit)}, {Rect{0, 0, 40, 60}}));
    // The rests are the full width above y = 60 and the full height right of x = 40. They overlap
    // in (40, 60, 60, 40), as free rectangles may; a later placement cuts both.
    EXPECT_TRUE(RectsAre(Rects(packer->GetFreeRectangles()), {Rect{0, 60, 100, 40}, Rect{40, 0, 60, 100}}));
    // A second one beside it: the free list stays maximal (no free rectangle inside another).
    EXPECT_TRUE(RectsAre({packer->Insert(60, 30, FreeRectChoice::BestShortSideFit)}, {Rect{40, 0, 60, 30}}));
    const std::vector<Rect> free = Rects(packer->GetFreeRectangles());
    for (size_t i = 0; i < free.size(); ++i)
        for (size_t j = 0; j < free.size(); ++j)
            EXPECT_TRUE(i == j || !MaxRectsPacker::IsContainedIn(free[i], free[j])) << i << " in " << j;
    // The placement only touches the first free rectangle at y = 60 or lies below it, so that one
    // is unchanged, while the second loses its lowest 30.
    EXPECT_TRUE(RectsAre(free, {Rect{0, 60, 100, 40}, Rect{40, 30, 60, 70}}));
}

TEST(MaxRectsPackerTest, RotationRefusedSizesAndMethods)
{
    // 120 is wider than the bin's 100. With rotation the sides swap to 50 x 120, and the returned
    // rectangle has the swapped size, from which a caller can tell that it was turned.
    EXPECT_TRUE(RectsAre({Packer(100, 200)->Insert(120, 50, FreeRectChoice::BestAreaFit)}, {Rect{0, 0, 0, 0}}));
    EXPECT_TRUE(RectsAre({Packer(100, 200, true)->Insert(120, 50, FreeRectChoice::BestAreaFit)}, {Rect{0, 0, 50, 120}}));

    // One packer takes all the refusals, so the checks after the loop show that none of them left
    // a trace.
    MaxRectsPacker* packer = Packer(64, 64);
    // Methods 7 and -1 lie outside the five rules, four sizes have a zero or negative side, and 65
    // is one more than the bin's width.
    const struct
    {
        int32_t width;
        int32_t height;
        int32_t method;
    } kRefused[] = {{10, 10, 7}, {10, 10, -1}, {0, 10, 0}, {10, 0, 3}, {-5, 10, 4}, {10, -5, 2}, {65, 1, 1}};
    for (const auto& refused : kRefused)
    {
        EXPECT_TRUE(RectsAre({packer->Insert(refused.width, refused.height, static_cast<FreeRectChoice>(refused.method))},
                             {Rect{0, 0, 0, 0}}))
            << refused.width << " x " << refused.height << " by " << refused.method;
        // INT32_MAX in both scores marks that nothing was found. Lower scores win, so it loses to
        // every real placement.
        const MaxRectsPacker::Score score =
            packer->ScoreRect(refused.width, refused.height, static_cast<FreeRectChoice>(refused.method));
        EXPECT_EQ(score.score1, INT32_MAX);
        EXPECT_EQ(score.score2, INT32_MAX);
    }
    EXPECT_EQ(packer->GetUsedRectangles()->GetCount(), 0);
    EXPECT_TRUE(RectsAre(Rects(packer->GetFreeRectangles()), {Rect{0, 0, 64, 64}}));
}

TEST(MaxRectsPackerTest, EachRuleChoosesItsFreeRectangle)
{
    // Free after the two placements: (0, 60, 100, 40) and (70, 0, 30, 100).
    const auto prepared = [](bool rotation) {
        MaxRectsPacker* packer = Packer(100, 100, rotation);
        // Places directly, without choosing by a rule, so the five cases start from the same two
        // free rectangles.
        packer->PlaceRect(Rect{0, 0, 70, 60});
        return packer;
    };
    ASSERT_TRUE(RectsAre(Rects(prepared(false)->GetFreeRectangles()), {Rect{0, 60, 100, 40}, Rect{70, 0, 30, 100}}));
    // Lower is better, score1 first and score2 on ties. The second score is the other leftover for
    // the two side rules, the short leftover for area, and x for bottom left. Contact length is
    // negated, 38 + 25 giving -63, so that more contact ranks lower.
    const struct
    {
        FreeRectChoice method;
        int32_t width;
        int32_t height;
        Rect expected;
        int32_t score1;
        int32_t score2;
    } kCases[] = {
        // 25 x 38: leftovers (75, 2) below, (5, 62) at the side.
        {FreeRectChoice::BestShortSideFit, 25, 38, Rect{0, 60, 25, 38}, 2, 75},
        {FreeRectChoice::BestLongSideFit, 25, 38, Rect{70, 0, 25, 38}, 62, 5},
        // Areas 4000 - 950 = 3050 and 3000 - 950 = 2050.
        {FreeRectChoice::BestAreaFit, 25, 38, Rect{70, 0, 25, 38}, 2050, 5},
        // Tops 60 + 38 = 98 and 0 + 38 = 38.
        {FreeRectChoice::BottomLeft, 25, 38, Rect{70, 0, 25, 38}, 38, 70},
        // Below: the bin's left edge 38 and the placed one's top edge 25; at the side the bin's
        // bottom edge 25 and the placed one's right edge 38: a tie keeps the earlier one.
        {FreeRectChoice::ContactPoint, 25, 38, Rect{0, 60, 25, 38}, -63, INT32_MAX},
    };
    for (const auto& c : kCases)
    {
        // A fresh packer per case, because the Insert below uses up free space.
        MaxRectsPacker* packer = prepared(false);
        // Scoring comes first and must not place anything: Insert on the same packer then has to
        // land on the same spot.
        const MaxRectsPacker::Score score = packer->ScoreRect(c.width, c.height, c.method);
        EXPECT_TRUE(RectsAre({score.position}, {c.expected})) << static_cast<int>(c.method);
        EXPECT_EQ(score.score1, c.score1) << static_cast<int>(c.method);
        EXPECT_EQ(score.score2, c.score2) << static_cast<int>(c.method);
        EXPECT_TRUE(RectsAre({packer->Insert(c.width, c.height, c.method)}, {c.expected})) << static_cast<int>(c.method);
        ExpectDisjoint(packer);
    }
    // Touching and separate intervals both give 0, not a negative length. The last case runs from
    // max(5, 10) = 10 to min(30, 20) = 20.
    EXPECT_EQ(MaxRectsPacker::CommonIntervalLength(0, 10, 10, 20), 0);
    EXPECT_EQ(MaxRectsPacker::CommonIntervalLength(0, 10, 11, 20), 0);
    EXPECT_EQ(MaxRectsPacker::CommonIntervalLength(5, 30, 10, 20), 10);
}

TEST(MaxRectsPackerTest, OccupancyAndInsertAllLeavingWhatDoesNotFit)
{
    MaxRectsPacker* packer = Packer(10, 10);
    // Four 5 x 5 squares make 4 x 25 = 100, the bin's whole area. A height of 0 would mean a
    // refusal.
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(packer->Insert(5, 5, FreeRectChoice::BottomLeft).height, 0.0f) << i;
    EXPECT_FLOAT_EQ(packer->Occupancy(), 1.0f);
    ExpectDisjoint(packer);

    // Into 64 x 64 by the short side: the full-width row first (short leftover 0), then the
    // 50 x 50 (0 again), after which a 14 x 50 strip is left, too narrow for the other two.
    packer->Init(64, 64, false);
    auto* sizes = Runtime::New<MaxRectsPacker::RectList>();
    // The row that goes first stands third here, so the result shows that the best fit of the
    // whole list is taken in each round, not the next in line.
    for (const Rect& size : {Rect{0, 0, 20, 20}, Rect{0, 0, 50, 50}, Rect{0, 0, 64, 14}, Rect{0, 0, 30.9f, 8}})
        sizes->Add(size);
    auto* placed = Runtime::New<MaxRectsPacker::RectList>();
    // A stale entry, which the result must not contain: InsertAll starts the output list afresh.
    placed->Add(Rect{1, 2, 3, 4});
    packer->InsertAll(sizes, placed, FreeRectChoice::BestShortSideFit);
    EXPECT_TRUE(RectsAre(Rects(placed), {Rect{0, 0, 64, 14}, Rect{0, 14, 50, 50}}));
    // Placed sizes are taken out and the rest keep their order and exact values, 30.9 included.
    EXPECT_TRUE(RectsAre(Rects(sizes), {Rect{0, 0, 20, 20}, Rect{0, 0, 30.9f, 8}})) << "left in order";
    EXPECT_TRUE(RectsAre(Rects(packer->GetFreeRectangles()), {Rect{50, 14, 14, 50}}));
    EXPECT_TRUE(RectsAre(Rects(packer->GetUsedRectangles()), Rects(placed)));
    ExpectDisjoint(packer);
}

TEST(MeshCombineUtilTest, NewArraysAreZeroedFreshAndOfTheAskedLength)
{
    // The element type is written out because a null argument gives the compiler nothing to deduce
    // it from. Length 0 gives an empty array, not null.
    System::ArrayOf<NuvraEngine::Vector3>* empty = MeshCombineUtil::NewArray<NuvraEngine::Vector3>(nullptr, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetLength(), 0);
    auto* old = System::ArrayOf<NuvraEngine::Color32>::New(2);
    old->At(0) = NuvraEngine::Color32{1, 2, 3, 4};
    // Asks for one more element than the old array has: the length comes from the number, and the
    // old contents are not carried over.
    System::ArrayOf<NuvraEngine::Color32>* made = MeshCombineUtil::NewArray(old, 3);
    ASSERT_NE(made, old);
    ASSERT_EQ(made->GetLength(), 3);
    // The bytes are added as ints, so the sum is 0 only if all four are 0; a copied first element
    // would give 10.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(made->At(i).r + made->At(i).g + made->At(i).b + made->At(i).a, 0) << i;
    EXPECT_EQ(old->At(0).r, 1) << "the argument is left as it was";
    // A negative length raises even though there is no old array.
    EXPECT_THROW(MeshCombineUtil::NewArray<NuvraEngine::Vector3>(nullptr, -1), System::Exception*);
}

namespace
{
// The placement walk as written out step by step (full pairwise prune), over plain vectors: the
// packer's faster prune must give the same placements and free lists.
struct LiteralPacker
{
    int32_t w;
    int32_t h;
    std::vector<Rect> used;
    // Starts with one placeholder, which the constructor replaces with the full bin.
    std::vector<Rect> free{Rect{0, 0, 0, 0}};

    LiteralPacker(int32_t width, int32_t height) : w(width), h(height) { free[0] = Rect{0, 0, float(width), float(height)}; }
    // Uses the packer's own containment test, so a difference in the free lists comes from the
    // walk and not from another idea of containment.
    static bool In(const Rect& a, const Rect& b) { return MaxRectsPacker::IsContainedIn(a, b); }
    // Takes the free rectangle by value on purpose: the argument is an element of the vector that
    // the pushes below may reallocate. Returns true when the two overlap, and the caller must then
    // erase the original.
    bool Split(Rect f, const Rect& u)
    {
        // Sharing just an edge is no overlap, so such a free rectangle stays whole.
        if (u.x >= f.x + f.width || u.x + u.width <= f.x || u.y >= f.y + f.height || u.y + u.height <= f.y)
            return false;
        // Up to two strips of full width, below and above the placed one. For a free (0, 0, 100,
        // 100) and a placed (0, 0, 70, 60) this adds (0, 60, 100, 40).
        if (u.x < f.x + f.width && u.x + u.width > f.x)
        {
            if (u.y > f.y && u.y < f.y + f.height)
                free.push_back(Rect{f.x, f.y, f.width, u.y - f.y});
            if (u.y + u.height < f.y + f.height)
                free.push_back(Rect{f.x, u.y + u.height, f.width, f.y + f.height - (u.y + u.height)});
        }
        // Then up to two strips of full height, left and right; the same example adds (70, 0, 30,
        // 100). The order of the pushes matters, as the test compares the lists in order.
        if (u.y < f.y + f.height && u.y + u.height > f.y)
        {
            if (u.x > f.x && u.x < f.x + f.width)
                free.push_back(Rect{f.x, f.y, u.x - f.x, f.height});
            if (u.x + u.width < f.x + f.width)
                free.push_back(Rect{u.x + u.width, f.y, f.x + f.width - (u.x + u.width), f.height});
        }
        return true;
    }
    void Place(const Rect& r)
    {
        // Counts the rectangles present before the split. The strips go behind them and cannot
        // overlap the placed one, so they need no visit.
        size_t n = free.size();
        for (size_t i = 0; i < n; ++i)
            if (Split(free[i], r))
            {
                free.erase(free.begin() + static_cast<std::ptrdiff_t>(i));
                // The next element has slid into this index, so it is visited again. At 0 the
                // unsigned index wraps and the loop's increment brings it back to 0.
                --i;
                --n;
            }
        for (size_t i = 0; i < free.size(); ++i)
            for (size_t j = i + 1; j < free.size(); ++j)
            {
                if (In(free[i], free[j]))
                {
                    // With element i gone the inner loop has nothing left to compare, so it stops
                    // and the outer loop resumes with the element that moved into its place.
                    free.erase(free.begin() + static_cast<std::ptrdiff_t>(i));
                    --i;
                    break;
                }
                if (In(free[j], free[i]))
                {
                    free.erase(free.begin() + static_cast<std::ptrdiff_t>(j));
                    // Only the inner index steps back here. It is at least 1, so it cannot wrap.
                    --j;
                }
            }
        used.push_back(r);
    }
};
} // namespace

TEST(MaxRectsPackerTest, TheFastPruneMatchesTheFullPairwiseWalk)
{
    for (int32_t method = 0; method <= 4; ++method)
    {
        // Rotation is on for methods 1 and 3, so both settings get covered.
        MaxRectsPacker* packer = Packer(256, 256, method % 2 == 1);
        LiteralPacker literal(256, 256);
        // A fixed seed per method makes a failure repeatable; the message's method and step are
        // enough to find it.
        uint32_t seed = 77u + static_cast<uint32_t>(method);
        for (int i = 0; i < 120; ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            // The top six bits give 0 to 63, so sides run from 1 to 64. The high bits are used
            // because the low ones of such a generator repeat after short periods.
            const int32_t w = 1 + static_cast<int32_t>(seed >> 26);
            seed = seed * 1664525u + 1013904223u;
            const int32_t h = 1 + static_cast<int32_t>(seed >> 26);
            // Scored before inserting, since Insert changes the free list. For a size that does
            // not fit, both give the zero rectangle.
            const MaxRectsPacker::Score score = packer->ScoreRect(w, h, static_cast<FreeRectChoice>(method));
            const Rect placed = packer->Insert(w, h, static_cast<FreeRectChoice>(method));
            ASSERT_TRUE(RectsAre({placed}, {score.position})) << method << " at " << i;
            // The literal walk takes over the packer's position and checks the free list alone.
            // After a refusal it does nothing, so the packer's list must be unchanged too.
            if (placed.height > 0)
                literal.Place(placed);
            // Compared after each step and in order, because ties go to the earlier free
            // rectangle: another order could change later placements.
            ASSERT_TRUE(RectsAre(Rects(packer->GetFreeRectangles()), literal.free)) << method << " at " << i;
        }
        // Guards against a run that proves little because nearly everything was refused.
        EXPECT_GT(packer->GetUsedRectangles()->GetCount(), 20) << method;
        ExpectDisjoint(packer);
    }
}
