// NuvraEngine.AudioClip: the script side of a sound clip, with the two callbacks of clips that
// scripts create and feed (`Create`): the sample reader, asked for the next block of a streamed
// clip, and the set-position callback, told when playback jumps. The engine calls them by name
// (`InvokePCMReaderCallback_Internal`, `InvokePCMSetPositionCallback_Internal`) from the audio
// kit's stream callbacks. Everything else goes through the clip's internal calls. Registered in
// "NuvraEngine.dll" by `RegisterNuvraEngineAudioClasses`. Main thread, except the two invokes.
#pragma once

#include "engine/scripting/api/core/Object.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
class IAsyncResult;
class AsyncCallback;
} // namespace System

namespace NuvraEngine
{
class AudioClip : public Object
{
public:
    // NuvraEngine.AudioClip/PCMReaderCallback: the array to fill in place.
    class PCMReaderCallback : public System::MulticastDelegate
    {
    public:
        System::IAsyncResult* BeginInvoke(System::ArrayOf<float>* data, System::AsyncCallback* callback,
                                          System::Object* state);
        void EndInvoke(System::IAsyncResult* result);
        static void RegisterClass(Runtime::ClassBuilder<PCMReaderCallback>& builder);
    };
    // NuvraEngine.AudioClip/PCMSetPositionCallback: the new position in samples.
    class PCMSetPositionCallback : public System::MulticastDelegate
    {
    public:
        System::IAsyncResult* BeginInvoke(int32_t position, System::AsyncCallback* callback, System::Object* state);
        void EndInvoke(System::IAsyncResult* result);
        static void RegisterClass(Runtime::ClassBuilder<PCMSetPositionCallback>& builder);
    };

    int32_t get_samples();
    int32_t get_channels();
    int32_t get_frequency();
    bool GetData(System::ArrayOf<float>* data, int32_t offsetSamples);
    bool SetData(System::ArrayOf<float>* data, int32_t offsetSamples);

    // A script clip: a null name raises NullReferenceException; a length, channel count or
    // frequency not above 0 raises ArgumentException naming it; the callbacks are stored before
    // the engine initialises the clip.
    static AudioClip* Create(System::String* name, int32_t lengthSamples, int32_t channels, int32_t frequency,
                             bool stream);
    static AudioClip* Create(System::String* name, int32_t lengthSamples, int32_t channels, int32_t frequency,
                             bool stream, PCMReaderCallback* pcmreadercallback,
                             PCMSetPositionCallback* pcmsetpositioncallback);

    // Called by the engine: each runs its callback when one is set, else nothing.
    void InvokePCMReaderCallback_Internal(System::ArrayOf<float>* data);
    void InvokePCMSetPositionCallback_Internal(int32_t position);

    PCMReaderCallback* GetReader() const { return m_PCMReaderCallback; }

    static void RegisterClass(Runtime::ClassBuilder<AudioClip>& builder);

private:
    PCMReaderCallback* m_PCMReaderCallback = nullptr;
    PCMSetPositionCallback* m_PCMSetPositionCallback = nullptr;
};
} // namespace NuvraEngine

// The audio classes of "NuvraEngine.dll": AudioClip (with its two delegates), AudioSource,
// Microphone, AudioSettings (with its delegate) and the WebCamDevice value type. Once; later
// calls do nothing.
void RegisterNuvraEngineAudioClasses();
