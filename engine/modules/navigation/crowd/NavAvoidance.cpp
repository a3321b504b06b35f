/*
 * Picks a velocity for one agent by scoring sampled candidates against the neighbours, obstacle
 * edges and walls recorded for it. Reset must come first, since AddCircle and AddWall store
 * offsets from the position it sets. SampleVelocity then prepares the parameters, reciprocals and
 * segment frames and hands its candidates to Penalty, which turns the earliest hit time into a
 * cost. The best penalty so far goes back in as the bound that cuts scoring short. The circles'
 * shares of the current velocity are cached in mutable fields, so one query must not score on two
 * threads at once.
 */
#include "engine/modules/navigation/crowd/NavAvoidance.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace
{
constexpr float kPi = 3.14159265f;

float Clamp(float v)
{
    // Brings an infinite quotient back to a finite value; a NaN fails both comparisons and passes
    // through.
    return v > FLT_MAX ? FLT_MAX : (v < -FLT_MAX ? -FLT_MAX : v);
}

// The time of entry into a circle at q (relative velocity r; `qq` = |q|² − radius²) for the
// penalty: the entry time when ahead, a scaled exit time when already inside; false when it never
// enters.
inline bool CircleEntry(float qx, float qz, float qq, float rx, float rz, float& t0)
{
    const float rr = rx * rx + rz * rz;
    if (rr < 1e-4f)
        return false;
    // Solves |q - r t|² = radius², that is rr t² - 2 b t + qq = 0. With q (5, 0), radius 1 and r
    // (2, 0): qq 24, rr 4, b 10, disc 4, so t0 = (10 - 2) / 4 = 2.
    const float b = qx * rx + qz * rz;
    const float disc = b * b - rr * qq;
    if (disc < 0.0f)
        return false;
    const float s = std::sqrt(disc);
    t0 = (b - s) / rr;
    if (t0 < 0.0f)
    {
        // A negative entry with a positive exit means the agent is inside. With q (0.5, 0) and
        // radius 1, moving outwards at r (-1, 0) gives times -1.5 and 0.5 and scores 6, while
        // crossing the centre at (1, 0) gives -0.5 and 1.5 and scores 0.67, so the quickest way
        // out wins. With both times negative t0 stays negative and Penalty ignores the circle.
        const float t1 = (b + s) / rr;
        if (t1 > 0.0f)
            t0 = -2.0f * t0 / t1;
    }
    return true;
}

// Entry and exit times into a circle.
inline bool CircleTimes(float qx, float qz, float rx, float rz, float radius, float& t0, float& t1)
{
    const float rr = rx * rx + rz * rz;
    if (rr < 1e-4f)
        return false;
    const float b = qx * rx + qz * rz;
    const float disc = b * b - rr * (qx * qx + qz * qz - radius * radius);
    if (disc < 0.0f)
        return false;
    const float s = std::sqrt(disc);
    t0 = (b - s) / rr;
    t1 = (b + s) / rr;
    return true;
}
} // namespace

void NavAvoidanceQuery::Reset(const Vector3f& position, float radius, float height)
{
    m_CircleCount = m_WallCount = m_SegmentCount = 0;
    m_SharedFor = false;
    m_Position = position;
    m_Radius = radius;
    m_Height = height;
}

void NavAvoidanceQuery::AddCircle(float x, float z, float vx, float vz, float radius, float weight)
{
    if (m_CircleCount >= kMaxElements)
        return;
    const float qx = x - m_Position.x, qz = z - m_Position.z;
    // The agent is scored as a point: m_Radius is not added, so `radius` must already hold the
    // whole distance to keep.
    m_Circles[m_CircleCount++] = {x, z, vx, vz, radius, weight, qx, qz, qx * qx + qz * qz - radius * radius, 0, 0};
    m_SharedFor = false;
}

