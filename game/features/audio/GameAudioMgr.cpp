/*
 * Turns sound ids into music or effects along two paths. Play only records the choice, in musicId,
 * musicStarts and the sounds list, while PlaySound makes it audible: it settles kind and mode,
 * checks the player's settings, then goes to PlayCached, directly or by way of LoadClip, and from
 * there to StartMusic or PlayEffect. Both paths share musicId, so music taken by one is ignored by
 * the other while it is current. Effect players sit in two lists: players decides what is replaced
 * or stopped, effectListeners who hears volume changes.
 */
#include "game/features/audio/GameAudioMgr.h"

#include "engine/scripting/api/core/Random.h"
#include "engine/scripting/api/audio/AudioClip.h"
#include "engine/scripting/api/audio/AudioSource.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Resources.h"
#include "game/data/TextLookup.h"
#include "game/features/account/AccountStore.h"
#include "game/features/audio/AudioUtil.h"
#include "game/features/audio/MusicPlayer.h"
#include "game/features/audio/SfxPlayer.h"
#include "game/features/audio/WindowSoundList.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

#include <string>
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

void PlayedSound::RegisterClass(Runtime::ClassBuilder<PlayedSound>& builder)
{
    builder.Field("id", &PlayedSound::id, Runtime::kFieldPublic);
    builder.Field("loop", &PlayedSound::loop, Runtime::kFieldPublic);
    builder.Field("volume", &PlayedSound::volume, Runtime::kFieldPublic);
}

void GameAudioMgr::PlayRandomCue(bool flag)
{
    // Range leaves out its upper bound, so the index runs from 0 to 4, which matches the five
    // cues.
    if (flag)
        Play(kVoiceCues[NuvraEngine::Random::Range(0, 5)], false, 1.0f);
}

void GameAudioMgr::Play(int32_t id, bool loop, float volume)
{
    if (id < 1)
        return;
    if (id <= kLastMusicId)
    {
        // With music off musicId is left as it was, so a refused id is not taken for the current
        // music once the setting is on again.
        if (!IsMusicOn() || id == musicId)
            return;
        musicId = id;
        ++musicStarts;
        return;
    }
    if (!IsSoundOn())
        return;
    if (sounds == nullptr)
        sounds = Runtime::New<System::Collections::Generic::List<PlayedSound>>();
    // The id can force the loop flag: 2500 asked for with loop false is recorded as looping, while
    // 4002 keeps the caller's flag.
    sounds->Add(PlayedSound{id, loop || (id >= kFirstLoopId && id <= kLastLoopId), volume});
}

bool GameAudioMgr::IsMusicOn()
{
    return AccountStore::get_Instance()->GetFlag(kMusicFlag);
}

bool GameAudioMgr::IsSoundOn()
{
    return AccountStore::get_Instance()->GetFlag(kSoundFlag);
}

int32_t GameAudioMgr::GetSoundCount() const
{
    return sounds == nullptr ? 0 : sounds->GetCount();
}

PlayedSound GameAudioMgr::GetSound(int32_t index) const
{
    // The count is 0 while the list does not exist, so the range check also covers a null list. An
    // index outside it gives a zeroed record.
    return index >= 0 && index < GetSoundCount() ? sounds->Get(index) : PlayedSound{};
}

void GameAudioMgr::PlaySound(int32_t id, int32_t mode, float pitch)
{
    if (id < 1)
        return;
    const bool effect = id > kLastMusicId;
    if (effect)
        lastRequestKind = 1;
    else
    {
        if (id == musicId)
            return;
        // The id is taken before the setting is checked and before the clip loads, so a repeated
        // request is turned away by the comparison above.
        musicId = id;
        lastRequestKind = 0;
    }
    // The id outranks the caller's mode: 2500 asked for in mode 0 is played in mode 1 and so does
    // not end the players already listed.
    if (id >= kFirstLoopId && id <= kLastLoopId)
        mode = 1;
    if (id >= 4001 && id <= 4999 && SceneMgr::get_Instance()->get_SceneKind() == 3)
        mode = 1;
    if (effect && !IsSoundOn())
        return;
    if (!effect && !IsMusicOn())
    {
        // Forgetting the id lets the same music be asked for again after the setting is turned on.
        // Otherwise the check against musicId would refuse it.
        musicId = 0;
        return;
    }
    // LoadClip stores clips of kind 1 alone, so music goes through LoadClip on each accepted
    // request, while an effect does so only until its clip is stored.
    if (HasClip(id))
        PlayCached(id, lastRequestKind, mode, pitch);
    else
        LoadClip(id, lastRequestKind, true, mode, pitch);
}

