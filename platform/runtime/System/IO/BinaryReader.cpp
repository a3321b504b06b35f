/*
 * Decodes primitive values, strings and byte blocks from a stream, least significant byte first.
 * Fixed-size numbers pass through ReadLittleEndian, which has Fill load the shared m_Buffer; a
 * string is a 7-bit encoded length followed by that many bytes. Nothing is read ahead, so after a
 * successful read the stream stands just behind the value. Most reads raise EndOfStreamException
 * when data runs out, while ReadBytes and Read return what they got.
 */
#include "platform/runtime/System/IO/BinaryReader.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/System/IO/IOException.h"
#include "platform/runtime/System/IO/Stream.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <string>

namespace System::IO
{
namespace
{
[[noreturn]] void ThrowEndOfStream()
{
    Runtime::Throw(Runtime::New<EndOfStreamException>(String::NewUtf8("Unable to read beyond the end of the stream.")));
}
} // namespace

BinaryReader::BinaryReader(Stream* input)
{
    if (input == nullptr)
        Runtime::ThrowArgumentNull("input");
    if (!input->CanRead())
        Runtime::ThrowArgument("Stream was not readable.");
    m_Stream = input;
    // Scratch space for the fixed-size reads, the widest of which takes 8 bytes.
    m_Buffer = ArrayOf<uint8_t>::New(16);
}

void BinaryReader::Fill(ArrayOf<uint8_t>* buffer, int32_t count)
{
    int32_t done = 0;
    while (done < count)
    {
        // A stream may deliver fewer bytes than asked, so the loop continues from where the last
        // read ended. Only a count of 0 means the end; bytes consumed before that are not put
        // back.
        const int32_t n = m_Stream->Read(buffer, done, count - done);
        if (n == 0)
            ThrowEndOfStream();
        done += n;
    }
}

uint64_t BinaryReader::ReadLittleEndian(int32_t size)
{
    Fill(m_Buffer, size);
    uint64_t bits = 0;
    const uint8_t* data = m_Buffer->Data();
    // Runs from the last byte down, so the first byte ends up lowest: 34 12 gives 0x1234. The size
    // must not exceed 8, or the high bytes would be shifted out.
    for (int32_t i = size - 1; i >= 0; --i)
        bits = (bits << 8) | data[i];
    return bits;
}

bool BinaryReader::ReadBoolean()
{
    return ReadByte() != 0;
}

uint8_t BinaryReader::ReadByte()
{
    const int32_t value = m_Stream->ReadByte();
    // The stream signals its end with a negative value, which is why the result is held in an int
    // before narrowing.
    if (value < 0)
        ThrowEndOfStream();
    return static_cast<uint8_t>(value);
}

int8_t BinaryReader::ReadSByte()
{
    return static_cast<int8_t>(ReadByte());
}

int16_t BinaryReader::ReadInt16()
{
    // Narrowing keeps the bit pattern, so FF FF reads as -1.
    return static_cast<int16_t>(ReadLittleEndian(2));
}

uint16_t BinaryReader::ReadUInt16()
{
    return static_cast<uint16_t>(ReadLittleEndian(2));
}

int32_t BinaryReader::ReadInt32()
{
    return static_cast<int32_t>(ReadLittleEndian(4));
}

uint32_t BinaryReader::ReadUInt32()
{
    return static_cast<uint32_t>(ReadLittleEndian(4));
}

int64_t BinaryReader::ReadInt64()
{
    return static_cast<int64_t>(ReadLittleEndian(8));
}

uint64_t BinaryReader::ReadUInt64()
{
    return ReadLittleEndian(8);
}

float BinaryReader::ReadSingle()
{
    const uint32_t bits = static_cast<uint32_t>(ReadLittleEndian(4));
    float value;
    // Copies the bit pattern; a cast would convert the integer's numeric value instead.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double BinaryReader::ReadDouble()
{
    const uint64_t bits = ReadLittleEndian(8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

String* BinaryReader::ReadString()
{
    // The length counts UTF-8 bytes, not characters. It can turn out negative: FF FF FF FF 0F
    // decodes to -1.
    const int32_t length = Read7BitEncodedInt();
    if (length < 0)
    {
        const std::string message =
            "BinaryReader encountered an invalid string length of " + std::to_string(length) + " characters.";
        Runtime::Throw(Runtime::New<IOException>(String::NewUtf8(message.c_str())));
    }
    if (length == 0)
        return String::GetEmpty();
    // Read in bounded chunks so a corrupt length cannot force a huge allocation up front.
    constexpr int32_t kChunk = 128 * 1024;
    std::string bytes;
    ArrayOf<uint8_t>* chunk = ArrayOf<uint8_t>::New(length < kChunk ? length : kChunk);
    for (int32_t left = length; left > 0;)
    {
        const int32_t n = left < kChunk ? left : kChunk;
        Fill(chunk, n);
        // Chunks are joined as raw bytes and converted once at the end, so a character split
        // across two chunks survives.
        bytes.append(reinterpret_cast<const char*>(chunk->Data()), static_cast<size_t>(n));
        left -= n;
    }
    return String::NewUtf8(bytes.data(), length);
}

ArrayOf<uint8_t>* BinaryReader::ReadBytes(int32_t count)
{
    if (count < 0)
        Runtime::ThrowArgumentOutOfRange("count", "Non-negative number required.");
    // The count often comes from the data itself: the buffer starts at what the stream can still
    // give (or 64 KB for a stream without a length) and grows as bytes arrive, so a large count
    // over a short stream never allocates it.
    constexpr int32_t kFirstChunk = 64 * 1024;
    int32_t capacity = count;
    if (m_Stream->CanSeek())
    {
        const int64_t left = m_Stream->GetLength() - m_Stream->GetPosition();
        if (left < capacity)
            capacity = static_cast<int32_t>(left < 0 ? 0 : left);
    }
    else if (capacity > kFirstChunk)
        capacity = kFirstChunk;
    ArrayOf<uint8_t>* result = ArrayOf<uint8_t>::New(capacity);
    int32_t done = 0;
    while (done < count)
    {
        // The array must grow before the next read: a request for 0 bytes could return 0 and be
        // mistaken for the end of the stream.
        if (done == capacity)
        {
            // Past half of count the size jumps straight to count, which also keeps the doubling
            // from overflowing. For 200000 bytes from a stream without a length, the capacities
            // are 65536, 131072 and 200000.
            const int32_t grown = capacity > count / 2 ? count : (capacity < kFirstChunk ? kFirstChunk : capacity * 2);
            // The limit matters for small counts, where the 64 KB step would exceed what was
            // asked.
            ArrayOf<uint8_t>* larger = ArrayOf<uint8_t>::New(grown < count ? grown : count);
            if (done > 0)
                std::memcpy(larger->Data(), result->Data(), static_cast<size_t>(done));
            result = larger;
            capacity = result->GetLength();
        }
        const int32_t n = m_Stream->Read(result, done, capacity - done);
        if (n == 0)
            break;
        done += n;
    }
    if (done == result->GetLength())
        return result;
    // The stream ended early, so the caller gets an array cut to the bytes read and must check its
    // length.
    ArrayOf<uint8_t>* shorter = ArrayOf<uint8_t>::New(done);
    if (done > 0)
        std::memcpy(shorter->Data(), result->Data(), static_cast<size_t>(done));
    return shorter;
}

int32_t BinaryReader::Read(ArrayOf<uint8_t>* buffer, int32_t index, int32_t count)
{
    return m_Stream->Read(buffer, index, count);
}

int32_t BinaryReader::Read7BitEncodedInt()
{
    uint32_t value = 0;
    for (int32_t shift = 0;; shift += 7)
    {
        // Five bytes, at shifts 0 to 28, cover 32 bits; a fifth byte that still has its
        // continuation bit set is refused before a sixth is read.
        if (shift == 35)
            Runtime::ThrowFormat("Too many bytes in what should have been a 7 bit encoded Int32.");
        const uint8_t byte = ReadByte();
        // Each byte carries seven bits, lowest group first: AC 02 gives 0x2C + (2 << 7) = 300.
        value |= static_cast<uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return static_cast<int32_t>(value);
    }
}

void BinaryReader::Close()
{
    // Closes the stream itself, so other users of the same stream are affected too.
    m_Stream->Close();
}

void BinaryReader::RegisterClass(Runtime::ClassBuilder<BinaryReader>& builder)
{
    builder.Field("m_stream", &BinaryReader::m_Stream);
    builder.Field("m_buffer", &BinaryReader::m_Buffer);
}
} // namespace System::IO
