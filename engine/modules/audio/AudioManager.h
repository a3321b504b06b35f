// `AudioManager` (class 11 "AudioManager", base GlobalGameManager): the project's audio settings
// and the owner of the audio kit's system for the life of the process. It starts the kit with the
// settings (output, speaker mode, rate, buffer size, voices, engine file access), builds the fixed
// tree of channel groups every sound plays into, keeps the live listeners, sources, scheduled
// sources and reverb zones, drives them once per fixed step and once per frame, owns the
// `SoundManager`, keeps the pause accounting on the DSP clock, restarts the kit when the settings
// change and tells scripts through the configuration-changed notification. Also the record-driver
// functions of microphone recording. Current in manager-context slot 3. Main thread only.
#pragma once

#include "engine/core/Objects/GlobalGameManager.h"
#include "platform/kits/audio/AudioKit.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AudioListener;
class AudioSource;
class AudioClip;
class SoundManager;
class AudioPluginDefinition;
namespace Nuvra
{
class GameObject;
}

// The audio system information record shared with the effect host and the mixer: the DSP tick
// counter (advanced by the master unit on the mixer thread), a flag word (bit 0 set by every frame
// update, bit 1 while the player is paused), the output rate and the configured buffer size.
struct AudioSystemInformation
{
    uint64_t dspTick = 0;
    uint32_t flags = 0;
    int32_t sampleRate = 0;
    int32_t dspBufferSize = 0;
};
AudioSystemInformation& GetAudioSystemInformation();

class ScriptFilterBuffers;
class AudioReverbZone;
class AudioMixer;

class AudioManager : public Nuvra::GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 11;

    AudioManager(MemLabel label, ObjectCreationMode mode);
    ~AudioManager() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;

    static void RegisterClassRecord();

    // ---- Serialized settings ----
    float m_Volume = 1.0f;
    float m_RolloffScale = 1.0f;
    float m_DopplerFactor = 1.0f;
    int32_t m_DefaultSpeakerMode = 2;
    int32_t m_SampleRate = 0;
    int32_t m_DSPBufferSize = 0;
    int32_t m_VirtualVoiceCount = 512;
    int32_t m_RealVoiceCount = 32;
    std::string m_SpatializerPlugin;
    bool m_DisableAudio = false;

    // ---- The kit ----
    FMOD::System* GetFMODSystem() const { return m_FMODSystem; }
    FMOD::ChannelGroup* GetChannelGroup_FX_IgnoreVolume() const { return m_ChannelGroup_FX_IgnoreVolume; }
    FMOD::ChannelGroup* GetChannelGroup_FX_UseVolume() const { return m_ChannelGroup_FX_UseVolume; }
    FMOD::ChannelGroup* GetChannelGroup_NoFX_IgnoreVolume() const { return m_ChannelGroup_NoFX_IgnoreVolume; }
    FMOD::ChannelGroup* GetChannelGroup_NoFX_UseVolume() const { return m_ChannelGroup_NoFX_UseVolume; }
    FMOD::ChannelGroup* GetMasterGroup() const { return m_ChannelGroup_FMODMaster; }
    SoundManager* GetSoundManager() const { return m_SoundManager; }
    bool InitFMOD();
    void CloseFMOD();
    void ReloadFMOD();
    int32_t GetActiveSpeakerMode() const { return m_ActiveSpeakerMode; }
    const std::string& GetLastFMODErrorString() const { return m_LastErrorString; }
    FMOD_RESULT GetLastFMODErrorResult() const { return m_LastErrorResult; }

    // ---- Lists ----
    void AddAudioListener(AudioListener* listener);
    void RemoveAudioListener(AudioListener* listener);
    void AddAudioReverbZone(AudioReverbZone* zone);
    void RemoveAudioReverbZone(AudioReverbZone* zone);
    const std::vector<AudioReverbZone*>& GetReverbZones() const { return m_ReverbZones; }
    // The mixer list: mixers join it after loading and leave it when destroyed. The frame update,
    // the routing pass and the unload cascade walk only this list.
    void AddAudioMixer(AudioMixer* mixer);
    void RemoveAudioMixer(AudioMixer* mixer);
    bool IsInMixerList(const AudioMixer* mixer) const;
    // Unloads every listed mixer whose output group belongs to `mixer` (each repeats this for its
    // own dependents).
    void UnloadDependentMixers(AudioMixer* mixer);
    // The routing pass: every listed source, then every listed mixer, re-applies its output.
    void MixerSettingsChanged();
    AudioListener* GetActiveAudioListener() const;
    void ScheduleSource(AudioSource* source, double time);
    void RemoveAudioSource(AudioSource* source);
    void UnscheduleSource(AudioSource* source);
    bool IsScheduled(const AudioSource* source) const;
    bool IsInSourceList(const AudioSource* source) const;

    // ---- Per step ----
    void Update();
    void FixedUpdate();
    void SetListenerAttributes(const float position[3], const float velocity[3], const float up[3],
                               const float forward[3]);
    uint64_t GetDSPClock() const;
    bool IsPausedFor(bool ignoresListenerPause) const;
    void SetListenerPause(bool pause);
    void SetPause(bool pause);
    uint64_t GetAccumulatedPauseTicks() const { return m_AccumulatedPauseTicks; }
    static int GetAutomaticUpdateMode(Nuvra::GameObject* gameObject);

    // A sound over a download (the clip's file functions read from the download named by `name`).
    FMOD::Sound* CreateStreamSound(const char* name, int soundType, int format, int frequency, int channels,
                                   bool stream, bool compressed, FMOD_FILE_OPENCALLBACK open,
                                   FMOD_FILE_CLOSECALLBACK close, FMOD_FILE_READCALLBACK read,
                                   FMOD_FILE_SEEKCALLBACK seek);

    // The spatializer definition named by "m_SpatializerPlugin" (the plug-in list refreshed first),
    // null when the setting is empty or no plug-in offers it.
    AudioPluginDefinition* FindSpatializerPlugin();

    // ---- Record drivers ----
    std::vector<std::string> GetRecordDevices();
    int GetRecordDriverIndex(const std::string& name);
    int32_t StartRecord(int driver, bool loop, int seconds, int frequency);
    bool EndRecord(int driver);
    bool IsRecording(int driver);

    // ---- Configuration change ----
    void SetNotificationPending(bool deviceWasChanged);
    void RunConfigurationChangedNotification();
    // The managed `AudioSettings` entry the notification invokes (installed by the scripting side).
    static void SetConfigurationChangedInvoker(void (*invoker)(bool deviceWasChanged));
    static void (*GetConfigurationChangedInvoker())(bool deviceWasChanged);

    static FMOD_RESULT SystemCallback(FMOD_SYSTEM* system, FMOD_SYSTEM_CALLBACKTYPE type, void*, void*);

    // The sample buffers of script filters, created on first use.
    ScriptFilterBuffers& GetScriptFilterBuffers();

