// Clips, the sound manager and channels: the load-type choice, extensions, modes, loop points of
// compression format 7, shared sounds, parameter clamps, parameters buffered on a channel whose
// sound is still loading and applied on the frame it starts, and damaged banks.
#include "engine/serialize/DataFileFailures.h"
#include "tests/engine/modules/audio/AudioTestSupport.h"

#include "tests/engine/scripting/LogCapture.h"

#include <unistd.h>

namespace
{
// The requested load type is a wish that length, channels and compression can change. In this
// table 0 stands for decompressing on load, 1 for a sample kept compressed and 2 for streaming,
// and the last number is what comes out. A request for 0 is kept in both rows that have it, even
// with six compressed channels.
TEST(AudioClipTables, LoadTypeChoice)
{
    struct Case
    {
        int loadType, channels;
        float length;
        int compression, expected;
    };
    const Case cases[] = {
        {2, 2, 0.4f, 0, 1}, // short stereo stream: kept as a compressed sample
        {2, 2, 0.5f, 0, 2}, // 0.5 s streams
        {2, 1, 0.1f, 1, 1},
        {1, 6, 3.0f, 1, 2}, // compressed multichannel streams
        {1, 6, 3.0f, 0, 1},
        {0, 6, 3.0f, 1, 0},
        {0, 2, 0.1f, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EffectiveLoadType(c.loadType, c.channels, c.length, c.compression), c.expected)
            << c.loadType << " " << c.channels << " " << c.length << " " << c.compression;
}

// The extension is matched without regard to case, and a dot counts just in the last part of the
// path: "dir.old/song" has none and gives 0. Having a type does not make a file supported: ".ogg"
// maps to 14 above, yet IsAudioTypeSupported answers false for it.
TEST(AudioClipTables, ExtensionToTypeAndBaseMode)
{
    const std::pair<const char*, int> cases[] = {
        {"http://h/a/song.ogg", 14}, {"song.MP3", 13}, {"x/y.mp2", 13}, {"a.wav", 20}, {"t.it", 10},
        {"t.xm", 21}, {"t.s3m", 17}, {"t.mod", 12}, {"song", 0}, {"dir.old/song", 0}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetAudioTypeFromExtension(c.first), c.second) << c.first;
    EXPECT_TRUE(IsAudioTypeSupported("a.wav"));
    EXPECT_FALSE(IsAudioTypeSupported("a.ogg"));
    EXPECT_FALSE(IsAudioTypeSupported("a.txt"));
    for (int format : {4, 5, 8})
        EXPECT_EQ(BaseModeForCompressionFormat(format), 0x32u);
    for (int format : {0, 1, 6, 7})
        EXPECT_EQ(BaseModeForCompressionFormat(format), 0x52u);
}

class SoundTest : public AudioTest
{
protected:
    // The order in the bank matters, as tests pick a sound by its index: 0 is the tone as 16-bit
    // samples, 1 the clicks as floats and 2 the tone as Ogg. The tone has 9600 frames at 48000 Hz,
    // which is 0.2 s and therefore too short to stream unless a test changes the clip's length.
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio();
        tone = SoundWriter::Sine(440.0f, 0.5f, 9600, 48000);
        clicks = SoundWriter::Clicks(0.5f, 100, 4800, 22050, 2);
        bank = WriteBankFile({{tone, SoundWriter::Payload::PCM16},
                              {clicks, SoundWriter::Payload::Float},
                              {tone, SoundWriter::Payload::OggVorbis}});
    }

    SoundWriter::Signal tone, clicks;
    std::string bank;
};

TEST_F(SoundTest, ClipsReadEachPayloadKindOfTheBank)
{
    AudioClip* pcm = MakeClip(bank, 0, tone);
    AudioClip* floats = MakeClip(bank, 1, clicks);
    AudioClip* ogg = MakeClip(bank, 2, tone);
    for (AudioClip* clip : {pcm, floats, ogg})
        EXPECT_EQ(clip->GetLoadState(), SoundHandleAPI::kLoadLoaded);
    std::vector<float> data(size_t(clicks.samples.size()));
    ASSERT_TRUE(floats->GetData(data.data(), clicks.Frames(), 0));
    // Floats are stored as they are, so the comparison is exact. The 16-bit tone below may be off
    // by one step of 1/32768.
    EXPECT_EQ(data, clicks.samples);
    ASSERT_TRUE(pcm->GetData(data.data(), 100, 0));
    for (size_t i = 0; i < 100; ++i)
        EXPECT_NEAR(data[i], tone.samples[i], 1.0f / 32768.0f);
    // The Ogg payload decoded into memory reads back as 16-bit samples close to the signal.
    ASSERT_TRUE(ogg->GetData(data.data(), 2000, 0));
    float worst = 0.0f;
    for (size_t i = 0; i < 2000; ++i)
        worst = std::max(worst, std::fabs(data[i] - tone.samples[i]));
    // Ogg is lossy, so the worst of 2000 samples is measured. The limit is a tenth of the tone's
    // amplitude of 0.5: loose enough for the codec, tight enough to catch a shifted or wrong
    // signal.
    EXPECT_LT(worst, 0.05f);
}

TEST_F(SoundTest, CompressedOggRefusesSampleAccessAndStreamsRefuseToo)
{
    // Load type 1 keeps the Ogg data compressed in memory, so there are no plain samples to hand
    // out or overwrite. The same sub-sound was readable in the test above, where it was decoded on
    // load.
    AudioClip* compressed = MakeClip(bank, 2, tone, 1);
    ASSERT_EQ(compressed->GetLoadState(), SoundHandleAPI::kLoadLoaded);
    LogCapture log;
    // Filled with 7, a value no sample has, to show that a refused read leaves the caller's buffer
    // alone.
    std::vector<float> data(16, 7.0f);
    EXPECT_FALSE(compressed->GetData(data.data(), 16, 0));
    EXPECT_FALSE(compressed->SetData(data.data(), 16, 0));
    EXPECT_EQ(data[0], 7.0f);
    ASSERT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(log.Messages()[0].text, "Cannot get data on compressed samples. Changing the load type to DecompressOnLoad "
                                      "on the AudioClip will fix this.");
    AudioClip* streamed = MakeClip(bank, 0, tone, 2);
    // The choice goes by the length stored in the clip. With the real 0.2 s the request to stream
    // would be turned into a compressed sample, and the new length takes effect at the reload.
    streamed->m_Length = 1.0f; // long enough to stream
    ASSERT_TRUE(streamed->ReloadSound());
    EXPECT_FALSE(streamed->GetData(data.data(), 16, 0));
}

TEST_F(SoundTest, CompressionFormatSevenSetsLoopPointsFrom2112)
{
    // The stored length is shorter than the data, so the loop end lies inside it.
    AudioClip* clip = MakeClip(bank, 0, tone, 0, 7);
    // 0.1 s at 48000 Hz are 4800 frames, so the loop runs from 2112 to 6912, inside the 9600
    // frames of data. With the full length it would end at 11712, past the data.
    clip->m_Length = 0.1f;
    ASSERT_TRUE(clip->ReloadSound());
    FMOD::Sound* sound = clip->m_Sound.GetInstance()->m_Sound;
    unsigned start = 0, end = 0;
    sound->getLoopPoints(&start, FMOD_TIMEUNIT_PCM, &end, FMOD_TIMEUNIT_PCM);
    EXPECT_EQ(start, 2112u);
    EXPECT_EQ(end, 4800u + 2112u);
}

// Requests for the same resource, sub-sound and mode get one instance if they carry the shared
// flag, the fourth argument. Another sub-sound index or a cleared flag leads to an instance of its
// own.
TEST_F(SoundTest, SharedFlagLetsEqualRequestsShareOneInstance)
{
    SoundManager* sounds = manager->GetSoundManager();
    StreamedResource resource{bank, 0, 0};
    SoundHandle a = sounds->GetHandle(resource, 0, 0x52 | FMOD_CREATESAMPLE, 1, nullptr, false);
    SoundHandle b = sounds->GetHandle(resource, 0, 0x52 | FMOD_CREATESAMPLE, 1, nullptr, false);
    SoundHandle other = sounds->GetHandle(resource, 1, 0x52 | FMOD_CREATESAMPLE, 1, nullptr, false);
    SoundHandle unshared = sounds->GetHandle(resource, 0, 0x52 | FMOD_CREATESAMPLE, 0, nullptr, false);
    ASSERT_TRUE(a.IsValid());
    EXPECT_EQ(a.GetInstance(), b.GetInstance());
    EXPECT_NE(a.GetInstance(), other.GetInstance());
    EXPECT_NE(a.GetInstance(), unshared.GetInstance());
    // A shared sound refuses writes.
    LogCapture log;
    const float value = 0.0f;
    EXPECT_FALSE(a->SetData(&value, 1, 0));
    // Dropping the last handle disposes it; the next update frees it and the handles read null.
    SoundHandle::Instance* instance = unshared.GetInstance();
    unshared.Release();
    EXPECT_TRUE(instance->m_Disposed);
    Frame();
    EXPECT_EQ(sounds->m_DisposedVisited, 1);
}

// A stream has one read position, so two channels cannot play the same one. The first channel uses
// the clip's own sound. The second gets a sound opened for it, linked to the first through
// m_SiblingNext.
TEST_F(SoundTest, SecondPlayOfAStreamOpensASecondSound)
{
    AudioClip* streamed = MakeClip(bank, 0, tone, 2);
    streamed->m_Length = 1.0f;
    ASSERT_TRUE(streamed->ReloadSound());
    SoundHandle::Instance* first = streamed->m_Sound.GetInstance();
    ASSERT_NE(first, nullptr);
    SoundChannel one = streamed->CreateChannel(true, 0);
    SoundChannel two = streamed->CreateChannel(true, 0);
    ASSERT_TRUE(one.IsValid());
    ASSERT_TRUE(two.IsValid());
    EXPECT_EQ(one->GetSound().GetInstance(), first);
    EXPECT_NE(two->GetSound().GetInstance(), first);
    EXPECT_EQ(first->m_SiblingNext, two->GetSound().GetInstance());
}

TEST_F(SoundTest, ChannelClampsWhatItSends)
{
    AudioClip* clip = MakeClip(bank, 0, tone);
    SoundChannel channel = clip->CreateChannel(true, 0);
    ASSERT_TRUE(channel.IsValid());
    FMOD::Channel* kit = channel->GetFMODChannel();
    ASSERT_NE(kit, nullptr);
    float a = 0, b = 0;
    // Values are corrected before they reach the kit: a negative minimum becomes 0, and a maximum
    // below the minimum is raised to it, so 4 and 2 arrive as 4 and 4. Reading back from the kit's
    // channel shows what was really sent.
    channel->set3DMinMaxDistance(-3.0f, 5.0f);
    kit->get3DMinMaxDistance(&a, &b);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 5.0f);
    channel->set3DMinMaxDistance(4.0f, 2.0f);
    kit->get3DMinMaxDistance(&a, &b);
    EXPECT_EQ(b, 4.0f);
    channel->set3DPanLevel(1.5f);
    kit->get3DPanLevel(&a);
    EXPECT_EQ(a, 1.0f);
    channel->set3DSpread(400.0f);
    kit->get3DSpread(&a);
    EXPECT_EQ(a, 360.0f);
    channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_END, 1, 2);
    unsigned hi = 0, lo = 0;
    channel->getDelay(FMOD_DELAYTYPE_DSPCLOCK_END, &hi, &lo);
    EXPECT_EQ(hi, 1u);
    EXPECT_EQ(lo, 2u);
    // Stopping a playing channel ends it through the kit's callback: the channel reads null.
    channel->Stop();
    EXPECT_FALSE(channel.IsValid());
}

