// The audio manager: disabled audio, the no-sound fallback, speaker modes, settings clamps, a
// restart on changed settings with one notification, pause accounting; sources and listeners:
// play, pause, resume, restart, an inactive object, two listeners, the fixed-step velocity; the
// settings of sources and their rolloff; microphone recording.
#include "tests/engine/modules/audio/AudioTestSupport.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "platform/kits/audio/AudioKitHost.h"
#include "tests/engine/scripting/LogCapture.h"

#include <cmath>

namespace
{
// The accessors must answer null or 0 when there is no system behind them, and Play and a frame
// update must get through without one.
TEST_F(AudioTest, DisabledAudioNeverStartsTheKit)
{
    manager->m_DisableAudio = true;
    StartAudio();
    EXPECT_EQ(manager->GetFMODSystem(), nullptr);
    EXPECT_EQ(manager->GetSoundManager(), nullptr);
    EXPECT_EQ(manager->GetDSPClock(), 0u);
    AudioSource* source = MakeSource(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    Frame();
}

TEST_F(AudioTest, NoOutputDriverRunsOnNoSoundWithoutAnError)
{
    AudioKitHost::OutputSettings settings; // no driver
    AudioKitHost::SetOutputSettings(settings);
    LogCapture log;
    manager->OnAfterLoad(0);
    ASSERT_NE(manager->GetFMODSystem(), nullptr);
    EXPECT_NE(manager->GetSoundManager(), nullptr);
    EXPECT_TRUE(log.Messages().empty());
    // Seeded with a value other than the expected one, so a getOutput that fails without writing
    // cannot pass the test.
    FMOD_OUTPUTTYPE output = FMOD_OUTPUTTYPE_AUTODETECT;
    manager->GetFMODSystem()->getOutput(&output);
    EXPECT_EQ(output, FMOD_OUTPUTTYPE_NOSOUND);
}

TEST_F(AudioTest, SpeakerModeFollowsALowerDriverExceptSeven)
{
    struct Case
    {
        int setting, driver, active;
    };
    // Setting 6 on a driver of mode 2 drops to 2, while 7 stays 7 on the same driver. A higher
    // driver mode does not raise a lower setting: 2 on 6 stays 2, and 1 on 2 stays 1.
    for (const Case& c : {Case{6, 2, 2}, Case{7, 2, 7}, Case{2, 6, 2}, Case{1, 2, 1}})
    {
        AudioKitHost::OutputSettings settings;
        settings.driverCount = 1;
        settings.driverSpeakerMode = c.driver;
        AudioKitHost::SetOutputSettings(settings);
        manager->m_DefaultSpeakerMode = c.setting;
        // The system is closed and opened again for each case, so that the new driver and setting
        // are taken up at creation.
        manager->CloseFMOD();
        ASSERT_TRUE(manager->InitFMOD());
        FMOD_SPEAKERMODE mode = FMOD_SPEAKERMODE_RAW;
        manager->GetFMODSystem()->getSpeakerMode(&mode);
        EXPECT_EQ(int(mode), c.active) << c.setting << " on " << c.driver;
    }
}

TEST_F(AudioTest, SettingsAreClampedByTheConsistencyCheck)
{
    // Written straight into the fields, so nothing is clamped before CheckConsistency. Volume,
    // sample rate, buffer size and real voices lie above their upper bounds, the other three below
    // their lower ones.
    manager->m_Volume = 2.0f;
    manager->m_RolloffScale = -1.0f;
    manager->m_DefaultSpeakerMode = 0;
    manager->m_SampleRate = 200000;
    manager->m_DSPBufferSize = 9000;
    manager->m_VirtualVoiceCount = 0;
    manager->m_RealVoiceCount = 300;
    manager->CheckConsistency();
    EXPECT_EQ(manager->m_Volume, 1.0f);
    EXPECT_EQ(manager->m_RolloffScale, 0.0f);
    EXPECT_EQ(manager->m_DefaultSpeakerMode, 1);
    EXPECT_EQ(manager->m_SampleRate, 96000);
    EXPECT_EQ(manager->m_DSPBufferSize, 8192);
    EXPECT_EQ(manager->m_VirtualVoiceCount, 1);
    EXPECT_EQ(manager->m_RealVoiceCount, 255);
}

// A global because the invoker is a plain function pointer that carries no context. Both handlers
// count in it, so each test sets it to 0 first.
int g_Notifications = 0;
// Starts as true, so reading false afterwards shows that the handler ran and was passed false.
bool g_LastDeviceChanged = true;
void CountNotification(bool deviceWasChanged)
{
    ++g_Notifications;
    g_LastDeviceChanged = deviceWasChanged;
}

// A handler that changes the configuration again from inside the notification.
void ReconfigureAgain(bool)
{
    // Counts, clears the pending mark and runs the notification again from within itself. Nothing
    // here ends the recursion; that is left to the manager's own limit.
    ++g_Notifications;
    GetAudioManager().SetNotificationPending(false);
    GetAudioManager().RunConfigurationChangedNotification();
}

TEST_F(AudioTest, ChangedSettingsRestartTheKitAndNotifyOnce)
{
    StartAudio();
    g_Notifications = 0;
    // The installed invoker is saved and put back before the checks, so a failed check cannot
    // leave the test's handler in place for later tests.
    auto* const scripts = AudioManager::GetConfigurationChangedInvoker();
    AudioManager::SetConfigurationChangedInvoker(&CountNotification);
    // The kit is already running here, so loading again with another buffer size has to restart
    // it. The length is then read from the new system, and the final advance shows that this
    // system mixes.
    manager->m_DSPBufferSize = 512;
    manager->OnAfterLoad(0);
    AudioManager::SetConfigurationChangedInvoker(scripts);
    EXPECT_EQ(g_Notifications, 1);
    EXPECT_FALSE(g_LastDeviceChanged);
    unsigned length = 0;
    manager->GetFMODSystem()->getDSPBufferSize(&length, nullptr);
    EXPECT_EQ(length, 512u);
    EXPECT_EQ(Advance(1024), 1024u);
}

TEST_F(AudioTest, NestedConfigurationChangesStopAfterTwo)
{
    StartAudio();
    g_Notifications = 0;
    auto* const scripts = AudioManager::GetConfigurationChangedInvoker();
    AudioManager::SetConfigurationChangedInvoker(&ReconfigureAgain);
    LogCapture log;
    manager->SetNotificationPending(false);
    // The handler runs once from here and once from its own nested call. The third attempt is
    // refused with the one logged message, which leaves the count at 2.
    manager->RunConfigurationChangedNotification();
    AudioManager::SetConfigurationChangedInvoker(scripts);
    EXPECT_EQ(g_Notifications, 2);
    ASSERT_EQ(log.Messages().size(), 1u);
    // `rfind` with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(log.Messages()[0].text.rfind("It appears that OnAudioConfigurationChanged is being called recursively", 0),
              0u);
}

TEST_F(AudioTest, PausedTicksAccumulateWhileTheKitRuns)
{
    // A pause before the kit runs adds nothing, as there is no clock to measure it by.
    manager->SetPause(true);
    manager->SetPause(false);
    EXPECT_EQ(manager->GetAccumulatedPauseTicks(), 0u);
    StartAudio();
    Advance(1024);
    manager->SetPause(true);
    Advance(2048);
    // The listener pause overlaps the first one, so the paused stretch goes on unbroken: 2048 +
    // 1024 = 3072 ticks. The 1024 frames before the pause are not counted, and the overlap is not
    // counted twice.
    manager->SetListenerPause(true);
    manager->SetPause(false); // still paused for the listener
    Advance(1024);
    manager->SetListenerPause(false);
    EXPECT_EQ(manager->GetAccumulatedPauseTicks(), 3072u);
    EXPECT_TRUE(manager->IsPausedFor(false) == false);
    // With only the listener pause on, the answer depends on the argument: true exempts the asker
    // from the listener's pause, false does not.
    manager->SetListenerPause(true);
    EXPECT_TRUE(manager->IsPausedFor(false));
    EXPECT_FALSE(manager->IsPausedFor(true));
}

// Starts the audio and makes one clip of a 440 Hz tone, 48000 frames long, so positions in the
// tests below can be compared as exact frame numbers.
class SourceTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio();
        tone = SoundWriter::Sine(440.0f, 0.5f, 48000, 48000);
        clip = MakeClip(WriteBankFile({{tone, SoundWriter::Payload::Float}}), 0, tone);
    }
    unsigned Position(AudioSource* source)
    {
        unsigned position = 0;
        // Goes straight to the kit's channel, so the source must hold a valid one: call it after
        // Play and a frame update, not after Stop.
        source->m_Channel->GetFMODChannel()->getPosition(&position, FMOD_TIMEUNIT_PCM);
        return position;
    }

    SoundWriter::Signal tone;
    AudioClip* clip = nullptr;
};