void GameAudioMgr::PlayCached(int32_t id, int32_t kind, int32_t mode, float pitch)
{
    if (kind == 1)
        PlayEffect(id, false, mode, pitch);
    else if (kind == 0)
        StartMusic(id);
}

System::String* GameAudioMgr::ClipPath(int32_t id)
{
    // Id 4002 gives "sounds/sound4002".
    const std::string path = std::string(kClipFolder) + kClipPrefix + std::to_string(id);
    return System::String::NewUtf8(path.c_str(), static_cast<int32_t>(path.size()));
}

bool GameAudioMgr::HasClip(int32_t id) const
{
    return clips != nullptr && clips->ContainsKey(id);
}

void GameAudioMgr::LoadClip(int32_t id, int32_t kind, bool playAfterLoad, int32_t mode, float pitch)
{
    System::String* path = ClipPath(id);
    // A stored clip ends the call without playing, even with playAfterLoad set. Callers that want
    // sound either way check HasClip first and use PlayCached, as PlaySound does.
    if (HasClip(id))
        return;
    NuvraEngine::Object* loaded = NuvraEngine::Resources::Load(path, NuvraEngine::TypeOf<NuvraEngine::AudioClip>());
    if (loaded == nullptr)
    {
        NuvraEngine::Debug::Log(System::String::Concat(System::String::NewUtf8("No sound clip "), path));
        return;
    }
    NuvraEngine::AudioClip* clip = Runtime::As<NuvraEngine::AudioClip>(loaded);
    if (kind == 1)
    {
        if (clips == nullptr)
            clips = Runtime::New<System::Collections::Generic::Dictionary<int32_t, NuvraEngine::AudioClip*>>();
        // The clip must be stored before PlayCached runs below, because PlayEffect takes it from
        // this dictionary and plays nothing if it is not there.
        clips->Set(id, clip);
    }
    else
    {
        // The music player is made on first use; its source is there at once.
        MusicPlayer* music = MusicPlayer::get_Instance();
        NuvraEngine::AudioSource* source = music != nullptr ? music->EnsureSource() : nullptr;
        if (source != nullptr)
        {
            if (NuvraEngine::Object::op_Implicit(source->get_clip()))
                source->set_clip(nullptr);
            // The source takes the stored volume here, so a mute requested before the music player
            // existed still applies to it.
            source->set_volume(musicVolume);
            source->set_clip(clip);
        }
    }
    if (playAfterLoad)
        PlayCached(id, kind, mode, pitch);
}

void GameAudioMgr::StartMusic(int32_t id)
{
    if (id > kLastMusicId)
        return;
    MusicPlayer* music = MusicPlayer::get_Instance();
    if (music == nullptr)
        return;
    // The id serves only for the range check; the track is whatever clip LoadClip last put on the
    // source. Stop followed by Play takes it from the start, and the true argument has
    // MusicPlayer's Update keep it going.
    music->Stop();
    music->Play(true);
    ++musicStarts;
}

