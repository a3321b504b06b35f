#include "game/features/effects/TimedEffectMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
// The timed effects of the player who left.
void ResetTimedEffects()
{
    if (TimedEffectMgr::HasInstance())
        TimedEffectMgr::get_Instance()->Reset();
}
} // namespace

// The effects managers' classes.
void RegisterEffects()
{
    RegisterTimedEffectClasses();
    AddSessionResetStep({"TimedEffectMgr::Reset", &ResetTimedEffects});
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterEffectsHandlers()
{
    TimedEffectMgr::RegisterHandlers();
}
