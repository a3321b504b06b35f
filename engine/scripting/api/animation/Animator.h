// NuvraEngine::Animator ("NuvraEngine.Animator"): the animator's parameter identifiers.
// StringToHash is the standard CRC-32 (IEEE 802.3, reflected) of the name's UTF-8 bytes up to
// the first zero byte; a null or empty name gives 0. Pure; any thread.
#pragma once

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
class Animator
{
public:
    static int32_t StringToHash(const System::String* name);
};
} // namespace NuvraEngine
