// `IAnimationStateNetworkProvider`: how a network view's state synchronisation reaches the states of
// a legacy `Animation` component without depending on the animation module. The module installs its
// one provider when the Animation class initialises and clears it at clean-up; null means no
// animation module, and then the view synchronises no animation states. Records are 12 bytes per
// state, in the component's state order: byte 0 the enabled flag (0 or 1), bytes 1 to 3 unused,
// bytes 4 to 7 the weight (float), bytes 8 to 11 the time (float). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Nuvra
{
class Object;
}

class IAnimationStateNetworkProvider
{
public:
    static constexpr size_t kRecordSize = 12;

    virtual ~IAnimationStateNetworkProvider() = default;
    // The component's state count (its states built when needed).
    virtual int32_t GetStateCount(Nuvra::Object& animation) = 0;
    // Fills `count` records (count x 12 bytes).
    virtual void WriteStates(Nuvra::Object& animation, uint8_t* records, int32_t count) = 0;
    // Applies `count` records: the enabled flag, the weight as stored, the time.
    virtual void ReadStates(Nuvra::Object& animation, const uint8_t* records, int32_t count) = 0;
};

IAnimationStateNetworkProvider* GetAnimationStateNetworkProvider();
void SetAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);
