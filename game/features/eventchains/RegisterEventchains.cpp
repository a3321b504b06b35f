#include "game/features/eventchains/EventChainMgr.h"

// The eventchains managers' classes.
void RegisterEventchains()
{
    RegisterEventChainClasses();
}
