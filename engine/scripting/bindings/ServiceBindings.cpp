// NuvraEngine.Time, NuvraEngine.QualitySettings and NuvraEngine.PlayerPrefs internal calls.
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

namespace Scripting::Bindings
{
namespace
{
// The time calls read the manager afresh and keep nothing here. They get it as a reference and
// have no fallback, so unlike the screen calls they need the time manager to exist.
float TimeGetTime()
{
    // Scripts receive a float, whose steps grow with the value: from 131072 seconds (about 36
    // hours) on, neighbouring values lie 1/64 second apart. Short intervals are therefore better
    // taken from the delta calls than by subtracting two times.
    return static_cast<float>(Nuvra::GetTimeManager().GetCurTime());
}
float TimeSinceLevelLoad()
{
    return static_cast<float>(Nuvra::GetTimeManager().GetTimeSinceLevelLoad());
}
float TimeDeltaTime()
{
    return Nuvra::GetTimeManager().GetDeltaTime();
}
float TimeUnscaledTime()
{
    // Counted from the manager's last reset, whereas get_realtimeSinceStartup counts from the
    // start; the two can differ and shouldn't be swapped.
    return static_cast<float>(Nuvra::GetTimeManager().GetRealtimeSinceReset());
}
float TimeUnscaledDeltaTime()
{
    return static_cast<float>(Nuvra::GetTimeManager().GetUnscaledDeltaTime());
}
float TimeFixedDeltaTime()
{
    return Nuvra::GetTimeManager().GetFixedDeltaTime();
}
float TimeSmoothDeltaTime()
{
    return Nuvra::GetTimeManager().GetSmoothDeltaTime();
}
float TimeGetTimeScale()
{
    return Nuvra::GetTimeManager().GetTimeScale();
}
void TimeSetTimeScale(float scale)
{
    // The scale is handed over as the script gave it, with no range test at this level.
    Nuvra::GetTimeManager().SetTimeScale(scale);
}
int32_t TimeFrameCount()
{
    return Nuvra::GetTimeManager().GetFrameCount();
}
float TimeRealtimeSinceStartup()
{
    return static_cast<float>(Nuvra::GetTimeManager().GetRealtimeSinceStartup());
}

// Builds a new array and new strings on each call, so a script that alters the result doesn't
// touch the settings. The names keep the order of the levels.
System::ArrayOf<System::String*>* QualityNames()
{
    // The local list keeps the characters alive while the strings are made from them in the loop.
    const std::vector<EngineString> names = Nuvra::GetQualitySettings().GetLevelNames();
    auto* array = System::ArrayOf<System::String*>::New(static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        array->At(static_cast<int32_t>(i)) = CreateScriptingString(names[i].c_str());
    return array;
}
int32_t QualityGetLevel()
{
    return Nuvra::GetQualitySettings().GetCurrentIndex();
}
void QualityIncrease(int32_t applyExpensiveChanges)
{
    Nuvra::QualitySettings& settings = Nuvra::GetQualitySettings();
    // No limit is applied here. With three levels, a call at index 2 asks for 3, and
    // QualityDecrease at index 0 asks for -1, so what happens at either end is decided in
    // SetCurrentLevel. Any non-zero flag counts as true.
    settings.SetCurrentLevel(settings.GetCurrentIndex() + 1, applyExpensiveChanges != 0);
}
void QualityDecrease(int32_t applyExpensiveChanges)
{
    Nuvra::QualitySettings& settings = Nuvra::GetQualitySettings();
    settings.SetCurrentLevel(settings.GetCurrentIndex() - 1, applyExpensiveChanges != 0);
}
int32_t QualityColorSpace()
{
    const int32_t space = Nuvra::GetActiveColorSpace();
    // A negative value, which names no colour space, is reported to scripts as 0; 0 and above pass
    // unchanged.
    return space < 0 ? 0 : space;
}

// Key and value are converted to UTF-8 for the store, and the store's own success or failure goes
// back to the script as 1 or 0.
int32_t PrefsTrySetString(ScriptingStringPtr key, ScriptingStringPtr value)
{
    return AsBoolean(PlayerPrefs::SetString(Utf8Of(key), Utf8Of(value)));
}
ScriptingStringPtr PrefsGetString(ScriptingStringPtr key, ScriptingStringPtr defaultValue)
{
    // The default is converted on every call, even when the key exists, because the store picks
    // between the two and returns one string.
    const std::string value = PlayerPrefs::GetString(Utf8Of(key), Utf8Of(defaultValue));
    // The size passed is in bytes, not characters: "é" counts as 2 in UTF-8.
    return CreateScriptingString(value.data(), static_cast<int32_t>(value.size()));
}
void PrefsSave()
{
    PlayerPrefs::Sync();
}
} // namespace

void RegisterServiceInternalCalls()
{
    // These names are lookup keys and must stay exactly as the script side declares them,
    // TrySetSetString included; tidying one up would leave its method without a function. The
    // casts also hide the signatures, so a changed parameter or return type has to be matched by
    // hand.
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Time::get_time", reinterpret_cast<const void*>(&TimeGetTime)},
        {"NuvraEngine.Time::get_timeSinceLevelLoad", reinterpret_cast<const void*>(&TimeSinceLevelLoad)},
        {"NuvraEngine.Time::get_deltaTime", reinterpret_cast<const void*>(&TimeDeltaTime)},
        {"NuvraEngine.Time::get_unscaledTime", reinterpret_cast<const void*>(&TimeUnscaledTime)},
        {"NuvraEngine.Time::get_unscaledDeltaTime", reinterpret_cast<const void*>(&TimeUnscaledDeltaTime)},
        {"NuvraEngine.Time::get_fixedDeltaTime", reinterpret_cast<const void*>(&TimeFixedDeltaTime)},
        {"NuvraEngine.Time::get_smoothDeltaTime", reinterpret_cast<const void*>(&TimeSmoothDeltaTime)},
        {"NuvraEngine.Time::get_timeScale", reinterpret_cast<const void*>(&TimeGetTimeScale)},
        {"NuvraEngine.Time::set_timeScale", reinterpret_cast<const void*>(&TimeSetTimeScale)},
        {"NuvraEngine.Time::get_frameCount", reinterpret_cast<const void*>(&TimeFrameCount)},
        {"NuvraEngine.Time::get_realtimeSinceStartup", reinterpret_cast<const void*>(&TimeRealtimeSinceStartup)},
        {"NuvraEngine.QualitySettings::get_names", reinterpret_cast<const void*>(&QualityNames)},
        {"NuvraEngine.QualitySettings::GetQualityLevel", reinterpret_cast<const void*>(&QualityGetLevel)},
        {"NuvraEngine.QualitySettings::IncreaseLevel", reinterpret_cast<const void*>(&QualityIncrease)},
        {"NuvraEngine.QualitySettings::DecreaseLevel", reinterpret_cast<const void*>(&QualityDecrease)},
        {"NuvraEngine.QualitySettings::get_activeColorSpace", reinterpret_cast<const void*>(&QualityColorSpace)},
        {"NuvraEngine.PlayerPrefs::TrySetSetString", reinterpret_cast<const void*>(&PrefsTrySetString)},
        {"NuvraEngine.PlayerPrefs::GetString", reinterpret_cast<const void*>(&PrefsGetString)},
        {"NuvraEngine.PlayerPrefs::Save", reinterpret_cast<const void*>(&PrefsSave)},
    };
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
