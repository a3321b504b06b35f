/*
 * Keeps the hero models on the lineup stage in step with the lineup manager's grid. After
 * FollowLineups, changes arrive in OnGameEvent, which passes them to placing, moving or swapping.
 * Holders stay with their cells; only the entries of the models array trade places, and Attach
 * then brings the transforms into line with the array.
 */
#include "game/features/lineup/views/LineupStage.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/features/lineup/LineupMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

#include <utility>

namespace
{
bool IsCell(int32_t cell)
{
    return cell >= 0 && cell < LineupStage::kCellCount;
}
} // namespace

void LineupStage::SetCell(int32_t cell, NuvraEngine::GameObject* holder, NuvraEngine::GameObject* model)
{
    if (!IsCell(cell))
        return;
    // Both pointers are simply replaced, and null is accepted. A model that stood here before is
    // forgotten, not detached or destroyed.
    holders[cell] = holder;
    models[cell] = model;
    Attach(cell);
}

NuvraEngine::GameObject* LineupStage::GetModel(int32_t cell) const
{
    return IsCell(cell) ? models[cell] : nullptr;
}

bool LineupStage::IsActive(int32_t cell) const
{
    return IsCell(cell) && holders[cell] != nullptr && holders[cell]->get_activeSelf();
}

// Does no range check: callers have already tested the cell.
void LineupStage::Attach(int32_t cell)
{
    if (holders[cell] != nullptr && models[cell] != nullptr)
        models[cell]->get_transform()->SetParent(holders[cell]->get_transform(), false);
}

void LineupStage::PlaceModel(int32_t cell, NuvraEngine::Vector3 position)
{
    if (IsActive(cell) && models[cell] != nullptr)
        models[cell]->get_transform()->set_localPosition(position);
}

void LineupStage::MoveModel(int32_t from, int32_t to)
{
    if (from == to || !IsActive(from) || !IsActive(to))
        return;
    // A move is a swap, also with an empty target: with a model on 2 and none on 5, cell 5 gets
    // the model and cell 2 gets null.
    SwapModels(from, to);
}

void LineupStage::SwapModels(int32_t a, int32_t b)
{
    if (!IsActive(a) || !IsActive(b))
        return;
    // The array changes first, because Attach and StandOnCell look up the model by its new cell.
    // Both skip a cell left with null.
    std::swap(models[a], models[b]);
    Attach(a);
    Attach(b);
    // Each model stands on the cell it went to (its old position was the other cell's).
    StandOnCell(a);
    StandOnCell(b);
}

void LineupStage::StandOnCell(int32_t cell)
{
    if (models[cell] == nullptr)
        return;
    const LineupVector at = LineupMgr::GetCellPosition(cell);
    models[cell]->get_transform()->set_localPosition(NuvraEngine::Vector3{at.x, at.y, at.z});
}

void LineupStage::FollowLineups()
{
    LineupMgr::get_Instance()->StageChanges().AddListener(this);
}

void LineupStage::OnDestroy()
{
    // The manager may already be gone when the stage is destroyed; there is then no list to leave.
    if (LineupMgr::HasInstance())
        LineupMgr::get_Instance()->StageChanges().RemoveListener(this);
}

void LineupStage::OnGameEvent(LineupStageChange change)
{
    switch (change.kind)
    {
    case LineupStageChange::Kind::Place: PlaceModel(change.cell, change.position); break;
    case LineupStageChange::Kind::Move: MoveModel(change.cell, change.other); break;
    case LineupStageChange::Kind::Swap: SwapModels(change.cell, change.other); break;
    }
}

void LineupStage::RegisterClass(Runtime::ClassBuilder<LineupStage>& builder)
{
    builder.Method<&LineupStage::OnDestroy>("OnDestroy");
}

void RegisterLineupStageClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<LineupStage, NuvraEngine::MonoBehaviour>(game, "", "LineupStage");
}
