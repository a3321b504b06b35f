/*
 * Converts between the runtime's UTF-16 strings and UTF-8 byte arrays, and gives the MD5 digest of
 * a text as lower-case hexadecimal. Both conversions size a buffer before they write to it. The
 * digest does not build on them: it hashes an ASCII form of the text. Null input raises in all
 * three.
 */
#include "game/ui/gameutil/GameUtil.h"

#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Security/Cryptography/MD5.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/UTF8Encoding.h"

#include <cstdio>
#include <vector>

System::ArrayOf<uint8_t>* GameUtil::TextToUtf8(System::String* text)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("s");
    // The array is exactly this long, so both calls must see the same text. One unit can take
    // several bytes: "é" has length 1 but needs 2.
    const int32_t count = System::Text::UTF8Encoding::GetByteCount(text->GetChars(), text->GetLength());
    System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(count);
    System::Text::UTF8Encoding::GetBytes(text->GetChars(), text->GetLength(), bytes->Data());
    return bytes;
}

System::String* GameUtil::Utf8ToText(System::ArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        Runtime::ThrowArgumentNull("bytes");
    // Sized for the worst case; only the units really written, counted below, go into the string.
    std::vector<char16_t> units(static_cast<size_t>(System::Text::UTF8Encoding::GetMaxCharCount(bytes->GetLength())));
    const int32_t count = System::Text::UTF8Encoding::GetChars(bytes->Data(), bytes->GetLength(), units.data());
    return System::String::NewUtf16(units.data(), count);
}

System::String* GameUtil::Md5Hex(System::String* text)
{
    if (text == nullptr)
        Runtime::ThrowNullReference();
    std::vector<uint8_t> ascii(static_cast<size_t>(text->GetLength()));
    for (int32_t i = 0; i < text->GetLength(); ++i)
    {
        const char16_t unit = text->GetChars()[i];
        // One byte per UTF-16 unit, with "?" for everything outside ASCII, so texts that differ
        // only in such characters share a digest.
        ascii[size_t(i)] = unit < 0x80 ? static_cast<uint8_t>(unit) : static_cast<uint8_t>('?');
    }
    uint8_t digest[16];
    System::Security::Cryptography::MD5::Digest(ascii.data(), ascii.size(), digest);
    // Holds 32 digits and a final zero. Each step writes two digits and a zero that the next step
    // overwrites; the last one starts at 30 and ends at 32.
    char hex[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return System::String::NewUtf8(hex, 32);
}
