// NuvraEngine.Particle: the script record of one legacy particle. The script manager looks the
// class up by name at start; the legacy particle components offer no operation to scripts, so
// nothing reads or writes a member and the record carries none. Registered in "NuvraEngine.dll"
// by `RegisterNuvraEngineSmallApiClasses` (NativePointerReference.h).
#pragma once

namespace NuvraEngine
{
struct Particle
{
};
} // namespace NuvraEngine
