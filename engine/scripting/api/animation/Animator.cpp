#include "engine/scripting/api/animation/Animator.h"

#include "engine/scripting/api/animation/Animation.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <zlib.h>

#include <cstring>
#include <limits>
#include <string>

namespace NuvraEngine
{
namespace
{
InternalCall<void(Animator*, int32_t, float)> s_AnimatorSetFloatID{"NuvraEngine.Animator::SetFloatID(System.Int32,System.Single)"};
InternalCall<void(Animator*, int32_t, int32_t)> s_AnimatorSetBoolID{"NuvraEngine.Animator::SetBoolID(System.Int32,System.Boolean)"};
InternalCall<void(Animator*, int32_t, int32_t)> s_AnimatorSetIntegerID{
    "NuvraEngine.Animator::SetIntegerID(System.Int32,System.Int32)"};
InternalCall<void(Animator*, int32_t)> s_AnimatorSetTriggerID{"NuvraEngine.Animator::SetTriggerID(System.Int32)"};
InternalCall<void(Animator*, int32_t, int32_t, float)> s_AnimatorPlay{
    "NuvraEngine.Animator::Play(System.Int32,System.Int32,System.Single)"};
InternalCall<RuntimeAnimatorController*(Animator*)> s_AnimatorRuntimeController{
    "NuvraEngine.Animator::get_runtimeAnimatorController()"};
InternalCall<void(Animator*, System::String*)> s_AnimatorSetTriggerString{
    "NuvraEngine.Animator::SetTriggerString(System.String)"};
InternalCall<void(Animator*, System::String*)> s_AnimatorResetTriggerString{
    "NuvraEngine.Animator::ResetTriggerString(System.String)"};
InternalCall<bool(Animator*)> s_AnimatorIsInitialized{"NuvraEngine.Animator::get_isInitialized()"};
InternalCall<void(Animator*, System::String*, float)> s_AnimatorSetFloatString{
    "NuvraEngine.Animator::SetFloatString(System.String,System.Single)"};
InternalCall<void(Animator*, System::String*, int32_t)> s_AnimatorSetBoolString{
    "NuvraEngine.Animator::SetBoolString(System.String,System.Boolean)"};
InternalCall<int32_t(Animator*, System::String*)> s_AnimatorGetIntegerString{
    "NuvraEngine.Animator::GetIntegerString(System.String)"};
InternalCall<void(Animator*, System::String*, int32_t)> s_AnimatorSetIntegerString{
    "NuvraEngine.Animator::SetIntegerString(System.String,System.Int32)"};
InternalCall<void(Animator*, int32_t)> s_AnimatorResetTriggerID{"NuvraEngine.Animator::ResetTriggerID(System.Int32)"};
InternalCall<AnimatorStateInfo(Animator*, int32_t)> s_AnimatorCurrentStateInfo{
    "NuvraEngine.Animator::GetCurrentAnimatorStateInfo(System.Int32)"};
InternalCall<float(Animator*)> s_AnimatorGetSpeed{"NuvraEngine.Animator::get_speed()"};
InternalCall<void(Animator*, float)> s_AnimatorSetSpeed{"NuvraEngine.Animator::set_speed(System.Single)"};
InternalCall<void(Animator*, int32_t, float, int32_t, float)> s_AnimatorCrossFade{
    "NuvraEngine.Animator::CrossFade(System.Int32,System.Single,System.Int32,System.Single)"};
InternalCall<void(Animator*)> s_AnimatorStopPlayback{"NuvraEngine.Animator::StopPlayback()"};
InternalCall<System::ArrayOf<AnimationClip*>*(RuntimeAnimatorController*)> s_ControllerAnimationClips{
    "NuvraEngine.RuntimeAnimatorController::get_animationClips()"};
InternalCall<void(Animator*, RuntimeAnimatorController*)> s_AnimatorSetController{
    "NuvraEngine.Animator::set_runtimeAnimatorController(NuvraEngine.RuntimeAnimatorController)"};

constexpr float kKeepStateTime = -std::numeric_limits<float>::infinity();
} // namespace

System::ArrayOf<AnimationClip*>* RuntimeAnimatorController::get_animationClips()
{
    return s_ControllerAnimationClips(this);
}

void RuntimeAnimatorController::RegisterClass(Runtime::ClassBuilder<RuntimeAnimatorController>& builder)
{
    builder.Method<&RuntimeAnimatorController::get_animationClips>("get_animationClips");
}

bool Animator::get_isInitialized()
{
    return s_AnimatorIsInitialized(this);
}

void Animator::SetFloat(System::String* name, float value)
{
    s_AnimatorSetFloatString(this, name, value);
}

void Animator::SetBool(System::String* name, bool value)
{
    s_AnimatorSetBoolString(this, name, value ? 1 : 0);
}

int32_t Animator::GetInteger(System::String* name)
{
    return s_AnimatorGetIntegerString(this, name);
}

void Animator::SetInteger(System::String* name, int32_t value)
{
    s_AnimatorSetIntegerString(this, name, value);
}

void Animator::ResetTriggerID(int32_t id)
{
    s_AnimatorResetTriggerID(this, id);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer)
{
    return s_AnimatorCurrentStateInfo(this, layer);
}

float Animator::get_speed()
{
    return s_AnimatorGetSpeed(this);
}

void Animator::set_speed(float speed)
{
    s_AnimatorSetSpeed(this, speed);
}

void Animator::CrossFade(System::String* stateName, float transitionDuration)
{
    CrossFade(StringToHash(stateName), transitionDuration, -1, kKeepStateTime);
}

void Animator::CrossFade(int32_t stateNameHash, float transitionDuration, int32_t layer, float normalizedTime)
{
    s_AnimatorCrossFade(this, stateNameHash, transitionDuration, layer, normalizedTime);
}

void Animator::Play(System::String* stateName)
{
    Play(StringToHash(stateName), -1, kKeepStateTime);
}

void Animator::StopPlayback()
{
    s_AnimatorStopPlayback(this);
}

void Animator::set_runtimeAnimatorController(RuntimeAnimatorController* controller)
{
    s_AnimatorSetController(this, controller);
}

RuntimeAnimatorController* Animator::get_runtimeAnimatorController()
{
    return s_AnimatorRuntimeController(this);
}

void Animator::SetTrigger(System::String* name)
{
    s_AnimatorSetTriggerString(this, name);
}

void Animator::ResetTrigger(System::String* name)
{
    s_AnimatorResetTriggerString(this, name);
}

int32_t Animator::StringToHash(const System::String* name)
{
    if (name == nullptr)
        return 0;
    const std::string utf8 = name->ToUtf8();
    const size_t length = std::strlen(utf8.c_str());
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(utf8.data()), static_cast<uInt>(length));
    return static_cast<int32_t>(static_cast<uint32_t>(crc));
}

void Animator::SetFloatID(int32_t id, float value)
{
    s_AnimatorSetFloatID(this, id, value);
}

void Animator::SetBoolID(int32_t id, bool value)
{
    s_AnimatorSetBoolID(this, id, value ? 1 : 0);
}

void Animator::SetIntegerID(int32_t id, int32_t value)
{
    s_AnimatorSetIntegerID(this, id, value);
}

void Animator::SetTriggerID(int32_t id)
{
    s_AnimatorSetTriggerID(this, id);
}

void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime)
{
    s_AnimatorPlay(this, stateNameHash, layer, normalizedTime);
}

void Animator::Play(System::String* stateName, int32_t layer, float normalizedTime)
{
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::RegisterClass(Runtime::ClassBuilder<Animator>&)
{
}
} // namespace NuvraEngine
