#include "game/data/player/PlayerDataMgr.h"
#include "game/features/signin/MonthlySignInMgr.h"

// The signin managers' classes.
void RegisterSignin()
{
    RegisterMonthlySignInClasses();
    PlayerDataMgr::SetTierChangeListener(&MonthlySignInMgr::OnTierChanged);
}
