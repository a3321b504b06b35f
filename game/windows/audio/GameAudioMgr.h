// GameAudioMgr: the game's music and sounds, a plain singleton. Play takes an id, a loop flag and
// a volume: ids below 1 do nothing; ids 1-1000 are music (asking for the music already playing
// does nothing); ids above 1000 are sounds, and ids 2000-3999 always loop. Music and sounds play
// only while their setting is on (both on at first). Built so far: the choice and the record of
// what plays (the music id, the sounds started with their loop flags and volumes); the clips,
// their loading and the loops in scene kind 3 (ids 4001-4999) come with the game's audio
// assets and its scenes. Main thread.
//
// PlaySound is the game's sound entry (id, play mode, pitch): ids below 1 do nothing; 1-1000 are
// music (the current music again does nothing; with music off the id is forgotten); above 1000
// effects, each one player listed until it is stopped. Modes: 0 keeps only the newest player
// (effects 1001-1003 are skipped while any player is listed), 1 lets players overlap, 2 ends the
// listed players below 4000 (a new one below 4000 then plays unlisted). Ids 2000-3999 always
// play in mode 1, ids 4001-4999 in mode 1 while the scene kind is 3. Effects play at 0.6, ids
// 4000-4200 at 1.2, through the engine's play record (SoundPlayLog) until the game's clips and
// effect players come with the audio assets.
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

    void PlaySound(int32_t id, int32_t mode, float pitch);
    // 0 music, 1 effect: the kind of the last accepted request.
    int32_t GetLastRequestKind() const { return lastRequestKind; }
    int32_t GetPlayingEffectCount() const;
    int32_t GetPlayingEffectId(int32_t index) const;
    float GetEffectVolume() const { return effectVolume; }
    float GetMusicVolume() const { return musicVolume; }
    // Stops and unlists every listed player of the id.
    void StopSfxById(int32_t id);
    void StopMusic();
    static bool IsVoiceSfx(int32_t id) { return id >= 1001 && id <= 1003; }
    // Muting gives 0; unmuting 0.5 (music) and 0.6 (effects).
    void SetMusicMuted(bool muted) { musicVolume = muted ? 0.0f : 0.5f; }
    void SetSoundMuted(bool muted) { effectVolume = muted ? 0.0f : 0.6f; }

    static void RegisterClass(Runtime::ClassBuilder<GameAudioMgr>& builder);

private:
    int32_t musicId = 0;
    int32_t musicStarts = 0;
    bool musicOn = true;
    bool soundOn = true;
    System::Collections::Generic::List<PlayedSound>* sounds = nullptr;
    int32_t lastRequestKind = 0;
    float musicVolume = 1.0f;
    float effectVolume = 0.6f;
    // The ids of the listed effect players, oldest first.
    System::Collections::Generic::List<int32_t>* players = nullptr;
};

// Registers the audio manager's classes in the game's assembly; later calls do nothing.
void RegisterGameAudioClasses();
