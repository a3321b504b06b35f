/*
 * Builds, feeds and tears down the sound behind an audio clip. CreateSound picks one of three
 * sources: a download read through the file functions below, script callbacks that produce
 * samples, or a stored resource opened by LoadSound. The resulting handle sits in m_Sound, and
 * ReloadSound replaces it. The kit's PCM callbacks travel the other way, from the sound through
 * its user data back to the clip, so a clip must be detached from its sound before it goes away.
 * Much of the work is skipped while audio is disabled, and run-time clips carry an extra
 * LegacyClipData record that also changes where their reported size and rate come from.
 */
#include "engine/modules/audio/AudioClip.h"

#include "engine/modules/audio/AudioKitCheck.h"
#include "engine/modules/audio/AudioManager.h"
#include "engine/modules/audio/sound/SoundManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/FileUtilities.h"
#include "engine/serialize/assets/WWW.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
const char* const kClipFile = "Runtime/Audio/AudioClip";

// One pair of invokers serves every script clip; the clip passed as first argument tells the
// receiver whose samples are wanted.
AudioClip::PCMReader g_PCMReader = nullptr;
AudioClip::PCMSetPosition g_PCMSetPosition = nullptr;
// Held while a script invoker runs, so the PCM callbacks of different clips enter script code one
// at a time.
std::mutex g_ScriptBufferLock;
// Guards the receive buffers of download-fed clips.
std::mutex g_ClipDataLock;


// A missing audio manager counts as disabled, so callers past this test may still have to check
// the sound manager, which is a separate object, but not this one.
bool ClipAudioDisabled()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager == nullptr || manager->m_DisableAudio;
}

// Moves the path through a temporary EngineString, since the resource keeps it in another string
// type. The copy back happens on reading alone; when writing, the resource stays untouched.
void TransferResource(Transfer& transfer, StreamedResource& resource)
{
    if (!transfer.BeginField("m_Resource", "StreamedResource", 0))
        return;
    EngineString source(resource.m_Source.c_str());
    TransferField(transfer, "m_Source", source, 1);
    if (transfer.IsReading())
        resource.m_Source = source.c_str();
    TransferField(transfer, "m_Offset", resource.m_Offset, 1);
    TransferField(transfer, "m_Size", resource.m_Size, 1);
    transfer.EndField();
}

// The clip whose sound the kit calls back for: the sound's user data must be a sound-handle
// instance's record.
AudioClip* ClipOfSound(FMOD_SOUND* sound)
{
    // Each step may fail and then yields null, which the PCM callbacks treat as "no clip". That
    // includes a sound whose clip has been cleared by DetachFromSound.
    void* userData = nullptr;
    if (sound == nullptr || reinterpret_cast<FMOD::Sound*>(sound)->getUserData(&userData) != FMOD_OK || userData == nullptr)
        return nullptr;
    const SoundUserDataGeneric* record = static_cast<const SoundUserDataGeneric*>(userData);
    // The tag is compared before the owner is cast, because user data is an untyped pointer and a
    // record of another kind would be read as the wrong type.
    if (record->typeTag != SoundHandleInstanceUserDataTag() || record->owner == nullptr)
        return nullptr;
    const SoundHandle::Instance* instance = static_cast<const SoundHandle::Instance*>(record->owner);
    // The dynamic cast turns both a cleared clip and a clip that is not an AudioClip into null.
    return dynamic_cast<AudioClip*>(instance->m_Clip);
}
} // namespace

// The value is matched as a whole after lower-casing: "Music/Theme.MP3" gives 13, while
// "theme.wav?x=1" gives 0 because the extension is then "wav?x=1". A null name also gives 0.
int32_t GetAudioTypeFromExtension(const char* name)
{
    if (name == nullptr)
        return 0;
    // The folder part is cut off first so that a dot in a folder name is not taken for an
    // extension: "v1.2/theme" has no extension and gives 0.
    const char* last = std::strrchr(name, '/');
    last = last != nullptr ? last + 1 : name;
    const char* dot = std::strrchr(last, '.');
    if (dot == nullptr)
        return 0;
    std::string ext(dot + 1);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "ogg")
        return 14;
    if (ext == "mp2" || ext == "mp3")
        return 13;
    if (ext == "wav")
        return 20;
    if (ext == "it")
        return 10;
    if (ext == "xm")
        return 21;
    if (ext == "s3m")
        return 17;
    if (ext == "mod")
        return 12;
    return 0;
}