void NavAvoidanceQuery::AddWall(float sx, float sz, float ex, float ez, bool touching)
{
    if (m_WallCount >= kMaxElements)
        return;
    const float lx = ex - sx, lz = ez - sz, ox = m_Position.x - sx, oz = m_Position.z - sz;
    // The 0.5 is the time factor Penalty divides by. The products stored here do not depend on the
    // candidate, so they are worked out once per wall.
    m_Walls[m_WallCount++] = {sx, sz, ex, ez, 0.5f, static_cast<uint8_t>(touching ? 1 : 0), lx, lz, ox, oz,
                              lz * ox - lx * oz};
}

void NavAvoidanceQuery::AddObstacleSegment(float sx, float sz, float ex, float ez, float vx, float vz, float radius,
                                           float weight)
{
    // The zeros are the midpoint, direction and half length, which SampleVelocity fills in before
    // scoring.
    if (m_SegmentCount < kMaxElements)
        m_Segments[m_SegmentCount++] = {sx, sz, ex, ez, vx, vz, 0, 0, 0, 0, 0, radius, weight};
}

// Reads the horizon, weights and reciprocals that SampleVelocity stores after its early returns,
// so a direct call needs such a run first.
float NavAvoidanceQuery::Penalty(float vx, float vz, float cx, float cz, float dx, float dz, float bound) const
{
    const float px = m_Position.x, pz = m_Position.z;
    float tmin = m_Horizon;
    // The impact term only grows as tmin falls, so a partial score already at the bound is final.
    const NavAvoidanceParams& p = m_Params;
    const float toDesired = std::sqrt((dx - vx) * (dx - vx) + (dz - vz) * (dz - vz));
    const float toCurrent = std::sqrt((cx - vx) * (cx - vx) + (cz - vz) * (cz - vz));
    const float distance =
        p.desiredVelocityWeight * toDesired * m_InvMaxSpeed + p.currentVelocityWeight * toCurrent * m_InvMaxSpeed;
    // The 0.1 keeps the impact term finite at t = 0. With weight 2 it costs 2 / 1.1 = 1.82 for a
    // hit at the horizon or none at all, and 20 for an immediate one.
    const auto score = [&](float t) { return distance + p.impactTimeWeight / (t * m_InvHorizon + 0.1f); };
    if (bound != FLT_MAX && score(tmin) >= bound)
        return score(tmin);
    // The circles' share of the current velocity is the same for every candidate of a sampling.
    if (!m_SharedFor || cx != m_SharedX || cz != m_SharedZ)
    {
        for (int i = 0; i < m_CircleCount; ++i)
        {
            Circle& c = m_Circles[i];
            // Weight 1 measures the candidate against the neighbour's velocity alone; weight 0.5
            // against the mean of both velocities, which leaves half of the evasion to the
            // neighbour.
            c.ux = (1.0f - c.weight) * cx + c.weight * c.vx;
            c.uz = (1.0f - c.weight) * cz + c.weight * c.vz;
        }
        m_SharedFor = true;
        m_SharedX = cx;
        m_SharedZ = cz;
    }
    for (int i = 0; i < m_CircleCount; ++i)
    {
        const Circle& c = m_Circles[i];
        const float rx = vx - c.ux;
        const float rz = vz - c.uz;
        float t0 = 0.0f;
        if (!CircleEntry(c.qx, c.qz, c.qq, rx, rz, t0))
            continue;
        if (t0 >= 0.0f && t0 < tmin)
        {
            tmin = t0;
            if (bound != FLT_MAX && score(tmin) >= bound)
                return score(tmin);
        }
    }
    for (int i = 0; i < m_SegmentCount; ++i)
    {
        const Segment& s = m_Segments[i];
        const float rx = vx - ((1.0f - s.weight) * cx + s.weight * s.vx);
        const float rz = vz - ((1.0f - s.weight) * cz + s.weight * s.vz);
        float t0 = 0.0f, t1 = 0.0f;
        // A segment without length has no direction to build a box on, so it is tested as a circle
        // around its midpoint.
        if (s.halfLength < 1e-6f)
        {
            if (!CircleTimes(s.mx - px, s.mz - pz, rx, rz, s.radius, t0, t1))
                continue;
        }
        else
        {
            // The segment is a box, halfLength along its direction and `radius` across it. The
            // relative velocity is split into those two axes, and the time intervals spent between
            // each pair of sides are intersected in lo and hi.
            const float a = s.dx * rx + s.dz * rz;
            const float nx = -s.dz, nz = s.dx;
            const float b = nx * rx + nz * rz;
            const bool alongOk = std::fabs(a) > 1e-6f, acrossOk = std::fabs(b) > 1e-6f;
            if (!alongOk && !acrossOk)
                continue;
            float lo = -FLT_MAX, hi = FLT_MAX;
            const float ox = px - s.mx, oz = pz - s.mz;
            if (alongOk)
            {
                const float sa = s.dx * ox + s.dz * oz;
                float e0 = Clamp((-s.halfLength - sa) / a), e1 = Clamp((s.halfLength - sa) / a);
                // A negative speed along the axis meets the far side first, so the two times have
                // to be put in order.
                if (e0 > e1)
                    std::swap(e0, e1);
                lo = e0 > lo ? e0 : lo;
                hi = e1 < hi ? e1 : hi;
            }
            if (acrossOk)
            {
                const float sb = nx * ox + nz * oz;
                float e0 = Clamp((-s.radius - sb) / b), e1 = Clamp((s.radius - sb) / b);
                if (e0 > e1)
                    std::swap(e0, e1);
                lo = e0 > lo ? e0 : lo;
                hi = e1 < hi ? e1 : hi;
            }
            // The path leaves one pair of sides before it gets between the other, so it misses the
            // box.
            if (lo > hi)
                continue;
            t0 = lo;
            t1 = hi;
        }
        // Inside the box, the same scaling as in CircleEntry; a box wholly behind keeps its
        // negative time and is dropped below.
        if (t1 > 0.0f && t0 < 0.0f)
            t0 = -2.0f * t0 / t1;
        float u = 0.0f;
        const float segX = s.ex - s.sx, segZ = s.ez - s.sz;
        const float len2 = segX * segX + segZ * segZ;
        if (len2 > 0.0f)
        {
            const float hx = px + t0 * rx - s.sx, hz = pz + t0 * rz - s.sz;
            u = (hx * segX + hz * segZ) / len2;
            u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
        }
        const float w = 1.0f - 2.0f * u;
        // u is the hit's place along the segment. At either end w is 1 or -1 and the time is
        // unchanged; in the middle w is 0 and the time is halved, so a hit there costs more and
        // candidates near the ends are favoured.
        t0 *= 0.5f + 0.5f * w * w;
        if (t0 >= 0.0f && t0 < tmin)
            tmin = t0;
    }
    for (int i = 0; i < m_WallCount; ++i)
    {
        const Wall& w = m_Walls[i];
        const float ex = w.lx, ez = w.lz;
        if (w.touching)
        {
            // The order of the wall's end points decides its open side: a wall from (0, 0) to (0,
            // 1) accepts only vx > 0. Sliding exactly along it or standing still counts as a hit.
            // Time 0 cannot be undercut, so the loop ends.
            if (ez * vx - ex * vz <= 0.0f)
            {
                tmin = 0.0f;
                break;
            }
            continue;
        }
        const float g = ex * vz - ez * vx;
        float t = FLT_MAX;
        if (std::fabs(g) >= 1e-6f)
        {
            // Solves o + v t = k l for the time t and the place k along the wall. From the origin
            // at (1, 0) towards a wall from (3, -1) to (3, 1): across -6, g -2, so t = 3 and k =
            // 0.5. A k outside 0 to 1 passes beside the wall.
            t = w.across / g;
            const float k = (w.ox * vz - w.oz * vx) / g;
            if (t < 0.0f || k < 0.0f || k > 1.0f)
                t = FLT_MAX;
        }
        // Dividing by 0.5 doubles the time, so a wall only counts when it is hit within half the
        // horizon.
        const float scaled = t / w.timeFactor;
        if (scaled < tmin)
            tmin = scaled;
    }
    return score(tmin);
}

