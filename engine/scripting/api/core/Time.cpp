/*
 * Passes script calls for the clock, quality levels and stored preferences to the engine, and
 * registers the managed classes of this and neighbouring script APIs. The thin wrappers call
 * static InternalCall objects, each built from a managed method's name and parameter types. No
 * clock, quality or preference values are kept on this side; flags cross as int32_t and are
 * converted in the wrappers. PlayerPrefs::SetString alone adds a decision, turning a refused store
 * into an exception. RegisterNuvraEngineServiceClasses does its work once and ends by calling the
 * registration of the device and loading classes.
 */
#include "engine/scripting/api/core/Time.h"

#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/core/Random.h"
#include "engine/scripting/api/core/Resources.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/core/SystemInfo.h"
#include "engine/scripting/api/core/TouchScreenKeyboard.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace NuvraEngine
{
namespace
{
using TimeGetter = InternalCall<float()>;
// The template argument is the native signature and the string the managed one; both must describe
// the same method, so change them together.
TimeGetter s_TimeGetTime{"NuvraEngine.Time::get_time()"};
TimeGetter s_TimeSinceLevelLoad{"NuvraEngine.Time::get_timeSinceLevelLoad()"};
TimeGetter s_TimeDeltaTime{"NuvraEngine.Time::get_deltaTime()"};
TimeGetter s_TimeUnscaledTime{"NuvraEngine.Time::get_unscaledTime()"};
TimeGetter s_TimeUnscaledDeltaTime{"NuvraEngine.Time::get_unscaledDeltaTime()"};
TimeGetter s_TimeFixedDeltaTime{"NuvraEngine.Time::get_fixedDeltaTime()"};
TimeGetter s_TimeSmoothDeltaTime{"NuvraEngine.Time::get_smoothDeltaTime()"};
TimeGetter s_TimeGetTimeScale{"NuvraEngine.Time::get_timeScale()"};
InternalCall<void(float)> s_TimeSetTimeScale{"NuvraEngine.Time::set_timeScale(System.Single)"};
InternalCall<int32_t()> s_TimeFrameCount{"NuvraEngine.Time::get_frameCount()"};
TimeGetter s_TimeRealtime{"NuvraEngine.Time::get_realtimeSinceStartup()"};

InternalCall<System::ArrayOf<System::String*>*()> s_QualityNames{"NuvraEngine.QualitySettings::get_names()"};
InternalCall<int32_t()> s_QualityGetLevel{"NuvraEngine.QualitySettings::GetQualityLevel()"};
// A managed System.Boolean is an int32_t in the native signature, which is why the callers send 1
// or 0.
InternalCall<void(int32_t)> s_QualityIncrease{"NuvraEngine.QualitySettings::IncreaseLevel(System.Boolean)"};
InternalCall<void(int32_t)> s_QualityDecrease{"NuvraEngine.QualitySettings::DecreaseLevel(System.Boolean)"};
InternalCall<int32_t()> s_QualityColorSpace{"NuvraEngine.QualitySettings::get_activeColorSpace()"};

InternalCall<int32_t(System::String*, System::String*)> s_PrefsTrySetString{
    "NuvraEngine.PlayerPrefs::TrySetSetString(System.String,System.String)"};
InternalCall<System::String*(System::String*, System::String*)> s_PrefsGetString{
    "NuvraEngine.PlayerPrefs::GetString(System.String,System.String)"};
InternalCall<void()> s_PrefsSave{"NuvraEngine.PlayerPrefs::Save()"};
} // namespace

// Like the other clock getters, asks the engine on each call. Code that needs one value throughout
// a calculation should read it once and keep it.
float Time::get_time()
{
    return s_TimeGetTime();
}
float Time::get_timeSinceLevelLoad()
{
    return s_TimeSinceLevelLoad();
}
float Time::get_deltaTime()
{
    return s_TimeDeltaTime();
}
float Time::get_unscaledTime()
{
    return s_TimeUnscaledTime();
}
float Time::get_unscaledDeltaTime()
{
    return s_TimeUnscaledDeltaTime();
}
float Time::get_fixedDeltaTime()
{
    return s_TimeFixedDeltaTime();
}
float Time::get_smoothDeltaTime()
{
    return s_TimeSmoothDeltaTime();
}
float Time::get_timeScale()
{
    return s_TimeGetTimeScale();
}
// No range check happens here; reading get_timeScale afterwards shows whether the engine took the
// value.
void Time::set_timeScale(float value)
{
    s_TimeSetTimeScale(value);
}
int32_t Time::get_frameCount()
{
    return s_TimeFrameCount();
}
float Time::get_realtimeSinceStartup()
{
    return s_TimeRealtime();
}

System::ArrayOf<System::String*>* QualitySettings::get_names()
{
    return s_QualityNames();
}
int32_t QualitySettings::GetQualityLevel()
{
    return s_QualityGetLevel();
}
// The default argument is false, so a plain IncreaseLevel() sends 0. The level itself is not
// checked here, so a call at the highest level still reaches the engine.
void QualitySettings::IncreaseLevel(bool applyExpensiveChanges)
{
    s_QualityIncrease(applyExpensiveChanges ? 1 : 0);
}
void QualitySettings::DecreaseLevel(bool applyExpensiveChanges)
{
    s_QualityDecrease(applyExpensiveChanges ? 1 : 0);
}
int32_t QualitySettings::get_activeColorSpace()
{
    return s_QualityColorSpace();
}

// Any non-zero result counts as stored. This is the form for callers who want to handle a refusal
// without an exception.
bool PlayerPrefs::TrySetSetString(System::String* key, System::String* value)
{
    return s_PrefsTrySetString(key, value) != 0;
}

// Stores through TrySetSetString, so both forms share one engine call. It does not call Save.
void PlayerPrefs::SetString(System::String* key, System::String* value)
{
    if (!TrySetSetString(key, value))
        Runtime::Throw(Runtime::New<PlayerPrefsException>(System::String::NewUtf8("Could not store preference value")));
}

// The default goes along to the engine; nothing here replaces a missing value.
System::String* PlayerPrefs::GetString(System::String* key, System::String* defaultValue)
{
    return s_PrefsGetString(key, defaultValue);
}

void PlayerPrefs::Save()
{
    s_PrefsSave();
}
} // namespace NuvraEngine

