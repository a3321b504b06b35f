/*
 * Turns written bytes into self-describing LZ4 chunks and such chunks back into bytes, over one
 * inner stream. On the way out, Write fills chunkBuffer and WriteChunk encodes it, or stores it
 * raw when LZ4 gains nothing, behind a varint header. On the way in, Read and ReadByte drain
 * chunkBuffer and call TakeChunk once it is used up, which checks the header, reads the payload
 * and decodes it. chunkOffset serves both directions: fill level when compressing, read cursor
 * when decompressing. A compressing caller must end with Flush or Close, or the last block stays
 * unwritten.
 */
#include "game/framework/lz4/Lz4ChunkStream.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/System/IO/IOException.h"
#include "platform/runtime/System/ObjectDisposedException.h"
#include "platform/runtime/System/String.h"

#include <lz4.h>
#include <lz4hc.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// Payloads are read in pieces of at most this size, the array growing as bytes arrive.
constexpr int32_t kLz4ReadPiece = 1 << 20;
// Ten groups of 7 bits cover a whole uint64_t, where nine would hold only 63 bits. WriteChunk also
// sizes its header room from this, for three varints.
constexpr int32_t kLz4MaxVarintBytes = 10;

[[noreturn]] void ThrowLz4Truncated()
{
    Runtime::Throw(Runtime::New<System::IO::EndOfStreamException>());
}

[[noreturn]] void ThrowLz4ChunkRefused(const char* message)
{
    Runtime::Throw(Runtime::New<System::IO::EndOfStreamException>(System::String::NewUtf8(message)));
}

// Fills [offset, offset + count) of buffer from stream; false when the stream ended first.
bool ReadLz4Exactly(System::IO::Stream* stream, System::ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    // A stream may hand over fewer bytes than asked, so reading goes on until count is met. A
    // count of 0 succeeds without touching the stream.
    while (count > 0)
    {
        const int32_t got = stream->Read(buffer, offset, count);
        if (got <= 0)
            return false;
        offset += got;
        count -= got;
    }
    return true;
}

// Grows an array to at least need bytes (doubling, never past limit), keeping its first
// used bytes.
System::ArrayOf<uint8_t>* GrowLz4Buffer(System::ArrayOf<uint8_t>* buffer, int32_t used, int32_t need, int32_t limit)
{
    if (buffer != nullptr && buffer->GetLength() >= need)
        return buffer;
    int64_t size = buffer == nullptr ? 0 : buffer->GetLength();
    // The cap comes last, so a buffer grown from null ends at exactly limit. For a 3 MiB payload
    // read in 1 MiB pieces the sizes are 1 MiB, 2 MiB, then 3 MiB, where doubling alone would give
    // 4.
    size = std::max<int64_t>(std::max<int64_t>(size * 2, need), 256);
    size = std::min<int64_t>(size, limit);
    System::ArrayOf<uint8_t>* grown = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size));
    if (used > 0)
        std::memcpy(grown->Data(), buffer->Data(), static_cast<size_t>(used));
    return grown;
}
} // namespace

Lz4ChunkStream::Lz4ChunkStream(System::IO::Stream* innerStream, int32_t streamMode, bool high, int32_t requested)
{
    if (innerStream == nullptr)
        Runtime::ThrowArgumentNull("innerStream");
    if (streamMode != kCompress && streamMode != kDecompress)
        Runtime::ThrowArgumentOutOfRange("mode");
    inner = innerStream;
    mode = streamMode;
    highCompression = high;
    // Requests below 16 are raised to 16. The size governs writing only; reading goes by the
    // lengths in each chunk.
    blockSize = std::max(kMinBlockSize, requested);
    chunkLength = mode == kCompress ? blockSize : 0;
}

void Lz4ChunkStream::SetPosition(int64_t)
{
    Runtime::ThrowNotSupported();
}

int64_t Lz4ChunkStream::Seek(int64_t, System::IO::SeekOrigin)
{
    Runtime::ThrowNotSupported();
}

void Lz4ChunkStream::SetLength(int64_t)
{
    Runtime::ThrowNotSupported();
}

