// The mixer's sound graph on the WAV output: sources routed into mixer groups, mute and solo by
// routing into "MuteGroup", a send feeding a duck that lowers the music while the voice plays,
// snapshots reaching the group faders, and the effects that get no unit.
#include "tests/engine/modules/audio/AudioTestSupport.h"

#include "engine/modules/audio/AudioMixer.h"
#include "engine/modules/audio/mixer/AudioMixerRuntime.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "platform/kits/audio/AudioKit.h"
#include "tools/audio/MixerRecordWriter.h"

#include <cmath>
#include <string>

namespace
{
class MixerRuntimeTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio();
        ASSERT_NE(manager->GetFMODSystem(), nullptr);
    }

    template <class T> T* Make(const char* name)
    {
        T* object = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemAudio, kCreateObjectDefault));
        object->Reset();
        object->SetName(name);
        objects.push_back(object);
        return object;
    }

    AudioMixer* MakeMixer(const MixerConstantRecord& record)
    {
        AudioMixer* mixer = Make<AudioMixer>("Mix");
        const std::vector<uint8_t> bytes = MixerRecordWriter::WriteMixerFile("Mix", record);
        SerializedFile* file = new SerializedFile();
        if (file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "mixer", ResourceImageGroup(), 0,
                                 0, -1) == kSerializedFileOpened)
            file->ReadObject(1, 1, false, *mixer);
        file->Release();
        mixer->OnAfterLoad(kLoadModeFromFile);
        return mixer;
    }

    AudioMixerGroup* MakeGroup(AudioMixer* mixer, const GUID& guid)
    {
        AudioMixerGroup* group = Make<AudioMixerGroup>("group");
        group->m_AudioMixer = mixer->GetInstanceID();
        group->m_GroupID = guid;
        return group;
    }

    static std::string NameOf(FMOD::ChannelGroup* group)
    {
        char name[64] = {};
        if (group != nullptr)
            group->getName(name, sizeof name);
        return name;
    }

    // The RMS of channel 0 over [first, first + count).
    static double Rms(const SoundWriter::Signal& out, size_t first, size_t count)
    {
        double sum = 0.0;
        for (size_t i = first; i < first + count && i < out.Frames(); ++i)
            sum += double(out.samples[2 * i]) * out.samples[2 * i];
        return std::sqrt(sum / double(count));
    }
};

