#include "engine/modules/audio/sound/SoundManager.h"

#include "engine/modules/audio/AudioClip.h"
#include "engine/modules/audio/AudioKitCheck.h"
#include "engine/modules/audio/AudioManager.h"
#include "engine/modules/audio/sound/SoundChannel.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/FileUtilities.h"
#include "engine/serialize/DataFileFailures.h"
#include "engine/core/Threads/Thread.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace
{
const char* const kSoundManagerFile = "Runtime/Audio/sound/SoundManager";
#define SOUND_CHECK(call) AUDIO_CHECK(kSoundManagerFile, call)

FMOD::System* KitSystem()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetFMODSystem() : nullptr;
}

int ClipInstanceID(const SampleClip* clip)
{
    return clip != nullptr ? clip->GetInstanceID() : 0;
}

void ReportPlayFailure(FMOD_RESULT result, const SampleClip* clip)
{
    if (result == FMOD_ERR_CHANNEL_ALLOC)
        ReportEngineMessage("Ran out of virtual channels. Sound will not be played.", 0, "", __LINE__, 512,
                            ClipInstanceID(clip));
    else if (result == FMOD_ERR_NOTREADY)
        ReportEngineMessage(
            Format("Streaming system overload -- deferring playback. FMOD Error: %s", AudioKitErrorText(result)).c_str(),
            0, "", __LINE__, 512, ClipInstanceID(clip));
    else
        ReportEngineMessage(Format("Sound could not be played. FMOD Error: %s", AudioKitErrorText(result)).c_str(), 0,
                            "", __LINE__, kLogError, ClipInstanceID(clip));
}
} // namespace

void CheckSoundMainThread(const char* signature)
{
    if (Thread::CurrentThreadIsMainThread())
        return;
    ReportEngineMessage(Format("Function %s may only be called from main thread!", signature).c_str(), 0, "", __LINE__,
                        kLogError, 0);
    std::abort();
}

SoundManager* GetSoundManager()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetSoundManager() : nullptr;
}

// ---- SoundHandle ----
SoundHandle::SoundHandle(Instance* instance)
{
    if (instance != nullptr)
    {
        m_Shared = instance->m_Shared;
        m_Shared->Retain();
    }
}

SoundHandle::SoundHandle(const SoundHandle& other) : m_Shared(other.m_Shared)
{
    if (m_Shared != nullptr)
        m_Shared->Retain();
}

SoundHandle& SoundHandle::operator=(const SoundHandle& other)
{
    if (other.m_Shared != nullptr)
        other.m_Shared->Retain();
    Release();
    m_Shared = other.m_Shared;
    return *this;
}

SoundHandle::~SoundHandle()
{
    Release();
}

void SoundHandle::Release()
{
    WeakPtrSharedData<Instance>* shared = m_Shared;
    m_Shared = nullptr;
    if (shared == nullptr)
        return;
    Instance* instance = shared->object;
    shared->Release();
    if (instance != nullptr)
        instance->ReleaseIfNotReferenced();
}

SoundHandle::Instance* SoundHandle::GetInstance() const
{
    return m_Shared != nullptr ? m_Shared->object : nullptr;
}

SoundHandleAPI* SoundHandle::operator->() const
{
    return GetInstance();
}

SoundChannel SoundHandle::CreateChannel(bool paused)
{
    CheckSoundMainThread("SoundChannel SoundHandle::CreateChannel(bool)");
    Instance* instance = GetInstance();
    if (instance == nullptr || instance->m_LoadState == SoundHandleAPI::kLoadFailed)
        return SoundChannel();
    return instance->CreateChannel(*this, paused);
}

// ---- SoundHandle::Instance ----
SoundHandle::Instance::Instance()
{
    m_UserData.typeTag = SoundHandleInstanceUserDataTag();
    m_UserData.owner = this;
    m_UserData.typeText = SoundHandleInstanceUserDataString();
    m_Shared = new WeakPtrSharedData<Instance>();
    m_Shared->object = this;
}

void SoundHandle::Instance::CutLoose()
{
    // Every handle reads null from now on; the instance leaves its sibling ring.
    if (m_Shared != nullptr)
    {
        m_Shared->object = nullptr;
        m_Shared->Release();
        m_Shared = nullptr;
    }
    m_SiblingPrevious->m_SiblingNext = m_SiblingNext;
    m_SiblingNext->m_SiblingPrevious = m_SiblingPrevious;
    m_SiblingNext = m_SiblingPrevious = this;
}

