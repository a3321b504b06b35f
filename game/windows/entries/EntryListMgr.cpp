/*
 * Forwards the skill-slot question to the shared rule.
 */
#include "game/windows/entries/EntryListMgr.h"

#include "game/data/SkillSlotRule.h"

bool EntryListMgr::IsSkillSlotActive(uint8_t position, uint8_t grade)
{
    // The leading :: selects the free function; without it the method would call itself.
    return ::IsSkillSlotActive(position, grade);
}
