// Class IDs, type-tree flags and the on/off rule shared by the binders.
#pragma once

#include <cstdint>

namespace animationbinding
{
constexpr int32_t kGameObjectClassID = 1;
constexpr int32_t kTransformClassID = 4;
constexpr int32_t kMaterialClassID = 21;
constexpr int32_t kRendererClassID = 25;
constexpr int32_t kAnimatorClassID = 95;
constexpr int32_t kMonoBehaviourClassID = 114;
constexpr int32_t kSkinnedMeshRendererClassID = 137;
// Type-tree meta flags: an integer shown as a boolean, a field not to animate.
constexpr uint32_t kTreatIntegerAsBoolean = 1u << 8;
constexpr uint32_t kNotAnimatable = 1u << 23;

// Values written to boolean targets are true outside ±0.001.
inline bool IsNonZero(float value)
{
    return value > 0.001f || value < -0.001f;
}
} // namespace animationbinding
