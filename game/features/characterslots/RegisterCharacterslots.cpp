#include "game/features/characterslots/CharacterSlotMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
void ResetCharacterSlots()
{
    if (CharacterSlotMgr::HasInstance())
        CharacterSlotMgr::get_Instance()->Reset();
}
} // namespace

// The characterslots managers' classes.
void RegisterCharacterslots()
{
    RegisterCharacterSlotClasses();
    AddSessionResetStep({"CharacterSlotMgr::Reset", &ResetCharacterSlots, 29});
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterCharacterslotsHandlers()
{
    CharacterSlotMgr::RegisterHandlers();
}
