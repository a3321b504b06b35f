/*
 * Tests single skill rows without keeping any state, so the checks can be called in any order;
 * IsOffered builds on AcceptsCategory but does not ask IsBattleCategory.
 */
#include "game/data/tables/SkillRules.h"

#include "game/data/records/SkillRow.h"
#include "game/lib/generic/ConvertUtil.h"

bool SkillRules::AcceptsCategory(int32_t requestedCategory, uint8_t category)
{
    if (requestedCategory == 1)
        return category < 6;
    return category == requestedCategory;
}

bool SkillRules::IsBattleCategory(uint8_t category)
{
    return category >= 1 && category <= 5;
}

bool SkillRules::IsOffered(const SkillRow& skill, int32_t requestedCategory, int32_t flagNumber, uint16_t unitCounter)
{
    // A counter equal to requiredValue passes, so a requiredValue of 0 lets any unit through.
    return AcceptsCategory(requestedCategory, skill.category) && ConvertUtil::IsBitSet(skill.battleFlags, flagNumber) &&
           unitCounter >= skill.requiredValue;
}

bool SkillRules::IsValue7Group(const SkillRow& skill)
{
    return skill.value7 == 3 || skill.value7 == 4;
}
