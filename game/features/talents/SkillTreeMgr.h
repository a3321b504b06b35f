// SkillTreeMgr: the leader's talent tree (the skill tree of row 0), a plain singleton. It reads
// the talent point total that the player data keeps from the reply to 4/60 (counter 35) and
// answers the points that the learned levels have spent: for each of the five talent tables of the player data, each level v
// costs the point costs of levels 0 to v - 1 (kPointCosts, one per level 0..9; a stored level
// past the table counts as the table's last level). The sum is 32-bit: levels that spend more
// than 65535 points are counted as they are, never wrapped.
// Built so far: the points. The tree's nodes (level costs, limits and unlocks by skill id, the
// row loaded into the manager) come with the tree node table. Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class SkillTreeMgr final : public Singleton<SkillTreeMgr>
{
public:
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kPointsSubtype = 60;
    static constexpr int32_t kLevelCount = 10;
    static constexpr uint8_t kPointCosts[kLevelCount] = {1, 1, 1, 2, 2, 2, 3, 3, 4, 5};

    // The player data's counter that holds the point total.
    static constexpr int32_t kPointCounter = 35;

    SkillTreeMgr() {}

    static uint16_t GetPointTotal();
    // The points of levels 0 to level - 1 (level clamped to kLevelCount).
    static uint32_t CostUpToLevel(uint8_t level);
    // Over the five talent tables of the player data (a missing table spends nothing).
    static uint32_t GetSpentPoints();
    // Sends 4/60 (empty body) with the wait indicator.
    static void RequestPoints();

    static void RegisterClass(Runtime::ClassBuilder<SkillTreeMgr>& builder);
};

// Registers the tree's manager class in the game's assembly (window 33's classes:
// RegisterTalentTreeWindowClasses); later calls do nothing.
void RegisterSkillTreeClasses();