TEST_F(MixerRuntimeTest, MutedAndUnsoloedGroupsRouteIntoTheMuteGroup)
{
    struct Case
    {
        const char* name;
        bool muteMusic, soloMusic, soloVoice;
        const char* music;
        const char* voice;
    };
    const Case cases[] = {
        {"nothing", false, false, false, "Music", "Voice"},
        {"mute on music", true, false, false, "MuteGroup", "Voice"},
        {"solo on voice", false, false, true, "MuteGroup", "Voice"},
        {"mute on music, solo on music", true, true, false, "Music", "MuteGroup"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MixerConstantRecord record = MixerRecordWriter::MusicAndVoiceRecord();
        record.groups[1].mute = c.muteMusic;
        record.groups[1].solo = c.soloMusic;
        record.groups[2].solo = c.soloVoice;
        AudioMixer* mixer = MakeMixer(record);
        EXPECT_EQ(NameOf(mixer->GetGroupChannelGroup(MixerRecordWriter::MusicGroupGUID())), c.music);
        EXPECT_EQ(NameOf(mixer->GetGroupChannelGroup(MixerRecordWriter::VoiceGroupGUID())), c.voice);
        EXPECT_EQ(mixer->GetGroupChannelGroup(GUID{{9, 9, 9, 9}}), nullptr);
        // The master group plays into the device output.
        FMOD::ChannelGroup* parent = nullptr;
        mixer->GetRuntime()->groupChannelGroups[0]->getParentGroup(&parent);
        EXPECT_EQ(parent, manager->GetChannelGroup_FX_UseVolume());
        mixer->ReleaseRuntime();
    }
}

TEST_F(MixerRuntimeTest, ADuckOnTheMusicLowersItWhileTheVoicePlays)
{
    MixerConstantRecord record = MixerRecordWriter::MusicAndVoiceRecord();
    // The voice reaches the duck through the send only: its own fader is at silence.
    for (MixerSnapshotRecord& snapshot : record.snapshots)
        snapshot.values[2] = -80.0f;
    AudioMixer* mixer = MakeMixer(record);
    MakeListener();
    const SoundWriter::Signal music = SoundWriter::Sine(500.0f, 0.25f, 96000, 48000);
    const SoundWriter::Signal voice = SoundWriter::Sine(300.0f, 1.0f, 96000, 48000);
    AudioSource* musicSource = MakeSource(MakeClip(WriteBankFile({{music, SoundWriter::Payload::Float}}), 0, music));
    AudioSource* voiceSource = MakeSource(MakeClip(WriteBankFile({{voice, SoundWriter::Payload::Float}}), 0, voice));
    musicSource->m_OutputAudioMixerGroup = MakeGroup(mixer, MixerRecordWriter::MusicGroupGUID())->GetInstanceID();
    voiceSource->m_OutputAudioMixerGroup = MakeGroup(mixer, MixerRecordWriter::VoiceGroupGUID())->GetInstanceID();
    musicSource->Play();
    Frame();
    Advance(24000);
    voiceSource->Play();
    Frame();
    Advance(24000);
    const SoundWriter::Signal out = ReadOutput();
    const double before = Rms(out, 4800, 14400);
    const double during = Rms(out, 28800, 14400);
    EXPECT_NEAR(before, 0.25 / std::sqrt(2.0), 0.01);
    // The detector follows the voice's instantaneous power (no attack or release), so the gain
    // swings with the voice's cycle; over a cycle the music loses between 6 and 15 dB.
    const double change = 20.0 * std::log10(during / before);
    EXPECT_LT(change, -6.0);
    EXPECT_GT(change, -15.0);
}

TEST_F(MixerRuntimeTest, AnEffectsWetLevelBlendsItWithItsDryPath)
{
    // A 1 kHz low-pass at the head of the music group (above its fader), its wet level exposed as
    // "LowPassWet": values 14 the wet level, 15 and 16 the cutoff and resonance.
    MixerConstantRecord record = MixerRecordWriter::MusicAndVoiceRecord();
    MixerEffectRecord lowPass;
    lowPass.type = 3;
    lowPass.groupConstantIndex = 1;
    lowPass.wetMixLevelIndex = 14;
    lowPass.parameterIndices = {15, 16};
    record.effects.push_back(lowPass);
    record.effectGUIDs.push_back(GUID{{0x1000u, 0, 0, 4}});
    for (MixerSnapshotRecord& snapshot : record.snapshots)
        snapshot.values.insert(snapshot.values.end(), {0.0f, 1000.0f, 1.0f});
    record.exposedParameterNames.push_back(MixerNameHash("LowPassWet"));
    record.exposedParameterIndices.push_back(14);
    AudioMixer* mixer = MakeMixer(record);
    ASSERT_TRUE(mixer->EnsureRuntime());
    const MixerEffectState& state = mixer->GetRuntime()->effectStates[3];
    ASSERT_NE(state.wetConnection, nullptr);
    ASSERT_NE(state.dryConnection, nullptr);
    // Ducks, sends and faders without a wet level keep a single path.
    EXPECT_EQ(mixer->GetRuntime()->effectStates[0].dryConnection, nullptr);
    EXPECT_EQ(mixer->GetRuntime()->effectStates[1].dryConnection, nullptr);

    MakeListener();
    const SoundWriter::Signal tone = SoundWriter::Sine(5000.0f, 0.25f, 5 * 24000, 48000);
    AudioSource* source = MakeSource(MakeClip(WriteBankFile({{tone, SoundWriter::Payload::Float}}), 0, tone));
    source->m_OutputAudioMixerGroup = MakeGroup(mixer, MixerRecordWriter::MusicGroupGUID())->GetInstanceID();
    source->Play();
    struct Case
    {
        float wetDecibels;
        double low, high; // of the dry tone's level
    };
    // All wet: the filter's response at 5 kHz; half: half the tone around the filter plus half
    // of the damped one (its phase decides the sign); silent wet: the effect is bypassed and the
    // whole tone goes around it.
    const Case cases[] = {{0.0f, 0.025, 0.055}, {-6.0206f, 0.45, 0.56}, {-80.0f, 0.99, 1.01}, {0.0f, 0.025, 0.055}};
    const double dry = 0.25 / std::sqrt(2.0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.wetDecibels);
        ASSERT_TRUE(mixer->SetExposedParameter("LowPassWet", c.wetDecibels));
        Frame();
        Advance(24000);
        const SoundWriter::Signal out = ReadOutput();
        ASSERT_GE(out.Frames(), 20000u);
        // The last 14400 frames of the segment, after the filter and the levels settled.
        const double level = Rms(out, out.Frames() - 14400, 14400) / dry;
        EXPECT_GT(level, c.low);
        EXPECT_LT(level, c.high);
    }
    float mix = -1.0f;
    ASSERT_EQ(state.dryConnection->getMix(&mix), FMOD_OK);
    EXPECT_FLOAT_EQ(mix, 0.0f);
}

