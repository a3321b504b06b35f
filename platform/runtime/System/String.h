// System::String: the immutable managed string of UTF-16 code units. Layout after the object
// header: the length in code units (int32 at offset 16), the units from offset 20, and a zero
// unit after them. A null String* is distinct from the empty string. Strings hold no
// references and are allocated pointer-free. Any attached thread may create and read them.
//
// UTF-8 rules: converting to UTF-8, a high surrogate followed by a low one forms one code point
// (four bytes); any other unit, an unpaired surrogate included, is its own code point and
// comes out as its three-byte sequence. Converting from UTF-8, a three-byte encoded surrogate
// becomes that unit (so such strings round-trip), and each byte of a malformed, overlong or
// out-of-range sequence becomes U+FFFD.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <string>

namespace System
{
class String final : public Object
{
public:
    // Null for a null text.
    static String* NewUtf8(const char* text);
    // Converts exactly length bytes (null bytes included).
    static String* NewUtf8(const char* bytes, int32_t length);
    static String* NewUtf16(const char16_t* units, int32_t length);
    // length units copied from UTF-16 bytes in the host's order (little-endian on every target)
    // at any alignment, such as a received message's; bytes may be null only for length 0.
    static String* NewFromUnitBytes(const void* bytes, int32_t length);
    // A string of length units (all zero), filled through GetCharsForInit before it is shared.
    static String* NewUninitialized(int32_t length);
    // The shared empty string.
    static String* GetEmpty();

    int32_t GetLength() const { return m_Length; }
    const char16_t* GetChars() const { return reinterpret_cast<const char16_t*>(&m_FirstChar); }
    char16_t* GetCharsForInit() { return reinterpret_cast<char16_t*>(&m_FirstChar); }
    // Raises IndexOutOfRangeException outside 0 .. length-1.
    char16_t At(int32_t index) const;

    std::string ToUtf8() const;
    // Empty for a null string.
    static std::string ToUtf8(const String* string);
    // Appends the UTF-8 form of the units to out.
    static void Utf16ToUtf8(const char16_t* units, int32_t length, std::string& out);

    // Ordinal comparisons; null equals only null and sorts first.
    static bool Equals(const String* a, const String* b);
    static int32_t CompareOrdinal(const String* a, const String* b);
    static bool IsNullOrEmpty(const String* string) { return string == nullptr || string->m_Length == 0; }
    // True when the string equals the ASCII text unit by unit.
    bool EqualsAscii(const char* text) const;

    // Null operands count as empty.
    static String* Concat(const String* a, const String* b);
    // Raises ArgumentOutOfRangeException for a range outside the string.
    String* Substring(int32_t start, int32_t length) const;

    bool Equals(Object* other) override;
    int32_t GetHashCode() override;
    String* ToString() override { return this; }

    static void RegisterClass(Runtime::ClassBuilder<String>& builder);

private:
    int32_t m_Length;
    char16_t m_FirstChar;
};
} // namespace System
