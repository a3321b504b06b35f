/*
 * Sets a plane through a point and rescales planes: (0, 2, 0), -4 becomes (0, 1, 0), -2, still y =
 * 2.
 */
#include "engine/core/Geometry/Plane.h"

void Plane::SetNormalAndPosition(const Vector3f& normal, const Vector3f& point)
{
    m_Normal = normal;
    m_Distance = -Dot(normal, point);
}

void Plane::Normalize()
{
    const float inverseLength = 1.0f / Magnitude(m_Normal);
    m_Normal *= inverseLength;
    m_Distance *= inverseLength;
}
