// System::IO::BinaryWriter ("System.IO.BinaryWriter"): writes primitives to a stream in the
// class library's binary format: little-endian integers and IEEE floats, bool as one byte
// (1 / 0), strings as their UTF-8 byte count in the 7-bit encoding (7 bits per byte, low
// group first, high bit set on all but the last byte) followed by the UTF-8 bytes. A null
// stream raises ArgumentNullException, a stream that cannot write ArgumentException ("Stream
// was not writable."), a null string or buffer ArgumentNullException. Close closes the stream.
// One thread at a time.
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

class BinaryWriter : public Object
{
public:
    explicit BinaryWriter(Stream* output);

    Stream* GetBaseStream() const { return m_OutStream; }

    void Write(bool value);
    void Write(uint8_t value);
    void Write(int8_t value);
    void Write(int16_t value);
    void Write(uint16_t value);
    void Write(int32_t value);
    void Write(uint32_t value);
    void Write(int64_t value);
    void Write(uint64_t value);
    void Write(float value);
    void Write(double value);
    void Write(const String* value);
    void Write(ArrayOf<uint8_t>* buffer);
    void Write(ArrayOf<uint8_t>* buffer, int32_t index, int32_t count);
    void Write7BitEncodedInt(int32_t value);
    void Flush();
    void Close();

    static void RegisterClass(Runtime::ClassBuilder<BinaryWriter>& builder);

private:
    void WriteLittleEndian(uint64_t bits, int32_t size);

    Stream* m_OutStream;
    ArrayOf<uint8_t>* m_Buffer;
};
} // namespace System::IO
