// A stand-in animation module for the binding tests: it records every binding registration and
// installs itself while it lives.
#pragma once

#include "engine/core/Interfaces/IAnimation.h"

#include <cstdint>
#include <tuple>
#include <vector>

class RecordingAnimation : public IAnimation
{
public:
    RecordingAnimation() { SetIAnimation(this); }
    ~RecordingAnimation() override { SetIAnimation(nullptr); }
    void RegisterIAnimationBinding(int32_t classID, int32_t type, IAnimationBinding* binding) override
    {
        registrations.emplace_back(classID, type, binding);
    }
    std::vector<std::tuple<int32_t, int32_t, IAnimationBinding*>> registrations;
};
