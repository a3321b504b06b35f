// Small helpers the animation runtime tests share: component-wise float4 comparison, and
// rotations built independently of the runtime's own maths (double-precision normalisation,
// axis-angle from the C library's sine and cosine).
#pragma once

#include "engine/modules/animation/runtime/Float4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace animationtests
{
using quorvin::float4;

inline void ExpectNear(const float4& a, const float4& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
    EXPECT_NEAR(a.w, b.w, tolerance);
}

// Transforms the runtime computed: its normalisation refines the processor's own
// reciprocal-square-root estimate, so the last bit of a unit rotation differs by processor.
inline void ExpectNear(const quorvin::xform& a, const quorvin::xform& b, float tolerance = 1e-6f)
{
    ExpectNear(a.t, b.t, tolerance);
    ExpectNear(a.q, b.q, tolerance);
    ExpectNear(a.s, b.s, tolerance);
}

inline float4 AxisAngle(float x, float y, float z, float angle)
{
    const float s = std::sin(angle / 2.0f);
    return {x * s, y * s, z * s, std::cos(angle / 2.0f)};
}

inline float4 Unit(const float4& q)
{
    const double length = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    return {float(q.x / length), float(q.y / length), float(q.z / length), float(q.w / length)};
}
} // namespace animationtests
