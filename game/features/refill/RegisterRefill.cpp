#include "game/features/refill/RefillCounterMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
// The logout's reset of the refill counter (nothing to reset before its first use).
void ResetRefillCounter()
{
    if (RefillCounterMgr::HasInstance())
        RefillCounterMgr::get_Instance()->Reset();
}
} // namespace

// The refill counter.
void RegisterRefill()
{
    RegisterRefillCounterClasses();
    AddSessionResetStep({"RefillCounterMgr::Reset", &ResetRefillCounter, 16});
}
