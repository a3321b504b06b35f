// `IAnimation`: the interface through which lower layers reach the animation module when it is
// present. The module installs its one implementation at start-up (`SetIAnimation`) and clears it
// at shutdown; null means no animation module. Main thread.
#pragma once

#include <cstdint>

class IAnimationBinding;

class IAnimation
{
public:
    virtual ~IAnimation() = default;
    // Registers a custom property binding for the class under the custom binding type; the
    // binding stays owned by the caller and must outlive the module's use of it.
    virtual void RegisterIAnimationBinding(int32_t classID, int32_t customBindingType, IAnimationBinding* binding) = 0;
};

IAnimation* GetIAnimation();
void SetIAnimation(IAnimation* animation);
