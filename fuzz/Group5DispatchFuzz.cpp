// Group-5 messages (the battle) with arbitrary bodies through the client's dispatch, with a
// battle running and idle. The first input byte picks the subtype (kGroup5Subtypes[byte mod 28]); bit 0
// of the second byte asks for a running battle (one unit a side, started when none runs) and the
// others stop one; the rest is the body, dispatched from the receive ring as a received frame is.
// After the message the turn controller plays a few frames. Then every routine the input started
// is stopped and the delayed calls run on a clock of our own until the routine manager's list is
// empty, so that no input leaves routines, their engine coroutines or objects destroyed at a
// frame's end behind for the next (they made every input look like a leak to the fuzzer, whose
// leak check then scanned the whole heap each time). There is no connection: requests end in the
// connection-lost dialog. A crash, a hang, a sanitizer report, a grid cell that is missing
// or holds a unit outside its cell, a formation that is not nine cells or a controller state
// outside 0..6 is a finding.
#include "BattleFuzzSetup.h"
#include "Group5Subtypes.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tools/battle/BattleUnitWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace
{
void StartBattle()
{
    BattleMgr* mgr = BattleMgr::get_Instance();
    mgr->ResetBattle();
    for (uint8_t side = 0; side < 2; ++side)
    {
        BattleMgr::UnitRow* row = BattleMgr::UnitRow::New(BattleMgr::kSlotCount);
        for (int32_t i = 0; i < BattleMgr::kSlotCount; ++i)
        {
            row->Data()[i] = Runtime::New<BattleManData>();
            row->Data()[i]->ClearUnit();
        }
        BattleUnitWriter writer(side, 4, static_cast<uint16_t>(side + 1));
        writer.Hp(3000).Attribute(6, 300).Attribute(11, 100).Skill(BattleUnitWriter::Slot::Basic, 10)
            .Skill(BattleUnitWriter::Slot::Fallback, 128);
        row->Data()[0]->FillFromRecord(writer.Record(), 0);
        mgr->AddFormation(side == 1, row);
    }
    mgr->StartBattleInPlace();
}

void CheckFormations(BattleMgr* mgr, bool enemy)
{
    BattleMgr::List<BattleMgr::UnitRow*>* formations = mgr->GetFormations(enemy);
    for (int32_t f = 0; f < formations->GetCount(); ++f)
        if ((*formations)[f] == nullptr || (*formations)[f]->GetLength() != BattleMgr::kSlotCount)
            std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static UIMgr* const initialized = BattleFuzz::Initialize("Group5 Fuzz Domain");
    (void)initialized;
    if (size < 2 || size > 65529)
        return 0;
    BattleMgr* mgr = BattleMgr::get_Instance();
    BattleTurnMgr* turns = BattleTurnMgr::get_Instance();
    const bool running = (data[1] & 1) != 0;
    if (running && !mgr->IsBattleStarted())
        StartBattle();
    else if (!running && mgr->IsBattleStarted())
        mgr->CleanUpBattle();
    // A stage the tables do not hold would end every start: ask for none.
    mgr->SetStageId(0);
    DispatchGameFuzzFrame(5, kGroup5Subtypes[data[0] % std::size(kGroup5Subtypes)], data + 2, size - 2);
    // A start the message began plays to its end here (no frames run).
    mgr->FinishStartInPlace();
    for (int32_t frame = 0; frame < 4 && mgr->IsBattleStarted(); ++frame)
        turns->Tick(0.25f);
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
        for (int32_t slot = 0; slot < BattleMgr::kSlotCount; ++slot)
        {
            const BattleManData* unit = mgr->GetFormationSlot(side, slot);
            if (unit == nullptr || (unit->GetUnitId() != 0 && (unit->GetSide() != side || unit->GetSlot() != slot)))
                std::abort();
        }
    CheckFormations(mgr, false);
    CheckFormations(mgr, true);
    if (turns->GetState() > BattleTurnMgr::kBattleOver)
        std::abort();
    // Keep the formation lists from growing without end across inputs.
    if (mgr->GetFormations(false)->GetCount() > 16 || mgr->GetFormations(true)->GetCount() > 16)
        mgr->CleanUpBattle();
    BattleFuzz::EndRoutines();
    // A routine that outlives its stop and four frames never ends.
    if (CoroutineMgr::get_Count() > 0)
        std::abort();
    return 0;
}
