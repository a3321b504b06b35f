// Lz4ChunkStream: a one-way stream of independent LZ4 blocks over another stream. Compress mode
// (write only) gathers written bytes into blocks of blockSize (at least 16) and writes each as a
// chunk; decompress mode (read only) reads chunks and hands out their bytes. Never seekable;
// length and position read as -1; seeking, setting them, reading a compress stream or writing a
// decompress stream raise NotSupportedException.
//
// Chunk (no stream header, no end marker): flags varint (bit 0 compressed, bit 1 written in
// high-compression mode), uncompressed length varint, compressed length varint (only when
// compressed), payload. Varints are unsigned, 7 bits a byte, low group first, 0x80 = more; a
// reader takes at most 10 bytes.
//
// The bytes come from the content server, so a chunk is checked before anything is allocated
// for it: an uncompressed length above maxChunkLength, a compressed length above the
// uncompressed one, or an uncompressed length LZ4 cannot reach from the compressed one
// (255 × c + 16) raises EndOfStreamException, as does a stream cut inside a chunk; payloads are
// read in bounded pieces, so a claimed length costs memory only as its bytes arrive. A
// compressed chunk with flags above 3 raises NotSupportedException, a corrupt block
// IOException. After an error the stream cannot go on. One thread at a time.
#pragma once

#include "platform/runtime/System/IO/Stream.h"

#include <cstdint>

class Lz4ChunkStream final : public System::IO::Stream
{
public:
    static constexpr int32_t kCompress = 0;
    static constexpr int32_t kDecompress = 1;
    static constexpr int32_t kMinBlockSize = 16;
    // The block size the game's content files use.
    static constexpr int32_t kContentBlockSize = 1048576;
    static constexpr int64_t kDefaultMaxChunkLength = 64 * 1024 * 1024;

    // The largest uncompressed length a chunk may claim (setting; at most 2^31 - 1 is used).
    static inline int64_t maxChunkLength = kDefaultMaxChunkLength;

    // A null inner stream raises ArgumentNullException, a mode other than 0 or 1
    // ArgumentOutOfRangeException.
    Lz4ChunkStream(System::IO::Stream* inner, int32_t mode, bool highCompression, int32_t blockSize);

    bool CanRead() const override { return mode == kDecompress; }
    bool CanWrite() const override { return mode == kCompress; }
    bool CanSeek() const override { return false; }
    int64_t GetLength() const override { return -1; }
    int64_t GetPosition() const override { return -1; }
    void SetPosition(int64_t position) override;
    int64_t Seek(int64_t offset, System::IO::SeekOrigin origin) override;
    void SetLength(int64_t length) override;

    int32_t Read(System::ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count) override;
    int32_t ReadByte() override;
    void Write(System::ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count) override;
    void WriteByte(uint8_t value) override;
    // Writes the block being filled, if any, as a chunk; inner is not flushed.
    void Flush() override;
    // Flush, then closes inner.
    void Close() override;

    int32_t GetBlockSize() const { return blockSize; }

    // Appends the varint of value to out (at most 10 bytes); returns the bytes written.
    static int32_t EncodeVarint(uint64_t value, uint8_t* out);

    static void RegisterClass(Runtime::ClassBuilder<Lz4ChunkStream>& builder);

private:
    // False when inner ended before the first flags byte (a clean end). A compressed chunk that
    // fits in [directOffset, directOffset + directRoom) of direct is decoded straight there
    // (directWritten receives its length and the chunk counts as handed out); otherwise it
    // goes to chunkBuffer.
    bool TakeChunk(System::ArrayOf<uint8_t>* direct, int32_t directOffset, int32_t directRoom, int32_t& directWritten);
    // The next varint (its first byte already read when first is not negative); a stream ending
    // inside it raises EndOfStreamException.
    uint64_t ReadVarint(int32_t first);
    // Exactly count bytes of inner into a new array of that length, read in bounded pieces.
    System::ArrayOf<uint8_t>* ReadPayload(int32_t count);
    // Exactly count bytes of inner into the start of target, which grows (reallocated when too
    // small) as the bytes arrive, in bounded pieces.
    void ReadInPieces(System::ArrayOf<uint8_t>*& target, int32_t count);
    // Writes the first length bytes of chunkBuffer as one chunk.
    void WriteChunk(int32_t length);

    System::IO::Stream* inner;
    int32_t mode;
    bool highCompression;
    bool closed;
    int32_t blockSize;
    System::ArrayOf<uint8_t>* chunkBuffer;
    int32_t chunkLength;
    int32_t chunkOffset;
    // Decompress mode: the compressed payload of the chunk being decoded. Compress mode: the
    // encoder's output.
    System::ArrayOf<uint8_t>* payloadBuffer;
};
