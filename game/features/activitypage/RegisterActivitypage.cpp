#include "game/features/activitypage/ActivityPageMgr.h"

// The activity page's manager.
void RegisterActivitypage()
{
    RegisterActivityPageClasses();
}
