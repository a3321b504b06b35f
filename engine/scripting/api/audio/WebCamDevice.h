// NuvraEngine.WebCamDevice: the value type that describes a camera device, its name and a flags
// word whose bit 0 means the camera faces the user. Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineAudioClasses`. `GetDevices` is the device list the webcam texture's
// `devices` answers (one internal call): a new array on every call, the devices the camera capture
// reports, in its order, with unique names. Any thread; `GetDevices` on the main thread.
#pragma once

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
}
namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace NuvraEngine
{
struct WebCamDevice
{
    System::String* m_Name = nullptr;
    int32_t m_Flags = 0;

    System::String* get_name() const { return m_Name; }
    bool get_isFrontFacing() const { return (m_Flags & 1) != 0; }

    static System::ArrayOf<WebCamDevice>* GetDevices();

    static void RegisterClass(Runtime::ClassBuilder<WebCamDevice>& builder);
};
} // namespace NuvraEngine
