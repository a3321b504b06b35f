#include "game/features/triopick/TrioPickMgr.h"

// The triopick managers' classes.
void RegisterTriopick()
{
    RegisterTrioPickClasses();
}
