// BattleGoldenFight: the fight behind the battle rules' golden action log. Three units a side
// (written by the unit writer) over skills, effect lists, a status, tactics and random pages
// (written by the table writer), from a fixed seed record; every unit acts by the automatic
// choice alone (no orders), in the fight's own turn order: attribute 11 highest first, then
// side, then slot. Main thread.
#pragma once

#include <string>
#include <vector>

class BattleRecordStore;

namespace BattleGoldenFight
{
// Stores the tables, the seed and the six units (the data manager, the player data and the
// battle manager must be usable), then plays until ten rounds have run, a side has no living
// unit or the battle has ended. Returns the action log: a line "round n" before each round's
// actions, one text per action (the store's FormatAction) and a last line with the living
// counts and HP of both sides.
std::vector<std::string> Play(BattleRecordStore* store);
} // namespace BattleGoldenFight
