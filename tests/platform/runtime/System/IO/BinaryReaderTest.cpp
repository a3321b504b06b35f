/*
 * Checks the binary reader against bytes from the matching writer, from hand-made arrays and from
 * a stream that delivers its data in small pieces. Round trips write values to a memory stream,
 * set its position back to 0 and read them in the same order, because the data carries no type
 * marks to find a value by. The remaining tests cover length prefixes, counts larger than the
 * data, truncated input and bad arguments, where the kind of exception matters as much as the
 * failure.
 */
#include "platform/runtime/System/IO/BinaryReader.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/FormatException.h"
#include "platform/runtime/System/IO/BinaryWriter.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/System/IO/IOException.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/IO/Stream.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using System::ArrayOf;
using System::String;
using System::IO::BinaryReader;
using System::IO::BinaryWriter;
using System::IO::MemoryStream;

namespace
{
class BinaryReaderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }

    // Copies the written content into a vector, so it can be compared with gtest and does not
    // depend on the stream's later position.
    static std::vector<uint8_t> Bytes(MemoryStream* stream)
    {
        ArrayOf<uint8_t>* array = stream->ToArray();
        return std::vector<uint8_t>(array->Data(), array->Data() + array->GetLength());
    }
    static BinaryReader* ReaderOver(std::initializer_list<uint8_t> bytes)
    {
        auto* array = ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
        int32_t i = 0;
        for (uint8_t b : bytes)
            array->At(i++) = b;
        return Runtime::New<BinaryReader>(Runtime::New<MemoryStream>(array, false));
    }
};
} // namespace

