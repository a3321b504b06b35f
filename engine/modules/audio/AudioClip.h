// `SampleClip` (class 271, base NamedObject) and `AudioClip` (class 83, base SampleClip): the
// asset that holds one sound. An asset clip describes its sound (format, channels, rate, length,
// load type) and points at the encoded bytes in a resource file; from these it asks the sound
// manager for a handle whose kit mode follows from the load type. Run-time ("legacy") clips are
// made by scripts (samples from a script reader or written with SetData), bound to a recording, or
// fed by a download (the kit reads the download's bytes through the clip's file functions).
// Main thread, except the PCM callbacks, which the kit calls on its mixer thread.
#pragma once

#include "engine/modules/audio/sound/SoundChannel.h"
#include "engine/modules/audio/sound/SoundHandle.h"
#include "engine/core/Objects/NamedObject.h"

#include <mutex>
#include <vector>

class WWW;

// One open of a download through the clip's file functions.
struct WebStreamFileHandle
{
    WWW* download = nullptr;
    uint32_t position = 0;
    uint32_t size = 0;
};

class SampleClip : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 271;

    SampleClip(MemLabel label, ObjectCreationMode mode);
    ~SampleClip() override;

    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    // The load state of the clip's sound, 0 while audio is disabled.
    virtual int32_t GetLoadState() const;

    static void RegisterClassRecord();

    int32_t m_Frequency = 0;
    int32_t m_Channels = 0;
    int32_t m_BitsPerSample = 0;
    bool m_IsTrackerFormat = false;
    float m_Length = 0.0f;
    int32_t m_LoadType = 0;
    SoundHandle m_Sound;
    int32_t m_SubsoundIndex = 0;
    bool m_PreloadAudioData = true;
    bool m_LoadInBackground = false;
    bool m_Legacy3D = false;
    StreamedResource m_Resource;
    int32_t m_CompressionFormat = 0;
    bool m_LoadedOnDemand = false;
};

// What a run-time clip needs beyond an asset clip.
struct LegacyClipData
{
    int32_t audioType = 0;
    int32_t sampleFormat = 0;
    bool scriptCreated = false;
    int32_t lengthSamples = 0;
    bool stream = false;
    bool fromDownload = false;
    bool streamDownload = false;
    bool compressed = false;
    // The receive buffer of a download-fed clip (room reserved under the clip-data lock).
    std::vector<uint8_t> queuedBytes;
    // The download feeding the clip (one counted reference), null when none.
    WWW* download = nullptr;
};

class AudioClip : public SampleClip
{
public:
    static constexpr int32_t kClassID = 83;

    AudioClip(MemLabel label, ObjectCreationMode mode);
    ~AudioClip() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void TransferFields(Transfer& transfer) override;

    static void RegisterClassRecord();

    void LoadSound();
    bool LoadSoundOnDemand();
    bool UnloadAudioData();
    void RestoreFromDisk();
    SoundChannel CreateChannel(bool paused, uint64_t startTime);
    bool ReloadSound();
    bool InitUserClip(const char* name, int32_t lengthSamples, int32_t channels, int32_t frequency, bool stream);
    bool SetFromFMODSound(FMOD::Sound* sound);
    // Binds the clip to a download: the type 0 takes the URL's extension's; unknown types, streamed
    // tracker modules and Ogg Vorbis are refused with an error. The sound is made at once when the
    // download is complete (or, streamed, has bytes), else on a later ReloadSound.
    bool InitFromDownload(WWW* download, bool stream, bool compressed, int32_t audioType);
    uint32_t GetSampleCount() const;
    int32_t GetChannelCount() const;
    uint32_t GetFrequency() const;
    bool GetData(float* data, uint32_t samples, uint32_t offsetSamples) const;
    bool SetData(const float* data, uint32_t samples, uint32_t offsetSamples);
    LegacyClipData* GetLegacyData() const { return m_LegacyData; }
    LegacyClipData& GetOrCreateLegacyData();

    // The managed side of a script clip's PCM callbacks: the reader fills `count` floats (the
    // buffer is cleared first), the set-position call gets the new position in frames. Installed
    // by the scripting side; null leaves silence.
    using PCMReader = void (*)(AudioClip* clip, float* data, int32_t count);
    using PCMSetPosition = void (*)(AudioClip* clip, int32_t position);
    static void SetScriptPCMInvokers(PCMReader reader, PCMSetPosition setPosition);
    static void GetScriptPCMInvokers(PCMReader& reader, PCMSetPosition& setPosition);

    static FMOD_RESULT ScriptPCMReadCallback(FMOD_SOUND* sound, void* data, unsigned int bytes);
    static FMOD_RESULT ScriptPCMSetPositionCallback(FMOD_SOUND* sound, int subSound, unsigned int position,
                                                    FMOD_TIMEUNIT unit);

    // The kit's file functions over a download (the name handed to the kit is the download): the
    // announced size is the bytes received over the progress (4294967295 while the progress is 0);
    // a read past what has arrived waits (not ready), a short read ends the file. Each holds the
    // download's partial-data lock while it touches the bytes.
    static FMOD_RESULT DownloadOpen(const char* name, int unicode, unsigned int* filesize, void** handle,
                                    void** userdata);
    static FMOD_RESULT DownloadClose(void* handle, void* userdata);
    static FMOD_RESULT DownloadRead(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead,
                                    void* userdata);
    static FMOD_RESULT DownloadSeek(void* handle, unsigned int position, void* userdata);

private:
    SoundHandle CreateSound();
    SoundHandle CreateDownloadSound();
    void DetachFromSound();
    void DetachFromDownload();

    LegacyClipData* m_LegacyData = nullptr;
};

// The audio type of a download by its name's extension ("ogg" 14, "mp2"/"mp3" 13, "wav" 20, "it" 10,
// "xm" 21, "s3m" 17, "mod" 12, else 0), compared in lower case.
int32_t GetAudioTypeFromExtension(const char* name);
bool IsTrackerAudioType(int32_t type);
// True when the name's audio type is known and is not 14.
bool IsAudioTypeSupported(const char* name);
// The base mode of a compression format: 0x32 for 4, 5 and 8, else 0x52.
FMOD_MODE BaseModeForCompressionFormat(int32_t compressionFormat);
// The load type a clip is loaded with (short stereo streams stay compressed samples, compressed
// multichannel samples stream).
int32_t EffectiveLoadType(int32_t loadType, int32_t channels, float length, int32_t compressionFormat);
