/*
 * Turns a source's clip, or a script filter's unit, into a playing FMOD channel and keeps that
 * channel matched to the fields. Play builds the groups, creates the channel, applies the
 * parameters and hands the start to the audio manager; Stop undoes the links between source,
 * channel and filter units. Sound runs from the channel through the dry group, which holds the
 * spatializer, and the wet group, which holds the filters, to a manager or mixer group.
 * UpdateChannel3D works out distance, velocity and attenuation and stores the attenuation for
 * RolloffCallback. The groups last until ReleaseResources.
 */
#include "engine/modules/audio/AudioSource.h"

#include "engine/modules/audio/AudioClip.h"
#include "engine/modules/audio/AudioCustomFilter.h"
#include "engine/modules/audio/AudioFilter.h"
#include "engine/modules/audio/AudioKitCheck.h"
#include "engine/modules/audio/AudioListener.h"
#include "engine/modules/audio/AudioManager.h"
#include "engine/modules/audio/AudioMixer.h"
#include "engine/modules/audio/AudioPluginHost.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/AnimationCurveTransfer.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Threads/Thread.h"
#include "engine/scripting/MonoBehaviour.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* const kSourceFile = "Runtime/Audio/AudioSource";
// Yields the FMOD_RESULT of the call, which Stop compares with FMOD_OK.
#define SOURCE_CHECK(call) AUDIO_CHECK(kSourceFile, call)

bool SourceAudioDisabled()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager == nullptr || manager->m_DisableAudio || manager->GetFMODSystem() == nullptr;
}

// Leaves one key at time 0, which EvaluateCurve reads as a constant for every distance.
void SetSingleKey(AnimationCurve& curve, float value)
{
    curve.RemoveKeys(0, curve.GetKeyCount());
    curve.AddKey(Keyframe{0.0f, value, 0.0f, 0.0f});
}

// Curves with several keys are left alone; their results are clamped when GetSpatialBlend,
// GetSpread and GetReverbZoneMix evaluate them.
void ClampSingleKey(AnimationCurve& curve, float low, float high)
{
    if (curve.GetKeyCount() != 1)
        return;
    curve.GetKeys()[0].value = std::clamp(curve.GetKeys()[0].value, low, high);
    // The key was changed in place through GetKeys, so cached evaluation data could still give the
    // old value.
    curve.InvalidateCache();
}

// Holds the end values outside the keys, so a distance beyond m_MaxDistance, which is evaluated at
// a time above 1, gets the last key's value if the keys end at 1.
void InitCurve(AnimationCurve& curve)
{
    curve.SetPreInfinityInternal(AnimationCurve::kInternalClamp);
    curve.SetPostInfinityInternal(AnimationCurve::kInternalClamp);
}

} // namespace

// ---- AudioBehaviour ----
AudioBehaviour::AudioBehaviour(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
AudioBehaviour::~AudioBehaviour() = default;

void AudioBehaviour::RegisterClassRecord()
{
    // No producer function is passed, unlike for AudioSource below.
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "AudioBehaviour",
                          int32_t(sizeof(AudioBehaviour)), nullptr, true);
}

// ---- AudioSource ----
AudioSource::AudioSource(MemLabel label, ObjectCreationMode mode)
    : AudioBehaviour(label, mode), m_PanLevelCustomCurve(kMemAudio), m_ReverbZoneMixCustomCurve(kMemAudio),
      m_SpreadCustomCurve(kMemAudio), m_RolloffCustomCurve(kMemAudio)
{
    for (AnimationCurve* curve : {&m_PanLevelCustomCurve, &m_ReverbZoneMixCustomCurve, &m_SpreadCustomCurve,
                                  &m_RolloffCustomCurve})
        InitCurve(*curve);
    // The rolloff curve gets no key here; CheckConsistency supplies a default when it finds the
    // curve empty.
    m_PanLevelCustomCurve.AddKey(Keyframe{0.0f, 1.0f, 0.0f, 0.0f});
    m_ReverbZoneMixCustomCurve.AddKey(Keyframe{0.0f, 1.0f, 0.0f, 0.0f});
    m_SpreadCustomCurve.AddKey(Keyframe{0.0f, 0.0f, 0.0f, 0.0f});
}

AudioSource::~AudioSource()
{
    // Objects may be freed on the deletion thread; a source has left the audio manager and stopped
    // its channel when it was deactivated, so there only the weak channel reference is dropped.
    if (Thread::CurrentThreadIsMainThread())
    {
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->RemoveAudioSource(this);
        if (SoundChannelInstance* channel = m_Channel.Get())
        {
            // Detached before stopping, so that RolloffCallback can no longer reach a source that
            // is being destroyed.
            channel->SetOwnerSource(nullptr);
            channel->Stop();
        }
    }
    m_Channel.Release();
}

void AudioSource::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, AudioBehaviour::kClassID, &AudioBehaviour::RegisterClassRecord, "AudioSource",
                          int32_t(sizeof(AudioSource)), &ProduceObjectOfClass<AudioSource>, false);
}

void AudioSource::Reset()
{
    AudioBehaviour::Reset();
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Priority = 128;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_Pan2D = 0.0f;
    m_RolloffMode = 0;
    m_Loop = m_Mute = m_Spatialize = m_BypassEffects = m_BypassListenerEffects = m_BypassReverbZones = false;
    m_IgnoreListenerPause = false;
    m_PlayOnAwake = true;
    // Empty curves make CheckConsistency put in its defaults, a rolloff from 1 to 0 with blend 0
    // and spread 0. The blend therefore differs from the constructor's 1.
    for (AnimationCurve* curve : {&m_PanLevelCustomCurve, &m_ReverbZoneMixCustomCurve, &m_SpreadCustomCurve,
                                  &m_RolloffCustomCurve})
        curve->RemoveKeys(0, curve->GetKeyCount());
    CheckConsistency();
}

