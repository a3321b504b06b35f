// Engine version texts packed into comparable 32-bit numbers, as the player data and the build
// settings store them. A pure function: any thread may call it.
#pragma once

#include <cstdint>

// Packs "major.minor.fix", a type letter and a number (such as 3.1.4b2) into decimal digits:
// bits 28-31 major tens, 24-27 major units, 20-23 minor, 16-19 fix, 13-15 the type, 0-11 the
// number as three digits (hundreds, tens, units). The major number has two digits when the
// second character is "0" to "8". Type letters, either case: a 0x4000, b 0x6000, d 0x2000,
// f 0x8000, p 0xA000, r 0x8000, any other 0. A text that ends before a minor or fix digit or the
// type letter counts as type r, number 0. An empty text gives 0. Characters are not checked to
// be digits (each only fills its own 4 bits).
uint32_t VersionStringToNumber(const char* text);
