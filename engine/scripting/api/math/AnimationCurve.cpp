/*
 * Ties the life of a managed curve to two engine calls, one run by both constructors and one by
 * the finaliser, and registers the fields of the curve and of its key with the class builder.
 */
#include "engine/scripting/api/math/AnimationCurve.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

namespace NuvraEngine
{
namespace
{
InternalCall<void(AnimationCurve*, System::ArrayOf<Keyframe>*)> s_CurveInit{
    "NuvraEngine.AnimationCurve::Init(NuvraEngine.Keyframe[])"};
InternalCall<void(AnimationCurve*)> s_CurveCleanup{"NuvraEngine.AnimationCurve::Cleanup()"};
} // namespace

AnimationCurve::AnimationCurve()
{
    s_CurveInit(this, nullptr);
}

AnimationCurve::AnimationCurve(System::ArrayOf<Keyframe>* keys)
{
    s_CurveInit(this, keys);
}

void AnimationCurve::Finalize()
{
    // Does the work of a finally block: the base finaliser runs once on either path, and the bare
    // throw passes on the original exception.
    try
    {
        s_CurveCleanup(this);
    }
    catch (...)
    {
        System::Object::Finalize();
        throw;
    }
    System::Object::Finalize();
}

void AnimationCurve::RegisterClass(Runtime::ClassBuilder<AnimationCurve>& builder)
{
    builder.Field("m_Ptr", &AnimationCurve::m_Ptr, Runtime::kFieldPublic);
    builder.Constructor<System::ArrayOf<Keyframe>*>();
}

void Keyframe::RegisterClass(Runtime::ClassBuilder<Keyframe>& builder)
{
    builder.Field("m_Time", &Keyframe::m_Time);
    builder.Field("m_Value", &Keyframe::m_Value);
    builder.Field("m_InSlope", &Keyframe::m_InSlope);
    builder.Field("m_OutSlope", &Keyframe::m_OutSlope);
}
} // namespace NuvraEngine
