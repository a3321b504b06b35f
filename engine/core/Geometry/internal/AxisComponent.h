// Access to one coordinate of a vector by axis number, for the slab tests that walk the three
// axes in a loop. Pure; any thread may call it.
#pragma once

#include "engine/core/Math/Vector3f.h"

// x for axis 0, y for axis 1, z for any other axis.
inline float AxisComponent(const Vector3f& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
