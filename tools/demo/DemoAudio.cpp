/*
 * Writes a generated tone to disk as a sound bank, then builds the clip, speaker, source and
 * filter that play it. The bank comes first because the clip records its byte size. The clip's
 * format fields repeat the constants the tone was generated from, so the two have to change
 * together.
 */
#include "tools/demo/DemoAudio.h"

#include "engine/modules/audio/AudioClip.h"
#include "engine/modules/audio/AudioFilter.h"
#include "engine/modules/audio/AudioSource.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "tools/audio/SoundWriter.h"

bool AddDemoAudio(const std::filesystem::path& dataFolder, const std::function<Nuvra::Object*(int32_t)>& make,
                  std::vector<Nuvra::Object*>& scene, std::string& error)
{
    const SoundWriter::Signal tone =
        SoundWriter::Sine(kDemoToneFrequency, kDemoToneAmplitude, kDemoToneFrames, kDemoToneRate);
    const std::vector<uint8_t> bank = SoundWriter::WriteBank({{tone, SoundWriter::Payload::Float}});
    // A failed write returns before any object is made.
    if (!SoundWriter::WriteFile((dataFolder / "demo.bank").string(), bank))
    {
        error = "cannot write " + (dataFolder / "demo.bank").string();
        return false;
    }
    auto* clip = static_cast<AudioClip*>(make(AudioClip::kClassID));
    auto* speaker = static_cast<Nuvra::GameObject*>(make(Nuvra::GameObject::kClassID));
    auto* transform = static_cast<Nuvra::Transform*>(make(Nuvra::Transform::kClassID));
    auto* source = static_cast<AudioSource*>(make(AudioSource::kClassID));
    auto* lowPass = static_cast<AudioLowPassFilter*>(make(AudioLowPassFilter::kClassID));
    if (clip == nullptr || speaker == nullptr || transform == nullptr || source == nullptr || lowPass == nullptr)
    {
        error = "cannot make the demo's sound objects";
        return false;
    }
    clip->SetName("DemoTone");
    // The player reads relative paths from its data folder.
    clip->m_Resource = {"demo.bank", 0, bank.size()};
    clip->m_Channels = 1;
    clip->m_Frequency = kDemoToneRate;
    // Matches the bank's Float payload, 32 bits a sample.
    clip->m_BitsPerSample = 32;
    // 24000 frames at 48000 a second give 0.5 s.
    clip->m_Length = float(kDemoToneFrames) / float(kDemoToneRate);
    clip->m_LoadType = 0;
    speaker->SetName("Speaker");
    speaker->SetActive(true);
    speaker->AppendComponentRaw(*transform);
    speaker->AppendComponentRaw(*source);
    speaker->AppendComponentRaw(*lowPass);
    // Reset: 2D (spatial blend 0), volume 1, play on awake.
    source->m_AudioClip = clip;
    source->m_PlayOnAwake = true;
    // One key: the cutoff at every distance, 22000 Hz less the level's share of 21990 Hz.
    AnimationCurve& curve = lowPass->GetCustomCurve();
    // Existing keys are cleared first, so that the single key below makes the curve constant.
    curve.RemoveKeys(0, curve.GetKeyCount());
    // For a 200 Hz cutoff the key is 21800 / 21990, about 0.9914; read back, 22000 - 0.9914 *
    // 21990 is about 200 again.
    curve.AddKey(Keyframe{0.0f, (22000.0f - kDemoLowPassCutoff) / 21990.0f, 0.0f, 0.0f});
    // Starts disabled so the tone is first heard unfiltered; LowPassSwitch enables it later.
    lowPass->SetEnabled(false);
    scene.insert(scene.end(), {clip, speaker, transform, source, lowPass});
    return true;
}
