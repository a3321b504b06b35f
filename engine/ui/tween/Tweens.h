// The UI's small tween engine: ColorTweenInfo and FloatTweenInfo describe one tween (target
// event, start and end value, duration, and whether it runs on unscaled frame time), and
// TweenCoroutineRunner plays one of them at a time as a coroutine of a host behaviour: starting
// a tween stops the running one; on an inactive host the end value is applied at once. Each step
// adds the frame time (unscaled when ignoring the time scale) and applies the progress; the end
// value is applied once more on the step after progress reaches 1. Main thread.
#pragma once

#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/scripting/api/math/Color.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class MonoBehaviour;
}

namespace NuvraEngine::UI
{
enum class ColorTweenChannels : int32_t
{
    All = 0,
    RgbOnly = 1,
    AlphaOnly = 2,
};

class ColorTweenEvent : public NuvraEngine::Events::EngineEvent1<Color>
{
public:
    static void RegisterClass(Runtime::ClassBuilder<ColorTweenEvent>&) {}
};

class FloatTweenEvent : public NuvraEngine::Events::EngineEvent1<float>
{
public:
    static void RegisterClass(Runtime::ClassBuilder<FloatTweenEvent>&) {}
};

struct ColorTweenInfo
{
    ColorTweenEvent* m_Target;
    Color m_StartColor;
    Color m_TargetColor;
    ColorTweenChannels m_TweenMode;
    float m_Duration;
    bool m_IgnoreTimeScale;

    // Invokes the target with start + (end - start) * clamp01(progress) on the tweened channels.
    void ApplyProgress(float floatPercentage) const;
    bool UsesUnscaledTime() const { return m_IgnoreTimeScale; }
    float GetDuration() const { return m_Duration; }
    bool HasTarget() const { return m_Target != nullptr; }
    // Creates the target event first when there is none.
    void AddOnChangedCallback(NuvraEngine::Events::EngineAction1<Color>* callback);

    Color get_startColor() const { return m_StartColor; }
    void set_startColor(Color value) { m_StartColor = value; }
    Color get_targetColor() const { return m_TargetColor; }
    void set_targetColor(Color value) { m_TargetColor = value; }
    ColorTweenChannels get_tweenMode() const { return m_TweenMode; }
    void set_tweenMode(ColorTweenChannels value) { m_TweenMode = value; }
    float get_duration() const { return m_Duration; }
    void set_duration(float value) { m_Duration = value; }
    bool get_ignoreTimeScale() const { return m_IgnoreTimeScale; }
    void set_ignoreTimeScale(bool value) { m_IgnoreTimeScale = value; }
};

struct FloatTweenInfo
{
    FloatTweenEvent* m_Target;
    float m_StartValue;
    float m_TargetValue;
    float m_Duration;
    bool m_IgnoreTimeScale;

    void ApplyProgress(float floatPercentage) const;
    bool UsesUnscaledTime() const { return m_IgnoreTimeScale; }
    float GetDuration() const { return m_Duration; }
    bool HasTarget() const { return m_Target != nullptr; }
    void AddOnChangedCallback(NuvraEngine::Events::EngineAction1<float>* callback);

    float get_startValue() const { return m_StartValue; }
    void set_startValue(float value) { m_StartValue = value; }
    float get_targetValue() const { return m_TargetValue; }
    void set_targetValue(float value) { m_TargetValue = value; }
    float get_duration() const { return m_Duration; }
    void set_duration(float value) { m_Duration = value; }
    bool get_ignoreTimeScale() const { return m_IgnoreTimeScale; }
    void set_ignoreTimeScale(bool value) { m_IgnoreTimeScale = value; }
};

// The coroutine of one tween over a copy of its record. It cannot be reset (NotSupportedException).
template <class T>
class TweenRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    explicit TweenRoutine(const T& info) : m_Info(info) {}
    bool MoveNext() override;
    System::Object* get_Current() override { return nullptr; }
    void Reset() override;

    static void RegisterClass(Runtime::ClassBuilder<TweenRoutine>& builder);

private:
    T m_Info;
    float m_ElapsedTime = 0.0f;
    int32_t m_State = 0;
};

template <class T>
class TweenCoroutineRunner final : public System::Object
{
public:
    void Init(NuvraEngine::MonoBehaviour* coroutineContainer) { m_CoroutineContainer = coroutineContainer; }
    void StartTween(T info);
    // The routine of the last started tween (kept after it ends), or null.
    System::Collections::IEnumerator* GetRunningTween() const { return m_Tween; }

    static void RegisterClass(Runtime::ClassBuilder<TweenCoroutineRunner>& builder);

private:
    NuvraEngine::MonoBehaviour* m_CoroutineContainer = nullptr;
    TweenRoutine<T>* m_Tween = nullptr;
};

extern template class TweenRoutine<ColorTweenInfo>;
extern template class TweenRoutine<FloatTweenInfo>;
extern template class TweenCoroutineRunner<ColorTweenInfo>;
extern template class TweenCoroutineRunner<FloatTweenInfo>;
} // namespace NuvraEngine::UI
