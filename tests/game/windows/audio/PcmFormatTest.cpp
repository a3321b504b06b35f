// The PCM format record: the holder's default, a copy through the holder (derived fields
// recomputed), a serialization round trip, and the writer's refused and passed writes.
#include "game/lib/misc/audio/PcmFormat.h"

#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/NotSupportedException.h"
#include "platform/runtime/System/Serialization/FormatterConverter.h"
#include "platform/runtime/System/Serialization/SerializationInfo.h"
#include "platform/runtime/System/Serialization/StreamingContext.h"

#include <gtest/gtest.h>

namespace
{
// Checks the PCM format record by comparing whole formats through ExpectFormat, which also insists
// on format tag 1 and an extra size of 0. The tests set or read the independent fields (channels,
// sample rate, sample width) and expect block align and byte rate to follow from them. The same
// check is applied to a holder's own format, to one read back from serialization, and to the one a
// writer reports.
void ExpectFormat(const PcmFormat* format, int16_t channels, int32_t rate, int32_t byteRate, int16_t blockAlign,
                  int16_t bits)
{
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->formatTag, 1);
    EXPECT_EQ(format->channels, channels);
    EXPECT_EQ(format->sampleRate, rate);
    EXPECT_EQ(format->byteRate, byteRate);
    EXPECT_EQ(format->blockAlign, blockAlign);
    EXPECT_EQ(format->bitsPerSample, bits);
    EXPECT_EQ(format->extraSize, 0);
}
} // namespace

TEST(PcmFormatTest, HolderDefaultAndCopyDeriveTheirFields)
{
    // The default is 16-bit stereo: 2 channels of 2 bytes give a block of 4, and 4 * 44100 gives
    // 176400 bytes a second.
    ExpectFormat(Runtime::New<PcmFormatHolder>()->GetFormat(), 2, 44100, 176400, 4, 16);

    PcmFormat* source = Runtime::New<PcmFormat>();
    source->channels = 1;
    source->sampleRate = 8000;
    source->bitsPerSample = 16;
    source->byteRate = 12345; // stale derived fields are not copied
    source->extraSize = 7;
    PcmFormatHolder* holder = Runtime::New<PcmFormatHolder>(source);
    // Derived afresh: 1 channel * 16 / 8 is a block of 2, and 2 * 8000 is 16000, not the 12345 set
    // above. The extra size of 7 is dropped too, since ExpectFormat requires 0.
    ExpectFormat(holder->GetFormat(), 1, 8000, 16000, 2, 16);
    // The holder keeps an object of its own, so a later change to source does not reach it.
    EXPECT_NE(holder->GetFormat(), source);

    // 8 bits: block align by integer division of the width.
    ExpectFormat(PcmFormat::Make(22050, 8, 2), 2, 22050, 44100, 2, 8);
}

TEST(PcmFormatTest, SerializationRoundTripRestoresTheFormat)
{
    auto* converter = Runtime::New<System::Serialization::FormatterConverter>();
    auto* info = Runtime::New<System::Serialization::SerializationInfo>(Runtime::ClassOf<PcmFormatHolder>(), converter);
    const System::Serialization::StreamingContext context{};
    Runtime::New<PcmFormatHolder>(PcmFormat::Make(8000, 16, 1))->GetObjectData(info, context);
    EXPECT_EQ(info->GetMemberCount(), 3);
    // Reads from the same info that GetObjectData filled, so both sides must agree on the three
    // entries.
    PcmFormatHolder* back = Runtime::New<PcmFormatHolder>(info, context);
    ExpectFormat(back->GetFormat(), 1, 8000, 16000, 2, 16);
}

TEST(PcmFormatTest, WriterKeepsItsFormatAndRefusesNonSampleWrites)
{
    auto* stream = Runtime::New<System::IO::MemoryStream>();
    PcmBinaryWriter* writer = Runtime::New<PcmBinaryWriter>(stream, Runtime::New<PcmFormatHolder>());
    ExpectFormat(writer->GetFormatHolder()->GetFormat(), 2, 44100, 176400, 4, 16);
    EXPECT_NE(writer->GetFormatHolder()->GetFormat(), writer->GetFormat());

    writer->Write(static_cast<int16_t>(-2));
    // Flushed first, so that the length below counts the sample. As 16 bits, -2 is 0xFFFE, and the
    // low byte 0xFE comes first.
    writer->Flush();
    ASSERT_EQ(stream->GetLength(), 2);
    EXPECT_EQ(stream->ToArray()->Data()[0], 0xFE);
    // The runtime throws exceptions as pointers, so the expected type is a pointer as well.
    EXPECT_THROW(writer->Write(1.5f), System::NotSupportedException*);
    EXPECT_THROW(writer->Write(2.5), System::NotSupportedException*);
    EXPECT_THROW(writer->Write(static_cast<int64_t>(1)), System::NotSupportedException*);
    EXPECT_EQ(stream->GetLength(), 2);

    EXPECT_EQ(PcmBinaryWriter::GetFirstSetting(), 368);
    EXPECT_EQ(PcmBinaryWriter::GetSecondSetting(), 264);
}