void GameAudioMgr::PlayEffect(int32_t id, bool loop, int32_t mode, float pitch)
{
    if (id < 1000)
        return;
    effectVolume = id >= 4000 && id <= 4200 ? 1.2f : 0.6f;
    NuvraEngine::AudioClip* clip = nullptr;
    if (clips == nullptr || !clips->TryGetValue(id, clip))
        return;
    if (players == nullptr)
        players = Runtime::New<System::Collections::Generic::List<SfxPlayer*>>();
    // Without this check a voice effect in mode 0 would go on to the loop below and cut off the
    // player that is listed. A player that has ended but is not yet unlisted still counts.
    if (mode == 0 && IsVoiceSfx(id) && players->GetCount() > 0)
        return;
    auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(SfxPlayer::kObjectName));
    SfxPlayer* player = object->AddComponent<SfxPlayer>();
    player->SetId(id);
    if (effectListeners == nullptr)
        effectListeners = Runtime::New<System::Collections::Generic::List<SfxPlayer*>>();
    // Added before the mode is looked at, so a player that mode 2 leaves unlisted still hears
    // volume changes.
    effectListeners->Add(player);
    NuvraEngine::AudioSource* source = player->EnsureSource();
    source->set_clip(clip);
    source->set_volume(effectVolume);
    player->SetLoop(loop);
    if (mode == 0)
    {
        players->Add(player);
        // The new player is already at the end, so removal from the front leaves just that one.
        // With three listed before, the count is 4 and three passes bring it to 1.
        while (players->GetCount() >= 2)
        {
            SfxPlayer* first = players->Get(0);
            // A player whose object was already destroyed converts to false; its entry is then
            // removed without touching the object.
            if (NuvraEngine::Object::op_Implicit(first))
            {
                first->StopAndMute();
                NuvraEngine::Object::Destroy(first->get_CachedGameObject());
            }
            players->RemoveAt(0);
        }
    }
    else if (mode == 2)
    {
        // The sweep below ends listed players up to 3999, so a new player in that range stays off
        // the list or it would be destroyed before it plays. For example, 1500 plays unlisted, out
        // of reach of StopSfxById, while 4100 is listed and survives the sweep.
        if (id >= 4000)
            players->Add(player);
        RemovePlayers([](SfxPlayer* listed) { return listed->GetId() <= 3999; });
    }
    else
        players->Add(player);
    ++effectStarts;
    player->PlayWithPitch(pitch);
}

// Compacts the list in place: survivors move down to the index kept, and the leftover tail is cut
// afterwards. From A, B, C with B matching, A stays at 0, C moves to 1 and the last entry goes.
// The match is called only on live players, so it may use them freely.
template <class Match>
void GameAudioMgr::RemovePlayers(Match match)
{
    if (players == nullptr)
        return;
    int32_t kept = 0;
    for (int32_t i = 0; i < players->GetCount(); ++i)
    {
        SfxPlayer* player = players->Get(i);
        const bool alive = NuvraEngine::Object::op_Implicit(player);
        if (alive && !match(player))
        {
            players->Set(kept++, player);
            continue;
        }
        // A player whose object is gone is dropped with the matches.
        if (alive)
        {
            player->StopAndMute();
            NuvraEngine::Object::Destroy(player->get_CachedGameObject());
        }
    }
    // Cutting from the end moves no survivor.
    while (players->GetCount() > kept)
        players->RemoveAt(players->GetCount() - 1);
}

void GameAudioMgr::RemoveFinishedSfx()
{
    RemovePlayers([](SfxPlayer* listed) { return !listed->IsPlaying(); });
}

int32_t GameAudioMgr::GetPlayingEffectCount() const
{
    return players == nullptr ? 0 : players->GetCount();
}

SfxPlayer* GameAudioMgr::GetPlayingEffect(int32_t index) const
{
    return index >= 0 && index < GetPlayingEffectCount() ? players->Get(index) : nullptr;
}

void GameAudioMgr::StopSfxById(int32_t id)
{
    RemovePlayers([id](SfxPlayer* listed) { return listed->GetId() == id; });
}

void GameAudioMgr::StopMusic()
{
    // Asking HasInstance first avoids creating a music player merely to stop it.
    if (MusicPlayer::HasInstance())
        MusicPlayer::get_Instance()->Stop();
    // With the id cleared, the same music is accepted again by Play and PlaySound.
    musicId = 0;
}

