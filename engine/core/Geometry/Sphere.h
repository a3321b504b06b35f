// Sphere as centre and radius. Plain value type: any thread may use it; nothing allocates, locks
// or fails.
#pragma once

#include "engine/core/Math/Vector3f.h"

struct Sphere
{
    Vector3f m_Center;
    float m_Radius;

    Sphere() = default;
    constexpr Sphere(const Vector3f& center, float radius) : m_Center(center), m_Radius(radius) {}

    // |p - centre| <= radius.
    bool IsInside(const Vector3f& p) const;

    bool operator==(const Sphere& b) const { return m_Center == b.m_Center && m_Radius == b.m_Radius; }
    bool operator!=(const Sphere& b) const { return !(*this == b); }
};
