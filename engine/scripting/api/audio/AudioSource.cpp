/*
 * Forwards each AudioSource member to the engine through a static InternalCall object that carries
 * the managed signature as text. No playback state is kept on this side, so every getter asks the
 * engine again. Booleans cross the boundary as 32-bit integers and are converted in the wrappers.
 */
#include "engine/scripting/api/audio/AudioSource.h"

#include "engine/scripting/api/audio/AudioClip.h"
#include "engine/scripting/api/core/InternalCall.h"

namespace NuvraEngine
{
namespace
{
// The C++ signature has to agree with the text: the source itself comes first and is left out of
// the text, and System.Single maps to float.
InternalCall<void(AudioSource*, float)> s_SourceSetVolume{"NuvraEngine.AudioSource::set_volume(System.Single)"};
InternalCall<void(AudioSource*, float)> s_SourceSetPitch{"NuvraEngine.AudioSource::set_pitch(System.Single)"};
InternalCall<AudioClip*(AudioSource*)> s_SourceGetClip{"NuvraEngine.AudioSource::get_clip()"};
InternalCall<void(AudioSource*, AudioClip*)> s_SourceSetClip{"NuvraEngine.AudioSource::set_clip(NuvraEngine.AudioClip)"};
InternalCall<void(AudioSource*, uint64_t)> s_SourcePlay{"NuvraEngine.AudioSource::Play(System.UInt64)"};
InternalCall<void(AudioSource*)> s_SourceStop{"NuvraEngine.AudioSource::Stop()"};
// Pause and UnPause name static INTERNAL_CALL_ entries, so here the source does appear in the
// parameter list of the text.
InternalCall<void(AudioSource*)> s_SourcePause{
    "NuvraEngine.AudioSource::INTERNAL_CALL_Pause(NuvraEngine.AudioSource)"};
InternalCall<void(AudioSource*)> s_SourceUnPause{
    "NuvraEngine.AudioSource::INTERNAL_CALL_UnPause(NuvraEngine.AudioSource)"};
// Declared as int32_t although the managed getter answers a Boolean; the wrapper turns it into
// bool.
InternalCall<int32_t(AudioSource*)> s_SourceGetIsPlaying{"NuvraEngine.AudioSource::get_isPlaying()"};
InternalCall<int32_t(AudioSource*)> s_SourceGetLoop{"NuvraEngine.AudioSource::get_loop()"};
InternalCall<void(AudioSource*, int32_t)> s_SourceSetLoop{"NuvraEngine.AudioSource::set_loop(System.Boolean)"};
InternalCall<int32_t(AudioSource*)> s_SourceGetMute{"NuvraEngine.AudioSource::get_mute()"};
InternalCall<void(AudioSource*, int32_t)> s_SourceSetMute{"NuvraEngine.AudioSource::set_mute(System.Boolean)"};
} // namespace

void AudioSource::set_volume(float value)
{
    s_SourceSetVolume(this, value);
}

void AudioSource::set_pitch(float value)
{
    s_SourceSetPitch(this, value);
}

AudioClip* AudioSource::get_clip()
{
    return s_SourceGetClip(this);
}

void AudioSource::set_clip(AudioClip* clip)
{
    s_SourceSetClip(this, clip);
}

void AudioSource::Play(uint64_t delay)
{
    s_SourcePlay(this, delay);
}

void AudioSource::Stop()
{
    s_SourceStop(this);
}

void AudioSource::Pause()
{
    s_SourcePause(this);
}

void AudioSource::UnPause()
{
    s_SourceUnPause(this);
}

bool AudioSource::get_isPlaying()
{
    // Any value other than 0 counts as true.
    return s_SourceGetIsPlaying(this) != 0;
}

bool AudioSource::get_loop()
{
    return s_SourceGetLoop(this) != 0;
}

void AudioSource::set_loop(bool value)
{
    // Sends exactly 1 or 0, the form in which the int32_t parameter carries a Boolean.
    s_SourceSetLoop(this, value ? 1 : 0);
}

bool AudioSource::get_mute()
{
    return s_SourceGetMute(this) != 0;
}

void AudioSource::set_mute(bool value)
{
    s_SourceSetMute(this, value ? 1 : 0);
}
} // namespace NuvraEngine
