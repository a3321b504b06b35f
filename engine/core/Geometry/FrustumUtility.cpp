/*
 * Derives planes, corners and enclosing shapes from view and light matrices. GetFrustumPoints sets
 * the ring order of corners, near face first, that GetFrustumPortion and
 * CalculateFrustumBoundingSphere rely on, so corner i and corner i + 4 must be the two ends of one
 * side edge. A caller can therefore unproject a cube, cut a depth slice from it and bound that
 * slice by passing the same array along.
 */
#include "engine/core/Geometry/FrustumUtility.h"

#include "engine/core/Geometry/Plane.h"
#include "engine/core/Geometry/internal/ProjectionEpsilon.h"
#include "engine/core/Math/Matrix4x4f.h"

#include <cmath>

namespace
{
// A clip-space point is inside when -w <= x <= w, and likewise for y and z, so w + x >= 0 and w -
// x >= 0 are planes made from row sums and differences. With the identity matrix, row 0 and sign
// +1 give (1, 0, 0, 1), that is x + 1 >= 0.
Plane PlaneFromRows(const Matrix4x4f& m, int row, float sign)
{
    return Plane(m.Get(3, 0) + sign * m.Get(row, 0), m.Get(3, 1) + sign * m.Get(row, 1),
                 m.Get(3, 2) + sign * m.Get(row, 2), m.Get(3, 3) + sign * m.Get(row, 3));
}

// Determinant of the 4x4 matrix whose rows are given, narrowed to float.
float Determinant(const float rows[4][4])
{
    Matrix4x4f m;
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
            m.Get(r, c) = rows[r][c];
    }
    return static_cast<float>(m.GetDeterminant());
}
} // namespace

void ExtractProjectionPlanes(const Matrix4x4f& m, Plane outPlanes[6])
{
    outPlanes[0] = PlaneFromRows(m, 0, 1.0f);
    outPlanes[1] = PlaneFromRows(m, 0, -1.0f);
    outPlanes[2] = PlaneFromRows(m, 1, 1.0f);
    outPlanes[3] = PlaneFromRows(m, 1, -1.0f);
    outPlanes[4] = PlaneFromRows(m, 2, 1.0f);
    outPlanes[5] = PlaneFromRows(m, 2, -1.0f);
    // Unit normals make the plane values true distances, which comparing them with a sphere's
    // radius requires.
    for (int i = 0; i < 6; ++i)
        outPlanes[i].Normalize();
}

void GetFrustumPoints(const Matrix4x4f& clipToWorld, Vector3f outCorners[8])
{
    static const float kRing[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    const Matrix4x4f& m = clipToWorld;
    for (int i = 0; i < 8; ++i)
    {
        // The low two bits walk the ring once for each face, so i = 6 is (+1, +1) on the far face.
        const float x = kRing[i & 3][0];
        const float y = kRing[i & 3][1];
        const float z = i < 4 ? -1.0f : 1.0f;
        const float qx = m.Get(0, 0) * x + m.Get(0, 1) * y + m.Get(0, 2) * z + m.Get(0, 3);
        const float qy = m.Get(1, 0) * x + m.Get(1, 1) * y + m.Get(1, 2) * z + m.Get(1, 3);
        const float qz = m.Get(2, 0) * x + m.Get(2, 1) * y + m.Get(2, 2) * z + m.Get(2, 3);
        const float qw = m.Get(3, 0) * x + m.Get(3, 1) * y + m.Get(3, 2) * z + m.Get(3, 3);
        // Below the threshold the divide by w would blow up or be undefined, so the corner becomes
        // the origin instead.
        if (std::fabs(qw) > kProjectionEpsilon)
            outCorners[i] = Vector3f(qx / qw, qy / qw, qz / qw);
        else
            outCorners[i] = Vector3f::zero;
    }
}

void GetFrustumPortion(const Vector3f corners[8], float nearFraction, float farFraction, Vector3f outCorners[8])
{
    // Results are gathered here first because the output may be the input array; writing in place
    // would replace a near corner before its second use.
    Vector3f portion[8];
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& nearCorner = corners[i];
        const Vector3f& farCorner = corners[i + 4];
        // With near z 1, far z 101 and fractions 0.1 and 0.5, the new faces lie at z 11 and 51.
        portion[i] = farCorner * nearFraction + nearCorner * (1.0f - nearFraction);
        portion[i + 4] = farCorner * farFraction + nearCorner * (1.0f - farFraction);
    }
    for (int i = 0; i < 8; ++i)
        outCorners[i] = portion[i];
}