// These are the numbers GetAudioTypeFromExtension gives for it, mod, s3m and xm; a tracker
// extension added there must be added here too, or InitFromDownload would let it stream.
bool IsTrackerAudioType(int32_t type)
{
    return type == 10 || type == 12 || type == 17 || type == 21;
}

// So "a.wav" is supported, while "a.ogg", "a.txt" and a null name are not.
bool IsAudioTypeSupported(const char* name)
{
    const int32_t type = GetAudioTypeFromExtension(name);
    return type != 0 && type != 14;
}

// The result is a starting point: LoadSound adds its own creation, timing and background flags to
// it.
FMOD_MODE BaseModeForCompressionFormat(int32_t compressionFormat)
{
    return compressionFormat == 4 || compressionFormat == 5 || compressionFormat == 8 ? 0x32u : 0x52u;
}

// With 2 channels, load type 2 and 0.3 seconds the result is 1; at exactly 0.5 seconds it stays 2.
// With 6 channels, load type 1 becomes 2 unless the compression format is 0. Load type 0 comes
// back unchanged in both branches.
int32_t EffectiveLoadType(int32_t loadType, int32_t channels, float length, int32_t compressionFormat)
{
    if (channels < 3)
        return loadType == 2 && length < 0.5f ? 1 : loadType;
    return loadType == 1 && compressionFormat != 0 ? 2 : loadType;
}

// ---- SampleClip ----
SampleClip::SampleClip(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

SampleClip::~SampleClip() = default;

void SampleClip::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
}

int32_t SampleClip::GetLoadState() const
{
    if (ClipAudioDisabled())
        return 0;
    return m_Sound.GetLoadState();
}

void SampleClip::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "SampleClip",
                          int32_t(sizeof(SampleClip)), &ProduceObjectOfClass<SampleClip>, false);
}

// ---- AudioClip ----
AudioClip::AudioClip(MemLabel label, ObjectCreationMode mode) : SampleClip(label, mode) {}

// The legacy record is deleted last because both detach steps read it. They can run again after
// CleanupBeforeDestroy, since that call leaves them nothing to undo.
AudioClip::~AudioClip()
{
    // The clean-up before destruction, on the main thread, has let the sound go already.
    if (Thread::CurrentThreadIsMainThread())
        DetachFromSound();
    DetachFromDownload();
    delete m_LegacyData;
}

// Gives back the one reference taken in InitFromDownload. The member is cleared before the
// release, so a second call returns at once and cannot release twice.
void AudioClip::DetachFromDownload()
{
    if (m_LegacyData == nullptr || m_LegacyData->download == nullptr)
        return;
    WWW* download = m_LegacyData->download;
    m_LegacyData->download = nullptr;
    // The back pointer is cleared only while it still names this clip; a download since bound to
    // another clip keeps that binding.
    if (download->GetAudioClip() == this)
        download->SetAudioClip(nullptr);
    download->Release();
}

void AudioClip::DetachFromSound()
{
    // The kit's PCM callbacks find the clip through its sound: a script clip's voices stop first
    // (each stop waits for the mixer's block), then the sound forgets the clip, so no callback
    // reaches a clip that is gone.
    if (SoundHandle::Instance* instance = m_Sound.GetInstance())
        if (instance->m_Clip == this)
        {
            // The voices of an asset clip are not stopped here, as its sound has no callback that
            // leads into script code.
            if (m_LegacyData != nullptr)
            {
                // The loop runs over a copy, so it stays valid even if stopping a voice changes
                // the instance's own channel list.
                std::vector<SoundChannelInstance*> channels = instance->m_Channels;
                for (SoundChannelInstance* channel : channels)
                    channel->Stop();
            }
            instance->m_Clip = nullptr;
        }
    m_Sound.Release();
}

