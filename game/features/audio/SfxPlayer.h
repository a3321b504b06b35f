// SfxPlayer: the player of one sound effect, a component on an object of its own under the audio
// manager's root object. It takes (or adds) its object's source at start and names its object;
// PlayWithPitch starts the clip; the per-frame step clears `playing` once a clip that does not
// loop has ended, and the audio manager then removes the player. Every live player takes the
// effect volume the audio manager broadcasts (muting and unmuting). Main thread.
// One of the game's miscellaneous services.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class AudioSource;
}

class SfxPlayer final : public CachedBehaviour
{
public:
    static constexpr const char* kObjectName = "SfxPlayer";

    SfxPlayer() {}

    // The source, added when the object has none: the audio manager sets its clip first.
    NuvraEngine::AudioSource* EnsureSource();
    void PlayWithPitch(float pitch);
    // Stopped and muted (a gone source: nothing).
    void StopAndMute();
    void SetLoop(bool loop);
    void SetMuted(bool muted);
    void SetVolume(float volume);
    void Stop();

    int32_t GetId() const { return id; }
    void SetId(int32_t value) { id = value; }
    bool IsPlaying() const { return playing; }
    NuvraEngine::AudioSource* GetSource() const { return source; }

    void Start();
    void Update();
    // Leaves the audio manager's effect volume broadcast.
    void OnDestroy();

    static void RegisterClass(Runtime::ClassBuilder<SfxPlayer>& builder);

private:
    bool HasSource() const;

    int32_t id = 0;
    NuvraEngine::AudioSource* source = nullptr;
    System::String* objectName = nullptr;
    bool playing = false;
};