TEST_F(BinaryReaderTest, PrimitivesRoundTrip)
{
    auto* stream = Runtime::New<MemoryStream>();
    auto* writer = Runtime::New<BinaryWriter>(stream);
    writer->Write(false);
    writer->Write(uint8_t{200});
    writer->Write(int8_t{-100});
    writer->Write(uint16_t{65535});
    writer->Write(std::numeric_limits<int32_t>::min());
    writer->Write(uint32_t{4000000000u});
    writer->Write(std::numeric_limits<int64_t>::min());
    writer->Write(std::numeric_limits<uint64_t>::max());
    writer->Write(-0.1f);
    writer->Write(std::nan(""));
    writer->Write(3.141592653589793);
    writer->Write(String::GetEmpty());
    auto* bytes = ArrayOf<uint8_t>::New(3);
    bytes->At(2) = 7;
    writer->Write(bytes);

    // Writing leaves the position at the end, so without this the first read would find no data.
    stream->SetPosition(0);
    auto* reader = Runtime::New<BinaryReader>(stream);
    EXPECT_FALSE(reader->ReadBoolean());
    EXPECT_EQ(reader->ReadByte(), 200);
    EXPECT_EQ(reader->ReadSByte(), -100);
    EXPECT_EQ(reader->ReadUInt16(), 65535);
    EXPECT_EQ(reader->ReadInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reader->ReadUInt32(), 4000000000u);
    EXPECT_EQ(reader->ReadInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(reader->ReadUInt64(), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(reader->ReadSingle(), -0.1f);
    // NaN compares unequal even to itself, so equality cannot be used here.
    EXPECT_TRUE(std::isnan(reader->ReadDouble()));
    EXPECT_EQ(reader->ReadDouble(), 3.141592653589793);
    EXPECT_EQ(reader->ReadString()->GetLength(), 0);
    // A raw byte array is written without a length, so the reader cannot know it had 3 bytes and
    // simply takes what remains of the 10 asked for.
    ArrayOf<uint8_t>* back = reader->ReadBytes(10);
    ASSERT_EQ(back->GetLength(), 3); // fewer at the end, no exception
    EXPECT_EQ(back->At(2), 7);
    EXPECT_EQ(reader->ReadBytes(4)->GetLength(), 0);
}

namespace
{
// A stream without a length that hands out bytes i % 251 a few hundred at a time.
class TrickleStream final : public System::IO::Stream
{
public:
    explicit TrickleStream(int32_t total) : m_Total(total) {}
    bool CanRead() const override { return true; }
    int32_t Read(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count) override
    {
        // Takes the smallest of the request, 700 and what is left. After m_Total bytes the last
        // term is 0, and a return of 0 tells the reader that the stream has ended.
        int32_t n = std::min({count, 700, m_Total - m_Given});
        // The value follows the position in the whole stream, not in this call. As 251 divides
        // neither 700 nor a power of two, a piece stored at an offset wrong by such an amount
        // gives visibly different bytes.
        for (int32_t i = 0; i < n; ++i)
            buffer->At(offset + i) = static_cast<uint8_t>((m_Given + i) % 251);
        m_Given += n;
        return n;
    }

private:
    int32_t m_Total;
    int32_t m_Given = 0;
};
} // namespace

// Counts taken from data can be far larger than the stream: the result holds what the stream
// gave, and the reader never sizes a buffer by the count alone.
TEST_F(BinaryReaderTest, ReadBytesOfAHugeCountTakesWhatTheStreamHolds)
{
    const int32_t huge = std::numeric_limits<int32_t>::max();
    ArrayOf<uint8_t>* few = ReaderOver({1, 2, 3})->ReadBytes(huge);
    ASSERT_EQ(few->GetLength(), 3);
    EXPECT_EQ(few->At(2), 3);
    // Covers an empty stream, less than one piece, and totals that take many reads to collect:
    // 200001 bytes at no more than 700 each need at least 286.
    for (int32_t total : {0, 10, 65536, 200001})
    {
        ArrayOf<uint8_t>* got = Runtime::New<BinaryReader>(Runtime::New<TrickleStream>(total))->ReadBytes(huge);
        ASSERT_EQ(got->GetLength(), total);
        bool same = true;
        // Stops at the first difference, so a failure is reported once per total and not once per
        // byte.
        for (int32_t i = 0; i < total && same; ++i)
            same = got->At(i) == static_cast<uint8_t>(i % 251);
        EXPECT_TRUE(same) << total;
    }
    // Here the count is smaller than the stream, so the result must stop at exactly 140000 bytes
    // although 10000 more are available.
    ArrayOf<uint8_t>* exact = Runtime::New<BinaryReader>(Runtime::New<TrickleStream>(150000))->ReadBytes(140000);
    EXPECT_EQ(exact->GetLength(), 140000);
    EXPECT_EQ(exact->At(139999), static_cast<uint8_t>(139999 % 251));
}

TEST_F(BinaryReaderTest, StringLengthsUseSevenBitGroups)
{
    struct Case
    {
        int32_t length;
        std::vector<uint8_t> prefix;
    };
    // Each byte carries seven bits, lowest group first, and its top bit says that another follows.
    // For 128 the low group is 0 with the top bit set, 0x80, and the next group is 1. 127 and
    // 16383 are the largest lengths that fit in one and two bytes.
    const Case cases[] = {
        {0, {0x00}},           {127, {0x7F}},        {128, {0x80, 0x01}},
        {16383, {0xFF, 0x7F}}, {16384, {0x80, 0x80, 0x01}},
    };
    for (const Case& c : cases)
    {
        std::string text(static_cast<size_t>(c.length), 'a');
        // A different last character makes a string that is cut short or shifted by one
        // distinguishable from the right one.
        if (c.length > 0)
            text.back() = 'z';
        auto* stream = Runtime::New<MemoryStream>();
        Runtime::New<BinaryWriter>(stream)->Write(String::NewUtf8(text.c_str()));
        const std::vector<uint8_t> bytes = Bytes(stream);
        // Asserted before the prefix is copied out, since the iterator range below needs at least
        // that many bytes.
        ASSERT_EQ(bytes.size(), c.prefix.size() + text.size()) << c.length;
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix)
            << c.length;
        stream->SetPosition(0);
        EXPECT_EQ(String::ToUtf8(Runtime::New<BinaryReader>(stream)->ReadString()), text) << c.length;
    }
    // Multi-byte text counts bytes, not characters.
    auto* stream = Runtime::New<MemoryStream>();
    auto* writer = Runtime::New<BinaryWriter>(stream);
    writer->Write(String::NewUtf8("\xE2\x82\xAC\xF0\x9F\x98\x80"));
    // A negative number is encoded by its 32-bit pattern, so -1 takes five groups and must come
    // back with its sign.
    writer->Write7BitEncodedInt(-1);
    // Two characters, of three and four UTF-8 bytes, make a prefix of 7.
    EXPECT_EQ(Bytes(stream)[0], 7);
    stream->SetPosition(0);
    auto* reader = Runtime::New<BinaryReader>(stream);
    EXPECT_EQ(String::ToUtf8(reader->ReadString()), "\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(reader->Read7BitEncodedInt(), -1);
}

TEST_F(BinaryReaderTest, ReadingPastTheEndRaisesEndOfStream)
{
    EXPECT_THROW(ReaderOver({})->ReadByte(), System::IO::EndOfStreamException*);
    EXPECT_THROW(ReaderOver({})->ReadBoolean(), System::IO::EndOfStreamException*);
    EXPECT_THROW(ReaderOver({1, 2, 3})->ReadInt32(), System::IO::EndOfStreamException*);
    EXPECT_THROW(ReaderOver({1, 2, 3, 4, 5, 6, 7})->ReadDouble(), System::IO::EndOfStreamException*);
    // The top bit announces a further group that the stream does not have, so this is a premature
    // end and not a format error.
    EXPECT_THROW(ReaderOver({0x80})->Read7BitEncodedInt(), System::IO::EndOfStreamException*);
    try
    {
        // The prefix promises five bytes and only two follow; a shortened string must not be
        // returned.
        ReaderOver({5, 'a', 'b'})->ReadString();
        FAIL();
    }
    catch (System::IO::EndOfStreamException* e)
    {
        EXPECT_EQ(String::ToUtf8(e->GetMessage()), "Unable to read beyond the end of the stream.");
    }
    // A corrupt length near the maximum ends at the data instead of reserving it up front.
    EXPECT_THROW(ReaderOver({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'})->ReadString(), System::IO::EndOfStreamException*);
    // An exception of the I/O family.
    EXPECT_THROW(ReaderOver({})->ReadInt16(), System::IO::IOException*);
}

TEST_F(BinaryReaderTest, MalformedInputAndBadArgumentsRaise)
{
    // Five groups already cover 32 bits, so a fifth byte that still announces another is
    // malformed, even though more data follows.
    EXPECT_THROW(ReaderOver({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})->Read7BitEncodedInt(), System::FormatException*);
    try
    {
        // The low group 0x7E, three full groups and 0x0F on top form 0xFFFFFFFE, which is -2 as a
        // signed length. The prefix itself is well formed, so the error comes from ReadString and
        // is of the I/O kind.
        ReaderOver({0xFE, 0xFF, 0xFF, 0xFF, 0x0F})->ReadString();
        FAIL();
    }
    catch (System::IO::IOException* e)
    {
        EXPECT_EQ(String::ToUtf8(e->GetMessage()), "BinaryReader encountered an invalid string length of -2 characters.");
    }
    // A negative count is an argument error even on an empty stream, where a positive count would
    // just give an empty array.
    EXPECT_THROW(ReaderOver({})->ReadBytes(-1), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(Runtime::New<BinaryReader>(nullptr), System::ArgumentNullException*);
    auto* closed = Runtime::New<MemoryStream>();
    closed->Close();
    // A closed stream can no longer be read, and the reader refuses it at construction instead of
    // at the first read.
    EXPECT_THROW(Runtime::New<BinaryReader>(closed), System::ArgumentException*);
}
