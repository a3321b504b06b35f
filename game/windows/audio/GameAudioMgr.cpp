/*
 * Records which music and sounds play, through two entries: Play appends to sounds, while
 * PlaySound maintains players and passes effects to SoundPlayLog. Both share musicId, musicStarts
 * and the two on/off settings, so music begun through one counts as already playing for the other.
 * Each list is created by the first sound that needs it, so the readers treat a null list as
 * empty.
 */
#include "game/windows/audio/GameAudioMgr.h"

#include "Runtime/Audio/SoundPlayLog.h"
#include "game/windows/scene/SceneMgr.h"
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

void GameAudioMgr::Play(int32_t id, bool loop, float volume)
{
    if (id < 1)
        return;
    if (id <= kLastMusicId)
    {
        // With music off this returns before musicId is touched, so the current id survives here,
        // whereas PlaySound resets it to 0.
        if (!musicOn || id == musicId)
            return;
        musicId = id;
        ++musicStarts;
        return;
    }
    if (!soundOn)
        return;
    if (sounds == nullptr)
        sounds = Runtime::New<System::Collections::Generic::List<PlayedSound>>();
    // The id range overrides the caller's flag: 2500 with loop false is stored as looping. Entries
    // are not removed again, so the count is of sounds started, not of those still playing.
    sounds->Add(PlayedSound{id, loop || (id >= kFirstLoopId && id <= kLastLoopId), volume});
}

int32_t GameAudioMgr::GetSoundCount() const
{
    return sounds == nullptr ? 0 : sounds->GetCount();
}

PlayedSound GameAudioMgr::GetSound(int32_t index) const
{
    // An index out of range gives a zeroed record, whose id 0 no stored sound can have.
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
        musicId = id;
        lastRequestKind = 0;
    }
    // Both overrides must come before mode is used below: 2500 asked for in mode 0 then joins the
    // list instead of clearing it.
    if (id >= kFirstLoopId && id <= kLastLoopId)
        mode = 1;
    if (id >= 4001 && id <= 4999 && SceneMgr::get_Instance()->get_SceneKind() == 3)
        mode = 1;
    if (!effect)
    {
        if (!musicOn)
        {
            // Forgetting the id lets the same music start once the setting is on again; otherwise
            // the equality test above would drop the request.
            musicId = 0;
            return;
        }
        ++musicStarts;
        return;
    }
    if (!soundOn)
        return;
    effectVolume = id >= 4000 && id <= 4200 ? 1.2f : 0.6f;
    if (players == nullptr)
        players = Runtime::New<System::Collections::Generic::List<int32_t>>();
    // With 2500 listed, a mode 0 request for 1002 ends here, before the list is cleared or
    // anything is played.
    if (mode == 0 && IsVoiceSfx(id) && players->GetCount() > 0)
        return;
    if (mode == 0)
    {
        players->Clear();
        players->Add(id);
    }
    else if (mode == 2)
    {
        // Runs backwards because RemoveAt shifts the later entries down, and a forward loop would
        // skip one after each removal. From 1500, 4100 and 1800 only 4100 stays.
        for (int32_t i = players->GetCount() - 1; i >= 0; --i)
        {
            if (players->Get(i) <= 3999)
                players->RemoveAt(i);
        }
        // Ids 1001-1999 are the ones that reach this point and stay unlisted, so StopSfxById
        // cannot find them later.
        if (id >= 4000)
            players->Add(id);
    }
    else
        players->Add(id);
    SoundPlayLog::Play(id, effectVolume, pitch);
}

int32_t GameAudioMgr::GetPlayingEffectCount() const
{
    return players == nullptr ? 0 : players->GetCount();
}

int32_t GameAudioMgr::GetPlayingEffectId(int32_t index) const
{
    return index >= 0 && index < GetPlayingEffectCount() ? players->Get(index) : 0;
}

void GameAudioMgr::StopSfxById(int32_t id)
{
    // A null list counts as 0, so players is not touched then. The loop goes on after a match
    // because overlapping players can share an id.
    for (int32_t i = GetPlayingEffectCount() - 1; i >= 0; --i)
    {
        if (players->Get(i) == id)
            players->RemoveAt(i);
    }
}

void GameAudioMgr::StopMusic()
{
    // With the id at 0, a request for the same music is accepted again and counts as a new start.
    musicId = 0;
}

void GameAudioMgr::RegisterClass(Runtime::ClassBuilder<GameAudioMgr>& builder)
{
    builder.Field("musicId", &GameAudioMgr::musicId);
    builder.Field("musicStarts", &GameAudioMgr::musicStarts);
    builder.Field("musicOn", &GameAudioMgr::musicOn);
    builder.Field("soundOn", &GameAudioMgr::soundOn);
    builder.Field("sounds", &GameAudioMgr::sounds);
    builder.Field("lastRequestKind", &GameAudioMgr::lastRequestKind);
    builder.Field("musicVolume", &GameAudioMgr::musicVolume);
    builder.Field("effectVolume", &GameAudioMgr::effectVolume);
    builder.Field("players", &GameAudioMgr::players);
}

void RegisterGameAudioClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<PlayedSound>(game, "", "PlayedSound");
    Runtime::RegisterClass<GameAudioMgr, System::Object>(game, "", "GameAudioMgr");
}
