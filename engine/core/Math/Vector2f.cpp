/*
 * Defines the shared constants and the two length helpers that need a square root.
 */
#include "engine/core/Math/Vector2f.h"

#include <cmath>

const Vector2f Vector2f::zero(0.0f, 0.0f);
const Vector2f Vector2f::one(1.0f, 1.0f);

float Magnitude(const Vector2f& v)
{
    return std::sqrt(SqrMagnitude(v));
}

Vector2f Normalize(const Vector2f& v)
{
    return v / Magnitude(v);
}