int32_t Lz4ChunkStream::EncodeVarint(uint64_t value, uint8_t* out)
{
    int32_t count = 0;
    do
    {
        // For 300 the low group is 44 and 2 remains, so the bytes are 0xAC 0x02. Zero still takes
        // one byte, which is why the test sits at the end of the loop.
        uint8_t byte = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
        if (value != 0)
            byte |= 0x80;
        out[count++] = byte;
    } while (value != 0);
    return count;
}

uint64_t Lz4ChunkStream::ReadVarint(int32_t first)
{
    uint64_t value = 0;
    for (int32_t i = 0; i < kLz4MaxVarintBytes; ++i)
    {
        // A caller that has already taken the first byte from inner passes it as first; -1 means
        // that nothing was taken. The loop stops after ten bytes even if the tenth has its 0x80
        // bit set.
        const int32_t byte = i == 0 && first >= 0 ? first : inner->ReadByte();
        if (byte < 0)
            ThrowLz4Truncated();
        value |= static_cast<uint64_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0)
            break;
    }
    return value;
}

System::ArrayOf<uint8_t>* Lz4ChunkStream::ReadPayload(int32_t count)
{
    if (count <= kLz4ReadPiece)
    {
        System::ArrayOf<uint8_t>* payload = System::ArrayOf<uint8_t>::New(count);
        if (!ReadLz4Exactly(inner, payload, 0, count))
            ThrowLz4Truncated();
        return payload;
    }
    System::ArrayOf<uint8_t>* payload = nullptr;
    ReadInPieces(payload, count);
    return payload;
}

void Lz4ChunkStream::ReadInPieces(System::ArrayOf<uint8_t>*& target, int32_t count)
{
    int32_t used = 0;
    while (used < count)
    {
        const int32_t piece = std::min(kLz4ReadPiece, count - used);
        // The array grows only after the earlier pieces have arrived. A target that is already
        // large enough is reused, so it can be longer than count, and callers must keep the
        // payload length themselves.
        target = GrowLz4Buffer(target, used, used + piece, count);
        if (!ReadLz4Exactly(inner, target, used, piece))
            ThrowLz4Truncated();
        used += piece;
    }
}

bool Lz4ChunkStream::TakeChunk(System::ArrayOf<uint8_t>* direct, int32_t directOffset, int32_t directRoom,
                               int32_t& directWritten)
{
    directWritten = 0;
    for (;;)
    {
        // The first flags byte is read here and not in ReadVarint because this is the one place
        // where the end of inner is not an error. From the next byte on, an end raises.
        const int32_t first = inner->ReadByte();
        if (first < 0)
            return false;
        const uint64_t flags = ReadVarint(first);
        const bool compressed = (flags & 1) != 0;
        const uint64_t uncompressed = ReadVarint(-1);
        const uint64_t stored = compressed ? ReadVarint(-1) : uncompressed;
        const uint64_t limit = static_cast<uint64_t>(
            std::clamp<int64_t>(maxChunkLength, 0, std::numeric_limits<int32_t>::max()));
        // This test must come first. It keeps uncompressed within int32_t, and the next test keeps
        // stored at or below it, so the casts further down lose nothing and 255 * stored cannot
        // overflow.
        if (uncompressed > limit)
            ThrowLz4ChunkRefused("LZ4 chunk longer than the chunk length limit.");
        if (stored > uncompressed)
            ThrowLz4ChunkRefused("LZ4 chunk with a compressed length above its length.");
        // With 10 stored bytes the most allowed is 2566, so a claim of 2567 is refused before the
        // output array is allocated.
        if (compressed && uncompressed > 255 * stored + 16)
            ThrowLz4ChunkRefused("LZ4 chunk longer than its compressed bytes can give.");
        const int32_t length = static_cast<int32_t>(uncompressed);
        const int32_t payloadLength = static_cast<int32_t>(stored);
        if (!compressed)
        {
            // A raw payload becomes chunkBuffer itself, so it is not copied again here. Read
            // copies it out even when the caller has room for the whole chunk.
            chunkBuffer = ReadPayload(payloadLength);
        }
        else
        {
            ReadInPieces(payloadBuffer, payloadLength);
            if (flags > 3)
                Runtime::ThrowNotSupported("LZ4 chunk flags not supported.");
            // A block is decoded whole, so it goes straight to the caller only if all of it fits.
            // With 1,000,000 bytes of room a 1,048,576-byte chunk goes to chunkBuffer instead, and
            // the 48,576 bytes left over start the next Read.
            const bool straight = direct != nullptr && length > 0 && length <= directRoom;
            if (!straight && (chunkBuffer == nullptr || chunkBuffer->GetLength() < length))
                chunkBuffer = System::ArrayOf<uint8_t>::New(length);
            uint8_t* target = straight ? direct->Data() + directOffset : chunkBuffer->Data();
            // An empty payload is valid only for an empty chunk and never reaches the decoder,
            // since payloadBuffer may still be null then. High-compression blocks use the same LZ4
            // block format, so one decoder serves both.
            const int decoded = payloadLength == 0
                                    ? (length == 0 ? 0 : -1)
                                    : LZ4_decompress_safe(reinterpret_cast<const char*>(payloadBuffer->Data()),
                                                          reinterpret_cast<char*>(target), payloadLength, length);
            if (decoded != length)
                Runtime::Throw(Runtime::New<System::IO::IOException>(System::String::NewUtf8("LZ4 block is corrupt.")));
            if (straight)
            {
                // Marks chunkBuffer as used up. Its contents are from an earlier chunk, and Read
                // would otherwise copy them out after the bytes just decoded.
                chunkLength = 0;
                chunkOffset = 0;
                directWritten = length;
                return true;
            }
        }
        chunkLength = length;
        chunkOffset = 0;
        // An empty chunk does not mean the end, so the loop goes on to the next one. ReadByte
        // relies on this: after true with no direct buffer, at least one byte is waiting.
        if (length > 0)
            return true;
    }
}

