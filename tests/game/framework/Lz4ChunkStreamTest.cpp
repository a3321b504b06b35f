/*
 * These tests push bytes through Lz4ChunkStream into a MemoryStream and check the chunks that come
 * out, then read chunks back and compare the bytes. A chunk is a varint of flags, a varint length,
 * a varint stored length that is present when flag bit 0 is set, and then the payload.
 * ChunkHeaders walks that layout with its own varint reader, so the writer's framing is checked
 * without the stream's own decoder. Other tests feed hand-laid chunks, sound or damaged, straight
 * to the reading side.
 */
#include "game/framework/lz4/Lz4ChunkStream.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/NotSupportedException.h"
#include "tests/game/framework/ByteTestSupport.h"

#include <gtest/gtest.h>

#include <lz4.h>

using System::IO::MemoryStream;

namespace
{
// Compresses bytes through the stream in writes of the given size; returns the chunk bytes.
std::vector<uint8_t> Lz4Pack(const std::vector<uint8_t>& bytes, bool high, int32_t blockSize, size_t writeSize = 0)
{
    MemoryStream* memory = Runtime::New<MemoryStream>();
    Lz4ChunkStream* stream = Runtime::New<Lz4ChunkStream>(memory, Lz4ChunkStream::kCompress, high, blockSize);
    // Zero stands for one write of the whole input. Empty input leaves it zero, which is harmless
    // because the loop below then does not run.
    if (writeSize == 0)
        writeSize = bytes.size();
    for (size_t at = 0; at < bytes.size(); at += writeSize)
    {
        const size_t take = std::min(writeSize, bytes.size() - at);
        stream->Write(ManagedBytes(std::vector<uint8_t>(bytes.begin() + long(at), bytes.begin() + long(at + take))), 0,
                      int32_t(take));
    }
    // The last block is usually shorter than the block size and sits in the stream until flushed.
    // Without this the memory stream would lack the final chunk.
    stream->Flush();
    return NativeBytes(memory->ToArray());
}

Lz4ChunkStream* Lz4Reader(const std::vector<uint8_t>& chunks)
{
    // The reader gets a block size of 0, yet it must decode blocks of 1 MiB: sizes come from the
    // chunk headers, not from this argument.
    return Runtime::New<Lz4ChunkStream>(Runtime::New<MemoryStream>(ManagedBytes(chunks), false),
                                        Lz4ChunkStream::kDecompress, false, 0);
}

std::vector<uint8_t> Lz4Unpack(const std::vector<uint8_t>& chunks)
{
    Lz4ChunkStream* stream = Lz4Reader(chunks);
    std::vector<uint8_t> out;
    // The buffer is smaller than the largest blocks tested, so a block of 1,048,576 bytes takes at
    // least 15 reads and the stream has to keep its place inside a chunk between calls.
    System::ArrayOf<uint8_t>* piece = System::ArrayOf<uint8_t>::New(70000);
    // A result of 0 marks the end of the stream. Damage is reported by a throw, which passes
    // through to the caller.
    for (int32_t got; (got = stream->Read(piece, 0, piece->GetLength())) > 0;)
        out.insert(out.end(), piece->Data(), piece->Data() + got);
    return out;
}

// The chunk headers of a stream: (flags, uncompressed length, stored length).
struct ChunkHeader
{
    uint64_t flags, length, stored;
};
uint64_t TakeVarint(const std::vector<uint8_t>& bytes, size_t& at)
{
    // Adds seven bits per byte, lowest group first, until a byte without the top bit. For 0xAC
    // 0x02 that is 44 + (2 << 7) = 300. Moves the caller's position past the varint, and at()
    // throws if the bytes run out.
    uint64_t value = 0;
    for (int shift = 0;; shift += 7)
    {
        const uint8_t byte = bytes.at(at++);
        value |= uint64_t(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return value;
    }
}
std::vector<ChunkHeader> ChunkHeaders(const std::vector<uint8_t>& bytes)
{
    std::vector<ChunkHeader> headers;
    for (size_t at = 0; at < bytes.size();)
    {
        ChunkHeader header{};
        header.flags = TakeVarint(bytes, at);
        header.length = TakeVarint(bytes, at);
        // With bit 0 clear the payload is raw and no third varint is present, so the stored length
        // equals the length. Reading one anyway would swallow the first payload bytes.
        header.stored = (header.flags & 1) ? TakeVarint(bytes, at) : header.length;
        // Skips the payload undecoded; the next header starts right after it.
        at += header.stored;
        headers.push_back(header);
    }
    return headers;
}
} // namespace

TEST(Lz4ChunkStreamTest, VarintsAreSevenBitGroupsLowFirst)
{
    struct Case
    {
        uint64_t value;
        std::vector<uint8_t> bytes;
    };
    // The values sit on the length boundaries: 127 is the last to fit one byte and 128 the first
    // to need two. All 64 bits set take nine groups of seven plus one last bit, hence ten bytes
    // ending in 0x01.
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {~0ull, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
    };
    for (const Case& c : cases)
    {
        uint8_t out[10];
        const int32_t length = Lz4ChunkStream::EncodeVarint(c.value, out);
        EXPECT_EQ(std::vector<uint8_t>(out, out + length), c.bytes) << c.value;
    }
}

TEST(Lz4ChunkStreamTest, BlocksSplitAtTheBlockSizeAndRoundTrip)
{
    const std::vector<uint8_t> text = TextLikeBytes(2500000);
    // Writes of 300,001 bytes do not divide the block size, so block ends fall in the middle of a
    // write. The last block holds 2,500,000 - 2 * 1,048,576 = 402,848 bytes.
    const std::vector<uint8_t> packed = Lz4Pack(text, true, 1048576, 300001);
    const std::vector<ChunkHeader> headers = ChunkHeaders(packed);
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[0].length, 1048576u);
    EXPECT_EQ(headers[1].length, 1048576u);
    EXPECT_EQ(headers[2].length, 402848u);
    // Flags 3 are bit 0 for a compressed payload plus bit 1 for high-compression mode.
    for (const ChunkHeader& header : headers)
        EXPECT_EQ(header.flags, 3u);
    EXPECT_EQ(Lz4Unpack(packed), text);

