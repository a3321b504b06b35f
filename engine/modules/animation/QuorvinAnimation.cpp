#include "engine/modules/animation/QuorvinAnimation.h"

#include "engine/gfx/renderers/RendererAnimationBinding.h"
#include "engine/modules/animation/AnimationBindings.h"
#include "engine/modules/animation/binding/GenericBindingCache.h"
#include "engine/scripting/MonoBehaviourPropertyBinding.h"

void QuorvinAnimation::RegisterIAnimationBinding(int32_t classID, int32_t customBindingType,
                                                 IAnimationBinding* binding)
{
    CreateGenericBindingCache();
    GetGenericBindingCache()->RegisterCustomBinding(classID, customBindingType, binding);
}

void LoadAnimationModule()
{
    if (GetIAnimation() != nullptr)
        return;
    SetIAnimation(new QuorvinAnimation());
    InitializeRendererAnimationBindings();
    InitializeMonoBehaviourAnimationBindingInterface();
    RegisterAnimationInternalCalls();
}

void UnloadAnimationModule()
{
    IAnimation* module = GetIAnimation();
    SetIAnimation(nullptr);
    delete module;
}
