// Plane as normal and distance: the points p with n·p + d = 0. A point lies on the kept side when
// n·p + d >= 0, so the planes of a culling set face inwards. The normal need not be unit length
// for the box and sphere tests; `Normalize` makes it so.
//
// Plain value type: any thread may use it; nothing allocates, locks or fails.
#pragma once

#include "engine/core/Math/Vector3f.h"

struct Plane
{
    Vector3f m_Normal;
    float m_Distance;

    Plane() = default;
    constexpr Plane(const Vector3f& normal, float distance) : m_Normal(normal), m_Distance(distance) {}
    constexpr Plane(float nx, float ny, float nz, float distance) : m_Normal(nx, ny, nz), m_Distance(distance) {}

    // n·p + d: positive on the kept side, in units of the normal's length.
    float GetDistanceToPoint(const Vector3f& p) const { return Dot(m_Normal, p) + m_Distance; }
    bool IsOnKeptSide(const Vector3f& p) const { return GetDistanceToPoint(p) >= 0.0f; }

    // The plane through `point` with this normal.
    void SetNormalAndPosition(const Vector3f& normal, const Vector3f& point);
    // Divides normal and distance by the normal's length (a zero normal gives NaN).
    void Normalize();

    bool operator==(const Plane& b) const { return m_Normal == b.m_Normal && m_Distance == b.m_Distance; }
    bool operator!=(const Plane& b) const { return !(*this == b); }
};
