/*
 * Grows an axis-aligned box from points and other boxes, and converts it to centre and extent form
 * or to its eight corners. `Init` sets a state that any finite point replaces, so growing starts
 * there; `ToAABB` and the corners are meaningful once `IsValid` holds.
 */
#include "engine/core/Geometry/MinMaxAABB.h"

#include "engine/core/Geometry/AABB.h"

#include <limits>

MinMaxAABB::MinMaxAABB(const AABB& box) : m_Min(box.GetMin()), m_Max(box.GetMax())
{
}

void MinMaxAABB::Init()
{
    const float inf = std::numeric_limits<float>::infinity();
    m_Min = Vector3f(inf, inf, inf);
    m_Max = Vector3f(-inf, -inf, -inf);
}

void MinMaxAABB::Encapsulate(const Vector3f& p)
{
    // Minimum and maximum are tested separately, without else: from the reset state x = 3 passes
    // both 3 < +inf and 3 > -inf and has to set both corners.
    if (p.x < m_Min.x)
        m_Min.x = p.x;
    if (p.y < m_Min.y)
        m_Min.y = p.y;
    if (p.z < m_Min.z)
        m_Min.z = p.z;
    if (p.x > m_Max.x)
        m_Max.x = p.x;
    if (p.y > m_Max.y)
        m_Max.y = p.y;
    if (p.z > m_Max.z)
        m_Max.z = p.z;
}

void MinMaxAABB::Encapsulate(const MinMaxAABB& box)
{
    if (box.m_Min.x < m_Min.x)
        m_Min.x = box.m_Min.x;
    if (box.m_Min.y < m_Min.y)
        m_Min.y = box.m_Min.y;
    if (box.m_Min.z < m_Min.z)
        m_Min.z = box.m_Min.z;
    if (box.m_Max.x > m_Max.x)
        m_Max.x = box.m_Max.x;
    if (box.m_Max.y > m_Max.y)
        m_Max.y = box.m_Max.y;
    if (box.m_Max.z > m_Max.z)
        m_Max.z = box.m_Max.z;
}

bool MinMaxAABB::IsValid() const
{
    // A NaN in either corner also gives false.
    return m_Min.x <= m_Max.x && m_Min.y <= m_Max.y && m_Min.z <= m_Max.z;
}

AABB MinMaxAABB::ToAABB() const
{
    // For a reset box the centre comes out as NaN (inf - inf) and the extents as -inf.
    return AABB(GetCenter(), GetExtent());
}

void GetMinMaxAABBCorners(const MinMaxAABB& box, Vector3f corners[8])
{
    const Vector3f& lo = box.m_Min;
    const Vector3f& hi = box.m_Max;
    corners[0] = Vector3f(lo.x, lo.y, lo.z);
    corners[1] = Vector3f(hi.x, lo.y, lo.z);
    corners[2] = Vector3f(hi.x, hi.y, lo.z);
    corners[3] = Vector3f(lo.x, hi.y, lo.z);
    corners[4] = Vector3f(lo.x, lo.y, hi.z);
    corners[5] = Vector3f(hi.x, lo.y, hi.z);
    corners[6] = Vector3f(hi.x, hi.y, hi.z);
    corners[7] = Vector3f(lo.x, hi.y, hi.z);
}
