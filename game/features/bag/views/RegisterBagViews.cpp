#include "game/features/bag/views/BagWindow.h"

// The bag views' windows, panels and cells.
void RegisterBagViews()
{
    RegisterBagWindowClasses();
}
