// LineupMgr: the lineup stage's models on their cells, the cells the members stand on (window 13's
// colliders follow them) and the replay of the grid's last change.
#include "game/features/lineup/LineupMgr.h"

using NuvraEngine::Vector3;

namespace
{
Vector3 ToVector(LineupVector v)
{
    return Vector3{v.x, v.y, v.z};
}

// The cell is unsigned, so the upper bound is the whole check; it must pass before a cell is used
// in a lookup or a shift.
bool IsCell(uint8_t cell)
{
    return cell < LineupMgr::kCellCount;
}
} // namespace

void LineupMgr::PlaceLineupModels()
{
    // Without a listener nothing would receive the Place changes, so the walk over the members is
    // skipped.
    if (stageChanges.GetListenerCount() == 0)
        return;
    for (const LineupMember& member : GetLineup(currentLineup).members)
        if (member.slot != kNoSlot && IsCell(member.cell))
            PlaceModel(member.cell, ToVector(GetCellPosition(member.cell)));
}

void LineupMgr::PlaceSecondaryModels()
{
    if (stageChanges.GetListenerCount() == 0)
        return;
    for (const SecondaryMember& member : secondaryMembers)
        if (member.id != 0 && IsCell(member.cell))
            PlaceModel(member.cell, ToVector(GetCellPosition(member.cell)));
}

void LineupMgr::PlaceModel(int32_t cell, Vector3 position)
{
    stageChanges.Fire(LineupStageChange{LineupStageChange::Kind::Place, cell, 0, position});
}

// Builds a mask with one bit per occupied cell, from the secondary members or the current lineup.
// Members shown on cells 0, 3 and 8 give 1 + 8 + 256 = 265; two members on the same cell set the
// same bit once.
uint16_t LineupMgr::GetShownCells(bool secondary) const
{
    const Lineup lineup = GetLineup(currentLineup);
    uint16_t cells = 0;
    for (int32_t k = 0; k < kMemberCount; ++k)
    {
        const bool shown = secondary ? secondaryMembers[k].id != 0 : lineup.members[k].slot != kNoSlot;
        const uint8_t cell = secondary ? secondaryMembers[k].cell : lineup.members[k].cell;
        if (shown && IsCell(cell))
            cells = static_cast<uint16_t>(cells | (1u << cell));
    }
    return cells;
}

void LineupMgr::RefreshGridColliders()
{
    changes.Fire(FormationChange{FormationChange::Kind::GridCells});
}

// The kind is reset after the event, so a second call fires nothing until another change is
// recorded. The reset also happens when there is no listener.
void LineupMgr::ReplayLastChange()
{
    if (lastChangeKind == kChangeMoved)
        stageChanges.Fire(LineupStageChange{LineupStageChange::Kind::Move, lastFromCell, lastToCell});
    else if (lastChangeKind == kChangeExchanged)
        stageChanges.Fire(LineupStageChange{LineupStageChange::Kind::Swap, lastFromCell, lastToCell});
    lastChangeKind = kChangeNone;
}
