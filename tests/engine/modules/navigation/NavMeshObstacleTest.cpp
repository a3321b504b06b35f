/*
 * Tests when an obstacle counts as moved, and how its sizes are scaled and repaired. The motion
 * tests play the part of the frame loop: each step notes a transform change, then passes a pose
 * and a time step to UpdateMotion, and the change count and the moving state show the outcome.
 */
#include "engine/modules/navigation/NavMeshObstacle.h"

#include <gtest/gtest.h>

#include <cmath>

using Nuvra::NavMeshObstacle;
using Nuvra::NavObstaclePose;

namespace
{
struct TestObstacle : NavMeshObstacle
{
    TestObstacle() : NavMeshObstacle(kMemBaseObject, kCreateObjectDefault) {}
};

// Only x varies; rotation and scale stay neutral, so the distance between two poses is the
// difference of their x.
NavObstaclePose At(float x)
{
    return NavObstaclePose{Vector3f(x, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1)};
}
} // namespace

TEST(NavMeshObstacleTest, CarveOnlyStationaryTimings)
{
    const float dt = 0.1f;
    TestObstacle obstacle;
    obstacle.m_Carve = true;
    obstacle.UpdateMotion(At(0.0f), dt); // the refresh snapshot
    EXPECT_EQ(obstacle.ChangeCount(), 1);
    EXPECT_FALSE(obstacle.IsMoving());

    // 0.2 per frame with threshold 0.1: moving at once.
    float x = 0.0f;
    // Five moves raise the count by one only, from 1 to 2: starting to move is a change, moving on
    // is not.
    for (int frame = 0; frame < 5; ++frame)
    {
        x += 0.2f;
        obstacle.NoteTransformChange(NavMeshObstacle::kPositionChanged);
        obstacle.UpdateMotion(At(x), dt);
        EXPECT_TRUE(obstacle.IsMoving()) << frame;
    }
    EXPECT_EQ(obstacle.ChangeCount(), 2);

    // Stopped, with a drift under 0.01 from where it stopped: stationary once 0.5 s have passed.
    int frames = 0;
    // The pose is the same in each pass, 0.005 from the stop. Five steps of 0.1 only reach 0.5, so
    // the sixth ends the movement. The limit of 20 keeps a failure from looping forever.
    while (obstacle.IsMoving() && frames < 20)
    {
        obstacle.NoteTransformChange(NavMeshObstacle::kPositionChanged);
        obstacle.UpdateMotion(At(x + 0.005f), dt);
        ++frames;
    }
    EXPECT_EQ(frames, 6); // still time 0.6 > 0.5
    EXPECT_EQ(obstacle.ChangeCount(), 3);

    // A move beyond the threshold makes it move again.
    obstacle.NoteTransformChange(NavMeshObstacle::kPositionChanged);
    // This is 0.295 from the last pose, well past the threshold of 0.1.
    obstacle.UpdateMotion(At(x + 0.3f), dt);
    EXPECT_TRUE(obstacle.IsMoving());
    EXPECT_EQ(obstacle.ChangeCount(), 4);
}

TEST(NavMeshObstacleTest, AlwaysCarvingCountsEveryMoveBeyondTheThreshold)
{
    TestObstacle obstacle;
    obstacle.m_CarveOnlyStationary = false;
    obstacle.UpdateMotion(At(0.0f), 0.1f);
    // 0.05 and 0.09 lie within 0.1 of the start and add nothing; 0.25 adds the one change.
    for (const float x : {0.05f, 0.09f, 0.25f})
    {
        obstacle.NoteTransformChange(NavMeshObstacle::kPositionChanged);
        obstacle.UpdateMotion(At(x), 0.1f);
        EXPECT_FALSE(obstacle.IsMoving());
    }
    EXPECT_EQ(obstacle.ChangeCount(), 2);
    // A small rotation: the angle times the size stays within the threshold.
    NavObstaclePose turned = At(0.25f);
    // A quaternion holds the sine and cosine of half the angle, so this turns the obstacle by 0.02
    // radians.
    const float half = 0.01f;
    turned.rotation = Quaternionf(0, std::sin(half), 0, std::cos(half));
    obstacle.NoteTransformChange(NavMeshObstacle::kRotationChanged);
    obstacle.UpdateMotion(turned, 0.1f);
    EXPECT_EQ(obstacle.ChangeCount(), 2);
}

TEST(NavMeshObstacleTest, ConsistencyAndScaledExtents)
{
    TestObstacle obstacle;
    obstacle.m_Shape = 0;
    obstacle.m_Extents = Vector3f(0.5f, 1.0f, 0.5f);
    // A capsule stays round: x and z both use the larger horizontal scale, 0.5 * 3 = 1.5, and y
    // uses its own.
    const Vector3f capsule = obstacle.ScaledExtents(Vector3f(2, 1, 3));
    EXPECT_FLOAT_EQ(capsule.x, 1.5f);
    EXPECT_FLOAT_EQ(capsule.y, 1.0f);
    EXPECT_FLOAT_EQ(capsule.z, 1.5f);
    obstacle.m_Shape = 7;
    // Negative and NaN extents both end at the floor of 1e-5, and the valid 2.0 is left alone.
    // Threshold and time fall to 0 instead.
    obstacle.m_Extents = Vector3f(-1.0f, NAN, 2.0f);
    obstacle.m_MoveThreshold = NAN;
    obstacle.m_TimeToStationary = -1.0f;
    obstacle.CheckConsistency();
    EXPECT_EQ(obstacle.m_Shape, NavMeshObstacle::kCapsule);
    EXPECT_EQ(obstacle.m_Extents.x, 1e-5f);
    EXPECT_EQ(obstacle.m_Extents.y, 1e-5f);
    EXPECT_EQ(obstacle.m_Extents.z, 2.0f);
    EXPECT_EQ(obstacle.m_MoveThreshold, 0.0f);
    EXPECT_EQ(obstacle.m_TimeToStationary, 0.0f);
}
