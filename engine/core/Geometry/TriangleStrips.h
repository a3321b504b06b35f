// Conversions of 16-bit triangle strips into triangle lists. The i-th triangle of a strip of n
// indices is (s[i], s[i+1], s[i+2]) for i in 0..n-3; a triangle with two equal indices is
// degenerate and gives nothing (degenerate triangles join separate strips). Triangles at odd
// positions are emitted as (s[i+1], s[i], s[i+2]) so every triangle keeps the strip's winding;
// the parity is that of the position, skipped degenerate triangles included. (The reverse
// direction, a list into one strip, is `StripifyTriangleList` in StripBuilder.h.)
//
// Free functions, re-entrant; they allocate only through the output vectors.
#pragma once

#include <cstdint>
#include <vector>

// The number of non-degenerate triangles; 0 when count < 3.
uint32_t CountTrianglesInStrip(const uint16_t* strip, uint32_t count);
// Writes 3 x `CountTrianglesInStrip` indices to `triangles` (which must have room for them).
void DestripToList16(const uint16_t* strip, uint32_t count, uint16_t* triangles);
void DestripToList32(const uint16_t* strip, uint32_t count, uint32_t* triangles);
// Grows the vector by the strip's triangles and writes them into the new tail.
void AppendStripAsList16(const uint16_t* strip, uint32_t count, std::vector<uint16_t>& out);
void AppendStripAsList32(const uint16_t* strip, uint32_t count, std::vector<uint32_t>& out);
