#include "game/features/characterslots/CharacterSlotMgr.h"

// The characterslots managers' classes.
void RegisterCharacterslots()
{
    RegisterCharacterSlotClasses();
}