void AudioClip::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, SampleClip::kClassID, &SampleClip::RegisterClassRecord, "AudioClip",
                          int32_t(sizeof(AudioClip)), &ProduceObjectOfClass<AudioClip>, false);
}

void AudioClip::SetScriptPCMInvokers(PCMReader reader, PCMSetPosition setPosition)
{
    g_PCMReader = reader;
    g_PCMSetPosition = setPosition;
}

void AudioClip::GetScriptPCMInvokers(PCMReader& reader, PCMSetPosition& setPosition)
{
    reader = g_PCMReader;
    setPosition = g_PCMSetPosition;
}

// The sound goes before the download because a download-fed sound reads its bytes through that
// download, and the clip's reference is what keeps it alive.
void AudioClip::CleanupBeforeDestroy()
{
    DetachFromSound();
    DetachFromDownload();
    if (SoundManager* manager = GetSoundManager())
        manager->UnloadDynamicClip(this);
    SampleClip::CleanupBeforeDestroy();
}

// Keep the order of the fields and of the two Align calls: each Align follows bools, so that what
// comes next starts aligned again. m_LoadedOnDemand is run-time state and is not transferred, so a
// clip without preload starts out unloaded.
void AudioClip::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    TransferField(transfer, "m_LoadType", m_LoadType);
    TransferField(transfer, "m_Channels", m_Channels);
    TransferField(transfer, "m_Frequency", m_Frequency);
    TransferField(transfer, "m_BitsPerSample", m_BitsPerSample);
    TransferField(transfer, "m_Length", m_Length);
    TransferField(transfer, "m_IsTrackerFormat", m_IsTrackerFormat);
    transfer.Align();
    TransferField(transfer, "m_SubsoundIndex", m_SubsoundIndex);
    TransferField(transfer, "m_PreloadAudioData", m_PreloadAudioData);
    TransferField(transfer, "m_LoadInBackground", m_LoadInBackground);
    TransferField(transfer, "m_Legacy3D", m_Legacy3D);
    transfer.Align();
    TransferResource(transfer, m_Resource);
    TransferField(transfer, "m_CompressionFormat", m_CompressionFormat);
}

// A missing resource is reported but does not end the load; the sound is still asked for below
// unless the mode has bit 0x20 set.
void AudioClip::OnAfterLoad(int mode)
{
    SampleClip::OnAfterLoad(mode);
    // The audio kit opens the resource by its path as stored: a clip of a data file whose resource
    // names no file cannot play (its record is damaged, or the file is missing), and is named with
    // its data file now rather than failing in silence until it is played.
    if ((mode & kLoadModeFromFile) == kLoadModeFromFile && !m_Resource.m_Source.empty() && !IsFileCreated(m_Resource.m_Source))
        ReportRefusedObject(Format("The sound clip's resource '%s' is not there; the clip has no sound",
                                   m_Resource.m_Source.c_str()),
                            *this);
    if ((mode & 0x20) == 0)
        ReloadSound();
}

// Once made, the record lives as long as the clip. Its presence alone switches GetSampleCount,
// GetChannelCount and GetFrequency from the stored fields to the live sound.
LegacyClipData& AudioClip::GetOrCreateLegacyData()
{
    if (m_LegacyData == nullptr)
        m_LegacyData = new LegacyClipData();
    return *m_LegacyData;
}

