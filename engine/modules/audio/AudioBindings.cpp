// The audio internal calls of the scripting API over the clips, sources and record drivers, and
// the engine's entries into scripts: the clips' PCM reader and set-position callbacks (from the
// audio kit's mixer thread, attached to the runtime for the call) and the configuration-changed
// notification of AudioSettings.
#include "engine/modules/audio/AudioBindings.h"

#include "engine/modules/audio/AudioClip.h"
#include "engine/modules/audio/AudioCustomFilter.h"
#include "engine/modules/audio/AudioManager.h"
#include "engine/modules/audio/AudioSource.h"
#include "engine/gfx/textures/WebCamDevices.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/audio/AudioClip.h"
#include "engine/scripting/api/audio/AudioSource.h"
#include "engine/scripting/api/audio/WebCamDevice.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "platform/runtime/Domain.h"
#include "platform/runtime/ManagedThread.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <cmath>
#include <cstring>

namespace
{
using Scripting::Bindings::NativeOrRaise;
using Scripting::Bindings::Utf8Of;
using Scripting::Bindings::WrapperAs;
using ApiClip = NuvraEngine::AudioClip;
using ApiSource = NuvraEngine::AudioSource;
using FloatArray = System::ArrayOf<float>;

AudioClip& ClipOf(ApiClip* self)
{
    return NativeOrRaise<AudioClip>(self);
}

AudioSource& SourceOf(ApiSource* self)
{
    return NativeOrRaise<AudioSource>(self);
}

int32_t ClipGetSamples(ApiClip* self)
{
    return int32_t(ClipOf(self).GetSampleCount());
}

int32_t ClipGetChannels(ApiClip* self)
{
    return ClipOf(self).GetChannelCount();
}

int32_t ClipGetFrequency(ApiClip* self)
{
    return int32_t(ClipOf(self).GetFrequency());
}

int32_t ArrayLength(FloatArray* data)
{
    return data != nullptr ? data->GetLength() : 0;
}

int32_t ClipGetData(ApiClip* self, FloatArray* data, int32_t offsetSamples)
{
    AudioClip& clip = ClipOf(self);
    const int32_t channels = clip.GetChannelCount();
    if (channels <= 0)
    {
        ReportEngineMessage(Format("AudioClip.GetData failed; AudioClip %s contains no data", clip.GetName()).c_str(),
                            0, "", __LINE__, kLogError, clip.GetInstanceID());
        return 0;
    }
    const int32_t length = ArrayLength(data);
    return clip.GetData(length > 0 ? data->Data() : nullptr, uint32_t(length / channels), uint32_t(offsetSamples)) ? 1
                                                                                                                  : 0;
}

int32_t ClipSetData(ApiClip* self, FloatArray* data, int32_t offsetSamples)
{
    AudioClip& clip = ClipOf(self);
    const int32_t channels = clip.GetChannelCount();
    if (channels <= 0)
    {
        ReportEngineMessage(Format("AudioClip.SetData failed; AudioClip %s contains no data", clip.GetName()).c_str(),
                            0, "", __LINE__, kLogError, clip.GetInstanceID());
        return 0;
    }
    if (offsetSamples < 0 || offsetSamples >= int32_t(clip.GetSampleCount()))
        RaiseArgumentException("AudioClip.SetData failed; invalid offsetSamples");
    const int32_t length = ArrayLength(data);
    if (length == 0)
        RaiseArgumentException("AudioClip.SetData failed; invalid data");
    return clip.SetData(data->Data(), uint32_t(length / channels), uint32_t(offsetSamples)) ? 1 : 0;
}

ApiClip* ClipConstruct()
{
    Nuvra::Object* clip = Nuvra::Object::Produce(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault);
    return WrapperAs<ApiClip>(clip);
}

void ClipInit(ApiClip* self, ScriptingStringPtr name, int32_t lengthSamples, int32_t channels, int32_t frequency,
              int32_t stream)
{
    const std::string text = Utf8Of(name);
    ClipOf(self).InitUserClip(text.c_str(), lengthSamples, int16_t(channels), frequency, stream != 0);
}

void SourceSetVolume(ApiSource* self, float value)
{
    SourceOf(self).SetVolume(value);
}

void SourceSetPitch(ApiSource* self, float value)
{
    AudioSource& source = SourceOf(self);
    if (std::isinf(value))
    {
        ReportEngineMessage("Attempt to set pitch to infinite value from script ignored!", 0, "", __LINE__, 512,
                            source.GetInstanceID());
        return;
    }
    if (std::isnan(value))
    {
        ReportEngineMessage("Attempt to set pitch to NaN value from script ignored!", 0, "", __LINE__, 512,
                            source.GetInstanceID());
        return;
    }
    source.SetPitch(value);
}

ApiClip* SourceGetClip(ApiSource* self)
{
    return WrapperAs<ApiClip>(SourceOf(self).GetAudioClip());
}

void SourceSetClip(ApiSource* self, ApiClip* clip)
{
    SourceOf(self).SetAudioClip(Scripting::Bindings::NativeOrNull<AudioClip>(clip));
}

void SourcePlay(ApiSource* self, uint64_t delay)
{
    AudioSource& source = SourceOf(self);
    if (delay != 0)
        ReportEngineMessage("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
                            0, "", __LINE__, 512, source.GetInstanceID());
    source.Play(double(delay) * (-1.0 / 44100.0));
}

void SourceStop(ApiSource* self)
{
    SourceOf(self).Stop();
}

void SourcePause(ApiSource* self)
{
    SourceOf(self).Pause();
}

void SourceUnPause(ApiSource* self)
{
    SourceOf(self).UnPause();
}

int32_t SourceGetIsPlaying(ApiSource* self)
{
    return SourceOf(self).IsPlaying() ? 1 : 0;
}

int32_t SourceGetLoop(ApiSource* self)
{
    return SourceOf(self).GetLoop() ? 1 : 0;
}

void SourceSetLoop(ApiSource* self, int32_t value)
{
    SourceOf(self).SetLoop(value != 0);
}

int32_t SourceGetMute(ApiSource* self)
{
    return SourceOf(self).GetMute() ? 1 : 0;
}

void SourceSetMute(ApiSource* self, int32_t value)
{
    SourceOf(self).SetMute(value != 0);
}

ApiClip* MicrophoneStart(ScriptingStringPtr device, int32_t loop, int32_t seconds, int32_t frequency)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return nullptr;
    const int32_t id = manager->StartRecord(manager->GetRecordDriverIndex(Utf8Of(device)), loop != 0, seconds, frequency);
    return id != 0 ? WrapperAs<ApiClip>(Nuvra::Object::IDToPointer(id)) : nullptr;
}

