/*
 * Keeps one static multicast delegate as the list of handlers for audio configuration changes.
 * Adding and removing replace that delegate with what Delegate::Combine or Delegate::Remove
 * answers, and the invoke method runs whatever is stored at that moment. The delegate class adds
 * an asynchronous begin and end pair, both handed on to AsyncResult. The two RegisterClass methods
 * tie the C++ members to the names the runtime finds them by.
 */
#include "engine/scripting/api/audio/AudioSettings.h"

#include "engine/scripting/api/core/Object.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/AsyncCallback.h"
#include "platform/runtime/System/AsyncResult.h"

namespace NuvraEngine
{
System::IAsyncResult* AudioSettings::AudioConfigurationChangeHandler::BeginInvoke(bool deviceWasChanged,
                                                                                 System::AsyncCallback* callback,
                                                                                 System::Object* state)
{
    return System::AsyncResult::BeginTyped(this, callback, state, deviceWasChanged);
}

void AudioSettings::AudioConfigurationChangeHandler::EndInvoke(System::IAsyncResult* result)
{
    // The result must be the one BeginInvoke answered for this same delegate.
    System::AsyncResult::End(this, result);
}

void AudioSettings::AudioConfigurationChangeHandler::RegisterClass(
    Runtime::ClassBuilder<AudioConfigurationChangeHandler>& builder)
{
    builder.Method<&AudioConfigurationChangeHandler::BeginInvoke>("BeginInvoke");
    builder.Method<&AudioConfigurationChangeHandler::EndInvoke>("EndInvoke");
}

void AudioSettings::add_OnAudioConfigurationChanged(AudioConfigurationChangeHandler* handler)
{
    // Combine answers the base Delegate type, hence the checked cast. The field is read and then
    // written without a lock, so two threads adding at once could lose a handler. A handler added
    // twice runs twice.
    s_OnAudioConfigurationChanged = static_cast<AudioConfigurationChangeHandler*>(
        NuvraEngine::CastChecked(System::Delegate::Combine(s_OnAudioConfigurationChanged, handler),
                             Runtime::ClassOf<AudioConfigurationChangeHandler>()));
}

void AudioSettings::remove_OnAudioConfigurationChanged(AudioConfigurationChangeHandler* handler)
{
    // Removing the last handler leaves null, which the invoke method takes as nothing to run.
    s_OnAudioConfigurationChanged = static_cast<AudioConfigurationChangeHandler*>(
        NuvraEngine::CastChecked(System::Delegate::Remove(s_OnAudioConfigurationChanged, handler),
                             Runtime::ClassOf<AudioConfigurationChangeHandler>()));
}

void AudioSettings::InvokeOnAudioConfigurationChanged(bool deviceWasChanged)
{
    // The local copy keeps the call on one delegate even if a handler adds or removes others while
    // it runs.
    if (AudioConfigurationChangeHandler* handler = s_OnAudioConfigurationChanged)
        handler->Invoke(deviceWasChanged);
}

void AudioSettings::RegisterClass(Runtime::ClassBuilder<AudioSettings>& builder)
{
    builder.StaticField("s_OnAudioConfigurationChanged", &AudioSettings::s_OnAudioConfigurationChanged);
    builder.Method<&AudioSettings::InvokeOnAudioConfigurationChanged>("InvokeOnAudioConfigurationChanged");
}
} // namespace NuvraEngine
