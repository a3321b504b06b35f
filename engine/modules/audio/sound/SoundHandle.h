// `SoundHandle`: the counted reference to a `SoundHandle::Instance`, which wraps one kit sound (or
// a sound bank and the sub-sound taken from it), tracks its loading, lists the channels that play
// it and is disposed once the last handle is dropped. `operator->` yields the instance as
// `SoundHandleAPI` (null once it is gone). Main thread only (checked).
#pragma once

#include "engine/modules/audio/sound/SoundUserData.h"
#include "engine/modules/audio/sound/WeakPtr.h"
#include "platform/kits/audio/AudioKit.h"

#include <cstdint>
#include <string>
#include <vector>

class SoundChannel;
class SoundChannelInstance;
class SampleClip;

// Where a clip's encoded bytes lie: a path, a byte offset and a byte size.
struct StreamedResource
{
    std::string m_Source;
    uint64_t m_Offset = 0;
    uint64_t m_Size = 0;

    bool operator==(const StreamedResource& other) const
    {
        return m_Source == other.m_Source && m_Offset == other.m_Offset && m_Size == other.m_Size;
    }
};

class SoundHandleAPI
{
public:
    enum LoadState : int32_t
    {
        kLoadNone = 0,
        kLoadOpening = 1,
        kLoadOpeningSubSound = 2,
        kLoadLoaded = 3,
        kLoadFailed = 4,
    };

    // On a live instance (`SoundHandle::GetLoadState` answers for an empty handle too).
    int32_t GetLoadState() const;
    uint32_t GetLengthPCM() const;
    int32_t GetNumChannels() const;
    float GetFrequency() const;
    // Sample access in frames; true on success.
    bool GetData(float* data, uint32_t count, uint32_t offset) const;
    bool SetData(const float* data, uint32_t count, uint32_t offset);
};

class SoundHandle
{
public:
    class Instance;

    SoundHandle() = default;
    explicit SoundHandle(Instance* instance);
    SoundHandle(const SoundHandle& other);
    SoundHandle& operator=(const SoundHandle& other);
    ~SoundHandle();

    SoundHandleAPI* operator->() const;
    Instance* GetInstance() const;
    bool IsValid() const { return GetInstance() != nullptr; }
    // The instance's load state, 0 without one.
    int32_t GetLoadState() const;
    void Release();
    // A channel of the sound (empty for a missing or failed sound).
    SoundChannel CreateChannel(bool paused);

private:
    WeakPtrSharedData<Instance>* m_Shared = nullptr;
};

class SoundHandle::Instance : public SoundHandleAPI
{
public:
    Instance();
    ~Instance();

    void UpdateLoadState();
    void Dispose();
    // Cuts the shared record loose (handles read null) and leaves the sibling ring.
    void CutLoose();
    void ReleaseIfNotReferenced();
    SoundChannel CreateChannel(SoundHandle& handle, bool paused);
    void AddChannel(SoundChannelInstance* channel);
    void RemoveChannel(SoundChannelInstance* channel);
    void AddPending(SoundChannelInstance* channel);
    void RemovePending(SoundChannelInstance* channel);
    bool HasPending(const SoundChannelInstance* channel) const;

    SoundUserDataGeneric m_UserData;
    int32_t m_SubSoundIndex = -1;
    std::vector<SoundChannelInstance*> m_Channels;
    FMOD::Sound* m_FSB = nullptr;
    FMOD::Sound* m_Sound = nullptr;
    int32_t m_LoadState = kLoadNone;
    FMOD_MODE m_Mode = 0;
    int32_t m_ClipID = 0;
    SampleClip* m_Clip = nullptr;
    uint32_t m_Flags = 0;
    StreamedResource m_Resource;
    std::vector<SoundChannelInstance*> m_PendingChannels;
    Instance* m_SiblingNext = this;
    Instance* m_SiblingPrevious = this;
    int32_t m_UpdateCount = 0;
    bool m_Disposed = false;
    WeakPtrSharedData<Instance>* m_Shared = nullptr;
};
