#include "game/features/tapgame/TapEventMgr.h"

// The tapgame managers' classes.
void RegisterTapgame()
{
    RegisterTapEventClasses();
}
