// NuvraEngine.WebCamDevice: the value type that describes a camera device, its name and a flags
// word whose bit 0 means the camera faces the user. Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineAudioClasses`. Any thread.
#pragma once

#include <cstdint>

namespace System
{
class String;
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

    static void RegisterClass(Runtime::ClassBuilder<WebCamDevice>& builder);
};
} // namespace NuvraEngine
