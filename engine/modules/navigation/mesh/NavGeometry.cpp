/*
 * Answers closest-point, clipping, height, containment and overlap questions on caller-supplied
 * float arrays, keeping no state between calls. The closest-point routines work in full 3D, while
 * the polygon routines drop y. Clipping and containment share one edge-side test and so expect the
 * same winding. The overlap test is built from projections of both polygons onto edge normals.
 */
#include "engine/modules/navigation/mesh/NavGeometry.h"

#include <cmath>

using namespace nav;

void closestPointOnTriangle(float* out, const float* p, const float* a, const float* b, const float* c)
{
    float ab[3], ac[3], ap[3];
    vsub(ab, b, a);
    vsub(ac, c, a);
    vsub(ap, p, a);
    const float d1 = vdot(ab, ap), d2 = vdot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
        return vcopy(out, a);
    float bp[3];
    vsub(bp, p, b);
    const float d3 = vdot(ab, bp), d4 = vdot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
        return vcopy(out, b);
    // Past the corner tests, vc, vb and va are the unscaled weights of c, b and a; a weight at or
    // below zero puts p beyond the opposite edge. With a=(0,0,0), b=(4,0,0), c=(0,0,4),
    // p=(1,0,-1): d1=4, d3=-12, vc=-64, so the result lies 4/16 along ab, at (1,0,0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return vmad(out, a, ab, d1 / (d1 - d3));
    float cp[3];
    vsub(cp, p, c);
    const float d5 = vdot(ab, cp), d6 = vdot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
        return vcopy(out, c);
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return vmad(out, a, ac, d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    {
        float bc[3];
        vsub(bc, c, b);
        return vmad(out, b, bc, (d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // All three weights are positive here, so dividing by their sum gives the foot of the
    // perpendicular inside the triangle.
    const float denom = 1.0f / (va + vb + vc);
    const float v = vb * denom, w = vc * denom;
    out[0] = a[0] + ab[0] * v + ac[0] * w;
    out[1] = a[1] + ab[1] * v + ac[1] * w;
    out[2] = a[2] + ab[2] * v + ac[2] * w;
}

bool clipSegmentToPoly2D(const float* p0, const float* p1, const float* verts, int n, float& tmin, float& tmax,
                         int& entryEdge, int& exitEdge)
{
    tmin = 0.0f;
    tmax = 1.0f;
    entryEdge = -1;
    exitEdge = -1;
    float dir[3];
    vsub(dir, p1, p0);
    for (int j = 0; j < n; ++j)
    {
        const float* vj = &verts[j * 3];
        const float* vn = &verts[((j + 1) % n) * 3];
        const float ex = vn[0] - vj[0], ez = vn[2] - vj[2];
        const float num = ez * (p0[0] - vj[0]) - ex * (p0[2] - vj[2]);
        const float den = dir[2] * ex - dir[0] * ez;
        // Parallel to the edge there is no crossing to compute: a start outside this edge rules
        // out the whole segment, a start inside leaves the range alone.
        if (std::fabs(den) < 1e-8f)
        {
            if (num < 0.0f)
                return false;
            continue;
        }
        const float t = num / den;
        // A negative den means the segment is heading inward across this edge, so it can only
        // raise tmin; otherwise it can only lower tmax. For the unit square (x,z)
        // (0,0),(0,1),(1,1),(1,0) and a segment from (-1,0.5) to (3,0.5), edge 0 gives t=0.25 and
        // edge 2 gives t=0.5. An edge index still at -1 means that end of the segment was not cut.
        if (den < 0.0f)
        {
            if (t > tmin)
            {
                tmin = t;
                entryEdge = j;
            }
        }
        else if (t < tmax)
        {
            tmax = t;
            exitEdge = j;
        }
        if (tmin > tmax)
            return false;
    }
    return true;
}

float distanceToSegmentSq(const float* p, const float* a, const float* b, float& t)
{
    float ab[3], ap[3];
    vsub(ab, b, a);
    vsub(ap, p, a);
    const float d = vdot(ab, ab);
    // A segment of zero length takes t = 0, which makes the result the distance to a.
    t = d > 0.0f ? vdot(ab, ap) / d : 0.0f;
    if (t < 0.0f)
        t = 0.0f;
    else if (t > 1.0f)
        t = 1.0f;
    float q[3];
    vmad(q, a, ab, t);
    return vdistSq(q, p);
}

bool heightOnTriangle(const float* p, const float* a, const float* b, const float* c, float& h)
{
    float v0[3], v1[3], v2[3];
    vsub(v0, c, a);
    vsub(v1, b, a);
    vsub(v2, p, a);
    const float dot00 = v0[0] * v0[0] + v0[2] * v0[2];
    const float dot01 = v0[0] * v1[0] + v0[2] * v1[2];
    const float dot02 = v0[0] * v2[0] + v0[2] * v2[2];
    const float dot11 = v1[0] * v1[0] + v1[2] * v1[2];
    const float dot12 = v1[0] * v2[0] + v1[2] * v2[2];
    const float denom = dot00 * dot11 - dot01 * dot01;
    // Seen from above the triangle has no area, for example a vertical one, so no single height
    // exists; h is left unwritten.
    if (denom == 0.0f)
        return false;
    const float inv = 1.0f / denom;
    const float u = (dot11 * dot02 - dot01 * dot12) * inv;
    const float v = (dot00 * dot12 - dot01 * dot02) * inv;
    const float eps = 1e-4f;
    // u weighs c and v weighs b. The small tolerance keeps a point on an edge shared by two
    // triangles from being refused by both through rounding.
    if (u >= -eps && v >= -eps && (u + v) <= 1.0f + eps)
    {
        h = a[1] + v0[1] * u + v1[1] * v;
        return true;
    }
    return false;
}

bool insideConvexPoly2D(const float* p, const float* verts, int n)
{
    for (int i = 0, j = n - 1; i < n; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        // Strict comparison, so points on the boundary count as inside. With the opposite winding,
        // interior points would be refused.
        if ((vi[2] - vj[2]) * (p[0] - vj[0]) < (vi[0] - vj[0]) * (p[2] - vj[2]))
            return false;
    }
    return true;
}

void projectPoly2D(const float* axis, const float* verts, int n, float& rmin, float& rmax)
{
    rmin = rmax = axis[0] * verts[0] + axis[2] * verts[2];
    for (int i = 1; i < n; ++i)
    {
        const float d = axis[0] * verts[i * 3] + axis[2] * verts[i * 3 + 2];
        if (d < rmin)
            rmin = d;
        if (d > rmax)
            rmax = d;
    }
}

namespace
{
bool SeparatedOnEdgeNormals(const float* a, int na, const float* b, int nb)
{
    for (int i = 0, j = na - 1; i < na; j = i++)
    {
        const float* va = &a[j * 3];
        const float* vb = &a[i * 3];
        const float normal[3] = {vb[2] - va[2], 0.0f, -(vb[0] - va[0])};
        float amin, amax, bmin, bmax;
        projectPoly2D(normal, a, na, amin, amax);
        projectPoly2D(normal, b, nb, bmin, bmax);
        // The 1e-4 margin makes polygons that merely touch count as separated. The normal is not
        // unit length, so projections and margin scale with the edge: on an edge 2 long, 1e-4
        // stands for 0.00005 units.
        if (bmin > amax - 1e-4f || bmax < amin + 1e-4f)
            return true;
    }
    return false;
}
} // namespace

bool polysOverlap2D(const float* a, int na, const float* b, int nb)
{
    // Both calls are needed, since the axis that separates two convex polygons may be a normal of
    // either one.
    return !SeparatedOnEdgeNormals(a, na, b, nb) && !SeparatedOnEdgeNormals(b, nb, a, na);
}

void boxCorners(float* out, const float* center, const float* half, const float* ax, const float* ay,
                const float* az)
{
    // Bits 0, 1 and 2 of i choose the sign along ax, ay and az: corner 5 is +ax, -ay, +az.
    for (int i = 0; i < 8; ++i)
    {
        const float sx = (i & 1) ? half[0] : -half[0];
        const float sy = (i & 2) ? half[1] : -half[1];
        const float sz = (i & 4) ? half[2] : -half[2];
        for (int k = 0; k < 3; ++k)
            out[i * 3 + k] = center[k] + ax[k] * sx + ay[k] * sy + az[k] * sz;
    }
}
