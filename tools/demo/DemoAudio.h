// The demo's sound: a sound bank "demo.bank" in the data folder holding one 0.5-second 440 Hz
// tone (amplitude 0.5, 48000 Hz, mono, float samples), an AudioClip over it and a "Speaker" game
// object whose AudioSource plays it 2D from the first frame (play on awake). The objects are made
// through `make` (the writer's object list) and appended to the scene.
#pragma once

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

bool AddDemoAudio(const std::filesystem::path& dataFolder, const std::function<Nuvra::Object*(int32_t)>& make,
                  std::vector<Nuvra::Object*>& scene, std::string& error);
