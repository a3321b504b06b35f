#include "game/framework/SceneUtil.h"

bool SceneUtil::IsWithinPlanarRange(const NuvraEngine::Vector3& a, const NuvraEngine::Vector3& b, float range)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    // Squared distances: no square root, and a comparison with NaN is false.
    return dx * dx + dz * dz <= range * range && range >= 0.0f;
}
