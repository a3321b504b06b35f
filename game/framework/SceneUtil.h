// SceneUtil: the game's small helpers over world positions. IsWithinPlanarRange says whether two
// points lie within a range of each other over x and z alone (their heights are not read): the
// distance of their (x, z) projections at most the range, so a point exactly at the range is
// within it; a range below 0 or a coordinate that is no number is never within. No state.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

class SceneUtil
{
public:
    static bool IsWithinPlanarRange(const NuvraEngine::Vector3& a, const NuvraEngine::Vector3& b, float range);
};
