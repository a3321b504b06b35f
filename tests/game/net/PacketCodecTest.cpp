/*
 * Exercises PacketCodec from outside: zlib compression of byte ranges and streams, the writers and
 * readers of single values and texts, compressed blocks, and whole records. Writers append to one
 * body buffer behind static calls, so tests that write use the PacketCodecWriterTest fixture for
 * its Init and Reset, while reading tests can do with a PacketReader of their own. One contract
 * runs through the checks: a value that does not fit is dropped on writing, and on reading gives
 * zero or empty; a stream that cannot be inflated gives null; null texts and bad attributes throw.
 */
#include "game/net/PacketCodec.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/InvalidCastException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/net/CodecTestRecords.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/IO/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using System::ArrayOf;

namespace
{
// An empty vector may hand out a null data pointer, which memcpy must not be given even for a
// length of 0, so the copy is skipped then.
ArrayOf<uint8_t>* ManagedBytes(const std::vector<uint8_t>& bytes)
{
    auto* array = ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}

// Copies the content out so that tests compare bytes; comparing two array pointers would only tell
// whether they are the same array. The array must not be null.
std::vector<uint8_t> PlainBytes(ArrayOf<uint8_t>* array)
{
    return std::vector<uint8_t>(array->Data(), array->Data() + array->GetLength());
}

// The pattern repeats every 251 bytes, so it compresses well although neighbouring bytes differ: i
// = 35 gives 245 and i = 36 gives 252 % 251 = 1.
std::vector<uint8_t> SampleBytes(size_t length)
{
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>((i * 7) % 251);
    return bytes;
}
} // namespace

TEST(PacketCodecTest, CompressesToOneZlibStreamThatInflatesBack)
{
    const std::vector<uint8_t> original = SampleBytes(5000);
    ArrayOf<uint8_t>* packed = PacketCodec::Compress(ManagedBytes(original), 0, 5000);
    ASSERT_NE(packed, nullptr);
    // zlib header of deflate, window bits 15, level 9.
    EXPECT_EQ(packed->At(0), 0x78);
    EXPECT_EQ(packed->At(1), 0xDA);
    ArrayOf<uint8_t>* unpacked = PacketCodec::Decompress(packed, 0, packed->GetLength());
    ASSERT_NE(unpacked, nullptr);
    EXPECT_EQ(PlainBytes(unpacked), original);

    // A range inside a larger array, and the empty input.
    std::vector<uint8_t> framed = {1, 2, 3};
    const std::vector<uint8_t> stream = PlainBytes(packed);
    // The stream now lies at offset 3 with a stray byte behind it, so Decompress has to honour
    // both offset and count. Reading from 0 would meet a 1 where the zlib header should be.
    framed.insert(framed.end(), stream.begin(), stream.end());
    framed.push_back(9);
    unpacked = PacketCodec::Decompress(ManagedBytes(framed), 3, packed->GetLength());
    ASSERT_NE(unpacked, nullptr);
    EXPECT_EQ(PlainBytes(unpacked), original);
    ArrayOf<uint8_t>* empty = PacketCodec::Compress(ArrayOf<uint8_t>::New(0), 0, 0);
    // Nothing to compress is no failure: the result is a stream that inflates to an array of
    // length 0, whereas null is kept for errors.
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(PacketCodec::Decompress(empty, 0, empty->GetLength()), nullptr);
    EXPECT_EQ(PacketCodec::Decompress(empty, 0, empty->GetLength())->GetLength(), 0);
}

