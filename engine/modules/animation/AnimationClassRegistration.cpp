/*
 * Announces the animation module's classes to the class registry, pairing each class id with the
 * callbacks that belong to it. The record callback describes the class, and the optional ones set
 * up or tear down what its instances share; null stands for a step the class does not have.
 */
#include "engine/modules/animation/AnimationClassRegistration.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/modules/animation/Animation.h"
#include "engine/modules/animation/AnimationClip.h"
#include "engine/modules/animation/Animator.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/modules/animation/AnimatorOverrideController.h"
#include "engine/modules/animation/Motion.h"
#include "engine/modules/animation/avatar/Avatar.h"
#include "engine/modules/animation/director/DirectorPlayer.h"

void RegisterAnimationModuleClasses()
{
    RegisterClassCallback(AnimationClip::kClassID, &AnimationClip::RegisterClassRecord, &AnimationClip::InitializeClass,
                          nullptr, nullptr);
    // Animation is the one class here that also passes a cleanup callback, in the last position.
    RegisterClassCallback(Animation::kClassID, &Animation::RegisterClassRecord, &Animation::InitializeClass, nullptr,
                          &Animation::CleanupClass);
    RegisterClassCallback(RuntimeAnimatorController::kClassID, &RuntimeAnimatorController::RegisterClassRecord, nullptr,
                          nullptr, nullptr);
    RegisterClassCallback(AnimatorController::kClassID, &AnimatorController::RegisterClassRecord,
                          &AnimatorController::InitializeClass, nullptr, nullptr);
    RegisterClassCallback(AnimatorOverrideController::kClassID, &AnimatorOverrideController::RegisterClassRecord,
                          &AnimatorOverrideController::InitializeClass, nullptr, nullptr);
    RegisterClassCallback(Animator::kClassID, &Animator::RegisterClassRecord, &Animator::InitializeClass, nullptr,
                          nullptr);
    RegisterClassCallback(DirectorPlayer::kClassID, &DirectorPlayer::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(Avatar::kClassID, &Avatar::RegisterClassRecord, nullptr, nullptr, nullptr);
    // Motion may come after AnimationClip, which derives from it, because the clip's own record
    // callback passes Motion's id and record callback to RegisterClassWithBase.
    RegisterClassCallback(Motion::kClassID, &Motion::RegisterClassRecord, nullptr, nullptr, nullptr);
}
