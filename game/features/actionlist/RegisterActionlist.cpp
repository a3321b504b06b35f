#include "game/features/actionlist/ActionListMgr.h"

// The actionlist managers' classes.
void RegisterActionlist()
{
    RegisterActionListClasses();
}
