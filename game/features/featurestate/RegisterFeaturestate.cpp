#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"

namespace
{
// A short or int variable the server updated: the feature-state manager's goals of it.
void CheckVarGoals(uint8_t id, uint32_t value)
{
    FeatureStateMgr::get_Instance()->CheckVarGoals(id, value);
}
} // namespace

// The feature states: the goals of the variables the server updates.
void RegisterFeaturestate()
{
    PlayerVarMgr::SetGoalCheck(&CheckVarGoals);
}
