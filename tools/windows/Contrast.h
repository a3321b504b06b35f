// Contrast of colours as a reader sees them: the WCAG 2 contrast ratio of relative luminance, and
// the plain ink (black or white) that reads best on a background. Plain C++.
#pragma once

#include <cstdint>

// The contrast ratio of two sRGB colours (channels 0..1), from 1 to 21: (L1 + 0.05) / (L2 + 0.05)
// of their relative luminances, the lighter over the darker.
double ContrastRatio(const float* rgbA, const float* rgbB);

// Black or white, whichever has the higher contrast against the background (RGB bytes); written
// into ink as RGB bytes.
void ReadableInk(const uint8_t* background, uint8_t* ink);
