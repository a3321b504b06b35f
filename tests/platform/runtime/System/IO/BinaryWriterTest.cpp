/*
 * Writes values through a BinaryWriter into a MemoryStream and compares the stream's bytes with
 * the expected layout, then checks which exceptions bad arguments raise. The fixture registers the
 * class library once, before its tests create runtime objects. Bytes copies the stream's array
 * into a vector so that gtest can compare it and print differences.
 */
#include "platform/runtime/System/IO/BinaryWriter.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <vector>

using System::ArrayOf;
using System::String;
using System::IO::BinaryWriter;
using System::IO::MemoryStream;

namespace
{
class BinaryWriterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }

    static std::vector<uint8_t> Bytes(MemoryStream* stream)
    {
        ArrayOf<uint8_t>* array = stream->ToArray();
        return std::vector<uint8_t>(array->Data(), array->Data() + array->GetLength());
    }
};
} // namespace

TEST_F(BinaryWriterTest, WritesLittleEndianPrimitives)
{
    auto* stream = Runtime::New<MemoryStream>();
    auto* writer = Runtime::New<BinaryWriter>(stream);
    writer->Write(true);
    writer->Write(int16_t{-2});
    writer->Write(int32_t{0x01020304});
    writer->Write(1.0f);
    writer->Write(String::NewUtf8("h\xC3\xA9"));
    // The int16_t -2 is 0xFFFE, so 0xFE comes first; 1.0f is 0x3F800000, giving 0, 0, 0x80, 0x3F.
    // The string's prefix counts UTF-8 bytes, not characters: its two characters take 3 bytes.
    EXPECT_EQ(Bytes(stream), (std::vector<uint8_t>{1, 0xFE, 0xFF, 4, 3, 2, 1, 0, 0, 0x80, 0x3F, 3, 'h', 0xC3, 0xA9}));
}

TEST_F(BinaryWriterTest, BadArgumentsRaise)
{
    EXPECT_THROW(Runtime::New<BinaryWriter>(nullptr), System::ArgumentNullException*);
    auto* readOnly = Runtime::New<MemoryStream>(ArrayOf<uint8_t>::New(1), false);
    EXPECT_THROW(Runtime::New<BinaryWriter>(readOnly), System::ArgumentException*);
    auto* writer = Runtime::New<BinaryWriter>(Runtime::New<MemoryStream>());
    // The casts choose the overload, as a bare nullptr would fit both pointer versions.
    EXPECT_THROW(writer->Write(static_cast<const String*>(nullptr)), System::ArgumentNullException*);
    EXPECT_THROW(writer->Write(static_cast<ArrayOf<uint8_t>*>(nullptr)), System::ArgumentNullException*);
}
