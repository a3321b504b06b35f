// PcmFormat, PcmFormatHolder and PcmBinaryWriter: the PCM format record of the game's WAV code, a
// serializable holder that carries one, and a binary writer over a stream that knows the format
// of the samples it writes.
// - PcmFormat: tag 1 (PCM), channels, sample rate, byte rate, block align, bits per sample and an
//   extra size of 0; `Make` derives block align (channels * (bits / 8)) and byte rate.
// - PcmFormatHolder: one format (2 channels, 44100 Hz, 16 bits by default); it writes itself into a
//   SerializationInfo as "SampleRate" (Int32), "BitsPerSample" and "Channels" (Int16) and is
//   rebuilt from one by its serialization constructor, which reads the three as Int32 values.
// - PcmBinaryWriter: the class library's binary writer (UTF-8 texts) plus the format; the typed
//   writes of texts, floating-point and 64-bit values, which have no place in a PCM data chunk,
//   raise NotSupportedException. Two settings shared by every writer (368 and 264 at first).
// Objects are collected; one thread at a time.
#pragma once

#include "platform/runtime/System/IO/BinaryWriter.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/Serialization/SerializationAttributes.h"

#include <cstdint>

namespace System::IO
{
class Stream;
}

namespace System::Serialization
{
class SerializationInfo;
struct StreamingContext;
}

class PcmFormat final : public System::Object
{
public:
    int16_t formatTag = 1;
    int16_t channels = 0;
    int32_t sampleRate = 0;
    int32_t byteRate = 0;
    int16_t blockAlign = 0;
    int16_t bitsPerSample = 0;
    int16_t extraSize = 0;

    // A new format of the rate, width and channel count with the derived fields filled in.
    static PcmFormat* Make(int32_t sampleRate, int16_t bitsPerSample, int16_t channels);
    // The derived block align: channels * (bits / 8), integer division (byte rate: rate * this).
    static constexpr int16_t BlockAlignOf(int16_t channels, int16_t bitsPerSample)
    {
        return static_cast<int16_t>(channels * (bitsPerSample / 8));
    }

    static void RegisterClass(Runtime::ClassBuilder<PcmFormat>& builder);
};

class PcmFormatHolder final : public System::Object, public System::Serialization::ISerializable
{
public:
    static constexpr const char* kSampleRateKey = "SampleRate";
    static constexpr const char* kBitsKey = "BitsPerSample";
    static constexpr const char* kChannelsKey = "Channels";

    PcmFormatHolder();
    // A copy of the given format's rate, width and channels (a null format raises
    // NullReferenceException).
    explicit PcmFormatHolder(const PcmFormat* format);
    // The serialization constructor: a missing key raises SerializationException.
    PcmFormatHolder(System::Serialization::SerializationInfo* info,
                    const System::Serialization::StreamingContext& context);

    void GetObjectData(System::Serialization::SerializationInfo* info,
                       const System::Serialization::StreamingContext& context) override;

    PcmFormat* GetFormat() const { return format; }
    void SetFormat(PcmFormat* value) { format = value; }

    static void RegisterClass(Runtime::ClassBuilder<PcmFormatHolder>& builder);

private:
    PcmFormat* format;
};

class PcmBinaryWriter final : public System::IO::BinaryWriter
{
public:
    // The writer over the stream (null or not writable: the binary writer's errors), keeping the
    // format as given.
    PcmBinaryWriter(System::IO::Stream* output, PcmFormat* format);
    // The same with the holder's format (a null holder raises NullReferenceException).
    PcmBinaryWriter(System::IO::Stream* output, PcmFormatHolder* holder);

    PcmFormat* GetFormat() const { return format; }
    // A new holder made from the writer's format.
    PcmFormatHolder* GetFormatHolder() const;

    static int32_t GetFirstSetting() { return s_FirstSetting; }
    static void SetFirstSetting(int32_t value) { s_FirstSetting = value; }
    static int32_t GetSecondSetting() { return s_SecondSetting; }
    static void SetSecondSetting(int32_t value) { s_SecondSetting = value; }

    // The writes a PCM data chunk never takes: each raises NotSupportedException.
    void Write(bool value);
    void Write(int64_t value);
    void Write(uint64_t value);
    void Write(float value);
    void Write(double value);
    void Write(const System::String* value);
    void Write7BitEncodedInt(int32_t value);
    // The sample writes pass to the binary writer.
    using System::IO::BinaryWriter::Write;

    static void RegisterClass(Runtime::ClassBuilder<PcmBinaryWriter>& builder);

private:
    PcmFormat* format;
    static int32_t s_FirstSetting;
    static int32_t s_SecondSetting;
};

// Registers the PCM classes in the game's assembly; later calls do nothing.
void RegisterPcmFormatClasses();
