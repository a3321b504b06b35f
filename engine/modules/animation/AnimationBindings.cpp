/*
 * Connects script calls on the legacy animation classes to engine objects.
 * RegisterAnimationInternalCalls hands a table of call names and function addresses to the
 * bindings layer, and a call then lands in a small handler that resolves its target, converts the
 * arguments and forwards to the engine method. Targets are resolved by NativeOrRaise, or by
 * StateOf for animation states; native states travel back to scripts through ScriptObjectOf. The
 * handlers keep no data between calls.
 */
#include "engine/modules/animation/AnimationBindings.h"

#include "engine/core/Objects/TimeManager.h"
#include "engine/modules/animation/Animation.h"
#include "engine/modules/animation/AnimationClip.h"
#include "engine/modules/animation/director/DirectorPlayer.h"
#include "engine/scripting/api/animation/Animation.h"
#include "engine/scripting/api/animation/Playable.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"

namespace
{
namespace Api = NuvraEngine;
using Scripting::Bindings::NativeOrNull;
using Scripting::Bindings::NativeOrRaise;
using Scripting::Bindings::Utf8Of;

::AnimationState& StateOf(Api::AnimationState* self)
{
    // A null script object and one whose native pointer is cleared both end up as null here, so a
    // single test covers them. The dereference below relies on the raise not returning.
    auto* state = self != nullptr ? static_cast<::AnimationState*>(self->GetNativePtr()) : nullptr;
    if (state == nullptr)
        RaiseNullException("GetRef");
    return *state;
}

// A lookup that finds no state reaches the script as a null object instead of an error.
ScriptingObjectPtr ScriptObjectOf(::AnimationState* state)
{
    return state != nullptr ? state->GetScriptObject() : nullptr;
}

int32_t AnimationPlay(Api::Animation* self, ScriptingStringPtr name, int32_t mode)
{
    return NativeOrRaise<Animation>(self).Play(Utf8Of(name), mode) ? 1 : 0;
}

void AnimationRewindByName(Api::Animation* self, ScriptingStringPtr name)
{
    NativeOrRaise<Animation>(self).Rewind(Utf8Of(name));
}

void AnimationSample(Api::Animation* self)
{
    NativeOrRaise<Animation>(self).Sample();
}

ScriptingObjectPtr AnimationGetState(Api::Animation* self, ScriptingStringPtr name)
{
    return ScriptObjectOf(NativeOrRaise<Animation>(self).GetState(Utf8Of(name)));
}

void AnimationAddClip(Api::Animation* self, Api::AnimationClip* clip, ScriptingStringPtr name, int32_t firstFrame,
                      int32_t lastFrame, int32_t addLoopFrame)
{
    Animation& animation = NativeOrRaise<Animation>(self);
    // The component is resolved first, so a bad target raises before the clip or name is
    // converted. A missing clip does not raise here: it is passed on as null for AddClip to deal
    // with.
    animation.AddClip(NativeOrNull<AnimationClip>(clip), Utf8Of(name), firstFrame, lastFrame, addLoopFrame != 0);
}

int32_t AnimationGetStateCount(Api::Animation* self)
{
    return NativeOrRaise<Animation>(self).GetStateCount();
}

ScriptingObjectPtr AnimationGetStateAtIndex(Api::Animation* self, int32_t index)
{
    Animation& animation = NativeOrRaise<Animation>(self);
    // With 3 states, 0 to 2 pass while -1 and 3 raise. The check must come before the lookup, as
    // an index comes straight from script code.
    if (index < 0 || index >= animation.GetStateCount())
        RaiseScriptingException("Animation State out of bounds!");
    return ScriptObjectOf(animation.GetStateAtIndex(index));
}

void StateSetEnabled(Api::AnimationState* self, int32_t enabled)
{
    // Enabling a state needs the current time; without a time manager 0.0 is used.
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    StateOf(self).SetEnabled(enabled != 0, time != nullptr ? time->GetCurTime() : 0.0);
}

void StateSetWeight(Api::AnimationState* self, float weight)
{
    // Written straight to the field, with no clamping, whereas speed and normalized time go
    // through setters.
    StateOf(self).weight = weight;
}

void StateSetNormalizedTime(Api::AnimationState* self, float fraction)
{
    StateOf(self).SetNormalizedTime(fraction);
}

void StateSetSpeed(Api::AnimationState* self, float speed)
{
    StateOf(self).SetSpeed(speed);
}

float StateGetLength(Api::AnimationState* self)
{
    return StateOf(self).GetLength();
}

float ClipGetLength(Api::AnimationClip* self)
{
    return NativeOrRaise<AnimationClip>(self).GetLength();
}

void DirectorPlayerStop(NuvraEngine::Experimental::Director::DirectorPlayer* self)
{
    NativeOrRaise<DirectorPlayer>(self).Stop();
}

template <class F>
const void* Fn(F function)
{
    // Erases the signature so that differing handlers fit one table. The compiler therefore cannot
    // check a handler against its script declaration; parameter order and types must be kept equal
    // by hand.
    return reinterpret_cast<const void*>(function);
}
} // namespace

void RegisterAnimationInternalCalls()
{
    const Scripting::Bindings::InternalCallEntry entries[] = {
        {"NuvraEngine.Animation::Play", Fn(&AnimationPlay)},
        {"NuvraEngine.Animation::Internal_RewindByName", Fn(&AnimationRewindByName)},
        {"NuvraEngine.Animation::INTERNAL_CALL_Sample", Fn(&AnimationSample)},
        {"NuvraEngine.Animation::GetState", Fn(&AnimationGetState)},
        {"NuvraEngine.Animation::AddClip", Fn(&AnimationAddClip)},
        {"NuvraEngine.Animation::GetStateCount", Fn(&AnimationGetStateCount)},
        {"NuvraEngine.Animation::GetStateAtIndex", Fn(&AnimationGetStateAtIndex)},
        {"NuvraEngine.AnimationState::set_enabled", Fn(&StateSetEnabled)},
        {"NuvraEngine.AnimationState::set_weight", Fn(&StateSetWeight)},
        {"NuvraEngine.AnimationState::set_normalizedTime", Fn(&StateSetNormalizedTime)},
        {"NuvraEngine.AnimationState::set_speed", Fn(&StateSetSpeed)},
        {"NuvraEngine.AnimationState::get_length", Fn(&StateGetLength)},
        {"NuvraEngine.AnimationClip::get_length", Fn(&ClipGetLength)},
        {"NuvraEngine.Experimental.Director.DirectorPlayer::Stop", Fn(&DirectorPlayerStop)},
    };
    Scripting::Bindings::RegisterInternalCallEntries(entries);
    RegisterAnimatorInternalCalls();
}
