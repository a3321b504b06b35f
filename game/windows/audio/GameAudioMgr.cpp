#include "game/windows/audio/GameAudioMgr.h"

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
    sounds->Add(PlayedSound{id, loop || (id >= kFirstLoopId && id <= kLastLoopId), volume});
}

int32_t GameAudioMgr::GetSoundCount() const
{
    return sounds == nullptr ? 0 : sounds->GetCount();
}

PlayedSound GameAudioMgr::GetSound(int32_t index) const
{
    return index >= 0 && index < GetSoundCount() ? sounds->Get(index) : PlayedSound{};
}

void GameAudioMgr::RegisterClass(Runtime::ClassBuilder<GameAudioMgr>& builder)
{
    builder.Field("musicId", &GameAudioMgr::musicId);
    builder.Field("musicStarts", &GameAudioMgr::musicStarts);
    builder.Field("musicOn", &GameAudioMgr::musicOn);
    builder.Field("soundOn", &GameAudioMgr::soundOn);
    builder.Field("sounds", &GameAudioMgr::sounds);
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
