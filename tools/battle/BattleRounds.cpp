/*
 * Plays a fight by filling the manager's list of units to act once a round and emptying it from
 * the front. The order is sorted only at the round's start, so a change to attribute 11 during a
 * round re-sorts nothing here until the next one. The end of the fight is checked before each
 * round and each action, so a round can stop partway with units still in the list.
 */
#include "tools/battle/BattleRounds.h"

#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/battle/rules/FightInfo.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>
#include <vector>

void BattleRounds::Play(int32_t rounds, const std::function<void(int32_t)>& onRound,
                        const std::function<void(const sFightInfo&)>& onAction)
{
    BattleMgr* mgr = BattleMgr::get_Instance();
    auto ended = [&] {
        return mgr->GetLivingCount(0) == 0 || mgr->GetLivingCount(1) == 0 || mgr->GetBattleResult() != 0;
    };
    for (int32_t round = 1; round <= rounds && !ended(); ++round)
    {
        mgr->SetRoundNumber(static_cast<uint8_t>(round));
        if (onRound)
            onRound(round);
        std::vector<BattleManData*> order;
        for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
            for (int32_t slot = 0; slot < BattleMgr::kSlotCount; ++slot)
                if (BattleManData* unit = mgr->GetFormationSlot(side, slot); unit->IsAlive())
                    order.push_back(unit);
        // The stable sort keeps equal units in the side and slot order they were gathered in: with
        // attribute 11 at 70 on both, side 0 slot 2 goes before side 1 slot 0.
        std::stable_sort(order.begin(), order.end(), [](const BattleManData* a, const BattleManData* b) {
            return a->GetAttribute(11) > b->GetAttribute(11);
        });
        auto* acted = mgr->GetActedUnits();
        auto* toAct = mgr->GetUnitsToAct();
        acted->Clear();
        toAct->Clear();
        for (BattleManData* unit : order)
            toAct->Add(unit);
        while (toAct->GetCount() > 0 && !ended())
        {
            BattleManData* unit = (*toAct)[0];
            toAct->RemoveAt(0);
            // A unit that died earlier in the round is dropped without ticking, acting or joining
            // the acted list.
            if (!unit->IsAlive())
                continue;
            unit->TickTurn();
            const sFightInfo info =
                BattleRules::ResolveAction(mgr->GetTactic(unit->GetSide() == 1), unit, nullptr, BattleEffectEntry{});
            acted->Add(unit);
            if (onAction)
                onAction(info);
        }
    }
}
