/*
 * Cuts a box or a capsule with the horizontal band lo to hi and reduces it to a flat (x, z) shape:
 * a convex outline for the box, a circle or a thick segment for the capsule. The box path runs
 * from the slice points through ConvexHull2D to either the pushed-out edges or the circle test.
 * The capsule path runs from the slice to a point-to-segment distance. Nothing is kept between
 * calls, and the penetration functions set depth to 0 before they can return early.
 */
#include "engine/modules/navigation/mesh/carving/ObstacleFootprints.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/modules/navigation/mesh/carving/CarveHulls.h"

#include <cmath>

namespace
{
// Corner numbers are bit masks of the box axes, so the two ends of an edge differ in exactly one
// bit, such as 1 and 3 in bit 1.
const int kBoxEdges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                              {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

float Cross2D(const Vector2f& a, const Vector2f& b) { return a.x * b.y - a.y * b.x; }
Vector2f Sub2D(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x - b.x, a.y - b.y); }
float Length2D(const Vector2f& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vector2f Flat(const Vector3f& v) { return Vector2f(v.x, v.z); }

// The closest point of segment a–b to p: the direction normalised only above 1e-5, the
// parameter clamped to the segment.
Vector2f ClosestOnSegment(const Vector2f& p, const Vector2f& a, const Vector2f& b)
{
    Vector2f d = Sub2D(b, a);
    const float len = Length2D(d);
    if (len > 1e-5f)
        d = Vector2f(d.x / len, d.y / len);
    float s = (p.x - a.x) * d.x + (p.y - a.y) * d.y;
    // For a segment too short to normalise, both d and s stay at or below 1e-5, so the result is
    // practically a and no division by zero occurs.
    s = s < 0.0f ? 0.0f : s > len ? len : s;
    return Vector2f(a.x + d.x * s, a.y + d.y * s);
}
} // namespace

// Sums the absolute projections of the three half axes on each world axis. With extents (1, 1, 2)
// and Z pointing along world x, the world x extent is 2.
Vector3f CalcBoxWorldExtents(const Vector3f& e, const Vector3f& X, const Vector3f& Y, const Vector3f& Z)
{
    return Vector3f(std::fabs(X.x) * e.x + std::fabs(Y.x) * e.y + std::fabs(Z.x) * e.z,
                    std::fabs(X.y) * e.x + std::fabs(Y.y) * e.y + std::fabs(Z.y) * e.z,
                    std::fabs(X.z) * e.x + std::fabs(Y.z) * e.y + std::fabs(Z.z) * e.z);
}

// The caps take up one radius of the half height at either end: extents (0.5, 1, 0.3) give radius
// 0.5 and half segment 0.5. A half height below the radius gives 0, a sphere.
void CapsuleRadiusAndHalfSegment(const Vector3f& e, float& radius, float& halfSegment)
{
    radius = e.x >= e.z ? e.x : e.z;
    halfSegment = std::fmax(e.y - radius, 0.0f);
}

Vector3f CalcCapsuleWorldExtents(const Vector3f& e, const Vector3f& u)
{
    float rho, h;
    CapsuleRadiusAndHalfSegment(e, rho, h);
    return Vector3f(rho + h * std::fabs(u.x), rho + h * std::fabs(u.y), rho + h * std::fabs(u.z));
}

// Gathers the corners strictly inside the band and the points where edges cross its two levels.
// For an upright box from y 0 to 2 and a band from 0.5 to 1.5, no corner counts, but the four
// vertical edges cross both levels and give 8 points, in no outline order.
void CalcBoxSlicePoints(DynamicArray<Vector2f>& out, const Vector3f* corners, int cornerCount, float lo, float hi)
{
    out.Clear();
    if (cornerCount != 8)
        return;
    for (int i = 0; i < 8; ++i)
        if (lo < corners[i].y && corners[i].y < hi)
            out.PushBack(Flat(corners[i]));
    for (const auto& edge : kBoxEdges)
    {
        // L becomes the lower end and T the upper one. The strict test against the level then
        // rejects horizontal edges, so the division by T.y - L.y never meets zero.
        const bool secondLower = corners[edge[1]].y < corners[edge[0]].y;
        const Vector3f& L = secondLower ? corners[edge[1]] : corners[edge[0]];
        const Vector3f& T = secondLower ? corners[edge[0]] : corners[edge[1]];
        for (float level : {hi, lo})
            if (L.y < level && level < T.y)
            {
                const float s = (level - L.y) / (T.y - L.y);
                out.PushBack(Vector2f(T.x * s + L.x * (1.0f - s), T.z * s + L.z * (1.0f - s)));
            }
    }
}

// Edge k lands in segments at 2k and 2k + 1. Edges are moved separately, so neighbouring segments
// no longer meet at the corners when distance is not 0.
int CalcBoxSliceEdges(DynamicArray<Vector2f>& segments, DynamicArray<Vector2f>& outline, const Vector3f* corners,
                      int cornerCount, float lo, float hi, float distance)
{
    segments.Clear();
    DynamicArray<Vector2f> points(kMemAI);
    CalcBoxSlicePoints(points, corners, cornerCount, lo, hi);
    ConvexHull2D(points.data(), static_cast<int>(points.size()), outline);
    const int n = static_cast<int>(outline.size());
    if (n < 3)
        return 0;
    for (int k = 0; k < n; ++k)
    {
        const Vector2f& p = outline[k];
        const Vector2f& next = outline[(k + 1) % n];
        const Vector2f d = Sub2D(next, p);
        const float len = Length2D(d);
        // (-d.y, d.x) points outward because the outline runs clockwise: the edge (0, 0) to (0, 1)
        // of a unit square lying at positive x moves towards negative x.
        const Vector2f m = len > 1e-5f ? Vector2f(-d.y / len * distance, d.x / len * distance) : Vector2f(0, 0);
        segments.PushBack(Vector2f(p.x + m.x, p.y + m.y));
        segments.PushBack(Vector2f(next.x + m.x, next.y + m.y));
    }
    return n;
}

// Finds the edge whose wedge, seen from the vertex average G, holds P, and measures against that
// edge alone. For the square (0, 0), (0, 2), (2, 2), (2, 0) and R = 0.5, P = (1, 1.5) lies inside,
// 0.5 from the edge, so the depth is 1. P = (1, 2.3) lies outside by 0.3, so the depth is 0.2.
int CirclePolygonPenetration(float& depth, const Vector2f* W, int n, const Vector2f& P, float R)
{
    depth = 0.0f;
    if (n < 1)
        return 0;
    Vector2f G(0.0f, 0.0f);
    for (int i = 0; i < n; ++i)
        G = Vector2f(G.x + W[i].x, G.y + W[i].y);
    G = Vector2f(G.x / n, G.y / n);
    const Vector2f toP = Sub2D(P, G);
    for (int k = 0; k < n; ++k)
    {
        const Vector2f& a = W[(k + n - 1) % n];
        const Vector2f& b = W[k];
        // Outlines run in the tile's winding (clockwise under this cross product), so the wedge
        // from G holds P when P lies clockwise of one end and counter-clockwise of the other.
        if (!(Cross2D(Sub2D(a, G), toP) <= 0.0f && Cross2D(toP, Sub2D(b, G)) <= 0.0f))
            continue;
        const Vector2f e = Sub2D(b, a);
        const float ee = e.x * e.x + e.y * e.y;
        const float s = ee > 0.0f ? ((P.x - a.x) * e.x + (P.y - a.y) * e.y) / ee : 0.0f;
        Vector2f Q = ee == 0.0f || s <= 0.0f ? a : s >= 1.0f ? b : Vector2f(a.x + e.x * s, a.y + e.y * s);
        const float dist = Length2D(Sub2D(Q, P));
        // A negative cross product puts P on the inner side of the edge, where the distance adds
        // to the radius instead of reducing it.
        if (Cross2D(e, Sub2D(P, a)) < 0.0f)
        {
            depth = dist + R;
            return 1;
        }
        if (dist * dist >= R * R)
            return 0;
        depth = R - dist;
        return 1;
    }
    return 0;
}

int CalcBoxSlicePenetration(float& depth, const Vector3f* corners, int cornerCount, const Vector3f& position,
                            float radius, float lo, float hi)
{
    depth = 0.0f;
    DynamicArray<Vector2f> points(kMemAI), outline(kMemAI);
    CalcBoxSlicePoints(points, corners, cornerCount, lo, hi);
    ConvexHull2D(points.data(), static_cast<int>(points.size()), outline);
    if (outline.size() < 3)
        return 0;
    return CirclePolygonPenetration(depth, outline.data(), static_cast<int>(outline.size()), Flat(position), radius);
}

// L and T are the lower and upper ends of the capsule's inner segment. The cases are a segment
// wholly above the band, wholly below it, or overlapping it. In the first two only a cap can reach
// in, and the radius shrinks to that of the sphere's cut at the band's level.
int CalcCapsuleSlice(Vector2f& outA, Vector2f& outB, float& radius, const Vector3f& C, const Vector3f& e,
                     const Vector3f& u, float lo, float hi)
{
    float rho, h;
    CapsuleRadiusAndHalfSegment(e, rho, h);
    // Flipping a downward axis gives the same capsule and guarantees that L is not above T, which
    // the height tests below rely on.
    const Vector3f A = u.y >= 0.0f ? u : -u;
    const float k = A.y;
    // Widens the cut along the segment for a tilted capsule: 0 when upright, the full radius when
    // lying flat.
    const float w = rho * (1.0f - k);
    const Vector3f L = C - A * h;
    const Vector3f T = C + A * h;
    const float delta = T.y - L.y;
    auto S = [&](float s) {
        s = s < 0.0f ? 0.0f : s > 1.0f ? 1.0f : s;
        return Flat(T * s + L * (1.0f - s));
    };
    // A zero-height segment (an upright sphere, or lying flat) has no height to interpolate over.
    auto at = [&](float numerator) { return delta != 0.0f ? S(numerator / delta) : S(0.0f); };
    if (L.y > hi)
    {
        const float g = L.y - hi;
        if (g > rho)
            return 0;
        outA = Flat(L);
        // With rho = 0.5 and the end 0.3 above the band, the cut circle has radius 0.4.
        radius = std::sqrt(rho * rho - g * g);
        if (k > 0.99f)
            return 1;
        outB = T.y - hi < rho ? Flat(T) : at(hi - L.y + w);
        return 2;
    }
    if (T.y < lo)
    {
        const float g = lo - T.y;
        if (g > rho)
            return 0;
        outA = Flat(T);
        radius = std::sqrt(rho * rho - g * g);
        if (k > 0.99f)
            return 1;
        outB = lo - L.y < rho ? Flat(L) : at(lo - L.y - w);
        return 2;
    }
    // Clips the segment to the band, widened by w. With L.y = 0, T.y = 3, hi = 1 and w = 0.2, outB
    // lies 1.2 / 3 = 0.4 of the way from L to T.
    outA = L.y < lo ? at(lo - L.y - w) : Flat(L);
    outB = T.y > hi ? at(hi - L.y + w) : Flat(T);
    radius = rho;
    return 2;
}

int CalcCapsuleSlicePenetration(float& depth, const Vector3f& C, const Vector3f& e, const Vector3f& u,
                                const Vector3f& position, float R, float lo, float hi)
{
    depth = 0.0f;
    Vector2f a, b;
    float radius;
    const int kind = CalcCapsuleSlice(a, b, radius, C, e, u, lo, hi);
    if (kind == 0)
        return 0;
    const Vector2f p = Flat(position);
    const float dist = kind == 1 ? Length2D(Sub2D(p, a)) : Length2D(Sub2D(p, ClosestOnSegment(p, a, b)));
    // Distance between the two rims, negative on overlap: 0.6 between centre and segment with
    // radii 0.4 and 0.5 gives a depth of 0.3. Exact touching returns 1 with depth 0.
    const float gap = dist - radius - R;
    if (gap > 0.0f)
        return 0;
    depth = -gap;
    return 1;
}
