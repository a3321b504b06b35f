// The audio tests' fixture: an audio manager started on the WAV output (a file of the test's own
// in the working folder), frames driven by the test (the host's clock advances the WAV output by
// exact frame counts, then the audio module's frame update runs), sound banks written by the
// sound writer, and helpers that make clips, sources and listeners and read the WAV back.
#pragma once

#include "engine/modules/audio/AudioClip.h"
#include "engine/modules/audio/AudioListener.h"
#include "engine/modules/audio/AudioManager.h"
#include "engine/modules/audio/AudioSource.h"
#include "engine/modules/audio/sound/SoundManager.h"
#include "tools/audio/SoundWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Nuvra
{
class GameObject;
}

class AudioTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts (or restarts) the manager with the current settings on the WAV output.
    void StartAudio(int driverSpeakerMode = 2);
    // Advances the output by `frames` frames, then runs one audio frame update.
    void Frame(uint64_t frames = 0);
    // The frame update only.
    void AudioUpdate();
    uint64_t Advance(uint64_t frames);
    // The WAV written so far.
    SoundWriter::Signal ReadOutput();

    // A bank file of the sub-sounds in the test's folder; returns its path.
    std::string WriteBankFile(const std::vector<SoundWriter::SubSound>& subSounds);
    // An asset clip over sub-sound `index` of a bank file.
    AudioClip* MakeClip(const std::string& path, int index, const SoundWriter::Signal& signal, int loadType = 0,
                        int compressionFormat = 0, bool background = false);
    Nuvra::GameObject* MakeObject(const char* name, const char* component);
    AudioSource* MakeSource(AudioClip* clip, float x = 0, float y = 0, float z = 0);
    AudioListener* MakeListener(float x = 0, float y = 0, float z = 0);

    AudioManager* manager = nullptr;
    std::string wavPath;
    std::vector<Nuvra::Object*> objects;
    int fileCounter = 0;
    // The scripting layer's clip callbacks, put back after tests that install their own.
    AudioClip::PCMReader savedReader = nullptr;
    AudioClip::PCMSetPosition savedSetPosition = nullptr;
};

// Sample-by-sample comparison of the left/right channels of a stereo output with expected
// values over [first, first + count).
void ExpectChannel(const SoundWriter::Signal& output, int channel, size_t first, const std::vector<float>& expected,
                   float tolerance = 1e-5f);
