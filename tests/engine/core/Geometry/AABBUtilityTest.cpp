/*
 * Tests box transforms, containment and point distance on boxes stored as centre and extents. The
 * transforms are checked in a chain: `TransformAABB` against results worked out by hand, then the
 * corner-based and rotation-only forms against `TransformAABB`. Comparisons of transformed boxes
 * go through `BoxNear`, since rotations bring rounding; the containment answers are compared
 * exactly.
 */
#include "engine/core/Geometry/AABBUtility.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "tests/engine/core/Math/MathTestUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// A quaternion holds the half angle, hence 360 rather than 180 in the conversion: 90 degrees gives
// pi / 4. The axis is normalised here, so callers may pass one of any non-zero length, such as (1,
// 2, 3).
Quaternionf AxisAngleDegrees(const Vector3f& axis, float degrees)
{
    const float half = degrees * kMathPI / 360.0f;
    const Vector3f a = Normalize(axis) * std::sin(half);
    return Quaternionf(a.x, a.y, a.z, std::cos(half));
}

Matrix4x4f TRS(const Vector3f& t, const Quaternionf& q, const Vector3f& s)
{
    Matrix4x4f m;
    m.SetTRS(t, q, s);
    return m;
}

::testing::AssertionResult BoxNear(const AABB& actual, const AABB& expected, float tolerance = 1e-4f)
{
    // Centre and extents must both agree; the failure message reports on both, so one run shows
    // which part is off.
    if (VectorNear(actual.m_Center, expected.m_Center, tolerance) && VectorNear(actual.m_Extent, expected.m_Extent, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "centre " << VectorNear(actual.m_Center, expected.m_Center, tolerance).message()
                                         << " extents " << VectorNear(actual.m_Extent, expected.m_Extent, tolerance).message();
}

const float kHalfRoot2 = std::sqrt(0.5f);
} // namespace

TEST(AABBUtilityTest, TransformAABBMovesTheCentreAndBoundsTheRotatedExtents)
{
    const AABB box(Vector3f(1, 0, 0), Vector3f(1, 2, 3));
    struct Case
    {
        const char* name;
        Matrix4x4f m;
        AABB expected;
    };
    // A new extent is the sum of the old ones weighted by the absolute matrix entries. At 45
    // degrees, x becomes 0.7071 * 1 + 0.7071 * 2, which is 3 * `kHalfRoot2`. The mirroring scale
    // of -2 moves the centre to -2 but leaves the extent at +2; without the absolute value it
    // would turn negative. A zero scale gives a flat box, not an error.
    const Case cases[] = {
        {"identity", TRS(Vector3f::zero, Quaternionf::identity, Vector3f::one), box},
        {"translation", TRS(Vector3f(5, -1, 2), Quaternionf::identity, Vector3f::one), AABB(Vector3f(6, -1, 2), Vector3f(1, 2, 3))},
        {"90 degrees about z", TRS(Vector3f::zero, AxisAngleDegrees(Vector3f::zAxis, 90), Vector3f::one),
         AABB(Vector3f(0, 1, 0), Vector3f(2, 1, 3))},
        {"45 degrees about z", TRS(Vector3f::zero, AxisAngleDegrees(Vector3f::zAxis, 45), Vector3f::one),
         AABB(Vector3f(kHalfRoot2, kHalfRoot2, 0), Vector3f(3 * kHalfRoot2, 3 * kHalfRoot2, 3))},
        {"mirroring scale", TRS(Vector3f::zero, Quaternionf::identity, Vector3f(-2, 1, 0.5f)),
         AABB(Vector3f(-2, 0, 0), Vector3f(2, 2, 1.5f))},
        {"collapsing scale", TRS(Vector3f::zero, Quaternionf::identity, Vector3f(0, 1, 1)),
         AABB(Vector3f(0, 0, 0), Vector3f(0, 2, 3))},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(BoxNear(TransformAABB(box, c.m), c.expected)) << c.name;
}

TEST(AABBUtilityTest, TheFastAndTheCornerTransformsAgreeOnAffineMatrices)
{
    const AABB boxes[] = {
        AABB(Vector3f(1, -2, 3), Vector3f(0.5f, 2, 1)),
        AABB(Vector3f(4, 4, 4), Vector3f(0, 0, 0)), // a point
        AABB(Vector3f(0, 0, 0), Vector3f(1, 0, 2)), // flat
    };
    Matrix4x4f sheared = TRS(Vector3f(3, 2, 1), AxisAngleDegrees(Vector3f(1, 2, 3), 37), Vector3f(2, -1, 0.5f));
    // Shear makes the axes no longer perpendicular, which a single `TRS` can't produce. The bottom
    // row is untouched, so the matrix stays affine, as the comparison requires.
    sheared.Get(0, 1) += 0.7f;
    const Matrix4x4f matrices[] = {
        TRS(Vector3f(-3, 0, 8), AxisAngleDegrees(Vector3f(0, 1, 1), 120), Vector3f(1, 1, 1)),
        TRS(Vector3f(0, 5, 0), AxisAngleDegrees(Vector3f(1, 0, 0), -30), Vector3f(3, 0.25f, -2)),
        sheared,
    };
    for (const AABB& box : boxes)
    {
        for (const Matrix4x4f& m : matrices)
        {
            const AABB fast = TransformAABB(box, m);
            EXPECT_TRUE(BoxNear(TransformAABBSlow(box, m), fast));
            // Goes from centre and extents to minimum and maximum and back, so this checks both
            // conversions along with the transform.
            const MinMaxAABB minMax = TransformMinMaxAABB(MinMaxAABB(box), m);
            EXPECT_TRUE(BoxNear(minMax.ToAABB(), fast));
        }
    }
}

TEST(AABBUtilityTest, TheCornerTransformsIgnoreTheBottomRow)
{
    Matrix4x4f m = TRS(Vector3f(1, 2, 3), Quaternionf::identity, Vector3f::one);
    // With this row, w would be 5x + 9, from 4 to 14 over the box. A perspective divide would
    // therefore distort the result; the expected box is the plain translation by (1, 2, 3).
    m.Get(3, 0) = 5;
    m.Get(3, 3) = 9;
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    EXPECT_TRUE(BoxNear(TransformAABBSlow(box, m), AABB(Vector3f(1, 2, 3), Vector3f(1, 1, 1))));
    EXPECT_TRUE(BoxNear(TransformMinMaxAABB(MinMaxAABB(box), m).ToAABB(), AABB(Vector3f(1, 2, 3), Vector3f(1, 1, 1))));
}

TEST(AABBUtilityTest, RotationTransformsMatchTheMatrixFormAndInvertEachOther)
{
    const AABB box(Vector3f(1, 2, 3), Vector3f(1, 0.5f, 2));
    const Vector3f position(-4, 1, 6);
    const Quaternionf rotations[] = {AxisAngleDegrees(Vector3f::yAxis, 90), AxisAngleDegrees(Vector3f(1, 1, 0), 180),
                                     AxisAngleDegrees(Vector3f(2, -1, 3), 71)};
    for (const Quaternionf& q : rotations)
    {
        // The rotation applies first and the position is added afterwards, the same order as the
        // `TRS` matrix below with unit scale.
        const AABB rotated = TransformAABBByRotation(box, position, q);
        EXPECT_TRUE(BoxNear(rotated, TransformAABB(box, TRS(position, q, Vector3f::one))));
        // The centre always comes back; the extents only grow unless the rotation is axis-aligned.
        const AABB back = InverseTransformAABB(rotated, position, q);
        EXPECT_TRUE(VectorNear(back.m_Center, box.m_Center, 1e-4f));
        // Equality can't be asked for in general: going there and back bounds an already enlarged
        // box again. The small allowance covers rotations that keep the size, where rounding may
        // land just below it.
        EXPECT_GE(back.m_Extent.x, box.m_Extent.x - 1e-4f);
    }
    // A quarter turn about y swaps the x and z extents, (1, 0.5, 2) to (2, 0.5, 1), and the
    // inverse swaps them back. Nothing grows, so here the whole box must return.
    const Quaternionf quarter = AxisAngleDegrees(Vector3f::yAxis, 90);
    EXPECT_TRUE(BoxNear(InverseTransformAABB(TransformAABBByRotation(box, position, quarter), position, quarter), box));
}

TEST(AABBUtilityTest, ContainmentIsInclusive)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 2, 3));
    struct Case
    {
        Vector3f point;
        bool inside;
    };
    // Points exactly on a face, edge or corner count as inside; 0.0001 beyond a single face is
    // enough to be outside.
    const Case cases[] = {
        {{0, 0, 0}, true},      {{1, 0, 0}, true},     {{-1, -2, -3}, true},  {{1, 2, 3}, true},
        {{1.0001f, 0, 0}, false}, {{0, -2.0001f, 0}, false}, {{0, 0, 3.0001f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AABBContainsPoint(box, c.point), c.inside) << c.point.x << " " << c.point.y << " " << c.point.z;

    // A box with zero extents still contains its own centre, which a strict comparison would
    // refuse.
    const AABB point(Vector3f(5, 5, 5), Vector3f(0, 0, 0));
    EXPECT_TRUE(AABBContainsPoint(point, Vector3f(5, 5, 5)));
    EXPECT_FALSE(AABBContainsPoint(point, Vector3f(5, 5, 5.0001f)));
}

TEST(AABBUtilityTest, InsideAABBCountsSharedFacesAsInside)
{
    const AABB outer(Vector3f(0, 0, 0), Vector3f(2, 2, 2));
    struct Case
    {
        const char* name;
        AABB inner;
        bool inside;
    };
    // The outer box spans -2 to 2. Centre 1 plus extent 1 reaches exactly 2 and still fits, while
    // 1.5 plus 1 reaches 2.5 and does not. The last box is too large along z alone, so one failing
    // axis must be enough.
    const Case cases[] = {
        {"same box", outer, true},
        {"touching a face from inside", AABB(Vector3f(1, 0, 0), Vector3f(1, 1, 1)), true},
        {"poking out", AABB(Vector3f(1.5f, 0, 0), Vector3f(1, 1, 1)), false},
        {"point on a corner", AABB(Vector3f(2, 2, 2), Vector3f(0, 0, 0)), true},
        {"bigger", AABB(Vector3f(0, 0, 0), Vector3f(2, 2, 2.5f)), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AABBInsideAABB(c.inner, outer), c.inside) << c.name;
}

TEST(AABBUtilityTest, SquaredDistanceAndClosestPoint)
{
    const AABB box(Vector3f(1, 1, 1), Vector3f(1, 2, 3));
    struct Case
    {
        const char* name;
        Vector3f point;
        float sqrDistance;
        Vector3f closest;
    };
    // The box runs from (0, -1, -2) to (2, 3, 4), and the closest point is the query point clamped
    // to that range on each axis. For (3, -2, 6) the clamp gives (2, -1, 4), with differences 1, 1
    // and 2. A point inside or on the surface is its own closest point at distance 0.
    const Case cases[] = {
        {"inside", {1.5f, 0, 2}, 0, {1.5f, 0, 2}},
        {"on the surface", {2, 3, -2}, 0, {2, 3, -2}},
        {"beyond one face", {5, 1, 1}, 9, {2, 1, 1}},
        {"beyond a corner", {3, -2, 6}, 1 + 1 + 4, {2, -1, 4}},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(CalculateSqrDistance(c.point, box), c.sqrDistance) << c.name;
        // Start values that no row expects, so an output left unwritten fails the test.
        Vector3f closest(-99, -99, -99);
        float sqrDistance = -1;
        CalculateClosestPoint(c.point, box, closest, sqrDistance);
        EXPECT_FLOAT_EQ(sqrDistance, c.sqrDistance) << c.name;
        EXPECT_TRUE(VectorNear(closest, c.closest)) << c.name;
    }
}
