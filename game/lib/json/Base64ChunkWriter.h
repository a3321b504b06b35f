// Base64ChunkWriter: streams bytes as base64 text (RFC 4648, padded, no line breaks) into a
// text writer, 57 bytes (76 characters) at a time, carrying the 1 or 2 bytes of an incomplete
// group to the next Append; Finish writes the carried bytes as a padded group. One owner at a
// time.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::IO
{
class TextWriter;
}

namespace Json
{
class Base64ChunkWriter final : public System::Object
{
public:
    // A null writer raises ArgumentNullException.
    explicit Base64ChunkWriter(System::IO::TextWriter* writer);

    void Append(System::ArrayOf<uint8_t>* buffer, int32_t index, int32_t count);
    void Finish();

private:
    void WriteGroups(const uint8_t* bytes, int32_t count);

    System::ArrayOf<char16_t>* m_Chars;
    System::IO::TextWriter* m_Writer;
    System::ArrayOf<uint8_t>* m_Carry;
    int32_t m_CarryCount;
};
} // namespace Json