// Opens the sound of a resource-backed clip. On an early return m_Sound keeps whatever it held,
// which is why ReloadSound releases it first. A clip without preload passes the first test only
// after LoadSoundOnDemand has set its flag.
void AudioClip::LoadSound()
{
    if (ClipAudioDisabled() || !(m_PreloadAudioData || m_LoadedOnDemand) || m_Resource.m_Source.empty())
        return;
    SoundManager* manager = GetSoundManager();
    if (manager == nullptr)
        return;
    FMOD_MODE mode = BaseModeForCompressionFormat(m_CompressionFormat);
    uint32_t flags = 0;
    // Tracker clips take this branch whatever m_LoadInBackground says, so they never get the
    // non-blocking flag; asking for it just logs the message.
    if (m_IsTrackerFormat)
    {
        flags = m_LoadType == 1 ? 2 : 0;
        mode |= FMOD_ACCURATETIME;
        if (m_LoadInBackground)
            ReportEngineMessage("At present background loading of tracked music files is not supported and will "
                                "therefore block the system. Consider changing the load type of the AudioClip such "
                                "that it is loaded when the scene is initialized.",
                                0, "", __LINE__, kLogError, GetInstanceID());
    }
    else if (m_LoadInBackground)
        mode |= FMOD_NONBLOCKING;
    // From here on the adjusted type decides, not the stored one: a short stereo clip stored as
    // type 2 is opened as a compressed sample. A type other than 0, 1 or 2 leaves m_Sound as it
    // was.
    const int32_t type = EffectiveLoadType(m_LoadType, m_Channels, m_Length, m_CompressionFormat);
    if (type == 2)
        m_Sound = manager->GetHandle(m_Resource, m_SubsoundIndex, mode | FMOD_CREATESTREAM, 2, this, false);
    else if (type == 1)
        m_Sound = manager->GetHandle(m_Resource, m_SubsoundIndex, mode | FMOD_CREATECOMPRESSEDSAMPLE, flags, this, false);
    else if (type == 0)
        m_Sound = manager->GetHandle(m_Resource, m_SubsoundIndex, mode | FMOD_CREATESAMPLE, flags, this, false);
}

// False means that nothing was done because the data is preloaded or already asked for. True does
// not promise a usable sound: it is also returned while audio is disabled or when the load yields
// no valid handle.
bool AudioClip::LoadSoundOnDemand()
{
    if (ClipAudioDisabled())
        return true;
    if (m_PreloadAudioData || m_LoadedOnDemand)
        return false;
    // Must be set before LoadSound, which otherwise turns away a clip without preload.
    m_LoadedOnDemand = true;
    LoadSound();
    if (SoundManager* manager = GetSoundManager())
        manager->RegisterModifiedClip(this);
    return true;
}

// Undoes LoadSoundOnDemand. True is also returned while audio is disabled; false means the clip is
// preloaded or was not loaded on demand.
bool AudioClip::UnloadAudioData()
{
    if (ClipAudioDisabled())
        return true;
    if (m_PreloadAudioData)
    {
        ReportEngineMessage("Currently only clips that are not pre-loaded can be unloaded via UnloadAudioData().", 0,
                            "", __LINE__, kLogError, GetInstanceID());
        return false;
    }
    if (!m_LoadedOnDemand)
        return false;
    const int32_t state = m_Sound.GetLoadState();
    // This is a warning about cost and not a refusal: the unload goes ahead while the sound is
    // still loading.
    if (m_Sound.IsValid() && state != SoundHandleAPI::kLoadLoaded && state != SoundHandleAPI::kLoadFailed)
        ReportEngineMessage("Dynamically unloading a sound that hasn't finished loading yet. If you see this message a "
                            "lot, some scripts may be doing too many dynamic load/unload operations which will "
                            "negatively affect performance.",
                            0, "", __LINE__, 512, GetInstanceID());
    // With the flag cleared, LoadSound does nothing for this clip, so CreateChannel cannot bring
    // the data back until LoadSoundOnDemand is called again.
    m_LoadedOnDemand = false;
    if (SoundManager* manager = GetSoundManager())
        manager->UnloadDynamicClip(this);
    m_Sound.Release();
    return true;
}

void AudioClip::RestoreFromDisk()
{
    // The clip's stored fields are unchanged by play; rebuilding its sound restores what a
    // script wrote into it.
    ReloadSound();
}