void AudioSource::CheckConsistency()
{
    AudioBehaviour::CheckConsistency();
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    m_Priority = std::clamp(m_Priority, 0, 256);
    m_Pitch = std::clamp(m_Pitch, -3.0f, 3.0f);
    m_DopplerLevel = std::clamp(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    // The small gap keeps the linear rolloff from dividing by zero. At large distances float
    // rounding absorbs it (500 stays 500), so GetRolloffAttenuation tests the difference as well.
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance + 9.9999997e-07f);
    if (m_RolloffCustomCurve.GetKeyCount() == 0)
    {
        // Key times run from 0 to 1 because the curve is evaluated at distance divided by
        // m_MaxDistance.
        m_RolloffCustomCurve.AddKey(Keyframe{0.0f, 1.0f, 0.0f, 0.0f});
        m_RolloffCustomCurve.AddKey(Keyframe{1.0f, 0.0f, 0.0f, 0.0f});
    }
    ClampSingleKey(m_RolloffCustomCurve, 0.0f, 1.0f);
    if (m_PanLevelCustomCurve.GetKeyCount() == 0)
        SetSingleKey(m_PanLevelCustomCurve, 0.0f);
    ClampSingleKey(m_PanLevelCustomCurve, 0.0f, 1.0f);
    if (m_SpreadCustomCurve.GetKeyCount() == 0)
        SetSingleKey(m_SpreadCustomCurve, 0.0f);
    ClampSingleKey(m_SpreadCustomCurve, 0.0f, 1.0f);
    if (m_ReverbZoneMixCustomCurve.GetKeyCount() == 0)
        SetSingleKey(m_ReverbZoneMixCustomCurve, 1.0f);
    // The limit of 1.1 leaves room above a full mix, which ReverbSendMillibels turns into a boost
    // of up to 1000.
    ClampSingleKey(m_ReverbZoneMixCustomCurve, 0.0f, 1.1f);
    // For data read from an older version, a clip that is not marked m_Legacy3D makes the source
    // plain 2D, with no spatial blend and no reverb send. A blend curve with several keys is kept
    // as it is.
    if (m_Upgraded && m_PanLevelCustomCurve.GetKeyCount() == 1)
    {
        AudioClip* clip = m_AudioClip;
        if (clip != nullptr && !clip->m_Legacy3D)
        {
            SetSingleKey(m_PanLevelCustomCurve, 0.0f);
            SetSingleKey(m_ReverbZoneMixCustomCurve, 0.0f);
        }
    }
}

// Replaces the custom curve with samples of the version 1 formula. With M at 500 the loop puts
// keys at 0.1, 0.2, 0.4 and so on up to 409.6, which together with the two ends makes 15. Doubling
// the step places most keys near the source, where the formula bends most.
void AudioSource::RebuildRolloffFromVersion1(float minVolume, float maxVolume, float rolloffFactor)
{
    const float v = m_Volume, f = rolloffFactor, M = m_MaxDistance;
    // With v = 1 and f = 0.1, x = 11 gives h = 2 and a value of 0.5. A non-positive h, as for x =
    // 0 with f = 2, counts as a factor of 1. The minimum is applied last, so it wins if the two
    // limits cross.
    auto g = [&](float x) {
        const float h = (x - 1.0f) * f + 1.0f;
        float value = v * (h > 0.0f ? 1.0f / h : 1.0f);
        value = std::min(value, maxVolume);
        return std::max(value, minVolume);
    };
    m_RolloffCustomCurve.RemoveKeys(0, m_RolloffCustomCurve.GetKeyCount());
    m_RolloffCustomCurve.AddKey(Keyframe{0.0f, g(0.0f), 0.0f, 0.0f});
    for (float x = 0.1f; x < M; x *= 2.0f)
    {
        // The slopes are one-sided differences over a tenth of x. Each side of the key gets its
        // own tangent, which suits the corners where a volume limit cuts the curve.
        const float d = x / 10.0f;
        m_RolloffCustomCurve.AddKey(Keyframe{x, g(x), (g(x) - g(x - d)) / d, (g(x + d) - g(x)) / d});
    }
    m_RolloffCustomCurve.AddKey(Keyframe{M, g(M), 0.0f, 0.0f});
}

