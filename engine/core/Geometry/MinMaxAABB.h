// Axis-aligned box as minimum and maximum corners. The reset state (`Init`, and the default box)
// is min = (+inf, +inf, +inf) and max = (-inf, -inf, -inf): it contains nothing, and the first
// point encapsulated sets both corners. Encapsulating lowers min and raises max component-wise;
// a NaN component leaves the box unchanged on that axis.
//
// Corner order of `GetMinMaxAABBCorners` (ring order): the low-z face as (min x, min y),
// (max x, min y), (max x, max y), (min x, max y), then the same four at high z.
//
// Plain value type: any thread may use it; nothing allocates, locks or fails.
#pragma once

#include "engine/core/Math/Vector3f.h"

struct AABB;

struct MinMaxAABB
{
    Vector3f m_Min;
    Vector3f m_Max;

    MinMaxAABB() { Init(); }
    constexpr MinMaxAABB(const Vector3f& min, const Vector3f& max) : m_Min(min), m_Max(max) {}
    explicit MinMaxAABB(const AABB& box);

    // Back to the reset state.
    void Init();
    void Encapsulate(const Vector3f& p);
    // Component-wise union of the corners; a reset box adds nothing.
    void Encapsulate(const MinMaxAABB& box);

    // min <= max on every axis (false in the reset state).
    bool IsValid() const;
    Vector3f GetCenter() const { return (m_Min + m_Max) * 0.5f; }
    Vector3f GetExtent() const { return (m_Max - m_Min) * 0.5f; }
    Vector3f GetSize() const { return m_Max - m_Min; }
    // Centre and extents of a valid box.
    AABB ToAABB() const;

    bool operator==(const MinMaxAABB& b) const { return m_Min == b.m_Min && m_Max == b.m_Max; }
    bool operator!=(const MinMaxAABB& b) const { return !(*this == b); }
};

// The eight corners in ring order.
void GetMinMaxAABBCorners(const MinMaxAABB& box, Vector3f corners[8]);