    // An exact multiple of the block size ends with a full chunk, never an empty one.
    const std::vector<uint8_t> two = TextLikeBytes(64);
    EXPECT_EQ(ChunkHeaders(Lz4Pack(two, false, 32, 1)).size(), 2u);

    // A requested block size below 16 gives blocks of 16.
    Lz4ChunkStream* small = Runtime::New<Lz4ChunkStream>(Runtime::New<MemoryStream>(), Lz4ChunkStream::kCompress, false, 4);
    EXPECT_EQ(small->GetBlockSize(), 16);
    // 40 bytes in blocks of 16 give 16 + 16 + 8, three chunks. Taking the requested 4 literally
    // would give ten.
    EXPECT_EQ(ChunkHeaders(Lz4Pack(TextLikeBytes(40), false, 4)).size(), 3u);
}

TEST(Lz4ChunkStreamTest, IncompressibleBlocksAreStoredRaw)
{
    const std::vector<uint8_t> noise = NoiseBytes(16);
    for (bool high : {false, true})
    {
        // A raw chunk keeps the mode bit but leaves bit 0 clear, so the header is two bytes and
        // the chunk is 18 bytes in all.
        std::vector<uint8_t> expected = {uint8_t(high ? 2 : 0), 16};
        expected.insert(expected.end(), noise.begin(), noise.end());
        const std::vector<uint8_t> packed = Lz4Pack(noise, high, 16);
        EXPECT_EQ(packed, expected);
        EXPECT_EQ(Lz4Unpack(packed), noise);
    }
    // Mixed big streams round-trip in both modes.
    std::vector<uint8_t> mixed = NoiseBytes(100000);
    // The noise ends at byte 100,000, inside the second block of 65,536, so that block mixes noise
    // with text while its neighbours hold one kind.
    const std::vector<uint8_t> text = TextLikeBytes(100000);
    mixed.insert(mixed.end(), text.begin(), text.end());
    EXPECT_EQ(Lz4Unpack(Lz4Pack(mixed, false, 65536, 777)), mixed);
}

TEST(Lz4ChunkStreamTest, HandLaidChunksDecode)
{
    // A raw chunk with flags 2, an empty chunk that is skipped, and a compressed chunk made
    // by the codec itself.
    const std::vector<uint8_t> text = TextLikeBytes(200);
    std::vector<char> block(LZ4_compressBound(200));
    const int size = LZ4_compress_default(reinterpret_cast<const char*>(text.data()), block.data(), 200, int(block.size()));
    ASSERT_GT(size, 0);
    // Below 128 the stored length fits a single varint byte, which the hand-written header below
    // relies on.
    ASSERT_LT(size, 128);
    // In order: flags 2, length 3 and its raw bytes; flags 0, length 0; flags 1, length 0xC8 0x01
    // = 72 + 128 = 200, then the stored length. The empty chunk must not be taken for the end of
    // the stream.
    std::vector<uint8_t> chunks = {0x02, 0x03, 'a', 'b', 'c', 0x00, 0x00, 0x01, 0xC8, 0x01, uint8_t(size)};
    chunks.insert(chunks.end(), block.begin(), block.begin() + size);
    std::vector<uint8_t> expected = {'a', 'b', 'c'};
    expected.insert(expected.end(), text.begin(), text.end());
    EXPECT_EQ(Lz4Unpack(chunks), expected);

    // An empty stream is empty.
    Lz4ChunkStream* empty = Lz4Reader({});
    EXPECT_EQ(empty->ReadByte(), -1);
    EXPECT_EQ(empty->Read(System::ArrayOf<uint8_t>::New(4), 0, 4), 0);
    // A stream cut exactly between two chunks ends cleanly.
    EXPECT_EQ(Lz4Unpack({0x00, 0x01, 'x', 0x00, 0x01, 'y'}), std::vector<uint8_t>({'x', 'y'}));
}

