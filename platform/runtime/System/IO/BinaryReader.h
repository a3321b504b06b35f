// System::IO::BinaryReader ("System.IO.BinaryReader"): reads what BinaryWriter writes
// (little-endian primitives, strings as a 7-bit encoded UTF-8 byte count and the bytes). A
// value the stream ends inside raises EndOfStreamException ("Unable to read beyond the end of
// the stream."); ReadBytes answers fewer bytes at the end instead. A 7-bit number longer than
// five bytes raises FormatException, a negative string length IOException. A null stream
// raises ArgumentNullException, a stream that cannot read ArgumentException ("Stream was not
// readable."). Close closes the stream. One thread at a time.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::IO
{
class Stream;

class BinaryReader final : public Object
{
public:
    explicit BinaryReader(Stream* input);

    Stream* GetBaseStream() const { return m_Stream; }

    bool ReadBoolean();
    uint8_t ReadByte();
    int8_t ReadSByte();
    int16_t ReadInt16();
    uint16_t ReadUInt16();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    uint64_t ReadUInt64();
    float ReadSingle();
    double ReadDouble();
    String* ReadString();
    // Up to count bytes (fewer at the end of the stream); a negative count raises
    // ArgumentOutOfRangeException.
    ArrayOf<uint8_t>* ReadBytes(int32_t count);
    // Reads into buffer like Stream::Read.
    int32_t Read(ArrayOf<uint8_t>* buffer, int32_t index, int32_t count);
    int32_t Read7BitEncodedInt();
    void Close();

    static void RegisterClass(Runtime::ClassBuilder<BinaryReader>& builder);

private:
    // Fills buffer[0 .. count) completely or raises EndOfStreamException.
    void Fill(ArrayOf<uint8_t>* buffer, int32_t count);
    uint64_t ReadLittleEndian(int32_t size);

    Stream* m_Stream;
    ArrayOf<uint8_t>* m_Buffer;
};
} // namespace System::IO