// A start time of 0 means no delay. Other values are a 64-bit DSP clock that the kit takes as two
// halves: 0x100000005 is passed as high 1 and low 5.
SoundChannel AudioClip::CreateChannel(bool paused, uint64_t startTime)
{
    if (ClipAudioDisabled())
        return SoundChannel();
    // This is LoadSound and not ReloadSound, so a missing sound is made here from a stored
    // resource only; script and download sounds are not rebuilt.
    if (!m_Sound.IsValid())
        LoadSound();
    SoundChannel channel = m_Sound.CreateChannel(paused);
    if (startTime != 0 && channel.IsValid())
        AUDIO_CHECK(kClipFile, channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, unsigned(startTime >> 32),
                                             unsigned(startTime & 0xFFFFFFFFu)));
    return channel;
}

bool AudioClip::ReloadSound()
{
    if (ClipAudioDisabled())
        return false;
    // For an asset clip CreateSound returns m_Sound itself after LoadSound. Without this release,
    // a load that is turned away would hand back the old sound and be reported as a success.
    m_Sound.Release();
    m_Sound = CreateSound();
    return m_Sound.IsValid();
}

// Needs m_LegacyData to exist, which CreateSound has checked. An empty handle is a normal result
// while bytes are still arriving, and a later ReloadSound tries again.
SoundHandle AudioClip::CreateDownloadSound()
{
    WWW* download = m_LegacyData->download;
    AudioManager* audio = GetAudioManagerPtr();
    SoundManager* sounds = GetSoundManager();
    if (download == nullptr || audio == nullptr || sounds == nullptr)
        return SoundHandle();
    // A download that is not streamed gets its sound once complete.
    if (!m_LegacyData->streamDownload && download->GetProgress() != 1.0f)
        return SoundHandle();
    // The first argument is the download's address passed as if it were a name; DownloadOpen casts
    // it back, so it must never be read as text.
    FMOD::Sound* sound = audio->CreateStreamSound(
        reinterpret_cast<const char*>(download), m_LegacyData->audioType, m_LegacyData->sampleFormat, m_Frequency,
        m_Channels, m_LegacyData->streamDownload, m_LegacyData->compressed, DownloadOpen, DownloadClose, DownloadRead,
        DownloadSeek);
    if (sound == nullptr)
    {
        // A stream whose bytes are still arriving may just be early (a later reload tries again);
        // a complete download that does not open is damaged: the error names it, the clip stays
        // without a sound.
        if (download->GetProgress() != 1.0f)
            return SoundHandle();
        ReportEngineMessage(Format("Error: Cannot create FMOD::Sound instance for resource %s, (%s)",
                                   download->GetURL().c_str(), audio->GetLastFMODErrorString().c_str())
                                .c_str(),
                            0, "", __LINE__, kLogError, GetInstanceID());
        return SoundHandle();
    }
    return sounds->GetHandleFromFMODSound(sound, 0, this);
}

SoundHandle AudioClip::CreateSound()
{
    // A download binding is tested first and so wins over the script flag when both are set.
    if (m_LegacyData != nullptr && m_LegacyData->fromDownload)
        return CreateDownloadSound();
    if (m_LegacyData == nullptr || !m_LegacyData->scriptCreated)
    {
        LoadSound();
        return m_Sound;
    }
    SoundManager* manager = GetSoundManager();
    if (manager == nullptr)
        return SoundHandle();
    FMOD_CREATESOUNDEXINFO exinfo;
    std::memset(&exinfo, 0, sizeof exinfo);
    exinfo.cbsize = sizeof exinfo;
    exinfo.suggestedsoundtype = FMOD_SOUND_TYPE(m_LegacyData->audioType);
    exinfo.format = FMOD_SOUND_FORMAT(m_LegacyData->sampleFormat);
    exinfo.defaultfrequency = m_Frequency;
    exinfo.numchannels = m_Channels;
    // The length is in bytes, with 4 for each float sample: 2 channels of 44100 frames give 2 *
    // 44100 * 4 = 352800. The product is formed in 64 bits before it is narrowed.
    exinfo.length = unsigned(uint64_t(uint32_t(m_Channels)) * uint64_t(uint32_t(m_LegacyData->lengthSamples)) * 4);
    exinfo.pcmreadcallback = ScriptPCMReadCallback;
    exinfo.pcmsetposcallback = ScriptPCMSetPositionCallback;
    const FMOD_MODE mode = m_LegacyData->stream ? 0x4D2u : 0x552u;
    // The handle is written straight into m_Sound through the argument, and the return below hands
    // out a copy that ReloadSound or InitUserClip assigns back.
    AUDIO_CHECK(kClipFile, GetSoundManager()->createSound(GetName(), mode, &exinfo, m_Sound, 0, this));
    return m_Sound;
}

