// `SoundManager`: owns every kit sound the engine loads for its clips. Clips ask it for handles;
// its per-frame `Update` starts channels that waited for their sound, retries them when the kit
// was not ready, and destroys disposed sounds. Created by the audio manager at the end of a
// successful start, deleted when the kit is closed. Main thread only (checked).
#pragma once

#include "engine/modules/audio/sound/SoundHandle.h"

#include <vector>

class AudioClip;

class SoundManager
{
public:
    SoundManager();
    ~SoundManager();

    SoundHandle GetHandle(const StreamedResource& resource, int32_t subSoundIndex, FMOD_MODE mode, uint32_t flags,
                          SampleClip* clip, bool forceNew);
    FMOD_RESULT createSound(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, SoundHandle& handle,
                            uint32_t flags, SampleClip* clip);
    SoundHandle GetHandleFromFMODSound(FMOD::Sound* sound, uint32_t flags, SampleClip* clip);
    bool AwaitLoading(SoundHandle::Instance* instance);

    void Update();
    void UpdateChannels();
    void FlushDisposedSounds();
    void DisposeSound(SoundHandle::Instance* instance);
    void DestroyInstance(SoundHandle::Instance* instance);

    void RegisterModifiedClip(AudioClip* clip);
    void UnloadDynamicClip(AudioClip* clip);
    void DynamicUnload(SoundHandle::Instance* instance);
    void OnExitPlayMode();

    void AddLiveChannel(SoundChannelInstance* channel);
    void RemoveLiveChannel(SoundChannelInstance* channel);

    // The statistics of the last Update.
    int32_t m_LoadingVisited = 0;
    int32_t m_SoundCount = 0;
    int32_t m_DisposedVisited = 0;
    int32_t m_DisposedStillLoading = 0;

    const std::vector<SoundHandle::Instance*>& GetLoading() const { return m_Loading; }
    const std::vector<SoundHandle::Instance*>& GetSounds() const { return m_Sounds; }

private:
    void ApplyLoopPoints(SampleClip* clip, FMOD::Sound* sound);
    static void Erase(std::vector<SoundHandle::Instance*>& list, SoundHandle::Instance* instance);

    std::vector<SoundChannelInstance*> m_LiveChannels;
    std::vector<SoundHandle::Instance*> m_Loading;
    std::vector<SoundHandle::Instance*> m_Sounds;
    std::vector<SoundHandle::Instance*> m_Disposed;
    std::vector<int32_t> m_ModifiedClips;
};

// The audio manager's sound manager, or null.
SoundManager* GetSoundManager();
// Checks that the caller is on the main thread; reports and stops the process otherwise.
void CheckSoundMainThread(const char* signature);
