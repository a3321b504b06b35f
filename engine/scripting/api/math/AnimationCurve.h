// NuvraEngine.AnimationCurve (a managed handle owning one engine float curve from its
// constructor to its finaliser) and its key record NuvraEngine.Keyframe (time, value, in slope,
// out slope: the 16 bytes of the engine's key). Both constructors run
// "NuvraEngine.AnimationCurve::Init" with the keys (null for the one without), which stores in
// m_Ptr a new engine curve holding copies of the keys sorted by time; the finaliser runs
// "NuvraEngine.AnimationCurve::Cleanup", then the base finaliser (also when the clean-up throws;
// the exception is passed on). Script fields of the curve kind read and write the engine curve
// behind m_Ptr. Registered in "NuvraEngine.dll" by `RegisterNuvraEngineMathTypes`; the finaliser
// runs on the collector's thread and only frees the engine curve.
#pragma once

#include "platform/runtime/System/Object.h"

namespace System
{
template <class T>
class ArrayOf;
}

namespace NuvraEngine
{
struct Keyframe
{
    float m_Time;
    float m_Value;
    float m_InSlope;
    float m_OutSlope;

    Keyframe() = default;
    // A key at the time with the value and both slopes 0.
    Keyframe(float time, float value) : m_Time(time), m_Value(value), m_InSlope(0.0f), m_OutSlope(0.0f) {}
    Keyframe(float time, float value, float inSlope, float outSlope)
        : m_Time(time), m_Value(value), m_InSlope(inSlope), m_OutSlope(outSlope)
    {
    }

    static void RegisterClass(Runtime::ClassBuilder<Keyframe>& builder);
};

class AnimationCurve final : public System::Object
{
public:
    // A curve without keys.
    AnimationCurve();
    explicit AnimationCurve(System::ArrayOf<Keyframe>* keys);
    void Finalize() override;

    void* m_Ptr = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<AnimationCurve>& builder);
};
} // namespace NuvraEngine
