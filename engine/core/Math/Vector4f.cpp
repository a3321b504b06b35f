/*
 * Defines the shared constants and the constructor that extends a Vector3f with w.
 */
#include "engine/core/Math/Vector4f.h"

#include "engine/core/Math/Vector3f.h"

const Vector4f Vector4f::zero(0.0f, 0.0f, 0.0f, 0.0f);
const Vector4f Vector4f::one(1.0f, 1.0f, 1.0f, 1.0f);

Vector4f::Vector4f(const Vector3f& v, float inW) : x(v.x), y(v.y), z(v.z), w(inW)
{
}
