#include "game/features/modelplay/views/ModelPlayWindow.h"

// The model play's window.
void RegisterModelplayViews()
{
    RegisterModelPlayWindowClasses();
}