Vector3f NavAvoidanceQuery::SampleVelocity(const NavAvoidanceParams& params, const Vector3f& velocity,
                                           const Vector3f& desired, float maxSpeed, float horizon)
{
    m_Candidates = 0;
    if (horizon < 1e-5f || (m_CircleCount == 0 && m_WallCount == 0))
        return desired;
    if (maxSpeed < 1e-5f)
        return Vector3f(0.0f, 0.0f, 0.0f);
    m_Params = params;
    m_Horizon = horizon;
    m_InvHorizon = 1.0f / horizon;
    m_InvMaxSpeed = 1.0f / maxSpeed;
    for (int i = 0; i < m_SegmentCount; ++i)
    {
        Segment& s = m_Segments[i];
        s.mx = (s.sx + s.ex) * 0.5f;
        s.mz = (s.sz + s.ez) * 0.5f;
        const float lx = s.ex - s.sx, lz = s.ez - s.sz;
        const float length = std::sqrt(lx * lx + lz * lz);
        if (length < 1e-6f)
        {
            s.dx = s.dz = 0.0f;
            s.halfLength = 0.0f;
        }
        else
        {
            s.dx = lx / length;
            s.dz = lz / length;
            s.halfLength = length * 0.5f;
        }
    }

    // Both limits match the size of `pattern`, the centre plus 3 rings of 7 points; raising one
    // means enlarging the array.
    const int divisions = params.divisions == 0 ? 1 : (params.divisions > 7 ? 7 : params.divisions);
    const int rings = params.rings == 0 ? 1 : (params.rings > 3 ? 3 : params.rings);
    float pattern[2 * (1 + 3 * 7)] = {0.0f, 0.0f};
    int points = 1;
    const float a0 = std::atan2(desired.z, desired.x);
    for (int i = 0; i < rings; ++i)
    {
        const float radius = static_cast<float>(rings - i) / static_cast<float>(rings);
        // Every second ring is turned by half a step so that its points fall between those of its
        // neighbours. With 3 rings the radii are 1, 2/3 and 1/3.
        const float offset = (i & 1) != 0 ? kPi / divisions : 0.0f;
        for (int j = 0; j < divisions; ++j)
        {
            const float a = a0 + offset + j * 2.0f * kPi / divisions;
            pattern[points * 2] = radius * std::cos(a);
            pattern[points * 2 + 1] = radius * std::sin(a);
            ++points;
        }
    }
    const float bias = params.velocityBias;
    // The centre also moves sideways by 4% of the desired speed. For desired (3.5, 0), bias 0.7
    // and top speed 3.5 it is (2.45, -0.14) with a spread of 1.05.
    float centreX = bias * desired.x + 0.04f * desired.z;
    float centreZ = bias * desired.z - 0.04f * desired.x;
    float spread = (1.0f - bias) * maxSpeed;
    // The 0.001 lets candidates at exactly the top speed survive rounding.
    const float limit = (maxSpeed + 0.001f) * (maxSpeed + 0.001f);
    float bestX = 0.0f, bestZ = 0.0f;
    for (int level = 0; level < params.depth; ++level)
    {
        // Starting over loses nothing: point 0 of a later level is the previous winner, which is
        // scored again. Zero velocity remains when no candidate is within the limit.
        bestX = 0.0f;
        bestZ = 0.0f;
        float bestPenalty = FLT_MAX;
        for (int j = 0; j < points; ++j)
        {
            float vx, vz;
            if (level == 0 && j == 0)
            {
                vx = desired.x;
                vz = desired.z;
            }
            else
            {
                vx = centreX + spread * pattern[j * 2];
                vz = centreZ + spread * pattern[j * 2 + 1];
            }
            if (vx * vx + vz * vz > limit)
                continue;
            ++m_Candidates;
            const float penalty = Penalty(vx, vz, velocity.x, velocity.z, desired.x, desired.z, bestPenalty);
            // A score cut short is at least the bound, so the strict comparison rejects it; on a
            // tie the earlier candidate stays.
            if (penalty < bestPenalty)
            {
                bestPenalty = penalty;
                bestX = vx;
                bestZ = vz;
            }
        }
        spread *= 0.5f;
        centreX = bestX;
        centreZ = bestZ;
    }
    return Vector3f(bestX, 0.0f, bestZ);
}