TEST_F(SoundTest, ParametersSetWhileLoadingApplyOnTheFrameTheSoundStarts)
{
    // The last argument loads the sound in the background, so it is still opening when the channel
    // is made.
    AudioClip* clip = MakeClip(bank, 0, tone, 0, 0, true);
    EXPECT_EQ(clip->GetLoadState(), SoundHandleAPI::kLoadOpening);
    SoundChannel channel = clip->CreateChannel(true, 0);
    ASSERT_TRUE(channel.IsValid());
    // There is no kit channel until the sound has loaded. The setters below therefore have nothing
    // to act on and store their values in the channel's buffer.
    EXPECT_EQ(channel->GetFMODChannel(), nullptr);
    channel->setMute(true);
    channel->SetLoop(true);
    channel->setPan(-0.5f);
    channel->set3DMinMaxDistance(-1.0f, 7.0f);
    channel->set3DPanLevel(1.5f);
    channel->set3DSpread(400.0f);
    channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, 0, 96000);
    channel->SetVolume(0.25f);
    // The channel was created paused, so this too is a buffered change, and it is what lets the
    // sound run as soon as it starts.
    channel->SetPaused(false);
    EXPECT_TRUE(channel->GetBuffer().somethingPending);
    // One frame finishes the loading, makes the kit channel and hands it the buffered values,
    // which are read back from the kit below.
    Frame();
    ASSERT_EQ(clip->GetLoadState(), SoundHandleAPI::kLoadLoaded);
    FMOD::Channel* kit = channel->GetFMODChannel();
    ASSERT_NE(kit, nullptr);
    bool flag = false;
    float value = 0, other = 0;
    kit->getMute(&flag);
    EXPECT_TRUE(flag);
    FMOD_MODE mode = 0;
    kit->getMode(&mode);
    EXPECT_NE(mode & FMOD_LOOP_NORMAL, 0u);
    kit->getPan(&value);
    EXPECT_EQ(value, -0.5f);
    kit->get3DMinMaxDistance(&value, &other);
    // The limits hold for buffered values as well: the minimum of -1 arrives as 0, the pan level
    // of 1.5 as 1 and the spread of 400 as 360.
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(other, 7.0f);
    kit->get3DPanLevel(&value);
    EXPECT_EQ(value, 1.0f);
    kit->get3DSpread(&value);
    EXPECT_EQ(value, 360.0f);
    unsigned hi = 9, lo = 0;
    kit->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &hi, &lo);
    EXPECT_EQ(lo, 96000u);
    kit->getVolume(&value);
    EXPECT_EQ(value, 0.25f);
    kit->getPaused(&flag);
    EXPECT_FALSE(flag);
    // The buffer must count as empty once it is applied, or a later frame could send old values
    // over newer ones.
    EXPECT_FALSE(channel->GetBuffer().somethingPending);
}

