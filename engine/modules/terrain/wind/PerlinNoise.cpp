/*
 * Finds the unit square that holds the point, hashes each of its four corners through the
 * permutation table to pick a gradient, and blends the four gradient values with eased weights.
 * Both lattice coordinates repeat every 256 units, because they are reduced to a byte before they
 * are hashed.
 */
#include "engine/modules/terrain/wind/PerlinNoise.h"

#include <cmath>
#include <cstdint>

namespace
{
// The standard permutation of 0..255, repeated once so that P[i + 1] needs no wrap.
const uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps the index, so sums such as P(X) + Y + 1, up to 511, stay inside the table, and
// the right neighbour of cell 255 is cell 0.
int P(int i)
{
    return kPermutation[i & 255];
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope and curvature at both ends, so neighbouring
// cells join without a visible seam.
float Fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// The weight comes first: Lerp(0.25, 2, 6) is 3.
float Lerp(float t, float a, float b)
{
    return a + t * (b - a);
}

// The gradient of the hash at (x, y, 0).
float Gradient(int hash, float x, float y)
{
    // Only the low four bits choose the gradient. Where the z coordinate would be picked the term
    // is 0, since z is 0 here.
    const int h = hash & 15;
    const float first = h < 8 ? x : y;
    const float second = h < 4 ? y : (h == 12 || h == 14) ? x : 0.0f;
    return ((h & 1) == 0 ? first : -first) + ((h & 2) == 0 ? second : -second);
}

// The integer part of a non-negative value as the lattice index (values beyond int range wrap
// through the mask; non-finite values count as 0).
int Lattice(float v, float& fraction)
{
    if (!std::isfinite(v))
    {
        fraction = 0.0f;
        return 0;
    }
    const float whole = std::trunc(v);
    fraction = v - whole;
    // The fmod comes before the integer cast because a large float would not fit the integer type.
    // For 300.25 the index is 44 and the fraction 0.25.
    return int(int64_t(std::fmod(whole, 256.0f))) & 255;
}
} // namespace

float PerlinNoise2D(float x, float y)
{
    float xf, yf;
    const int X = Lattice(std::fabs(x), xf);
    const int Y = Lattice(std::fabs(y), yf);
    const float u = Fade(xf), v = Fade(yf);
    const int A = P(X) + Y, B = P(X + 1) + Y;
    // The outer P is the hash step of the third axis, whose lattice index is 0.
    const float g00 = Gradient(P(P(A)), xf, yf);
    const float g10 = Gradient(P(P(B)), xf - 1.0f, yf);
    const float g01 = Gradient(P(P(A + 1)), xf, yf - 1.0f);
    const float g11 = Gradient(P(P(B + 1)), xf - 1.0f, yf - 1.0f);
    return Lerp(v, Lerp(u, g00, g10), Lerp(u, g01, g11));
}