TEST_F(SourceTest, PlayPauseResumeAndRestart)
{
    AudioSource* source = MakeSource(clip);
    source->Play();
    EXPECT_TRUE(source->IsPlaying()); // before the next audio update
    // This update sets the sound going without moving it, which is why the position after the next
    // 4096 frames is exactly 4096.
    Frame();
    Frame(4096);
    EXPECT_EQ(Position(source), 4096u);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // Output runs on during the pause but the position must not: it stays at 4096, and resuming
    // for 1024 frames gives 5120.
    Frame(4096);
    EXPECT_EQ(Position(source), 4096u);
    source->Play(); // paused: resumes where it was
    Frame(1024);
    EXPECT_EQ(Position(source), 5120u);
    EXPECT_TRUE(source->IsPlaying());
    source->Play(); // playing: starts again from the beginning, on a new channel
    EXPECT_TRUE(source->m_Channel.IsValid());
    Frame();
    Frame(1024);
    // A resume would have given 5120 + 1024 = 6144; 1024 shows that the sound began again from 0.
    EXPECT_EQ(Position(source), 1024u);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Stopping also takes the source off the manager's list, so later updates no longer visit it.
    EXPECT_FALSE(manager->IsInSourceList(source));
}

TEST_F(SourceTest, PlayOnAnInactiveObjectWarnsAndStaysSilent)
{
    AudioSource* source = MakeSource(clip);
    source->GetGameObject().SetActive(false);
    LogCapture log;
    source->Play();
    // Asserted first because the lines below index into the messages.
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, "Can not play a disabled audio source");
    EXPECT_EQ(log.Messages()[0].mode, 512);
    EXPECT_EQ(log.Messages()[0].instanceID, source->GetInstanceID());
    EXPECT_FALSE(source->IsPlaying());
    // Two thousand frames are run after the refused Play, so a sound that was merely queued would
    // show up in the output.
    Frame(2048);
    const SoundWriter::Signal out = ReadOutput();
    ExpectChannel(out, 0, 0, std::vector<float>(2048, 0.0f));
}

