#include "game/features/stepchain/StepChainMgr.h"

// The step chain.
void RegisterStepchain()
{
    RegisterStepChainClasses();
}
