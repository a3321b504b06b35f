// The x (axis 0) or y (any other axis) component of a UI vector, for code that runs once per axis.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

namespace NuvraEngine::UI
{
inline float& AxisComponent(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

inline float AxisComponent(const Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

inline float& AxisComponent(Vector3& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
} // namespace NuvraEngine::UI