TEST(PacketCodecTest, RefusesDamagedShortOrOversizedStreams)
{
    const std::vector<uint8_t> original = SampleBytes(1000);
    const std::vector<uint8_t> stream = PlainBytes(PacketCodec::Compress(ManagedBytes(original), 0, 1000));

    // The last 4 bytes of a zlib stream are its Adler-32 check, so cutting 6 also takes 2 bytes of
    // the compressed data. An unfinished stream gives null and not the part inflated so far.
    std::vector<uint8_t> truncated(stream.begin(), stream.end() - 6);
    EXPECT_EQ(PacketCodec::Decompress(ManagedBytes(truncated), 0, static_cast<int32_t>(truncated.size())), nullptr);
    std::vector<uint8_t> damaged = stream;
    damaged[damaged.size() - 1] ^= 0xFF; // the Adler-32 check
    EXPECT_EQ(PacketCodec::Decompress(ManagedBytes(damaged), 0, static_cast<int32_t>(damaged.size())), nullptr);
    // The low four bits of the first byte name the compression method, which must be 8 for
    // deflate; 0x01 fails there.
    const std::vector<uint8_t> notZlib = {0x01, 0x00, 0x00, 0x00, 0x07, 0x00};
    EXPECT_EQ(PacketCodec::Decompress(ManagedBytes(notZlib), 0, 6), nullptr);
    EXPECT_EQ(PacketCodec::Decompress(nullptr, 0, 0), nullptr);

    // Ranges outside the array are refused, not read.
    ArrayOf<uint8_t>* packed = ManagedBytes(stream);
    const int32_t length = packed->GetLength();
    // Offset 1 with the full length ends one byte past the array. The next ranges have a negative
    // offset and a negative count, and the last one starts at the very end but asks for a byte.
    EXPECT_EQ(PacketCodec::Decompress(packed, 1, length), nullptr);
    EXPECT_EQ(PacketCodec::Decompress(packed, -1, 2), nullptr);
    EXPECT_EQ(PacketCodec::Decompress(packed, 0, -1), nullptr);
    EXPECT_EQ(PacketCodec::Compress(packed, length, 1), nullptr);

    // The caller's limit: the exact length inflates, one byte less is a failed inflation.
    EXPECT_NE(PacketCodec::Decompress(packed, 0, length, 1000), nullptr);
    EXPECT_EQ(PacketCodec::Decompress(packed, 0, length, 999), nullptr);
    // A few kilobytes that would inflate to 65 MiB of zeros stop at the table limit.
    const std::vector<uint8_t> zeros(65u * 1024 * 1024, 0);
    ArrayOf<uint8_t>* bomb = PacketCodec::Compress(ManagedBytes(zeros), 0, static_cast<int32_t>(zeros.size()));
    ASSERT_NE(bomb, nullptr);
    // Deflate packs at most about 1032 to 1, so these 68157440 zeros still need some 66 KB. The
    // length of a stream therefore says little about its inflated size, and the limit has to act
    // on the output.
    EXPECT_LT(bomb->GetLength(), 200 * 1024);
    EXPECT_EQ(PacketCodec::Decompress(bomb, 0, bomb->GetLength()), nullptr);
}

// Streams that inflate to many times their size (the output buffer grows several times) and to
// less than it: every byte back, and the caller's limit holds exactly at every size.
TEST(PacketCodecTest, InflatesThroughEveryGrowthOfTheOutputAndStopsExactlyAtTheLimit)
{
    // The seed runs on from one size to the next, so the inputs differ but are the same in every
    // run. Its arithmetic wraps modulo 2^32, which is well defined for an unsigned type.
    uint32_t seed = 99;
    for (const size_t size : {size_t(1), size_t(16383), size_t(16385), size_t(300000), size_t(1) << 21})
    {
        std::vector<uint8_t> original(size);
        for (size_t i = 0; i < size; ++i)
        {
            // Runs of a few values: a stream well under a quarter of the bytes for the large sizes.
            if (i % 64 == 0)
                seed = seed * 1664525u + 1013904223u;
            // The seed is fixed for 64 bytes, so the first 32 hold one value from 0 to 2 and the
            // next 32 that value plus 7. A seed >> 24 of 200 gives 200 % 3 = 2, hence 2 and then
            // 9.
            original[i] = static_cast<uint8_t>((seed >> 24) % 3 + (i % 64 < 32 ? 0 : 7));
        }
        ArrayOf<uint8_t>* packed = PacketCodec::Compress(ManagedBytes(original), 0, static_cast<int32_t>(size));
        ASSERT_NE(packed, nullptr);
        const int32_t length = packed->GetLength();
        ArrayOf<uint8_t>* unpacked = PacketCodec::Decompress(packed, 0, length);
        ASSERT_NE(unpacked, nullptr) << size;
        EXPECT_EQ(PlainBytes(unpacked), original) << size;
        const auto exact = static_cast<int32_t>(size);
        ASSERT_NE(PacketCodec::Decompress(packed, 0, length, exact), nullptr) << size;
        EXPECT_EQ(PacketCodec::Decompress(packed, 0, length, exact)->GetLength(), exact);
        EXPECT_EQ(PacketCodec::Decompress(packed, 0, length, exact - 1), nullptr) << size;
        // A limit of 0 is a real limit and not a way to ask for none: even the input of one byte
        // is refused.
        EXPECT_EQ(PacketCodec::Decompress(packed, 0, length, 0), nullptr) << size;
    }
}

