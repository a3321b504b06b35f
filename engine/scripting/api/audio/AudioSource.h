// NuvraEngine.AudioSource: the script side of a sound source; every member is one internal call.
// `Play()` passes a delay of 0, so it never logs the deprecation warning of a delayed `Play`.
// Registered in "NuvraEngine.dll" by `RegisterNuvraEngineAudioClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class AudioClip;

class AudioSource : public Behaviour
{
public:
    void set_volume(float value);
    void set_pitch(float value);
    AudioClip* get_clip();
    void set_clip(AudioClip* clip);
    void Play() { Play(0); }
    // The delay is in samples at 44100 Hz (deprecated).
    void Play(uint64_t delay);
    void Stop();
    void Pause();
    void UnPause();
    bool get_isPlaying();
    bool get_loop();
    void set_loop(bool value);
    bool get_mute();
    void set_mute(bool value);

    static void RegisterClass(Runtime::ClassBuilder<AudioSource>&) {}
};
} // namespace NuvraEngine
