// The colour gradient value that particle colour modules, script fields and the scripting
// `Gradient` object store (`GradientNEW`), and its baked fixed-point form for particle colour
// evaluation (`BakedGradient`).
//
// A gradient holds eight 32-bit key words shared by index between up to eight colour keys (which
// use r, g, b) and up to eight alpha keys (which use a), with separate 16-bit fixed-point times
// for the two lists (0 is 0.0, 65535 is 1.0). A gradient is a plain value that owns no other
// storage; any thread may use one it does not share.
//
// Every read of stored data ends with `RepairAfterRead`, so a gradient always has at least two
// colour keys and two alpha keys after loading, and never more than eight of either.
#pragma once

#include "engine/core/Math/Color.h"

#include <cstdint>

struct BakedGradient
{
    enum
    {
        kMaxEntries = 16
    };
    uint32_t colors[kMaxEntries]; // ColorRGBA32 words
    uint32_t times[kMaxEntries];  // 16-bit fixed-point times, widened
    // Entry i (i >= 1) belongs to the span from times[i - 1] to times[i]; entry 0 is not written.
    uint32_t inverseSpans[kMaxEntries];
    uint32_t count;
};
static_assert(sizeof(BakedGradient) == 49 * 4, "BakedGradient is 49 words");

class GradientNEW
{
public:
    enum
    {
        kMaxKeys = 8
    };

    // Two opaque white colour and alpha keys at times 0 and 65535; the other slots zero.
    GradientNEW();

    // After every read of stored data: a list with fewer than two keys becomes the two keys
    // 0 .. 65535 with key 1 taking key 0's channels (r, g, b for colours, a for alpha); a count
    // above eight is limited to eight.
    void RepairAfterRead();

    ColorRGBA32 m_Keys[kMaxKeys];
    uint16_t m_ColorTimes[kMaxKeys];
    uint16_t m_AlphaTimes[kMaxKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;
};

// Bakes a gradient: one entry per distinct key time (colour and alpha times together, ascending),
// each with the colour and alpha the gradient has there, and the inverse span lengths scaled by
// 2^24. Counts above eight are treated as eight.
void BakeGradient(const GradientNEW& gradient, BakedGradient& baked);
