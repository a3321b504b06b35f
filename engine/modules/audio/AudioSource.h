// `AudioBehaviour` (class 180, abstract, base Behaviour): the base of sources and listeners.
// `AudioSource` (class 82): the component that plays a clip at its game object's position. It owns
// the clip's channel and two channel groups of its own (a dry group holding the channel, a wet
// group for filter units), routes them into one of the audio manager's four groups, and each
// frame (or each fixed step under a `Rigidbody`) hands the kit the channel's position and velocity
// and the 3D values its settings give at the listener's distance. Distance attenuation comes from
// the source's rolloff mode and curves through the kit's rolloff callback. Main thread, except
// `RolloffCallback` (the kit's mixer thread; it reads positions and settings without a lock).
#pragma once

#include "engine/modules/audio/sound/SoundChannel.h"
#include "engine/core/Math/AnimationCurve.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/PPtr.h"

#include <atomic>

class AudioClip;
struct AudioSpatializerData;

// The filter unit a component contributes to a chain: a built-in filter's (made when missing),
// or a script behaviour's script filter unit (made on demand unless makeScriptUnits is false,
// then only one it already has); null for any other component.
FMOD::DSP* FilterUnitOf(Nuvra::Component& component, bool makeScriptUnits = true);

class AudioBehaviour : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 180;

    AudioBehaviour(MemLabel label, ObjectCreationMode mode);
    ~AudioBehaviour() override;
    int32_t GetClassID() const override { return kClassID; }

    static void RegisterClassRecord();
};

class AudioSource : public AudioBehaviour
{
public:
    static constexpr int32_t kClassID = 82;
    static constexpr int32_t kCurrentVersion = 4;

    AudioSource(MemLabel label, ObjectCreationMode mode);
    ~AudioSource() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    static void RegisterClassRecord();
    static float RolloffCallback(FMOD_CHANNEL* channel, float distance);

    // ---- Playback ----
    void Play(double time = 0.0);
    void Stop();
    // Play without a clip: the first script filter's unit as the sound, on a channel of its own that
    // becomes the main channel. False, after the warning or error, when nothing could be played.
    bool PlayScriptFilterUnit();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    void SetAudioClip(AudioClip* clip);
    AudioClip* GetAudioClip() const;
    void OnChannelEnded(SoundChannelInstance* channel);

    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetPriority(int priority);
    void SetDopplerLevel(float level);
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);
    void SetLoop(bool loop);
    void SetMute(bool mute);
    void SetStereoPan(float pan);
    void SetSpatialize(bool spatialize);
    void SetRolloffMode(int mode) { m_RolloffMode = mode; }
    bool GetLoop() const { return m_Loop; }
    bool GetMute() const { return m_Mute; }
    float GetVolume() const { return m_Volume; }
    float GetPitch() const { return m_Pitch; }

    void ApplyParameters();
    void ApplyOutputRouting();
    void SetupGroups();
    // Places the game object's filter units at the head of the wet group in component order (the
    // first component's unit processes first), active unless effects are bypassed.
    void ApplyFilters();
    void ReleaseFilterDSPs();
    FMOD::ChannelGroup* GetWetGroup() const { return m_WetGroup; }
    void UpdateChannels3D();
    void UpdatePauseState();
    void ReleaseResources();
    float GetAttenuation() const;

    // ---- Settings and rolloff ----
    float GetRolloffAttenuation(float distance) const;
    float GetSpatialBlend(float distance) const;
    float GetSpread(float distance) const;
    float GetReverbZoneMix(float distance) const;
    static int ReverbSendMillibels(float mix);

    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_ReverbZoneMixCustomCurve;
    AnimationCurve m_SpreadCustomCurve;
    AnimationCurve m_RolloffCustomCurve;
    int32_t m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan2D = 0.0f;
    float m_Pitch = 1.0f;
    float m_Volume = 1.0f;
    int32_t m_RolloffMode = 0;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_Spatialize = false;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    bool m_IgnoreListenerPause = false;
    PPtr<AudioClip> m_AudioClip;
    int32_t m_OutputAudioMixerGroup = 0;
    SoundChannel m_Channel;
    double m_PlayTime = 0.0;
    FMOD::ChannelGroup* m_DryGroup = nullptr;
    FMOD::ChannelGroup* m_WetGroup = nullptr;
    bool m_IgnoreListenerVolume = false;
    bool m_PlayOnAwake = true;
    bool m_HasScheduledStartDelay = false;
    int32_t m_VelocityUpdateMode = 0;
    Vector3f m_LastPosition{0.0f, 0.0f, 0.0f};
    uint64_t m_PauseClock = 0;
    bool m_UserPaused = true;
    // A script filter's unit played as the source's sound when there is no clip; null when none.
    FMOD::DSP* m_PlayingDSP = nullptr;
    FMOD::DSP* m_SpatializerDSP = nullptr;
    AudioSpatializerData* m_SpatializerData = nullptr;
    bool m_Upgraded = false;
    // The listener distance at the last 3D update and the attenuation there: what the rolloff
    // callback answers on the mixer thread (positions, settings and curves are main-thread state).
    std::atomic<float> m_LastDistance{0.0f};
    std::atomic<float> m_LastAttenuation{1.0f};

private:
    void UpdateChannel3D(SoundChannelInstance* channel);
    void RebuildRolloffFromVersion1(float minVolume, float maxVolume, float rolloffFactor);
    float EvaluateCurve(const AnimationCurve& curve, float distance) const;
};
