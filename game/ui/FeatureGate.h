// FeatureGate: the plain singleton that says whether a feature of the game is open to the
// player, from the feature's row of the feature entry table (DataMgr::GetFeatureEntry): a feature
// without a row is closed; a row that asks neither a level nor a flag is open; otherwise the
// player data manager's main level must reach the row's level and its flag be set. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class FeatureGate final : public Singleton<FeatureGate>
{
public:
    bool IsOpen(int32_t featureId) const;

    static void RegisterClass(Runtime::ClassBuilder<FeatureGate>& builder);
};

// Registers the gate's class in the game's assembly; later calls do nothing.
void RegisterFeatureGateClass();
