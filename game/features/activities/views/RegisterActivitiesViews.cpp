#include "game/features/activities/views/ActivitySlotLineCell.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/views/Window48.h"

// The activities views' windows, panels and cells.
void RegisterActivitiesViews()
{
    RegisterActivitySlotClasses();
    RegisterActivityWindowClasses();
}