namespace
{
using Bytes = std::vector<uint8_t>;

// The length is passed along, so a zero inside the text does not end it.
System::String* Utf16(const std::u16string& text)
{
    return System::String::NewUtf16(text.data(), static_cast<int32_t>(text.size()));
}

// The text must not be null. Padding zeros count as characters, so a field of 4 holding "ab" comes
// out as "ab\0\0".
std::u16string Units(System::String* text)
{
    return std::u16string(text->GetChars(), static_cast<size_t>(text->GetLength()));
}

// The length is the end index of the data, here the size of the vector. Tests that need a length
// at odds with the array build their reader by hand.
PacketReader ReaderOver(const Bytes& bytes)
{
    return PacketReader{0, static_cast<int32_t>(bytes.size()), NetTest::ManagedBytes(bytes)};
}

// A fresh, empty body buffer for each test.
class PacketCodecWriterTest : public testing::Test
{
protected:
    // Reset sits in the destructor, so it also runs when a failed ASSERT leaves the test early,
    // and the next test does not find the bytes written so far.
    PacketCodecWriterTest() { PacketCodec::Init(); }
    ~PacketCodecWriterTest() override { PacketCodec::Reset(); }
};

// The record of the codec tests with a value in every field, and its hand-laid wire bytes.
CodecTestRecord SampleRecord()
{
    // Values such as 0x01020304 have different bytes, so a swapped order would show on the wire.
    // The name has 2 characters for a field of 4, which brings the padding into play. Each call
    // builds new arrays, so two samples do not share them.
    CodecTestRecord record{};
    record.flag = true;
    record.sbyte = -2;
    record.byte = 0xAB;
    record.i16 = -300;
    record.u16 = 0x1234;
    record.i32 = -2;
    record.u32 = 0x01020304;
    record.u64 = 0x1122334455667788ull;
    record.single = 1.5f;
    record.real = 2.5;
    record.kind = CodecTestKind::Seven;
    record.name = System::String::NewUtf8("ab");
    record.values = System::ArrayOf<int32_t>::New(5);
    for (int32_t i = 0; i < 5; ++i)
        record.values->At(i) = i + 1;
    record.inner = CodecInnerRecord{0x0102, 9};
    record.inners = System::ArrayOf<CodecInnerRecord>::New(2);
    record.inners->At(0) = CodecInnerRecord{5, 1};
    record.inners->At(1) = CodecInnerRecord{6, 2};
    // An OLE Automation date is a Double counting days, and that Double is what goes on the wire:
    // 2.0 is 0x4000000000000000, the last 8 bytes of kSampleWire.
    record.when = System::DateTime::FromOADate(2.0);
    return record;
}

// Low byte first: -300 is 0xFED4 and becomes D4 FE, 1.5f is 0x3FC00000 and becomes 00 00 C0 3F.
// The rows add up to 15 + 8 + 12 + 9 + 16 + 4 + 9 + 8 = 81 bytes. The array values starts at index
// 44, a position the test of short data depends on.
const Bytes kSampleWire = {
    0x01, 0xFE, 0xAB, 0xD4, 0xFE, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01,  // flag .. u32
    0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,                                            // u64
    0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x40,                    // single, real
    0x07, 0x61, 0x00, 0x62, 0x00, 0x00, 0x00, 0x00, 0x00,                                      // kind, name
    0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,
    0x05, 0x00, 0x00, 0x00,                                                                    // values
    0x02, 0x01, 0x09, 0x05, 0x00, 0x01, 0x06, 0x00, 0x02,                                      // inner, inners
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,                                            // when
};
} // namespace

