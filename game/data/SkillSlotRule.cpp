/*
 * Pure arithmetic on position and grade, with no state or lookup.
 */
#include "game/data/SkillSlotRule.h"

bool IsSkillSlotActive(uint8_t position, uint8_t grade)
{
    if (grade > 5 || position <= 1)
        return true;
    // Position 3 passes from grade 5 (3 <= 3); signed arithmetic keeps grade 0 at -2.
    return position <= 4 && static_cast<int32_t>(position) <= static_cast<int32_t>(grade) - 2;
}