TEST_F(SourceTest, PitchRulesAndTheSourceChannelEndingByItself)
{
    AudioSource* source = MakeSource(clip);
    LogCapture log;
    // Neither value is stored; the pitch stays at 1.
    source->SetPitch(INFINITY);
    source->SetPitch(NAN);
    EXPECT_EQ(source->GetPitch(), 1.0f);
    // With compression format 1 the load type decides: a negative pitch is refused at load type 1
    // and accepted at 0.
    clip->m_CompressionFormat = 1;
    clip->m_LoadType = 1;
    source->SetPitch(-1.0f);
    EXPECT_EQ(source->GetPitch(), 1.0f);
    clip->m_LoadType = 0;
    source->SetPitch(-1.0f);
    EXPECT_EQ(source->GetPitch(), -1.0f);
    // One message for each refused call: infinity, NaN and the first -1. The accepted -1 adds
    // none.
    EXPECT_EQ(log.Messages().size(), 3u);
    source->SetPitch(1.0f);
    source->Play();
    Frame();
    // Runs 1024 frames past the clip's 48000. The update after it lets the source drop the channel
    // that has ended.
    Frame(48000 + 1024);
    Frame();
    EXPECT_FALSE(source->m_Channel.IsValid());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SourceTest, TheListenerEnabledLastIsTheActiveOne)
{
    AudioListener* first = MakeListener(1.0f, 0.0f, 0.0f);
    AudioListener* second = MakeListener(0.0f, 0.0f, 3.0f);
    EXPECT_EQ(manager->GetActiveAudioListener(), second);
    AudioSource* source = MakeSource(clip, 0.0f, 0.0f, 5.0f);
    source->Play();
    Frame();
    // From z = 5 to the second listener at z = 3 is 2.
    EXPECT_FLOAT_EQ(source->m_LastDistance.load(), 2.0f);
    second->SetEnabled(false);
    EXPECT_EQ(manager->GetActiveAudioListener(), first);
    // The distance is refreshed by the update, not by the change of listener. From (1, 0, 0) to
    // (0, 0, 5) it is sqrt(1 + 25).
    Frame();
    EXPECT_FLOAT_EQ(source->m_LastDistance.load(), std::sqrt(26.0f));
}