TEST_F(PacketCodecWriterTest, WritesLittleEndianValuesAndDropsWhatDoesNotFit)
{
    PacketCodec::WriteByte(0x01);
    PacketCodec::WriteSByte(-1);
    PacketCodec::WriteSByte(0x1FF); // the low 8 bits
    PacketCodec::WriteBool(true);
    PacketCodec::WriteUInt16(0xBEEF);
    PacketCodec::WriteInt16(-2);
    PacketCodec::WriteInt32(-3);
    PacketCodec::WriteUInt32(0x01020304);
    PacketCodec::WriteUInt64(0x0807060504030201ull);
    PacketCodec::WriteSingle(-2.0f);
    PacketCodec::WriteDouble(1.0);
    // The floating-point values go out as their IEEE 754 bits, low byte first: -2.0f is 0xC0000000
    // and ends in C0, 1.0 is 0x3FF0000000000000 and ends in F0 3F.
    const Bytes expected = {0x01, 0xFF, 0xFF, 0x01, 0xEF, 0xBE, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 0x04, 0x03,
                            0x02, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x00, 0x00, 0x00, 0xC0,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};
    EXPECT_EQ(NetTest::BodyBytes(), expected);

    // Three bytes free: a UInt32 is dropped, a following Byte still goes in.
    PacketReader& body = PacketCodec::GetBody();
    // GetBody hands out the live body, and its length is also the place of the next write, so
    // moving it stands in for filling the buffer.
    body.length = PacketCodec::kBufferCapacity - 3;
    PacketCodec::WriteUInt32(7);
    EXPECT_EQ(body.length, PacketCodec::kBufferCapacity - 3);
    PacketCodec::WriteByte(9);
    EXPECT_EQ(body.length, PacketCodec::kBufferCapacity - 2);
    EXPECT_EQ(body.data->At(PacketCodec::kBufferCapacity - 3), 9);
    // A text needing more than the two bytes left is dropped whole, count included.
    PacketCodec::WriteString(System::String::NewUtf8("x"));
    // The text would take 2 bytes for its count and 2 for its character. The count alone would
    // fit, but a reader would then take whatever follows for the text, so the length must not move
    // at all.
    EXPECT_EQ(body.length, PacketCodec::kBufferCapacity - 2);
}

