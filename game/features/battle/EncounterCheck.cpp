/*
 * Turns reported field moves into random battles by way of two counters and a percent roll. Each
 * step looks its cell up first, from the installed source or the zone table, and the counters move
 * only if that cell has an area. A hit goes through StartEncounter, which raises the local event
 * before it sends the request.
 */
#include "game/features/battle/EncounterCheck.h"

#include "engine/scripting/api/core/Random.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/EncounterZoneRow.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/net/NetClient.h"
#include "game/script/EventScriptMgr.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/events/GameEventHub.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void EncounterCheck::RegisterClass(Runtime::ClassBuilder<EncounterCheck>& builder)
{
    builder.Field("step", &EncounterCheck::step);
    builder.Field("warmup", &EncounterCheck::warmup);
}

EncounterCell EncounterCheck::GetCell(float x, float z)
{
    // The installed source gets the raw position; the bounds test below guards only the table
    // path.
    if (s_CellSource != nullptr)
        return s_CellSource(x, z);
    constexpr float extent = kGridCells * GameUtil::kGridCellSize;
    // Negating the whole condition also turns NaN away, since its comparisons are false.
    if (!(x >= 0.0f && x < extent && z >= 0.0f && z < extent))
        return EncounterCell{};
    const auto key = static_cast<uint16_t>(GameUtil::GetGridKey(x, z));
    const EncounterZoneRow zone = DataMgr::get_Instance()->GetEncounterZone(PlayerDataMgr::get_Instance()->GetMapId(), key);
    return EncounterCell{zone.cellIndex, zone.encounterPercent};
}

void EncounterCheck::OnStep(float x, float z)
{
    if ((PlayerDataMgr::get_Instance()->GetStateFlags() & PlayerDataMgr::kNoEncounterFlag) != 0)
        return;
    if (EventScriptMgr::HasInstance() && EventScriptMgr::get_Instance()->IsRunning())
        return;
    const EncounterCell cell = GetCell(x, z);
    // Stored before the area test, so GetLastCell also reports an empty cell.
    lastCell = cell;
    if (cell.AreaId == 0)
        return;
    if (warmup < kWarmupSteps)
    {
        warmup += kStepIncrement;
        return;
    }
    const float old = step;
    step = old >= 1.0f ? 0.0f : old + kStepIncrement;
    if (old < 1.0f)
        return;
    const int32_t roll = s_Roll != nullptr ? s_Roll() : NuvraEngine::Random::Range(0, 100);
    if (cell.Rate >= roll)
    {
        StartEncounter();
        // The warm-up restarts even if StartEncounter declined because a battle was on.
        warmup = 0.0f;
    }
}

bool EncounterCheck::StartEncounter()
{
    if (BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsInBattle())
        return false;
    GameEventHub::get_Instance()->NotifyBattleStart(kBattleKind);
    NetClient::Send(kRequestGroup, kRequestSubtype, true, nullptr);
    return true;
}

void RegisterEncounterClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<EncounterCheck>(game, "", "EncounterCheck");
}
