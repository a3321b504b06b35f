// EntryListMgr: the manager of the player's sorted and filtered entry lists, a plain singleton.
// Built so far: the skill-slot rule that the lists and the attribute calculation share.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class EntryListMgr final : public Singleton<EntryListMgr>
{
public:
    // Whether skill position `position` of a character of `grade` is in use: the data layer's
    // skill-slot rule (game/data/SkillSlotRule.h). Pure.
    static bool IsSkillSlotActive(uint8_t position, uint8_t grade);
};
