/*
 * Runs colour and float tweens and registers their classes with the runtime. A runner's StartTween
 * copies the tween record into a routine and hands it to the host behaviour; the routine's
 * MoveNext then turns elapsed time into progress, and the record's ApplyProgress turns progress
 * into a value for its listeners. Init has to supply a live host before StartTween can play
 * anything. Copies of a record share the target event by pointer.
 */
#include "engine/ui/tween/Tweens.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/tween/TransitionRecords.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>

namespace NuvraEngine::UI
{
namespace
{
float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Does not clamp t; both callers pass it through Clamp01 first. From 2 to 6 at t = 0.25 gives 3.
float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}
} // namespace

void ColorTweenInfo::ApplyProgress(float floatPercentage) const
{
    if (m_Target == nullptr)
        return;
    const float t = Clamp01(floatPercentage);
    Color color{Lerp(m_StartColor.r, m_TargetColor.r, t), Lerp(m_StartColor.g, m_TargetColor.g, t),
                Lerp(m_StartColor.b, m_TargetColor.b, t), Lerp(m_StartColor.a, m_TargetColor.a, t)};
    // Listeners receive a full colour, so channels outside the mode are held at the start colour,
    // not at whatever is currently displayed. With RgbOnly, alpha going from 1 to 0 still reports
    // 1 at half progress.
    if (m_TweenMode == ColorTweenChannels::RgbOnly)
        color.a = m_StartColor.a;
    else if (m_TweenMode == ColorTweenChannels::AlphaOnly)
    {
        color.r = m_StartColor.r;
        color.g = m_StartColor.g;
        color.b = m_StartColor.b;
    }
    m_Target->Invoke(color);
}

void ColorTweenInfo::AddOnChangedCallback(NuvraEngine::Events::EngineAction1<Color>* callback)
{
    // The event is created on first use. A record copied before that has no target of its own, and
    // a callback added to the original later does not reach the copy.
    if (m_Target == nullptr)
        m_Target = Runtime::New<ColorTweenEvent>();
    m_Target->AddListener(callback);
}

void FloatTweenInfo::ApplyProgress(float floatPercentage) const
{
    if (m_Target == nullptr)
        return;
    m_Target->Invoke(Lerp(m_StartValue, m_TargetValue, Clamp01(floatPercentage)));
}

void FloatTweenInfo::AddOnChangedCallback(NuvraEngine::Events::EngineAction1<float>* callback)
{
    if (m_Target == nullptr)
        m_Target = Runtime::New<FloatTweenEvent>();
    m_Target->AddListener(callback);
}

// States: 0 first step, 1 running, 2 finished.
template <class T>
bool TweenRoutine<T>::MoveNext()
{
    if (m_State == 0)
    {
        // Without a target the routine finishes on its first step and consumes no time.
        if (!m_Info.HasTarget())
        {
            m_State = 2;
            return false;
        }
        m_ElapsedTime = 0.0f;
        m_State = 1;
    }
    // Once finished, further calls return false and invoke nothing.
    if (m_State != 1)
        return false;
    // The first step falls through to here and already adds a frame's time. A duration of 0 or
    // less skips this branch, which also keeps the division below away from zero. With duration
    // 0.1 and frames of 0.04, progress is 0.4, 0.8, then 1.2 clamped to 1; the fourth call ends
    // the routine.
    if (m_ElapsedTime < m_Info.GetDuration())
    {
        m_ElapsedTime += m_Info.UsesUnscaledTime() ? Time::get_unscaledDeltaTime() : Time::get_deltaTime();
        m_Info.ApplyProgress(Clamp01(m_ElapsedTime / m_Info.GetDuration()));
        return true;
    }
    m_Info.ApplyProgress(1.0f);
    m_State = 2;
    return false;
}

template <class T>
void TweenRoutine<T>::Reset()
{
    Runtime::ThrowNotSupported();
}

template <class T>
void TweenRoutine<T>::RegisterClass(Runtime::ClassBuilder<TweenRoutine>& builder)
{
    builder.template Implements<System::Collections::IEnumerator>();
    builder.template Method<&TweenRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.template Method<&TweenRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.template Method<&TweenRoutine::Reset>("Reset", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

template <class T>
void TweenCoroutineRunner<T>::StartTween(T info)
{
    if (!NuvraEngine::Object::op_Implicit(m_CoroutineContainer))
    {
        Debug::LogWarning(System::String::NewUtf8("Coroutine container not configured... did you forget to call Init?"));
        return;
    }
    // Runs before the activity check, so an earlier tween is stopped even when the new one is
    // applied at once. The pointer may also refer to a routine that has already ended.
    if (m_Tween != nullptr)
    {
        m_CoroutineContainer->StopCoroutine(m_Tween);
        m_Tween = nullptr;
    }
    // No routine is created on this path, so GetRunningTween returns null afterwards.
    if (!m_CoroutineContainer->get_gameObject()->get_activeInHierarchy())
    {
        info.ApplyProgress(1.0f);
        return;
    }
    // The routine is stored before it is started, so code that runs inside StartCoroutine already
    // finds it through GetRunningTween.
    m_Tween = Runtime::New<TweenRoutine<T>>(info);
    m_CoroutineContainer->StartCoroutine(m_Tween);
}

template <class T>
void TweenCoroutineRunner<T>::RegisterClass(Runtime::ClassBuilder<TweenCoroutineRunner>& builder)
{
    builder.Field("m_CoroutineContainer", &TweenCoroutineRunner::m_CoroutineContainer);
    builder.Field("m_Tween", &TweenCoroutineRunner::m_Tween);
}

// The header declares these instantiations extern and the member bodies live here, so another
// record type needs a line in both places.
template class TweenRoutine<ColorTweenInfo>;
template class TweenRoutine<FloatTweenInfo>;
template class TweenCoroutineRunner<ColorTweenInfo>;
template class TweenCoroutineRunner<FloatTweenInfo>;

void RegisterTweenClasses(Runtime::Image* image)
{
    constexpr const char* kNamespace = "NuvraEngine.UI";
    Runtime::RegisterValueType<TransitionColors>(image, kNamespace, "TransitionColors");
    Runtime::RegisterClass<TransitionTriggers>(image, kNamespace, "TransitionTriggers");
    Runtime::RegisterEnum<ColorTweenChannels>(image, kNamespace, "ColorTweenChannels",
                                              {{"All", ColorTweenChannels::All},
                                               {"RgbOnly", ColorTweenChannels::RgbOnly},
                                               {"AlphaOnly", ColorTweenChannels::AlphaOnly}});
    // The event classes name their EngineEvent1 base explicitly, and the template instantiations
    // below are registered under plain, non-generic names.
    Runtime::RegisterClass<ColorTweenEvent, NuvraEngine::Events::EngineEvent1<Color>>(image, kNamespace,
                                                                                      "ColorTweenEvent");
    Runtime::RegisterClass<FloatTweenEvent, NuvraEngine::Events::EngineEvent1<float>>(image, kNamespace,
                                                                                      "FloatTweenEvent");
    Runtime::RegisterClass<TweenRoutine<ColorTweenInfo>>(image, kNamespace, "ColorTweenRoutine");
    Runtime::RegisterClass<TweenRoutine<FloatTweenInfo>>(image, kNamespace, "FloatTweenRoutine");
    Runtime::RegisterClass<TweenCoroutineRunner<ColorTweenInfo>>(image, kNamespace, "ColorTweenRunner");
    Runtime::RegisterClass<TweenCoroutineRunner<FloatTweenInfo>>(image, kNamespace, "FloatTweenRunner");
}
} // namespace NuvraEngine::UI