void AudioSource::TransferFields(Transfer& transfer)
{
    AudioBehaviour::TransferFields(transfer);
    transfer.SetVersion(kCurrentVersion);
    // Version 1 data has its own field list, so this branch reads that list and returns. Fields
    // that appear only in the later list, such as the distances, keep the values they already had.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
    {
        float minVolume = 0.0f, maxVolume = 1.0f, rolloffFactor = 0.1f;
        TransferPPtr(transfer, "m_audioClip", "PPtr<AudioClip>", m_AudioClip);
        TransferField(transfer, "m_PlayOnAwake", m_PlayOnAwake);
        transfer.Align();
        TransferField(transfer, "m_Volume", m_Volume);
        TransferField(transfer, "m_Pitch", m_Pitch);
        TransferField(transfer, "m_MinVolume", minVolume);
        TransferField(transfer, "m_MaxVolume", maxVolume);
        TransferField(transfer, "m_RolloffFactor", rolloffFactor);
        TransferField(transfer, "Loop", m_Loop);
        transfer.Align();
        RebuildRolloffFromVersion1(minVolume, maxVolume, rolloffFactor);
        // Selects the custom curve, which has just been rebuilt.
        m_RolloffMode = 2;
        m_Upgraded = true;
        return;
    }
    TransferPPtr(transfer, "OutputAudioMixerGroup", "PPtr<AudioMixerGroup>", m_OutputAudioMixerGroup);
    TransferPPtr(transfer, "m_audioClip", "PPtr<AudioClip>", m_AudioClip);
    TransferField(transfer, "m_PlayOnAwake", m_PlayOnAwake, 2048);
    // Pads after the one-byte flag so that the four-byte fields that follow start aligned.
    transfer.Align();
    TransferField(transfer, "m_Volume", m_Volume);
    TransferField(transfer, "m_Pitch", m_Pitch);
    TransferField(transfer, "Loop", m_Loop);
    TransferField(transfer, "Mute", m_Mute);
    TransferField(transfer, "Spatialize", m_Spatialize);
    transfer.Align();
    TransferField(transfer, "Priority", m_Priority);
    TransferField(transfer, "DopplerLevel", m_DopplerLevel);
    TransferField(transfer, "MinDistance", m_MinDistance);
    TransferField(transfer, "MaxDistance", m_MaxDistance);
    TransferField(transfer, "Pan2D", m_Pan2D);
    TransferField(transfer, "rolloffMode", m_RolloffMode);
    TransferField(transfer, "BypassEffects", m_BypassEffects);
    TransferField(transfer, "BypassListenerEffects", m_BypassListenerEffects);
    TransferField(transfer, "BypassReverbZones", m_BypassReverbZones);
    transfer.Align();
    TransferAnimationCurve(transfer, "rolloffCustomCurve", m_RolloffCustomCurve);
    TransferAnimationCurve(transfer, "panLevelCustomCurve", m_PanLevelCustomCurve);
    TransferAnimationCurve(transfer, "spreadCustomCurve", m_SpreadCustomCurve);
    TransferAnimationCurve(transfer, "reverbZoneMixCustomCurve", m_ReverbZoneMixCustomCurve);
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(kCurrentVersion - 1))
    {
        // Tells CheckConsistency that the blend may need converting for this clip.
        m_Upgraded = true;
        if (transfer.IsStoredVersionAtMost(2) && m_MaxDistance > 0.0f)
        {
            // Data up to version 2 has these curves keyed by distance, while evaluation uses
            // distance over maximum: a key at 250 with a maximum of 500 moves to 0.5. This has to
            // come after m_MaxDistance is read.
            const float s = 1.0f / m_MaxDistance;
            m_RolloffCustomCurve.ScaleTime(s);
            m_PanLevelCustomCurve.ScaleTime(s);
            m_SpreadCustomCurve.ScaleTime(s);
        }
    }
}

// ---- Rolloff and curves ----
float AudioSource::GetRolloffAttenuation(float d) const
{
    const float min = m_MinDistance, max = m_MaxDistance;
    AudioManager* manager = GetAudioManagerPtr();
    const float scale = manager != nullptr ? manager->m_RolloffScale : 1.0f;
    float attenuation = 1.0f;
    switch (m_RolloffMode)
    {
    case 0:
        // The manager's scale stretches only the part beyond the minimum. With min 1, d 4 and
        // scale 2, d becomes 7 and the result falls from 1/4 to 1/7.
        if (scale != 1.0f && d > min)
            d = min + scale * (d - min);
        // The floor on d avoids dividing by zero at the listener's own position. Distances inside
        // the minimum give more than 1 and are cut by the final clamp.
        attenuation = min / std::max(d, 0.000001f);
        break;
    // Falls in a straight line: with 10 and 110, d = 60 gives 0.5. Beyond the maximum the value
    // turns negative and the clamp makes it 0. Equal distances give 1, since there is no span to
    // divide by.
    case 1: attenuation = max - min <= 0.0f ? 1.0f : (max - d) / (max - min); break;
    case 2: attenuation = max > 0.0f ? m_RolloffCustomCurve.EvaluateWithoutCache(d / max) : 1.0f; break;
    default: break;
    }
    return std::clamp(attenuation, 0.0f, 1.0f);
}

float AudioSource::EvaluateCurve(const AnimationCurve& curve, float distance) const
{
    if (curve.GetKeyCount() == 0)
        return 0.0f;
    // A single key is a constant and needs no evaluation. The first key also answers when the
    // maximum is 0 and the distance cannot be divided by it.
    if (m_MaxDistance > 0.0f && curve.GetKeyCount() != 1)
        return curve.EvaluateWithoutCache(distance / m_MaxDistance);
    return curve.GetKey(0).value;
}

float AudioSource::GetSpatialBlend(float distance) const
{
    return std::clamp(EvaluateCurve(m_PanLevelCustomCurve, distance), 0.0f, 1.0f);
}

float AudioSource::GetSpread(float distance) const
{
    // The curve holds a fraction of a full circle, so 0.5 becomes 180 degrees.
    return 360.0f * std::clamp(EvaluateCurve(m_SpreadCustomCurve, distance), 0.0f, 1.0f);
}

float AudioSource::GetReverbZoneMix(float distance) const
{
    if (m_BypassReverbZones)
        return 0.0f;
    // The bypass above wins over the curve; its 0 becomes -10000 in ReverbSendMillibels.
    return std::clamp(EvaluateCurve(m_ReverbZoneMixCustomCurve, distance), 0.0f, 1.1f);
}

int AudioSource::ReverbSendMillibels(float m)
{
    if (m > 1.0f)
        return int((m - 1.0f) * 10000.0f);
    if (m > 0.0f)
        return int(2000.0f * std::log10(m));
    return -10000;
}