TEST(Lz4ChunkStreamTest, DamagedChunksAreRefused)
{
    const std::vector<uint8_t> text = TextLikeBytes(5000);
    // 5,000 bytes in blocks of 4,096 make two chunks, so cutting the tail below damages the second
    // and leaves the first whole.
    const std::vector<uint8_t> packed = Lz4Pack(text, false, 4096);
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        bool notSupported;
    };
    // The lengths are varints: 0x90 0x4E is 16 + 78 * 128 = 10,000, and the 0x80 after it promises
    // another byte that is missing. Flags 5 set bit 2 besides the compressed bit, which is refused
    // as unsupported rather than as a short stream.
    std::vector<Case> cases = {
        {"cut inside the compressed length", {0x01, 0x90, 0x4E, 0x80}, false},
        {"cut inside the flags", {0x81}, false},
        {"cut inside the payload", {0x00, 0x05, 'a', 'b'}, false},
        {"compressed length above the length", {0x01, 0x02, 0x03, 1, 2, 3}, false},
        // 64 MiB + 1 claimed by a raw chunk: refused before anything of that size is made.
        {"raw length above the limit", {0x00, 0x81, 0x80, 0x80, 0x20}, false},
        // 1,000,000 bytes claimed from 2 compressed bytes: more than LZ4 can give.
        {"length out of reach of the compressed bytes", {0x01, 0xC0, 0x84, 0x3D, 0x02, 0x1F, 0x00}, false},
        {"compressed chunk with flags 5", {0x05, 0x01, 0x01, 0x10}, true},
    };
    std::vector<uint8_t> cut(packed.begin(), packed.end() - 3);
    cases.push_back({"stream cut in its last payload", cut, false});
    for (const Case& c : cases)
    {
        Lz4ChunkStream* stream = Lz4Reader(c.bytes);
        System::ArrayOf<uint8_t>* buffer = System::ArrayOf<uint8_t>::New(8192);
        // Reads to the end because the error may come after good data: the stream cut in its last
        // payload still has an intact first chunk.
        auto readAll = [&] {
            while (stream->Read(buffer, 0, buffer->GetLength()) > 0)
            {
            }
        };
        if (c.notSupported)
            EXPECT_THROW(readAll(), System::NotSupportedException*) << c.what;
        else
            EXPECT_THROW(readAll(), System::IO::EndOfStreamException*) << c.what;
    }
    // A corrupt block raises the codec's error.
    EXPECT_THROW(Lz4Unpack({0x01, 0x10, 0x02, 0xF0, 0x00}), System::Exception*);
}

TEST(Lz4ChunkStreamTest, OneWayAndNeverSeekable)
{
    MemoryStream* memory = Runtime::New<MemoryStream>();
    Lz4ChunkStream* writer = Runtime::New<Lz4ChunkStream>(memory, Lz4ChunkStream::kCompress, false, 16);
    Lz4ChunkStream* reader = Lz4Reader({});
    EXPECT_TRUE(writer->CanWrite());
    EXPECT_FALSE(writer->CanRead());
    EXPECT_TRUE(reader->CanRead());
    EXPECT_FALSE(reader->CanWrite());
    EXPECT_FALSE(reader->CanSeek());
    // Asking for the length or position answers -1, while trying to change either one throws.
    EXPECT_EQ(reader->GetLength(), -1);
    EXPECT_EQ(reader->GetPosition(), -1);
    System::ArrayOf<uint8_t>* one = System::ArrayOf<uint8_t>::New(1);
    EXPECT_THROW(writer->Read(one, 0, 1), System::NotSupportedException*);
    EXPECT_THROW(reader->Write(one, 0, 1), System::NotSupportedException*);
    EXPECT_THROW(reader->Seek(0, System::IO::SeekOrigin::Begin), System::NotSupportedException*);
    EXPECT_THROW(reader->SetLength(0), System::NotSupportedException*);
    EXPECT_THROW(reader->SetPosition(0), System::NotSupportedException*);

    // Close flushes the last block, then closes the inner stream.
    writer->WriteByte('q');
    // One byte is far below the block size of 16, so it reaches the memory stream through this
    // call, as a raw chunk.
    writer->Close();
    EXPECT_FALSE(memory->CanRead());
    EXPECT_EQ(NativeBytes(memory->ToArray()), std::vector<uint8_t>({0x00, 0x01, 'q'}));
}
