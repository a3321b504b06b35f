#include "game/features/creation/views/Window101.h"
#include "game/features/creation/views/Window102.h"

// The creation views' windows, panels and cells.
void RegisterCreationViews()
{
    RegisterWindow101Classes();
    RegisterWindow102Classes();
}
