/*
 * Appends each requested play to one static list that grows until `Clear`; `GetPlays` returns a
 * live reference, not a snapshot.
 */
#include "Runtime/Audio/SoundPlayLog.h"

namespace
{
std::vector<SoundPlay>& RequestedSoundPlays()
{
    static std::vector<SoundPlay> s_Plays;
    return s_Plays;
}
} // namespace

void SoundPlayLog::Play(int32_t clipId, float volume, float pitch)
{
    RequestedSoundPlays().push_back({clipId, volume, pitch});
}

const std::vector<SoundPlay>& SoundPlayLog::GetPlays()
{
    return RequestedSoundPlays();
}

void SoundPlayLog::Clear()
{
    RequestedSoundPlays().clear();
}