float AudioSource::GetAttenuation() const
{
    // Works from the distance that UpdateChannel3D stored last and does not measure again.
    return GetRolloffAttenuation(m_LastDistance.load(std::memory_order_relaxed));
}

// Ignores the distance FMOD passes in and returns the attenuation stored by the latest
// UpdateChannel3D, so no curve is evaluated inside the callback. A channel that cannot be traced
// to a source gets 1, which means no attenuation.
float AudioSource::RolloffCallback(FMOD_CHANNEL* fmodChannel, float)
{
    void* userData = nullptr;
    FMOD::Channel* channel = reinterpret_cast<FMOD::Channel*>(fmodChannel);
    if (channel == nullptr || channel->getUserData(&userData) != FMOD_OK || userData == nullptr)
        return 1.0f;
    const SoundUserDataGeneric* record = static_cast<const SoundUserDataGeneric*>(userData);
    // The tag has to match before the cast below, because the owner is cast without any check of
    // its own.
    if (record->typeTag != SoundChannelInstanceUserDataTag() || record->owner == nullptr)
        return 1.0f;
    AudioSource* source = static_cast<SoundChannelInstance*>(record->owner)->GetOwnerSource();
    return source != nullptr ? source->m_LastAttenuation.load(std::memory_order_relaxed) : 1.0f;
}

// ---- Life cycle ----
void AudioSource::OnAfterLoad(int mode)
{
    if (IsAddedToManagers())
    {
        ApplyParameters();
        // Restarts the velocity measurement at the loaded position; otherwise the jump would count
        // as movement and be heard as a Doppler shift.
        if ((mode & (0x1 | 0x4 | 0x8)) != 0 && GetGameObjectPtr() != nullptr)
            m_LastPosition = GetGameObject().GetTransform().GetPosition();
    }
    AudioBehaviour::OnAfterLoad(mode);
}

void AudioSource::AddToManager()
{
    // Without this the first update would measure velocity from a position left over from earlier.
    if (GetGameObjectPtr() != nullptr)
        m_LastPosition = GetGameObject().GetTransform().GetPosition();
    if (m_PlayOnAwake && IsWorldPlaying())
        Play(0.0);
}

void AudioSource::RemoveFromManager()
{
    Stop();
    // Stops once more, but by then there is no channel or playing unit left to stop.
    ReleaseResources();
}

void AudioSource::Update()
{
    if (!IsAddedToManagers())
        return;
    // Mode 0 means undecided and is settled from the game object. FixedUpdate does the same, and
    // only one of the two then moves the channel. If both did, each would measure velocity over
    // part of the movement, because UpdateChannel3D resets m_LastPosition.
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObjectPtr());
    if (m_VelocityUpdateMode == 2)
        UpdateChannels3D();
}

void AudioSource::FixedUpdate()
{
    if (!IsAddedToManagers())
        return;
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObjectPtr());
    if (m_VelocityUpdateMode == 1)
        UpdateChannels3D();
}

// ---- Playback ----
AudioClip* AudioSource::GetAudioClip() const
{
    return m_AudioClip;
}

void AudioSource::SetAudioClip(AudioClip* clip)
{
    const int32_t id = clip != nullptr ? clip->GetInstanceID() : 0;
    // Assigning the present clip again does not interrupt its sound.
    if (id == m_AudioClip.GetInstanceID())
        return;
    // The channel belongs to the old clip, so it ends before the reference changes.
    Stop();
    m_AudioClip = clip;
}

// Resumes a paused channel where it stands, ignoring the time, or else starts from the first
// sample through the manager's schedule. The groups come first because the channel is attached to
// the dry group, and a clip in load state 0 is asked to load before a channel is requested from
// it.
void AudioSource::Play(double time)
{
    if (SourceAudioDisabled())
        return;
    if (!IsAddedToManagers())
    {
        ReportEngineMessage("Can not play a disabled audio source", 0, "", __LINE__, 512, GetInstanceID());
        return;
    }
    AudioManager& manager = GetAudioManager();
    SetupGroups();
    if (AudioMixerGroup* output = PPtr<AudioMixerGroup>(m_OutputAudioMixerGroup).Get())
        if (AudioMixer* mixer = PPtr<AudioMixer>(output->m_AudioMixer).Get())
            mixer->WakeOutputChain();
    AudioClip* clip = m_AudioClip;
    if (clip != nullptr && clip->GetLoadState() == 0)
        clip->LoadSoundOnDemand();
    if (SoundChannelInstance* channel = m_Channel.Get())
    {
        channel->setChannelGroup(m_DryGroup);
        // The channel may be paused by the listener rather than by the user; UpdatePauseState then
        // keeps it paused, and only the user's pause is lifted.
        if (channel->GetPaused())
        {
            ApplyParameters();
            m_UserPaused = false;
            UpdatePauseState();
            return;
        }
        Stop();
    }
    if (clip != nullptr)
    {
        m_Channel = clip->CreateChannel(true, 0);
        if (SoundChannelInstance* channel = m_Channel.Get())
            channel->SetOwnerSource(this);
    }
    else if (!PlayScriptFilterUnit())
        return;
    // Without a channel nothing is scheduled, and the source stays silent.
    if (SoundChannelInstance* channel = m_Channel.Get())
    {
        channel->setChannelGroup(m_DryGroup);
        // The parameters are set before the manager gets the source to start, so the sound does
        // not begin with the channel's defaults.
        ApplyParameters();
        m_UserPaused = false;
        channel->SetPositionPCM(0);
        manager.ScheduleSource(this, time);
    }
}

