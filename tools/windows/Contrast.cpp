/*
 * Computes WCAG contrast from linearised sRGB channels and uses it to pick black or white ink for
 * a background.
 */
#include "tools/windows/Contrast.h"

#include <algorithm>
#include <cmath>

namespace
{
double Luminance(const float* rgb)
{
    double sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i)
    {
        const double c = rgb[i];
        sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}
} // namespace

double ContrastRatio(const float* rgbA, const float* rgbB)
{
    const double a = Luminance(rgbA), b = Luminance(rgbB);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

void ReadableInk(const uint8_t* background, uint8_t* ink)
{
    const float back[3] = {background[0] / 255.0f, background[1] / 255.0f, background[2] / 255.0f};
    const float black[3] = {0, 0, 0}, white[3] = {1, 1, 1};
    // A tie goes to black; black wins from a background luminance of about 0.179, where both
    // ratios are near 4.58.
    const uint8_t value = ContrastRatio(back, black) >= ContrastRatio(back, white) ? 0 : 255;
    std::fill(ink, ink + 3, value);
}
