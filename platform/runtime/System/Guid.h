// System::Guid ("System.Guid"): the class library's 128-bit identifier, laid out as its fields
// a (32-bit), b, c (16-bit) and d to k (bytes). The 16-byte form stores a, b and c least
// significant byte first, then d to k. Texts: "D" 8-4-4-4-12 lower-case hexadecimal (the
// default), "N" 32 digits, "B" and "P" the "D" form in braces or parentheses; parsing accepts
// those four forms in either letter case and raises FormatException for anything else. NewGuid
// makes a random version-4 identifier. Plain value; any thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class Object;
class String;

struct Guid
{
    int32_t a;
    int16_t b;
    int16_t c;
    uint8_t d, e, f, g, h, i, j, k;

    static Guid NewGuid();
    // Raises ArgumentNullException for null, FormatException for malformed text.
    static Guid Parse(const String* text);
    static bool TryParse(const String* text, Guid& result);
    // Raises ArgumentException unless exactly 16 bytes are given.
    static Guid FromBytes(const uint8_t* bytes, int32_t count);

    void ToBytes(uint8_t (&out)[16]) const;
    ArrayOf<uint8_t>* ToByteArray() const;
    // Null or "" is "D"; an unknown format raises FormatException.
    String* ToString(const char* format = nullptr) const;

    bool operator==(const Guid& other) const;
    int32_t GetHashCode() const;

    static String* FormatBoxed(Object* box, const String* format);
};
} // namespace System
