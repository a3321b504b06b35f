// `MinMaxGradient`: the value type of every particle colour property: a colour (mode 0), a
// gradient (1), a random mix of two colours (2) or of two gradients (3), evaluated in 16-bit time
// and 8-bit packed integer arithmetic. Stored form: "maxGradient" and "minGradient"
// ("GradientNEW"), "minColor" and "maxColor" ("ColorRGBA"), "minMaxState" SInt16, aligned to 4.
// Plain values: any thread.
#pragma once

#include "engine/core/Math/Gradient.h"

#include <cstdint>

class Transfer;

// Two channels at a time: a + (b - a) x w >> 8 per 8-bit channel, w in 0..256.
uint32_t LerpPackedColor32(uint32_t a, uint32_t b, uint32_t w);
// c x (g + 1) >> 8 per channel.
uint32_t MultiplyPackedColor32(uint32_t c, uint32_t g);
// 0 below 0, 65535 above 1, else t x 65535 + 0.5 truncated.
uint32_t NormalizedTimeTo16(float t);
// A gradient at a 16-bit time from its key lists (white with fewer than two colour keys).
uint32_t EvaluateGradient(const GradientNEW& gradient, uint32_t t16);
// A baked gradient at a 16-bit time (white with fewer than two entries).
uint32_t EvaluateBakedGradient(const BakedGradient& baked, uint32_t t16);

class MinMaxGradient
{
public:
    enum Mode : int16_t
    {
        kColor = 0,
        kGradient = 1,
        kTwoColors = 2,
        kTwoGradients = 3,
    };

    MinMaxGradient();

    // The colour at 16-bit time t16 with random byte w (0..255) from the key lists.
    uint32_t Evaluate(uint32_t t16, uint32_t w) const;
    // The two-gradient mix from the key lists.
    uint32_t EvaluateRandom(uint32_t t16, uint32_t w) const;
    // The baked forms of the maximum gradient and, in mode 3, of the minimum one.
    void BuildOptimized(BakedGradient& maxBaked, BakedGradient& minBaked) const;
    // Evaluation through the baked forms.
    uint32_t EvaluateOptimized(const BakedGradient& maxBaked, const BakedGradient& minBaked, uint32_t t16,
                               uint32_t w) const;

    void TransferFields(Transfer& transfer, const char* name);

    GradientNEW maxGradient;
    GradientNEW minGradient;
    uint32_t minColor;
    uint32_t maxColor;
    int16_t minMaxState;
};