SoundHandle::Instance::~Instance()
{
    std::vector<SoundChannelInstance*> channels = m_Channels;
    for (SoundChannelInstance* channel : channels)
    {
        if (channel->IsStoppedWhilePending() || channel->GetFMODChannel() == nullptr)
            delete channel;
        else
            channel->Stop();
    }
    CutLoose();
    if (m_FSB != nullptr)
        SOUND_CHECK(m_FSB->release());
    else if (m_Sound != nullptr)
        SOUND_CHECK(m_Sound->release());
    m_Channels.clear();
    m_PendingChannels.clear();
}

void SoundHandle::Instance::AddChannel(SoundChannelInstance* channel)
{
    if (std::find(m_Channels.begin(), m_Channels.end(), channel) == m_Channels.end())
        m_Channels.push_back(channel);
}
void SoundHandle::Instance::RemoveChannel(SoundChannelInstance* channel)
{
    m_Channels.erase(std::remove(m_Channels.begin(), m_Channels.end(), channel), m_Channels.end());
}
void SoundHandle::Instance::AddPending(SoundChannelInstance* channel)
{
    if (!HasPending(channel))
        m_PendingChannels.push_back(channel);
}
void SoundHandle::Instance::RemovePending(SoundChannelInstance* channel)
{
    m_PendingChannels.erase(std::remove(m_PendingChannels.begin(), m_PendingChannels.end(), channel),
                            m_PendingChannels.end());
}
bool SoundHandle::Instance::HasPending(const SoundChannelInstance* channel) const
{
    return std::find(m_PendingChannels.begin(), m_PendingChannels.end(), channel) != m_PendingChannels.end();
}

void SoundHandle::Instance::UpdateLoadState()
{
    FMOD_OPENSTATE state = FMOD_OPENSTATE_LOADING;
    if (m_LoadState == kLoadOpening)
    {
        if (m_FSB == nullptr || m_FSB->getOpenState(&state, nullptr, nullptr, nullptr) != FMOD_OK)
            return;
        if (state == FMOD_OPENSTATE_ERROR)
        {
            m_LoadState = kLoadFailed;
            return;
        }
        if (state != FMOD_OPENSTATE_READY)
            return;
        SOUND_CHECK(m_FSB->setUserData(&m_UserData));
        int numSubSounds = 0;
        SOUND_CHECK(m_FSB->getNumSubSounds(&numSubSounds));
        if (numSubSounds == 0)
        {
            m_Sound = m_FSB;
            m_FSB = nullptr;
            m_LoadState = kLoadLoaded;
            return;
        }
        FMOD::Sound* sub = nullptr;
        if (m_FSB->getSubSound(m_SubSoundIndex < 0 ? 0 : m_SubSoundIndex, &sub) != FMOD_OK || sub == nullptr)
        {
            // A sub-sound the bank does not hold can never load.
            m_LoadState = kLoadFailed;
            return;
        }
        m_Sound = sub;
        m_LoadState = kLoadOpeningSubSound;
    }
    if (m_LoadState == kLoadOpeningSubSound)
    {
        if (m_Sound->getOpenState(&state, nullptr, nullptr, nullptr) != FMOD_OK)
            return;
        if (state == FMOD_OPENSTATE_ERROR)
            m_LoadState = kLoadFailed;
        else if (state == FMOD_OPENSTATE_READY)
        {
            SOUND_CHECK(m_Sound->setUserData(&m_UserData));
            m_LoadState = kLoadLoaded;
        }
    }
}

void SoundHandle::Instance::Dispose()
{
    std::vector<SoundChannelInstance*> channels = m_Channels;
    for (SoundChannelInstance* channel : channels)
        channel->Stop();
    CutLoose();
    if (SoundManager* manager = GetSoundManager())
        manager->DisposeSound(this);
}

void SoundHandle::Instance::ReleaseIfNotReferenced()
{
    if (m_Shared != nullptr && m_Shared->refCount.load() == 1 &&
        (m_LoadState == kLoadLoaded || m_LoadState == kLoadFailed))
        if (SoundManager* manager = GetSoundManager())
            manager->DisposeSound(this);
}

