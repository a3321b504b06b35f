// AttributeCalc: the character attribute calculation. Built so far: the lead-character test that
// the grade keys use. Stateless.
#pragma once

#include <cstdint>

class AttributeCalc
{
public:
    // The highest id of the player's own (lead) characters.
    static constexpr int32_t kLeadCharacterMaxId = 10;

    // True for the ids 1 to 10.
    static bool IsLeadCharacterId(int32_t id) { return id >= 1 && id <= kLeadCharacterMaxId; }
};
