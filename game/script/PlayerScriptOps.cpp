#include "game/script/PlayerScriptOps.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/script/EventScriptHost.h"
#include "platform/runtime/ClassBuilder.h"

void PlayerScriptOps::ClearPendingInteraction()
{
    pending = PendingInteraction{};
}

void PlayerScriptOps::SetPendingInteraction(uint16_t sceneId, uint8_t targetKind, uint16_t targetId, uint8_t kind,
                                            float x, float z, int32_t actorId)
{
    pending.targetActorId = actorId;
    pending.sceneId = sceneId;
    pending.targetKind = targetKind;
    pending.targetId = targetId;
    pending.kind = kind;
    pending.x = x;
    pending.z = z;
}

void PlayerScriptOps::ResetWalkTarget()
{
    walk = WalkTarget{};
    walkValue = nullptr;
    ClearPendingInteraction();
}

void PlayerScriptOps::OnWalkArrived(bool arrived)
{
    ++arrivals;
    lastArrival = arrived;
}

uint8_t PlayerScriptOps::AddScriptMember(int32_t a, int32_t b, int32_t line, int32_t cell)
{
    PlayerRowTable& rows = PlayerDataMgr::get_Instance()->GetRowTable();
    const uint8_t index = rows.FirstIndexWithDataId(0);
    if (index == PlayerRowTable::kNoRow)
        return PlayerRowTable::kNoRow;
    for (int32_t i = 0; i < memberCount; ++i)
        if (members[i] == index)
            return PlayerRowTable::kNoRow;
    PlayerRow row{};
    row.valueA = a;
    row.valueB = b;
    rows.PutRow(index, row);
    members[memberCount++] = index;
    if (line > 0 && line < PlayerRowTable::kPlacementLines && cell >= 0 && cell <= 9)
        rows.SetPlacement(line, PlacementEntry{index, static_cast<uint8_t>(cell)});
    return index;
}

void PlayerScriptOps::ClearScriptMembers()
{
    PlayerRowTable& rows = PlayerDataMgr::get_Instance()->GetRowTable();
    for (int32_t i = 0; i < memberCount; ++i)
    {
        for (int32_t line = 0; line < PlayerRowTable::kPlacementLines; ++line)
        {
            PlacementEntry entry = rows.GetPlacement(line);
            if (entry.rowIndex == members[i])
            {
                entry.rowIndex = PlayerRowTable::kNoRow;
                rows.SetPlacement(line, entry);
            }
        }
        rows.PutRow(members[i], PlayerRow{});
    }
    memberCount = 0;
}

void PlayerScriptOps::SetFlag(int32_t n)
{
    ChangeFlag(n, true);
}

void PlayerScriptOps::ClearFlag(int32_t n)
{
    ChangeFlag(n, false);
}

void PlayerScriptOps::ChangeFlag(int32_t n, bool set)
{
    PlayerDataMgr::get_Instance()->SetFlag(n, set);
    lastFlag = n;
    lastValue = set ? 1 : 0;
    EventScriptHost::NotifyFlagChanged(n);
}

void PlayerScriptOps::RegisterClass(Runtime::ClassBuilder<PlayerScriptOps>& builder)
{
    builder.Field("lastFlag", &PlayerScriptOps::lastFlag);
    builder.Field("lastValue", &PlayerScriptOps::lastValue);
    builder.Field("walkValue", &PlayerScriptOps::walkValue);
    builder.Method<&PlayerScriptOps::OnWalkArrived>("OnWalkArrived");
}