TEST_F(SourceTest, ListenerUnderABodyUpdatesInTheFixedStepOnly)
{
    // The list of component names ends with a null pointer.
    const char* names[] = {"Transform", "Rigidbody", nullptr};
    Nuvra::GameObject* body = CreateGameObject("body", names);
    objects.insert(objects.begin(), body);
    AudioListener* listener = MakeListener();
    // The listener has no body of its own; being under one in the hierarchy is what puts it into
    // the fixed step.
    listener->GetGameObject().GetTransform().SetParent(&body->GetTransform());
    AudioListener* free = MakeListener();
    (void)free;
    Frame();
    manager->FixedUpdate();
    EXPECT_EQ(listener->GetVelocityUpdateMode(), 1);
    EXPECT_EQ(free->GetVelocityUpdateMode(), 2);
    // A frame update leaves it; the fixed step takes the displacement per step.
    body->GetTransform().SetPosition(Vector3f(0.5f, 0.0f, 0.0f));
    Frame();
    // The body has moved to 0.5, yet the listener still holds 0 until the fixed step runs.
    EXPECT_EQ(listener->GetLastPosition().x, 0.0f);
    manager->FixedUpdate();
    EXPECT_EQ(listener->GetLastPosition().x, 0.5f);
}

TEST(AudioSourceSettings, RolloffModes)
{
    struct Case
    {
        int mode;
        float min, max, distance, expected;
    };
    // Mode 0 is min / distance, so 1 / 4 = 0.25, and 1 inside the minimum. Mode 1 falls linearly,
    // so 5 of 10 gives 0.5, and equal ends give 1 where the slope would divide by zero. Mode 2
    // uses the curve, with 1 for a maximum of 0. An unknown mode such as 7 does not attenuate.
    const Case cases[] = {
        {0, 1, 500, 4, 0.25f}, {0, 1, 500, 0, 1.0f}, {0, 2, 500, 1, 1.0f}, {1, 0, 10, 5, 0.5f},
        {1, 3, 3, 100, 1.0f},  {2, 0, 0, 7, 1.0f},   {2, 0, 10, 5, 0.5f},  {7, 1, 10, 5, 1.0f},
    };
    for (const Case& c : cases)
    {
        AudioSource source(kMemAudio, kCreateObjectDefault);
        source.Reset();
        source.m_RolloffMode = c.mode;
        source.m_MinDistance = c.min;
        source.m_MaxDistance = c.max;
        EXPECT_NEAR(source.GetRolloffAttenuation(c.distance), c.expected, 1e-4f)
            << c.mode << " " << c.min << " " << c.max << " " << c.distance;
    }
    // Up to 1 the send is 2000 * log10(level), so 0.5 gives -602, with -10000 as the floor for 0.
    // Above 1 the scale is steeper: the same formula would give only about 83 for 1.1.
    EXPECT_EQ(AudioSource::ReverbSendMillibels(1.1f), 1000);
    EXPECT_EQ(AudioSource::ReverbSendMillibels(0.5f), -602);
    EXPECT_EQ(AudioSource::ReverbSendMillibels(0.0f), -10000);
}

TEST(AudioSourceSettings, ConsistencyClamps)
{
    AudioSource source(kMemAudio, kCreateObjectDefault);
    source.m_Priority = 300;
    source.m_DopplerLevel = -1.0f;
    source.m_MinDistance = 5.0f;
    source.m_MaxDistance = 2.0f;
    source.m_Volume = 3.0f;
    source.m_Pitch = -9.0f;
    source.CheckConsistency();
    EXPECT_EQ(source.m_Priority, 256);
    EXPECT_EQ(source.m_DopplerLevel, 0.0f);
    // The maximum is pushed just above the minimum. Floats near 5 lie about 4.8e-7 apart, so the
    // small addition survives rounding and the range is never empty.
    EXPECT_EQ(source.m_MaxDistance, 5.0f + 9.9999997e-07f);
    EXPECT_EQ(source.m_Volume, 1.0f);
    EXPECT_EQ(source.m_Pitch, -3.0f);
    EXPECT_EQ(source.m_RolloffCustomCurve.GetKeyCount(), 2);
    // Constructed sources play 3D; reset ones 2D.
    EXPECT_EQ(source.GetSpatialBlend(0.0f), 1.0f);
    source.Reset();
    EXPECT_EQ(source.GetSpatialBlend(0.0f), 0.0f);
    EXPECT_EQ(source.GetReverbZoneMix(0.0f), 1.0f);
    // The bypass flag wins over the stored mix, which was 1 a moment ago.
    source.m_BypassReverbZones = true;
    EXPECT_EQ(source.GetReverbZoneMix(0.0f), 0.0f);
}

