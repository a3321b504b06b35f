// NuvraEngine.Time, NuvraEngine.QualitySettings and NuvraEngine.PlayerPrefs: the frame clock, the
// quality levels and the player's preferences as scripts see them. Plain internal-call wrappers,
// except `PlayerPrefs::SetString`, which turns a refused store into PlayerPrefsException. The
// engine refuses a time scale outside 0 to 100 (logged, old scale kept); a quality change is
// clamped to the levels and saved under "NuvraGraphicsQuality". Main thread.
#pragma once

#include "platform/runtime/System/Exception.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

namespace NuvraEngine
{
class Time : public System::Object
{
public:
    static float get_time();
    static float get_timeSinceLevelLoad();
    static float get_deltaTime();
    static float get_unscaledTime();
    static float get_unscaledDeltaTime();
    static float get_fixedDeltaTime();
    static float get_smoothDeltaTime();
    static float get_timeScale();
    static void set_timeScale(float value);
    static int32_t get_frameCount();
    static float get_realtimeSinceStartup();
};

class QualitySettings : public System::Object
{
public:
    static System::ArrayOf<System::String*>* get_names();
    static int32_t GetQualityLevel();
    static void IncreaseLevel(bool applyExpensiveChanges = false);
    static void DecreaseLevel(bool applyExpensiveChanges = false);
    // 0 gamma, 1 linear.
    static int32_t get_activeColorSpace();
};

class PlayerPrefsException : public System::Exception
{
public:
    PlayerPrefsException() {}
    explicit PlayerPrefsException(System::String* message) : System::Exception(message) {}
};

class PlayerPrefs : public System::Object
{
public:
    static bool TrySetSetString(System::String* key, System::String* value);
    // PlayerPrefsException when the store refuses the value.
    static void SetString(System::String* key, System::String* value);
    static System::String* GetString(System::String* key, System::String* defaultValue);
    static void Save();
};
} // namespace NuvraEngine

void RegisterNuvraEngineServiceClasses();