private:
    bool InitFMODOutput();
    bool StartupError(const char* message, FMOD_RESULT result);
    void StartScheduledSources();
    void UpdatePauseState();

    FMOD::System* m_FMODSystem = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_FMODMaster = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_FX_IgnoreVolume = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_FX_UseVolume = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_NoFX_IgnoreVolume = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_NoFX_UseVolume = nullptr;
    FMOD::DSP* m_MasterDSP = nullptr;
    std::unique_ptr<ScriptFilterBuffers> m_ScriptFilterBuffers;
    int32_t m_ActiveSpeakerMode = 2;
    int32_t m_ActiveSampleRate = 0;
    int32_t m_ActiveDSPBufferSize = 0;
    int32_t m_ActiveVirtualVoiceCount = 512;
    int32_t m_ActiveRealVoiceCount = 32;
    unsigned m_DriverCaps = 0;
    int32_t m_DriverSpeakerMode = 2;
    float m_AppliedVolume = 1.0f;
    bool m_ListenerPause = false;
    bool m_GlobalPause = false;
    uint64_t m_AccumulatedPauseTicks = 0;
    uint64_t m_PauseStartTicks = 0;
    std::vector<AudioListener*> m_Listeners;
    std::vector<AudioReverbZone*> m_ReverbZones;
    std::vector<AudioMixer*> m_Mixers;
    std::vector<AudioSource*> m_Sources;
    std::vector<AudioSource*> m_ScheduledSources;
    std::map<std::string, int> m_RecordDevices;
    std::string m_LastErrorString;
    FMOD_RESULT m_LastErrorResult = FMOD_OK;
    bool m_NotificationPending = false;
    bool m_DeviceWasChanged = false;
    bool m_ResetRequested = false;
    int32_t m_NotificationDepth = 0;
    SoundManager* m_SoundManager = nullptr;
};

AudioManager& GetAudioManager();
AudioManager* GetAudioManagerPtr();
