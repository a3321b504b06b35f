// LineupMgr: the lineup stage's models on their cells, the selection marker, the cell colliders
// and the replay of the grid's last change.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/features/lineup/LineupMgr.h"

using NuvraEngine::Vector3;

namespace
{
Vector3 ToVector(LineupVector v)
{
    return Vector3{v.x, v.y, v.z};
}

bool IsCell(uint8_t cell)
{
    return cell < LineupMgr::kCellCount;
}
} // namespace

NuvraEngine::GameObject* LineupMgr::GetMarkerObject()
{
    const IFormationView* window = GetWindow13();
    return window == nullptr ? nullptr : window->GetMarkerObject();
}

NuvraEngine::Component* LineupMgr::GetMarkerGraphic()
{
    const IFormationView* window = GetWindow13();
    return window == nullptr ? nullptr : window->GetMarkerGraphic();
}

void LineupMgr::PlaceLineupModels()
{
    if (stage == nullptr)
        return;
    for (const LineupMember& member : GetLineup(currentLineup).members)
        if (member.slot != kNoSlot && IsCell(member.cell))
            stage->PlaceModel(member.cell, ToVector(GetCellPosition(member.cell)));
}

void LineupMgr::PlaceSecondaryModels()
{
    if (stage == nullptr)
        return;
    for (const SecondaryMember& member : secondaryMembers)
        if (member.id != 0 && IsCell(member.cell))
            stage->PlaceModel(member.cell, ToVector(GetCellPosition(member.cell)));
}

void LineupMgr::PlaceMarker(int32_t cell)
{
    if (cell < 0 || cell >= kCellCount)
        return;
    if (NuvraEngine::GameObject* marker = GetMarkerObject())
        marker->get_transform()->set_localPosition(ToVector(GetMarkerPosition(cell)));
    if (NuvraEngine::Component* graphic = GetMarkerGraphic())
    {
        NuvraEngine::Transform* transform = graphic->get_transform();
        Vector3 scale = transform->get_localScale();
        const LineupVector cellScale = GetMarkerScale(cell);
        scale.x = cellScale.x;
        scale.y = cellScale.y;
        transform->set_localScale(scale);
    }
}

void LineupMgr::SetMarkerVisible(bool visible)
{
    NuvraEngine::GameObject* marker = GetMarkerObject();
    if (marker != nullptr && marker->get_activeInHierarchy() != visible)
        marker->SetActive(visible);
}

void LineupMgr::RefreshGridColliders()
{
    IFormationView* window = GetWindow13();
    if (window == nullptr)
        return;
    for (int32_t cell = 0; cell < kCellCount; ++cell)
        if (NuvraEngine::Collider* collider = window->GetCellCollider(cell))
            collider->set_enabled(false);
    const Lineup lineup = GetLineup(currentLineup);
    for (int32_t k = 0; k < kMemberCount; ++k)
    {
        const bool secondary = window->GetFormationMode() != 0;
        const bool shown = secondary ? secondaryMembers[k].id != 0 : lineup.members[k].slot != kNoSlot;
        const uint8_t cell = secondary ? secondaryMembers[k].cell : lineup.members[k].cell;
        if (NuvraEngine::Collider* collider = shown && IsCell(cell) ? window->GetCellCollider(cell) : nullptr)
            collider->set_enabled(true);
    }
}

void LineupMgr::ReplayLastChange()
{
    if (stage != nullptr && lastChangeKind == kChangeMoved)
        stage->MoveModel(lastFromCell, lastToCell);
    else if (stage != nullptr && lastChangeKind == kChangeExchanged)
        stage->SwapModels(lastFromCell, lastToCell);
    lastChangeKind = kChangeNone;
    const IFormationView* window = GetWindow13();
    if (window != nullptr && (window->GetFormationMode() == 0 || window->GetFormationMode() == 3))
        RecalculateLineup();
}
