// View-frustum helpers: the six planes and the eight corners of the volume a matrix maps to the
// normalised device cube, portions of a frustum between two depth fractions, a bounding sphere of
// a frustum, and the five points of a spot light's pyramid. The shadow-cascade set-up, the light
// screen rectangles and the light culling use them.
//
// Corners are in ring order: the four corners of the near face (NDC z = -1) as (-1, -1), (+1, -1),
// (+1, +1), (-1, +1) in x and y, then the same four on the far face (z = +1).
//
// Pure functions: any thread may call them; nothing allocates, locks or fails.
#pragma once

class Matrix4x4f;
struct Plane;
struct Vector3f;

// The six inward planes of the clip volume of m (world-to-clip for world-space planes), each
// normalised: left r3 + r0, right r3 - r0, bottom r3 + r1, top r3 - r1, near r3 + r2,
// far r3 - r2, where r_i are the rows of m.
void ExtractProjectionPlanes(const Matrix4x4f& m, Plane outPlanes[6]);

// The eight ring-ordered corners of the cube mapped through m (clip space to world) with all four
// rows: q.xyz / q.w, or (0, 0, 0) for a corner where |q.w| <= 1e-7.
void GetFrustumPoints(const Matrix4x4f& clipToWorld, Vector3f outCorners[8]);

// The part of a frustum between the depth fractions a and b (0 the near face, 1 the far face):
// near'_i = far_i·a + near_i·(1 - a), far'_i = far_i·b + near_i·(1 - b). out may be corners.
void GetFrustumPortion(const Vector3f corners[8], float nearFraction, float farFraction, Vector3f outCorners[8]);

// A sphere through or around corners 0, 3, 5 and 7 of a frustum: the sphere on the diagonal
// 5-7 when it holds 0 and 3, else the one on the diagonal 0-3 when it holds 5 and 7, else the
// sphere through all four. When the four are coplanar (no such sphere), the result is centred on
// their average and reaches the farthest of them.
void CalculateFrustumBoundingSphere(const Vector3f corners[8], Vector3f& outCenter, float& outRadius);

// With the matrix's axes X, Y, Z and position T and h = range / factor: P0 = T,
// P1 = T - hX - hY + range·Z, P2 = T + hX - hY + range·Z, P3 = T + hX + hY + range·Z,
// P4 = T - hX + hY + range·Z.
void CalculateSpotPyramidPoints(const Matrix4x4f& m, float range, float factor, Vector3f outPoints[5]);
