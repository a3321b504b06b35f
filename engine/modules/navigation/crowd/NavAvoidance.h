// `NavAvoidanceQuery`: the collision-free velocity of one crowd agent, found by sampling candidate
// velocities on rings around a centre biased towards the desired velocity, refined level by
// level, each scored by its distance to the desired and current velocities and by the time until
// it would hit a neighbour (circles), an obstacle edge (segments with a radius and a velocity) or
// a wall of the mesh. One query per job, emptied for each agent; every list holds at most 104
// elements and drops further ones. All in x and z.
#pragma once

#include "engine/core/Math/Vector3f.h"

#include <cfloat>
#include <cstdint>

struct NavAvoidanceParams
{
    float velocityBias = 0.7f;
    float desiredVelocityWeight = 0.2f;
    float currentVelocityWeight = 0.1f;
    float impactTimeWeight = 2.0f;
    uint8_t divisions = 7;
    uint8_t rings = 3;
    uint8_t depth = 3;
};

class NavAvoidanceQuery
{
public:
    static constexpr int kMaxElements = 104;

    // Empties every list and stores the agent.
    void Reset(const Vector3f& position, float radius, float height);
    void AddCircle(float x, float z, float vx, float vz, float radius, float weight);
    void AddWall(float sx, float sz, float ex, float ez, bool touching);
    void AddObstacleSegment(float sx, float sz, float ex, float ez, float vx, float vz, float radius, float weight);

    // The sampled velocity (y 0) for the agent moving at `velocity` and wishing `desired`.
    Vector3f SampleVelocity(const NavAvoidanceParams& params, const Vector3f& velocity, const Vector3f& desired,
                            float maxSpeed, float horizon);
    // Candidates scored by the last `SampleVelocity`.
    int GetCandidateCount() const { return m_Candidates; }
    int GetCircleCount() const { return m_CircleCount; }
    int GetWallCount() const { return m_WallCount; }
    int GetSegmentCount() const { return m_SegmentCount; }

    // The penalty of candidate (vx, vz) (public for tests of the scoring). Scoring stops as soon
    // as the penalty can no longer fall below `bound`; the value returned is then at least `bound`.
    float Penalty(float vx, float vz, float cx, float cz, float dx, float dz, float bound = FLT_MAX) const;

private:
    struct Circle
    {
        float x, z, vx, vz, radius, weight;
        // Relative to the agent: the offset and |offset|² − radius²; the circle's share of the
        // agent's current velocity (for `m_SharedX`, `m_SharedZ`).
        float qx, qz, qq;
        float ux, uz;
    };
    struct Wall
    {
        float sx, sz, ex, ez, timeFactor;
        uint8_t touching;
        // The segment, the agent relative to its start, and their cross product.
        float lx, lz, ox, oz, across;
    };
    struct Segment
    {
        float sx, sz, ex, ez, vx, vz, mx, mz, dx, dz, halfLength, radius, weight;
    };

    mutable Circle m_Circles[kMaxElements];
    Wall m_Walls[kMaxElements];
    Segment m_Segments[kMaxElements];
    int m_CircleCount = 0;
    int m_WallCount = 0;
    int m_SegmentCount = 0;
    Vector3f m_Position{};
    float m_Radius = 0.0f;
    float m_Height = 0.0f;
    NavAvoidanceParams m_Params;
    float m_Horizon = 0.0f;
    float m_InvHorizon = 0.0f;
    float m_InvMaxSpeed = 0.0f;
    int m_Candidates = 0;
    // The current velocity the circles' shares were computed for.
    mutable bool m_SharedFor = false;
    mutable float m_SharedX = 0.0f;
    mutable float m_SharedZ = 0.0f;
};
