// `Nuvra::LateBehaviourManager`: the late-update pass (script `LateUpdate`).
// The single global instance is created and deleted by Behaviour's class hooks; behaviours join
// it from their `AddToManager`. Main thread only.
#pragma once

#include "engine/core/Objects/BaseBehaviourManager.h"

namespace Nuvra
{
class LateBehaviourManager : public BaseBehaviourManager
{
public:
    // Calls `Behaviour::LateUpdate` on every behaviour in the pass.
    void Update() override;
};

// The global instance; only between Behaviour's class initialization and clean-up.
LateBehaviourManager& GetLateBehaviourManager();
// Installs (or, with null, clears) the global instance; the caller keeps ownership.
void SetLateBehaviourManager(LateBehaviourManager* manager);
} // namespace Nuvra
