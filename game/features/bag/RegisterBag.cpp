#include "game/features/bag/BagMgr.h"

// The bag managers' classes.
void RegisterBag()
{
    RegisterBagClasses();
}
