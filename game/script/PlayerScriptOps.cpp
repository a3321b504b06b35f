/*
 * Keeps what scripts change about the player: the walk and its pending interaction, the slots of
 * script-added units, and the last flag change. Unit and flag writes go through PlayerDataMgr,
 * while this object remembers only what it needs to undo or report them.
 */
#include "game/script/PlayerScriptOps.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/script/EventScriptHost.h"
#include "platform/runtime/ClassBuilder.h"

void PlayerScriptOps::ClearPendingInteraction()
{
    // The default kind is kNone (4), not 0, so zeroing the struct would not mean "no interaction".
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
    // The count rises for failed walks too, so two reports in a row with the same result can still
    // be told apart.
    ++arrivals;
    lastArrival = arrived;
}

uint8_t PlayerScriptOps::AddScriptMember(int32_t a, int32_t b, int32_t line, int32_t cell)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint8_t index = player->AddUnit(static_cast<uint16_t>(a), static_cast<uint16_t>(b));
    if (index == PlayerRowTable::kNoRow || memberCount >= PlayerRowTable::kMaxRows)
        return PlayerRowTable::kNoRow;
    members[memberCount++] = index;
    // The range is checked before the cast: 256 would otherwise wrap to cell 0. A cell outside
    // 0-255, such as -1, skips placement, but the unit stays listed and its slot is returned.
    if (cell >= 0 && cell <= 255)
        player->PlaceInFormation(index, line, static_cast<uint8_t>(cell));
    return index;
}

void PlayerScriptOps::ClearScriptMembers()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < memberCount; ++i)
        player->SetUnit(members[i], PlayerRow{});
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
    // The table and the last-change fields are written before the hub is told, so a listener that
    // reads either one sees the new value.
    PlayerDataMgr::get_Instance()->SetFlag(n, set);
    lastFlag = n;
    lastValue = set ? 1 : 0;
    EventScriptHost::NotifyFlagChanged(n, set);
}

void PlayerScriptOps::RegisterClass(Runtime::ClassBuilder<PlayerScriptOps>& builder)
{
    builder.Field("lastFlag", &PlayerScriptOps::lastFlag);
    builder.Field("lastValue", &PlayerScriptOps::lastValue);
    builder.Field("walkValue", &PlayerScriptOps::walkValue);
    builder.Method<&PlayerScriptOps::OnWalkArrived>("OnWalkArrived");
}
