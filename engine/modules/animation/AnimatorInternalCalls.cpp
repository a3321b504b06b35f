// The engine side of the NuvraEngine.Animator and NuvraEngine.RuntimeAnimatorController script
// calls: parameters by name (hashed here) or by identifier, states played or cross-faded, the
// current state info, speed and controller. A null or destroyed animator raises the null-reference
// error before anything changes; parameter calls that fail (no such parameter, another type, no
// controller) do nothing and log nothing. Main thread.
#include "engine/modules/animation/AnimationBindings.h"

#include "engine/core/Objects/PPtr.h"
#include "engine/modules/animation/AnimationClip.h"
#include "engine/modules/animation/Animator.h"
#include "engine/modules/animation/RuntimeAnimatorController.h"
#include "engine/modules/animation/playables/AnimatorControllerPlayable.h"
#include "engine/scripting/api/animation/Animation.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "platform/runtime/System/ArrayOf.h"

#include <vector>

namespace
{
namespace Api = NuvraEngine;
using Scripting::Bindings::NativeOrNull;
using Scripting::Bindings::NativeOrRaise;
using Scripting::Bindings::Utf8Of;

// Shared by the calls that take a parameter name. A null name goes on as a null pointer without
// being converted. For other names the UTF-8 temporary lives until the end of the full expression,
// so its c_str() stays valid while the hash is computed; storing that pointer in a variable first
// would leave it dangling.
uint32_t HashOf(ScriptingStringPtr name)
{
    return uint32_t(AnimatorStringToHash(name != nullptr ? Utf8Of(name).c_str() : nullptr));
}

// Scripts hold the hash as a signed number with the same 32 bits. For example, hash 4000000000
// reaches the script as -294967296, and the calls taking an identifier cast it back to 4000000000.
int32_t AnimatorStringToHashCall(ScriptingStringPtr name)
{
    return int32_t(HashOf(name));
}

// The answer crosses to the script side as a 32-bit 1 or 0 rather than as a C++ bool.
int32_t AnimatorIsInitialized(Api::Animator* self)
{
    return NativeOrRaise<Animator>(self).IsInitialized() ? 1 : 0;
}

// The native and the script-side state info are separate types with different member names, such
// as m_NameID and m_Name, so the values are copied one by one. A field added to both types reaches
// scripts only once it has a line here.
Api::AnimatorStateInfo AnimatorCurrentStateInfo(Api::Animator* self, int32_t layer)
{
    AnimatorStateInfo info;
    NativeOrRaise<Animator>(self).GetCurrentAnimatorStateInfo(layer, info);
    Api::AnimatorStateInfo out;
    out.m_Name = info.m_NameID;
    out.m_Path = info.m_PathID;
    out.m_FullPath = info.m_FullPathID;
    out.m_NormalizedTime = info.m_NormalizedTime;
    out.m_Length = info.m_Length;
    out.m_Speed = info.m_Speed;
    out.m_SpeedMultiplier = info.m_SpeedMultiplier;
    out.m_Tag = info.m_TagID;
    out.m_Loop = info.m_Loop;
    return out;
}

float AnimatorGetSpeed(Api::Animator* self)
{
    return NativeOrRaise<Animator>(self).GetSpeed();
}

void AnimatorSetSpeed(Api::Animator* self, float speed)
{
    NativeOrRaise<Animator>(self).SetSpeed(speed);
}

// The state hash stays signed here and in AnimatorPlay, unlike the parameter identifiers, which
// are cast to unsigned. The duration comes before the layer in this call, while AnimatorPlay has
// no duration and takes the layer straight after the hash.
void AnimatorCrossFade(Api::Animator* self, int32_t hash, float duration, int32_t layer, float normalizedTime)
{
    NativeOrRaise<Animator>(self).CrossFade(hash, duration, layer, normalizedTime);
}

void AnimatorPlay(Api::Animator* self, int32_t hash, int32_t layer, float normalizedTime)
{
    NativeOrRaise<Animator>(self).Play(hash, layer, normalizedTime);
}

void AnimatorStopPlayback(Api::Animator* self)
{
    NativeOrRaise<Animator>(self).StopPlayback();
}

ScriptingObjectPtr AnimatorGetController(Api::Animator* self)
{
    return Scripting::WrapperForObject(NativeOrRaise<Animator>(self).GetRuntimeAnimatorController());
}

void AnimatorSetController(Api::Animator* self, Api::RuntimeAnimatorController* controller)
{
    // The animator is resolved first, so a bad one raises before the controller argument is looked
    // at. A missing controller does not raise: it is handed on as null.
    Animator& animator = NativeOrRaise<Animator>(self);
    animator.SetRuntimeAnimatorController(NativeOrNull<RuntimeAnimatorController>(controller));
}

// The name and identifier variants end in the same native setter; they differ only in whether the
// hash is computed here or was computed earlier by the script. The animator is resolved before the
// name is hashed, so a null animator raises without that work.
void AnimatorSetFloatString(Api::Animator* self, ScriptingStringPtr name, float value)
{
    NativeOrRaise<Animator>(self).SetFloat(HashOf(name), value);
}

void AnimatorSetFloatID(Api::Animator* self, int32_t id, float value)
{
    NativeOrRaise<Animator>(self).SetFloat(uint32_t(id), value);
}

// The script's flag arrives as a 32-bit integer and any nonzero value counts as true, so 2 sets
// the parameter just as 1 does.
void AnimatorSetBoolString(Api::Animator* self, ScriptingStringPtr name, int32_t value)
{
    NativeOrRaise<Animator>(self).SetBool(HashOf(name), value != 0);
}

void AnimatorSetBoolID(Api::Animator* self, int32_t id, int32_t value)
{
    NativeOrRaise<Animator>(self).SetBool(uint32_t(id), value != 0);
}

void AnimatorSetIntegerString(Api::Animator* self, ScriptingStringPtr name, int32_t value)
{
    NativeOrRaise<Animator>(self).SetInteger(HashOf(name), value);
}

void AnimatorSetIntegerID(Api::Animator* self, int32_t id, int32_t value)
{
    NativeOrRaise<Animator>(self).SetInteger(uint32_t(id), value);
}

int32_t AnimatorGetIntegerString(Api::Animator* self, ScriptingStringPtr name)
{
    // Starts at 0 because a failed lookup leaves the variable untouched: a script asking for an
    // unknown parameter, or one of another type, gets 0.
    int32_t value = 0;
    NativeOrRaise<Animator>(self).GetInteger(HashOf(name), value);
    return value;
}

void AnimatorSetTriggerString(Api::Animator* self, ScriptingStringPtr name)
{
    NativeOrRaise<Animator>(self).SetTrigger(HashOf(name));
}

void AnimatorSetTriggerID(Api::Animator* self, int32_t id)
{
    NativeOrRaise<Animator>(self).SetTrigger(uint32_t(id));
}

void AnimatorResetTriggerString(Api::Animator* self, ScriptingStringPtr name)
{
    NativeOrRaise<Animator>(self).ResetTrigger(HashOf(name));
}

// Takes the signed identifier handed out by AnimatorStringToHashCall; the cast restores the
// unsigned hash that the name variant would compute.
void AnimatorResetTriggerID(Api::Animator* self, int32_t id)
{
    NativeOrRaise<Animator>(self).ResetTrigger(uint32_t(id));
}

System::ArrayOf<Api::AnimationClip*>* ControllerAnimationClips(Api::RuntimeAnimatorController* self)
{
    // The virtual call lets an override controller answer with its replaced clips. The list is
    // held by value, so the loop runs over a fixed copy while references are resolved and wrappers
    // fetched.
    const std::vector<int32_t> clips = NativeOrRaise<RuntimeAnimatorController>(self).GetAnimationClips();
    // One slot for each list entry, in list order. Duplicates are kept, and a reference that does
    // not resolve still takes up its slot, so script indices match the controller's clip indices.
    auto* array = System::ArrayOf<Api::AnimationClip*>::New(int32_t(clips.size()));
    for (size_t i = 0; i < clips.size(); ++i)
        array->At(int32_t(i)) =
            reinterpret_cast<Api::AnimationClip*>(Scripting::WrapperForObject(PPtr<AnimationClip>(clips[i]).Get()));
    return array;
}

// Gives functions of different signatures one pointer type so that they fit in a single table. The
// signature is lost here, so the compiler cannot check that a function matches the script
// declaration it is registered for.
template <class F>
const void* AnimatorCallFn(F function)
{
    return reinterpret_cast<const void*>(function);
}
} // namespace

