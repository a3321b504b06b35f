/*
 * Builds PCM format records, carries them through serialization and attaches them to a binary
 * writer. Every holder constructor goes through PcmFormat::Make, which computes the derived
 * fields, so the serialized data needs just the rate, width and channel count. The writer keeps a
 * pointer to a format and raises an error for value types that do not belong in sample data.
 * RegisterPcmFormatClasses makes the three classes known to the runtime.
 */
#include "game/lib/misc/audio/PcmFormat.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Serialization/SerializationInfo.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

int32_t PcmBinaryWriter::s_FirstSetting = 368;
int32_t PcmBinaryWriter::s_SecondSetting = 264;

namespace
{
System::String* Key(const char* key)
{
    return System::String::NewUtf8(key);
}

const PcmFormat& CheckedFormat(const PcmFormat* format)
{
    if (format == nullptr)
        Runtime::ThrowNullReference();
    return *format;
}
} // namespace

// The tag and extra size keep their initialisers, 1 and 0. For 44100 Hz, 16 bits and 2 channels
// the block align is 2 * (16 / 8) = 4 and the byte rate 44100 * 4 = 176400.
PcmFormat* PcmFormat::Make(int32_t sampleRate, int16_t bitsPerSample, int16_t channels)
{
    PcmFormat* format = Runtime::New<PcmFormat>();
    format->channels = channels;
    format->sampleRate = sampleRate;
    format->bitsPerSample = bitsPerSample;
    format->blockAlign = BlockAlignOf(channels, bitsPerSample);
    // Reads the block align stored just above, so these two assignments must stay in this order.
    // Changing a public field later does not recompute either of them.
    format->byteRate = sampleRate * format->blockAlign;
    return format;
}

void PcmFormat::RegisterClass(Runtime::ClassBuilder<PcmFormat>& builder)
{
    // Names and members are paired by hand, in declaration order; a field added to the class needs
    // its own line here.
    builder.Field("formatTag", &PcmFormat::formatTag, Runtime::kFieldPublic);
    builder.Field("channels", &PcmFormat::channels, Runtime::kFieldPublic);
    builder.Field("sampleRate", &PcmFormat::sampleRate, Runtime::kFieldPublic);
    builder.Field("byteRate", &PcmFormat::byteRate, Runtime::kFieldPublic);
    builder.Field("blockAlign", &PcmFormat::blockAlign, Runtime::kFieldPublic);
    builder.Field("bitsPerSample", &PcmFormat::bitsPerSample, Runtime::kFieldPublic);
    builder.Field("extraSize", &PcmFormat::extraSize, Runtime::kFieldPublic);
}

PcmFormatHolder::PcmFormatHolder() : format(PcmFormat::Make(44100, 16, 2)) {}

// Makes a separate record instead of sharing the source, so later edits to either do not show in
// the other. The block align and byte rate are computed anew, not copied from the source.
PcmFormatHolder::PcmFormatHolder(const PcmFormat* source)
    : format(PcmFormat::Make(CheckedFormat(source).sampleRate, source->bitsPerSample, source->channels))
{
}

PcmFormatHolder::PcmFormatHolder(System::Serialization::SerializationInfo* info,
                                 const System::Serialization::StreamingContext&)
{
    if (info == nullptr)
        Runtime::ThrowArgumentNull("info");
    const int32_t sampleRate = info->GetInt32(Key(kSampleRateKey));
    const int32_t bits = info->GetInt32(Key(kBitsKey));
    const int32_t channels = info->GetInt32(Key(kChannelsKey));
    // Make restores the block align and byte rate, which GetObjectData does not store. The keys
    // are the same constants on both sides, so renaming one makes data saved earlier unreadable.
    format = PcmFormat::Make(sampleRate, static_cast<int16_t>(bits), static_cast<int16_t>(channels));
}

