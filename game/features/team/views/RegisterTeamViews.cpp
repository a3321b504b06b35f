#include "game/features/team/views/TeamWindow.h"

// The team window.
void RegisterTeamViews()
{
    RegisterTeamWindowClasses();
}
