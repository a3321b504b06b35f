/*
 * Turns an agent's corners and corridor into a desired velocity, then moves the agent and updates
 * its velocity. `NavSteerAgent` writes the desired speed and velocity and the braking flag;
 * `NavIntegrateAgent` reads that flag to choose between the desired velocity and `newVelocity`.
 * Steering therefore has to come before integration within a frame.
 */
#include "engine/modules/navigation/crowd/NavSteering.h"

#include "engine/modules/navigation/crowd/NavCrowd.h"

#include <cmath>

namespace
{
float Horizontal(float ax, float az, float bx, float bz)
{
    const float dx = bx - ax, dz = bz - az;
    return std::sqrt(dx * dx + dz * dz);
}

float Length(const Vector3f& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// `from` moved towards `to` by at most `limit`.
Vector3f Towards(const Vector3f& from, const Vector3f& to, float limit)
{
    const Vector3f d(to.x - from.x, to.y - from.y, to.z - from.z);
    const float length = Length(d);
    // A target within reach is returned exactly, with no rounding left over; the zero test also
    // keeps a negative `limit` from dividing by zero when both points coincide.
    if (length <= limit || length == 0.0f)
        return to;
    const float k = limit / length;
    return Vector3f(from.x + d.x * k, from.y + d.y * k, from.z + d.z * k);
}
} // namespace

void NavSteerAgent(NavCrowdAgent& agent, float dt)
{
    // Cleared on entry and set again only by the braking branches below, so the flag describes
    // this call alone.
    agent.flags = static_cast<uint8_t>(agent.flags & ~kNavAgentBraking);
    if (agent.movementState != kNavMovementWalking)
    {
        agent.desiredSpeed = 0.0f;
        agent.desiredVelocity = Vector3f(0, 0, 0);
        return;
    }
    const Vector3f& p = agent.position;
    float dx = 0.0f, dz = 0.0f;
    if (agent.cornerCount > 0)
    {
        dx = agent.cornerPositions[0] - p.x;
        dz = agent.cornerPositions[2] - p.z;
    }
    else if (agent.corridor.GetPathCount() > 0)
    {
        dx = agent.corridor.GetTarget().x - p.x;
        dz = agent.corridor.GetTarget().z - p.z;
    }
    const float dl = std::sqrt(dx * dx + dz * dz);
    // On top of the target the direction stays (0, 0), which makes the desired velocity zero
    // whatever the speed.
    if (dl != 0.0f)
    {
        dx /= dl;
        dz /= dl;
    }

    const NavCrowdAgentParams& params = agent.params;
    float speed = params.maxSpeed;
    if (agent.remainingDistance < params.stoppingDistance &&
        (agent.cornerCount > 0 || agent.corridor.GetPathCount() > 1))
        speed = 0.0f;

    if ((params.behaviourFlags & 4) != 0)
    {
        const float brakeDistance = 2.0f * params.radius;
        bool hasEnd = false;
        float toEnd = 0.0f;
        if (agent.cornerCount > 0)
        {
            const int last = agent.cornerCount - 1;
            if ((agent.cornerFlags[last] & kNavCornerEnd) != 0)
            {
                hasEnd = true;
                toEnd = Horizontal(p.x, p.z, agent.cornerPositions[last * 3], agent.cornerPositions[last * 3 + 2]);
            }
        }
        else
        {
            hasEnd = true;
            toEnd = Horizontal(p.x, p.z, agent.corridor.GetTarget().x, agent.corridor.GetTarget().z);
        }
        if (hasEnd)
        {
            const float s = Length(agent.velocity);
            const float travel = dt * s;
            // Arrival: either this step covers the rest of the way inside the brake distance, or a
            // step longer than the brake distance would overshoot the end.
            if ((toEnd < brakeDistance && toEnd < travel + 1e-4f) || (travel > brakeDistance && toEnd < travel))
            {
                speed = 0.0f;
                agent.corridor.Arrive();
                agent.position = agent.corridor.GetPosition();
                agent.velocity = Vector3f(0, 0, 0);
                agent.boundary.Reset();
                agent.flags |= kNavAgentBraking;
            }
            else if (toEnd < brakeDistance && toEnd * params.maxSpeed < brakeDistance * s)
            {
                // Reached only when the speed's share of `maxSpeed` exceeds the remaining share of
                // the brake distance. It applies the constant deceleration s² / (2 · toEnd): at
                // speed 4, 0.5 from the end and dt 0.02, the result is 4 - 0.32 = 3.68. The
                // arrival test has already taken every `toEnd` below `travel` + 1e-4, so the
                // divisor is positive and at most half the speed is lost.
                speed = s - dt * s * s / (2.0f * toEnd);
                agent.boundary.Reset();
                agent.flags |= kNavAgentBraking;
            }
        }
    }
    agent.desiredSpeed = speed;
    agent.desiredVelocity = Vector3f(dx * speed, 0.0f, dz * speed);
}

void NavIntegrateAgent(NavCrowdAgent& agent, float dt)
{
    if (agent.movementState == kNavMovementOnLink)
        return;
    agent.position = Vector3f(agent.position.x + dt * agent.velocity.x, agent.position.y + dt * agent.velocity.y,
                              agent.position.z + dt * agent.velocity.z);
    const float limit = dt * agent.params.maxAcceleration;
    if ((agent.flags & kNavAgentBraking) != 0)
    {
        Vector3f result = agent.desiredVelocity;
        // Only speeding up is limited while braking; a slower desired velocity is taken at once,
        // so the stop computed by `NavSteerAgent` is not delayed.
        if (Length(agent.desiredVelocity) > Length(agent.velocity))
            result = Towards(agent.velocity, agent.desiredVelocity, limit);
        agent.velocity = agent.desiredVelocity = agent.newVelocity = result;
        return;
    }
    agent.velocity = Towards(agent.velocity, agent.newVelocity, limit);
}
