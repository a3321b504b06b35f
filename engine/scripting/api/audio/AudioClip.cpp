#include "engine/scripting/api/audio/AudioClip.h"

#include "engine/scripting/api/audio/AudioSettings.h"
#include "engine/scripting/api/audio/AudioSource.h"
#include "engine/scripting/api/audio/Microphone.h"
#include "engine/scripting/api/audio/WebCamDevice.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/AsyncCallback.h"
#include "platform/runtime/System/AsyncResult.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine
{
namespace
{
InternalCall<int32_t(AudioClip*)> s_ClipGetSamples{"NuvraEngine.AudioClip::get_samples()"};
InternalCall<int32_t(AudioClip*)> s_ClipGetChannels{"NuvraEngine.AudioClip::get_channels()"};
InternalCall<int32_t(AudioClip*)> s_ClipGetFrequency{"NuvraEngine.AudioClip::get_frequency()"};
InternalCall<int32_t(AudioClip*, System::ArrayOf<float>*, int32_t)> s_ClipGetData{
    "NuvraEngine.AudioClip::GetData(System.Single[],System.Int32)"};
InternalCall<int32_t(AudioClip*, System::ArrayOf<float>*, int32_t)> s_ClipSetData{
    "NuvraEngine.AudioClip::SetData(System.Single[],System.Int32)"};
InternalCall<AudioClip*()> s_ClipConstruct{"NuvraEngine.AudioClip::Construct_Internal()"};
InternalCall<void(AudioClip*, System::String*, int32_t, int32_t, int32_t, int32_t)> s_ClipInit{
    "NuvraEngine.AudioClip::Init_Internal(System.String,System.Int32,System.Int32,System.Int32,System.Boolean)"};

[[noreturn]] void RaiseArgument(const char* message)
{
    throw Runtime::New<System::ArgumentException>(System::String::NewUtf8(message));
}
} // namespace

System::IAsyncResult* AudioClip::PCMReaderCallback::BeginInvoke(System::ArrayOf<float>* data,
                                                                System::AsyncCallback* callback, System::Object* state)
{
    return System::AsyncResult::BeginTyped(this, callback, state, data);
}

void AudioClip::PCMReaderCallback::EndInvoke(System::IAsyncResult* result)
{
    System::AsyncResult::End(this, result);
}

void AudioClip::PCMReaderCallback::RegisterClass(Runtime::ClassBuilder<PCMReaderCallback>& builder)
{
    builder.Method<&PCMReaderCallback::BeginInvoke>("BeginInvoke");
    builder.Method<&PCMReaderCallback::EndInvoke>("EndInvoke");
}

System::IAsyncResult* AudioClip::PCMSetPositionCallback::BeginInvoke(int32_t position, System::AsyncCallback* callback,
                                                                     System::Object* state)
{
    return System::AsyncResult::BeginTyped(this, callback, state, position);
}

void AudioClip::PCMSetPositionCallback::EndInvoke(System::IAsyncResult* result)
{
    System::AsyncResult::End(this, result);
}

void AudioClip::PCMSetPositionCallback::RegisterClass(Runtime::ClassBuilder<PCMSetPositionCallback>& builder)
{
    builder.Method<&PCMSetPositionCallback::BeginInvoke>("BeginInvoke");
    builder.Method<&PCMSetPositionCallback::EndInvoke>("EndInvoke");
}

int32_t AudioClip::get_samples()
{
    return s_ClipGetSamples(this);
}

int32_t AudioClip::get_channels()
{
    return s_ClipGetChannels(this);
}

int32_t AudioClip::get_frequency()
{
    return s_ClipGetFrequency(this);
}

bool AudioClip::GetData(System::ArrayOf<float>* data, int32_t offsetSamples)
{
    return s_ClipGetData(this, data, offsetSamples) != 0;
}

bool AudioClip::SetData(System::ArrayOf<float>* data, int32_t offsetSamples)
{
    return s_ClipSetData(this, data, offsetSamples) != 0;
}

AudioClip* AudioClip::Create(System::String* name, int32_t lengthSamples, int32_t channels, int32_t frequency,
                             bool stream)
{
    return Create(name, lengthSamples, channels, frequency, stream, nullptr, nullptr);
}

AudioClip* AudioClip::Create(System::String* name, int32_t lengthSamples, int32_t channels, int32_t frequency,
                             bool stream, PCMReaderCallback* pcmreadercallback,
                             PCMSetPositionCallback* pcmsetpositioncallback)
{
    if (name == nullptr)
        throw Runtime::New<System::NullReferenceException>();
    if (lengthSamples <= 0)
        RaiseArgument("Length of created clip must be larger than 0");
    if (channels <= 0)
        RaiseArgument("Number of channels in created clip must be greater than 0");
    if (frequency <= 0)
        RaiseArgument("Frequency in created clip must be greater than 0");
    AudioClip* clip = s_ClipConstruct();
    if (pcmreadercallback != nullptr)
        clip->m_PCMReaderCallback = static_cast<PCMReaderCallback*>(
            NuvraEngine::CastChecked(System::Delegate::Combine(clip->m_PCMReaderCallback, pcmreadercallback),
                                 Runtime::ClassOf<PCMReaderCallback>()));
    if (pcmsetpositioncallback != nullptr)
        clip->m_PCMSetPositionCallback = static_cast<PCMSetPositionCallback*>(
            NuvraEngine::CastChecked(System::Delegate::Combine(clip->m_PCMSetPositionCallback, pcmsetpositioncallback),
                                 Runtime::ClassOf<PCMSetPositionCallback>()));
    s_ClipInit(clip, name, lengthSamples, channels, frequency, stream ? 1 : 0);
    return clip;
}

void AudioClip::InvokePCMReaderCallback_Internal(System::ArrayOf<float>* data)
{
    if (PCMReaderCallback* reader = m_PCMReaderCallback)
        reader->Invoke(data);
}

void AudioClip::InvokePCMSetPositionCallback_Internal(int32_t position)
{
    if (PCMSetPositionCallback* callback = m_PCMSetPositionCallback)
        callback->Invoke(position);
}

void AudioClip::RegisterClass(Runtime::ClassBuilder<AudioClip>& builder)
{
    builder.Field("m_PCMReaderCallback", &AudioClip::m_PCMReaderCallback);
    builder.Field("m_PCMSetPositionCallback", &AudioClip::m_PCMSetPositionCallback);
    builder.Method<&AudioClip::InvokePCMReaderCallback_Internal>("InvokePCMReaderCallback_Internal");
    builder.Method<&AudioClip::InvokePCMSetPositionCallback_Internal>("InvokePCMSetPositionCallback_Internal");
}
System::ArrayOf<WebCamDevice>* WebCamDevice::GetDevices()
{
    static InternalCall<System::ArrayOf<WebCamDevice>*()> s_Devices{"NuvraEngine.WebCamTexture::get_devices()"};
    return s_Devices();
}

void WebCamDevice::RegisterClass(Runtime::ClassBuilder<WebCamDevice>& builder)
{
    builder.Field("m_Name", &WebCamDevice::m_Name);
    builder.Field("m_Flags", &WebCamDevice::m_Flags);
}
} // namespace NuvraEngine

