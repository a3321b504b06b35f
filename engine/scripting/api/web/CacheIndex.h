// NuvraEngine.CacheIndex: the script record of one entry of the download cache's index. The
// script manager looks the class up by name at start; no script call hands one out or reads
// one, so the record carries no member. Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineSmallApiClasses` (NativePointerReference.h).
#pragma once

namespace NuvraEngine
{
struct CacheIndex
{
};
} // namespace NuvraEngine
