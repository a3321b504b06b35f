/*
 * Checks the two per-frame steps of a crowd agent on its own: steering, which sets the desired
 * velocity, and integration, which turns a chosen velocity into motion. Agents are filled in by
 * hand and move along x only, so the expected values can be worked out from speed, distance and
 * time step. The integration test keeps one agent through all its steps, so each expected value
 * depends on the calls before it.
 */
#include "engine/modules/navigation/crowd/NavSteering.h"

#include "engine/modules/navigation/crowd/NavCrowd.h"

#include <gtest/gtest.h>

namespace
{
// A walking agent at the origin heading along +x to an end corner `distance` away.
void Walking(NavCrowdAgent& agent, float distance, float speed)
{
    // The values are positional. The expected numbers below rest on 8 as the acceleration limit
    // and 3.5 as the speed.
    agent.params = NavCrowdAgentParams{0.5f, 2.0f, 8.0f, 3.5f, 0.0f, 0xFFFFFFFFu, 49, 0xF, 4};
    agent.movementState = kNavMovementWalking;
    agent.position = Vector3f(0, 0, 0);
    agent.velocity = Vector3f(speed, 0, 0);
    agent.cornerCount = 1;
    agent.cornerPositions[0] = distance;
    agent.cornerFlags[0] = kNavCornerEnd;
    agent.remainingDistance = distance;
}
} // namespace

TEST(NavSteeringTest, AutoBrakingSlowsThenArrives)
{
    const float dt = 1.0f / 60.0f;
    struct Case
    {
        float distance;
        float expectedSpeed;
        bool braking;
    };
    // Stopping from speed v within distance d takes a deceleration of v * v / (2 * d). For 0.8
    // that is 12.25 / 1.6, about 7.66, so one frame lowers 3.5 to about 3.37. At 0.05 a frame's
    // travel of 3.5 / 60, about 0.058, already covers the rest.
    const Case cases[] = {
        {0.8f, 3.5f - dt * 3.5f * 3.5f / 1.6f, true},
        {1.0f, 3.5f, false}, // exactly the braking distance: not yet
        {0.05f, 0.0f, true}, // within one frame's travel: arrives
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        NavCrowdAgent agent;
        Walking(agent, c.distance, 3.5f);
        NavSteerAgent(agent, dt);
        EXPECT_NEAR(agent.desiredSpeed, c.expectedSpeed, 1e-5f);
        EXPECT_NEAR(agent.desiredVelocity.x, c.expectedSpeed, 1e-5f);
        EXPECT_EQ((agent.flags & kNavAgentBraking) != 0, c.braking);
    }
    NavCrowdAgent arriving;
    Walking(arriving, 0.05f, 3.5f);
    NavSteerAgent(arriving, dt);
    EXPECT_EQ(arriving.velocity.x, 0.0f);
}

TEST(NavSteeringTest, StoppingDistanceAndIdleAgents)
{
    NavCrowdAgent agent;
    Walking(agent, 5.0f, 0.0f);
    // The stopping distance exceeds the 5 units left, so the agent counts as close enough.
    agent.params.stoppingDistance = 6.0f;
    NavSteerAgent(agent, 0.1f);
    EXPECT_EQ(agent.desiredSpeed, 0.0f);
    agent.movementState = kNavMovementIdle;
    // A leftover value, so the check shows that steering clears it for an idle agent.
    agent.desiredVelocity = Vector3f(1, 0, 0);
    NavSteerAgent(agent, 0.1f);
    EXPECT_EQ(agent.desiredVelocity.x, 0.0f);
}

TEST(NavSteeringTest, IntegrationHonoursTheAccelerationLimit)
{
    NavCrowdAgent agent;
    Walking(agent, 5.0f, 0.0f);
    agent.newVelocity = Vector3f(3.5f, 0, 0);
    NavIntegrateAgent(agent, 0.1f); // at most 0.8 per step
    EXPECT_FLOAT_EQ(agent.velocity.x, 0.8f);
    EXPECT_FLOAT_EQ(agent.position.x, 0.0f); // moved by the velocity from before the step
    NavIntegrateAgent(agent, 0.1f);
    EXPECT_FLOAT_EQ(agent.position.x, 0.08f);
    EXPECT_FLOAT_EQ(agent.velocity.x, 1.6f);
    // Braking takes the desired velocity at once when it is slower.
    agent.flags |= kNavAgentBraking;
    agent.desiredVelocity = Vector3f(0.5f, 0, 0);
    // Going from 1.6 to 0.5 is a drop of 1.1, more than the 0.8 a step normally allows.
    NavIntegrateAgent(agent, 0.1f);
    EXPECT_FLOAT_EQ(agent.velocity.x, 0.5f);
    EXPECT_FLOAT_EQ(agent.newVelocity.x, 0.5f);
    // The velocity is still 0.5, which would move a walking agent by 0.05.
    agent.movementState = kNavMovementOnLink;
    const float x = agent.position.x;
    NavIntegrateAgent(agent, 0.1f);
    EXPECT_EQ(agent.position.x, x);
}
