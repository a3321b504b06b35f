/*
 * Expands a box into its corners, bits 0, 1 and 2 of the index choosing the sign on x, y and z:
 * index 5 gives (+,-,+).
 */
#include "engine/core/Geometry/AABB.h"

const AABB AABB::zero;

void GetAABBCorners(const AABB& box, Vector3f corners[8])
{
    const Vector3f& c = box.m_Center;
    const Vector3f& e = box.m_Extent;
    for (int i = 0; i < 8; ++i)
    {
        const float sx = (i & 1) != 0 ? 1.0f : -1.0f;
        const float sy = (i & 2) != 0 ? 1.0f : -1.0f;
        const float sz = (i & 4) != 0 ? 1.0f : -1.0f;
        corners[i] = Vector3f(c.x + sx * e.x, c.y + sy * e.y, c.z + sz * e.z);
    }
}
