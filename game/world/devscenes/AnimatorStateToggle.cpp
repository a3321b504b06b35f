/*
 * Polls an animator and mirrors one of its states onto an object's active flag. Neither pointer is
 * looked up here, so both must be set from outside, and Update does nothing until they are.
 */
#include "game/world/devscenes/AnimatorStateToggle.h"

#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

void AnimatorStateToggle::Update()
{
    if (!NuvraEngine::Object::op_Implicit(animator) || !NuvraEngine::Object::op_Implicit(target))
        return;
    lastState = animator->GetCurrentAnimatorStateInfo(0);
    // Set on each Update, not just on a change, so an active flag altered elsewhere is overwritten
    // by the next one.
    target->SetActive(lastState.HashMatchesAny(System::String::NewUtf8(kStateName)));
}

void AnimatorStateToggle::RegisterClass(Runtime::ClassBuilder<AnimatorStateToggle>& builder)
{
    builder.Field("animator", &AnimatorStateToggle::animator);
    builder.Field("lastState", &AnimatorStateToggle::lastState);
    builder.Field("target", &AnimatorStateToggle::target);
    builder.Method<&AnimatorStateToggle::Update>("Update");
}
