/*
 * Tests a point by squared lengths, which needs no square root.
 */
#include "engine/core/Geometry/Sphere.h"

bool Sphere::IsInside(const Vector3f& p) const
{
    return SqrMagnitude(p - m_Center) <= m_Radius * m_Radius;
}