// Sets up a clip whose samples come from script. The format, name and sizes must be stored before
// CreateSound, which reads them all from the clip. Returns whether a valid sound came out.
bool AudioClip::InitUserClip(const char* name, int32_t lengthSamples, int32_t channels, int32_t frequency, bool stream)
{
    if (ClipAudioDisabled())
        return false;
    LegacyClipData& legacy = GetOrCreateLegacyData();
    m_Sound.Release();
    m_Frequency = frequency;
    m_Channels = int16_t(channels);
    m_BitsPerSample = 32;
    legacy.scriptCreated = true;
    legacy.lengthSamples = lengthSamples;
    legacy.stream = stream;
    legacy.sampleFormat = FMOD_SOUND_FORMAT_PCMFLOAT;
    SetName(name != nullptr ? name : "");
    m_Sound = CreateSound();
    return m_Sound.IsValid();
}

// Wraps a sound that already exists. The legacy record is made so that the length, channels and
// rate are asked of that sound, as the clip's stored fields are not filled in here.
bool AudioClip::SetFromFMODSound(FMOD::Sound* sound)
{
    if (ClipAudioDisabled())
        return false;
    GetOrCreateLegacyData();
    m_Sound.Release();
    if (SoundManager* manager = GetSoundManager())
        m_Sound = manager->GetHandleFromFMODSound(sound, 0, this);
    return m_Sound.IsValid();
}