TEST_F(MixerRuntimeTest, ASnapshotTransitionReachesTheFaders)
{
    AudioMixer* mixer = MakeMixer(MixerRecordWriter::MusicAndVoiceRecord());
    ASSERT_TRUE(mixer->EnsureRuntime());
    AudioMixerRuntime& runtime = *mixer->GetRuntime();
    // Music's gain is its embedded fader's; it has no group fader of its own.
    EXPECT_EQ(runtime.groupFaderUnits[1], nullptr);
    EXPECT_NE(runtime.groupFaderUnits[2], nullptr);
    EXPECT_EQ(runtime.effectFaderStates[1].targetGain, 1.0f);
    AudioMixerSnapshot* quiet = Make<AudioMixerSnapshot>("Quiet");
    mixer->TransitionToSnapshot(quiet);
    mixer->Update(0.0f);
    EXPECT_FLOAT_EQ(runtime.effectFaderStates[1].targetGain, DecibelToGain(-20.0f));
    EXPECT_TRUE(mixer->SetExposedParameter("MusicVolume", -6.0f));
    mixer->Update(0.1f);
    EXPECT_FLOAT_EQ(runtime.effectFaderStates[1].targetGain, DecibelToGain(-6.0f));
    EXPECT_TRUE(mixer->ClearExposedParameter("MusicVolume"));
    mixer->Update(0.1f);
    EXPECT_FLOAT_EQ(runtime.effectFaderStates[1].targetGain, DecibelToGain(-20.0f));
    LogCapture log;
    EXPECT_FALSE(mixer->SetExposedParameter("Nothing", 1.0f));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, "Exposed name does not exist: Nothing");
}

TEST_F(MixerRuntimeTest, EffectsThatGetNoUnit)
{
    MixerConstantRecord record = MixerRecordWriter::MusicAndVoiceRecord();
    // A send without a target, and a plug-in nobody registered.
    record.effects[1].sendTargetEffectIndex = kMixerNoIndex;
    record.effects[2].type = 1000;
    record.pluginEffectNameBuffer = {'E', 'c', 'h', 'o', ' ', 'X', '\0'};
    AudioMixer* mixer = MakeMixer(record);
    LogCapture log;
    ASSERT_TRUE(mixer->EnsureRuntime());
    EXPECT_EQ(mixer->GetRuntime()->effectStates[1].unit, nullptr);
    EXPECT_EQ(mixer->GetRuntime()->effectStates[2].unit, nullptr);
    EXPECT_NE(mixer->GetRuntime()->effectStates[0].unit, nullptr);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text.rfind("Audio effect Echo X could not be found.", 0), 0u);
}

TEST_F(MixerRuntimeTest, TheFrameUpdateBuildsOnlyListedMixers)
{
    AudioMixer* listed = MakeMixer(MixerRecordWriter::MusicAndVoiceRecord());
    AudioMixer* unlisted = MakeMixer(MixerRecordWriter::MusicAndVoiceRecord());
    manager->RemoveAudioMixer(unlisted);
    EXPECT_TRUE(manager->IsInMixerList(listed));
    EXPECT_FALSE(manager->IsInMixerList(unlisted));
    // Loading again does not list a mixer twice.
    listed->OnAfterLoad(kLoadModeFromFile);
    manager->RemoveAudioMixer(listed);
    EXPECT_FALSE(manager->IsInMixerList(listed));
    listed->OnAfterLoad(kLoadModeFromFile);
    Frame();
    EXPECT_NE(listed->GetRuntime(), nullptr);
    EXPECT_EQ(unlisted->GetRuntime(), nullptr);
    // A destroyed mixer leaves the list.
    listed->CleanupBeforeDestroy();
    EXPECT_FALSE(manager->IsInMixerList(listed));
    EXPECT_EQ(listed->GetConstant(), nullptr);
}

TEST_F(MixerRuntimeTest, TheRoutingPassMovesPlayingSourcesIntoTheirGroups)
{
    // The music group is muted: a source routed into it is silent.
    MixerConstantRecord record = MixerRecordWriter::MusicAndVoiceRecord();
    record.groups[1].mute = true;
    AudioMixer* mixer = MakeMixer(record);
    MakeListener();
    const SoundWriter::Signal music = SoundWriter::Sine(500.0f, 0.25f, 96000, 48000);
    AudioSource* source = MakeSource(MakeClip(WriteBankFile({{music, SoundWriter::Payload::Float}}), 0, music));
    source->Play();
    Frame();
    Advance(9600);
    // The output field changes under a playing source; only the pass re-applies it.
    source->m_OutputAudioMixerGroup = MakeGroup(mixer, MixerRecordWriter::MusicGroupGUID())->GetInstanceID();
    manager->MixerSettingsChanged();
    Advance(9600);
    const SoundWriter::Signal out = ReadOutput();
    EXPECT_NEAR(Rms(out, 2400, 4800), 0.25 / std::sqrt(2.0), 0.01);
    EXPECT_LT(Rms(out, 12000, 4800), 1e-4);
}

