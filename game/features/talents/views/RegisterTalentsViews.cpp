#include "game/features/talents/views/TalentTreeWindow.h"

// The talents views' windows, panels and cells.
void RegisterTalentsViews()
{
    RegisterTalentTreeWindowClasses();
}
