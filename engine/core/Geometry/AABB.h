// Axis-aligned box as centre and extents (half sizes, never negative). Where a class stores one,
// its serialized form is "m_Center" then "m_Extent". The default box is the zero box (centre and
// extents 0), which the bounds queries return for "no bounds".
//
// Corner order of `GetAABBCorners` (x varies fastest): (-,-,-), (+,-,-), (-,+,-), (+,+,-),
// (-,-,+), (+,-,+), (-,+,+), (+,+,+), each sign applied to the extents around the centre.
//
// Plain value type: any thread may use it; nothing allocates, locks or fails.
#pragma once

#include "engine/core/Math/Vector3f.h"

struct AABB
{
    Vector3f m_Center;
    Vector3f m_Extent;

    constexpr AABB() : m_Center(0.0f, 0.0f, 0.0f), m_Extent(0.0f, 0.0f, 0.0f) {}
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}

    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }

    bool operator==(const AABB& b) const { return m_Center == b.m_Center && m_Extent == b.m_Extent; }
    bool operator!=(const AABB& b) const { return !(*this == b); }

    static const AABB zero;
};

// The eight corners in the order above.
void GetAABBCorners(const AABB& box, Vector3f corners[8]);
