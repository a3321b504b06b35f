#include "game/features/actionlist/ActionListMgr.h"

// The actionlist managers' classes.
void RegisterActionlist()
{
    RegisterActionListClasses();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterActionlistHandlers()
{
    ActionListMgr::RegisterHandlers();
}
