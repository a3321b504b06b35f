#include "game/features/confirm/views/TimedActionWindow.h"

// The confirm views' windows, panels and cells.
void RegisterConfirmViews()
{
    RegisterTimedActionWindowClasses();
}
