// Writes the seed corpus of fuzz_audio_mixer into the folder given as the only argument: the
// mixer writer's music-and-voice mixer in both byte orders and without type trees, an empty
// mixer, and serialized files holding a mixer group, a mixer snapshot, the built-in filters and a
// reverb zone.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/modules/audio/AudioFilter.h"
#include "engine/modules/audio/AudioMixer.h"
#include "engine/modules/audio/AudioModule.h"
#include "engine/modules/audio/AudioReverbZone.h"
#include "tools/audio/MixerRecordWriter.h"
#include "tools/audio/SoundWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
template <class T> T* Make()
{
    T* object = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemAudio, kCreateObjectDefault));
    object->Reset();
    return object;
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
    const MixerConstantRecord mixer = MixerRecordWriter::MusicAndVoiceRecord();
    bool ok = SoundWriter::WriteFile(folder + "/mixer_little", MixerRecordWriter::WriteMixerFile("Mix", mixer));
    ok = SoundWriter::WriteFile(folder + "/mixer_big", MixerRecordWriter::WriteMixerFile("Mix", mixer, true)) && ok;
    ok = SoundWriter::WriteFile(folder + "/mixer_no_trees",
                                MixerRecordWriter::WriteMixerFile("Mix", mixer, false, false)) &&
         ok;
    ok = SoundWriter::WriteFile(folder + "/mixer_empty",
                                MixerRecordWriter::WriteMixerFile("Empty", MixerConstantRecord())) &&
         ok;

    auto* group = Make<AudioMixerGroup>();
    group->SetName("Music");
    group->m_GroupID = MixerRecordWriter::MusicGroupGUID();
    auto* snapshot = Make<AudioMixerSnapshot>();
    snapshot->SetName("Normal");
    auto* lowPass = Make<AudioLowPassFilter>();
    auto* echo = Make<AudioEchoFilter>();
    echo->m_Delay = 500;
    auto* distortion = Make<AudioDistortionFilter>();
    auto* zone = Make<AudioReverbZone>();
    zone->m_ReverbPreset = 27;
    const int status =
        WriteRecordSeedFiles(folder.c_str(), {group, snapshot, lowPass, echo, distortion, zone}, "records_");
    for (Nuvra::Object* object : std::vector<Nuvra::Object*>{group, snapshot, lowPass, echo, distortion, zone})
        DestroySingleObject(object);
    return ok && status == 0 ? 0 : 1;
}