// The kit's file functions over a download: the name handed to the kit is the download itself.
// The kit may call them off the main thread; every access to the bytes holds the download's lock.
FMOD_RESULT AudioClip::DownloadOpen(const char* name, int, unsigned int* filesize, void** handle, void** userdata)
{
    if (name == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    WWW* download = reinterpret_cast<WWW*>(const_cast<char*>(name));
    download->LockPartialData();
    // Data that is not a plain file counts as nothing received, here and in the read and seek
    // functions.
    const size_t received = download->IsPlainFile() ? download->GetSize() : 0;
    if (received == 0)
    {
        download->UnlockPartialData();
        return FMOD_ERR_NOTREADY;
    }
    const float progress = download->GetProgress();
    // The whole size estimated from the fraction received; unknown while nothing says how much.
    const double estimate = progress > 0.0f ? double(received) / double(progress) : 4294967295.0;
    // With 1000 bytes received at progress 0.25 the size is 4000. The cap keeps the conversion
    // within 32 bits, since a double too large for the type would be undefined. The record made
    // next holds a plain pointer and takes no reference; the clip's own reference must outlast it.
    const uint32_t size = uint32_t(std::min(estimate, 4294967295.0));
    *filesize = size;
    *userdata = new WebStreamFileHandle{download, 0, size};
    *handle = download;
    download->UnlockPartialData();
    return FMOD_OK;
}

// Frees the record made by DownloadOpen. The download itself is left alone, as the open took no
// reference to it.
FMOD_RESULT AudioClip::DownloadClose(void* handle, void* userdata)
{
    if (handle == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    delete static_cast<WebStreamFileHandle*>(userdata);
    return FMOD_OK;
}

FMOD_RESULT AudioClip::DownloadRead(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead, void* userdata)
{
    if (handle == nullptr || userdata == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    WebStreamFileHandle* file = static_cast<WebStreamFileHandle*>(userdata);
    WWW* download = file->download;
    download->LockPartialData();
    const size_t received = download->IsPlainFile() ? download->GetSize() : 0;
    // This test also protects the subtraction below, which is unsigned and would wrap to a huge
    // count if the position lay beyond the bytes received.
    if (received < file->position)
    {
        download->UnlockPartialData();
        return FMOD_ERR_NOTREADY;
    }
    // With 1000 bytes received, position 900 and 256 wanted, 100 are copied, the position becomes
    // 1000 and the result is end of file, with the count still reported.
    const size_t count = std::min<size_t>(received - file->position, size);
    if (count != 0)
        std::memcpy(buffer, download->GetData() + file->position, count);
    file->position += uint32_t(count);
    if (bytesRead != nullptr)
        *bytesRead = unsigned(count);
    download->UnlockPartialData();
    return count < size ? FMOD_ERR_FILE_EOF : FMOD_OK;
}

FMOD_RESULT AudioClip::DownloadSeek(void* handle, unsigned int position, void* userdata)
{
    if (handle == nullptr || userdata == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    WebStreamFileHandle* file = static_cast<WebStreamFileHandle*>(userdata);
    WWW* download = file->download;
    download->LockPartialData();
    const size_t received = download->IsPlainFile() ? download->GetSize() : 0;
    // The target must lie within both the bytes received and the size announced at open. Seeking
    // exactly to the end of the received bytes is allowed.
    if (position > received || position > file->size)
    {
        download->UnlockPartialData();
        return FMOD_ERR_FILE_COULDNOTSEEK;
    }
    file->position = position;
    download->UnlockPartialData();
    return FMOD_OK;
}

// Refusals return before the binding changes, so an earlier download stays attached. True means
// the clip is bound, not that it has a sound yet: the result of ReloadSound is not looked at.
bool AudioClip::InitFromDownload(WWW* download, bool stream, bool compressed, int32_t audioType)
{
    if (ClipAudioDisabled() || download == nullptr)
        return false;
    LegacyClipData& legacy = GetOrCreateLegacyData();
    const std::string& url = download->GetURL();
    const size_t slash = url.rfind('/');
    const std::string last = slash == std::string::npos ? url : url.substr(slash + 1);
    // This extension is used just for the Ogg Vorbis message; the type itself is worked out from
    // the full URL, and only when the caller passed 0.
    const size_t dot = last.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : last.substr(dot + 1);
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (audioType == 0)
        audioType = GetAudioTypeFromExtension(url.c_str());
    if (audioType == 0)
    {
        ReportEngineMessage(
            Format("Unable to determine the audio type from the URL (%s) . Please specify the type.", url.c_str()).c_str(),
            0, "", __LINE__, kLogError, GetInstanceID());
        return false;
    }
    if (stream && IsTrackerAudioType(audioType))
    {
        ReportEngineMessage("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded "
                            "before they can play.",
                            0, "", __LINE__, kLogError, GetInstanceID());
        return false;
    }
    if (audioType == FMOD_SOUND_TYPE_OGGVORBIS)
    {
        ReportEngineMessage(Format("Streaming of '%s' on this platform is not supported", extension.c_str()).c_str(), 0,
                            "", __LINE__, kLogError, GetInstanceID());
        return false;
    }
    // Retained before the old binding is dropped: if the same download is bound again, the release
    // in DetachFromDownload could otherwise free it.
    download->Retain();
    DetachFromDownload();
    legacy.download = download;
    download->SetAudioClip(this);
    legacy.fromDownload = true;
    legacy.audioType = audioType;
    legacy.streamDownload = stream;
    legacy.compressed = compressed;
    {
        // Reserving may move the buffer, hence the lock. The block ends before ReloadSound so that
        // the sound is not built while it is held.
        std::lock_guard<std::mutex> guard(g_ClipDataLock);
        legacy.queuedBytes.reserve(65536);
    }
    ReloadSound();
    return true;
}

// An asset clip answers from its stored fields, so it needs no loaded sound: 2.5 seconds at 44100
// gives 110250. A run-time clip asks its sound and reports 0 without one, except while audio is
// disabled, when the stored fields are used again. The two getters below follow the same rule.
uint32_t AudioClip::GetSampleCount() const
{
    if (m_LegacyData == nullptr || ClipAudioDisabled())
        return uint32_t(m_Length * float(m_Frequency));
    return m_Sound.IsValid() ? m_Sound->GetLengthPCM() : 0;
}

int32_t AudioClip::GetChannelCount() const
{
    if (m_LegacyData == nullptr || ClipAudioDisabled())
        return m_Channels;
    return m_Sound.IsValid() ? m_Sound->GetNumChannels() : 0;
}

uint32_t AudioClip::GetFrequency() const
{
    if (m_LegacyData == nullptr || ClipAudioDisabled())
        return uint32_t(m_Frequency);
    return m_Sound.IsValid() ? uint32_t(m_Sound->GetFrequency()) : 0;
}

bool AudioClip::GetData(float* data, uint32_t samples, uint32_t offsetSamples) const
{
    if (ClipAudioDisabled() || !m_Sound.IsValid())
        return false;
    return m_Sound->GetData(data, samples, offsetSamples);
}

// The clip is registered as modified only once the write has succeeded. What is written lives in
// the sound alone, which is why RestoreFromDisk can undo it by rebuilding.
bool AudioClip::SetData(const float* data, uint32_t samples, uint32_t offsetSamples)
{
    if (ClipAudioDisabled() || !m_Sound.IsValid())
        return false;
    if (!m_Sound->SetData(data, samples, offsetSamples))
        return false;
    if (SoundManager* manager = GetSoundManager())
        manager->RegisterModifiedClip(this);
    return true;
}

// Runs on the mixer thread. A sound without a clip ends with end of file and its buffer untouched;
// without a reader the cleared buffer is played as silence.
FMOD_RESULT AudioClip::ScriptPCMReadCallback(FMOD_SOUND* sound, void* data, unsigned int bytes)
{
    AudioClip* clip = ClipOfSound(sound);
    if (clip == nullptr)
        return FMOD_ERR_FILE_EOF;
    // Whatever the reader leaves unwritten stays silent.
    std::memset(data, 0, bytes);
    if (clip->m_LegacyData == nullptr)
    {
        ReportEngineMessage(Format("Trying to call %s on non-legacy AudioClip!",
                                   "static FMOD_RESULT AudioClip::ScriptPCMReadCallback(FMOD_SOUND *, void *, unsigned int)")
                                .c_str(),
                            0, "", __LINE__, kLogError, clip->GetInstanceID());
        return FMOD_OK;
    }
    std::lock_guard<std::mutex> guard(g_ScriptBufferLock);
    if (g_PCMReader != nullptr)
        g_PCMReader(clip, static_cast<float*>(data), int32_t(bytes / 4));
    return FMOD_OK;
}

// Finds its clip and takes the lock as the read callback does. The position is passed on unchanged
// and the time unit is not looked at; with no invoker set the seek still succeeds.
FMOD_RESULT AudioClip::ScriptPCMSetPositionCallback(FMOD_SOUND* sound, int, unsigned int position, FMOD_TIMEUNIT)
{
    AudioClip* clip = ClipOfSound(sound);
    if (clip == nullptr)
        return FMOD_ERR_FILE_COULDNOTSEEK;
    if (clip->m_LegacyData == nullptr)
    {
        ReportEngineMessage(Format("Trying to call %s on non-legacy AudioClip!",
                                   "static FMOD_RESULT AudioClip::ScriptPCMSetPositionCallback(FMOD_SOUND *, int, "
                                   "unsigned int, FMOD_TIMEUNIT)")
                                .c_str(),
                            0, "", __LINE__, kLogError, clip->GetInstanceID());
        return FMOD_OK;
    }
    std::lock_guard<std::mutex> guard(g_ScriptBufferLock);
    if (g_PCMSetPosition != nullptr)
        g_PCMSetPosition(clip, int32_t(position));
    return FMOD_OK;
}
