// BuildConfig: the static holder of this build's choices (variant kind, server environment,
// option flags, target platform) and of the configuration object of the selected variant.
// Class initialisation: kind 0, environment 0, flags 1, platform 13, nothing selected. Init
// applies the defaults (kind 2, environment 3, flags 2 and 4, platform 9), selects the variant
// and marks the class initialised; GetCurrent runs Init first when that has not happened, so a
// Configure before the first GetCurrent is overwritten. Kinds 1, 2 and 4 select ChannelConfigA,
// ChannelConfigB and ChannelConfigC (each made once and kept for the process); 3 and any other
// kind leave the selection as it was. Main thread.
#pragma once

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

class ChannelConfigBase;

class BuildConfig
{
public:
    static constexpr int32_t kPlatformDesktop = 5;
    static constexpr int32_t kPlatformIos = 9;
    static constexpr int32_t kPlatformAndroid = 13;

    static void Init();
    static void ApplyDefaults();
    // Back to the class-initialisation values, nothing selected and not initialised (the variant
    // objects are kept).
    static void Reset();
    // Stores kind, environment and platform, the flags as the or of flagList (null: none), then
    // selects the variant of kind. Does not mark the class initialised.
    static void Configure(int32_t kind, int32_t environment, System::ArrayOf<int32_t>* flagList, int32_t platform);
    static void Select(int32_t kind);
    static ChannelConfigBase* GetCurrent();
    static ChannelConfigBase* PeekCurrent();

    static int32_t GetKind() { return s_Kind; }
    static int32_t GetEnvironment() { return s_Environment; }
    static int32_t GetFlags() { return s_Flags; }
    static int32_t GetPlatform() { return s_Platform; }
    // Whether every bit of flag is set.
    static bool HasFlag(int32_t flag) { return (s_Flags & flag) == flag; }

    static void UseKind1() { s_Kind = 1; }
    static void UseKind2() { s_Kind = 2; }
    static void UseKind4() { s_Kind = 4; }
    static void UseKind5() { s_Kind = 5; }
    static void UseEnvironment1() { s_Environment = 1; }
    static void UseEnvironment2() { s_Environment = 2; }
    static void UseEnvironment3() { s_Environment = 3; }
    static void AddFlag1() { s_Flags |= 1; }
    static void AddFlag2() { s_Flags |= 2; }
    static void AddFlag4() { s_Flags |= 4; }
    static void AddFlags(System::ArrayOf<int32_t>* flagList);
    static void ClearFlags() { s_Flags = 0; }
    static void UsePlatform5() { s_Platform = kPlatformDesktop; }
    static void UsePlatform9() { s_Platform = kPlatformIos; }
    static void UsePlatform13() { s_Platform = kPlatformAndroid; }

private:
    static inline int32_t s_Kind = 0;
    static inline int32_t s_Environment = 0;
    static inline int32_t s_Flags = 1;
    static inline int32_t s_Platform = kPlatformAndroid;
    static inline bool s_Initialised = false;
};
