// LineupStage: the 3D stage of the lineup window, a component holding one model holder per cell
// of the 3 x 3 lineup grid (cell = row x 3 + column) and the hero model standing in it. Once it
// follows the lineups (FollowLineups, until it is destroyed) it hears the lineup manager place the
// models on their cells and replay the grid's last change (a move or an exchange) on them
// (LineupStageChange). A holder that is absent or inactive takes no part: placing, moving and
// exchanging leave its cell alone. Cells outside 0..8 are ignored. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/features/lineup/LineupMgr.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
struct Vector3;
}

class LineupStage final : public NuvraEngine::MonoBehaviour, public IGameEventListener<LineupStageChange>
{
public:
    static constexpr int32_t kCellCount = 9;

    LineupStage() {}

    // The cell's holder and its model (the model is put under the holder).
    void SetCell(int32_t cell, NuvraEngine::GameObject* holder, NuvraEngine::GameObject* model);
    NuvraEngine::GameObject* GetModel(int32_t cell) const;

    // Joins the lineup manager's stage changes; OnDestroy leaves them.
    void FollowLineups();
    void OnDestroy();
    void OnGameEvent(LineupStageChange change) override;

    // The cell's model's local position, when its holder is active and holds a model.
    void PlaceModel(int32_t cell, NuvraEngine::Vector3 position);
    // The model of the first cell goes to the second (a model already there goes the other way);
    // nothing for equal cells or an inactive holder.
    void MoveModel(int32_t from, int32_t to);
    // The models of the two cells change places; nothing when either holder is inactive. A model
    // that changes cells stands on its new cell's grid position (LineupMgr::GetCellPosition), as
    // PlaceModel puts it there.
    void SwapModels(int32_t a, int32_t b);

    static void RegisterClass(Runtime::ClassBuilder<LineupStage>& builder);

private:
    bool IsActive(int32_t cell) const;
    void Attach(int32_t cell);
    void StandOnCell(int32_t cell);

    NuvraEngine::GameObject* holders[kCellCount] = {};
    NuvraEngine::GameObject* models[kCellCount] = {};
};

// Registers the stage's class in the game's assembly; later calls do nothing.
void RegisterLineupStageClasses();
