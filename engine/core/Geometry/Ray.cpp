/*
 * Finds the point at parameter t: direction (0, 0, 3) with t = 2 moves 6 units.
 */
#include "engine/core/Geometry/Ray.h"

Vector3f Ray::GetPoint(float t) const
{
    return m_Origin + m_Direction * t;
}
