#include "game/features/screenfade/views/ScreenFadeWindow.h"

// The screenfade views' windows, panels and cells.
void RegisterScreenfadeViews()
{
    RegisterScreenFadeClasses();
}
