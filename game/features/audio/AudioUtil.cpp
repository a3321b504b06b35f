/*
 * Forwards static sound calls to the audio manager singleton and registers the fields of AudioUtil
 * and WindowSoundList. The suppressSounds flag gates PlaySound alone: entry sounds and muting
 * still go through while it is set.
 */
#include "game/features/audio/AudioUtil.h"

#include "game/features/audio/GameAudioMgr.h"
#include "game/features/audio/WindowSoundList.h"
#include "platform/runtime/ClassBuilder.h"

bool AudioUtil::suppressSounds = false;

void AudioUtil::PlaySound(int32_t id)
{
    if (suppressSounds)
        return;
    GameAudioMgr::get_Instance()->PlaySound(id, 0, 1.0f);
}

void AudioUtil::PlayEntrySound(int32_t entryId)
{
    // The cast keeps the low 16 bits, so an entryId of 65537 would ask for entry 1.
    GameAudioMgr::get_Instance()->PlayEntrySound(static_cast<uint16_t>(entryId), 0);
}

void AudioUtil::SetSoundMuted(bool muted)
{
    GameAudioMgr::get_Instance()->SetSoundMuted(muted);
}

void AudioUtil::RegisterClass(Runtime::ClassBuilder<AudioUtil>& builder)
{
    builder.StaticField("suppressSounds", &AudioUtil::suppressSounds, Runtime::kFieldPublic);
}

void WindowSoundList::RegisterClass(Runtime::ClassBuilder<WindowSoundList>& builder)
{
    builder.Field("useSecondList", &WindowSoundList::useSecondList, Runtime::kFieldPublic);
    builder.Field("firstList", &WindowSoundList::firstList, Runtime::kFieldPublic);
    builder.Field("secondList", &WindowSoundList::secondList, Runtime::kFieldPublic);
}
