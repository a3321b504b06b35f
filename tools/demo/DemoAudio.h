// The demo's sound: a sound bank "demo.bank" in the data folder holding one 0.5-second 440 Hz
// tone (amplitude 0.5, 48000 Hz, mono, float samples), an AudioClip over it and a "Speaker" game
// object whose AudioSource plays it 2D from the first frame (play on awake). The speaker also
// carries a low-pass filter, disabled, whose curve gives a 200 Hz cutoff; at scene start script
// code (`StartDemoAudio`) adds a `Demo::LowPassSwitch` that enables it in its 16th update, so that
// the tone's second half (from about output frame 12000 with -audioOut, 800 frames a player frame)
// plays through the filter and falls to about a fifth of its level. The objects are made through
// `make` (the writer's object list) and appended to the scene.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Nuvra
{
class Object;
}

// The tone the demo's source plays.
constexpr float kDemoToneFrequency = 440.0f;
constexpr float kDemoToneAmplitude = 0.5f;
constexpr uint32_t kDemoToneFrames = 24000;
constexpr int kDemoToneRate = 48000;

// The filter's cutoff and the update in which the switch enables it.
constexpr float kDemoLowPassCutoff = 200.0f;
constexpr int kDemoLowPassSwitchUpdate = 16;

namespace Demo
{
class LowPassSwitch : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<LowPassSwitch>& builder);

private:
    int32_t m_Updates = 0;
};
} // namespace Demo

void RegisterDemoAudioScripts();
bool StartDemoAudio(std::string& error);

bool AddDemoAudio(const std::filesystem::path& dataFolder, const std::function<Nuvra::Object*(int32_t)>& make,
                  std::vector<Nuvra::Object*>& scene, std::string& error);
