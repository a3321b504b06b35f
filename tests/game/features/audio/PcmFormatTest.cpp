// The PCM format record: the holder's default, a copy through the holder (derived fields
// recomputed), a serialization round trip, and the writer's refused and passed writes; the WAV
// reader over the record's rules (chunks walked by size, samples scaled, damaged files refused).
#include "game/lib/misc/audio/PcmFormat.h"
#include "game/lib/misc/audio/PcmWave.h"

#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/NotSupportedException.h"
#include "platform/runtime/System/Serialization/FormatterConverter.h"
#include "platform/runtime/System/Serialization/SerializationInfo.h"
#include "platform/runtime/System/Serialization/StreamingContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The null check must be fatal, as the lines after it read through the pointer. ASSERT returns
// from this helper only, so the calling test goes on. The tag and the extra size have no
// parameter: each format checked here must have 1 and 0.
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

// Low byte first, as RIFF files store numbers; bits above the sixteenth are dropped. 8000 (0x1F40)
// becomes 40 1F.
void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

// Low half first, which keeps the whole value little-endian: 8000 becomes 40 1F 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The size is written as given and never compared with the body, so a case can declare more or
// fewer bytes than it supplies. No pad byte is added either: a body of odd length must bring its
// own. The id needs at least four characters.
void PutChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body, uint32_t size)
{
    out.insert(out.end(), id, id + 4);
    Put32(out, size);
    out.insert(out.end(), body.begin(), body.end());
}

// The "fmt " chunk's 16 bytes.
std::vector<uint8_t> Format(uint16_t tag, uint16_t channels, uint32_t rate, uint32_t byteRate, uint16_t blockAlign,
                            uint16_t bits)
{
    // Block align and byte rate are written as passed, not computed, which lets the refusal cases
    // contradict the other fields.
    std::vector<uint8_t> body;
    Put16(body, tag);
    Put16(body, channels);
    Put32(body, rate);
    Put32(body, byteRate);
    Put16(body, blockAlign);
    Put16(body, bits);
    return body;
}

std::vector<uint8_t> Riff(const std::vector<uint8_t>& chunks)
{
    std::vector<uint8_t> file{'R', 'I', 'F', 'F'};
    // The RIFF size counts the four letters of WAVE and the chunks, but not the eight bytes before
    // them. Without chunks the file is 12 bytes long and the field says 4.
    Put32(file, uint32_t(chunks.size() + 4));
    file.insert(file.end(), {'W', 'A', 'V', 'E'});
    file.insert(file.end(), chunks.begin(), chunks.end());
    return file;
}
} // namespace

TEST(PcmFormatTest, HolderDefaultAndCopyDeriveTheirFields)
{
    // The derived fields follow from the default: 2 channels of 16 bits make a block of 4 bytes,
    // and 44100 blocks a second make 176400 bytes.
    ExpectFormat(Runtime::New<PcmFormatHolder>()->GetFormat(), 2, 44100, 176400, 4, 16);

    PcmFormat* source = Runtime::New<PcmFormat>();
    source->channels = 1;
    source->sampleRate = 8000;
    source->bitsPerSample = 16;
    source->byteRate = 12345; // stale derived fields are not copied
    // Expected back as 0, since ExpectFormat checks the extra size too.
    source->extraSize = 7;
    PcmFormatHolder* holder = Runtime::New<PcmFormatHolder>(source);
    // Recomputed from the three basic fields: 1 channel of 2 bytes gives a block of 2, times 8000
    // is 16000, not the 12345 of the source.
    ExpectFormat(holder->GetFormat(), 1, 8000, 16000, 2, 16);
    EXPECT_NE(holder->GetFormat(), source);

    // 8 bits: block align by integer division of the width.
    ExpectFormat(PcmFormat::Make(22050, 8, 2), 2, 22050, 44100, 2, 8);
}

