/*
 * Runs a script's audio callback inside the FMOD mixer. Init creates a DSP unit whose user data is
 * the filter itself; FMOD then calls ReadCallback, which finds the filter through that pointer,
 * copies the block into a managed array, invokes the script and copies the result out. The managed
 * arrays belong to the audio manager's ScriptFilterBuffers, so its filters share one kept array
 * and take turns under its lock. Cleanup stops the playing source before it releases the unit, and
 * GetOrCreateDSP can build a new one afterwards.
 */
#include "engine/modules/audio/AudioCustomFilter.h"

#include "engine/modules/audio/AudioKitCheck.h"
#include "engine/modules/audio/AudioManager.h"
#include "engine/modules/audio/AudioSource.h"
#include "engine/core/Threads/Thread.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "platform/kits/audio/AudioKit.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/ArrayOf.h"

#include <algorithm>
#include <cstring>

namespace
{
const char* const kFilterFile = "Runtime/Audio/AudioCustomFilter";

// The manager pointer is tested first because the later tests read through it. Once this returns
// false, a caller can go on to use the manager's FMOD system.
bool CustomAudioDisabled()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager == nullptr || manager->m_DisableAudio || manager->GetFMODSystem() == nullptr;
}

using FloatArray = System::ArrayOf<float>;
} // namespace

const char* const kScriptFilterTakenByListenerWarning =
    "GameObject has both an AudioSource and an AudioListener attached. While built-in filters like lowpass are "
    "instantiated separately, the custom script DSP filter components may only be used by either the AudioSource or "
    "AudioListener at a time. In this case it was attached to the AudioListener first, so it remains connected to "
    "this.";

// ---- ScriptFilterBuffers ----
ScriptFilterBuffers::ScriptFilterBuffers()
{
    Reinitialize();
}

ScriptFilterBuffers::~ScriptFilterBuffers()
{
    // The arrays live on the managed heap and these handles keep them from being collected; the
    // raw pointers m_Clip and m_Filter do not.
    Runtime::GCHandle::Free(m_ClipHandle);
    Runtime::GCHandle::Free(m_FilterHandle);
}

void ScriptFilterBuffers::Reinitialize()
{
    // With audio disabled the members stay as they were. After construction that is null with
    // length 0, so both getters allocate an array for each call.
    if (CustomAudioDisabled())
        return;
    std::lock_guard<std::recursive_mutex> guard(m_FilterLock);
    std::lock_guard<std::recursive_mutex> clipGuard(m_ClipLock);
    FMOD::System* system = GetAudioManager().GetFMODSystem();
    unsigned int blockLength = 0;
    system->getDSPBufferSize(&blockLength, nullptr);
    int outputChannels = 0, maxInputChannels = 0;
    system->getSoftwareFormat(nullptr, nullptr, &outputChannels, &maxInputChannels, nullptr, nullptr);
    // Sized for the larger channel count: a block of 1024 with 2 output and 6 input channels gives
    // 1024 * 6 = 6144 floats. The 1 keeps room for one channel when both counts are 0.
    const int32_t length = int32_t(blockLength) * std::max(std::max(outputChannels, maxInputChannels), 1);
    Runtime::GCHandle::Free(m_FilterHandle);
    m_Filter = FloatArray::New(length);
    m_FilterHandle = Runtime::GCHandle::New(m_Filter);
    m_FilterLength = m_Filter != nullptr ? length : 0;
    Runtime::GCHandle::Free(m_ClipHandle);
    m_Clip = FloatArray::New(kClipBufferLength);
    m_ClipHandle = Runtime::GCHandle::New(m_Clip);
    m_ClipLength = m_Clip != nullptr ? kClipBufferLength : 0;
}

ScriptingArrayPtr ScriptFilterBuffers::GetClipBuffer(int32_t n)
{
    if (m_Clip != nullptr && m_ClipLength == n)
        return m_Clip;
    return FloatArray::New(n);
}

ScriptingArrayPtr ScriptFilterBuffers::GetFilterBuffer(int32_t n)
{
    // A managed array carries its own length, which the script sees, so a longer array cannot
    // stand in. With 6144 kept, a stereo block of 1024 asks for 2048 and gets a new array.
    if (m_Filter != nullptr && m_FilterLength == n)
        return m_Filter;
    return FloatArray::New(n);
}

// ---- AudioCustomFilter ----
AudioCustomFilter::AudioCustomFilter(Nuvra::MonoBehaviour* behaviour) : m_Behaviour(behaviour)
{
    Init();
}

