#include "game/features/signin/MonthlySignInMgr.h"

// The signin managers' classes.
void RegisterSignin()
{
    RegisterMonthlySignInClasses();
}