int32_t Lz4ChunkStream::Read(System::ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    CheckBufferArguments(buffer, offset, count);
    if (closed)
        Runtime::Throw(Runtime::New<System::ObjectDisposedException>(nullptr, System::String::NewUtf8("Cannot access a closed Stream.")));
    if (mode != kDecompress)
        ThrowNoRead();
    int32_t copied = 0;
    // Fills the whole request across chunk borders, so a result below count means that inner has
    // ended.
    while (copied < count)
    {
        if (chunkOffset >= chunkLength)
        {
            int32_t written = 0;
            if (!TakeChunk(buffer, offset + copied, count - copied, written))
                break;
            copied += written;
            continue;
        }
        const int32_t take = std::min(count - copied, chunkLength - chunkOffset);
        std::memcpy(buffer->Data() + offset + copied, chunkBuffer->Data() + chunkOffset, static_cast<size_t>(take));
        chunkOffset += take;
        copied += take;
    }
    return copied;
}

int32_t Lz4ChunkStream::ReadByte()
{
    if (closed)
        Runtime::Throw(Runtime::New<System::ObjectDisposedException>(nullptr, System::String::NewUtf8("Cannot access a closed Stream.")));
    if (mode != kDecompress)
        ThrowNoRead();
    int32_t unused = 0;
    if (chunkOffset >= chunkLength && !TakeChunk(nullptr, 0, 0, unused))
        return -1;
    return chunkBuffer->Data()[chunkOffset++];
}

void Lz4ChunkStream::Write(System::ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    CheckBufferArguments(buffer, offset, count);
    if (closed)
        Runtime::Throw(Runtime::New<System::ObjectDisposedException>(nullptr, System::String::NewUtf8("Cannot access a closed Stream.")));
    if (mode != kCompress)
        ThrowNoWrite();
    // The block is allocated on the first real write and then kept, so a stream that is never
    // written to needs no buffer.
    if (count > 0 && chunkBuffer == nullptr)
        chunkBuffer = System::ArrayOf<uint8_t>::New(blockSize);
    while (count > 0)
    {
        // A full block goes out only when another byte arrives (or at Flush).
        if (chunkOffset == blockSize)
        {
            WriteChunk(blockSize);
        }
        // With 16-byte blocks a write of 40 bytes sends two chunks and leaves 8 bytes waiting. The
        // full-block step above has reset chunkOffset, so take is at least 1 and the loop
        // advances.
        const int32_t take = std::min(count, blockSize - chunkOffset);
        std::memcpy(chunkBuffer->Data() + chunkOffset, buffer->Data() + offset, static_cast<size_t>(take));
        chunkOffset += take;
        offset += take;
        count -= take;
    }
}

