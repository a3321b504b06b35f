/*
 * Answers whether a stage can be opened, swept or challenged by asking the data, player, refill
 * and bag managers on each call, and sends the claims. CanChallenge is more than a test: when it
 * refuses, it also starts the refill flow or shows the dialog that goes with the reason.
 */
#include "game/features/challenges/BattleStageMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/tables/StageRules.h"
#include "engine/scripting/api/core/Debug.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/StageRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/refill/RefillCounterMgr.h"
#include "platform/runtime/System/String.h"

bool BattleStageMgr::IsStageOpen(uint32_t id)
{
    return DataMgr::HasInstance() && StageRules::IsOpen(*DataMgr::get_Instance(), id);
}

bool BattleStageMgr::IsUnlocked(const StageRow& row)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    return player->IsProgressFlagSet(row.clearFlag) && player->IsProgressFlagSet(row.goalFlag2) &&
           player->IsProgressFlagSet(row.goalFlag3);
}

bool BattleStageMgr::CanSweepAll(const StageRow& row)
{
    if (!IsUnlocked(row))
        return false;
    if (s_FeatureCheck == nullptr)
    {
        static bool s_Logged = false;
        if (!s_Logged)
            NuvraEngine::Debug::Log(System::String::NewUtf8("Battle stages: no feature check, sweeping all stays closed"));
        s_Logged = true;
        return false;
    }
    return s_FeatureCheck(kSweepFeature);
}

bool BattleStageMgr::CanChallenge(const StageRow& row, int32_t)
{
    // A cost of 10 is met by a count of 10 and refused at 9. The counter comes first, so a player
    // short of both sees just the refill flow.
    if (RefillCounterMgr::get_Instance()->GetCount() < row.value5)
    {
        RefillCounterMgr::UseOrBuy();
        return false;
    }
    if (BagMgr::get_Instance()->IsFull())
    {
        RepeatRunMgr::get_Instance()->ShowFullDialog(nullptr);
        return false;
    }
    return true;
}

void BattleStageMgr::Claim(const StageRow& row, int32_t count)
{
    // The count travels as one byte, so it has to fit 0 to 255.
    RepeatRunMgr::SendSubRequest(row.id, static_cast<uint8_t>(count));
}