// Microphone recording over a record driver of the test: a 1 kHz sine.
void GenerateSine(uint64_t first, uint32_t frames, int rate, int channels, float* out, void*)
{
    // `first` counts frames from the start of the recording, so the phase carries on from one call
    // to the next. Every channel gets the same value.
    for (uint32_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out[size_t(i) * size_t(channels) + size_t(c)] =
                0.5f * float(std::sin(2.0 * M_PI * 1000.0 * double(first + i) / double(rate)));
}

class MicrophoneTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        AudioKitHost::RecordDriver driver;
        driver.name = "Mic";
        driver.generate = &GenerateSine;
        AudioKitHost::RecordDriver other = driver;
        other.name = "Line";
        // Three drivers share a name, at indices 0, 1 and 3, with a different one between them, so
        // the lookup by name has to rely on the numbering.
        AudioKitHost::SetRecordDrivers({driver, driver, other, driver});
        StartAudio();
    }
};

TEST_F(MicrophoneTest, DuplicateNamesAreNumbered)
{
    const std::vector<std::string> names = manager->GetRecordDevices();
    // The number counts earlier devices of the same name, not the position in the list: the driver
    // at index 3 becomes "Mic 2".
    EXPECT_EQ(names, (std::vector<std::string>{"Mic", "Mic 1", "Line", "Mic 2"}));
    EXPECT_EQ(manager->GetRecordDriverIndex("Mic 2"), 3);
    EXPECT_EQ(manager->GetRecordDriverIndex("Line"), 2);
    EXPECT_EQ(manager->GetRecordDriverIndex(""), 0);
    // An unknown name gives driver 0, so the result alone does not tell it from the first device.
    EXPECT_EQ(manager->GetRecordDriverIndex("nothing"), 0);
}

TEST_F(MicrophoneTest, BadLengthOrFrequencyMakeNoClip)
{
    LogCapture log;
    // The returned value is an instance ID, and 0 stands for no clip.
    EXPECT_EQ(manager->StartRecord(0, false, 0, 44100), 0);
    EXPECT_EQ(manager->StartRecord(0, false, 1, 0), 0);
    ASSERT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(log.Messages()[0].text, "Length of the recording must be greater than zero (0)");
    EXPECT_EQ(log.Messages()[1].text, "Frequency must be greater than zero (0)");
}

TEST_F(MicrophoneTest, OneSecondOfTheSineLandsInTheClip)
{
    const int32_t id = manager->StartRecord(manager->GetRecordDriverIndex("Line"), false, 1, 44100);
    AudioClip* clip = dynamic_cast<AudioClip*>(Nuvra::Object::IDToPointer(id));
    ASSERT_NE(clip, nullptr);
    objects.push_back(clip);
    EXPECT_STREQ(clip->GetName(), "Microphone");
    EXPECT_TRUE(manager->IsRecording(2));
    // The clip holds 44100 frames, one second at its rate; the extra 2048 frames carry the
    // recording past its end, so it has to stop by itself.
    Advance(48000 + 2048);
    EXPECT_FALSE(manager->IsRecording(2)); // the buffer is full and does not loop
    ASSERT_EQ(clip->GetSampleCount(), 44100u);
    ASSERT_EQ(clip->GetFrequency(), 44100u);
    std::vector<float> data(44100);
    ASSERT_TRUE(clip->GetData(data.data(), 44100, 0));
    const SoundWriter::Signal sine = SoundWriter::Sine(1000.0f, 0.5f, 44100, 44100);
    // The reference starts at phase 0, so a recording that lost or repeated frames at its start
    // would fail at once. The tolerance is two steps of a 16-bit sample.
    for (size_t i = 0; i < data.size(); ++i)
        ASSERT_NEAR(data[i], sine.samples[i], 1.0f / 16384.0f) << i;
    // Ending a recording that has already stopped by itself still succeeds.
    EXPECT_TRUE(manager->EndRecord(2));
}
} // namespace
