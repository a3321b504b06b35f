// `Nuvra::BehaviourManager`: the update pass (script `Update`).
// The single global instance is created and deleted by Behaviour's class hooks; behaviours join
// it from their `AddToManager`. Main thread only.
#pragma once

#include "engine/core/Objects/BaseBehaviourManager.h"

namespace Nuvra
{
class BehaviourManager : public BaseBehaviourManager
{
public:
    // Calls `Behaviour::Update` on every behaviour in the pass.
    void Update() override;
};

// The global instance; only between Behaviour's class initialization and clean-up.
BehaviourManager& GetBehaviourManager();
// Installs (or, with null, clears) the global instance; the caller keeps ownership.
void SetBehaviourManager(BehaviourManager* manager);
} // namespace Nuvra
