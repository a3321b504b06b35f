// The decode values that shaders use to expand a texture's encoded values (its
// `m_LightmapFormat`) into HDR: (multiplier, exponent, alpha-use flag, 0). Pure functions.
#pragma once

struct Vector4f;

// Formats 1 and 7: (2, 0.01, 0, 0); 2 and 5: (5, 1, 0, 0), linear (34.493244, 2.2, 0, 0); 4:
// (2, 0.01, -1, 0); any other (1, 0.01, 0, 0). `linear` is the texture's colour space when the
// project renders in linear space, else false; callers without a texture pass (0, false).
Vector4f GetTextureDecodeValues(int lightmapFormat, bool linear);
// The same scaled by an intensity i: format 0 (i, 0.01, 0, 0), linear (L(i), …); 1 and 7 (2i, …);
// 2 and 5 (5i, 1, 0, 0), linear (34.493244 L(i), 2.2, 0, 0); 4 and others as above. L converts a
// gamma value to linear.
Vector4f GetTextureDecodeValuesWithIntensity(int lightmapFormat, bool linear, float intensity);