TEST_F(MixerRuntimeTest, AQuietMixerSuspendsAndAPlayingSourceWakesItsOutputChain)
{
    AudioMixer* outer = MakeMixer(MixerRecordWriter::MusicAndVoiceRecord());
    AudioMixer* inner = MakeMixer(MixerRecordWriter::MusicAndVoiceRecord());
    inner->m_OutputGroup = MakeGroup(outer, MixerRecordWriter::MusicGroupGUID())->GetInstanceID();
    AudioMixer* awake = MakeMixer(MixerRecordWriter::MusicAndVoiceRecord());
    awake->m_EnableSuspend = false;
    for (AudioMixer* mixer : {outer, inner, awake})
        ASSERT_TRUE(mixer->EnsureRuntime());
    // Built with nothing playing, a mixer that may suspend does so at once.
    EXPECT_TRUE(IsMixerSuspended(*outer->GetRuntime()));
    EXPECT_TRUE(IsMixerSuspended(*inner->GetRuntime()));
    EXPECT_FALSE(IsMixerSuspended(*awake->GetRuntime()));

    MakeListener();
    const SoundWriter::Signal music = SoundWriter::Sine(500.0f, 0.25f, 12000, 48000);
    AudioSource* source = MakeSource(MakeClip(WriteBankFile({{music, SoundWriter::Payload::Float}}), 0, music));
    source->m_OutputAudioMixerGroup = MakeGroup(inner, MixerRecordWriter::MusicGroupGUID())->GetInstanceID();
    source->Play();
    EXPECT_FALSE(IsMixerSuspended(*inner->GetRuntime()));
    EXPECT_FALSE(IsMixerSuspended(*outer->GetRuntime()));
    Frame();
    Advance(9600);
    EXPECT_NEAR(Rms(ReadOutput(), 2400, 4800), 0.25 / std::sqrt(2.0), 0.01);
    EXPECT_FALSE(IsMixerSuspended(*outer->GetRuntime()));
    // The clip ends after a quarter of a second; a second of quiet later both suspend.
    Frame(24000);
    EXPECT_FALSE(IsMixerSuspended(*inner->GetRuntime()));
    for (int i = 0; i < 12; ++i)
        Frame(4800);
    EXPECT_TRUE(IsMixerSuspended(*inner->GetRuntime()));
    EXPECT_TRUE(IsMixerSuspended(*outer->GetRuntime()));
    EXPECT_FALSE(IsMixerSuspended(*awake->GetRuntime()));
}

TEST_F(MixerRuntimeTest, AGroupPitchChangesTheRateOfItsSources)
{
    MixerConstantRecord record = MixerRecordWriter::MusicAndVoiceRecord();
    for (MixerSnapshotRecord& snapshot : record.snapshots)
        snapshot.values[4] = 2.0f; // the music group's pitch
    AudioMixer* mixer = MakeMixer(record);
    MakeListener();
    const SoundWriter::Signal music = SoundWriter::Sine(500.0f, 0.25f, 96000, 48000);
    AudioSource* source = MakeSource(MakeClip(WriteBankFile({{music, SoundWriter::Payload::Float}}), 0, music));
    source->m_OutputAudioMixerGroup = MakeGroup(mixer, MixerRecordWriter::MusicGroupGUID())->GetInstanceID();
    source->Play();
    Frame();
    Advance(9600);
    const SoundWriter::Signal out = ReadOutput();
    // A 500 Hz tone at twice the rate crosses zero 200 times in a tenth of a second.
    int crossings = 0;
    for (size_t i = 2401; i < 2400 + 4800; ++i)
        crossings += (out.samples[2 * i - 2] < 0.0f) != (out.samples[2 * i] < 0.0f) ? 1 : 0;
    EXPECT_NEAR(crossings, 200, 3);
}

TEST_F(MixerRuntimeTest, AMixerWithoutAConstantIsNotInitialized)
{
    AudioMixer* mixer = Make<AudioMixer>("Empty");
    LogCapture log;
    mixer->Update(0.1f);
    EXPECT_EQ(mixer->GetGroupChannelGroup(MixerRecordWriter::MusicGroupGUID()), nullptr);
    ASSERT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(log.Messages()[0].text, "Mixer is not initialized");
}
} // namespace