// Finds the unit, plays it on a channel and wraps that channel in m_Channel, so that Play can
// carry on as it does for a clip. Each failure reports a message and returns false, which ends
// Play.
bool AudioSource::PlayScriptFilterUnit()
{
    // Only a script filter's unit makes a sound of its own: the first script filter on the object
    // (a built-in filter's unit only processes what it is given).
    AudioCustomFilter* filter = nullptr;
    if (Nuvra::GameObject* go = GetGameObjectPtr())
        for (int i = 0; i < go->GetComponentCount() && filter == nullptr; ++i)
        {
            Nuvra::Component& component = go->GetComponentAtIndex(i);
            if (!IsObjectDerivedFrom(&component, Nuvra::MonoBehaviour::kClassID))
                continue;
            auto& behaviour = static_cast<Nuvra::MonoBehaviour&>(component);
            if (behaviour.EnsureAudioFilterUnit() != nullptr)
                filter = static_cast<AudioCustomFilter*>(behaviour.GetAudioCustomFilter());
        }
    if (filter == nullptr || filter->GetDSP() == nullptr)
    {
        ReportEngineMessage(Format("Only custom filters can be played. Please add a custom filter or an audioclip to "
                                   "the audiosource (%s).",
                                   GetGameObjectPtr() != nullptr ? GetGameObject().GetName() : "")
                                .c_str(),
                            0, "", __LINE__, 512, GetInstanceID());
        return false;
    }
    // The unit is already in use by a listener, so it cannot also be the origin of this source's
    // sound.
    if (filter->m_Listener != nullptr)
    {
        ReportEngineMessage(kScriptFilterTakenByListenerWarning, 0, "", __LINE__, 512, GetInstanceID());
        return false;
    }
    // Stop finds this back link through the unit's user data and clears it.
    filter->m_PlayingSource = this;
    m_PlayingDSP = filter->GetDSP();
    // SetupGroups may just have put this unit into the wet group as an effect, and it has to leave
    // before it becomes the origin of the sound. With m_PlayingDSP set, ApplyFilters passes over
    // it from now on.
    SOURCE_CHECK(m_PlayingDSP->remove());
    FMOD::System* system = GetAudioManager().GetFMODSystem();
    FMOD::Channel* fmodChannel = nullptr;
    // The true argument starts the channel paused, so mode, frequency and parameters are in place
    // before anything is heard.
    const FMOD_RESULT result = system->playDSP(FMOD_CHANNEL_FREE, m_PlayingDSP, true, &fmodChannel);
    if (result == FMOD_ERR_CHANNEL_ALLOC)
    {
        ReportEngineMessage("Ran out of virtual channels. Sound will not be played.", 0, "", __LINE__, 512,
                            GetInstanceID());
        return false;
    }
    if (result != FMOD_OK || fmodChannel == nullptr)
    {
        ReportEngineMessage(Format("Sound could not be played. FMOD Error: %s", AudioKitErrorText(result)).c_str(), 0,
                            "", __LINE__, kLogError, GetInstanceID());
        return false;
    }
    SOURCE_CHECK(fmodChannel->setMode(FMOD_LOOP_NORMAL | FMOD_3D | FMOD_SOFTWARE));
    int samplerate = 0;
    SOURCE_CHECK(GetAudioManager().GetFMODSystem()->getSoftwareFormat(&samplerate, NULL, NULL, NULL, NULL, NULL));
    // Runs the unit at the mixer's own rate; with output at 48000 Hz the channel gets 48000.
    SOURCE_CHECK(fmodChannel->setFrequency(float(samplerate)));
    // There is no clip sound behind this channel, hence the empty handle. The wrapper lets the
    // other methods treat both kinds of channel alike.
    m_Channel = SoundChannel::Create(SoundHandle(), true);
    if (SoundChannelInstance* channel = m_Channel.Get())
    {
        channel->SetFMODChannel(fmodChannel);
        channel->SetOwnerSource(this);
    }
    return true;
}

// May be called with nothing playing, since each part checks its own pointer. It ends the sound
// but keeps the groups and the spatializer for the next Play.
void AudioSource::Stop()
{
    m_HasScheduledStartDelay = false;
    if (SoundChannelInstance* channel = m_Channel.Get())
    {
        // From here on RolloffCallback no longer finds this source through the channel.
        channel->SetOwnerSource(nullptr);
        channel->Stop();
    }
    m_Channel.Release();
    if (m_PlayingDSP != nullptr)
    {
        SOURCE_CHECK(m_PlayingDSP->remove());
        AudioCustomFilter* filter = nullptr;
        // The user data of a script unit is its AudioCustomFilter, whose link to this source ends
        // here.
        if (SOURCE_CHECK(m_PlayingDSP->getUserData((void**)&filter)) == FMOD_OK && filter != nullptr)
            filter->m_PlayingSource = nullptr;
        m_PlayingDSP = nullptr;
    }
    // The filter units leave the wet group until the next play applies them again.
    if (GetGameObjectPtr() != nullptr)
    {
        const Nuvra::GameObject& go = GetGameObject();
        // Passing false keeps a stop from creating units for scripts that have none yet.
        for (int i = 0; i < go.GetComponentCount(); ++i)
            if (FMOD::DSP* dsp = FilterUnitOf(go.GetComponentAtIndex(i), false))
                SOURCE_CHECK(dsp->remove());
    }
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioSource(this);
}

void AudioSource::Pause()
{
    // Records only the user's wish. UpdatePauseState combines it with the listener's pause, so a
    // later UnPause does not start a source that the listener still holds.
    m_UserPaused = true;
    UpdatePauseState();
}

void AudioSource::UnPause()
{
    m_UserPaused = false;
    UpdatePauseState();
}

