// Script filters: a script behaviour whose script defines "OnAudioFilterRead" owns an
// `AudioCustomFilter`, whose kit unit (of our own description) hands each block to the script on
// the kit's mixer thread: the samples are copied into a managed float array, the method is called
// with the array and the channel count, and the array is copied back. The unit starts bypassed;
// the behaviour un-bypasses it while enabled. `ScriptFilterBuffers` keeps the array sized for the
// kit's block (one per audio manager) under the filter lock, and the array of script clips' PCM
// reads under the clip lock; the filter lock is taken first when both are needed.
#pragma once

#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>
#include <mutex>

namespace FMOD
{
class DSP;
}
namespace Nuvra
{
class MonoBehaviour;
}
class AudioSource;
class AudioListener;
struct FMOD_DSP_STATE;

class ScriptFilterBuffers
{
public:
    ScriptFilterBuffers();
    ~ScriptFilterBuffers();
    ScriptFilterBuffers(const ScriptFilterBuffers&) = delete;
    ScriptFilterBuffers& operator=(const ScriptFilterBuffers&) = delete;

    // Sizes the kept filter array from the kit's block length and channel counts and makes a new
    // clip array of `kClipBufferLength` (nothing when audio is disabled).
    void Reinitialize();
    static constexpr int32_t kClipBufferLength = 4096;
    // An array of exactly `n` floats: the kept one when its length is `n`, else one for this call.
    // The caller holds the filter lock.
    ScriptingArrayPtr GetFilterBuffer(int32_t n);
    int32_t GetFilterBufferLength() const { return m_FilterLength; }
    std::recursive_mutex& FilterLock() { return m_FilterLock; }
    // The same over the clip array; the caller holds the clip lock.
    ScriptingArrayPtr GetClipBuffer(int32_t n);
    int32_t GetClipBufferLength() const { return m_ClipLength; }
    std::recursive_mutex& ClipLock() { return m_ClipLock; }

private:
    ScriptingArrayPtr m_Clip = nullptr;
    uint32_t m_ClipHandle = 0;
    int32_t m_ClipLength = 0;
    ScriptingArrayPtr m_Filter = nullptr;
    uint32_t m_FilterHandle = 0;
    int32_t m_FilterLength = 0;
    std::recursive_mutex m_FilterLock;
    std::recursive_mutex m_ClipLock;
};

// The warning given when a source without a clip and a listener on one game object both want the
// same script filter's unit: the one that took it first keeps it.
extern const char* const kScriptFilterTakenByListenerWarning;

class AudioCustomFilter
{
public:
    explicit AudioCustomFilter(Nuvra::MonoBehaviour* behaviour);
    virtual ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    // Creates the unit (bypassed) when audio is enabled and there is none.
    void Init();
    // Stops a source that plays the unit, then releases the unit.
    void Cleanup();
    FMOD::DSP* GetOrCreateDSP();
    FMOD::DSP* GetDSP() const { return m_DSP; }
    Nuvra::MonoBehaviour* GetBehaviour() const { return m_Behaviour; }

    bool m_SavedBypassState = false;
    AudioSource* m_PlayingSource = nullptr;
    AudioListener* m_Listener = nullptr;

private:
    static int ReadCallback(FMOD_DSP_STATE* state, float* in, float* out, unsigned int length, int inChannels,
                            int outChannels);

    ScriptingDomainPtr m_Domain = nullptr;
    FMOD::DSP* m_DSP = nullptr;
    Nuvra::MonoBehaviour* m_Behaviour;
    volatile uint8_t m_InCallback = 0;
};
