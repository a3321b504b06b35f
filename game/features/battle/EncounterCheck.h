// EncounterCheck: the random encounters of the field, a plain singleton. OnStep runs after every
// reported move of the main actor in a field scene (scene kind 2): nothing while the player's
// state flag 1 is set or an event script runs; otherwise the cell at the position is read
// (LastCell keeps it) and, in a cell with an encounter area, the warm-up counter rises by 0.1 up
// to 4, after which the step counter rises by 0.1 and every time it has reached 1 (and falls back
// to 0) a roll of 0-99 at or below the cell's rate starts an encounter and the warm-up begins
// again. The counters are single precision: 41 warm-up steps, then a roll every 11th step. Cells
// outside encounter areas change no counter. StartEncounter: unless a battle is in progress,
// the event hub hears a battle start of kind 2 and request 2/22 goes out with an empty body.
// The cells: the encounter zone of the data tables for the player's current map and the world-grid
// key of the position (column x 100 + row, cells of 45 units from the origin; DataMgr's
// GetEncounterZone: its cell index is the area id, its encounter percent the rate); a position
// off the largest map grid (18 x 18 cells) or not finite is in no cell. An installed source (as
// tests do) answers in place of the tables. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

// The encounter record of one cell: the area id (0: no encounters) and the rate in percent.
struct EncounterCell
{
    uint16_t AreaId = 0;
    uint8_t Rate = 0;
};

class EncounterCheck final : public Singleton<EncounterCheck>
{
public:
    static constexpr uint8_t kRequestGroup = 2;
    static constexpr uint8_t kRequestSubtype = 22;
    static constexpr int32_t kBattleKind = 2;
    static constexpr float kWarmupSteps = 4.0f;
    static constexpr float kStepIncrement = 0.1f;
    // The largest map grid: 18 x 18 cells (GameUtil's world grid).
    static constexpr int32_t kGridCells = 18;

    EncounterCheck() {}

    void OnStep(float x, float z);
    // True when the encounter went out.
    static bool StartEncounter();

    // The cell of the current map at (x, z); empty outside the map's grid.
    using CellSource = EncounterCell (*)(float x, float z);
    static void SetCellSource(CellSource source) { s_CellSource = source; }
    static EncounterCell GetCell(float x, float z);
    // The roll of 0-99 (the engine's random numbers unless one is installed, as tests do).
    static void SetRoll(int32_t (*roll)()) { s_Roll = roll; }

    float GetStep() const { return step; }
    float GetWarmup() const { return warmup; }
    EncounterCell GetLastCell() const { return lastCell; }

    static void RegisterClass(Runtime::ClassBuilder<EncounterCheck>& builder);

private:
    static inline CellSource s_CellSource = nullptr;
    static inline int32_t (*s_Roll)() = nullptr;
    float step = 0.0f;
    float warmup = 0.0f;
    EncounterCell lastCell{};
};

// Registers the encounter check's class in the game's assembly; later calls do nothing.
void RegisterEncounterClasses();
