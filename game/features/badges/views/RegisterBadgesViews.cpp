#include "game/features/badges/views/Window113.h"

// Window 113's class.
void RegisterBadgesViews()
{
    RegisterWindow113Classes();
}
