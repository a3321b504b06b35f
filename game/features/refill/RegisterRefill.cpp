#include "game/features/refill/RefillCounterMgr.h"

// The refill counter.
void RegisterRefill()
{
    RegisterRefillCounterClasses();
}