void MicrophoneEnd(ScriptingStringPtr device)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->EndRecord(manager->GetRecordDriverIndex(Utf8Of(device)));
}

System::ArrayOf<System::String*>* MicrophoneDevices()
{
    AudioManager* manager = GetAudioManagerPtr();
    const std::vector<std::string> names = manager != nullptr ? manager->GetRecordDevices() : std::vector<std::string>();
    auto* array = System::ArrayOf<System::String*>::New(int32_t(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        (*array)[int32_t(i)] = System::String::NewUtf8(names[i].c_str());
    return array;
}

System::ArrayOf<NuvraEngine::WebCamDevice>* WebCamDevices()
{
    const std::vector<WebCamDeviceEntry> devices = BuildWebCamDeviceList();
    auto* array = System::ArrayOf<NuvraEngine::WebCamDevice>::New(int32_t(devices.size()));
    for (size_t i = 0; i < devices.size(); ++i)
    {
        NuvraEngine::WebCamDevice& device = (*array)[int32_t(i)];
        device.m_Name = System::String::NewUtf8(devices[i].name.c_str());
        device.m_Flags = devices[i].frontFacing ? 1 : 0;
    }
    return array;
}

int32_t MicrophoneIsRecording(ScriptingStringPtr device)
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr && manager->IsRecording(manager->GetRecordDriverIndex(Utf8Of(device))) ? 1 : 0;
}

// Attaches the kit's thread to the runtime for one call into scripts.
class ScriptThreadScope
{
public:
    ScriptThreadScope()
    {
        if (Runtime::ManagedThread::GetCurrent() == nullptr)
            m_Attached = AttachThreadToScripting(Runtime::Domain::GetRoot()) != nullptr;
    }
    ~ScriptThreadScope()
    {
        if (m_Attached)
            DetachThreadFromScripting();
    }
    ScriptThreadScope(const ScriptThreadScope&) = delete;
    ScriptThreadScope& operator=(const ScriptThreadScope&) = delete;

private:
    bool m_Attached = false;
};

void ScriptPCMRead(AudioClip* clip, float* data, int32_t count)
{
    ScriptThreadScope scope;
    ApiClip* wrapper = WrapperAs<ApiClip>(clip);
    if (wrapper == nullptr || wrapper->GetReader() == nullptr)
        return;
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || count <= 0)
        return;
    ScriptFilterBuffers& buffers = manager->GetScriptFilterBuffers();
    std::lock_guard<std::recursive_mutex> guard(buffers.ClipLock());
    FloatArray* array = static_cast<FloatArray*>(buffers.GetClipBuffer(count));
    if (array == nullptr)
        return;
    try
    {
        wrapper->InvokePCMReaderCallback_Internal(array);
    }
    catch (System::Exception* exception)
    {
        LogScriptingException(exception, clip->GetInstanceID(), nullptr);
        return;
    }
    std::memcpy(data, array->Data(), size_t(count) * sizeof(float));
}

