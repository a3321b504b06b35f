#include "game/features/multipage/Window80Mgr.h"

// Window 80's manager.
void RegisterMultipage()
{
    RegisterWindow80Classes();
}
