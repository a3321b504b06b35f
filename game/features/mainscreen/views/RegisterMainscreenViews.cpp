#include "game/features/mainscreen/views/MainHudWindow.h"

// The main screen's window.
void RegisterMainscreenViews()
{
    RegisterMainScreenClasses();
}
