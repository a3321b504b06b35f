// EntryListMgr: the manager of the player's sorted and filtered entry lists, a plain singleton.
// Built so far: the skill-slot rule that the lists and the attribute calculation share.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class EntryListMgr final : public Singleton<EntryListMgr>
{
public:
    // Whether skill position `position` of a character of `grade` is in use: always above grade
    // 5; positions 0 and 1 always; positions 2 to 4 from grade position + 2 on (grade - 2 taken
    // signed); other positions only above grade 5. Pure.
    static bool IsSkillSlotActive(uint8_t position, uint8_t grade);
};
