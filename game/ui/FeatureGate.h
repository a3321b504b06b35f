// FeatureGate: the plain singleton that says whether a feature of the game is open to the
// player. Built so far: the gate answers from the feature ids marked open (SetOpen); the tests
// that decide it from the feature's data-table row and its requirement are made by the feature
// managers, which mark the ids here. An id never marked is closed. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

class FeatureGate final : public Singleton<FeatureGate>
{
public:
    bool IsOpen(int32_t featureId) const;
    void SetOpen(int32_t featureId, bool open);

    static void RegisterClass(Runtime::ClassBuilder<FeatureGate>& builder);

private:
    System::Collections::Generic::List<int32_t>* openIds = nullptr;
};

// Registers the gate's class in the game's assembly; later calls do nothing.
void RegisterFeatureGateClass();
