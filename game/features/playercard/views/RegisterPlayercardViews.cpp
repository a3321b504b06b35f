#include "game/features/playercard/views/PlayerCardWindow.h"

// The player card's window.
void RegisterPlayercardViews()
{
    RegisterPlayerCardClasses();
}
