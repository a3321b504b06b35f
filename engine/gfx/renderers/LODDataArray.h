// `LODDataArray`: one LOD table, as the LOD group manager fills it for a camera and the culling
// reads it: per LOD group (`count` of them) the bit mask of the levels selected for the camera
// and the fade of its transition. Plain data; read by the culling jobs.
#pragma once

#include <cstdint>

struct LODDataArray
{
    const uint8_t* selectedMasks = nullptr;
    const float* fadeValues = nullptr;
    int count = 0;
};
