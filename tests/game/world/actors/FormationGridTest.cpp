// The formation layouts: cell offsets of members in the layouts' grids, the turn to the walking
// direction and the places at the start and the target of a walk.
#include "game/world/actors/FormationGrid.h"

#include "platform/runtime/System/IndexOutOfRangeException.h"

#include <gtest/gtest.h>

namespace
{
using NuvraEngine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}
} // namespace

TEST(FormationGridTest, CellOffsetsInTheLayouts)
{
    struct Case
    {
        const char* what;
        int32_t kind, row, column;
        Vector3 expected;
    };
    const Case cases[] = {
        {"the leader itself", 2, 1, 1, {0, 0, 0}},
        // Layout C, width 10: leader at 45 (row 4, column 5).
        {"code 2 at 46, beside the leader", 2, 1, 2, {-1, 0, 0}},
        {"code 5 at 49", 2, 1, 5, {-4, 0, 0}},
        {"code 15 at 5: four rows ahead", 2, 3, 5, {0, 0, 4}},
        {"code 10 at 85: four rows behind", 2, 2, 5, {0, 0, -4}},
        {"code 20 at 40", 2, 4, 5, {5, 0, 0}},
        // Layout D: leader at 43 (row 4, column 3).
        {"code 18 at 0", 3, 4, 3, {3, 0, 4}},
        {"code 11 at 79", 3, 3, 1, {-6, 0, -3}},
        // Layout A, width 5: every code at its own cell, leader at 0.
        {"code 7 at 6", 0, 2, 2, {-1, 0, -1}},
        {"kind 9 reads layout A", 9, 2, 2, {0, 0, 0}},
        {"a code no layout holds", 2, 5, 1, {0, 0, 0}},
    };
    for (const Case& each : cases)
    {
        if (each.kind >= FormationGrid::kLayoutCount)
        {
            // The layout is A's but the width lookup refuses the kind.
            EXPECT_THROW(FormationGrid::CellOffset(each.kind, each.row, each.column), System::IndexOutOfRangeException*)
                << each.what;
            continue;
        }
        ExpectNear(FormationGrid::CellOffset(each.kind, each.row, each.column), each.expected, each.what);
    }
    EXPECT_EQ(FormationGrid::MemberCode(1, 1), 1);
    EXPECT_EQ(FormationGrid::MemberCode(4, 5), 20);
}

TEST(FormationGridTest, OffsetsTurnWithTheWalk)
{
    struct Case
    {
        const char* what;
        Vector3 to;
        float yaw;
        Vector3 rotated;
    };
    // Member code 2 of layout C: one cell toward -x of the leader.
    const Case cases[] = {
        {"along +x", {10, 0, 0}, -180.0f, {2, 0, 0}},
        {"along -x", {-10, 0, 0}, 0.0f, {-2, 0, 0}},
        {"along +z", {0, 0, 10}, 90.0f, {0, 0, 2}},
        {"along -z", {0, 0, -10}, -90.0f, {0, 0, -2}},
    };
    for (const Case& each : cases)
    {
        EXPECT_NEAR(FormationGrid::WalkYaw(Vector3{0, 0, 0}, each.to), each.yaw, 1e-3f) << each.what;
        ExpectNear(FormationGrid::RotatedOffset(2, 1, 2, Vector3{0, 0, 0}, each.to), each.rotated, each.what);
    }

    const Vector3 from{1, 2, 1};
    const Vector3 to{11, 2, 1};
    ExpectNear(FormationGrid::PlaceAtTarget(2, 1, 2, from, to), Vector3{13, 2, 1}, "at the target");
    ExpectNear(FormationGrid::PlaceAtStart(2, 1, 2, from, to), Vector3{3, 2, 1}, "at the start");
    ExpectNear(FormationGrid::Translate(Vector3{1, 1, 1}, Vector3{4, 1, 3}, Vector3{10, 0, 0}), Vector3{13, 0, 2},
               "c + (b - a)");
}
