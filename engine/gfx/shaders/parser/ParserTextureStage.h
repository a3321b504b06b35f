// `Marliq::ParserTextureStage`: one fixed-function "SetTexture" stage of a parsed pass: the
// texture property id, the RGB and alpha combiner words (bits 0-7 last source, 8-15 operation,
// 16-23 first source, 24-31 scale), the stage's constant colour and two flags. Plain value.
#pragma once

#include "engine/gfx/shaders/parser/ParserValue.h"

#include <cstdint>

namespace Marliq
{
struct ParserTextureStage
{
    static constexpr uint32_t kDefaultRGBCombiner = 0x01010000u;
    static constexpr uint32_t kDefaultAlphaCombiner = 0x01050004u;

    int32_t texture = -1;
    uint32_t rgbCombiner = kDefaultRGBCombiner;
    uint32_t alphaCombiner = kDefaultAlphaCombiner;
    ParserColorSlot constantColor;
    bool hasConstantColor = false;
    bool usesLightmapMatrix = false;
};
} // namespace Marliq
