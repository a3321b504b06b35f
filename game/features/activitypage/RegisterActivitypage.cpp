#include "game/features/activitypage/ActivityPageMgr.h"

// The activity page's manager.
void RegisterActivitypage()
{
    RegisterActivityPageClasses();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterActivitypageHandlers()
{
    ActivityPageMgr::RegisterHandlers();
}