TEST(PcmFormatTest, SerializationRoundTripRestoresTheFormat)
{
    auto* converter = Runtime::New<System::Serialization::FormatterConverter>();
    auto* info = Runtime::New<System::Serialization::SerializationInfo>(Runtime::ClassOf<PcmFormatHolder>(), converter);
    const System::Serialization::StreamingContext context{};
    // Make takes rate, bits, channels, while ExpectFormat starts with the channels; swapped
    // arguments would still compile.
    Runtime::New<PcmFormatHolder>(PcmFormat::Make(8000, 16, 1))->GetObjectData(info, context);
    // Three members are stored for the seven fields that ExpectFormat compares after the way back.
    // Storing a further one changes the serialized form and fails here.
    EXPECT_EQ(info->GetMemberCount(), 3);
    PcmFormatHolder* back = Runtime::New<PcmFormatHolder>(info, context);
    ExpectFormat(back->GetFormat(), 1, 8000, 16000, 2, 16);
}

TEST(PcmFormatTest, WriterKeepsItsFormatAndRefusesNonSampleWrites)
{
    auto* stream = Runtime::New<System::IO::MemoryStream>();
    PcmBinaryWriter* writer = Runtime::New<PcmBinaryWriter>(stream, Runtime::New<PcmFormatHolder>());
    ExpectFormat(writer->GetFormatHolder()->GetFormat(), 2, 44100, 176400, 4, 16);
    // The writer gives out two separate format objects, so a change made through one pointer does
    // not show through the other.
    EXPECT_NE(writer->GetFormatHolder()->GetFormat(), writer->GetFormat());

    // -2 is 0xFFFE in 16 bits, so the first byte in the stream is 0xFE. The cast picks the 16-bit
    // overload; a bare -2 would be an int.
    writer->Write(static_cast<int16_t>(-2));
    writer->Flush();
    ASSERT_EQ(stream->GetLength(), 2);
    EXPECT_EQ(stream->ToArray()->Data()[0], 0xFE);
    // The argument types choose the overloads under test: float, double and 64-bit integer. The
    // runtime's exceptions are thrown as pointers, hence the pointer type in the expectation.
    EXPECT_THROW(writer->Write(1.5f), System::NotSupportedException*);
    EXPECT_THROW(writer->Write(2.5), System::NotSupportedException*);
    EXPECT_THROW(writer->Write(static_cast<int64_t>(1)), System::NotSupportedException*);
    // The refused writes left no byte behind: the length is still that of the one sample.
    EXPECT_EQ(stream->GetLength(), 2);

    EXPECT_EQ(PcmBinaryWriter::GetFirstSetting(), 368);
    EXPECT_EQ(PcmBinaryWriter::GetSecondSetting(), 264);
}

// A mono 16-bit file with a chunk of odd length before its data (walked past with its pad byte),
// and a stereo 8-bit one whose last frame is cut: whole frames only, scaled to -1..1.
TEST(PcmWaveTest, ReadsTheFormatAndTheWholeFramesOfItsDataChunk)
{
    std::vector<uint8_t> chunks;
    PutChunk(chunks, "fmt ", Format(1, 1, 8000, 16000, 2, 16), 16);
    // Three bytes are declared and four stored, the zero being the pad byte. A reader that stepped
    // by 3 would take the next chunk's id one byte too early and miss the data.
    PutChunk(chunks, "LIST", {'a', 'b', 'c', 0}, 3);
    std::vector<uint8_t> data;
    for (uint32_t v : {0x8000u, 0x4000u, 0u, 0x7FFFu})
        Put16(data, v);
    PutChunk(chunks, "data", data, uint32_t(data.size()));
    PcmWave wave;
    std::string error;
    ASSERT_TRUE(ReadPcmWave(Riff(chunks), wave, error)) << error;
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.sampleRate, 8000);
    EXPECT_EQ(wave.bitsPerSample, 16);
    // Each 16-bit value is divided by 32768: 0x8000 is -32768 and gives -1, 0x4000 gives 0.5.
    // Dividing by a power of two is exact in a float, so plain equality holds.
    EXPECT_EQ(wave.samples, (std::vector<float>{-1.0f, 0.5f, 0.0f, 32767.0f / 32768.0f}));

    chunks.clear();
    PutChunk(chunks, "fmt ", Format(1, 2, 11025, 22050, 2, 8), 16);
    // Two frames and one byte of a third; the size names more than the file holds.
    PutChunk(chunks, "data", {0, 255, 128, 64, 7}, 100);
    // The wave still holds the first file's samples, so the comparison below also shows that a
    // read replaces them and does not append.
    ASSERT_TRUE(ReadPcmWave(Riff(chunks), wave, error)) << error;
    EXPECT_EQ(wave.FrameCount(), 2u);
    // 8-bit samples are unsigned around 128: 0 gives -128/128, 255 gives 127/128, 64 gives
    // -64/128. Five bytes at 2 a frame are two frames, so the 7 is dropped.
    EXPECT_EQ(wave.samples, (std::vector<float>{-1.0f, 127.0f / 128.0f, 0.0f, -0.5f}));
}

