#include "game/features/triopick/views/Window130.h"

// The trio pick's window.
void RegisterTriopickViews()
{
    RegisterWindow130Classes();
}
