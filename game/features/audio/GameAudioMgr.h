// GameAudioMgr: the game's music and sounds, a plain singleton. Play takes an id, a loop flag and
// a volume: ids below 1 do nothing; ids 1-1000 are music (asking for the music already playing
// does nothing); ids above 1000 are sounds, and ids 2000-3999 always loop. Music and sounds play
// only while the player's settings have them on (flags 3 and 4 of the account store's setting
// flags, both on in a new record). Built so far: the choice and the record of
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
// 4000-4200 at 1.2.
// Clips load from the resources ("sounds/sound<id>") on first use: an effect's clip is kept by
// id, a music clip goes straight onto the music player (MusicPlayer), whose track restarts; a
// missing clip logs a line and plays nothing (music keeps the id, so the same id stays ignored
// until other music or StopMusic). Each effect plays on a new SfxPlayer object; a player whose
// clip ended is removed at its next frame. Muting reaches the music player and the listed
// effect players. PauseMusicFor serves voice messages: with music on the track pauses for the
// seconds, with music off it stops. RegisterGameAudioClasses installs Play (not looping, volume
// 1) as the scene manager's music sink, and PlaySound (mode 0, pitch 1) and StopSfxById as the
// texts' voice audio (TextVoiceAudio).
// One of the game's miscellaneous services.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}

namespace NuvraEngine
{
class AudioClip;
}

class SfxPlayer;
class WindowSoundList;
struct ModelRow;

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
    // With the flag: one of the five voice cues, chosen at random, played once at volume 1.
    static constexpr int32_t kVoiceCues[5] = {4002, 4003, 4004, 4005, 4006};
    void PlayRandomCue(bool flag);
    // 0 before any music.
    int32_t GetMusicId() const { return musicId; }
    int32_t GetMusicStarts() const { return musicStarts; }
    int32_t GetSoundCount() const;
    PlayedSound GetSound(int32_t index) const;

    // The player's music and sound settings (the account store's flags 3 and 4, which the settings
    // window writes).
    static constexpr int32_t kMusicFlag = 3;
    static constexpr int32_t kSoundFlag = 4;
    static bool IsMusicOn();
    static bool IsSoundOn();

    static constexpr const char* kClipFolder = "sounds/";
    static constexpr const char* kClipPrefix = "sound";

    void PlaySound(int32_t id, int32_t mode, float pitch);
    // A character's voice: the sound of its model at `index` (ModelRow::soundId, its altSoundId
    // half of the time when that is non-zero) as PlaySound in mode 0 at pitch 1; nothing for a
    // character without a record, an index past its models or a model without a sound.
    void PlayItemSound(uint16_t id, int32_t index);
    // A sound record's sound: variant 1 its altSoundId in mode 1, any other its soundId in mode 0.
    void PlayRecordSound(const ModelRow& record, int32_t variant);
    // The record's altSoundId half of the time when it has one, else its soundId (mode 0); the
    // first call after PlayEntrySound is silent.
    void PlayRecordSoundRandom(const ModelRow& record);
    // The entry's own sound: the soundId of the character's model at `index`, in mode 0; the next
    // PlayRecordSoundRandom stays silent. An index past the models raises IndexOutOfRangeException;
    // a character without a record plays nothing.
    void PlayEntrySound(uint16_t entryId, int32_t index);
    // One of the first five ids of the list the window's sound list picks, drawn by a new
    // time-seeded generator, in mode 0; a list shorter than the drawn index raises
    // IndexOutOfRangeException, a missing list NullReferenceException.
    void PlayRandomFromList(WindowSoundList* sounds);
    // A sound whose clip is at hand: kind 1 an effect (no loop), kind 0 the music's restart.
    void PlayCached(int32_t id, int32_t kind, int32_t mode, float pitch);
    // The clip of an id from the resources, played after loading when asked.
    void LoadClip(int32_t id, int32_t kind, bool playAfterLoad, int32_t mode, float pitch);
    void PlayEffect(int32_t id, bool loop, int32_t mode, float pitch);
    // The music player's track from its start (music ids only).
    void StartMusic(int32_t id);
    // Stops, destroys and unlists every listed player whose clip ended.
    void RemoveFinishedSfx();
    // Voice messages: a pause of the music for the seconds, or, with music off, its stop.
    void PauseMusicFor(float seconds);
    // The resource path of an id's clip.
    static System::String* ClipPath(int32_t id);
    bool HasClip(int32_t id) const;
    SfxPlayer* GetPlayingEffect(int32_t index) const;
    // Effect players started so far (listed or not).
    int32_t GetEffectStarts() const { return effectStarts; }
    // 0 music, 1 effect: the kind of the last accepted request.
    int32_t GetLastRequestKind() const { return lastRequestKind; }
    int32_t GetPlayingEffectCount() const;
    float GetEffectVolume() const { return effectVolume; }
    float GetMusicVolume() const { return musicVolume; }
    // Stops and unlists every listed player of the id.
    void StopSfxById(int32_t id);
    void StopMusic();
    static bool IsVoiceSfx(int32_t id) { return id >= 1001 && id <= 1003; }
    // Muting gives 0; unmuting 0.5 (music) and 0.6 (effects); the players take it at once, every
    // live effect player included, listed or not.
    void SetMusicMuted(bool muted);
    void SetSoundMuted(bool muted);
    // The effect volume to every live effect player; a negative volume (or one that is no number)
    // is ignored.
    void BroadcastEffectVolume(float volume);
    // The effect players that hear the effect volume: each from its creation until it is destroyed.
    void RemoveEffectListener(SfxPlayer* player);
    int32_t GetEffectListenerCount() const;

    static void RegisterClass(Runtime::ClassBuilder<GameAudioMgr>& builder);

private:
    int32_t musicId = 0;
    int32_t musicStarts = 0;
    System::Collections::Generic::List<PlayedSound>* sounds = nullptr;
    int32_t lastRequestKind = 0;
    float musicVolume = 1.0f;
    float effectVolume = 0.6f;
    // The listed effect players, oldest first.
    System::Collections::Generic::List<SfxPlayer*>* players = nullptr;
    System::Collections::Generic::Dictionary<int32_t, NuvraEngine::AudioClip*>* clips = nullptr;
    int32_t effectStarts = 0;
    bool skipNextRandomPick = false;
    // Every live effect player, listed or not, oldest first.
    System::Collections::Generic::List<SfxPlayer*>* effectListeners = nullptr;

    // Stops, destroys and unlists the listed players that match, keeping the others' order.
    template <class Match>
    void RemovePlayers(Match match);
};

// Registers the audio manager's classes in the game's assembly; later calls do nothing.
void RegisterGameAudioClasses();
