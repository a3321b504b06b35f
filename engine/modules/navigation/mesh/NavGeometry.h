// Small geometry routines the navigation code shares. Points are float[3] (x, y, z), y up;
// "2D" and "horizontal" mean x and z only. Pure functions, any thread.
#pragma once

#include <cmath>

namespace nav
{
inline void vcopy(float* d, const float* s) { d[0] = s[0]; d[1] = s[1]; d[2] = s[2]; }
inline void vset(float* d, float x, float y, float z) { d[0] = x; d[1] = y; d[2] = z; }
inline void vsub(float* d, const float* a, const float* b) { d[0] = a[0] - b[0]; d[1] = a[1] - b[1]; d[2] = a[2] - b[2]; }
inline void vadd(float* d, const float* a, const float* b) { d[0] = a[0] + b[0]; d[1] = a[1] + b[1]; d[2] = a[2] + b[2]; }
// Each component is written from the same component of the inputs, so d may be the same array as a
// or b, here and in the other vector helpers.
inline void vmad(float* d, const float* a, const float* b, float s)
{
    d[0] = a[0] + b[0] * s; d[1] = a[1] + b[1] * s; d[2] = a[2] + b[2] * s;
}
// t is not clamped, so values outside 0 to 1 extrapolate past a or b.
inline void vlerp(float* d, const float* a, const float* b, float t)
{
    d[0] = a[0] + (b[0] - a[0]) * t; d[1] = a[1] + (b[1] - a[1]) * t; d[2] = a[2] + (b[2] - a[2]) * t;
}
inline float vdot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline float vdistSq(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return dx * dx + dy * dy + dz * dz;
}
inline float vdist(const float* a, const float* b) { return std::sqrt(vdistSq(a, b)); }
inline float vdist2DSq(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return dx * dx + dz * dz;
}
// (c.x - a.x)(b.z - a.z) - (b.x - a.x)(c.z - a.z)
inline float area2(const float* a, const float* b, const float* c)
{
    // Twice the signed horizontal area, positive when c lies on the side of a-b that
    // insideConvexPoly2D treats as inner. With (x,z) a=(0,0), b=(0,1), c=(1,0) the result is 1.
    return (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]);
}
} // namespace nav

void closestPointOnTriangle(float* out, const float* p, const float* a, const float* b, const float* c);
// tmin and tmax are fractions of p0-p1 and mean something only when the result is true, because a
// miss can return halfway through the edges.
bool clipSegmentToPoly2D(const float* p0, const float* p1, const float* verts, int n, float& tmin, float& tmax,
                         int& entryEdge, int& exitEdge);
float distanceToSegmentSq(const float* p, const float* a, const float* b, float& t);
bool heightOnTriangle(const float* p, const float* a, const float* b, const float* c, float& h);
bool insideConvexPoly2D(const float* p, const float* verts, int n);
bool polysOverlap2D(const float* a, int na, const float* b, int nb);
// Needs at least one vertex, as the range starts from the first. The axis is used as given, so the
// range is in units of its length.
void projectPoly2D(const float* axis, const float* verts, int n, float& rmin, float& rmax);
void boxCorners(float* out24, const float* center, const float* halfSizes, const float* axisX, const float* axisY,
                const float* axisZ);

// Inline: the path search runs them for every polygon it reaches.
inline float distanceToSegmentSq2D(const float* p, const float* a, const float* b, float& t)
{
    const float px = b[0] - a[0], pz = b[2] - a[2];
    float dx = p[0] - a[0], dz = p[2] - a[2];
    const float d = px * px + pz * pz;
    t = px * dx + pz * dz;
    // With a and b at the same x and z the dot product above is already 0, so skipping the
    // division leaves t = 0.
    if (d > 0.0f)
        t /= d;
    if (t < 0.0f)
        t = 0.0f;
    else if (t > 1.0f)
        t = 1.0f;
    dx = a[0] + t * px - p[0];
    dz = a[2] + t * pz - p[2];
    return dx * dx + dz * dz;
}

// Counts edge crossings of a ray toward +x, so unlike insideConvexPoly2D it accepts either
// winding. dist and t need n entries each; entry j belongs to the edge from vertex j to the next,
// so the first pass fills entry n - 1.
inline bool distanceToPolyEdgesSq2D(const float* p, const float* verts, int n, float* dist, float* t)
{
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        // Using > for both ends counts a vertex level with p once, not twice, and also ensures
        // that the division below has a non-zero divisor.
        if (((vi[2] > p[2]) != (vj[2] > p[2])) &&
            (p[0] < (vj[0] - vi[0]) * (p[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
        dist[j] = distanceToSegmentSq2D(p, vj, vi, t[j]);
    }
    return inside;
}
