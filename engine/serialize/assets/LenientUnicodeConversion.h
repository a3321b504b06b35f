// The UTF-8 / UTF-16 conversions of the string layer. Lenient where the text cannot be shown
// anyway: a code point beyond the basic plane (and a decoded surrogate value) becomes U+FFFD, a
// sequence cut off by the end of the input ends the conversion successfully, lone surrogates are
// encoded as themselves. Only an ill-formed UTF-8 sequence fails. Pure functions; any thread.
#pragma once

#include <cstdint>

// `out` must hold `byteLength` units (no input needs more). True with the units written in
// `outCount`; false with `outCount` 0 when a sequence is ill-formed. A non-positive length gives
// true and 0.
bool ConvertUTF8ToUTF16(const char* bytes, int byteLength, uint16_t* out, int* outCount);
// `out` must hold 4 bytes per input unit. True with the bytes written in `outByteCount`.
bool ConvertUTF16ToUTF8(const uint16_t* units, int unitCount, char* out, int* outByteCount);