void CalculateFrustumBoundingSphere(const Vector3f corners[8], Vector3f& outCenter, float& outRadius)
{
    // Corners 0 and 3 share an edge of the near face, and 5 and 7 are opposite on the far face;
    // the other four take no part in the result.
    const Vector3f& p0 = corners[0];
    const Vector3f& p3 = corners[3];
    const Vector3f& p5 = corners[5];
    const Vector3f& p7 = corners[7];

    // For near half size 1, far half size 10 and depth 9, the squared radius is 200 and the near
    // corners are at 1 + 1 + 81 = 83, so this first sphere is taken.
    Vector3f center = (p5 + p7) * 0.5f;
    float sqrRadius = SqrMagnitude(p5 - center);
    if (SqrMagnitude(p0 - center) <= sqrRadius && SqrMagnitude(p3 - center) <= sqrRadius)
    {
        outCenter = center;
        outRadius = std::sqrt(sqrRadius);
        return;
    }

    center = (p0 + p3) * 0.5f;
    sqrRadius = SqrMagnitude(p0 - center);
    if (SqrMagnitude(p5 - center) <= sqrRadius && SqrMagnitude(p7 - center) <= sqrRadius)
    {
        outCenter = center;
        outRadius = std::sqrt(sqrRadius);
        return;
    }

    // The sphere through the four points by Cramer's rule on |p|² - 2p·C + |C|² - r² = 0.
    const Vector3f* points[4] = {&p0, &p3, &p5, &p7};
    // The unknowns are the centre C and r² - |C|². rowsA holds the coefficients (p, 1), and rowsX,
    // rowsY and rowsZ replace one coordinate column with |p|².
    float rowsA[4][4], rowsX[4][4], rowsY[4][4], rowsZ[4][4], rowsC[4][4];
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& p = *points[i];
        const float sqr = SqrMagnitude(p);
        const float a[4] = {p.x, p.y, p.z, 1.0f};
        const float x[4] = {sqr, p.y, p.z, 1.0f};
        const float y[4] = {p.x, sqr, p.z, 1.0f};
        const float z[4] = {p.x, p.y, sqr, 1.0f};
        const float c[4] = {sqr, p.x, p.y, p.z};
        for (int k = 0; k < 4; ++k)
        {
            rowsA[i][k] = a[k];
            rowsX[i][k] = x[k];
            rowsY[i][k] = y[k];
            rowsZ[i][k] = z[k];
            rowsC[i][k] = c[k];
        }
    }
    const float a = Determinant(rowsA);
    if (a == 0.0f)
    {
        // Coplanar points: no sphere passes through all four.
        center = (p0 + p3 + p5 + p7) * 0.25f;
        sqrRadius = 0.0f;
        for (const Vector3f* p : points)
            sqrRadius = std::fmax(sqrRadius, SqrMagnitude(*p - center));
        outCenter = center;
        outRadius = std::sqrt(sqrRadius);
        return;
    }
    // The factor 0.5 comes from the 2 in 2p·C.
    const double scale = 0.5 / static_cast<double>(a);
    center = Vector3f(static_cast<float>(Determinant(rowsX) * scale), static_cast<float>(Determinant(rowsY) * scale),
                      static_cast<float>(Determinant(rowsZ) * scale));
    outCenter = center;
    // rowsC has |p|² in the first column instead of the last, which takes three column swaps and
    // flips the sign of the determinant; hence the subtraction.
    outRadius = std::sqrt(SqrMagnitude(center) - Determinant(rowsC) / a);
}

void CalculateSpotPyramidPoints(const Matrix4x4f& m, float range, float factor, Vector3f outPoints[5])
{
    const Vector3f x = m.GetAxisX();
    const Vector3f y = m.GetAxisY();
    const Vector3f z = m.GetAxisZ();
    const Vector3f t = m.GetPosition();
    // Half the width of the pyramid's base when the axes have unit length: range 10 with factor 2
    // gives 5. The factor must not be 0.
    const float h = range / factor;
    const Vector3f hx = x * h;
    const Vector3f hy = y * h;
    const Vector3f rz = z * range;
    outPoints[0] = t;
    outPoints[1] = t - hx - hy + rz;
    outPoints[2] = t + hx - hy + rz;
    outPoints[3] = t + hx + hy + rz;
    outPoints[4] = t - hx + hy + rz;
}
