/*
 * Appends each request to a list first and only then tries to sound it, so one that cannot start a
 * voice still stays in the list. The voice counter rises at the end of a successful start, and
 * clearing the list does not reset it.
 */
#include "engine/modules/audio/SoundPlayLog.h"

#include "engine/modules/audio/AudioClip.h"
#include "engine/modules/audio/AudioManager.h"

#include <algorithm>

namespace
{
std::vector<SoundPlay>& RequestedSoundPlays()
{
    static std::vector<SoundPlay> s_Plays;
    return s_Plays;
}

SoundPlayLog::ClipResolver g_Resolver = nullptr;
int32_t g_VoicesStarted = 0;

void PlayThroughMixer(const SoundPlay& play)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (g_Resolver == nullptr || manager == nullptr || manager->GetFMODSystem() == nullptr)
        return;
    AudioClip* clip = g_Resolver(play.clipId);
    if (clip == nullptr)
        return;
    SoundChannel channel = clip->CreateChannel(true, 0);
    SoundChannelInstance* instance = channel.Get();
    if (instance == nullptr)
        return;
    instance->setChannelGroup(manager->GetChannelGroup_FX_UseVolume());
    instance->set3DPanLevel(0.0f);
    instance->SetVolume(std::clamp(play.volume, 0.0f, 1.0f));
    instance->SetPitch(play.pitch);
    instance->UpdateVolume();
    instance->UpdatePitch();
    // Unpaused only after group, pan, volume and pitch are set, so the voice does not start on
    // other settings.
    instance->SetPaused(false);
    instance->UpdatePauseState();
    ++g_VoicesStarted;
}
} // namespace

void SoundPlayLog::Play(int32_t clipId, float volume, float pitch)
{
    RequestedSoundPlays().push_back({clipId, volume, pitch});
    // The argument refers into the vector, so a clip resolver must not call Play or Clear.
    PlayThroughMixer(RequestedSoundPlays().back());
}

const std::vector<SoundPlay>& SoundPlayLog::GetPlays()
{
    return RequestedSoundPlays();
}

void SoundPlayLog::Clear()
{
    RequestedSoundPlays().clear();
}

void SoundPlayLog::SetClipResolver(ClipResolver resolver)
{
    g_Resolver = resolver;
}

int32_t SoundPlayLog::GetVoicesStarted()
{
    return g_VoicesStarted;
}
