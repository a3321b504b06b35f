#include "game/features/upgrade/CharacterNodeMgr.h"

// The character's nodes.
void RegisterUpgrade()
{
    RegisterCharacterNodeClasses();
}
