/*
 * Forwards the static recording functions to the engine, converting booleans to and from 32-bit
 * integers and passing device names on unchecked, null included.
 */
#include "engine/scripting/api/audio/Microphone.h"

#include "engine/scripting/api/audio/AudioClip.h"
#include "engine/scripting/api/core/InternalCall.h"

namespace NuvraEngine
{
namespace
{
// The second parameter is System.Boolean in the text and int32_t here, so the order is name, loop,
// seconds, frequency.
InternalCall<AudioClip*(System::String*, int32_t, int32_t, int32_t)> s_MicrophoneStart{
    "NuvraEngine.Microphone::Start(System.String,System.Boolean,System.Int32,System.Int32)"};
InternalCall<void(System::String*)> s_MicrophoneEnd{"NuvraEngine.Microphone::End(System.String)"};
InternalCall<System::ArrayOf<System::String*>*()> s_MicrophoneDevices{"NuvraEngine.Microphone::get_devices()"};
InternalCall<int32_t(System::String*)> s_MicrophoneIsRecording{"NuvraEngine.Microphone::IsRecording(System.String)"};
} // namespace

AudioClip* Microphone::Start(System::String* deviceName, bool loop, int32_t lengthSec, int32_t frequency)
{
    // Length and frequency are not range-checked here; whatever the engine answers goes back
    // unchanged, so callers must test for null.
    return s_MicrophoneStart(deviceName, loop ? 1 : 0, lengthSec, frequency);
}

void Microphone::End(System::String* deviceName)
{
    s_MicrophoneEnd(deviceName);
}

System::ArrayOf<System::String*>* Microphone::get_devices()
{
    return s_MicrophoneDevices();
}

bool Microphone::IsRecording(System::String* deviceName)
{
    return s_MicrophoneIsRecording(deviceName) != 0;
}
} // namespace NuvraEngine
