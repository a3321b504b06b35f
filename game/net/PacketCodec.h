// PacketCodec: the game's wire codec (static). It holds
// - the request writer: one body buffer into which feature code writes the fields of the next
//   request (little-endian, no alignment) before NetClient::Send; a value that does not fit is
//   dropped, each value tested on its own;
// - the readers over a PacketReader: a value that runs past the reader's length reads as 0,
//   false or the empty text and leaves the position where it was (ReadString and
//   ReadCompressed consume their 2-byte count); readers never raise;
// - texts (UInt16 count + UTF-16LE), fixed texts (exactly n code units, zero-padded),
//   byte ranges, compressed blocks (UInt16 count + zlib stream, inflation capped);
// - the record codec: a registered record's fields in declaration order, each in its own
//   encoding; text fields are fixed texts and array fields fixed counts given by the field's
//   FieldLengthAttribute; date-times travel as OLE Automation Doubles;
// - the receive step and the dispatch of the network client;
// - zlib helpers (deflate level 9, window bits 15) that other subsystems use too: Decompress
//   answers null, never raises, when the bytes do not inflate, when the range lies outside the
//   array, or when the inflated bytes would pass the caller's limit.
// Init creates the buffers, Reset releases them. Main thread only (the zlib helpers: any
// thread attached to the runtime).
#pragma once

#include "game/net/PacketQueue.h"
#include "game/net/PacketReader.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace Runtime
{
class Class;
class Field;
}

namespace System
{
class String;
struct DateTime;
}

namespace System::IO
{
class Stream;
class MemoryStream;
}

namespace System::Net::Sockets
{
class Socket;
}

class PacketCodec
{
public:
    static constexpr int32_t kBufferCapacity = 0xFFFFF;
    static constexpr int32_t kReceiveChunkSize = 0x40000;
    static constexpr int32_t kHeaderSize = 6;
    static constexpr int32_t kMaxFrameLength = 65535;
    static constexpr int32_t kMaxBodyLength = kMaxFrameLength - kHeaderSize;
    static constexpr uint16_t kMagic = 0xB3ED;
    // The limit for data tables: far above the largest table, far below what would hurt.
    static constexpr int32_t kTableInflateLimit = 64 * 1024 * 1024;
    // The limit for compressed blocks inside messages.
    static constexpr int32_t kBlockInflateLimit = 16 * 1024 * 1024;
    // The code unit that pads fixed texts and that CleanFixedString removes.
    static constexpr char16_t kFixedTextPadding = u'\0';

    static void Init();
    static void Reset();
    // Forgets the messages named as unreadable: a client started again names each such id once more.
    static void ForgetUnreadableNames();
    // Forgets the messages named as having no handler: a client started again names each once more.
    static void ForgetUnhandledNames();

    // The buffers (their position 0, length = bytes held). Valid between Init and Reset.
    static PacketReader& GetBody();
    static PacketReader& GetStaged();
    static PacketReader& GetDetached();

    // Writers: append to the body buffer.
    static void WriteByte(uint8_t value);
    static void WriteSByte(int32_t value);
    static void WriteBool(bool value);
    static void WriteUInt16(uint16_t value);
    static void WriteInt16(int16_t value);
    static void WriteInt32(int32_t value);
    static void WriteUInt32(uint32_t value);
    static void WriteUInt64(uint64_t value);
    static void WriteSingle(float value);
    static void WriteDouble(double value);
    // UInt16 count (the length modulo 65536) then the code units; a null text raises
    // ArgumentNullException.
    static void WriteString(System::String* text);
    // Exactly n code units: the text cut or zero-padded to n; a null text raises.
    static void WriteFixedString(System::String* text, int32_t n);
    // data[position .. length) of the range; nothing when its length is 0.
    static void WriteBytes(const PacketReader& range);

    // Readers.
    static uint8_t ReadByte(PacketReader& reader);
    static int8_t ReadSByte(PacketReader& reader);
    static bool ReadBool(PacketReader& reader);
    static uint16_t ReadUInt16(PacketReader& reader);
    static int16_t ReadInt16(PacketReader& reader);
    static uint32_t ReadUInt32(PacketReader& reader);
    static int32_t ReadInt32(PacketReader& reader);
    static float ReadSingle(PacketReader& reader);
    static int64_t ReadInt64(PacketReader& reader);
    static double ReadDouble(PacketReader& reader);
    static System::String* ReadString(PacketReader& reader);
    static System::String* ReadFixedString(PacketReader& reader, int32_t n, bool clean);
    // false when fewer than 2 bytes remain, or the block does not lie within the reader, or it
    // does not inflate within the limit (out then holds no data); the count stays consumed.
    static bool ReadCompressed(PacketReader& reader, PacketReader& out, int32_t maxLength = kBlockInflateLimit);
    // The text without its padding code units; the empty text for null.
    static System::String* CleanFixedString(System::String* text);