bool AudioSource::IsPlaying() const
{
    AudioManager* manager = GetAudioManagerPtr();
    // A source waiting for its scheduled start counts as playing, unless the user has paused it.
    if (manager != nullptr && manager->IsScheduled(this) && !m_UserPaused)
        return true;
    SoundChannelInstance* channel = m_Channel.Get();
    if (channel == nullptr)
        return false;
    bool playing = false;
    if (channel->isPlaying(&playing) != FMOD_OK)
        return false;
    // A channel that still answers is enough here, so a source held only by a listener pause
    // reports true.
    if (!m_UserPaused)
        return true;
    return playing && !channel->GetPaused();
}

void AudioSource::OnChannelEnded(SoundChannelInstance* channel)
{
    // A late notice about a channel that has since been replaced must not drop the new one.
    if (m_Channel.Get() != channel)
        return;
    m_Channel.Release();
    m_HasScheduledStartDelay = false;
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->UnscheduleSource(this);
}

// ---- Parameters ----
void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    if (SoundChannelInstance* channel = m_Channel.Get())
    {
        channel->SetVolume(m_Volume);
        channel->UpdateVolume();
    }
}

void AudioSource::SetPitch(float pitch)
{
    // A rejected value leaves both m_Pitch and the channel as they were. Accepted values are not
    // limited here; CheckConsistency is what holds the field within -3 to 3.
    if (std::isinf(pitch))
    {
        ReportEngineMessage("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!", 0, "", __LINE__,
                            512, GetInstanceID());
        return;
    }
    if (std::isnan(pitch))
    {
        ReportEngineMessage("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!", 0, "", __LINE__, 512,
                            GetInstanceID());
        return;
    }
    AudioClip* clip = m_AudioClip;
    // Without a clip, as when a script filter plays, negative values pass. ApplyParameters calls
    // this setter with the stored pitch, so the test is repeated for the clip in use at that time.
    if (pitch < 0.0f && clip != nullptr && clip->m_CompressionFormat != 0 && clip->m_LoadType != 0)
    {
        ReportEngineMessage("Attempt to set pitch to a negative value in AudioSource::SetPitch ignored! This is only "
                            "supported for AudioClips which are stored in an uncompressed format or will be "
                            "decompressed at load time.",
                            0, "", __LINE__, 512, GetInstanceID());
        return;
    }
    m_Pitch = pitch;
    if (SoundChannelInstance* channel = m_Channel.Get())
    {
        channel->SetPitch(m_Pitch);
        channel->UpdatePitch();
    }
}

void AudioSource::SetPriority(int priority)
{
    // FMOD treats 0 as the most important and 256 as the least.
    m_Priority = std::clamp(priority, 0, 256);
    if (SoundChannelInstance* channel = m_Channel.Get())
        channel->setPriority(m_Priority);
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = std::clamp(level, 0.0f, 5.0f);
    if (SoundChannelInstance* channel = m_Channel.Get())
        channel->set3DDopplerLevel(m_DopplerLevel);
}

void AudioSource::SetMinDistance(float distance)
{
    // Does not raise the maximum. ApplyParameters calls SetMaxDistance right afterwards, which
    // does: with 600 and 500 the maximum becomes 600.
    m_MinDistance = std::max(distance, 0.0f);
    if (SoundChannelInstance* channel = m_Channel.Get())
        channel->set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
}

void AudioSource::SetMaxDistance(float distance)
{
    // The two distances may be equal here, without the small gap that CheckConsistency adds.
    m_MaxDistance = std::max(distance, m_MinDistance);
    if (SoundChannelInstance* channel = m_Channel.Get())
        channel->set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    if (SoundChannelInstance* channel = m_Channel.Get())
        channel->SetLoop(loop);
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    if (SoundChannelInstance* channel = m_Channel.Get())
        channel->setMute(mute);
}

void AudioSource::SetStereoPan(float pan)
{
    // Only stored; the channel receives it at the next UpdateChannel3D.
    m_Pan2D = std::clamp(pan, -1.0f, 1.0f);
}

// Sends the stored settings through their setters, so the limits are applied again to loaded
// values. The distances come before UpdateChannels3D, which needs them for the attenuation, and
// SetSpatialize comes last because it may set up the groups anew.
void AudioSource::ApplyParameters()
{
    ApplyOutputRouting();
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    m_Pan2D = std::clamp(m_Pan2D, -1.0f, 1.0f);
    UpdateChannels3D();
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    SetSpatialize(m_Spatialize);
}

void AudioSource::SetSpatialize(bool spatialize)
{
    m_Spatialize = spatialize;
    // Acts only when the flag and the existence of the unit disagree. While no plugin is found
    // they go on disagreeing, so each call tries again.
    if (m_Spatialize != (m_SpatializerDSP != nullptr))
        SetupGroups();
}

