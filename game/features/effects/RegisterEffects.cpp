#include "game/features/effects/TimedEffectMgr.h"

// The effects managers' classes.
void RegisterEffects()
{
    RegisterTimedEffectClasses();
}