SoundChannel SoundHandle::Instance::CreateChannel(SoundHandle& handle, bool paused)
{
    if (m_LoadState == kLoadFailed)
        return SoundChannel();
    if (m_Disposed)
    {
        ReportEngineMessage("Error: Trying to play disposed sound!\n", 0, "", __LINE__, kLogError, 0);
        return SoundChannel();
    }
    SoundManager* manager = GetSoundManager();
    FMOD::System* system = KitSystem();
    if (manager == nullptr || system == nullptr)
        return SoundChannel();
    if ((m_Flags & 2) != 0 && !m_Channels.empty())
    {
        SoundHandle second = manager->GetHandle(m_Resource, m_SubSoundIndex, m_Mode, m_Flags, m_Clip, true);
        Instance* other = second.GetInstance();
        if (other == nullptr)
            return SoundChannel();
        // Join this instance's sibling ring.
        other->m_SiblingNext = m_SiblingNext;
        other->m_SiblingPrevious = this;
        m_SiblingNext->m_SiblingPrevious = other;
        m_SiblingNext = other;
        if (other->m_LoadState == kLoadFailed)
        {
            other->Dispose();
            return SoundChannel();
        }
        handle = second;
        if (other->m_LoadState == kLoadLoaded)
            return other->CreateChannel(handle, paused);
        SoundChannel channel = SoundChannel::Create(handle, paused);
        other->AddPending(channel.Get());
        other->AddChannel(channel.Get());
        return channel;
    }
    if (m_LoadState == kLoadLoaded)
    {
        SoundChannel channel = SoundChannel::Create(handle, paused);
        FMOD::Channel* fmodChannel = nullptr;
        const FMOD_RESULT result = system->playSound(FMOD_CHANNEL_FREE, m_Sound, paused, &fmodChannel);
        if (result == FMOD_OK && fmodChannel != nullptr)
        {
            channel->SetFMODChannel(fmodChannel);
            AddChannel(channel.Get());
            return channel;
        }
        ReportPlayFailure(result, m_Clip);
        if (result == FMOD_ERR_NOTREADY)
        {
            AddPending(channel.Get());
            AddChannel(channel.Get());
            return channel;
        }
        delete channel.Get();
        return SoundChannel();
    }
    SoundChannel channel = SoundChannel::Create(handle, paused);
    AddPending(channel.Get());
    AddChannel(channel.Get());
    return channel;
}

// ---- Sample access ----
int32_t SoundHandleAPI::GetLoadState() const
{
    return static_cast<const SoundHandle::Instance*>(this)->m_LoadState;
}

int32_t SoundHandle::GetLoadState() const
{
    const Instance* instance = GetInstance();
    return instance != nullptr ? instance->m_LoadState : SoundHandleAPI::kLoadNone;
}

uint32_t SoundHandleAPI::GetLengthPCM() const
{
    const SoundHandle::Instance* instance = static_cast<const SoundHandle::Instance*>(this);
    unsigned length = 0;
    if (instance != nullptr && instance->m_LoadState == kLoadLoaded && instance->m_Sound != nullptr)
        SOUND_CHECK(instance->m_Sound->getLength(&length, FMOD_TIMEUNIT_PCM));
    return length;
}

int32_t SoundHandleAPI::GetNumChannels() const
{
    const SoundHandle::Instance* instance = static_cast<const SoundHandle::Instance*>(this);
    int channels = 0;
    if (instance != nullptr && instance->m_LoadState == kLoadLoaded && instance->m_Sound != nullptr)
        SOUND_CHECK(instance->m_Sound->getFormat(NULL, NULL, &channels, NULL));
    return channels;
}

float SoundHandleAPI::GetFrequency() const
{
    const SoundHandle::Instance* instance = static_cast<const SoundHandle::Instance*>(this);
    float frequency = 0.0f;
    if (instance != nullptr && instance->m_LoadState == kLoadLoaded && instance->m_Sound != nullptr)
        SOUND_CHECK(instance->m_Sound->getDefaults(&frequency, NULL, NULL, NULL));
    return frequency;
}