// Creates what is missing and keeps what exists, so Play can call it every time. Without a manager
// or FMOD system it does nothing, and the group pointers stay as they are.
void AudioSource::SetupGroups()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->GetFMODSystem() == nullptr)
        return;
    if (m_DryGroup == nullptr)
        SOURCE_CHECK(GetAudioManager().GetFMODSystem()->createChannelGroup("ASrcDryGroup", &m_DryGroup));
    if (m_WetGroup == nullptr)
        SOURCE_CHECK(GetAudioManager().GetFMODSystem()->createChannelGroup("ASrcWetGroup", &m_WetGroup));
    if (!m_Spatialize)
    {
        // The data pointer was filled in when the unit was created, so it goes when the unit goes.
        m_SpatializerData = nullptr;
        if (m_SpatializerDSP != nullptr)
            m_SpatializerDSP->release();
        m_SpatializerDSP = nullptr;
    }
    else if (m_SpatializerDSP == nullptr)
    {
        if (AudioPluginDefinition* plugin = manager->FindSpatializerPlugin())
        {
            m_SpatializerDSP = plugin->CreateInstance(manager->GetFMODSystem(), nullptr, nullptr, &m_SpatializerData);
            // In the dry group the spatializer works on the sound before the filters, which sit in
            // the wet group.
            if (m_SpatializerDSP != nullptr)
                SOURCE_CHECK(m_DryGroup->addDSP(m_SpatializerDSP, 0));
        }
        else
            ReportEngineMessage("Failed to initialize spatializer. No plugin has been selected. Please check that the "
                                "project audio settings and the plugin importer settings have been set up correctly.",
                                0, "", __LINE__, 512, GetInstanceID());
    }
    // Routing and filters need the groups made above. The 3D update comes last, so a new
    // spatializer gets its values at once and the channel's own panning is switched to match.
    ApplyOutputRouting();
    ApplyFilters();
    UpdateChannels3D();
}

// Returns null for a component that has no unit. A built-in filter's unit is created on demand in
// either case; makeScriptUnits decides whether a script's unit is created too or only looked up.
FMOD::DSP* FilterUnitOf(Nuvra::Component& component, bool makeScriptUnits)
{
    if (IsObjectDerivedFrom(&component, AudioFilter::kClassID))
        if (FMOD::DSP* dsp = static_cast<AudioFilter&>(component).GetOrCreateDSP())
            return dsp;
    if (IsObjectDerivedFrom(&component, Nuvra::MonoBehaviour::kClassID))
    {
        auto& behaviour = static_cast<Nuvra::MonoBehaviour&>(component);
        return static_cast<FMOD::DSP*>(makeScriptUnits ? behaviour.EnsureAudioFilterUnit() : behaviour.AudioFilterUnit());
    }
    return nullptr;
}

void AudioSource::ApplyFilters()
{
    if (m_WetGroup == nullptr || GetGameObjectPtr() == nullptr)
        return;
    const Nuvra::GameObject& go = GetGameObject();
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        FMOD::DSP* dsp = FilterUnitOf(go.GetComponentAtIndex(i));
        // The playing unit is the origin of the sound and must not also be an effect on it.
        if (dsp == nullptr || dsp == m_PlayingDSP)
            continue;
        // Leaving first lets this run repeatedly without connecting a unit twice.
        SOURCE_CHECK(dsp->remove());
        SOURCE_CHECK(m_WetGroup->addDSP(dsp, 0));
        // Only built-in filters are switched off. Script units need no switch, since
        // ApplyOutputRouting leads the sound around the wet group while m_BypassEffects is set.
        if (IsObjectDerivedFrom(&go.GetComponentAtIndex(i), AudioFilter::kClassID))
            SOURCE_CHECK(dsp->setActive(!m_BypassEffects));
    }
}

// Runs from ReleaseResources after Stop has taken the units out of the wet group. Built-in filters
// get their unit back from GetOrCreateDSP when the filters are next applied.
void AudioSource::ReleaseFilterDSPs()
{
    if (GetGameObjectPtr() == nullptr)
        return;
    const Nuvra::GameObject& go = GetGameObject();
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        Nuvra::Component& component = go.GetComponentAtIndex(i);
        if (IsObjectDerivedFrom(&component, AudioFilter::kClassID))
            static_cast<AudioFilter&>(component).ReleaseDSP();
        else if (IsObjectDerivedFrom(&component, Nuvra::MonoBehaviour::kClassID))
            if (auto* filter = static_cast<AudioCustomFilter*>(static_cast<Nuvra::MonoBehaviour&>(component).GetAudioCustomFilter()))
                filter->Cleanup();
    }
}

void AudioSource::ApplyOutputRouting()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || m_DryGroup == nullptr || m_WetGroup == nullptr)
        return;
    // Two flags choose one of four manager groups. That choice also stands when the output mixer
    // has no channel group for m_GroupID.
    FMOD::ChannelGroup* newParentGroup =
        m_BypassListenerEffects
            ? (m_IgnoreListenerVolume ? manager->GetChannelGroup_NoFX_IgnoreVolume() : manager->GetChannelGroup_NoFX_UseVolume())
            : (m_IgnoreListenerVolume ? manager->GetChannelGroup_FX_IgnoreVolume() : manager->GetChannelGroup_FX_UseVolume());
    // A source whose output is a mixer group plays into that group's channel group.
    if (AudioMixerGroup* output = PPtr<AudioMixerGroup>(m_OutputAudioMixerGroup).Get())
        if (AudioMixer* mixer = PPtr<AudioMixer>(output->m_AudioMixer).Get())
            if (FMOD::ChannelGroup* group = mixer->GetGroupChannelGroup(output->m_GroupID))
                newParentGroup = group;
    if (newParentGroup == nullptr)
        return;
    FMOD::ChannelGroup* parentGroup = nullptr;
    // With effects bypassed the dry group goes straight to the target; otherwise dry feeds wet and
    // wet feeds the target. The current parent is compared first, so an unchanged route is not
    // connected again.
    if (m_BypassEffects)
    {
        SOURCE_CHECK(m_DryGroup->getParentGroup(&parentGroup));
        if (parentGroup != newParentGroup)
            SOURCE_CHECK(newParentGroup->addGroup(m_DryGroup));
    }
    else
    {
        SOURCE_CHECK(m_DryGroup->getParentGroup(&parentGroup));
        if (parentGroup != m_WetGroup)
            SOURCE_CHECK(m_WetGroup->addGroup(m_DryGroup));
        SOURCE_CHECK(m_WetGroup->getParentGroup(&parentGroup));
        if (parentGroup != newParentGroup)
            SOURCE_CHECK(newParentGroup->addGroup(m_WetGroup));
    }
}


