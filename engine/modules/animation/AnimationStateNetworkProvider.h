// `AnimationStateNetworkProvider`: the animation module's `IAnimationStateNetworkProvider`, through
// which a network view reads and applies the states of a legacy `Animation` component (enabled
// flag, weight, time per state, in the component's state order). Installed by the Animation class's
// initialisation. An object that is no Animation has no states. Main thread.
#pragma once

#include "engine/core/Interfaces/IAnimationStateNetworkProvider.h"

class AnimationStateNetworkProvider : public IAnimationStateNetworkProvider
{
public:
    int32_t GetStateCount(Nuvra::Object& animation) override;
    void WriteStates(Nuvra::Object& animation, uint8_t* records, int32_t count) override;
    void ReadStates(Nuvra::Object& animation, const uint8_t* records, int32_t count) override;
};

// The process's provider (installed and cleared by the Animation class hooks).
void InstallAnimationStateNetworkProvider();
void UninstallAnimationStateNetworkProvider();