AudioCustomFilter::~AudioCustomFilter()
{
    Cleanup();
}

void AudioCustomFilter::Init()
{
    if (CustomAudioDisabled())
        return;
    // The buffers are made here, on the main thread, before the mixer thread first needs them.
    GetAudioManager().GetScriptFilterBuffers();
    if (m_DSP == nullptr)
    {
        FMOD_DSP_DESCRIPTION dspdesc{};
        dspdesc.read = &AudioCustomFilter::ReadCallback;
        // ReadCallback is static and gets back to the filter through this pointer, so the filter
        // must outlive the unit; the destructor's Cleanup keeps to that.
        dspdesc.userdata = this;
        const FMOD_RESULT result = GetAudioManager().GetFMODSystem()->createDSP(&dspdesc, &m_DSP);
        ReportAudioKitError(result, kFilterFile, 71, "GetAudioManager().GetFMODSystem()->createDSP(&dspdesc, &m_DSP)");
        if (m_DSP != nullptr)
            m_DSP->setBypass(true);
    }
    // ReadCallback attaches its thread to this domain. It is refreshed even when the unit already
    // existed.
    m_Domain = GetScriptingDomain();
}

void AudioCustomFilter::Cleanup()
{
    if (m_DSP == nullptr)
        return;
    // The source must stop while the unit still exists, since it is playing through it.
    if (m_PlayingSource != nullptr)
        m_PlayingSource->Stop();
    m_PlayingSource = nullptr;
    ReportAudioKitError(m_DSP->release(), kFilterFile, 92, "m_DSP->release()");
    m_DSP = nullptr;
}

FMOD::DSP* AudioCustomFilter::GetOrCreateDSP()
{
    if (m_DSP == nullptr)
        Init();
    return m_DSP;
}

int AudioCustomFilter::ReadCallback(FMOD_DSP_STATE* state, float* in, float* out, unsigned int length, int inChannels,
                                    int)
{
    void* userData = nullptr;
    state->instance->getUserData(&userData);
    auto* filter = static_cast<AudioCustomFilter*>(userData);
    if (filter == nullptr || filter->m_Behaviour == nullptr || !filter->m_Behaviour->GetEnabled())
        return FMOD_OK;
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || inChannels <= 0)
        return FMOD_OK;
    filter->m_InCallback = 1;
    // A mixer thread has to be attached to the scripting runtime before it touches managed
    // objects, and is detached again at the end of the same call. The main thread is left as it
    // is.
    const bool attach = !Thread::CurrentThreadIsMainThread();
    if (attach)
        AttachThreadToScripting(filter->m_Domain);
    ScriptFilterBuffers& buffers = manager->GetScriptFilterBuffers();
    {
        // Held until the samples are copied out, because another filter of this manager may be
        // handed the same array.
        std::lock_guard<std::recursive_mutex> guard(buffers.FilterLock());
        // Counts samples over all channels: 1024 frames of 2 channels make 2048 floats, or 8192
        // bytes in the copies below.
        const int32_t n = int32_t(length) * inChannels;
        auto* array = static_cast<FloatArray*>(buffers.GetFilterBuffer(n));
        ScriptingObjectPtr instance = filter->m_Behaviour->GetInstance();
        ScriptingMethodPtr method = filter->m_Behaviour->GetMethod(kScriptMethodOnAudioFilterRead);
        // A block the script does not return (no instance, or an exception) passes through.
        bool written = false;
        if (array != nullptr && instance != nullptr && method != nullptr)
        {
            std::memcpy(array->Data(), in, size_t(n) * sizeof(float));
            ScriptingInvocation invocation(method);
            invocation.object = instance;
            invocation.objectInstanceIDContextForException = filter->m_Behaviour->GetInstanceID();
            invocation.logException = 1;
            // The arguments go in the order of the script method's parameters: samples, then
            // channel count.
            invocation.AddArray(array);
            invocation.AddInt(inChannels);
            ScriptingExceptionPtr exception = nullptr;
            invocation.Invoke(&exception);
            if (exception == nullptr)
            {
                // Never more than the array holds; the rest of the block is silence.
                const int32_t kept = std::min(n, array->GetLength());
                std::memcpy(out, array->Data(), size_t(kept) * sizeof(float));
                std::fill(out + kept, out + n, 0.0f);
                written = true;
            }
        }
        if (!written)
            std::memcpy(out, in, size_t(n) * sizeof(float));
    }
    filter->m_InCallback = 0;
    if (attach)
        DetachThreadFromScripting();
    return FMOD_OK;
}
