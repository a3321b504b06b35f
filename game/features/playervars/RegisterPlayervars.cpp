#include "game/features/playervars/PlayerVarMgr.h"

// The playervars managers' classes.
void RegisterPlayervars()
{
    RegisterPlayerVarClasses();
}
