// `Nuvra::FixedBehaviourManager`: the pass run every fixed step (script `FixedUpdate`).
// The single global instance is created and deleted by Behaviour's class hooks; behaviours join
// it from their `AddToManager`. Main thread only.
#pragma once

#include "engine/core/Objects/BaseBehaviourManager.h"

namespace Nuvra
{
class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    // Calls `Behaviour::FixedUpdate` on every behaviour in the pass.
    void Update() override;
};

// The global instance; only between Behaviour's class initialization and clean-up.
FixedBehaviourManager& GetFixedBehaviourManager();
// Installs (or, with null, clears) the global instance; the caller keeps ownership.
void SetFixedBehaviourManager(FixedBehaviourManager* manager);
} // namespace Nuvra
