// GameAudioMgr: the game's music and sounds, a plain singleton. Play takes an id, a loop flag and
// a volume: ids below 1 do nothing; ids 1-1000 are music (asking for the music already playing
// does nothing); ids above 1000 are sounds, and ids 2000-3999 always loop. Music and sounds play
// only while their setting is on (both on at first). Built so far: the choice and the record of
// what plays (the music id, the sounds started with their loop flags and volumes); the clips,
// their loading and the loops in scene kind 3 (ids 4001-4999) come with the game's audio
// assets and its scenes. Main thread.
// One of the game's miscellaneous services.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

struct PlayedSound
{
    int32_t id;
    bool loop;
    float volume;

    bool Equals(const PlayedSound& other) const
    {
        return id == other.id && loop == other.loop && volume == other.volume;
    }
    static void RegisterClass(Runtime::ClassBuilder<PlayedSound>& builder);
};

class GameAudioMgr final : public Singleton<GameAudioMgr>
{
public:
    static constexpr int32_t kLastMusicId = 1000;
    static constexpr int32_t kFirstLoopId = 2000;
    static constexpr int32_t kLastLoopId = 3999;

    GameAudioMgr() {}

    void Play(int32_t id, bool loop, float volume);
    // 0 before any music.
    int32_t GetMusicId() const { return musicId; }
    int32_t GetMusicStarts() const { return musicStarts; }
    int32_t GetSoundCount() const;
    PlayedSound GetSound(int32_t index) const;

    void SetMusicOn(bool on) { musicOn = on; }
    void SetSoundOn(bool on) { soundOn = on; }

    static void RegisterClass(Runtime::ClassBuilder<GameAudioMgr>& builder);

private:
    int32_t musicId = 0;
    int32_t musicStarts = 0;
    bool musicOn = true;
    bool soundOn = true;
    System::Collections::Generic::List<PlayedSound>* sounds = nullptr;
};

// Registers the audio manager's classes in the game's assembly; later calls do nothing.
void RegisterGameAudioClasses();
