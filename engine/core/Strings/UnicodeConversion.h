// Text encoding conversion between UTF-8 and UTF-16. Pure functions of their arguments; any
// thread may call them.
#pragma once

#include <cstdint>

// Converts byteLength bytes of UTF-8 to UTF-16 code units. `out` must hold byteLength units
// (no text needs more). True with the number of units written in `outCount`; false with
// `outCount` 0 when the input is malformed: a stray continuation byte, a truncated sequence, an
// overlong form, an encoded surrogate or a value above U+10FFFF. A negative length converts
// nothing.
bool ConvertUTF8toUTF16(const char* bytes, int byteLength, uint16_t* out, int* outCount);
