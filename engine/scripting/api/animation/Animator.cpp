#include "engine/scripting/api/animation/Animator.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/System/String.h"

#include <zlib.h>

#include <cstring>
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
} // namespace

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
