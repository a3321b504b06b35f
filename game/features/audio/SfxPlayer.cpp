/*
 * Drives one audio source through a play: Start fetches the source and hangs the object under the
 * music player's root, PlayWithPitch sets the clip going, and Update watches each frame for its
 * end. The methods that touch the source test HasSource first, so calls on a player without one do
 * nothing. `playing` is the player's own record, apart from the source's state.
 */
#include "game/features/audio/SfxPlayer.h"

#include "engine/scripting/api/audio/AudioSource.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/audio/MusicPlayer.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"

bool SfxPlayer::HasSource() const
{
    return NuvraEngine::Object::op_Implicit(source);
}

// Looks again whenever the held source is null or gone, preferring one already on the object, so
// repeated calls do not pile up sources.
NuvraEngine::AudioSource* SfxPlayer::EnsureSource()
{
    if (HasSource())
        return source;
    NuvraEngine::GameObject* object = get_CachedGameObject();
    source = object->GetComponent<NuvraEngine::AudioSource>();
    if (!HasSource())
        source = object->AddComponent<NuvraEngine::AudioSource>();
    return source;
}

void SfxPlayer::Start()
{
    EnsureSource();
    // The effects share the music player's root object.
    get_CachedTransform()->SetParent(MusicPlayer::GetRoot(System::String::NewUtf8(MusicPlayer::kRootName))->get_transform());
    if (objectName == nullptr)
        objectName = System::String::NewUtf8(kObjectName);
    get_CachedGameObject()->set_name(objectName);
}

void SfxPlayer::PlayWithPitch(float pitch)
{
    if (!HasSource())
        return;
    source->set_pitch(pitch);
    source->Play();
    playing = true;
}

// The mute outlasts the stop: PlayWithPitch does not lift it, SetMuted(false) does.
void SfxPlayer::StopAndMute()
{
    if (!HasSource())
        return;
    playing = false;
    source->set_mute(true);
    source->Stop();
}

void SfxPlayer::SetLoop(bool loop)
{
    if (HasSource())
        source->set_loop(loop);
}

void SfxPlayer::SetMuted(bool muted)
{
    if (HasSource())
        source->set_mute(muted);
}

void SfxPlayer::SetVolume(float volume)
{
    if (HasSource())
        source->set_volume(volume);
}

// Leaves `playing` set; for a source that does not loop, the next Update clears it.
void SfxPlayer::Stop()
{
    if (HasSource())
        source->Stop();
}

void SfxPlayer::Update()
{
    if (!HasSource() || source->get_loop() || source->get_isPlaying())
        return;
    source->Stop();
    // Cleared before the sweep below, so that the sweep finds this player already marked as ended.
    playing = false;
    // The audio manager's sweep: this player and any other that ended leave the list.
    GameAudioMgr::get_Instance()->RemoveFinishedSfx();
}

void SfxPlayer::OnDestroy()
{
    if (GameAudioMgr::HasInstance())
        GameAudioMgr::get_Instance()->RemoveEffectListener(this);
}

void SfxPlayer::RegisterClass(Runtime::ClassBuilder<SfxPlayer>& builder)
{
    builder.Field("id", &SfxPlayer::id);
    builder.Field("source", &SfxPlayer::source);
    builder.Field("objectName", &SfxPlayer::objectName);
    builder.Field("playing", &SfxPlayer::playing);
    builder.Method<&SfxPlayer::Start>("Start", Runtime::kMethodPrivate);
    builder.Method<&SfxPlayer::Update>("Update", Runtime::kMethodPrivate);
    builder.Method<&SfxPlayer::OnDestroy>("OnDestroy", Runtime::kMethodPrivate);
}