TEST_F(SoundTest, ChannelStoppedWhileLoadingNeverStarts)
{
    AudioClip* clip = MakeClip(bank, 0, tone, 0, 0, true);
    SoundHandle::Instance* instance = clip->m_Sound.GetInstance();
    SoundChannel channel = clip->CreateChannel(true, 0);
    // With no kit channel to stop yet, Stop leaves a mark, and the next frame acts on it. Without
    // the mark the sound would start once loaded although the caller had already stopped it.
    channel->Stop();
    EXPECT_TRUE(channel->IsStoppedWhilePending());
    Frame();
    // It was the only waiting channel: the sound is disposed with it.
    EXPECT_FALSE(channel.IsValid());
    EXPECT_FALSE(clip->m_Sound.IsValid());
    (void)instance;
}

TEST_F(SoundTest, DamagedBanksFailWithOneErrorNamingTheResource)
{
    std::vector<uint8_t> bytes = SoundWriter::WriteBank({{tone, SoundWriter::Payload::PCM16},
                                                         {clicks, SoundWriter::Payload::Float}});
    // Sub-sound 1's payload reaches past the end of the file.
    bytes[16 + 32 + 24] = 0xFF;
    bytes[16 + 32 + 25] = 0xFF;
    // The process id and the counter make the name unique, so test runs side by side do not
    // overwrite each other's banks.
    const std::string damaged = "audio_bank_" + std::to_string(getpid()) + "_" + std::to_string(fileCounter++) + ".bank";
    ASSERT_TRUE(SoundWriter::WriteFile(damaged, bytes));
    LogCapture log;
    AudioClip* good = MakeClip(damaged, 0, tone);
    EXPECT_EQ(good->GetLoadState(), SoundHandleAPI::kLoadLoaded);
    EXPECT_TRUE(log.Messages().empty());
    AudioClip* bad = MakeClip(damaged, 1, clicks);
    EXPECT_FALSE(bad->m_Sound.IsValid());
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Messages()[0].text.find(damaged), std::string::npos);
    // The bank is a failed data file of the run, kept for its end (the error above named it).
    bool kept = false;
    // The list covers the whole run and may hold failures of other tests, so it is searched. The
    // name is compared from the end because the recorded path may have a directory in front, and
    // the size test keeps the subtraction from wrapping below zero.
    for (const auto& failure : GetDataFileFailures())
        kept |= failure.first.size() >= damaged.size() &&
                failure.first.compare(failure.first.size() - damaged.size(), damaged.size(), damaged) == 0 &&
                failure.second == "it holds no sound the audio kit reads (Unsupported file or audio format.)";
    EXPECT_TRUE(kept);
    // A sub-sound the table does not hold, and a bank cut inside its table.
    EXPECT_FALSE(MakeClip(damaged, 5, clicks)->m_Sound.IsValid());
    // 40 bytes end 24 bytes into the first entry, which would need 48. Not even sub-sound 0 can be
    // read then.
    bytes.resize(40);
    ASSERT_TRUE(SoundWriter::WriteFile(damaged, bytes));
    EXPECT_FALSE(MakeClip(damaged, 0, tone)->m_Sound.IsValid());

    // In the background the failure shows as load state 4 before the sound is dropped.
    bytes = SoundWriter::WriteBank({{tone, SoundWriter::Payload::PCM16}});
    bytes[16 + 4] = 99; // channels out of range
    ASSERT_TRUE(SoundWriter::WriteFile(damaged, bytes));
    AudioClip* background = MakeClip(damaged, 0, tone, 0, 0, true);
    SoundHandle::Instance* instance = background->m_Sound.GetInstance();
    ASSERT_NE(instance, nullptr);
    // The kit is updated directly and not through Frame, as a whole frame would also drop the
    // failed sound. This way the instance is still there to show its state.
    manager->GetFMODSystem()->update();
    instance->UpdateLoadState();
    EXPECT_EQ(instance->m_LoadState, SoundHandleAPI::kLoadFailed);
}
} // namespace
