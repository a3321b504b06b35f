/*
 * Exercises MemoryStream in its two forms: one that owns a growing buffer, and one laid over a
 * caller's array of fixed size. The tests follow position, length and capacity as separate values
 * through writes, seeks, truncation and growth, so most expectations depend on the calls made
 * before them. Others pin the field order of the runtime class, the exception type for each bad
 * argument, and what still works after Close.
 */
#include "platform/runtime/System/IO/MemoryStream.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/IO/IOException.h"
#include "platform/runtime/System/NotSupportedException.h"
#include "platform/runtime/System/ObjectDisposedException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using System::ArrayOf;
using System::IO::MemoryStream;
using System::IO::SeekOrigin;

namespace
{
class MemoryStreamTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }

    static ArrayOf<uint8_t>* Bytes(std::initializer_list<uint8_t> values)
    {
        auto* array = ArrayOf<uint8_t>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (uint8_t v : values)
            array->At(i++) = v;
        return array;
    }
    static std::vector<uint8_t> Vector(ArrayOf<uint8_t>* array)
    {
        return std::vector<uint8_t>(array->Data(), array->Data() + array->GetLength());
    }
};
} // namespace

TEST_F(MemoryStreamTest, LayoutFollowsTheClassLibrary)
{
    Runtime::Class* klass = Runtime::ClassOf<MemoryStream>();
    ASSERT_NE(klass, nullptr);
    const char* names[] = {"_buffer", "_origin", "_position", "_length", "_capacity",
                           "_expandable", "_writable", "_exposable", "_isOpen"};
    // The count is asserted before the loop, which stops the test before GetField is called with
    // an index that might not exist.
    ASSERT_EQ(klass->GetFieldCount(), 9);
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_STREQ(klass->GetField(i)->GetName(), names[i]);
}

TEST_F(MemoryStreamTest, WriteSeekReadAndGrowth)
{
    auto* stream = Runtime::New<MemoryStream>();
    EXPECT_EQ(stream->GetCapacity(), 0);
    // Takes 3 bytes from offset 1 of the array, so the stream holds 2, 3, 4. This first small
    // write raises the capacity from 0 to 256.
    stream->Write(Bytes({1, 2, 3, 4}), 1, 3);
    EXPECT_EQ(stream->GetCapacity(), 256);
    EXPECT_EQ(stream->GetLength(), 3);
    EXPECT_EQ(stream->GetPosition(), 3);
    // Position 3 less 2 is 1, leaving only 3 and 4 to read. The read returns 2 and leaves the rest
    // of the output array at zero.
    EXPECT_EQ(stream->Seek(-2, SeekOrigin::Current), 1);
    auto* out = ArrayOf<uint8_t>::New(4);
    EXPECT_EQ(stream->Read(out, 0, 4), 2);
    EXPECT_EQ(Vector(out), (std::vector<uint8_t>{3, 4, 0, 0}));
    EXPECT_EQ(stream->Read(out, 0, 4), 0);
    EXPECT_EQ(stream->ReadByte(), -1);

    // Writing past the end fills the gap with zeros; growth doubles the capacity.
    stream->SetLength(1);
    // The position was 3, past the new length of 1, so shortening the stream pulled it back to the
    // end.
    EXPECT_EQ(stream->GetPosition(), 1);
    // Length 1 plus 3 puts the position at 4, so the byte lands at index 4 and the length becomes
    // 5. Indexes 1 and 2 held 3 and 4 before the truncation; the zeros expected there show that
    // old bytes do not reappear.
    stream->Seek(3, SeekOrigin::End);
    stream->WriteByte(9);
    EXPECT_EQ(Vector(stream->ToArray()), (std::vector<uint8_t>{2, 0, 0, 0, 9}));
    stream->SetPosition(0);
    auto* big = ArrayOf<uint8_t>::New(300);
    stream->Write(big, 0, 300);
    // 300 bytes do not fit in 256, and doubling to 512 is enough.
    EXPECT_EQ(stream->GetCapacity(), 512);
    EXPECT_EQ(stream->GetLength(), 300);
    // Capacity may shrink to the length of 300 but no further, as 299 would cut off data.
    stream->SetCapacity(300);
    EXPECT_EQ(stream->GetCapacity(), 300);
    EXPECT_THROW(stream->SetCapacity(299), System::ArgumentOutOfRangeException*);
    // A position past the end is accepted; reading there returns 0 and does not raise.
    stream->SetPosition(1000);
    EXPECT_EQ(stream->Read(out, 0, 4), 0);
}

TEST_F(MemoryStreamTest, FixedBufferIsNotExpandable)
{
    auto* buffer = Bytes({5, 6, 7});
    auto* stream = Runtime::New<MemoryStream>(buffer);
    EXPECT_EQ(stream->GetLength(), 3);
    stream->WriteByte(1);
    // The stream writes straight into the array it was given, without a copy of its own.
    EXPECT_EQ(buffer->At(0), 1);
    stream->Seek(0, SeekOrigin::End);
    EXPECT_THROW(stream->WriteByte(8), System::NotSupportedException*);
    EXPECT_THROW(stream->SetLength(4), System::NotSupportedException*);
    auto* readOnly = Runtime::New<MemoryStream>(buffer, false);
    EXPECT_FALSE(readOnly->CanWrite());
    EXPECT_THROW(readOnly->WriteByte(1), System::NotSupportedException*);
    // The 1 written through the first stream is read here, because both streams share the same
    // array.
    EXPECT_EQ(readOnly->ReadByte(), 1);
}

TEST_F(MemoryStreamTest, BadArgumentsSeeksAndClosedUseRaise)
{
    auto* stream = Runtime::New<MemoryStream>();
    auto* buffer = ArrayOf<uint8_t>::New(4);
    // A null array is refused even when the count is 0.
    EXPECT_THROW(stream->Write(nullptr, 0, 0), System::ArgumentNullException*);
    EXPECT_THROW(stream->Write(buffer, -1, 1), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(stream->Read(buffer, 0, -1), System::ArgumentOutOfRangeException*);
    // Offset and count are each valid alone, but 2 + 3 is past the array's 4 elements, hence
    // ArgumentException and not the out-of-range type.
    EXPECT_THROW(stream->Read(buffer, 2, 3), System::ArgumentException*);
    EXPECT_THROW(stream->SetPosition(-1), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(stream->SetLength(-1), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(Runtime::New<MemoryStream>(-1), System::ArgumentOutOfRangeException*);
    try
    {
        stream->Seek(-1, SeekOrigin::Begin);
        FAIL();
    }
    catch (System::IO::IOException* e)
    {
        EXPECT_EQ(System::String::ToUtf8(e->GetMessage()),
                  "An attempt was made to move the position before the beginning of the stream.");
    }
    stream->WriteByte(4);
    stream->Close();
    EXPECT_FALSE(stream->CanRead());
    EXPECT_THROW(stream->ReadByte(), System::ObjectDisposedException*);
    EXPECT_THROW(stream->GetLength(), System::ObjectDisposedException*);
    // ToArray still returns the byte written before Close, although GetLength on the same closed
    // stream raises.
    EXPECT_EQ(stream->ToArray()->GetLength(), 1);
}