void Lz4ChunkStream::WriteByte(uint8_t value)
{
    System::ArrayOf<uint8_t>* one = System::ArrayOf<uint8_t>::New(1);
    one->Data()[0] = value;
    Write(one, 0, 1);
}

void Lz4ChunkStream::WriteChunk(int32_t length)
{
    const char* bytes = reinterpret_cast<const char*>(chunkBuffer->Data());
    if (payloadBuffer == nullptr || payloadBuffer->GetLength() < length + 3 * kLz4MaxVarintBytes)
        payloadBuffer = System::ArrayOf<uint8_t>::New(length + 3 * kLz4MaxVarintBytes);
    // Header room first; the encoder writes after it into exactly length bytes.
    constexpr int32_t kHeaderRoom = 3 * kLz4MaxVarintBytes;
    char* encoded = reinterpret_cast<char*>(payloadBuffer->Data() + kHeaderRoom);
    // The output room equals the input length, so LZ4 returns 0 when the result would not fit.
    // That is an expected outcome for dense data, and the block is then stored raw.
    const int result = highCompression ? LZ4_compress_HC(bytes, encoded, length,
                                                         length, LZ4HC_CLEVEL_DEFAULT)
                                       : LZ4_compress_default(bytes, encoded, length, length);
    const bool compressed = result >= 1 && result < length;
    uint8_t header[3 * kLz4MaxVarintBytes];
    // The high-compression bit is set for raw blocks too, so flags run from 0 to 3.
    int32_t headerLength = EncodeVarint((highCompression ? 2u : 0u) + (compressed ? 1u : 0u), header);
    headerLength += EncodeVarint(static_cast<uint64_t>(length), header + headerLength);
    if (compressed)
    {
        headerLength += EncodeVarint(static_cast<uint64_t>(result), header + headerLength);
        // The header is placed to end right where the encoded bytes begin, so one write sends
        // both. For 1,048,576 bytes packed to 300,000 the header takes 1 + 3 + 3 = 7 bytes and
        // starts at index 23.
        uint8_t* start = payloadBuffer->Data() + kHeaderRoom - headerLength;
        std::memcpy(start, header, static_cast<size_t>(headerLength));
        inner->Write(payloadBuffer, kHeaderRoom - headerLength, headerLength + result);
    }
    else
    {
        // The encoder's output is of no use here, so its buffer carries the header, and the
        // payload comes from chunkBuffer unchanged.
        std::memcpy(payloadBuffer->Data(), header, static_cast<size_t>(headerLength));
        inner->Write(payloadBuffer, 0, headerLength);
        inner->Write(chunkBuffer, 0, length);
    }
    chunkOffset = 0;
}

void Lz4ChunkStream::Flush()
{
    // The mode test matters because chunkOffset is a read cursor in decompress mode. With nothing
    // waiting no chunk is written, so repeated calls add no empty chunks.
    if (mode == kCompress && !closed && chunkOffset > 0)
        WriteChunk(chunkOffset);
}

void Lz4ChunkStream::Close()
{
    if (closed)
        return;
    // Flush does nothing once closed is set, so it has to run first.
    Flush();
    closed = true;
    inner->Close();
}

void Lz4ChunkStream::RegisterClass(Runtime::ClassBuilder<Lz4ChunkStream>& builder)
{
    builder.Field("inner", &Lz4ChunkStream::inner);
    builder.Field("mode", &Lz4ChunkStream::mode);
    builder.Field("highCompression", &Lz4ChunkStream::highCompression);
    builder.Field("blockSize", &Lz4ChunkStream::blockSize);
    builder.Field("chunkBuffer", &Lz4ChunkStream::chunkBuffer);
    builder.Field("chunkLength", &Lz4ChunkStream::chunkLength);
    builder.Field("chunkOffset", &Lz4ChunkStream::chunkOffset);
}