void RegisterNuvraEngineAudioClasses()
{
    using namespace NuvraEngine;
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "AudioClip") != nullptr)
        return;
    Runtime::RegisterClass<AudioClip, Object>(engine, "NuvraEngine", "AudioClip");
    Runtime::RegisterClass<AudioClip::PCMReaderCallback, System::MulticastDelegate>(
        engine, "NuvraEngine", "AudioClip/PCMReaderCallback", Runtime::kClassNestedPublic | Runtime::kClassSealed);
    Runtime::RegisterClass<AudioClip::PCMSetPositionCallback, System::MulticastDelegate>(
        engine, "NuvraEngine", "AudioClip/PCMSetPositionCallback", Runtime::kClassNestedPublic | Runtime::kClassSealed);
    Runtime::RegisterClass<AudioSource, Behaviour>(engine, "NuvraEngine", "AudioSource");
    Runtime::RegisterClass<Microphone, System::Object>(engine, "NuvraEngine", "Microphone");
    Runtime::RegisterClass<AudioSettings, System::Object>(engine, "NuvraEngine", "AudioSettings");
    Runtime::RegisterClass<AudioSettings::AudioConfigurationChangeHandler, System::MulticastDelegate>(
        engine, "NuvraEngine", "AudioSettings/AudioConfigurationChangeHandler",
        Runtime::kClassNestedPublic | Runtime::kClassSealed);
    Runtime::RegisterValueType<WebCamDevice>(engine, "NuvraEngine", "WebCamDevice");
}
