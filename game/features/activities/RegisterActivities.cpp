#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/TimedActivityHandlers.h"
#include "game/features/activities/Window88Mgr.h"

// The activities managers' classes.
void RegisterActivities()
{
    RegisterTimedActivityClasses();
    RegisterActivityMgrClasses();
    RegisterWindow88Classes();
}