void GameAudioMgr::PauseMusicFor(float seconds)
{
    if (!IsMusicOn())
    {
        // This also clears musicId, so the music does not come back by itself; it has to be
        // requested again.
        StopMusic();
        return;
    }
    if (MusicPlayer::HasInstance())
        MusicPlayer::get_Instance()->PauseFor(seconds);
}

void GameAudioMgr::SetMusicMuted(bool muted)
{
    // The value is kept even without a music player, and LoadClip hands it to the source when it
    // sets the next music clip.
    musicVolume = muted ? 0.0f : 0.5f;
    if (MusicPlayer::HasInstance())
        MusicPlayer::get_Instance()->SetVolume(musicVolume);
}

void GameAudioMgr::SetSoundMuted(bool muted)
{
    effectVolume = muted ? 0.0f : 0.6f;
    BroadcastEffectVolume(effectVolume);
}

void GameAudioMgr::BroadcastEffectVolume(float volume)
{
    // Written as a negated comparison because each comparison with NaN is false: volume < 0 would
    // let NaN through, this form rejects it.
    if (!(volume >= 0.0f) || effectListeners == nullptr)
        return;
    for (int32_t i = 0; i < effectListeners->GetCount(); ++i)
    {
        SfxPlayer* player = effectListeners->Get(i);
        // Players destroyed but not yet taken off the list are skipped.
        if (NuvraEngine::Object::op_Implicit(player))
            player->SetVolume(volume);
    }
}

void GameAudioMgr::RemoveEffectListener(SfxPlayer* player)
{
    if (effectListeners != nullptr)
        effectListeners->Remove(player);
}

int32_t GameAudioMgr::GetEffectListenerCount() const
{
    return effectListeners == nullptr ? 0 : effectListeners->GetCount();
}

void GameAudioMgr::RegisterClass(Runtime::ClassBuilder<GameAudioMgr>& builder)
{
    builder.Field("musicId", &GameAudioMgr::musicId);
    builder.Field("musicStarts", &GameAudioMgr::musicStarts);
    builder.Field("sounds", &GameAudioMgr::sounds);
    builder.Field("lastRequestKind", &GameAudioMgr::lastRequestKind);
    builder.Field("musicVolume", &GameAudioMgr::musicVolume);
    builder.Field("effectVolume", &GameAudioMgr::effectVolume);
    builder.Field("players", &GameAudioMgr::players);
    builder.Field("clips", &GameAudioMgr::clips);
    builder.Field("effectStarts", &GameAudioMgr::effectStarts);
    builder.Field("skipNextRandomPick", &GameAudioMgr::skipNextRandomPick);
    builder.Field("effectListeners", &GameAudioMgr::effectListeners);
}

void RegisterGameAudioClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a nested call would return at once instead of registering the
    // classes twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<PlayedSound>(game, "", "PlayedSound");
    Runtime::RegisterClass<GameAudioMgr, System::Object>(game, "", "GameAudioMgr");
    Runtime::RegisterClass<MusicPlayer, CachedBehaviour>(game, "", "MusicPlayer");
    Runtime::RegisterClass<SfxPlayer, CachedBehaviour>(game, "", "SfxPlayer");
    Runtime::RegisterClass<AudioUtil, CachedBehaviour>(game, "", "AudioUtil");
    Runtime::RegisterClass<WindowSoundList, CachedBehaviour>(game, "", "WindowSoundList");
    // These callbacks fetch the manager when they are called, so installing them does not need its
    // instance yet.
    SceneMgr::SetMusicSink([](int32_t id) { GameAudioMgr::get_Instance()->Play(id, false, 1.0f); });
    // Voice clips play in mode 0, so one above 1000 replaces the listed effects. Stopping by id
    // reaches listed effects only, not music.
    TextVoiceAudio::Set([](int32_t clip) { GameAudioMgr::get_Instance()->PlaySound(clip, 0, 1.0f); },
                        [](int32_t clip) { GameAudioMgr::get_Instance()->StopSfxById(clip); });
}