    // The zlib stream of data[offset .. offset + count); null for a null array or a bad range.
    static System::ArrayOf<uint8_t>* Compress(System::ArrayOf<uint8_t>* data, int32_t offset, int32_t count);
    // The inflated bytes of the zlib stream at data[offset .. offset + count), at most maxLength
    // of them; null when the stream is damaged, ends early or inflates to more.
    static System::ArrayOf<uint8_t>* Decompress(System::ArrayOf<uint8_t>* data, int32_t offset, int32_t count,
                                                int32_t maxLength = kTableInflateLimit);
    // The same over a whole stream, read from its position: a new memory stream at position 0,
    // or null on any failure.
    static System::IO::MemoryStream* CompressStream(System::IO::Stream* stream);
    static System::IO::MemoryStream* DecompressStream(System::IO::Stream* stream, int32_t maxLength = kTableInflateLimit);

    // The body moves to the staging (or hand-off) buffer; the body buffer becomes empty.
    static void StageBody();
    static void DetachBody();

    // Record codec over a value of a registered class: for a value type, value points to the
    // value; for a reference class, to the object. ReadObject always answers true.
    static void WriteObject(const void* value, Runtime::Class* klass);
    static bool ReadObject(PacketReader& reader, void* value, Runtime::Class* klass);
    // One field of a record: true when its kind is a scalar, date-time or text kind and it was
    // handled.
    static bool WriteValue(const void* fieldAddress, const Runtime::Field* field);
    static bool ReadValue(PacketReader& reader, void* fieldAddress, const Runtime::Field* field);
    // The fixed-text length: 0 without attributes, else the first attribute's value (a first
    // attribute of another class raises InvalidCastException).
    static int32_t GetFieldLength(const Runtime::Field* field);
    // The array length: the FieldLengthAttribute's value wherever it stands, 0 without one.
    static int32_t FindFieldLength(const Runtime::Field* field);

    // Typed record entries. A value-type record is read into a boxed copy of the variable's
    // current contents, which is checked (a box of exactly T's class) and copied back whole
    // when the walk has ended: fields the walk leaves alone keep their values, arrays and
    // nested records are new on every read, and an error of the walk leaves the variable as it
    // was. A class record (T a pointer) is filled in place. A missing object raises
    // NullReferenceException; the read answers true.
    template <class T>
    static bool ReadObject(PacketReader& reader, T& record)
    {
        return ReadRecord(reader, &record, Runtime::ClassOf<T>());
    }
    template <class T>
    static void WriteObject(const T& record)
    {
        WriteRecord(&record, Runtime::ClassOf<T>());
    }
    // Their shared bodies: variable points to the value (value types) or to the reference.
    static bool ReadRecord(PacketReader& reader, void* variable, Runtime::Class* klass);
    static void WriteRecord(const void* variable, Runtime::Class* klass);

    template <class T>
    static void Write(const T& record)
    {
        WriteObject(&record, Runtime::ClassOf<T>());
    }
    template <class T>
    static bool Read(PacketReader& reader, T& record)
    {
        return ReadObject(reader, &record, Runtime::ClassOf<T>());
    }

    // How record date-times are made from their OLE Automation day count; by default
    // System::DateTime::FromOADate. A day count it refuses reads as the zero date.
    using DateReader = System::DateTime (*)(double days);
    static void SetDateReader(DateReader reader);

    // The receive step: the bytes available on the socket (at most the scratch size and the
    // accumulator's free space) go into the accumulator, XORed with a nonzero key, and whole
    // frames go into the ring while it has room; what is left moves to the accumulator's front.
    // Answers false when the peer has closed the connection (the socket reads as closed with
    // nothing left to read); a failed read raises the socket's exception.
    static bool ReceiveTcp(System::Net::Sockets::Socket* socket, PacketQueue& queue, PacketReader& accumulator,
                           PacketFramer framer, uint8_t key);
    // Frames the bytes held in the accumulator into the ring while it has room (the framing
    // step of ReceiveTcp); answers the number of packets queued.
    static int32_t FrameQueued(PacketQueue& queue, PacketReader& accumulator, PacketFramer framer);
    // Hands at most kDispatchLimit queued packets to their handlers (see NetClient).
    static void DispatchQueued(PacketQueue& queue);
    static constexpr int32_t kDispatchLimit = 101;
};
