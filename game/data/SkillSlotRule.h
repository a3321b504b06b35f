// The skill-slot rule that the attribute calculation and the entry lists share. Pure.
#pragma once

#include <cstdint>

// Whether skill position `position` of a character of `grade` is in use: always above grade
// 5; positions 0 and 1 always; positions 2 to 4 from grade position + 2 on (grade - 2 taken
// signed); other positions only above grade 5.
bool IsSkillSlotActive(uint8_t position, uint8_t grade);
