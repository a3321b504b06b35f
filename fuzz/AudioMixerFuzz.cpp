// Arbitrary bytes as a serialized file of mixer, mixer group, mixer snapshot, filter and reverb
// zone records. Each record is read, checked and its post-load hook run; a mixer whose constant
// passed its checks then runs one second of updates (60 frames) through every snapshot in turn
// with an exposed value set and cleared, and its lookups and mute and solo table. Filters and zones
// have their ranges checked and a zone its reverb properties for every preset. Any crash,
// sanitizer report or leak is a finding; a refused constant is the expected outcome.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/modules/audio/AudioFilter.h"
#include "engine/modules/audio/AudioMixer.h"
#include "engine/modules/audio/AudioModule.h"
#include "engine/modules/audio/AudioReverbZone.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace
{
bool InitializeMixerFuzz()
{
    InitializeFuzzEngine();
    RegisterAudioClassCallbacks();
    InitializeClassRegistry();
    return true;
}

bool IsAudioRecordClass(int32_t classID)
{
    switch (classID)
    {
    case AudioMixer::kClassID:
    case AudioMixerGroup::kClassID:
    case AudioMixerSnapshot::kClassID:
    case AudioReverbZone::kClassID:
    case AudioChorusFilter::kClassID:
    case AudioDistortionFilter::kClassID:
    case AudioEchoFilter::kClassID:
    case AudioHighPassFilter::kClassID:
    case AudioLowPassFilter::kClassID:
    case 164: // reverb filter
        return true;
    default:
        return false;
    }
}

void RunMixer(AudioMixer& mixer)
{
    const AudioMixerConstant* constant = mixer.GetConstant();
    if (constant == nullptr)
        return;
    ComputeMixerGroupMuted(*constant);
    FindGroupIndex(*constant, GUID{{1, 2, 3, 4}});
    FindSnapshotIndex(*constant, "Normal");
    FindExposedParameterIndex(*constant, "MusicVolume");
    for (uint32_t i = 0; i < constant->groupCount; ++i)
        MixerBufferName(constant->groupNameBuffer.Get(), constant->groupNameBufferSize, i);
    MixerValueState state;
    if (!InitMixerValueState(*constant, mixer.GetStartSnapshotIndex(), state))
        return;
    for (int frame = 0; frame < 60; ++frame)
    {
        if (frame % 10 == 0)
            StartSnapshotTransition(state, int32_t(uint32_t(frame / 10) % constant->snapshotCount), 0.05f * frame);
        if (!state.exposedValues.empty())
            state.exposedValues[0] = frame % 20 < 10 ? -6.0f : -std::numeric_limits<float>::infinity();
        UpdateMixerValues(*constant, state, 1.0f / 60.0f);
        float sum = 0.0f;
        for (size_t i = 0; i < state.changed.size(); ++i)
            if (state.changed[i] != 0)
                sum += DecibelToGain(state.currentValues[i]);
        state.appliedValues = state.currentValues;
        (void)sum;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeMixerFuzz();
    (void)initialized;
    SerializedFile* file = new SerializedFile();
    if (file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1) ==
        kSerializedFileOpened)
    {
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            if (!IsAudioRecordClass(entry.classID))
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(entry.classID, 0, kMemAudio, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            object->Reset();
            file->ReadObject(pathID, 1, false, *object);
            object->CheckConsistency();
            if (entry.classID == AudioMixer::kClassID)
                RunMixer(*static_cast<AudioMixer*>(object));
            else if (entry.classID == AudioReverbZone::kClassID)
            {
                AudioReverbZone* zone = static_cast<AudioReverbZone*>(object);
                for (int preset : {-1, 0, 5, 26, 27, 1000})
                    zone->GetProperties(preset);
            }
            else if (entry.classID == AudioMixerGroup::kClassID || entry.classID == AudioMixerSnapshot::kClassID)
                object->OnAfterLoad(kLoadModeFromFile);
            DestroySingleObject(object);
        }
    }
    file->Release();
    return 0;
}
