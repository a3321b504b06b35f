// The game audio tests' engine audio: an audio manager on the host's clock, with (Start) or
// without (StartWithoutMicrophone) one record driver at a constant level, made on demand and torn
// down with its settings.
#pragma once

#include "engine/modules/audio/AudioManager.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "platform/kits/audio/AudioKitHost.h"

class AudioTestHost
{
public:
    static constexpr float kLevel = 0.6f;

    ~AudioTestHost()
    {
        if (manager == nullptr)
            return;
        DestroyObjectHighLevel(manager, true);
        SetManagerInContext(ManagerContext::kAudioManager, nullptr);
        AudioKitHost::SetOutputSettings(AudioKitHost::OutputSettings{});
        AudioKitHost::SetRecordDrivers({});
    }
    void Start()
    {
        AudioKitHost::RecordDriver driver;
        driver.name = "Mic";
        driver.generate = &Constant;
        AudioKitHost::SetRecordDrivers({driver});
        StartWithoutMicrophone();
    }
    void StartWithoutMicrophone()
    {
        AudioKitHost::OutputSettings settings;
        settings.kind = AudioKitHost::OutputKind::NoSoundHostClock;
        settings.driverCount = 1;
        AudioKitHost::SetOutputSettings(settings);
        manager = static_cast<AudioManager*>(Nuvra::Object::Produce(AudioManager::kClassID, 0, kMemAudio, kCreateObjectDefault));
        manager->Reset();
        SetManagerInContext(ManagerContext::kAudioManager, manager);
        manager->CheckConsistency();
        manager->OnAfterLoad(0);
    }
    // Runs the output (and so the recording) on by the seconds.
    void Advance(double seconds) { AudioKitHost::AdvanceOutput(manager->GetFMODSystem(), static_cast<uint32_t>(seconds * 48000) + 2048); }

    AudioManager* manager = nullptr;

private:
    static void Constant(uint64_t, uint32_t frames, int, int channels, float* out, void*)
    {
        for (uint32_t i = 0; i < frames * uint32_t(channels); ++i)
            out[i] = kLevel;
    }
};
