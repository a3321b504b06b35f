/*
 * Forwards the engine's audio interface to the audio manager, clips, custom filters and video
 * textures, and hooks the module into start-up and the player loop. RegisterAudioModule places
 * Start and Stop in the global callbacks; Start installs one AudioModule as the IAudio and fills
 * three player loop slots. Each slot function looks the interface up again on every call, so a
 * step that runs with no module installed does nothing. Calls that need the manager are skipped
 * while there is none. Objects cross the interface as void pointers, so callers must hand back
 * exactly the pointer kind they were given.
 */
#include "engine/modules/audio/AudioModule.h"

#include "engine/modules/audio/AudioClip.h"
#include "engine/modules/audio/AudioCustomFilter.h"
#include "engine/modules/audio/AudioFilter.h"
#include "engine/modules/audio/AudioReverbZone.h"
#include "engine/modules/audio/AudioListener.h"
#include "engine/modules/audio/AudioManager.h"
#include "engine/modules/audio/AudioMixer.h"
#include "engine/modules/audio/AudioSource.h"
#include "engine/modules/audio/sound/SoundManager.h"
#include "engine/core/Objects/CallbackArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/gfx/textures/BaseVideoTexture.h"
#include "engine/gfx/textures/WebCamTexture.h"

namespace
{
AudioModule* gModule = nullptr;

void Unused()
{
}

void AudioFixedUpdateStep()
{
    if (IAudio* audio = GetIAudio())
        audio->FixedUpdate();
}

void AudioUpdateStep()
{
    if (IAudio* audio = GetIAudio())
        audio->Update();
}

void VideoTexturesUpdateStep()
{
    if (IAudio* audio = GetIAudio())
        audio->UpdateVideoTextures();
}
} // namespace

void AudioModule::SetListenerPause(bool pause)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetListenerPause(pause);
}

void AudioModule::SetPause(bool pause)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetPause(pause);
}

void AudioModule::FixedUpdate()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->FixedUpdate();
}

// The manager updates before its sound manager, and the sounds are skipped when either does not
// exist.
void AudioModule::Update()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return;
    manager->Update();
    if (SoundManager* sounds = manager->GetSoundManager())
        sounds->Update();
}

// Builds a clip around a running download and returns it as a void pointer to AudioClip. Null
// means that the object could not be produced or that the download was refused.
void* AudioModule::CreateAudioClipFromStream(void* download, bool stream, bool compressed, int audioType)
{
    AudioClip* clip =
        static_cast<AudioClip*>(Nuvra::Object::Produce(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
    if (clip == nullptr)
        return nullptr;
    // The legacy data and the reset come before the download is attached, so that InitFromDownload
    // starts from a clip in its default state.
    clip->GetOrCreateLegacyData();
    clip->Reset();
    if (!clip->InitFromDownload(static_cast<WWW*>(download), stream, compressed, audioType))
    {
        // The clip is already a produced engine object here, so it goes through
        // DestroySingleObject rather than a plain delete.
        DestroySingleObject(clip);
        return nullptr;
    }
    return clip;
}

bool AudioModule::IsAudioTypeSupported(const char* name)
{
    // The leading :: selects the free function; without it the name would resolve to this method,
    // which would call itself without end.
    return ::IsAudioTypeSupported(name);
}

void* AudioModule::GetOrCreateCustomFilterDSP(void* filter)
{
    return filter != nullptr ? static_cast<AudioCustomFilter*>(filter)->GetOrCreateDSP() : nullptr;
}

// The caller owns the result and gives it back through DeleteCustomFilter. `behaviour` must have
// been a MonoBehaviour pointer when it became void, because the cast is not checked.
void* AudioModule::CreateCustomFilter(void* behaviour)
{
    return new AudioCustomFilter(static_cast<Nuvra::MonoBehaviour*>(behaviour));
}

void AudioModule::DeleteCustomFilter(void* filter)
{
    delete static_cast<AudioCustomFilter*>(filter);
}

void* AudioModule::GetCustomFilterDSP(void* filter)
{
    return filter != nullptr ? static_cast<AudioCustomFilter*>(filter)->GetDSP() : nullptr;
}

void AudioModule::SetDSPBypass(void* dsp, bool bypass)
{
    if (dsp != nullptr)
        static_cast<FMOD::DSP*>(dsp)->setBypass(bypass);
}

void AudioModule::ApplyAudioManagerSettings(int mode)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->OnAfterLoad(mode);
}

// Filters and mixers register through their own functions, while the video and webcam textures are
// registered here along with the audio classes.
void RegisterAudioClassCallbacks()
{
    RegisterClassCallback(AudioManager::kClassID, &AudioManager::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(AudioListener::kClassID, &AudioListener::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(AudioSource::kClassID, &AudioSource::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(AudioClip::kClassID, &AudioClip::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(AudioBehaviour::kClassID, &AudioBehaviour::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(SampleClip::kClassID, &SampleClip::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterAudioFilterClasses();
    RegisterClassCallback(AudioReverbZone::kClassID, &AudioReverbZone::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterAudioMixerClasses();
    RegisterClassCallback(Nuvra::BaseVideoTexture::kClassID, &Nuvra::BaseVideoTexture::RegisterClassRecord, nullptr,
                          nullptr, nullptr);
    RegisterClassCallback(Nuvra::WebCamTexture::kClassID, &Nuvra::WebCamTexture::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
}

// The three video texture calls go to static functions and, unlike the pause and update calls, do
// not depend on an audio manager.
void AudioModule::StopVideoTextures()
{
    Nuvra::BaseVideoTexture::StopVideoTextures();
}

void AudioModule::UpdateVideoTextures()
{
    Nuvra::BaseVideoTexture::UpdateVideoTextures();
}

void AudioModule::PauseVideoTextures()
{
    Nuvra::BaseVideoTexture::PauseVideoTextures();
}

void RegisterAudioModule()
{
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    CallbackArray::RegisterOnce(callbacks.moduleUnused, &Unused);
    CallbackArray::RegisterOnce(callbacks.moduleStart, &AudioModuleHooks::Start);
    CallbackArray::RegisterOnce(callbacks.moduleStop, &AudioModuleHooks::Stop);
}

namespace AudioModuleHooks
{
// A second Start without a Stop keeps the existing module object and just installs it again.
void Start()
{
    if (gModule == nullptr)
        gModule = new AudioModule();
    SetIAudio(gModule);
    PlayerLoopServices& services = GetPlayerLoopServices();
    services.audioFixedUpdate = &AudioFixedUpdateStep;
    services.audioUpdate = &AudioUpdateStep;
    services.updateVideoTextures = &VideoTexturesUpdateStep;
}

void Stop()
{
    // A slot is cleared only while it still holds this module's step, so a function that something
    // else installed there stays in place.
    PlayerLoopServices& services = GetPlayerLoopServices();
    if (services.audioUpdate == &AudioUpdateStep)
        services.audioUpdate = nullptr;
    if (services.audioFixedUpdate == &AudioFixedUpdateStep)
        services.audioFixedUpdate = nullptr;
    if (services.updateVideoTextures == &VideoTexturesUpdateStep)
        services.updateVideoTextures = nullptr;
    // The interface is withdrawn before the object is deleted, so GetIAudio does not hand out a
    // dangling pointer. Resetting gModule lets a later Start create a new module.
    SetIAudio(nullptr);
    delete gModule;
    gModule = nullptr;
}
} // namespace AudioModuleHooks
