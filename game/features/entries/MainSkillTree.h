// MainSkillTree: the main unit's skills, trained as the nodes of its character's node table.
// The upgrade feature's entry installs the character node manager's queries; window 15's slots and
// the owned-entry notices ask them by skill id. Without them no skill is open and none costs
// anything. Main thread.
#pragma once

#include <cstdint>

namespace MainSkillTree
{
struct Hooks
{
    // Loads the main unit's nodes.
    void (*refresh)() = nullptr;
    bool (*isOpen)(uint16_t skillId) = nullptr;
    bool (*isAtMax)(uint16_t skillId, int32_t level) = nullptr;
    uint16_t (*requiredLevel)(uint16_t skillId) = nullptr;
    // The main currency a level of the skill costs to raise to the next.
    uint32_t (*cost)(uint16_t skillId, int32_t level) = nullptr;
};

// Returns the hooks installed before.
Hooks Install(const Hooks& hooks);
void Refresh();
bool IsOpen(uint16_t skillId);
bool IsAtMax(uint16_t skillId, int32_t level);
uint16_t RequiredLevel(uint16_t skillId);
uint32_t Cost(uint16_t skillId, int32_t level);
} // namespace MainSkillTree