TEST(PcmWaveTest, FilesThatBreakTheFormatsRulesAreRefusedAndLeaveTheWave)
{
    const std::vector<uint8_t> data(8, 0);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
        const char* error;
    };
    // A good data chunk follows the format, so the format alone decides the outcome. The size is a
    // parameter because one case declares 14 bytes over a body of 16.
    auto withFormat = [&](const std::vector<uint8_t>& format, uint32_t size) {
        std::vector<uint8_t> chunks;
        PutChunk(chunks, "fmt ", format, size);
        PutChunk(chunks, "data", data, 8);
        return Riff(chunks);
    };
    std::vector<uint8_t> dataFirst;
    PutChunk(dataFirst, "data", data, 8);
    PutChunk(dataFirst, "fmt ", Format(1, 1, 8000, 16000, 2, 16), 16);
    std::vector<uint8_t> noData;
    PutChunk(noData, "fmt ", Format(1, 1, 8000, 16000, 2, 16), 16);
    std::vector<uint8_t> cutFormat;
    // The size promises 16 bytes, but the file ends after 4.
    PutChunk(cutFormat, "fmt ", {1, 0, 1, 0}, 16);
    std::vector<uint8_t> notWave = Riff({});
    // Index 8 is the W of WAVE, after the four letters of RIFF and the four size bytes.
    notWave[8] = 'X';
    // Each file breaks one rule where it can, so that the message is certain. The 24-bit format
    // has a matching block align (3) and byte rate (24000) and fails on its width alone; the block
    // align case is stereo at 16 bits, which needs 4 and 32000 instead of 2 and 16000. A file with
    // neither chunk reports the missing format.
    const Case cases[] = {
        {"empty", {}, "not a RIFF WAVE file"},
        {"not WAVE", notWave, "not a RIFF WAVE file"},
        {"float samples", withFormat(Format(3, 1, 8000, 32000, 4, 32), 16), "its samples are not PCM (format tag 3)"},
        {"24 bits", withFormat(Format(1, 1, 8000, 24000, 3, 24), 16),
         "its format (1 channels, 8000 Hz, 24 bits) is not one of 1-8 channels of 8 or 16 bits at 1-192000 Hz"},
        {"no channels", withFormat(Format(1, 0, 8000, 0, 0, 16), 16),
         "its format (0 channels, 8000 Hz, 16 bits) is not one of 1-8 channels of 8 or 16 bits at 1-192000 Hz"},
        {"block align", withFormat(Format(1, 2, 8000, 16000, 2, 16), 16),
         "its block align or byte rate does not follow from its channels, rate and bits"},
        {"byte rate", withFormat(Format(1, 1, 8000, 8000, 2, 16), 16),
         "its block align or byte rate does not follow from its channels, rate and bits"},
        {"short format", withFormat(Format(1, 1, 8000, 16000, 2, 16), 14), "its format chunk is cut short"},
        {"cut format", Riff(cutFormat), "its format chunk is cut short"},
        {"data first", Riff(dataFirst), "its data comes before its format"},
        {"no data", Riff(noData), "it has no data chunk"},
        {"no format", Riff({}), "it has no format chunk"},
    };
    for (const Case& c : cases)
    {
        PcmWave wave;
        // 9 lies outside the 1-8 channels the reader accepts, so it can only survive if the
        // refused read did not touch the wave.
        wave.channels = 9;
        std::string error;
        EXPECT_FALSE(ReadPcmWave(c.file, wave, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(wave.channels, 9) << c.name;
    }
}
