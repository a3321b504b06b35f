// Ray as origin and direction; the direction is not required to be unit length, so distances
// along a ray are in units of its direction's length. Plain value type: any thread may use it;
// nothing allocates, locks or fails.
#pragma once

#include "engine/core/Math/Vector3f.h"

struct Ray
{
    Vector3f m_Origin;
    Vector3f m_Direction;

    Ray() = default;
    constexpr Ray(const Vector3f& origin, const Vector3f& direction) : m_Origin(origin), m_Direction(direction) {}

    // origin + direction·t.
    Vector3f GetPoint(float t) const;
};
