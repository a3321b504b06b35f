/*
 * Turns primitive values into bytes and passes them straight on to the output stream. Bool and the
 * multi-byte numbers go through one scratch buffer that WriteLittleEndian fills and hands over,
 * while single bytes skip it. A string goes out as a length prefix and then its bytes in a
 * separate write. The writer itself holds nothing back between calls, so Flush and Close simply
 * act on the stream.
 */
#include "platform/runtime/System/IO/BinaryWriter.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/IO/Stream.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <string>

namespace System::IO
{
BinaryWriter::BinaryWriter(Stream* output)
{
    if (output == nullptr)
        Runtime::ThrowArgumentNull("output");
    if (!output->CanWrite())
        Runtime::ThrowArgument("Stream was not writable.");
    m_OutStream = output;
    m_Buffer = ArrayOf<uint8_t>::New(16);
}

// Shifts the low byte out first, so the host's own byte order does not matter: 0x1234 with size 2
// gives 0x34, 0x12. The size must not exceed the 16 bytes of m_Buffer; the callers here pass at
// most 8.
void BinaryWriter::WriteLittleEndian(uint64_t bits, int32_t size)
{
    uint8_t* data = m_Buffer->Data();
    for (int32_t i = 0; i < size; ++i)
        data[i] = static_cast<uint8_t>(bits >> (8 * i));
    m_OutStream->Write(m_Buffer, 0, size);
}

void BinaryWriter::Write(bool value)
{
    WriteLittleEndian(value ? 1 : 0, 1);
}

void BinaryWriter::Write(uint8_t value)
{
    m_OutStream->WriteByte(value);
}

void BinaryWriter::Write(int8_t value)
{
    m_OutStream->WriteByte(static_cast<uint8_t>(value));
}

void BinaryWriter::Write(int16_t value)
{
    WriteLittleEndian(static_cast<uint16_t>(value), 2);
}

void BinaryWriter::Write(uint16_t value)
{
    WriteLittleEndian(value, 2);
}

void BinaryWriter::Write(int32_t value)
{
    WriteLittleEndian(static_cast<uint32_t>(value), 4);
}

void BinaryWriter::Write(uint32_t value)
{
    WriteLittleEndian(value, 4);
}

void BinaryWriter::Write(int64_t value)
{
    WriteLittleEndian(static_cast<uint64_t>(value), 8);
}

void BinaryWriter::Write(uint64_t value)
{
    WriteLittleEndian(value, 8);
}

void BinaryWriter::Write(float value)
{
    uint32_t bits;
    // Copying the bits keeps the exact pattern of the float, which a numeric conversion to an
    // integer would lose.
    std::memcpy(&bits, &value, sizeof bits);
    WriteLittleEndian(bits, 4);
}

void BinaryWriter::Write(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteLittleEndian(bits, 8);
}

void BinaryWriter::Write(const String* value)
{
    if (value == nullptr)
        Runtime::ThrowArgumentNull("value");
    const std::string bytes = value->ToUtf8();
    // The prefix counts UTF-8 bytes, not characters, so it must come from the converted text. An
    // empty string is the single byte 0.
    Write7BitEncodedInt(static_cast<int32_t>(bytes.size()));
    if (bytes.empty())
        return;
    ArrayOf<uint8_t>* array = ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    std::memcpy(array->Data(), bytes.data(), bytes.size());
    m_OutStream->Write(array, 0, array->GetLength());
}

void BinaryWriter::Write(ArrayOf<uint8_t>* buffer)
{
    if (buffer == nullptr)
        Runtime::ThrowArgumentNull("buffer");
    m_OutStream->Write(buffer, 0, buffer->GetLength());
}

void BinaryWriter::Write(ArrayOf<uint8_t>* buffer, int32_t index, int32_t count)
{
    m_OutStream->Write(buffer, index, count);
}

// Works on an unsigned copy so that the shift brings in zeros and the loop ends for negative
// values, which take five bytes. 300 (0x12C) writes 0xAC, then 0x02.
void BinaryWriter::Write7BitEncodedInt(int32_t value)
{
    uint32_t v = static_cast<uint32_t>(value);
    while (v >= 0x80)
    {
        m_OutStream->WriteByte(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    m_OutStream->WriteByte(static_cast<uint8_t>(v));
}

void BinaryWriter::Flush()
{
    m_OutStream->Flush();
}

void BinaryWriter::Close()
{
    m_OutStream->Close();
}

void BinaryWriter::RegisterClass(Runtime::ClassBuilder<BinaryWriter>& builder)
{
    builder.Field("OutStream", &BinaryWriter::m_OutStream, Runtime::kFieldFamily);
    builder.Field("_buffer", &BinaryWriter::m_Buffer);
}
} // namespace System::IO
