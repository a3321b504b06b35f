// `QuorvinAnimation`: the animation module object, the engine's `IAnimation` while the module is
// loaded. Custom property bindings registered through it go to the generic binding cache.
// `LoadAnimationModule` creates and installs it (and registers the renderer and behaviour
// bindings that wait for a module); `UnloadAnimationModule` uninstalls and frees it. Main thread.
#pragma once

#include "engine/core/Interfaces/IAnimation.h"

class QuorvinAnimation : public IAnimation
{
public:
    void RegisterIAnimationBinding(int32_t classID, int32_t customBindingType, IAnimationBinding* binding) override;
};

void LoadAnimationModule();
void UnloadAnimationModule();