void ScriptPCMSetPosition(AudioClip* clip, int32_t position)
{
    ScriptThreadScope scope;
    ApiClip* wrapper = WrapperAs<ApiClip>(clip);
    if (wrapper == nullptr)
        return;
    try
    {
        wrapper->InvokePCMSetPositionCallback_Internal(position);
    }
    catch (System::Exception* exception)
    {
        LogScriptingException(exception, clip->GetInstanceID(), nullptr);
    }
}

void InvokeConfigurationChanged(bool deviceWasChanged)
{
    ScriptingInvocation invocation("NuvraEngine.dll", "NuvraEngine", "AudioSettings", "InvokeOnAudioConfigurationChanged");
    if (invocation.method == nullptr)
        return;
    invocation.logException = 1;
    invocation.AddBoolean(deviceWasChanged);
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}
} // namespace

void RegisterAudioInternalCalls()
{
    RegisterNuvraEngineAudioClasses();
    static const Scripting::Bindings::InternalCallEntry entries[] = {
        {"NuvraEngine.AudioClip::get_samples", reinterpret_cast<const void*>(&ClipGetSamples)},
        {"NuvraEngine.AudioClip::get_channels", reinterpret_cast<const void*>(&ClipGetChannels)},
        {"NuvraEngine.AudioClip::get_frequency", reinterpret_cast<const void*>(&ClipGetFrequency)},
        {"NuvraEngine.AudioClip::GetData", reinterpret_cast<const void*>(&ClipGetData)},
        {"NuvraEngine.AudioClip::SetData", reinterpret_cast<const void*>(&ClipSetData)},
        {"NuvraEngine.AudioClip::Construct_Internal", reinterpret_cast<const void*>(&ClipConstruct)},
        {"NuvraEngine.AudioClip::Init_Internal", reinterpret_cast<const void*>(&ClipInit)},
        {"NuvraEngine.AudioSource::set_volume", reinterpret_cast<const void*>(&SourceSetVolume)},
        {"NuvraEngine.AudioSource::set_pitch", reinterpret_cast<const void*>(&SourceSetPitch)},
        {"NuvraEngine.AudioSource::get_clip", reinterpret_cast<const void*>(&SourceGetClip)},
        {"NuvraEngine.AudioSource::set_clip", reinterpret_cast<const void*>(&SourceSetClip)},
        {"NuvraEngine.AudioSource::Play", reinterpret_cast<const void*>(&SourcePlay)},
        {"NuvraEngine.AudioSource::Stop", reinterpret_cast<const void*>(&SourceStop)},
        {"NuvraEngine.AudioSource::INTERNAL_CALL_Pause", reinterpret_cast<const void*>(&SourcePause)},
        {"NuvraEngine.AudioSource::INTERNAL_CALL_UnPause", reinterpret_cast<const void*>(&SourceUnPause)},
        {"NuvraEngine.AudioSource::get_isPlaying", reinterpret_cast<const void*>(&SourceGetIsPlaying)},
        {"NuvraEngine.AudioSource::get_loop", reinterpret_cast<const void*>(&SourceGetLoop)},
        {"NuvraEngine.AudioSource::set_loop", reinterpret_cast<const void*>(&SourceSetLoop)},
        {"NuvraEngine.AudioSource::get_mute", reinterpret_cast<const void*>(&SourceGetMute)},
        {"NuvraEngine.AudioSource::set_mute", reinterpret_cast<const void*>(&SourceSetMute)},
        {"NuvraEngine.Microphone::Start", reinterpret_cast<const void*>(&MicrophoneStart)},
        {"NuvraEngine.Microphone::End", reinterpret_cast<const void*>(&MicrophoneEnd)},
        {"NuvraEngine.Microphone::get_devices", reinterpret_cast<const void*>(&MicrophoneDevices)},
        {"NuvraEngine.Microphone::IsRecording", reinterpret_cast<const void*>(&MicrophoneIsRecording)},
        {"NuvraEngine.WebCamTexture::get_devices", reinterpret_cast<const void*>(&WebCamDevices)},
    };
    Scripting::Bindings::RegisterInternalCallEntries(entries);
    AudioClip::SetScriptPCMInvokers(&ScriptPCMRead, &ScriptPCMSetPosition);
    AudioManager::SetConfigurationChangedInvoker(&InvokeConfigurationChanged);
}