void AudioSource::UpdateChannels3D()
{
    if (SoundChannelInstance* channel = m_Channel.Get())
        UpdateChannel3D(channel);
}

void AudioSource::UpdateChannel3D(SoundChannelInstance* channel)
{
    bool playing = false;
    // An invalid handle means that FMOD no longer has this channel, so there is nothing to place.
    if (channel->isPlaying(&playing) == FMOD_ERR_INVALID_HANDLE || GetGameObjectPtr() == nullptr)
        return;
    const Vector3f position = GetGameObject().GetTransform().GetPosition();
    Vector3f velocity(0.0f, 0.0f, 0.0f);
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // Moving 0.5 units in 0.02 seconds gives 25 units per second. When no time has passed the
    // velocity stays zero, which also avoids dividing by zero.
    if (dt > 0.0f)
        velocity = (position - m_LastPosition) * (1.0f / dt);
    const FMOD_VECTOR pos{position.x, position.y, position.z};
    const FMOD_VECTOR vel{velocity.x, velocity.y, velocity.z};
    channel->set3DAttributes(&pos, &vel);
    float d = 0.0f;
    // Without an active listener the distance stays 0.
    if (AudioListener* listener = GetAudioManager().GetActiveAudioListener())
        d = Magnitude(position - listener->GetLastPosition());
    // GetAttenuation reads this value a few steps down, so it has to be stored first.
    m_LastDistance.store(d, std::memory_order_relaxed);
    if (GetGameObjectPtr() != nullptr)
        if (AudioLowPassFilter* lowpass = GetGameObject().QueryComponent<AudioLowPassFilter>())
            lowpass->SetCutoffFrequency(lowpass->CutoffAtDistance(d, m_MaxDistance));
    // Kept for RolloffCallback, which returns it to FMOD.
    m_LastAttenuation.store(GetAttenuation(), std::memory_order_relaxed);
    const float spatialBlendLevel = GetSpatialBlend(d);
    const float spread = GetSpread(d) / 360.0f;
    const float stereoPan = std::clamp(m_Pan2D, -1.0f, 1.0f);
    if (m_SpatializerDSP == nullptr)
    {
        channel->set3DPanLevel(spatialBlendLevel);
        channel->set3DSpread(spread * 360.0f);
        channel->setPan(stereoPan);
    }
    else
    {
        // With a spatializer the channel is made plain 2D and centred, so that FMOD does not pan
        // on top of the plugin. The real blend, spread and pan go to the plugin's data below.
        channel->set3DPanLevel(0.0f);
        channel->set3DSpread(180.0f);
        channel->setPan(0.0f);
    }
    if (m_SpatializerData != nullptr)
    {
        m_SpatializerData->spatialBlend = spatialBlendLevel;
        m_SpatializerData->spread = spread * 360.0f;
        m_SpatializerData->stereoPan = stereoPan;
        m_SpatializerData->reverbZoneMix = GetReverbZoneMix(d);
    }
    FMOD_REVERB_CHANNELPROPERTIES props{};
    // The properties are read, changed and written back, so members other than Room keep what the
    // channel reports.
    channel->getReverbProperties(&props);
    props.Room = ReverbSendMillibels(GetReverbZoneMix(d));
    channel->setReverbProperties(&props);
    // Moved on only after the velocity is known; the next call measures from here.
    m_LastPosition = position;
    SetVolume(m_Volume);
}

void AudioSource::UpdatePauseState()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return;
    // This is the listener's pause alone. The user's pause is added at the end and does not run
    // the pause clock, so it does not shift a scheduled start.
    const bool paused = manager->IsPausedFor(m_IgnoreListenerPause);
    SoundChannelInstance* channel = m_Channel.Get();
    // A clock of 0 means that no pause is being timed; another value is the DSP clock at which the
    // pause began.
    if (paused && m_PauseClock == 0)
        m_PauseClock = manager->GetDSPClock();
    else if (!paused && m_PauseClock != 0)
    {
        if (m_HasScheduledStartDelay && channel != nullptr)
        {
            unsigned hi = 0, lo = 0;
            channel->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &hi, &lo);
            // A scheduled start moves back by the length of the pause: a start at 100000, paused
            // at 40000 and resumed at 65000, becomes 125000. FMOD passes the 64-bit clock as two
            // 32-bit halves, which are joined here and split again below.
            const uint64_t start = (uint64_t(hi) << 32 | lo) + (manager->GetDSPClock() - m_PauseClock);
            channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, unsigned(start >> 32), unsigned(start));
        }
        m_PauseClock = 0;
    }
    if (channel != nullptr)
    {
        channel->SetPaused(paused || m_UserPaused);
        channel->UpdatePauseState();
    }
}

// Takes things down from the inside out: the channel and filter units first, then the spatializer,
// and the groups that held them last. The pointers are set to null so that SetupGroups builds
// everything again at the next Play.
void AudioSource::ReleaseResources()
{
    Stop();
    ReleaseFilterDSPs();
    m_SpatializerData = nullptr;
    if (m_SpatializerDSP != nullptr)
        m_SpatializerDSP->release();
    m_SpatializerDSP = nullptr;
    if (m_DryGroup != nullptr)
        SOURCE_CHECK(m_DryGroup->release());
    m_DryGroup = nullptr;
    if (m_WetGroup != nullptr)
        SOURCE_CHECK(m_WetGroup->release());
    m_WetGroup = nullptr;
}
