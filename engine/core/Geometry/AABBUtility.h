// Transforms of axis-aligned boxes and the point queries on them. M·p means the affine product
// (the three axes weighted by p plus the translation); the bottom row of a matrix is never read.
//
// Pure functions over value types: any thread may call them; nothing allocates, locks or fails.
#pragma once

class Matrix4x4f;
struct AABB;
struct MinMaxAABB;
struct Quaternionf;
struct Vector3f;

// centre' = M·centre; extents'_i = sum over j of |M_ij|·e_j (upper 3x3).
AABB TransformAABB(const AABB& box, const Matrix4x4f& m);
// As `TransformAABB` with R the rotation's 3x3 matrix: centre' = R·centre + position.
AABB TransformAABBByRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation);
// The inverse of `TransformAABBByRotation`: R is the conjugate rotation's matrix and
// centre' = R·(centre - position).
AABB InverseTransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation);
// The min/max box of the eight transformed corners (affine, no division by w).
AABB TransformAABBSlow(const AABB& box, const Matrix4x4f& m);
// The eight ring-ordered corners transformed (affine) and encapsulated into a reset box.
MinMaxAABB TransformMinMaxAABB(const MinMaxAABB& box, const Matrix4x4f& m);

// Inclusive: centre - extent <= p <= centre + extent on every axis.
bool AABBContainsPoint(const AABB& box, const Vector3f& p);
// Each face position of inner lies within or on outer's (inclusive).
bool AABBInsideAABB(const AABB& inner, const AABB& outer);
// Squared distance from p to the box: 0 inside and on the surface.
float CalculateSqrDistance(const Vector3f& p, const AABB& box);
// The point of the box closest to p and its squared distance; a point inside or on the surface
// is its own closest point, at distance 0.
void CalculateClosestPoint(const Vector3f& p, const AABB& box, Vector3f& outPoint, float& outSqrDistance);
