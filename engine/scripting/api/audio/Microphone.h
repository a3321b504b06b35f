// NuvraEngine.Microphone: recording from the input devices; every member is one internal call.
// `Start` answers the clip recorded into, or null. Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineAudioClasses`. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

namespace NuvraEngine
{
class AudioClip;

class Microphone : public System::Object
{
public:
    static AudioClip* Start(System::String* deviceName, bool loop, int32_t lengthSec, int32_t frequency);
    static void End(System::String* deviceName);
    static System::ArrayOf<System::String*>* get_devices();
    static bool IsRecording(System::String* deviceName);

    static void RegisterClass(Runtime::ClassBuilder<Microphone>&) {}
};
} // namespace NuvraEngine