void RegisterAnimatorInternalCalls()
{
    // Each row ties a full script name to its function. The names carry no parameter types, so the
    // variants by name and by identifier are told apart by the suffixes String and ID. A new call
    // needs both a function above and a row here.
    const Scripting::Bindings::InternalCallEntry entries[] = {
        {"NuvraEngine.Animator::StringToHash", AnimatorCallFn(&AnimatorStringToHashCall)},
        {"NuvraEngine.Animator::get_isInitialized", AnimatorCallFn(&AnimatorIsInitialized)},
        {"NuvraEngine.Animator::GetCurrentAnimatorStateInfo", AnimatorCallFn(&AnimatorCurrentStateInfo)},
        {"NuvraEngine.Animator::get_speed", AnimatorCallFn(&AnimatorGetSpeed)},
        {"NuvraEngine.Animator::set_speed", AnimatorCallFn(&AnimatorSetSpeed)},
        {"NuvraEngine.Animator::CrossFade", AnimatorCallFn(&AnimatorCrossFade)},
        {"NuvraEngine.Animator::Play", AnimatorCallFn(&AnimatorPlay)},
        {"NuvraEngine.Animator::StopPlayback", AnimatorCallFn(&AnimatorStopPlayback)},
        {"NuvraEngine.Animator::get_runtimeAnimatorController", AnimatorCallFn(&AnimatorGetController)},
        {"NuvraEngine.Animator::set_runtimeAnimatorController", AnimatorCallFn(&AnimatorSetController)},
        {"NuvraEngine.Animator::SetFloatString", AnimatorCallFn(&AnimatorSetFloatString)},
        {"NuvraEngine.Animator::SetFloatID", AnimatorCallFn(&AnimatorSetFloatID)},
        {"NuvraEngine.Animator::SetBoolString", AnimatorCallFn(&AnimatorSetBoolString)},
        {"NuvraEngine.Animator::SetBoolID", AnimatorCallFn(&AnimatorSetBoolID)},
        {"NuvraEngine.Animator::SetIntegerString", AnimatorCallFn(&AnimatorSetIntegerString)},
        {"NuvraEngine.Animator::SetIntegerID", AnimatorCallFn(&AnimatorSetIntegerID)},
        {"NuvraEngine.Animator::GetIntegerString", AnimatorCallFn(&AnimatorGetIntegerString)},
        {"NuvraEngine.Animator::SetTriggerString", AnimatorCallFn(&AnimatorSetTriggerString)},
        {"NuvraEngine.Animator::SetTriggerID", AnimatorCallFn(&AnimatorSetTriggerID)},
        {"NuvraEngine.Animator::ResetTriggerString", AnimatorCallFn(&AnimatorResetTriggerString)},
        {"NuvraEngine.Animator::ResetTriggerID", AnimatorCallFn(&AnimatorResetTriggerID)},
        {"NuvraEngine.RuntimeAnimatorController::get_animationClips", AnimatorCallFn(&ControllerAnimationClips)},
    };
    Scripting::Bindings::RegisterInternalCallEntries(entries);
}
