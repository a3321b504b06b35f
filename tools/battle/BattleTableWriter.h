// BattleTableWriter: the battle's data tables for fixtures, fuzz inputs and benchmarks, typed as
// rows (skills, skill effect lists, statuses, tactics and the random pages), written as table
// files by the project's table writer, read back by the game's own loaders and stored in the
// data manager. Fields a spec does not name are 0. Needs the managed runtime; main thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A skill row as the battle rules read it.
struct BattleSkillSpec
{
    uint16_t id;
    uint8_t category = 1;
    uint8_t targetType = 9;
    uint8_t pickMode = 1;
    uint8_t areaShape = 1;
    uint8_t conditionMask = 1;
    uint16_t effectId = 0;
    uint8_t comboKind = 0;
    // Bit 1 may be guarded, bit 2 may be countered.
    uint16_t flags = 0;
    uint8_t accuracy = 100;
    uint16_t cost = 0;
    uint8_t cooldown = 0;
    uint8_t attackKind = 0;
    uint8_t skillType = 0;
    // The hit effect ids (up to five; anchor index 0).
    std::vector<uint16_t> hitEffects = {};
    uint32_t nameText = 0;
    // How the acting unit gets to its target (0 stays on its slot, 1 the ground's centre, 2 and
    // above its first target's slot), the style of that move (0 walks) and the return limit (below
    // 4 it walks back to its slot at the close).
    uint8_t approachKind = 0;
    uint8_t approachStyle = 0;
    uint8_t returnLimit = 0;
};

// One effect entry: its kind and five parameters.
struct BattleEffectSpec
{
    uint8_t kind;
    uint16_t p1, p2, p3, p4, p5;
};

// A skill effect list (also a status's modifier list): id and up to four entries.
struct BattleEffectListSpec
{
    uint16_t id;
    std::vector<BattleEffectSpec> entries;
};

// A status row: duration, level, status slot, merge and replace modes, its modifier list.
struct BattleStatusSpec
{
    uint16_t id;
    uint16_t duration;
    uint8_t level;
    uint8_t slot;
    uint8_t mergeMode;
    uint8_t replaceMode;
    uint16_t effectListId;
    uint16_t flags = 0;
};

// A tactic row: its id, up to eight condition kinds and the battle script it names.
struct BattleTacticSpec
{
    uint32_t id;
    std::vector<uint8_t> conditions;
    uint32_t scriptId = 0;
};

namespace BattleTableWriter
{
void StoreSkills(const std::vector<BattleSkillSpec>& skills);
void StoreEffectLists(const std::vector<BattleEffectListSpec>& lists);
void StoreStatuses(const std::vector<BattleStatusSpec>& statuses);
void StoreTactics(const std::vector<BattleTacticSpec>& tactics);
// Pages 1.. in order, each padded with zeros to its 100 values (longer pages cut).
void StoreRandomPages(const std::vector<std::vector<uint8_t>>& pages);
// Stage rows: (id, name text id).
void StoreStages(const std::vector<std::pair<uint32_t, uint32_t>>& stages);
// The tables of an automatic fight: the strike (skill 10, the first living enemy row, damage
// 100% + 500), the fallback 128 on a random enemy (both walked to the target and back), tactic 1 of condition 1 with one switch
// candidate of a group no wave names (both sides keep tactic 1), three random pages, and the
// stage rows given (name text = id + 1000000).
void StoreAutomaticFight(const std::vector<uint32_t>& stageIds = {});
// The same tables as the table files the writer makes (table name, file bytes), stored nowhere:
// for data that ships them, as the demo's table bundle does.
struct TableFile
{
    std::string table;
    std::vector<uint8_t> bytes;
};
std::vector<TableFile> AutomaticFightFiles(const std::vector<uint32_t>& stageIds = {});

// The stage whose battle the loopback world fights in monster waves, and its waves in order (each
// wave id is the monster group it brings).
inline constexpr uint32_t kWaveStageId = 70002;
inline constexpr uint16_t kWaveGroupIds[] = {7201, 7202};
// Their monsters: StoreWaveMonsters (BattleWaveMonsters.h).
} // namespace BattleTableWriter
