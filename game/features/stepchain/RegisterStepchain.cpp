/*
 * Registers the step chain's classes, its session reset step and its player counter listeners.
 */
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
void ResetStepChain()
{
    // Tested first so that a reset does not ask for a manager that was never made.
    if (StepChainMgr::HasInstance())
        StepChainMgr::get_Instance()->Reset();
}
} // namespace

// The step chain.
void RegisterStepchain()
{
    RegisterStepChainClasses();
    AddSessionResetStep({"StepChainMgr::Reset", &ResetStepChain, 37});
    PlayerDataHandlers::SetCounterListeners([] { StepChainMgr::get_Instance()->OnCounterChanged(); },
                                            &StepChainMgr::RefreshWindow78Page);
}
