#include "game/world/scene/PlayerTravel.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/script/PlayerScriptOps.h"
#include "game/world/scene/MainActorWalk.h"

#include <cmath>

namespace
{
bool MainActorWalk(int32_t map, uint16_t kind, uint16_t id, bool pending, int32_t actor, float x, float z, float distance)
{
    return WalkMainActorTo(map, kind, id, nullptr, pending, actor, x, z, distance);
}

PlayerTravel::Walker s_Walker = &MainActorWalk;
void (*s_Interact)(uint16_t, uint16_t, int32_t) = nullptr;
uint8_t (*s_BattleState)() = nullptr;
} // namespace

void PlayerTravel::SetWalker(Walker walker)
{
    s_Walker = walker == nullptr ? &MainActorWalk : walker;
}

void PlayerTravel::SetInteraction(void (*interact)(uint16_t, uint16_t, int32_t))
{
    s_Interact = interact;
}

void PlayerTravel::SetBattleStateSource(uint8_t (*source)())
{
    s_BattleState = source;
}

int32_t PlayerTravel::TravelToTarget(const TravelTargetValue& target, bool pending)
{
    if (target.map == 0)
        return 0;
    const uint16_t kind = static_cast<uint16_t>(target.packedTarget & 0xFFu);
    const uint16_t id = static_cast<uint16_t>(target.packedTarget >> 16);
    return s_Walker(target.map, kind, id, pending, 0, target.x, target.z, kArrivalDistance) ? 1 : 0;
}

void PlayerTravel::CompleteTravel(bool arrived)
{
    const WalkTarget target = PlayerScriptOps::get_Instance()->GetWalkTarget();
    const bool onMap = static_cast<int32_t>(PlayerDataMgr::get_Instance()->GetMapId()) == target.sceneId;
    const bool reached = target.targetId == 0 ? target.targetActorId != 0 && arrived : arrived;
    if (onMap && reached && s_Interact != nullptr)
        s_Interact(target.targetKind, target.targetId, target.targetActorId);
    void (*onArrive)() = s_OnArrive;
    if (onArrive != nullptr)
        onArrive();
    ResetTravel();
}

void PlayerTravel::ResetTravel()
{
    PlayerScriptOps::get_Instance()->ResetWalkTarget();
    s_OnArrive = nullptr;
}

bool PlayerTravel::CanResumePending()
{
    const uint8_t state = PlayerScriptOps::get_Instance()->GetPendingInteraction().kind;
    const uint8_t battle = s_BattleState == nullptr ? 0 : s_BattleState();
    if (state == 0)
        return battle == 1;
    if (state == 1)
        return battle == 2;
    return true;
}

void PlayerTravel::ResumePendingTravel()
{
    PlayerScriptOps* ops = PlayerScriptOps::get_Instance();
    const PendingInteraction pending = ops->GetPendingInteraction();
    if (pending.sceneId == 0)
        return;
    if (CanResumePending())
        s_Walker(pending.sceneId, pending.targetKind, pending.targetId, true, 0, pending.x, pending.z, kArrivalDistance);
    ops->ClearPendingInteraction();
}

void PlayerTravel::OnStateEvent(int32_t kind)
{
    PlayerScriptOps* ops = PlayerScriptOps::get_Instance();
    if (kind == 7)
        ResumePendingTravel();
    else if (kind == 8 && ops->GetPendingInteraction().kind == kWaiting)
        ops->ClearPendingInteraction();
}

void PlayerTravel::OnMapEntered()
{
    const WalkTarget target = PlayerScriptOps::get_Instance()->GetWalkTarget();
    if (target.sceneId != 0 && target.sceneId == static_cast<int32_t>(PlayerDataMgr::get_Instance()->GetMapId()))
        ResetTravel();
}

void PlayerTravel::OnTravelMessage(uint8_t mode, const int32_t* values, int32_t count)
{
    if (mode != 1 || values == nullptr || count < 3)
        return;
    s_Walker(values[0], 1, 0, true, 0, static_cast<float>(values[1] / 1000), static_cast<float>(values[2] / 1000),
             kArrivalDistance);
}

void PlayerTravel::RotateXZ(float x, float z, float degrees, float& outX, float& outZ)
{
    const float a = degrees * 0.017453292f;
    outX = x * std::cos(a) - z * std::sin(a);
    outZ = x * std::sin(a) + z * std::cos(a);
}
