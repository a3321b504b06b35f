#include "game/features/eventchains/views/Window60.h"

// The eventchains views' windows, panels and cells.
void RegisterEventchainsViews()
{
    RegisterWindow60Classes();
}
