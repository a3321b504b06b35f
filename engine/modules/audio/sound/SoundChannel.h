// `SoundChannelInstance`: the engine's record of one playing voice, and `SoundChannel`, the weak
// reference to it that play requests return. The instance exists before the kit has a channel for
// it (its sound still loading, or the kit not ready); every parameter set meanwhile is kept in its
// `ParameterBuffer` and replayed in a fixed order when the kit channel arrives. Once a kit channel
// exists, parameters go to it at once. The kit's end callback destroys the instance, after which
// every `SoundChannel` reads null. Main thread only (checked).
#pragma once

#include "engine/modules/audio/sound/SoundHandle.h"
#include "engine/modules/audio/sound/SoundUserData.h"
#include "engine/modules/audio/sound/WeakPtr.h"
#include "platform/kits/audio/AudioKit.h"

#include <atomic>
#include <cstdint>

class AudioSource;

class SoundChannelSharedDefs
{
public:
    virtual ~SoundChannelSharedDefs() = default;
};

class SoundChannelInstance : public SoundChannelSharedDefs
{
public:
    struct ParameterBuffer
    {
        enum Flag : uint32_t
        {
            kPosition = 1u << 0,
            kVelocity = 1u << 1,
            kDopplerLevel = 1u << 2,
            kMinMaxDistance = 1u << 3,
            kPanLevel = 1u << 4,
            kSpread = 1u << 5,
            kChannelGroup = 1u << 6,
            kDelayStart = 1u << 7,
            kDelayEnd = 1u << 8,
            kPan = 1u << 9,
            kPositionPCM = 1u << 10,
            kPriority = 1u << 11,
            kReverb = 1u << 12,
            kMute = 1u << 13,
            kLoop = 1u << 14,
        };

        FMOD_VECTOR position{0, 0, 0};
        FMOD_VECTOR velocity{0, 0, 0};
        float dopplerLevel = 1.0f;
        float minDistance = 1.0f;
        float maxDistance = 500.0f;
        float panLevel = 1.0f;
        float spread = 0.0f;
        FMOD::ChannelGroup* channelGroup = nullptr;
        unsigned delayHi[FMOD_DELAYTYPE_MAX] = {};
        unsigned delayLo[FMOD_DELAYTYPE_MAX] = {};
        float pan = 0.0f;
        uint32_t positionPCM = 0;
        int32_t priority = 128;
        FMOD_REVERB_CHANNELPROPERTIES reverb{0, 0, 0, nullptr};
        bool mute = false;
        bool loop = false;
        uint32_t pending = 0;
        bool somethingPending = false;

        void Set(uint32_t flag)
        {
            pending |= flag;
            somethingPending = true;
        }
        // Sends every pending parameter in the fixed order and clears the flags.
        void Apply(FMOD::Channel* channel);
    };

    SoundChannelInstance(const SoundHandle& sound, bool paused);
    ~SoundChannelInstance() override;

    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity);
    FMOD_RESULT set3DDopplerLevel(float level);
    FMOD_RESULT set3DMinMaxDistance(float minDistance, float maxDistance);
    FMOD_RESULT set3DPanLevel(float level);
    FMOD_RESULT set3DSpread(float spread);
    FMOD_RESULT setChannelGroup(FMOD::ChannelGroup* group);
    FMOD_RESULT setDelay(FMOD_DELAYTYPE type, unsigned hi, unsigned lo);
    FMOD_RESULT getDelay(FMOD_DELAYTYPE type, unsigned* hi, unsigned* lo);
    FMOD_RESULT setMute(bool mute);
    FMOD_RESULT setPan(float pan);
    FMOD_RESULT setPriority(int priority);
    FMOD_RESULT setReverbProperties(const FMOD_REVERB_CHANNELPROPERTIES* properties);
    FMOD_RESULT getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES* properties);
    FMOD_RESULT SetPositionPCM(uint32_t samples);
    FMOD_RESULT SetLoop(bool loop);
    FMOD_RESULT isPlaying(bool* playing);

    void SetVolume(float volume) { m_Volume = volume; }
    float GetVolume() const { return m_Volume; }
    void SetPitch(float pitch) { m_Pitch = pitch; }
    void SetPaused(bool paused) { m_Paused = paused; }
    bool GetPaused() const { return m_Paused; }
    void UpdateVolume();
    void UpdatePitch();
    void UpdatePauseState();

    void SetFMODChannel(FMOD::Channel* channel);
    FMOD::Channel* GetFMODChannel() const { return m_FMODChannel; }
    void ApplyBufferedParameters();
    void Stop();
    void Update();

    // The mixer thread reads the owner in its roll-off callback; the main thread sets it.
    void SetOwnerSource(AudioSource* source) { m_OwnerSource.store(source, std::memory_order_release); }
    AudioSource* GetOwnerSource() const { return m_OwnerSource.load(std::memory_order_acquire); }
    bool IsStoppedWhilePending() const { return m_StoppedWhilePending; }
    bool IsPending() const;
    const ParameterBuffer& GetBuffer() const { return m_Buffer; }
    WeakPtrSharedData<SoundChannelInstance>* GetShared() const { return m_Shared; }
    const SoundHandle& GetSound() const { return m_Sound; }

    static FMOD_RESULT FMODChannelCallback(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE type, void*, void*);

private:
    void TellOwner();

    ParameterBuffer m_Buffer;
    SoundUserDataGeneric m_UserData;
    FMOD::Channel* m_FMODChannel = nullptr;
    SoundHandle m_Sound;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    float m_BaseFrequency = 0.0f;
    bool m_Paused = false;
    bool m_StoppedWhilePending = false;
    std::atomic<AudioSource*> m_OwnerSource{nullptr};
    WeakPtrSharedData<SoundChannelInstance>* m_Shared = nullptr;
};

class SoundChannel
{
public:
    SoundChannel() = default;
    explicit SoundChannel(SoundChannelInstance* instance);
    SoundChannel(const SoundChannel& other);
    SoundChannel& operator=(const SoundChannel& other);
    ~SoundChannel();

    // The instance, null when it has died or the channel is empty.
    SoundChannelInstance* operator->() const;
    SoundChannelInstance* Get() const { return operator->(); }
    bool IsValid() const { return operator->() != nullptr; }
    void Release();

    static SoundChannel Create(const SoundHandle& sound, bool paused);

private:
    WeakPtrSharedData<SoundChannelInstance>* m_Shared = nullptr;
};