void RegisterNuvraEngineServiceClasses()
{
    using namespace NuvraEngine;
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // Time stands for the whole set: it is registered first, and finding it skips everything
    // below, the device and loading classes included. A class added here needs no test of its own,
    // but Time has to stay in this list.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Time") != nullptr)
        return;
    Runtime::RegisterClass<Time, System::Object>(engine, "NuvraEngine", "Time");
    Runtime::RegisterClass<Random, System::Object>(engine, "NuvraEngine", "Random");
    Runtime::RegisterClass<QualitySettings, System::Object>(engine, "NuvraEngine", "QualitySettings");
    Runtime::RegisterClass<PlayerPrefs, System::Object>(engine, "NuvraEngine", "PlayerPrefs");
    // Registered with System::Exception, its C++ base, where the classes around it use
    // System::Object.
    Runtime::RegisterClass<PlayerPrefsException, System::Exception>(engine, "NuvraEngine", "PlayerPrefsException");
    Runtime::RegisterClass<Input, System::Object>(engine, "NuvraEngine", "Input");
    Runtime::RegisterValueType<Touch>(engine, "NuvraEngine", "Touch");
    Runtime::RegisterClass<Screen, System::Object>(engine, "NuvraEngine", "Screen");
    Runtime::RegisterClass<Handheld, System::Object>(engine, "NuvraEngine", "Handheld");
    Runtime::RegisterValueType<TouchScreenKeyboard_InternalConstructorHelperArguments>(
        engine, "NuvraEngine", "TouchScreenKeyboard_InternalConstructorHelperArguments");
    // The names scripts see are listed by hand, so a new enumerator in the header also needs an
    // entry here.
    Runtime::RegisterEnum<TouchScreenKeyboardType>(engine, "NuvraEngine", "TouchScreenKeyboardType",
                                                   {{"Default", TouchScreenKeyboardType::Default},
                                                    {"ASCIICapable", TouchScreenKeyboardType::ASCIICapable},
                                                    {"NumbersAndPunctuation", TouchScreenKeyboardType::NumbersAndPunctuation},
                                                    {"URL", TouchScreenKeyboardType::URL},
                                                    {"NumberPad", TouchScreenKeyboardType::NumberPad},
                                                    {"PhonePad", TouchScreenKeyboardType::PhonePad},
                                                    {"NamePhonePad", TouchScreenKeyboardType::NamePhonePad},
                                                    {"EmailAddress", TouchScreenKeyboardType::EmailAddress}});
    Runtime::RegisterClass<TouchScreenKeyboard, System::Object>(engine, "NuvraEngine", "TouchScreenKeyboard",
                                                                Runtime::kClassPublic | Runtime::kClassSealed);
    RegisterNuvraEngineDeviceClasses();
    RegisterNuvraEngineLoadingClasses();
}
