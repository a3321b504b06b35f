// Obstacle shape footprints: world bounds of a box or an upright-or-tilted capsule, the
// horizontal slice of either between two heights (a band), the slice's outline pushed outward by
// a distance, and how deep an agent's circle reaches into it. Horizontal points are (x, z) pairs
// held as Vector2f (x, y). Pure functions on plain values; any thread.
//
// A box is given by its 8 world corners, corner i at +x for bit 0, +y for bit 1, +z for bit 2 of
// its own axes; a capsule by its centre C, extents e (radius in x and z, half the total height in
// y) and its unit up axis u.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"

Vector3f CalcBoxWorldExtents(const Vector3f& extents, const Vector3f& axisX, const Vector3f& axisY,
                             const Vector3f& axisZ);
Vector3f CalcCapsuleWorldExtents(const Vector3f& extents, const Vector3f& up);
void CapsuleRadiusAndHalfSegment(const Vector3f& extents, float& radius, float& halfSegment);

// The horizontal points of the box between lo and hi (empty unless exactly 8 corners).
void CalcBoxSlicePoints(DynamicArray<Vector2f>& out, const Vector3f* corners, int cornerCount, float lo, float hi);
// Outline points (count returned, 0 below 3) and each edge k (point k to k + 1) moved outward by
// `distance`, as pairs of points in `segments`.
int CalcBoxSliceEdges(DynamicArray<Vector2f>& segments, DynamicArray<Vector2f>& outline, const Vector3f* corners,
                      int cornerCount, float lo, float hi, float distance);
// 1 and the depth when the circle reaches into the convex outline, else 0 and depth 0.
int CirclePolygonPenetration(float& depth, const Vector2f* outline, int count, const Vector2f& center, float radius);
int CalcBoxSlicePenetration(float& depth, const Vector3f* corners, int cornerCount, const Vector3f& position,
                            float radius, float lo, float hi);
// 0 no footprint, 1 a circle at a, 2 a segment a–b with a radius.
int CalcCapsuleSlice(Vector2f& a, Vector2f& b, float& radius, const Vector3f& center, const Vector3f& extents,
                     const Vector3f& up, float lo, float hi);
int CalcCapsuleSlicePenetration(float& depth, const Vector3f& center, const Vector3f& extents, const Vector3f& up,
                                const Vector3f& position, float radius, float lo, float hi);
