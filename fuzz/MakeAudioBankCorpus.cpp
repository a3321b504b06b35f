// Writes the seed corpus of fuzz_audio_bank into the folder given as the only argument, each file
// behind the byte that picks its use: sound banks of sine, noise and click sub-sounds in every
// payload kind, WAV and Ogg downloads under their type hints, and serialized files holding an
// AudioClip and an AudioSource record.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/modules/audio/AudioClip.h"
#include "engine/modules/audio/AudioModule.h"
#include "engine/modules/audio/AudioSource.h"
#include "tools/audio/SoundWriter.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
bool WriteSeed(const std::string& folder, const char* name, uint8_t use, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> seed{use};
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    return SoundWriter::WriteFile(folder + "/" + name, seed);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    InitializeFuzzEngine();
    RegisterAudioClassCallbacks();
    InitializeClassRegistry();
    const std::string folder = argv[1];
    using namespace SoundWriter;
    const Signal sine = Sine(440.0f, 0.5f, 256, 8000);
    const Signal noise = Noise(0.3f, 128, 11025, 2, 5);
    const Signal clicks = Clicks(0.9f, 32, 200, 22050);
    bool ok = WriteSeed(folder, "bank", 0,
                        WriteBank({{sine, Payload::PCM16}, {noise, Payload::Float}, {clicks, Payload::OggVorbis}}));
    ok = WriteSeed(folder, "bank_one", 0, WriteBank({{sine, Payload::Float}})) && ok;
    ok = WriteSeed(folder, "wav16", 4, WriteWav(noise, false)) && ok;
    ok = WriteSeed(folder, "wav_float", 1, WriteWav(sine, true)) && ok;
    ok = WriteSeed(folder, "ogg", 3, WriteOgg(sine)) && ok;
    std::vector<uint8_t> tracker(1100, 0);
    std::memcpy(tracker.data(), "Extended Module: ", 17);
    ok = WriteSeed(folder, "xm", 8, tracker) && ok;

    AudioClip* clip = static_cast<AudioClip*>(Nuvra::Object::Produce(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
    clip->Reset();
    clip->SetName("seed");
    clip->m_Channels = 2;
    clip->m_Frequency = 44100;
    clip->m_Length = 1.5f;
    clip->m_LoadType = 1;
    clip->m_Resource.m_Source = "archive:/seed.resource";
    clip->m_Resource.m_Size = 100;
    AudioSource* source =
        static_cast<AudioSource*>(Nuvra::Object::Produce(AudioSource::kClassID, 0, kMemAudio, kCreateObjectDefault));
    source->Reset();
    source->m_RolloffMode = 2;
    // The record files are written, then rewritten behind the use byte.
    const int status = WriteRecordSeedFiles(folder.c_str(), {clip, source});
    for (const char* name : {"little", "big", "no_trees"})
    {
        const std::string path = folder + "/" + name;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr)
            continue;
        std::vector<uint8_t> bytes;
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
            bytes.push_back(uint8_t(c));
        std::fclose(file);
        std::remove(path.c_str());
        ok = WriteSeed(folder, (std::string("records_") + name).c_str(), 9, bytes) && ok;
    }
    DestroySingleObject(clip);
    DestroySingleObject(source);
    return ok && status == 0 ? 0 : 1;
}
