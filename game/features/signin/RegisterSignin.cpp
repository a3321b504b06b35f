#include "game/data/player/PlayerDataMgr.h"
#include "game/features/progress/ProgressListMgr.h"
#include "game/features/signin/MonthlySignInMgr.h"

namespace
{
// Window 87's refresh step (at login, after the make-up and after an accepted sign-in or bonus
// claim) asks for the sign-in data again.
void RequestSignInData() { MonthlySignInMgr::get_Instance()->RequestData(); }
} // namespace

// The signin managers' classes.
void RegisterSignin()
{
    RegisterMonthlySignInClasses();
    PlayerDataMgr::SetTierChangeListener(&MonthlySignInMgr::OnTierChanged);
    Window87Mgr::SetRefreshListener(&RequestSignInData);
}
