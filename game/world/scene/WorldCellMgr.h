// WorldCellMgr: the streamer of the world scene's cells, a plain singleton. Built so far: the cell
// bookkeeping the cell triggers keep (the key of the cell the player stands in and of the one
// before it; keys are x index x 100 + z index) and the flag that the first scene load has begun.
// - EnterCell(key): nothing when the key is the current cell; otherwise the current cell becomes
//   the previous one and the key the current one.
// - LeaveCell(key): leaving the previous cell keeps the current one; leaving any other cell makes
//   the previous cell current again.
// The cells' objects (built from the scene's asset set and the cell table, loaded around the
// current cell on entering and released far from it on leaving), the decorations and the
// battle backdrop come with the scene asset set. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class WorldCellMgr final : public Singleton<WorldCellMgr>
{
public:
    WorldCellMgr() {}

    void EnterCell(uint16_t key);
    void LeaveCell(uint16_t key);

    uint16_t GetCurrentCell() const { return currentCell; }
    void SetCurrentCell(uint16_t value) { currentCell = value; }
    uint16_t GetPreviousCell() const { return previousCell; }
    void SetPreviousCell(uint16_t value) { previousCell = value; }
    bool AreCellsReady() const { return cellsReady; }
    void SetCellsReady(bool value) { cellsReady = value; }

    static void RegisterClass(Runtime::ClassBuilder<WorldCellMgr>& builder);

private:
    uint16_t currentCell = 0;
    uint16_t previousCell = 0;
    bool cellsReady = false;
};
