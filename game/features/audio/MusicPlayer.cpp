/*
 * Keeps one looping music source in step with a few flags. Play and Stop act on the source at once
 * and set playing, while PauseFor only records a request and an end time; Update then pauses,
 * restarts or resumes the source frame by frame. Calls made before the source exists change the
 * flags but make no sound.
 */
#include "game/features/audio/MusicPlayer.h"

#include "engine/scripting/api/audio/AudioSource.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"

MusicPlayer::MusicPlayer() : resumeAt(Now()) {}

System::DateTime MusicPlayer::Now()
{
    return s_Clock != nullptr ? s_Clock() : System::DateTime::GetNow();
}

System::String* MusicPlayer::GetName()
{
    return System::String::NewUtf8("MusicPlayer");
}

bool MusicPlayer::HasSource() const
{
    return NuvraEngine::Object::op_Implicit(source);
}

NuvraEngine::AudioSource* MusicPlayer::EnsureSource()
{
    if (!HasSource())
    {
        source = get_CachedGameObject()->AddComponent<NuvraEngine::AudioSource>();
        source->set_loop(true);
    }
    return source;
}

void MusicPlayer::Start()
{
    NuvraEngine::GameObject* root = GetRoot(System::String::NewUtf8(kRootName));
    get_CachedTransform()->SetParent(root->get_transform());
    // Does nothing when a clip was loaded before Start, since the source then exists already and
    // keeps its clip.
    EnsureSource();
    playing = true;
}

void MusicPlayer::Play(bool keepPlaying)
{
    playing = keepPlaying;
    if (HasSource())
        source->Play();
}

void MusicPlayer::Stop()
{
    playing = false;
    if (HasSource())
        source->Stop();
}

void MusicPlayer::PauseFor(float seconds)
{
    // While playing stays true, Update would restart the source right after pausing it. Clearing
    // pausedForTime as well lets a second call replace a running pause: the latest end time
    // counts.
    playing = false;
    pauseRequested = true;
    pausedForTime = false;
    resumeAt = Now().AddSeconds(seconds);
}

void MusicPlayer::SetLoop(bool loop)
{
    if (HasSource())
        source->set_loop(loop);
}

void MusicPlayer::SetMuted(bool muted)
{
    if (HasSource())
        source->set_mute(muted);
}

bool MusicPlayer::IsMuted()
{
    return HasSource() && source->get_mute();
}

void MusicPlayer::SetVolume(float volume)
{
    if (HasSource())
        source->set_volume(volume);
}

void MusicPlayer::Update()
{
    if (!HasSource())
        return;
    // Comes before the playing check so that a Play made after PauseFor wins: the source is paused
    // here and started again just below, in the same frame.
    if (pauseRequested)
    {
        source->Pause();
        pauseRequested = false;
        pausedForTime = true;
    }
    if (playing)
    {
        if (!source->get_isPlaying())
            source->Play();
    }
    else if (pausedForTime && Now().GetTicks() > resumeAt.GetTicks())
    {
        source->UnPause();
        playing = true;
        pausedForTime = false;
    }
}

void MusicPlayer::RegisterClass(Runtime::ClassBuilder<MusicPlayer>& builder)
{
    builder.Field("source", &MusicPlayer::source);
    builder.Field("playing", &MusicPlayer::playing);
    builder.Field("pauseRequested", &MusicPlayer::pauseRequested);
    builder.Field("pausedForTime", &MusicPlayer::pausedForTime);
    builder.Field("resumeAt", &MusicPlayer::resumeAt);
    builder.Method<&MusicPlayer::Start>("Start", Runtime::kMethodPrivate);
    builder.Method<&MusicPlayer::Update>("Update", Runtime::kMethodPrivate);
}
