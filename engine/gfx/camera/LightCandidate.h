// `LightCandidate`: one entry of a visible object's light list in a camera's cull, an index into
// the cull's `ActiveLights` and the light's score for the object.
#pragma once

#include <cstdint>

struct LightCandidate
{
    int32_t activeLightIndex;
    float score;
};