TEST_F(PacketCodecWriterTest, WritesTextsFixedTextsAndRanges)
{
    struct Case
    {
        const char* name;
        // A lambda without captures converts to a plain function pointer, so a case can carry its
        // own call. A case that captured a local variable would not compile here.
        void (*write)();
        Bytes expected;
    };
    // A plain text starts with its count in UTF-16 units, while a fixed text has no count and is
    // padded or cut to its length. A range runs from position up to length, so {1, 3} over 9, 8,
    // 7, 6 yields 8, 7. For 0x7FFFFFFF characters the size in bytes no longer fits an Int32;
    // wrapped, it would be -2 and seem to fit the buffer, yet nothing may be written.
    const Case cases[] = {
        {"empty text", [] { PacketCodec::WriteString(System::String::GetEmpty()); }, {0x00, 0x00}},
        {"text", [] { PacketCodec::WriteString(Utf16(u"a\u00e9")); }, {0x02, 0x00, 0x61, 0x00, 0xE9, 0x00}},
        {"fixed ab of 4", [] { PacketCodec::WriteFixedString(System::String::NewUtf8("ab"), 4); },
         {0x61, 0x00, 0x62, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"fixed cut to 4", [] { PacketCodec::WriteFixedString(System::String::NewUtf8("abcdef"), 4); },
         {0x61, 0x00, 0x62, 0x00, 0x63, 0x00, 0x64, 0x00}},
        {"range from its position", [] { PacketCodec::WriteBytes(PacketReader{1, 3, NetTest::ManagedBytes({9, 8, 7, 6})}); },
         {0x08, 0x07}},
        {"fixed of a length past the buffer", [] { PacketCodec::WriteFixedString(System::String::NewUtf8("ab"), 0x7FFFFFFF); },
         {}},
        {"empty range", [] { PacketCodec::WriteBytes(PacketReader{0, 0, NetTest::ManagedBytes({9})}); }, {}},
    };
    for (const Case& c : cases)
    {
        // Rewinds the shared body, so a case is compared with its own bytes only.
        PacketCodec::GetBody().length = 0;
        c.write();
        EXPECT_EQ(NetTest::BodyBytes(), c.expected) << c.name;
    }
    // A null text throws and is not written as an empty one, unlike a lack of room, which drops
    // the value without a sign.
    EXPECT_THROW(PacketCodec::WriteString(nullptr), System::ArgumentNullException*);
}

TEST(PacketCodecTest, ReadersYieldZerosOnShortDataAndKeepTheirPosition)
{
    // Values of different widths follow each other without alignment: the Int32 is read from index
    // 2, and 2 + 4 + 1 + 1 bytes bring the position to 8.
    PacketReader reader = ReaderOver({0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x05, 0xFF});
    EXPECT_EQ(PacketCodec::ReadUInt16(reader), 0x1234);
    EXPECT_EQ(PacketCodec::ReadInt32(reader), 0x12345678);
    EXPECT_TRUE(PacketCodec::ReadBool(reader)); // any nonzero byte
    EXPECT_EQ(PacketCodec::ReadSByte(reader), -1);
    EXPECT_EQ(reader.position, 8);

    // One byte left: every wider reader answers 0 and leaves the position.
    PacketReader tail = ReaderOver({0x00, 0x07});
    // A read that fails leaves the cursor, so the wider readers all try at index 1 and the 7 is
    // still there for ReadByte. At the end ReadByte answers 0 as well, so a 0 by itself does not
    // tell a caller whether data was missing.
    tail.position = 1;
    EXPECT_EQ(PacketCodec::ReadUInt16(tail), 0);
    EXPECT_EQ(PacketCodec::ReadInt16(tail), 0);
    EXPECT_EQ(PacketCodec::ReadUInt32(tail), 0u);
    EXPECT_EQ(PacketCodec::ReadInt64(tail), 0);
    EXPECT_EQ(PacketCodec::ReadDouble(tail), 0.0);
    EXPECT_EQ(PacketCodec::ReadSingle(tail), 0.0f);
    EXPECT_EQ(tail.position, 1);
    EXPECT_EQ(PacketCodec::ReadByte(tail), 7);
    EXPECT_EQ(PacketCodec::ReadByte(tail), 0);
    EXPECT_FALSE(PacketCodec::ReadBool(tail));

    // length, not the array's size, ends the data.
    PacketReader limited{0, 1, NetTest::ManagedBytes({1, 2, 3, 4})};
    EXPECT_EQ(PacketCodec::ReadUInt16(limited), 0);
    // A reader whose position lies past its length or before 0 reads nothing.
    PacketReader wild{-4, 4, NetTest::ManagedBytes({1, 2, 3, 4})};
    EXPECT_EQ(PacketCodec::ReadByte(wild), 0);
    // The length promises 9 bytes and the array holds 2. Even index 0, which exists, is not read:
    // the reader is refused as a whole.
    PacketReader lying{0, 9, NetTest::ManagedBytes({1, 2})};
    EXPECT_EQ(PacketCodec::ReadByte(lying), 0);
    PacketReader none{0, 4, nullptr};
    EXPECT_EQ(PacketCodec::ReadUInt32(none), 0u);
}

TEST(PacketCodecTest, ReadsTextsAndFixedTexts)
{
    // D83D is one half of a surrogate pair. It comes through unchanged and is not replaced, so a
    // text that was read may be ill-formed UTF-16.
    PacketReader text = ReaderOver({0x02, 0x00, 0x61, 0x00, 0x3D, 0xD8});
    EXPECT_EQ(Units(PacketCodec::ReadString(text)), std::u16string(u"a\xD83D"));
    EXPECT_EQ(text.position, 6);

    // Count 3 with only 4 bytes after it: the empty text, only the count consumed.
    PacketReader shortText = ReaderOver({0x03, 0x00, 0x61, 0x00, 0x62, 0x00});
    EXPECT_EQ(PacketCodec::ReadString(shortText)->GetLength(), 0);
    EXPECT_EQ(shortText.position, 2);
    PacketReader noCount = ReaderOver({0x03});
    EXPECT_EQ(PacketCodec::ReadString(noCount)->GetLength(), 0);
    EXPECT_EQ(noCount.position, 0);

    PacketReader fixed = ReaderOver({0x61, 0x00, 0x00, 0x00, 0x62, 0x00, 0x00, 0x00});
    // The explicit length of 4 is needed because a literal alone would end at its first zero. With
    // the last argument true the zeros are taken out wherever they stand, so the same bytes give
    // "ab" and not "a".
    EXPECT_EQ(Units(PacketCodec::ReadFixedString(fixed, 4, false)), std::u16string(u"a\0b\0", 4));
    fixed.position = 0;
    EXPECT_EQ(Units(PacketCodec::ReadFixedString(fixed, 4, true)), u"ab");
    fixed.position = 0;
    EXPECT_EQ(PacketCodec::ReadFixedString(fixed, 0, false)->GetLength(), 0);
    EXPECT_EQ(fixed.position, 0);
    // 5 characters need 10 bytes and only 8 are there. A negative length and one whose size in
    // bytes overflows an Int32 also give the empty text.
    EXPECT_EQ(PacketCodec::ReadFixedString(fixed, 5, false)->GetLength(), 0);
    EXPECT_EQ(fixed.position, 0);
    EXPECT_EQ(PacketCodec::ReadFixedString(fixed, -1, false)->GetLength(), 0);
    EXPECT_EQ(PacketCodec::ReadFixedString(fixed, 0x7FFFFFFF, false)->GetLength(), 0);

    // Null is accepted here and gives an empty text, so the result can be used without a check.
    EXPECT_EQ(PacketCodec::CleanFixedString(nullptr)->GetLength(), 0);
    EXPECT_EQ(Units(PacketCodec::CleanFixedString(Utf16(std::u16string(u"\0x\0\0y", 5)))), u"xy");
}

TEST(PacketCodecTest, ReadsCompressedBlocksWithinTheReaderAndTheLimit)
{
    const Bytes inner = {0x05, 0x00, 0x00, 0x00, 0x2A};
    const std::vector<uint8_t> stream = PlainBytes(PacketCodec::Compress(ManagedBytes(inner), 0, 5));
    // The count before the stream has 2 bytes, low byte first. The fixed 0x00 holds while the
    // stream is shorter than 256 bytes, as it is for 5 bytes of input; the large block at the end
    // of the test fills in both.
    Bytes block = {static_cast<uint8_t>(stream.size()), 0x00};
    block.insert(block.end(), stream.begin(), stream.end());
    block.push_back(0x63);

    PacketReader reader = ReaderOver(block);
    PacketReader out{};
    ASSERT_TRUE(PacketCodec::ReadCompressed(reader, out));
    EXPECT_EQ(out.position, 0);
    EXPECT_EQ(out.length, 5);
    // The inflated bytes have a reader of their own, so reading from out does not move the outer
    // cursor, and the 0x63 after the block is still to come.
    EXPECT_EQ(PacketCodec::ReadInt32(out), 5);
    EXPECT_EQ(PacketCodec::ReadByte(out), 0x2A);
    EXPECT_EQ(PacketCodec::ReadByte(reader), 0x63); // the reader moved past the block

    struct Case
    {
        const char* name;
        Bytes bytes;
        int32_t limit;
        int32_t positionAfter;
    };
    // Dropping 3 bytes removes the 0x63 and the last 2 bytes of the stream, so the count reaches
    // past the data. In damaged, indexes 0 and 1 are the count and 2 and 3 the zlib header, so
    // index 4 is the first compressed byte.
    Bytes cut(block.begin(), block.end() - 3);
    Bytes damaged = block;
    damaged[4] ^= 0x55;
    // The position after a failure tells how far the read came: 0 if the count did not fit,
    // otherwise 2, just behind the count. The block itself is not skipped, so a caller cannot
    // simply read on. The limit of 4 is one less than the 5 bytes inside.
    const Case failures[] = {
        {"one byte", {0x01}, PacketCodec::kBlockInflateLimit, 0},
        {"count past the reader", cut, PacketCodec::kBlockInflateLimit, 2},
        {"damaged stream", damaged, PacketCodec::kBlockInflateLimit, 2},
        {"over the limit", block, 4, 2},
    };
    for (const Case& c : failures)
    {
        PacketReader failing = ReaderOver(c.bytes);
        // Starts at position 3, so the 0 expected below shows that a failure resets it.
        out = PacketReader{3, 3, nullptr};
        EXPECT_FALSE(PacketCodec::ReadCompressed(failing, out, c.limit)) << c.name;
        EXPECT_EQ(failing.position, c.positionAfter) << c.name;
        EXPECT_EQ(out.data, nullptr) << c.name;
        EXPECT_EQ(out.position, 0) << c.name;
    }

    // A block that would inflate past 16 MiB is refused by default.
    const Bytes zeros(17u * 1024 * 1024, 0);
    ArrayOf<uint8_t>* bomb = PacketCodec::Compress(ManagedBytes(zeros), 0, static_cast<int32_t>(zeros.size()));
    // The count has 16 bits, so the stream must stay below 65535 bytes. Otherwise the read would
    // fail on a wrong count and say nothing about the limit.
    ASSERT_LT(bomb->GetLength(), 65535);
    Bytes bombBlock = {static_cast<uint8_t>(bomb->GetLength() & 0xFF), static_cast<uint8_t>(bomb->GetLength() >> 8)};
    const Bytes bombBytes = PlainBytes(bomb);
    bombBlock.insert(bombBlock.end(), bombBytes.begin(), bombBytes.end());
    PacketReader bombReader = ReaderOver(bombBlock);
    EXPECT_FALSE(PacketCodec::ReadCompressed(bombReader, out));
}

TEST_F(PacketCodecWriterTest, RecordsGoOutFieldByFieldAndReadBackEqual)
{
    PacketCodec::Write(SampleRecord());
    EXPECT_EQ(NetTest::BodyBytes(), kSampleWire);
    EXPECT_EQ(static_cast<int32_t>(kSampleWire.size()), CodecTestRecord::kWireSize);

    PacketReader reader = ReaderOver(kSampleWire);
    CodecTestRecord read{};
    EXPECT_TRUE(PacketCodec::Read(reader, read));
    EXPECT_EQ(reader.position, CodecTestRecord::kWireSize);
    // Serves for the comparisons of the plain fields. The name is checked against a literal
    // instead, since the sample holds 2 characters and the record read holds 4. Both go out as the
    // same 8 bytes, which is why the second write can match.
    const CodecTestRecord sample = SampleRecord();
    EXPECT_EQ(read.flag, sample.flag);
    EXPECT_EQ(read.sbyte, sample.sbyte);
    EXPECT_EQ(read.byte, sample.byte);
    EXPECT_EQ(read.i16, sample.i16);
    EXPECT_EQ(read.u16, sample.u16);
    EXPECT_EQ(read.i32, sample.i32);
    EXPECT_EQ(read.u32, sample.u32);
    EXPECT_EQ(read.u64, sample.u64);
    EXPECT_EQ(read.single, sample.single);
    EXPECT_EQ(read.real, sample.real);
    EXPECT_EQ(read.kind, CodecTestKind::Seven);
    // Not cleaned: the padding stays.
    EXPECT_EQ(Units(read.name), std::u16string(u"ab\0\0", 4));
    ASSERT_EQ(read.values->GetLength(), 5);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(read.values->At(i), i + 1);
    EXPECT_EQ(read.inner.id, 0x0102);
    EXPECT_EQ(read.inner.level, 9);
    ASSERT_EQ(read.inners->GetLength(), 2);
    EXPECT_EQ(read.inners->At(1).id, 6);
    EXPECT_EQ(read.inners->At(1).level, 2);
    EXPECT_EQ(read.when.ToOADate(), 2.0);

    // Written again, the record read gives the same bytes.
    PacketCodec::GetBody().length = 0;
    PacketCodec::Write(read);
    EXPECT_EQ(NetTest::BodyBytes(), kSampleWire);

    // A flag byte of 5, read together with the bytes beside it, is stored as true (1).
    Bytes loud(kSampleWire.begin(), kSampleWire.end());
    loud[0] = 0x05;
    PacketReader loudReader = ReaderOver(loud);
    CodecTestRecord flagged{};
    EXPECT_TRUE(PacketCodec::Read(loudReader, flagged));
    // Copying the byte out shows what is really stored, where a comparison with true could hide a
    // raw 5. The fields behind the flag are checked too, since turning it into 1 must leave its
    // neighbours alone.
    uint8_t stored = 0;
    std::memcpy(&stored, &flagged.flag, 1);
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(flagged.sbyte, sample.sbyte);
    EXPECT_EQ(flagged.byte, sample.byte);
    EXPECT_EQ(flagged.i16, sample.i16);
}

TEST(PacketCodecTest, ShortDataFillsRecordsWithZerosAndFullLengthArrays)
{
    // The bytes run out inside the array of 5: the rest of it and every later field read as 0.
    const Bytes head(kSampleWire.begin(), kSampleWire.begin() + 52);
    // 44 bytes come before values, so 52 leaves 8, just enough for the elements 1 and 2. The array
    // keeps its declared length of 5 all the same, and so does the array of inner records with its
    // 2.
    PacketReader reader = ReaderOver(head);
    CodecTestRecord read{};
    EXPECT_TRUE(PacketCodec::Read(reader, read));
    EXPECT_EQ(read.u64, 0x1122334455667788ull);
    ASSERT_NE(read.values, nullptr);
    ASSERT_EQ(read.values->GetLength(), 5);
    EXPECT_EQ(read.values->At(0), 1);
    EXPECT_EQ(read.values->At(1), 2);
    EXPECT_EQ(read.values->At(2), 0);
    EXPECT_EQ(read.values->At(4), 0);
    EXPECT_EQ(read.inner.id, 0);
    ASSERT_EQ(read.inners->GetLength(), 2);
    EXPECT_EQ(read.inners->At(0).id, 0);
    EXPECT_EQ(read.when.ToOADate(), System::DateTime().ToOADate());

    // One byte left for a UInt16 and a Byte: the UInt16 reads 0 without moving, the Byte reads it.
    PacketReader one = ReaderOver({0x2A});
    // Nonzero at first, so the 0 in id is known to come from the read. A field that does not fit
    // does not end the walk: level still takes the byte that was too little for id.
    CodecInnerRecord inner{7, 7};
    EXPECT_TRUE(PacketCodec::Read(one, inner));
    EXPECT_EQ(inner.id, 0);
    EXPECT_EQ(inner.level, 0x2A);
    EXPECT_EQ(one.position, 1);

    // No bytes at all; a date-time outside the calendar reads as the zero date.
    PacketReader empty = ReaderOver({});
    CodecTestRecord zero{};
    EXPECT_TRUE(PacketCodec::Read(empty, zero));
    EXPECT_EQ(zero.name->GetLength(), 0);
    EXPECT_EQ(zero.values->GetLength(), 5);
    Bytes badDate(kSampleWire.begin(), kSampleWire.end());
    // The largest finite Double lies far outside the range of dates. It replaces the last 8 bytes
    // of the wire, where the date is, and the read still answers true.
    const double huge = 1.7976931348623157e308;
    std::memcpy(badDate.data() + badDate.size() - 8, &huge, 8);
    PacketReader dated = ReaderOver(badDate);
    EXPECT_TRUE(PacketCodec::Read(dated, zero));
    EXPECT_EQ(zero.when.ToOADate(), System::DateTime().ToOADate());
}

TEST(PacketCodecTest, FieldLengthsComeFromTheAttributes)
{
    // The two lookups differ on the same field: for the name of the bad record FindFieldLength
    // answers 4, while GetFieldLength throws. For flag the answer is 0 and no exception.
    Runtime::Class* good = Runtime::ClassOf<CodecTestRecord>();
    Runtime::Class* bad = Runtime::ClassOf<CodecBadRecord>();
    EXPECT_EQ(PacketCodec::GetFieldLength(good->FindField("name")), 4);
    EXPECT_EQ(PacketCodec::GetFieldLength(good->FindField("flag")), 0);
    EXPECT_EQ(PacketCodec::FindFieldLength(good->FindField("values")), 5);
    EXPECT_EQ(PacketCodec::FindFieldLength(bad->FindField("name")), 4);
    EXPECT_THROW(PacketCodec::GetFieldLength(bad->FindField("name")), System::InvalidCastException*);
    // Such a record cannot be read, each time.
    PacketReader reader = ReaderOver({0x61, 0x00});
    // The read is tried twice to make sure that the first failure leaves nothing behind that would
    // let the second one through.
    CodecBadRecord record{};
    EXPECT_THROW(PacketCodec::Read(reader, record), System::InvalidCastException*);
    EXPECT_THROW(PacketCodec::Read(reader, record), System::InvalidCastException*);
}

TEST_F(PacketCodecWriterTest, StagingAndDetachingEmptyTheBody)
{
    PacketCodec::WriteUInt32(0xA1B2C3D4);
    PacketCodec::StageBody();
    EXPECT_EQ(PacketCodec::GetBody().length, 0);
    EXPECT_EQ(NetTest::ReaderBytes(PacketCodec::GetStaged()), (Bytes{0xD4, 0xC3, 0xB2, 0xA1}));
    // Written after staging, so it shows that the body takes new bytes while the staged ones stay
    // as they were.
    PacketCodec::WriteByte(5);
    PacketCodec::DetachBody();
    EXPECT_EQ(PacketCodec::GetBody().length, 0);
    EXPECT_EQ(NetTest::ReaderBytes(PacketCodec::GetDetached()), (Bytes{0x05}));
    // Staged and detached bytes are held apart: detaching the 5 must not touch the four bytes
    // staged before it.
    EXPECT_EQ(NetTest::ReaderBytes(PacketCodec::GetStaged()), (Bytes{0xD4, 0xC3, 0xB2, 0xA1}));
}

TEST(PacketCodecTest, StreamsCompressAndInflateWhole)
{
    const std::vector<uint8_t> original = SampleBytes(3000);
    auto* source = Runtime::New<System::IO::MemoryStream>(ManagedBytes(original), false);
    System::IO::MemoryStream* packed = PacketCodec::CompressStream(source);
    ASSERT_NE(packed, nullptr);
    // The packed stream comes back rewound, so it can be passed straight on. Left at its end, a
    // read from the current position would find nothing.
    EXPECT_EQ(packed->GetPosition(), 0);
    System::IO::MemoryStream* unpacked = PacketCodec::DecompressStream(packed);
    ASSERT_NE(unpacked, nullptr);
    EXPECT_EQ(PlainBytes(unpacked->ToArray()), original);
    // Bytes that are no zlib stream and a missing stream both give null and not an exception, so a
    // caller has a single result to test.
    auto* garbage = Runtime::New<System::IO::MemoryStream>(ManagedBytes({1, 2, 3}), false);
    EXPECT_EQ(PacketCodec::DecompressStream(garbage), nullptr);
    EXPECT_EQ(PacketCodec::DecompressStream(nullptr), nullptr);
}
