// What lands in the WAV output, sample by sample: a clip at a volume, pitch, rolloff at a distance,
// stereo pan, a start scheduled on the DSP clock, sample data written and read back, and a script
// reader feeding a stream.
#include "tests/engine/modules/audio/AudioTestSupport.h"

#include "engine/modules/audio/SoundPlayLog.h"
#include "engine/core/Objects/GameObject.h"

#include <cmath>

namespace
{
std::vector<float> Scaled(const SoundWriter::Signal& signal, float gain, size_t step = 1, size_t count = 0)
{
    std::vector<float> out;
    for (size_t i = 0; i * step < signal.Frames() && (count == 0 || out.size() < count); ++i)
        out.push_back(gain * signal.samples[i * step * size_t(signal.channels)]);
    return out;
}

class MixingTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio();
        ASSERT_NE(manager->GetFMODSystem(), nullptr);
        tone = SoundWriter::Sine(440.0f, 0.8f, 24000, 48000);
        clip = MakeClip(WriteBankFile({{tone, SoundWriter::Payload::Float}}), 0, tone);
        ASSERT_EQ(clip->GetLoadState(), SoundHandleAPI::kLoadLoaded);
    }

    SoundWriter::Signal tone;
    AudioClip* clip = nullptr;
};

TEST_F(MixingTest, ClipAtHalfVolumeGivesHalfTheSamplesOnBothSides)
{
    AudioSource* source = MakeSource(clip);
    source->SetVolume(0.5f);
    source->Play();
    Frame();
    Advance(48000);
    const SoundWriter::Signal out = ReadOutput();
    ASSERT_EQ(out.channels, 2);
    ASSERT_EQ(out.rate, 48000);
    const std::vector<float> expected = Scaled(tone, 0.5f);
    ExpectChannel(out, 0, 0, expected);
    ExpectChannel(out, 1, 0, expected);
    // The clip does not loop: silence after its end.
    ExpectChannel(out, 0, tone.Frames(), std::vector<float>(1000, 0.0f));
    Frame();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(MixingTest, PitchTwoPlaysTheClipInHalfTheTime)
{
    AudioSource* source = MakeSource(clip);
    source->SetPitch(2.0f);
    source->Play();
    Frame();
    Advance(48000);
    const SoundWriter::Signal out = ReadOutput();
    ExpectChannel(out, 0, 0, Scaled(tone, 1.0f, 2));
    ExpectChannel(out, 0, tone.Frames() / 2, std::vector<float>(2000, 0.0f));
}

TEST_F(MixingTest, LogarithmicRolloffAtDistanceFourGivesAQuarter)
{
    MakeListener();
    AudioSource* source = MakeSource(clip, 0.0f, 0.0f, 4.0f);
    // Fully 3D (a source added at run time is reset to 2D).
    source->m_PanLevelCustomCurve.GetKeys()[0].value = 1.0f;
    source->Play();
    Frame();
    Advance(24576); // whole blocks
    const SoundWriter::Signal out = ReadOutput();
    ExpectChannel(out, 0, 0, Scaled(tone, 0.25f));
    ExpectChannel(out, 1, 0, Scaled(tone, 0.25f));
}

TEST_F(MixingTest, StereoPanMinusOneIsLeftOnly)
{
    AudioSource* source = MakeSource(clip); // added at run time: reset, spatial blend 0, plays 2D
    source->SetStereoPan(-1.0f);
    source->Play();
    Frame();
    Advance(24576); // whole blocks
    const SoundWriter::Signal out = ReadOutput();
    ExpectChannel(out, 0, 0, Scaled(tone, 1.0f));
    ExpectChannel(out, 1, 0, std::vector<float>(tone.Frames(), 0.0f));
}

TEST_F(MixingTest, StartScheduledOneSecondAfterTheClockBeginsExactlyThere)
{
    Advance(4096); // the clock is not at 0 when the start is scheduled
    const uint64_t clock = manager->GetDSPClock();
    AudioSource* source = MakeSource(clip);
    source->Play(-1.0);
    EXPECT_TRUE(source->IsPlaying());
    Frame();
    Advance(48000 + 24000 + 1024);
    const SoundWriter::Signal out = ReadOutput();
    ExpectChannel(out, 0, 0, std::vector<float>(size_t(clock + 48000), 0.0f));
    ExpectChannel(out, 0, size_t(clock + 48000), Scaled(tone, 1.0f));
}

TEST_F(MixingTest, SetDataThenGetDataRoundTripsAndPlays)
{
    AudioClip* user =
        static_cast<AudioClip*>(Nuvra::Object::Produce(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
    objects.push_back(user);
    ASSERT_TRUE(user->InitUserClip("written", 4800, 2, 48000, false));
    EXPECT_EQ(user->GetSampleCount(), 4800u);
    EXPECT_EQ(user->GetChannelCount(), 2);
    EXPECT_EQ(user->GetFrequency(), 48000u);
    const SoundWriter::Signal noise = SoundWriter::Noise(0.9f, 4800, 48000, 2, 7);
    ASSERT_TRUE(user->SetData(noise.samples.data(), 4800, 0));
    std::vector<float> back(noise.samples.size(), 9.0f);
    ASSERT_TRUE(user->GetData(back.data(), 4800, 0));
    EXPECT_EQ(back, noise.samples);
    // An offset reads on from there, the part past the end wrapping to the start.
    std::vector<float> wrapped(8, 9.0f);
    ASSERT_TRUE(user->GetData(wrapped.data(), 4, 4798));
    EXPECT_EQ(wrapped[0], noise.samples[4798 * 2]);
    EXPECT_EQ(wrapped[4], noise.samples[0]);

    AudioSource* source = MakeSource(user);
    source->Reset();
    source->Play();
    Frame();
    Advance(8192);
    const SoundWriter::Signal out = ReadOutput();
    std::vector<float> left, right;
    for (size_t i = 0; i < 4800; ++i)
    {
        left.push_back(noise.samples[2 * i]);
        right.push_back(noise.samples[2 * i + 1]);
    }
    ExpectChannel(out, 0, 0, left);
    ExpectChannel(out, 1, 0, right);
}

// The script reader: a 1 kHz tone continued across calls.
uint64_t g_ReaderPosition = 0;
void ToneReader(AudioClip*, float* data, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        data[i] = 0.5f * float(std::sin(2.0 * M_PI * 1000.0 * double(g_ReaderPosition++) / 48000.0));
}
void ResetReader(AudioClip*, int32_t position)
{
    g_ReaderPosition = uint64_t(position);
}

// Fills only the first half of what is asked.
void HalfReader(AudioClip*, float* data, int32_t count)
{
    for (int32_t i = 0; i < count / 2; ++i)
        data[i] = 0.25f;
}

TEST_F(MixingTest, ScriptReaderFeedsAStreamedToneAndShortReadsLeaveSilence)
{
    g_ReaderPosition = 0;
    AudioClip::SetScriptPCMInvokers(ToneReader, ResetReader);
    AudioClip* streamed =
        static_cast<AudioClip*>(Nuvra::Object::Produce(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
    objects.push_back(streamed);
    ASSERT_TRUE(streamed->InitUserClip("tone", 48000, 1, 48000, true));
    // Streams refuse direct sample access.
    std::vector<float> buffer(16, 3.0f);
    EXPECT_FALSE(streamed->GetData(buffer.data(), 16, 0));
    EXPECT_EQ(buffer[0], 3.0f);
    AudioSource* source = MakeSource(streamed);
    source->Reset();
    source->Play();
    Frame();
    Advance(10240);
    const SoundWriter::Signal out = ReadOutput();
    const SoundWriter::Signal expected = SoundWriter::Sine(1000.0f, 0.5f, 10240, 48000);
    ExpectChannel(out, 0, 0, Scaled(expected, 1.0f));

    source->Stop();
    AudioClip::SetScriptPCMInvokers(HalfReader, nullptr);
    AudioClip* half =
        static_cast<AudioClip*>(Nuvra::Object::Produce(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
    objects.push_back(half);
    ASSERT_TRUE(half->InitUserClip("half", 4096, 1, 48000, false));
    std::vector<float> filled(4096, 9.0f);
    ASSERT_TRUE(half->GetData(filled.data(), 4096, 0));
    // Each read of 16384 bytes asks 4096 floats: the first half written, the rest silent.
    EXPECT_EQ(filled[0], 0.25f);
    EXPECT_EQ(filled[2047], 0.25f);
    EXPECT_EQ(filled[2048], 0.0f);
    EXPECT_EQ(filled[4095], 0.0f);
}
} // namespace

namespace
{
AudioClip* g_ResolvedClip = nullptr;
AudioClip* ResolveClip(int32_t id)
{
    return id == 301 ? g_ResolvedClip : nullptr;
}

TEST_F(MixingTest, RequestedSoundPlaysSoundThroughTheMixer)
{
    g_ResolvedClip = clip;
    SoundPlayLog::SetClipResolver(&ResolveClip);
    SoundPlayLog::Clear();
    const int32_t before = SoundPlayLog::GetVoicesStarted();
    SoundPlayLog::Play(301, 0.5f, 1.0f);
    SoundPlayLog::Play(302, 1.0f, 1.0f); // no clip: only recorded
    SoundPlayLog::SetClipResolver(nullptr);
    EXPECT_EQ(SoundPlayLog::GetPlays().size(), 2u);
    EXPECT_EQ(SoundPlayLog::GetVoicesStarted(), before + 1);
    Advance(24576);
    const SoundWriter::Signal out = ReadOutput();
    ExpectChannel(out, 0, 0, Scaled(tone, 0.5f));
    ExpectChannel(out, 1, 0, Scaled(tone, 0.5f));
    SoundPlayLog::Clear();
}
} // namespace

namespace
{
TEST_F(MixingTest, DestroyingAPlayingScriptClipStopsItsReader)
{
    g_ReaderPosition = 0;
    AudioClip::SetScriptPCMInvokers(ToneReader, ResetReader);
    AudioClip* streamed =
        static_cast<AudioClip*>(Nuvra::Object::Produce(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
    ASSERT_TRUE(streamed->InitUserClip("tone", 48000, 1, 48000, true));
    AudioSource* source = MakeSource(streamed);
    source->Play();
    Frame();
    Advance(2048);
    DestroySingleObject(streamed);
    const uint64_t read = g_ReaderPosition;
    Advance(4096); // the mixer never calls the reader of a clip that is gone
    EXPECT_EQ(g_ReaderPosition, read);
    EXPECT_FALSE(source->IsPlaying());
}
} // namespace