namespace
{
bool IsPCMFormat(FMOD_SOUND_FORMAT format)
{
    return format == FMOD_SOUND_FORMAT_PCM8 || format == FMOD_SOUND_FORMAT_PCM16 ||
           format == FMOD_SOUND_FORMAT_PCM24 || format == FMOD_SOUND_FORMAT_PCMFLOAT;
}

float ReadSample(const uint8_t* p, FMOD_SOUND_FORMAT format)
{
    switch (format)
    {
    case FMOD_SOUND_FORMAT_PCM8: return float(int8_t(p[0])) * (1.0f / 128.0f);
    case FMOD_SOUND_FORMAT_PCM16:
    {
        int16_t v;
        std::memcpy(&v, p, 2);
        return float(v) * (1.0f / 32768.0f);
    }
    case FMOD_SOUND_FORMAT_PCM24:
    {
        const int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
        return float(v) * (1.0f / 8388608.0f);
    }
    default:
    {
        float v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

void WriteSample(uint8_t* p, FMOD_SOUND_FORMAT format, float value)
{
    switch (format)
    {
    case FMOD_SOUND_FORMAT_PCM8: p[0] = uint8_t(int8_t(value * 128.0f)); break;
    case FMOD_SOUND_FORMAT_PCM16:
    {
        const int16_t v = int16_t(value * 32768.0f);
        std::memcpy(p, &v, 2);
        break;
    }
    case FMOD_SOUND_FORMAT_PCMFLOAT: std::memcpy(p, &value, 4); break;
    default: break;
    }
}

const char* ClipName(const SampleClip* clip)
{
    return clip != nullptr ? clip->GetName() : "";
}


// The checks GetData and SetData share, in their order: a stream, (writes) a shared sound, a
// format other than PCM, a count past the clip's end (cut to it); then the locked byte range.
struct SampleAccess
{
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_NONE;
    uint64_t bytesPerSample = 0;
    unsigned offsetBytes = 0;
    unsigned lengthBytes = 0;
    uint32_t count = 0;
    int channels = 0;
    // The locked regions (the second one wraps to the start of the sound).
    void* ptr1 = nullptr;
    void* ptr2 = nullptr;
    unsigned len1 = 0;
    unsigned len2 = 0;
};

bool PrepareSampleAccess(const SoundHandle::Instance* instance, bool write, uint32_t count, uint32_t offset,
                         SampleAccess& access)
{
    if (instance == nullptr || instance->m_Sound == nullptr)
        return false;
    const int clipID = ClipInstanceID(instance->m_Clip);
    if ((instance->m_Mode & FMOD_CREATESTREAM) != 0)
    {
        ReportEngineMessage(write ? "Cannot set data on streamed samples. If the AudioClip was created via "
                                    "AudioClip.Create and no PCM read callback was provided, the 'stream' argument "
                                    "must be false. For a disk-based AudioClip changing the load type to "
                                    "DecompressOnLoad on the AudioClip will allow modification of the data."
                                  : "Cannot get data from streamed samples. If the AudioClip was created via "
                                    "AudioClip.Create and no PCM read callback was provided, the 'stream' argument "
                                    "must be false. For a disk-based AudioClip changing the load type to "
                                    "DecompressOnLoad on the AudioClip will allow modification of the data.",
                            0, "", __LINE__, kLogError, clipID);
        return false;
    }
    if (write && (instance->m_Flags & 1) != 0)
    {
        ReportEngineMessage("Cannot set data on shared sample", 0, "", __LINE__, kLogError, clipID);
        return false;
    }
    int bitsPerSample = 0;
    SOUND_CHECK(instance->m_Sound->getFormat(NULL, &access.format, &access.channels, &bitsPerSample));
    if (!IsPCMFormat(access.format) || access.channels <= 0)
    {
        ReportEngineMessage(write ? "Cannot set data on compressed samples. Changing the load type to "
                                    "DecompressOnLoad on the AudioClip will fix this."
                                  : "Cannot get data on compressed samples. Changing the load type to "
                                    "DecompressOnLoad on the AudioClip will fix this.",
                            0, "", __LINE__, kLogError, clipID);
        return false;
    }
    unsigned clipSampleCount = 0, totalLengthBytes = 0;
    SOUND_CHECK(instance->m_Sound->getLength(&clipSampleCount, FMOD_TIMEUNIT_PCM));
    if (count > clipSampleCount)
    {
        const std::string text =
            write ? Format("Data too long to fit the audioclip: %s. %i sample(s) discarded", ClipName(instance->m_Clip),
                           int(count - clipSampleCount))
                  : Format("Data longer than the AudioClip: %s. %i sample(s) copied", ClipName(instance->m_Clip),
                           int(clipSampleCount));
        ReportEngineMessage(text.c_str(), 0, "", __LINE__, 512, clipID);
        count = clipSampleCount;
    }
    SOUND_CHECK(instance->m_Sound->getLength(&totalLengthBytes, FMOD_TIMEUNIT_PCMBYTES));
    access.bytesPerSample = uint64_t(bitsPerSample / 8);
    const uint64_t frameBytes = uint64_t(access.channels) * access.bytesPerSample;
    if (access.bytesPerSample == 0 || uint64_t(offset) * frameBytes >= 0xFFFFFFFFu ||
        uint64_t(count) * frameBytes >= 0xFFFFFFFFu)
        return false;
    access.offsetBytes = unsigned(uint64_t(offset) * frameBytes);
    access.lengthBytes = unsigned(uint64_t(count) * frameBytes);
    access.count = count;
    return true;
}

enum class SampleLock
{
    kFailed,
    kNothing, // nothing to copy: succeeds without a lock
    kLocked,
};

SampleLock LockSamples(const SoundHandle::Instance* instance, bool write, uint32_t count, uint32_t offset,
                       SampleAccess& access)
{
    if (!PrepareSampleAccess(instance, write, count, offset, access))
        return SampleLock::kFailed;
    if (access.lengthBytes == 0)
        return SampleLock::kNothing;
    if (SOUND_CHECK(instance->m_Sound->lock(access.offsetBytes, access.lengthBytes, &access.ptr1, &access.ptr2,
                                            &access.len1, &access.len2)) != FMOD_OK)
        return SampleLock::kFailed;
    return SampleLock::kLocked;
}
} // namespace

bool SoundHandleAPI::GetData(float* data, uint32_t count, uint32_t offset) const
{
    const SoundHandle::Instance* instance = static_cast<const SoundHandle::Instance*>(this);
    SampleAccess access;
    const SampleLock lock = LockSamples(instance, false, count, offset, access);
    if (lock != SampleLock::kLocked)
        return lock == SampleLock::kNothing;
    void *ptr1 = access.ptr1, *ptr2 = access.ptr2;
    const unsigned len1 = access.len1, len2 = access.len2;
    if (len1 + len2 > access.lengthBytes)
        ReportEngineMessage(
            Format("Array can not hold the number of samples (%d)", int(len1 + len2 - access.lengthBytes)).c_str(), 0,
            "", __LINE__, 512, ClipInstanceID(instance->m_Clip));
    else
    {
        float* out = data;
        const uint8_t* regions[2] = {static_cast<const uint8_t*>(ptr1), static_cast<const uint8_t*>(ptr2)};
        const unsigned lengths[2] = {len1, len2};
        for (int r = 0; r < 2; ++r)
            for (unsigned i = 0; regions[r] != nullptr && i < lengths[r] / access.bytesPerSample; ++i)
                *out++ = ReadSample(regions[r] + size_t(i) * access.bytesPerSample, access.format);
    }
    SOUND_CHECK(instance->m_Sound->unlock(ptr1, ptr2, len1, len2));
    return true;
}

bool SoundHandleAPI::SetData(const float* data, uint32_t count, uint32_t offset)
{
    SoundHandle::Instance* instance = static_cast<SoundHandle::Instance*>(this);
    SampleAccess access;
    const SampleLock lock = LockSamples(instance, true, count, offset, access);
    if (lock != SampleLock::kLocked)
        return lock == SampleLock::kNothing;
    void *ptr1 = access.ptr1, *ptr2 = access.ptr2;
    const unsigned len1 = access.len1, len2 = access.len2;
    const float* in = data;
    const float* end = data + size_t(access.count) * size_t(access.channels);
    uint8_t* regions[2] = {static_cast<uint8_t*>(ptr1), static_cast<uint8_t*>(ptr2)};
    const unsigned lengths[2] = {len1, len2};
    for (int r = 0; r < 2; ++r)
        for (unsigned i = 0; regions[r] != nullptr && i < lengths[r] / access.bytesPerSample && in < end; ++i)
            WriteSample(regions[r] + size_t(i) * access.bytesPerSample, access.format, *in++);
    SOUND_CHECK(instance->m_Sound->unlock(ptr1, ptr2, len1, len2));
    return true;
}

// ---- SoundManager ----
SoundManager::SoundManager() = default;

SoundManager::~SoundManager()
{
    FMOD::System* system = KitSystem();
    while (!m_Loading.empty())
    {
        Update();
        if (system != nullptr)
            system->update();
        else
            break;
    }
    std::vector<SoundHandle::Instance*> sounds = m_Sounds;
    for (SoundHandle::Instance* instance : sounds)
        if (!instance->m_Disposed)
            instance->Dispose();
    FlushDisposedSounds();
    // Whatever is left (still opening without a system) goes now.
    for (SoundHandle::Instance* instance : m_Loading)
        delete instance;
    m_Loading.clear();
    m_Sounds.clear();
    std::vector<SoundChannelInstance*> live = m_LiveChannels;
    m_LiveChannels.clear();
    for (SoundChannelInstance* channel : live)
        channel->SetOwnerSource(nullptr);
}

void SoundManager::Erase(std::vector<SoundHandle::Instance*>& list, SoundHandle::Instance* instance)
{
    list.erase(std::remove(list.begin(), list.end(), instance), list.end());
}

void SoundManager::ApplyLoopPoints(SampleClip* clip, FMOD::Sound* sound)
{
    if (clip == nullptr || sound == nullptr || clip->m_CompressionFormat != 7)
        return;
    const unsigned start = 2112;
    const unsigned end = unsigned(clip->m_Length * float(clip->m_Frequency) + 2112.0f);
    sound->setLoopPoints(start, FMOD_TIMEUNIT_PCM, end, FMOD_TIMEUNIT_PCM);
}

namespace
{
// A sound whose resource is a file of the player's data (not a download) that the kit cannot
// read: that file is a failed data file of the run (the error line before names it).
void ReportSoundFileFailure(const StreamedResource& resource, const char* kitError)
{
    if (!resource.m_Source.empty() && IsFileCreated(resource.m_Source))
        KeepDataFileFailure(resource.m_Source,
                              std::string("it holds no sound the audio kit reads (") + kitError + ")");
}
} // namespace

SoundHandle SoundManager::GetHandle(const StreamedResource& resource, int32_t subSoundIndex, FMOD_MODE mode,
                                    uint32_t flags, SampleClip* clip, bool forceNew)
{
    CheckSoundMainThread(__PRETTY_FUNCTION__);
    FMOD::System* system = KitSystem();
    if (system == nullptr)
        return SoundHandle();
    if (!forceNew)
        for (SoundHandle::Instance* instance : m_Sounds)
            if (instance->m_Resource == resource && instance->m_SubSoundIndex == subSoundIndex &&
                instance->m_Mode == mode && (instance->m_Flags & 1) != 0 && (flags & 1) != 0 && !instance->m_Disposed)
                return SoundHandle(instance);
    SoundHandle::Instance* instance = new SoundHandle::Instance();
    instance->m_SubSoundIndex = subSoundIndex;
    instance->m_LoadState = SoundHandleAPI::kLoadOpening;
    instance->m_Mode = mode;
    instance->m_Flags = flags;
    instance->m_Resource = resource;
    instance->m_Clip = clip;
    instance->m_ClipID = ClipInstanceID(clip);
    const bool nonBlocking = (mode & FMOD_NONBLOCKING) != 0;
    (nonBlocking ? m_Loading : m_Sounds).push_back(instance);
    FMOD_CREATESOUNDEXINFO exinfo;
    std::memset(&exinfo, 0, sizeof exinfo);
    exinfo.cbsize = sizeof exinfo;
    exinfo.userdata = &instance->m_UserData;
    exinfo.fileoffset = unsigned(resource.m_Offset);
    exinfo.length = unsigned(resource.m_Size);
    exinfo.suggestedsoundtype = nonBlocking ? FMOD_SOUND_TYPE_UNKNOWN : FMOD_SOUND_TYPE_FSB;
    FMOD_RESULT result = system->createSound(resource.m_Source.c_str(), mode, &exinfo, &instance->m_FSB);
    if (result == FMOD_ERR_FORMAT)
    {
        exinfo.suggestedsoundtype = FMOD_SOUND_TYPE_UNKNOWN;
        result = system->createSound(resource.m_Source.c_str(), mode, &exinfo, &instance->m_FSB);
    }
    if (result != FMOD_OK)
    {
        ReportEngineMessage(Format("Error: Cannot create FMOD::Sound instance for resource %s, (%s)",
                                   resource.m_Source.c_str(), AudioKitErrorText(result))
                                .c_str(),
                            0, "", __LINE__, kLogError, ClipInstanceID(clip));
        ReportSoundFileFailure(resource, AudioKitErrorText(result));
        Erase(m_Loading, instance);
        Erase(m_Sounds, instance);
        delete instance;
        return SoundHandle();
    }
    if (nonBlocking || AwaitLoading(instance))
    {
        ApplyLoopPoints(clip, instance->m_FSB);
        return SoundHandle(instance);
    }
    // A blocking load that failed; the sub-sound's own error names the resource once.
    ReportEngineMessage(Format("Error: Cannot create FMOD::Sound instance for resource %s, (%s)",
                               resource.m_Source.c_str(), AudioKitErrorText(FMOD_ERR_FORMAT))
                            .c_str(),
                        0, "", __LINE__, kLogError, ClipInstanceID(clip));
    ReportSoundFileFailure(resource, AudioKitErrorText(FMOD_ERR_FORMAT));
    Erase(m_Sounds, instance);
    delete instance;
    return SoundHandle();
}

FMOD_RESULT SoundManager::createSound(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo,
                                      SoundHandle& handle, uint32_t flags, SampleClip* clip)
{
    CheckSoundMainThread(__PRETTY_FUNCTION__);
    FMOD::System* system = KitSystem();
    if (system == nullptr)
    {
        handle.Release();
        return FMOD_ERR_UNINITIALIZED;
    }
    SoundHandle::Instance* instance = new SoundHandle::Instance();
    instance->m_LoadState = SoundHandleAPI::kLoadLoaded;
    instance->m_Flags = flags;
    instance->m_Clip = clip;
    instance->m_ClipID = ClipInstanceID(clip);
    instance->m_Mode = mode;
    const bool nonBlocking = (mode & FMOD_NONBLOCKING) != 0;
    (nonBlocking ? m_Loading : m_Sounds).push_back(instance);
    if (exinfo != nullptr)
        exinfo->userdata = &instance->m_UserData;
    const FMOD_RESULT result = system->createSound(name, mode, exinfo, &instance->m_Sound);
    if (result != FMOD_OK)
    {
        Erase(m_Loading, instance);
        Erase(m_Sounds, instance);
        instance->m_Sound = nullptr;
        delete instance;
        handle.Release();
        return result;
    }
    if (nonBlocking || AwaitLoading(instance))
    {
        ApplyLoopPoints(clip, instance->m_Sound);
        handle = SoundHandle(instance);
        return FMOD_OK;
    }
    Erase(m_Sounds, instance);
    delete instance;
    handle.Release();
    return FMOD_ERR_FILE_NOTFOUND;
}

SoundHandle SoundManager::GetHandleFromFMODSound(FMOD::Sound* sound, uint32_t flags, SampleClip* clip)
{
    CheckSoundMainThread(__PRETTY_FUNCTION__);
    if (sound == nullptr)
        return SoundHandle();
    for (SoundHandle::Instance* instance : m_Sounds)
        if (instance->m_LoadState == SoundHandleAPI::kLoadLoaded && instance->m_Sound == sound && !instance->m_Disposed)
            return SoundHandle(instance);
    SoundHandle::Instance* instance = new SoundHandle::Instance();
    instance->m_Sound = sound;
    instance->m_Flags = flags;
    instance->m_Clip = clip;
    instance->m_ClipID = ClipInstanceID(clip);
    SOUND_CHECK(sound->getMode(&instance->m_Mode));
    instance->m_LoadState = SoundHandleAPI::kLoadLoaded;
    m_Sounds.push_back(instance);
    return SoundHandle(instance);
}

bool SoundManager::AwaitLoading(SoundHandle::Instance* instance)
{
    if (instance->m_LoadState == SoundHandleAPI::kLoadLoaded || instance->m_LoadState == SoundHandleAPI::kLoadFailed)
        return instance->m_LoadState != SoundHandleAPI::kLoadFailed;
    for (int i = 0; i < 2; ++i)
    {
        instance->UpdateLoadState();
        if (instance->m_LoadState == SoundHandleAPI::kLoadLoaded || instance->m_LoadState == SoundHandleAPI::kLoadFailed)
            break;
    }
    return instance->m_LoadState != SoundHandleAPI::kLoadFailed;
}

void SoundManager::UpdateChannels()
{
    std::vector<SoundChannelInstance*> live = m_LiveChannels;
    for (SoundChannelInstance* channel : live)
        if (std::find(m_LiveChannels.begin(), m_LiveChannels.end(), channel) != m_LiveChannels.end())
            channel->Update();
}

void SoundManager::Update()
{
    CheckSoundMainThread("void SoundManager::Update()");
    FMOD::System* system = KitSystem();
    UpdateChannels();
    m_LoadingVisited = 0;
    std::vector<SoundHandle::Instance*> loading = m_Loading;
    for (SoundHandle::Instance* instance : loading)
    {
        ++m_LoadingVisited;
        ++instance->m_UpdateCount;
        instance->UpdateLoadState();
        if (instance->m_LoadState == SoundHandleAPI::kLoadLoaded)
        {
            if (!instance->m_PendingChannels.empty())
            {
                bool onlyStopped = true;
                std::vector<SoundChannelInstance*> pending = instance->m_PendingChannels;
                for (SoundChannelInstance* channel : pending)
                {
                    if (channel->IsStoppedWhilePending())
                    {
                        instance->RemovePending(channel);
                        continue;
                    }
                    onlyStopped = false;
                    FMOD::Channel* fmodChannel = nullptr;
                    const FMOD_RESULT result =
                        system != nullptr ? system->playSound(FMOD_CHANNEL_FREE, instance->m_Sound, true, &fmodChannel)
                                          : FMOD_ERR_UNINITIALIZED;
                    if (result == FMOD_OK && fmodChannel != nullptr)
                    {
                        channel->SetFMODChannel(fmodChannel);
                        channel->ApplyBufferedParameters();
                        channel->UpdateVolume();
                        channel->UpdatePauseState();
                        instance->RemovePending(channel);
                    }
                    else
                        ReportPlayFailure(result, instance->m_Clip);
                }
                if (onlyStopped)
                {
                    Erase(m_Loading, instance);
                    // Channels stopped while waiting go with the sound.
                    std::vector<SoundChannelInstance*> channels = instance->m_Channels;
                    for (SoundChannelInstance* channel : channels)
                        if (channel->IsStoppedWhilePending())
                            delete channel;
                    instance->Dispose();
                    continue;
                }
            }
            Erase(m_Loading, instance);
            m_Sounds.push_back(instance);
        }
        else if (instance->m_LoadState == SoundHandleAPI::kLoadFailed)
        {
            Erase(m_Loading, instance);
            instance->Dispose();
        }
    }
    m_DisposedVisited = 0;
    m_DisposedStillLoading = 0;
    std::vector<SoundHandle::Instance*> disposed;
    disposed.swap(m_Disposed);
    for (SoundHandle::Instance* instance : disposed)
    {
        ++m_DisposedVisited;
        if (instance->m_LoadState == SoundHandleAPI::kLoadLoaded || instance->m_LoadState == SoundHandleAPI::kLoadFailed)
            delete instance;
        else
        {
            // Still opening: kept until its open ends, so it is never lost.
            ++m_DisposedStillLoading;
            instance->UpdateLoadState();
            m_Disposed.push_back(instance);
        }
    }
    m_SoundCount = int32_t(m_Sounds.size());
}

void SoundManager::FlushDisposedSounds()
{
    FMOD::System* system = KitSystem();
    // Opens end in the kit's update; without a kit nothing can end them, so the wait is bounded.
    for (int pass = 0; !m_Disposed.empty() && (system != nullptr || pass < 1); ++pass)
    {
        Update();
        if (system != nullptr)
            system->update();
        if (!m_Disposed.empty() && system != nullptr)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Whatever could not end its open goes now.
    for (SoundHandle::Instance* instance : m_Disposed)
        delete instance;
    m_Disposed.clear();
}

void SoundManager::DisposeSound(SoundHandle::Instance* instance)
{
    if (instance->m_Disposed)
        return;
    Erase(m_Loading, instance);
    Erase(m_Sounds, instance);
    m_Disposed.push_back(instance);
    instance->m_Disposed = true;
}

void SoundManager::DestroyInstance(SoundHandle::Instance* instance)
{
    Erase(m_Loading, instance);
    Erase(m_Sounds, instance);
    Erase(m_Disposed, instance);
    delete instance;
}

void SoundManager::RegisterModifiedClip(AudioClip* clip)
{
    if (clip == nullptr)
        return;
    const int32_t id = clip->GetInstanceID();
    if (std::find(m_ModifiedClips.begin(), m_ModifiedClips.end(), id) == m_ModifiedClips.end())
        m_ModifiedClips.push_back(id);
}

void SoundManager::UnloadDynamicClip(AudioClip* clip)
{
    if (clip == nullptr)
        return;
    if (SoundHandle::Instance* instance = clip->m_Sound.GetInstance())
        DynamicUnload(instance);
    const int32_t id = clip->GetInstanceID();
    m_ModifiedClips.erase(std::remove(m_ModifiedClips.begin(), m_ModifiedClips.end(), id), m_ModifiedClips.end());
}

void SoundManager::DynamicUnload(SoundHandle::Instance* instance)
{
    std::vector<SoundHandle::Instance*> ring;
    for (SoundHandle::Instance* p = instance->m_SiblingPrevious; p != instance; p = p->m_SiblingPrevious)
        ring.push_back(p);
    instance->Dispose();
    for (SoundHandle::Instance* p : ring)
        if (!p->m_Disposed)
            p->Dispose();
}

void SoundManager::OnExitPlayMode()
{
    std::vector<int32_t> clips;
    clips.swap(m_ModifiedClips);
    for (int32_t id : clips)
    {
        AudioClip* clip = dynamic_cast<AudioClip*>(Nuvra::Object::IDToPointer(id));
        if (clip == nullptr)
            continue;
        if (clip->m_PreloadAudioData || !clip->m_LoadedOnDemand)
            clip->RestoreFromDisk();
        else
            clip->UnloadAudioData();
    }
}

void SoundManager::AddLiveChannel(SoundChannelInstance* channel)
{
    m_LiveChannels.push_back(channel);
}

void SoundManager::RemoveLiveChannel(SoundChannelInstance* channel)
{
    m_LiveChannels.erase(std::remove(m_LiveChannels.begin(), m_LiveChannels.end(), channel), m_LiveChannels.end());
}