void PcmFormatHolder::GetObjectData(System::Serialization::SerializationInfo* info,
                                    const System::Serialization::StreamingContext&)
{
    if (info == nullptr)
        Runtime::ThrowArgumentNull("info");
    // The boxed types are part of the stored form: the rate as Int32, the other two as Int16. The
    // format is dereferenced here, so SetFormat must not have left it null.
    info->AddValue(Key(kSampleRateKey), Runtime::Box<int32_t>(format->sampleRate));
    info->AddValue(Key(kBitsKey), Runtime::Box<int16_t>(format->bitsPerSample));
    info->AddValue(Key(kChannelsKey), Runtime::Box<int16_t>(format->channels));
}

void PcmFormatHolder::RegisterClass(Runtime::ClassBuilder<PcmFormatHolder>& builder)
{
    builder.Implements<System::Serialization::ISerializable>();
    builder.Field("format", &PcmFormatHolder::format);
}

// The format is neither copied nor checked, so the writer shares it with the caller and sees later
// changes to its fields. It may be null.
PcmBinaryWriter::PcmBinaryWriter(System::IO::Stream* output, PcmFormat* pcmFormat)
    : System::IO::BinaryWriter(output), format(pcmFormat)
{
}

// The initialiser list runs before the body, so a null holder has to be handled there first and is
// reported after. The base constructor's errors about the stream therefore come before the one
// about the holder. The writer takes the holder's current format; a later SetFormat on the holder
// does not reach it.
PcmBinaryWriter::PcmBinaryWriter(System::IO::Stream* output, PcmFormatHolder* holder)
    : System::IO::BinaryWriter(output), format(holder != nullptr ? holder->GetFormat() : nullptr)
{
    if (holder == nullptr)
        Runtime::ThrowNullReference();
}

PcmFormatHolder* PcmBinaryWriter::GetFormatHolder() const
{
    // Each call builds another holder with its own format record, so editing the result does not
    // alter the writer's format.
    return Runtime::New<PcmFormatHolder>(format);
}

void PcmBinaryWriter::Write(bool)
{
    Runtime::ThrowNotSupported("A PCM writer writes no Boolean values.");
}

// The argument's type decides, not its size: an int64_t of 5 raises too, so a caller must convert
// samples to their own width first. Nothing is written before the error.
void PcmBinaryWriter::Write(int64_t)
{
    Runtime::ThrowNotSupported("A PCM writer writes no Int64 values.");
}

void PcmBinaryWriter::Write(uint64_t)
{
    Runtime::ThrowNotSupported("A PCM writer writes no UInt64 values.");
}

void PcmBinaryWriter::Write(float)
{
    Runtime::ThrowNotSupported("A PCM writer writes no Single values.");
}

void PcmBinaryWriter::Write(double)
{
    Runtime::ThrowNotSupported("A PCM writer writes no Double values.");
}

void PcmBinaryWriter::Write(const System::String*)
{
    Runtime::ThrowNotSupported("A PCM writer writes no String values.");
}

// This encoding is the length prefix that the class library's binary writer puts before a string,
// so it is refused along with strings.
void PcmBinaryWriter::Write7BitEncodedInt(int32_t)
{
    Runtime::ThrowNotSupported("A PCM writer writes no 7-bit encoded lengths.");
}

void PcmBinaryWriter::RegisterClass(Runtime::ClassBuilder<PcmBinaryWriter>& builder)
{
    builder.Field("format", &PcmBinaryWriter::format);
}

void RegisterPcmFormatClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set first, so a repeated or nested call returns before registering anything again.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<PcmFormat, System::Object>(game, "", "PcmFormat");
    // The holder alone gets the serializable flag, matching its ISerializable interface; the
    // format itself is stored through the holder's three keys.
    Runtime::RegisterClass<PcmFormatHolder, System::Object>(game, "", "PcmFormatHolder",
                                                            Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<PcmBinaryWriter, System::IO::BinaryWriter>(game, "", "PcmBinaryWriter");
}
