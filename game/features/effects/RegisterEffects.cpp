#include "game/features/effects/TimedEffectMgr.h"

// The effects managers' classes.
void RegisterEffects()
{
    RegisterTimedEffectClasses();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterEffectsHandlers()
{
    TimedEffectMgr::RegisterHandlers();
}
