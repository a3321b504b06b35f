/*
 * Keeps the members of a team formation, each with two units, and answers who stands at a
 * position. Positions count from 1, and 0 means unplaced. The setters change the panel's own
 * members only; ApplyToFormation has to follow to hand the result to LineupMgr and refresh a
 * visible lineup window. Until SetMember fills a slot, its hasUnits is false and the other setters
 * and Find pass over it.
 */
#include "game/windows/lineup/TeamFormationPanel.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/windows/lineup/LineupMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

void TeamFormationPanel::SetMember(uint32_t memberId, System::String* name, const TeamFormationUnit (&units)[2],
                                   int32_t index)
{
    if (index < 0 || index >= kMemberCount)
        return;
    TeamFormationMember& member = members[index];
    member.name = PacketCodec::CleanFixedString(name);
    member.units[0] = units[0];
    member.units[1] = units[1];
    member.hasUnits = true;
    member.memberId = memberId;
}

void TeamFormationPanel::SetSecondUnit(uint32_t memberId, const TeamFormationUnit& unit)
{
    for (TeamFormationMember& member : members)
        if (member.hasUnits && member.memberId == memberId)
            member.units[1] = unit;
}

void TeamFormationPanel::SetPositions(const uint8_t (&positions)[kPositionCount])
{
    // Positions come in member order, two per member: k = 3 is member 1, unit 1.
    for (int32_t k = 0; k < kPositionCount; ++k)
        if (members[k / 2].hasUnits)
            members[k / 2].units[k % 2].position = positions[k];
}

void TeamFormationPanel::ApplyToFormation()
{
    FormationEntry entries[kPositionCount];
    for (int32_t i = 0; i < kMemberCount; ++i)
        for (int32_t j = 0; j < TeamFormationMember::kUnitCount; ++j)
        {
            const TeamFormationUnit unit = members[i].hasUnits ? members[i].units[j] : TeamFormationUnit{};
            // Positions become 0-based here, with 255 for an unplaced unit: 5 gives 4 and 0 gives
            // 255. Unfilled members contribute zeroed units, so they end up at 255 too.
            entries[2 * i + j] = FormationEntry{unit.unitTypeId, static_cast<uint8_t>(unit.grade),
                                                static_cast<uint8_t>(unit.position == 0 ? 255 : unit.position - 1)};
        }
    LineupMgr::get_Instance()->SetFormationEntries(entries);
    System::String* player = PlayerDataMgr::get_Instance()->GetName();
    ownTeam = members[0].name != nullptr && player != nullptr && members[0].name->Equals(player);
    LineupWindow* window = LineupMgr::GetLineupWindow();
    if (window != nullptr && UIMgr::get_Instance()->IsWindowVisible(LineupWindow::kWindowId))
        window->Refresh();
}

void TeamFormationPanel::ResetMembers()
{
    for (TeamFormationMember& member : members)
        member = TeamFormationMember{};
}

bool TeamFormationPanel::Find(uint8_t position, int32_t& member, int32_t& unit) const
{
    // The outputs are the loop counters themselves, so they name a unit only when the result is
    // true; after a miss, member is kMemberCount, which is no valid index. The first match in
    // member order wins.
    for (member = 0; member < kMemberCount; ++member)
        for (unit = 0; members[member].hasUnits && unit < TeamFormationMember::kUnitCount; ++unit)
            if (members[member].units[unit].position == position)
                return true;
    return false;
}

int32_t TeamFormationPanel::GetPositionRole(uint8_t position) const
{
    // Role 0 is member 0's first unit, 1 is a member's second unit, and 2 covers both the other
    // first units and positions nobody holds.
    if (members[0].hasUnits && members[0].units[0].position == position)
        return 0;
    int32_t member = 0;
    int32_t unit = 0;
    if (!Find(position, member, unit))
        return 2;
    return unit == 1 ? 1 : 2;
}

TeamFormationUnit TeamFormationPanel::GetUnitAt(uint8_t position) const
{
    int32_t member = 0;
    int32_t unit = 0;
    return Find(position, member, unit) ? members[member].units[unit] : TeamFormationUnit{};
}

int32_t TeamFormationPanel::GetMemberIndexAt(int32_t index) const
{
    int32_t member = 0;
    int32_t unit = 0;
    // The index is 0-based while positions start at 1, so index 4 looks up position 5.
    return Find(static_cast<uint8_t>(index + 1), member, unit) ? member : kMemberCount;
}

void TeamFormationPanel::RegisterClass(Runtime::ClassBuilder<TeamFormationPanel>& builder)
{
    builder.Field("ownTeam", &TeamFormationPanel::ownTeam);
}
