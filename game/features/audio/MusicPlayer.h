// MusicPlayer: the one looping source of the game's music, a component singleton under the audio
// manager's root object. Play and Stop set whether the track should sound; while it should, the
// per-frame step restarts a source that stopped. PauseFor pauses the track from the next frame
// until the first frame after the given seconds (voice messages use it while they record or
// play); a Play in between keeps the track going. The clock is the local one unless a test
// installs its own. Main thread.
// One of the game's miscellaneous services.
#pragma once

#include "game/framework/MonoSingleton.h"
#include "platform/runtime/System/DateTime.h"

namespace NuvraEngine
{
class AudioSource;
}

class MusicPlayer final : public MonoSingleton<MusicPlayer>
{
public:
    static constexpr const char* kRootName = "AudioMgr";
    using Clock = System::DateTime (*)();

    MusicPlayer();

    void Play(bool keepPlaying);
    void Stop();
    void PauseFor(float seconds);
    void SetLoop(bool loop);
    void SetMuted(bool muted);
    bool IsMuted();
    void SetVolume(float volume);

    NuvraEngine::AudioSource* GetSource() const { return source; }
    // The looping source, added when the player has none yet (a clip may be set before Start).
    NuvraEngine::AudioSource* EnsureSource();
    bool IsPlaying() const { return playing; }
    bool IsPauseRequested() const { return pauseRequested; }
    bool IsPausedForTime() const { return pausedForTime; }
    System::DateTime GetResumeAt() const { return resumeAt; }

    // The fixed name of the player's object.
    static System::String* GetName();
    // Null: the local clock.
    static void SetClock(Clock clock) { s_Clock = clock; }
    static System::DateTime Now();

    // Start-up: under the audio root, its own looping source, playing.
    void Start();
    // The per-frame step: a requested pause applied, a stopped track restarted, a timed pause
    // ended.
    void Update();

    static void RegisterClass(Runtime::ClassBuilder<MusicPlayer>& builder);

private:
    bool HasSource() const;

    NuvraEngine::AudioSource* source = nullptr;
    bool playing = false;
    bool pauseRequested = false;
    bool pausedForTime = false;
    System::DateTime resumeAt;

    static inline Clock s_Clock = nullptr;
};
