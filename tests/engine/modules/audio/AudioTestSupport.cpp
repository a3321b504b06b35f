/*
 * Runs a real audio manager whose mix goes to a WAV file, so that a test can check what was played
 * frame by frame. SetUp produces the manager and registers it in the manager context but does not
 * start it; StartAudio chooses the output and starts it, and has to come before output is advanced
 * or read. Frame moves the output clock and then runs the module's update, and ReadOutput loads
 * the file written so far. The helpers put the objects they make on one shared list, which
 * TearDown destroys before the manager.
 */
#include "tests/engine/modules/audio/AudioTestSupport.h"

#include "engine/modules/audio/AudioModule.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/Transform.h"
#include "platform/kits/audio/AudioKitHost.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

void AudioTest::SetUp()
{
    AudioClip::GetScriptPCMInvokers(savedReader, savedSetPosition);
    SetIsWorldPlaying(false);
    // The process id keeps test processes that share a working folder from writing to the same
    // file.
    wavPath = "audio_test_" + std::to_string(getpid()) + ".wav";
    manager = static_cast<AudioManager*>(Nuvra::Object::Produce(AudioManager::kClassID, 0, kMemAudio,
                                                                 kCreateObjectDefault));
    manager->Reset();
    SetManagerInContext(ManagerContext::kAudioManager, manager);
}

void AudioTest::StartAudio(int driverSpeakerMode)
{
    AudioKitHost::OutputSettings settings;
    settings.kind = AudioKitHost::OutputKind::WavFile;
    settings.wavPath = wavPath;
    settings.driverCount = 1;
    settings.driverSpeakerMode = driverSpeakerMode;
    AudioKitHost::SetOutputSettings(settings);
    // The output settings have to be in place by now, because OnAfterLoad brings the manager up on
    // them.
    manager->CheckConsistency();
    manager->OnAfterLoad(0);
}

void AudioTest::TearDown()
{
    // Newest first, so a source made after its clip is destroyed before that clip.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        DestroyObjectHighLevel(*it, true);
    objects.clear();
    AudioClip::SetScriptPCMInvokers(savedReader, savedSetPosition);
    DestroyObjectHighLevel(manager, true);
    // Keeps the context from pointing at the destroyed manager.
    SetManagerInContext(ManagerContext::kAudioManager, nullptr);
    AudioKitHost::SetOutputSettings(AudioKitHost::OutputSettings{});
    AudioKitHost::SetRecordDrivers({});
    std::remove(wavPath.c_str());
    // The counter is one past the last number handed out: after three banks it is 3 and files 0, 1
    // and 2 are removed.
    for (int i = 0; i < fileCounter; ++i)
        std::remove(("audio_bank_" + std::to_string(getpid()) + "_" + std::to_string(i) + ".bank").c_str());
}

uint64_t AudioTest::Advance(uint64_t frames)
{
    return AudioKitHost::AdvanceOutput(manager->GetFMODSystem(), frames);
}

void AudioTest::AudioUpdate()
{
    AudioModule module;
    module.Update();
}

void AudioTest::Frame(uint64_t frames)
{
    // With 0 frames the update runs and the output stays where it is, which lets a test start a
    // sound before the next frame is written.
    if (frames != 0)
        Advance(frames);
    AudioUpdate();
}

SoundWriter::Signal AudioTest::ReadOutput()
{
    SoundWriter::Signal signal;
    EXPECT_TRUE(SoundWriter::ReadFloatWav(wavPath, signal));
    return signal;
}

std::string AudioTest::WriteBankFile(const std::vector<SoundWriter::SubSound>& subSounds)
{
    const std::string path = "audio_bank_" + std::to_string(getpid()) + "_" + std::to_string(fileCounter++) + ".bank";
    EXPECT_TRUE(SoundWriter::WriteFile(path, SoundWriter::WriteBank(subSounds)));
    return path;
}

AudioClip* AudioTest::MakeClip(const std::string& path, int index, const SoundWriter::Signal& signal, int loadType,
                               int compressionFormat, bool background)
{
    AudioClip* clip =
        static_cast<AudioClip*>(Nuvra::Object::Produce(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
    objects.push_back(clip);
    clip->Reset();
    clip->SetName("clip");
    clip->m_Resource.m_Source = path;
    clip->m_Resource.m_Offset = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // If the file cannot be opened, the size stays as Reset left it.
    if (file != nullptr)
    {
        std::fseek(file, 0, SEEK_END);
        clip->m_Resource.m_Size = uint64_t(std::ftell(file));
        std::fclose(file);
    }
    clip->m_SubsoundIndex = index;
    clip->m_Channels = signal.channels;
    clip->m_Frequency = signal.rate;
    // Length in seconds: 9600 frames at 48000 Hz give 0.2.
    clip->m_Length = float(signal.Frames()) / float(signal.rate);
    clip->m_LoadType = loadType;
    clip->m_CompressionFormat = compressionFormat;
    clip->m_LoadInBackground = background;
    // Comes last, as it works on the fields filled in above.
    clip->OnAfterLoad(0);
    return clip;
}

Nuvra::GameObject* AudioTest::MakeObject(const char* name, const char* component)
{
    const char* names[] = {"Transform", component, nullptr};
    Nuvra::GameObject* gameObject = CreateGameObject(name, names);
    objects.push_back(gameObject);
    return gameObject;
}

AudioSource* AudioTest::MakeSource(AudioClip* clip, float x, float y, float z)
{
    Nuvra::GameObject* gameObject = MakeObject("source", "AudioSource");
    gameObject->GetTransform().SetPosition(Vector3f(x, y, z));
    AudioSource* source = gameObject->QueryComponentExact<AudioSource>();
    source->SetAudioClip(clip);
    return source;
}

AudioListener* AudioTest::MakeListener(float x, float y, float z)
{
    Nuvra::GameObject* gameObject = MakeObject("listener", "AudioListener");
    gameObject->GetTransform().SetPosition(Vector3f(x, y, z));
    return gameObject->QueryComponentExact<AudioListener>();
}

void ExpectChannel(const SoundWriter::Signal& output, int channel, size_t first, const std::vector<float>& expected,
                   float tolerance)
{
    ASSERT_GE(output.Frames(), first + expected.size());
    int failures = 0;
    // Stops after five mismatches, so a wholly wrong signal does not flood the log.
    for (size_t i = 0; i < expected.size() && failures < 5; ++i)
    {
        // Samples are interleaved: in stereo, frame 10 of channel 1 is sample 21. The channel
        // number itself is not checked.
        const float got = output.samples[(first + i) * size_t(output.channels) + size_t(channel)];
        if (std::fabs(got - expected[i]) > tolerance)
        {
            ++failures;
            ADD_FAILURE() << "frame " << first + i << " channel " << channel << ": " << got << " expected "
                          << expected[i];
        }
    }
}
