// NuvraEngine.AudioSettings: the static configuration-changed event, fired by the engine through
// `InvokeOnAudioConfigurationChanged` (found by name) after the audio system was reset or the
// output device changed. Registered in "NuvraEngine.dll" by `RegisterNuvraEngineAudioClasses`.
// Main thread.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"

namespace System
{
class IAsyncResult;
class AsyncCallback;
} // namespace System

namespace NuvraEngine
{
class AudioSettings : public System::Object
{
public:
    // NuvraEngine.AudioSettings/AudioConfigurationChangeHandler: whether the device changed.
    class AudioConfigurationChangeHandler : public System::MulticastDelegate
    {
    public:
        System::IAsyncResult* BeginInvoke(bool deviceWasChanged, System::AsyncCallback* callback,
                                          System::Object* state);
        void EndInvoke(System::IAsyncResult* result);
        static void RegisterClass(Runtime::ClassBuilder<AudioConfigurationChangeHandler>& builder);
    };

    static void add_OnAudioConfigurationChanged(AudioConfigurationChangeHandler* handler);
    static void remove_OnAudioConfigurationChanged(AudioConfigurationChangeHandler* handler);
    // Runs the event with the flag when it is set; otherwise nothing.
    static void InvokeOnAudioConfigurationChanged(bool deviceWasChanged);

    static void RegisterClass(Runtime::ClassBuilder<AudioSettings>& builder);

private:
    static inline AudioConfigurationChangeHandler* s_OnAudioConfigurationChanged = nullptr;
};
} // namespace NuvraEngine
