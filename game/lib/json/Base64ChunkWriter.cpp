#include "game/lib/json/Base64ChunkWriter.h"

#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/IO/TextWriter.h"

namespace Json
{
namespace
{
constexpr int32_t kChunkBytes = 57;
constexpr int32_t kChunkChars = 76;
} // namespace

Base64ChunkWriter::Base64ChunkWriter(System::IO::TextWriter* writer)
    : m_Chars(System::ArrayOf<char16_t>::New(kChunkChars)), m_Writer(writer), m_Carry(nullptr), m_CarryCount(0)
{
    if (writer == nullptr)
        Runtime::ThrowArgumentNull("writer");
}

void Base64ChunkWriter::WriteGroups(const uint8_t* bytes, int32_t count)
{
    const int32_t written = System::Convert::ToBase64Chars(bytes, count, m_Chars->Data());
    m_Writer->Write(m_Chars, 0, written);
}

void Base64ChunkWriter::Append(System::ArrayOf<uint8_t>* buffer, int32_t index, int32_t count)
{
    if (buffer == nullptr)
        Runtime::ThrowArgumentNull("buffer");
    if (index < 0)
        Runtime::ThrowArgumentOutOfRange("index");
    if (count < 0 || count > buffer->GetLength() - index)
        Runtime::ThrowArgumentOutOfRange("count");
    if (m_CarryCount > 0)
    {
        while (m_CarryCount < 3 && count > 0)
        {
            (*m_Carry)[m_CarryCount++] = (*buffer)[index++];
            --count;
        }
        if (m_CarryCount < 3)
            return;
        m_CarryCount = 0;
        WriteGroups(m_Carry->Data(), 3);
    }
    const int32_t rest = count % 3;
    if (rest > 0)
    {
        if (m_Carry == nullptr)
            m_Carry = System::ArrayOf<uint8_t>::New(3);
        for (int32_t i = 0; i < rest; ++i)
            (*m_Carry)[i] = (*buffer)[index + count - rest + i];
        count -= rest;
    }
    m_CarryCount = rest;
    while (count > 0)
    {
        const int32_t chunk = count < kChunkBytes ? count : kChunkBytes;
        WriteGroups(buffer->Data() + index, chunk);
        index += chunk;
        count -= chunk;
    }
}

void Base64ChunkWriter::Finish()
{
    if (m_CarryCount > 0)
    {
        WriteGroups(m_Carry->Data(), m_CarryCount);
        m_CarryCount = 0;
    }
}
} // namespace Json
