#include "engine/modules/navigation/crowd/NavAvoidance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
NavAvoidanceParams Params(uint8_t divisions, uint8_t rings, uint8_t depth)
{
    NavAvoidanceParams p;
    p.divisions = divisions;
    p.rings = rings;
    p.depth = depth;
    return p;
}
} // namespace

TEST(NavAvoidanceTest, NothingAroundGivesTheDesiredVelocity)
{
    NavAvoidanceQuery query;
    query.Reset(Vector3f(0, 0, 0), 0.5f, 2.0f);
    const Vector3f desired(1.0f, 0.0f, 2.0f);
    const Vector3f v = query.SampleVelocity(NavAvoidanceParams(), Vector3f(0, 0, 0), desired, 3.5f, 2.0f);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.z, 2.0f);
    EXPECT_EQ(query.GetCandidateCount(), 0);
    query.AddCircle(5, 0, 0, 0, 1, 1);
    const Vector3f still = query.SampleVelocity(NavAvoidanceParams(), Vector3f(0, 0, 0), desired, 0.0f, 2.0f);
    EXPECT_EQ(still.x, 0.0f); // no speed allowed
}

TEST(NavAvoidanceTest, CandidatesPerPattern)
{
    struct Case
    {
        uint8_t divisions, rings, depth;
        int candidates;
    };
    // Far away and slow: every candidate is within the speed limit.
    for (const Case c : {Case{5, 2, 1, 11}, Case{5, 2, 2, 22}, Case{7, 3, 3, 66}, Case{0, 0, 1, 2}, Case{9, 4, 1, 22}})
    {
        NavAvoidanceQuery query;
        query.Reset(Vector3f(0, 0, 0), 0.5f, 2.0f);
        query.AddCircle(50, 50, 0, 0, 1, 1);
        query.SampleVelocity(Params(c.divisions, c.rings, c.depth), Vector3f(0, 0, 0), Vector3f(0.1f, 0, 0), 3.5f,
                             2.0f);
        EXPECT_EQ(query.GetCandidateCount(), c.candidates) << int(c.divisions) << " " << int(c.rings);
    }
}

TEST(NavAvoidanceTest, AgentsAndWallsAheadTurnTheVelocity)
{
    // An agent standing straight ahead: the chosen velocity turns off the line towards it.
    NavAvoidanceQuery query;
    query.Reset(Vector3f(0, 0, 0), 0.5f, 2.0f);
    query.AddCircle(2.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    const Vector3f desired(3.5f, 0, 0);
    const Vector3f v = query.SampleVelocity(NavAvoidanceParams(), desired, desired, 3.5f, 2.0f);
    EXPECT_GT(std::fabs(v.z), 0.3f);
    EXPECT_LT(query.Penalty(v.x, v.z, 3.5f, 0, 3.5f, 0), query.Penalty(3.5f, 0, 3.5f, 0, 3.5f, 0));

    // A touching wall across the way (from (1, -1) to (1, 1), the agent on its left): every
    // candidate into it scores as an immediate hit, one away from it does not.
    NavAvoidanceQuery wall;
    wall.Reset(Vector3f(0.96f, 0, 0), 0.5f, 2.0f);
    wall.AddWall(1.0f, 1.0f, 1.0f, -1.0f, true);
    wall.SampleVelocity(NavAvoidanceParams(), desired, desired, 3.5f, 2.0f); // sets the scale
    const float into = wall.Penalty(1.0f, 0.0f, 0, 0, 1.0f, 0.0f);
    const float away = wall.Penalty(-1.0f, 0.0f, 0, 0, 1.0f, 0.0f);
    EXPECT_NEAR(into, 0.2f * 0.0f / 3.5f + 0.1f * 1.0f / 3.5f + 2.0f / 0.1f, 1e-4f);
    EXPECT_LT(away, 2.0f / 1.0f);

    // Lists are bounded.
    NavAvoidanceQuery full;
    full.Reset(Vector3f(0, 0, 0), 0.5f, 2.0f);
    for (int i = 0; i < 110; ++i)
    {
        full.AddCircle(10.0f + i, 0, 0, 0, 1, 1);
        full.AddObstacleSegment(0, 10.0f + i, 1, 10.0f + i, 0, 0, 0.5f, 1);
    }
    EXPECT_EQ(full.GetCircleCount(), 104);
    EXPECT_EQ(full.GetSegmentCount(), 104);
}

TEST(NavAvoidanceTest, AnObstacleEdgeAheadIsAvoided)
{
    NavAvoidanceQuery query;
    query.Reset(Vector3f(0, 0, 0), 0.5f, 2.0f);
    query.AddObstacleSegment(2.0f, -0.5f, 2.0f, 0.5f, 0, 0, 0.5f, 1.0f);
    // Obstacle edges come with their end circles; one far away is enough to sample.
    query.AddCircle(50, 50, 0, 0, 1, 1);
    const Vector3f desired(3.5f, 0, 0);
    query.SampleVelocity(NavAvoidanceParams(), desired, desired, 3.5f, 2.0f);
    // Straight at it hits in (2 - 0.5) / 3.5 s at the edge's middle (weighted by 0.5).
    const float straight = query.Penalty(3.5f, 0, 3.5f, 0, 3.5f, 0);
    EXPECT_NEAR(straight, 2.0f / ((1.5f / 3.5f) * 0.5f / 2.0f + 0.1f), 1e-3f);
    // Parallel to it: no hit.
    EXPECT_NEAR(query.Penalty(0, 3.5f, 3.5f, 0, 3.5f, 0),
                0.2f * std::sqrt(2.0f) + 0.1f * std::sqrt(2.0f) + 2.0f / 1.1f, 1e-3f);
}

// A bound below which the candidate cannot score ends the scoring early, without changing any
// penalty that stays under it: every candidate around a crowd of circles, an obstacle edge and a
// wall, against bounds on either side of its full penalty.
TEST(NavAvoidanceTest, ABoundedPenaltyIsExactBelowTheBoundAndAtLeastItAbove)
{
    NavAvoidanceQuery query;
    query.Reset(Vector3f(0, 0, 0), 0.5f, 2.0f);
    query.AddCircle(1.5f, 0.2f, -0.5f, 0.0f, 0.5f, 0.5f);
    query.AddCircle(0.5f, 1.2f, 0.0f, -1.0f, 0.5f, 1.0f);
    query.AddObstacleSegment(2.0f, -1.0f, 2.0f, 1.0f, 0.0f, 0.0f, 0.5f, 1.0f);
    query.AddWall(3.0f, 2.0f, 3.0f, -2.0f, false);
    const Vector3f desired(3.5f, 0, 0);
    query.SampleVelocity(NavAvoidanceParams(), desired, desired, 3.5f, 2.0f);
    int pruned = 0;
    for (int i = 0; i < 64; ++i)
    {
        const float a = float(i) * 0.1f, speed = 0.5f + float(i % 7) * 0.4f;
        const float vx = speed * std::cos(a), vz = speed * std::sin(a);
        const float full = query.Penalty(vx, vz, 3.5f, 0, 3.5f, 0);
        for (const float bound : {full * 0.5f, full * 0.999f, full, full * 1.001f, full * 2.0f})
        {
            const float bounded = query.Penalty(vx, vz, 3.5f, 0, 3.5f, 0, bound);
            if (full < bound)
                EXPECT_EQ(bounded, full) << i;
            else
                EXPECT_GE(bounded, bound) << i;
            pruned += bounded != full;
        }
    }
    EXPECT_GT(pruned, 0) << "some bounds end the scoring early";
}
