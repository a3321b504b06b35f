// NuvraEngine.Rendering.ReflectionProbeBlendInfo: the script record of a reflection probe's share
// in a renderer's blend. The script manager looks the class up by name at start; no script call
// hands one out or reads one, so the record carries no member. Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineSmallApiClasses` (NativePointerReference.h).
#pragma once

namespace NuvraEngine::Rendering
{
struct ReflectionProbeBlendInfo
{
};
} // namespace NuvraEngine::Rendering
