// BattleRequests: the battle requests that other features send (the main HUD's battle buttons).
// Main thread.
#pragma once

#include <cstdint>

namespace BattleRequests
{
// A battle on the stage record (BattleMgr::SendBattleRequest; stage 0: nothing).
void SendBattleRequest(uint32_t stageId);
// The running battle's result to the server (BattleMgr::SendBattleResult: nothing before the
// battle has started).
void SendBattleResult();
} // namespace BattleRequests
