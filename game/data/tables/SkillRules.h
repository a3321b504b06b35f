// SkillRules: what the battle asks of a skill row before it offers the skill. A request for
// category 1 accepts every category below 6 (0 included), a request for another category only
// that category; the further battle check wants a category from 1 to 5. The skill is offered
// when its category is accepted, the request's flag number (1 to 8) is set in battleFlags and the
// using unit's counter is at least requiredValue. value7 3 and 4 form one group. Static.
#pragma once

#include <cstdint>

struct SkillRow;

class SkillRules
{
public:
    static bool AcceptsCategory(int32_t requestedCategory, uint8_t category);
    static bool IsBattleCategory(uint8_t category);
    static bool IsOffered(const SkillRow& skill, int32_t requestedCategory, int32_t flagNumber, uint16_t unitCounter);
    static bool IsValue7Group(const SkillRow& skill);
};
