// The battle manager: its grid and slot helpers, the reset between battles, the grid queries and
// side totals, the formations, and the side tactics over tactic tables written by the table
// writer.
#include "engine/scripting/api/core/Transform.h"
#include "game/framework/TextSource.h"
#include "game/framework/PooledModelLoader.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleSlotAnchors.h"
#include "game/features/battle/rules/RoundCommandList.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"

#include <cstdio>
#include <string>
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/features/battle/rules/BattleFixtures.h"

namespace
{
using BattleMgrTest = BattleTest;

// The cells lie side after side, nine to a side, so side 1 slot 8 is cell 9 + 8 = 17. A bad slot
// gives null, while a bad side throws.
TEST_F(BattleMgrTest, TheGridHoldsEighteenCellsAndAnswersSlotQueries)
{
    EXPECT_EQ(mgr->GetSlots()->GetLength(), 18);
    EXPECT_EQ(mgr->GetFormationSlot(0, 9), nullptr);
    // Without the slot check, side 1 slot -1 would land on cell 8, which belongs to side 0.
    EXPECT_EQ(mgr->GetFormationSlot(1, -1), nullptr);
    EXPECT_EQ(mgr->GetFormationSlot(1, 8), mgr->GetSlots()->Data()[17]);
    EXPECT_THROW(mgr->GetFormationSlot(2, 0), System::IndexOutOfRangeException*);
    EXPECT_TRUE(BattleMgr::IsSlotIndex(8));
    EXPECT_FALSE(BattleMgr::IsSlotIndex(9));

    BattleManData* a = Place(UnitRecord(0, 3, 11, 100, 100));
    BattleManData* b = Place(UnitRecord(0, 5, 12, 100, 100));
    // Swapping a slot with itself must leave the unit where it is.
    mgr->SwapSlots(0, 3, 3);
    EXPECT_EQ(mgr->GetFormationSlot(0, 3), a);
    // A swap moves the cells and also rewrites the slot number each unit keeps, so unit and grid
    // agree afterwards.
    mgr->SwapSlots(0, 3, 5);
    EXPECT_EQ(mgr->GetFormationSlot(0, 5), a);
    EXPECT_EQ(a->GetSlot(), 5);
    EXPECT_EQ(mgr->GetFormationSlot(0, 3), b);
    EXPECT_EQ(b->GetSlot(), 3);
}

// At namespace scope because the hook captures nothing.
int32_t s_ResetHookCalls = 0;

TEST_F(BattleMgrTest, ResetStartsSerialsAtOneAndKeepsTheStage)
{
    // Installed twice, run once a reset.
    const BattleMgr::ResetHook counted = [] { ++s_ResetHookCalls; };
    BattleMgr::AddResetHook(counted);
    BattleMgr::AddResetHook(counted);
    s_ResetHookCalls = 0;

    // What an earlier battle left when it never reached its clean-up.
    mgr->SetStageId(42);
    mgr->SetBattleResult(1);
    mgr->SetResultState(2);
    mgr->SetResultSent(true);
    mgr->SetOwnUnitSerial(5, 9);
    mgr->SetRoundNumber(7);
    mgr->AddRoundEntry({7, 0, 0});
    mgr->GetRoundCommands()->Add(1, Runtime::New<RoundCommandList>());
    // Both sides get a formation, and the assert proves it is there, so the zero counts after the
    // reset come from the reset itself. The row is filled with units because AddFormation takes no
    // empty row.
    for (bool enemy : {false, true})
    {
        BattleMgr::UnitRow* row = BattleMgr::UnitRow::New(BattleMgr::kSlotCount);
        for (int32_t i = 0; i < BattleMgr::kSlotCount; ++i)
            row->Data()[i] = Runtime::New<BattleManData>();
        mgr->AddFormation(enemy, row);
        ASSERT_EQ(mgr->GetFormations(enemy)->GetCount(), 1);
    }
    // Moves the serial counter on, so that finding it at 1 afterwards shows the reset.
    for (int32_t i = 0; i < 4; ++i)
        mgr->TakeUnitSerial();
    mgr->ResetBattle();
    EXPECT_EQ(mgr->GetNextUnitSerial(), 1);
    // The stage id is chosen before the battle starts and has to live through the reset, unlike
    // the result, rounds, commands and formations.
    EXPECT_EQ(mgr->GetStageIdCopy(), 42);
    EXPECT_EQ(mgr->GetBattleResult(), 0);
    EXPECT_EQ(mgr->GetResultState(), 0);
    EXPECT_FALSE(mgr->IsResultSent());
    EXPECT_EQ(mgr->GetOwnUnitSerial(5), 0);
    EXPECT_FALSE(mgr->IsWon());
    EXPECT_EQ(mgr->GetRoundEntries()->GetCount(), 0);
    EXPECT_EQ(mgr->GetRoundCommands()->GetCount(), 0);
    EXPECT_EQ(mgr->GetFormations(false)->GetCount(), 0);
    EXPECT_EQ(mgr->GetFormations(true)->GetCount(), 0);
    EXPECT_EQ(mgr->GetRoundNumber(), 0);
    EXPECT_EQ(s_ResetHookCalls, 1);
    BattleManData* unit = Runtime::New<BattleManData>();
    // The first unit filled after a reset takes serial 1; own unit serials and lookups by serial
    // build on this numbering.
    unit->FillFromRecord(UnitRecord(0, 0, 1, 10, 10), 0);
    EXPECT_EQ(unit->GetSerial(), 1);
}

TEST_F(BattleMgrTest, SearchesAndTotalsSkipDeadAndEmptySlots)
{
    // word4 is what the template search compares and word5 what the form search compares.
    BattleUnitState record = UnitRecord(1, 0, 21, 500, 400);
    record.word4 = 9;
    Place(record);
    record = UnitRecord(1, 4, 22, 300, 0); // dead
    record.word4 = 9;
    record.word5 = 3;
    Place(record);
    Place(UnitRecord(1, 6, 23, 200, 200));
    mgr->CountLiving(1);
    mgr->SumLivingMaxHp(1);
    // The dead unit in slot 4 counts in neither total: 500 + 200 = 700.
    EXPECT_EQ(mgr->GetLivingCount(1), 2);
    EXPECT_EQ(mgr->GetLivingMaxHp(1), 700u);
    // The HP total is 700 although the units hold 400 + 200 = 600, because SumLivingMaxHp starts
    // it from the maximums. A caller with wounded units has to adjust it afterwards.
    EXPECT_EQ(mgr->GetLivingHp(1), 700u);
    mgr->CountLiving(0);
    mgr->SumLivingMaxHp(0);
    EXPECT_EQ(mgr->GetLivingCount(0), 0);
    EXPECT_EQ(mgr->GetLivingHp(0), 0u);

    EXPECT_EQ(mgr->GetLivingUnits(1)->GetCount(), 2);
    // The side's array keeps all nine cells, empty and dead ones too, where the living list holds
    // two.
    EXPECT_EQ(mgr->GetSideUnits(1)->GetLength(), 9);
    EXPECT_EQ(mgr->FindFreeSlot(1, 0), 1);
    // Slot 6 is taken, so the search moves on to 7.
    EXPECT_EQ(mgr->FindFreeSlot(1, 6), 7);

    // Template search: slot + 1 into the one result list; id 0 leaves it untouched.
    auto* found = mgr->FindSlotsByTemplate(1, 9);
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->GetCount(), 2);
    EXPECT_EQ((*found)[0], 1);
    EXPECT_EQ((*found)[1], 5);
    EXPECT_EQ(mgr->FindSlotsByTemplate(1, 0), nullptr);
    EXPECT_EQ(found->GetCount(), 2);
    // The form search refills the same list, so the template result held in found is gone from
    // here on. A caller must read or copy a result before it searches again.
    auto* forms = mgr->FindSlotsByForm(1, 3);
    EXPECT_EQ(forms, found);
    EXPECT_EQ(forms->GetCount(), 1);

    // Taking 7 from a count of 2 stops at 0 and does not wrap.
    mgr->AdjustLivingCount(1, false, 7);
    EXPECT_EQ(mgr->GetLivingCount(1), 0);
    mgr->AdjustLivingMaxHp(1, false, 100);
    EXPECT_EQ(mgr->GetLivingMaxHp(1), 600u);
    EXPECT_THROW(mgr->AdjustLivingHp(-1, true, 1), System::IndexOutOfRangeException*);
}

TEST_F(BattleMgrTest, FreeSlotSearchWrapsAndAFullSideHasNone)
{
    // All nine slots are filled with living units, so the search has to end after one round
    // whatever slot it starts from.
    for (uint8_t slot = 0; slot < 9; ++slot)
        Place(UnitRecord(0, slot, static_cast<uint16_t>(slot + 1), 10, 10));
    EXPECT_EQ(mgr->FindFreeSlot(0, 0), BattleMgr::kNoSlot);
    EXPECT_EQ(mgr->FindFreeSlot(0, 5), BattleMgr::kNoSlot);
    // A unit at 0 HP makes its slot free again. From 5 the search goes 5 to 8, then 0 and 1, and
    // finds 2.
    mgr->GetFormationSlot(0, 2)->SetHp(0);
    EXPECT_EQ(mgr->FindFreeSlot(0, 5), 2);
    // The starting slot is itself a candidate.
    EXPECT_EQ(mgr->FindFreeSlot(0, 2), 2);
}

// The reset gives the unit serial 1 while its unit id is 3, so the lookup below can only succeed
// by serial.
TEST_F(BattleMgrTest, FlaggedAndSerialLookups)
{
    mgr->ResetBattle();
    BattleUnitState record = UnitRecord(0, 7, 3, 10, 10);
    record.flag1 = true;
    BattleManData* unit = mgr->GetFormationSlot(0, 7);
    unit->FillFromRecord(record, 0);
    EXPECT_EQ(mgr->FindFlaggedOwnUnit(), unit);
    EXPECT_EQ(mgr->FindUnitById(unit->GetSerial()), unit);
    EXPECT_EQ(mgr->FindUnitById(99), nullptr);
}

TEST_F(BattleMgrTest, FormationsFillTheGridWaveByWave)
{
    // Rows without units and null rows are refused, so they can't become a wave that places
    // nobody.
    mgr->AddFormation(true, BattleMgr::UnitRow::New(0));
    mgr->AddFormation(true, nullptr);
    EXPECT_EQ(mgr->GetFormations(true)->GetCount(), 0);

    mgr->ResetBattle();
    BattleMgr::UnitRow* own = BattleMgr::UnitRow::New(3);
    const uint8_t slots[] = {4, 0, 12}; // the last slot lies outside the grid: refused
    for (int32_t k = 0; k < 3; ++k)
    {
        // The fills run in row order, so the three units carry serials 1, 2 and 3.
        own->Data()[k] = Runtime::New<BattleManData>();
        own->Data()[k]->FillFromRecord(UnitRecord(0, slots[k], static_cast<uint16_t>(k + 1), 50, 0), 0);
    }
    mgr->AddFormation(false, own);
    // A second wave. Its nine entries are null, but its length is not 0, so it is queued.
    mgr->AddFormation(false, BattleMgr::UnitRow::New(9));
    Place(UnitRecord(0, 8, 99, 10, 10));
    // The battle window hears the placed units in formation order, not in slot order.
    static std::vector<uint16_t> s_Placed;
    s_Placed.clear();
    BattleMgr::SetUnitPlacedHook([](BattleManData* unit) { s_Placed.push_back(unit->GetUnitId()); });
    // Takes the first queued formation, clears the side and places the units by the slot each one
    // carries. The other wave stays queued, which is why one formation is left below.
    mgr->RebuildSide(0);
    BattleMgr::SetUnitPlacedHook(nullptr);
    // Unit 1 goes to slot 4 and is announced before unit 2 in slot 0. Unit 3, with slot 12, is
    // neither placed nor announced.
    EXPECT_EQ(s_Placed, (std::vector<uint16_t>{1, 2}));
    // The grid takes over the row's own unit objects, not copies of them.
    EXPECT_EQ(mgr->GetFormationSlot(0, 4), own->Data()[0]);
    EXPECT_EQ(mgr->GetFormationSlot(0, 0), own->Data()[1]);
    // Unit 99 stood in slot 8 before the rebuild; its cell is blank now.
    EXPECT_EQ(mgr->GetFormationSlot(0, 8)->GetUnitId(), 0);
    // The serials are kept by placing order, not by slot: index 0 is the unit in slot 4.
    EXPECT_EQ(mgr->GetOwnUnitSerial(0), 1);
    EXPECT_EQ(mgr->GetOwnUnitSerial(1), 2);
    EXPECT_EQ(mgr->GetFormations(false)->GetCount(), 1);
}

// One choice for side 1: its candidates and the state of the battle they are tested against.
struct TacticCase
{
    const char* name;
    // By position: a number of its own, the group, two conditions as kind and value, and the
    // tactic id it leads to. Group 5 is the one the wave entry names for side 1, and kind 0 sets
    // no condition.
    std::vector<TacticCandidate> candidates;
    uint8_t round;
    // The HP totals of side 1, against which kinds 3 and 4 compare as a percentage.
    uint32_t hp, maxHp;
    uint8_t otherLiving;
    // The tactic id side 1 ends with; 0 means that no candidate was accepted.
    uint32_t expected;
};

TEST_F(BattleMgrTest, SideTacticsTakeTheFirstAcceptedCandidate)
{
    // Both conditions must pass. In "last fails" round 3 meets value 3, but 90 percent is not
    // below 50. The limits are strict: 90 is above 89 but not below 90. Kind 9 lets the candidate
    // through to its second condition, and kind 2 with value 0 passes in round 0.
    const TacticCase cases[] = {
        // The last condition decides once the first has passed.
        {"last fails", {{1, 5, 1, 3, 4, 50, 30}}, 3, 90, 100, 1, 0},
        {"last passes", {{1, 5, 1, 3, 4, 95, 30}}, 3, 90, 100, 1, 30},
        {"first fails", {{1, 5, 1, 2, 0, 0, 30}}, 3, 90, 100, 1, 0},
        {"kind 9 passes", {{1, 5, 9, 0, 1, 7, 30}}, 3, 90, 100, 1, 0},
        {"kind 9 then a pass", {{1, 5, 9, 0, 0, 0, 30}}, 3, 90, 100, 1, 30},
        {"every second round", {{1, 5, 2, 2, 0, 0, 30}}, 4, 90, 100, 1, 30},
        {"round 0 for value 0", {{1, 5, 2, 0, 2, 0, 30}}, 0, 90, 100, 1, 30},
        {"hp above", {{1, 5, 3, 89, 3, 89, 30}}, 1, 90, 100, 1, 30},
        {"hp not below", {{1, 5, 4, 90, 4, 90, 30}}, 1, 90, 100, 1, 0},
        {"few others", {{1, 5, 5, 2, 5, 2, 30}}, 1, 90, 100, 1, 30},
        {"second candidate", {{1, 5, 1, 9, 0, 0, 30}, {2, 5, 0, 0, 0, 0, 40}}, 1, 90, 100, 1, 40},
    };
    for (const TacticCase& c : cases)
    {
        // A fresh manager and tables for every case.
        BattleMgr::ResetStatics();
        // An old manager would carry its tactic over: a case that expects 0 would read the 30 of
        // the case before.
        mgr = BattleMgr::Attach(NewObject("battle"));
        DataMgr::DestroyInstance();
        StoreTactics({1, 30, 40}, c.candidates);
        mgr->AddRoundEntry({5, 0, 0});
        // Waves are numbered from 1, so the count is the index of the last entry.
        mgr->SetRoundEntryIndex(static_cast<uint8_t>(mgr->GetRoundEntries()->GetCount()));
        mgr->SetRoundNumber(c.round);
        Place(UnitRecord(1, 0, 1, c.maxHp, c.maxHp));
        mgr->SumLivingMaxHp(1);
        // The sum puts the HP total at maxHp; taking off the difference, 100 - 90 = 10, leaves the
        // 90 the case asks for.
        mgr->AdjustLivingHp(1, false, c.maxHp - c.hp);
        mgr->CountLiving(0);
        // Side 0 has no units, so its count is 0 and the wanted number is simply added.
        mgr->AdjustLivingCount(0, true, c.otherLiving);
        // The candidates have to be loaded before the choice, and after the wave entry is set,
        // since its group selects them.
        mgr->LoadTacticCandidates();
        mgr->ChooseTactics();
        // Nothing accepted leaves the tactic as it was (the zero row here).
        EXPECT_EQ(mgr->GetTactic(true).id, c.expected) << c.name;
        // Side 0 has no candidates of group 201: tactic 1.
        EXPECT_EQ(mgr->GetTactic(false).id, 1u) << c.name;
    }
}

// Each of the two random conditions takes its own number from the page, so the position moves from
// 0 to 2. A shared draw would leave it at 1 and accept the candidate, as 30 passes against 50.
TEST_F(BattleMgrTest, ARandomConditionDrawsFromTheSeed)
{
    StoreRandomPages({{30, 80}});
    StoreTactics({1, 30}, {{1, 5, 6, 50, 6, 50, 30}});
    mgr->AddRoundEntry({5, 0, 0});
    mgr->SetRoundEntryIndex(1);
    PlayerDataMgr::get_Instance()->SetBattleSeed({1, 0, 1});
    mgr->LoadTacticCandidates();
    // Chooses for side 1 alone, so no draw of the other side can move the position.
    mgr->ChooseEnemyTactic();
    // 30 passes, 80 fails: the last decides.
    EXPECT_EQ(mgr->GetTactic(true).id, 0u);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetBattleSeed().position, 2);
}
TEST_F(BattleMgrTest, WaveTitlesFallBackToTheDefaultTexts)
{
    // Gives back "t" and the text id, so the expected strings show which id was asked for.
    EchoTextSource texts("t");
    TextUtil::SetTextSource(&texts);
    // Text ids of 0 make the title fall back to 21713 and the subtitle to 21714; the second entry
    // names its own.
    mgr->AddRoundEntry({0, 0, 0});
    mgr->AddRoundEntry({0, 31, 32});
    mgr->SetRoundEntryIndex(1);
    EXPECT_EQ(System::String::ToUtf8(mgr->GetWaveTitle()), "t21713");
    EXPECT_EQ(System::String::ToUtf8(mgr->GetWaveSubtitle()), "t21714");
    mgr->SetRoundEntryIndex(2);
    EXPECT_EQ(System::String::ToUtf8(mgr->GetWaveTitle()), "t31");
    EXPECT_EQ(System::String::ToUtf8(mgr->GetWaveSubtitle()), "t32");
    // The source is a local object, so the pointer to it has to be dropped before the test ends.
    TextUtil::SetTextSource(nullptr);
    // Waves are numbered from 1; outside 1..count the entry is all zero.
    EXPECT_EQ(mgr->GetRoundEntry(2).titleTextId, 31);
    EXPECT_EQ(mgr->GetCurrentRoundEntry().subtitleTextId, 32);
    for (int32_t n : {0, -1, 3})
        EXPECT_EQ(mgr->GetRoundEntry(n).subtitleTextId, 0) << n;
    // An index past the two entries gives the zero entry and does not throw.
    mgr->SetRoundEntryIndex(3);
    EXPECT_EQ(mgr->GetCurrentRoundEntry().titleTextId, 0);
}
} // namespace

namespace
{
TEST_F(BattleMgrTest, ANewBattlesFirstWaveChoosesItsTacticsAtRoundZero)
{
    // Side 1's candidate holds in round 0 only; the battle before ended in round 5.
    StoreTactics({1, 30}, {{1, 5, 2, 0, 2, 0, 30}});
    mgr->SetRoundNumber(5);
    // The reset must come before the new entry, because it empties the entries. It also sets the
    // round to 0; a round left at 5 would fail the candidate and leave side 1 on tactic 1.
    mgr->ResetBattle();
    mgr->AddRoundEntry({5, 0, 0});
    mgr->SetRoundEntryIndex(1);
    mgr->LoadWaveRecords();
    EXPECT_EQ(mgr->GetTactic(true).id, 30u);
}

TEST_F(BattleMgrTest, WaveRecordsStartFromTheDefaultTactic)
{
    // Side 1's only candidate fails in round 1 and leaves tactic 1; side 0's passes.
    StoreTactics({1, 11, 12}, {{1, 5, 1, 2, 0, 0, 12}, {2, 201, 0, 0, 0, 0, 11}});
    // Tactic 12 is set beforehand to show that LoadWaveRecords puts the default back first.
    // ChooseTactics alone would keep 12, as it leaves the tactic when nothing is accepted.
    mgr->SetTactic(true, DataMgr::get_Instance()->GetBattleTactic(12));
    mgr->AddRoundEntry({5, 0, 0});
    mgr->SetRoundEntryIndex(1);
    mgr->SetRoundNumber(1);
    // Side 0 draws its candidates from group 201, here the second one, which has no conditions and
    // gives tactic 11.
    mgr->LoadWaveRecords();
    EXPECT_EQ(mgr->GetTactic(true).id, 1u);
    EXPECT_EQ(mgr->GetTactic(false).id, 11u);
}
} // namespace

namespace
{
TEST_F(BattleMgrTest, WinAndWaveTitlesShowThePlayersTitleValue)
{
    EchoTextSource texts("t");
    TextUtil::SetTextSource(&texts);
    PlayerDataMgr::get_Instance()->SetBattleTitleValue(37);
    mgr->SetStageId(42);
    // The stage id has to come through this reset, so that the 0 found later is the work of
    // SetWinTitle.
    mgr->ResetBattle();
    ASSERT_EQ(mgr->GetStageIdCopy(), 42);
    mgr->SetWinTitle();
    // Text 21166, the value 37 and text 21004 joined without a gap; the wave title ends with 21006
    // instead.
    EXPECT_EQ(System::String::ToUtf8(mgr->GetTitleText()), "t2116637t21004");
    EXPECT_EQ(mgr->GetStageIdCopy(), 0);
    PlayerDataMgr::get_Instance()->SetBattleTitleValue(-5);
    mgr->SetWaveTitle();
    // A negative value is written with its sign, neither cut to 0 nor wrapped.
    EXPECT_EQ(System::String::ToUtf8(mgr->GetTitleText()), "t21166-5t21006");
    TextUtil::SetTextSource(nullptr);
}

TEST_F(BattleMgrTest, TheTimerCountsPlayTimeFromItsStart)
{
    mgr->AddElapsed(2.5f);
    mgr->AddElapsed(1.0f);
    EXPECT_FLOAT_EQ(mgr->GetElapsedSeconds(), 3.5f);
    const System::DateTime before = System::DateTime::GetNow();
    mgr->StartTimer();
    EXPECT_EQ(mgr->GetElapsedSeconds(), 0.0f);
    // Equal is allowed, since the clock may not have moved between the two readings.
    EXPECT_GE(mgr->GetStartTime().GetTicks(), before.GetTicks());
    EXPECT_FALSE(mgr->IsLoading());
    EXPECT_EQ(mgr->GetUnitsLoading(), 0);
    EXPECT_EQ(mgr->GetLoadProgress(), 0.0f);
}

// The presentation's view check: a unit whose view fails it is not alive, in every count.
TEST_F(BattleMgrTest, AnInstalledViewCheckDecidesWhoIsAlive)
{
    BattleManData* withView = Place(UnitRecord(0, 0, 11, 100, 100));
    Place(UnitRecord(0, 1, 12, 100, 100));
    // The second unit gets no view, so the check below fails it.
    withView->SetView(NewObject("view"));
    BattleManData::SetViewCheck([](System::Object* view) { return view != nullptr; });
    mgr->CountLiving(0);
    mgr->SumLivingMaxHp(0);
    // Taken while the check is still installed, because GetLivingUnits tests each unit when it is
    // called. The two totals are stored numbers and can be read later.
    const int32_t living = mgr->GetLivingUnits(0)->GetCount();
    BattleManData::SetViewCheck(nullptr);
    EXPECT_EQ(mgr->GetLivingCount(0), 1);
    EXPECT_EQ(mgr->GetLivingMaxHp(0), 100u);
    EXPECT_EQ(living, 1);
    // Removing the check does not change the stored count; a new CountLiving brings the second
    // unit back in.
    mgr->CountLiving(0);
    EXPECT_EQ(mgr->GetLivingCount(0), 2);
}

TEST_F(BattleMgrTest, TheBattleWindowIsWindowElevenOfItsClassOnly)
{
    RegisterBattleViewClasses();
    EXPECT_EQ(mgr->GetBattleWindow(), nullptr); // no UI manager
    UIMgr* ui = UIMgr::Attach(NewObject("ui"));
    NuvraEngine::GameObject* otherObject = NewObject("other");
    // A window of the base class sits under the battle window's id, so the id alone must not be
    // enough.
    ui->RegisterWindow(BattleWindow::kWindowId, Add<WindowBase>(otherObject));
    EXPECT_EQ(mgr->GetBattleWindow(), nullptr);
    // Asked twice on purpose: the first refusal must not leave the wrong window behind as the kept
    // one.
    EXPECT_EQ(mgr->GetBattleWindow(), nullptr);

    // The kept window answers while it lives; once it is gone window 11 is asked again.
    NuvraEngine::GameObject* keptObject = NewObject("kept");
    auto* kept = Add<BattleWindow>(keptObject);
    mgr->SetBattleWindow(kept);
    EXPECT_EQ(mgr->GetBattleWindow(), kept);
    // Once the kept window is destroyed the manager asks the UI again and meets the base class
    // window, hence null.
    NuvraEngine::Object::DestroyImmediate(keptObject);
    EXPECT_EQ(mgr->GetBattleWindow(), nullptr);

    // A new UI manager starts without the base class window registered above.
    UIMgr::ResetStatics();
    UIMgr* second = UIMgr::Attach(NewObject("ui2"));
    auto* window = Add<BattleWindow>(NewObject("battle window"));
    second->RegisterWindow(BattleWindow::kWindowId, window);
    EXPECT_EQ(mgr->GetBattleWindow(), window);
    UIMgr::ResetStatics();
}

TEST_F(BattleMgrTest, SlotPositionsAreTheGroundAnchorsPositions)
{
    // Without anchors the query throws, whereas playing an effect at a slot quietly does nothing.
    EXPECT_THROW(mgr->GetSlotPosition(0, 0), System::NullReferenceException*);
    NuvraEngine::GameObject* ground = NewObject("ground");
    // The anchor names count from 1 and the slots from 0: slot 2 of side 0 is SlotA3 at x = 3, and
    // slot 4 of side 1 is SlotB5 at z = 5.
    for (int32_t i = 1; i <= 9; ++i)
    {
        if (i == 9)
            continue; // no SlotA9
        const std::string own = "SlotA" + std::to_string(i);
        NewObject(own.c_str(), ground)->get_transform()->set_position({static_cast<float>(i), 0.0f, 0.0f});
        const std::string enemy = "SlotB" + std::to_string(i);
        NewObject(enemy.c_str(), ground)->get_transform()->set_position({0.0f, 0.0f, static_cast<float>(i)});
    }
    NewObject("SlotB9", ground);
    auto* anchors = Add<BattleSlotAnchors>(ground);
    // Runs after the children are made, since it collects the ones that exist at that moment.
    anchors->CollectAnchors();
    mgr->GetGroundEffects()->SetAnchors(anchors);

    EXPECT_EQ(mgr->GetSlotPosition(0, 2).x, 3.0f);
    EXPECT_EQ(mgr->GetSlotPosition(1, 4).z, 5.0f);
    // Slot 8 is a valid index whose anchor SlotA9 was left out, so this is a null reference; the
    // next two lie outside the grid and are index errors.
    EXPECT_THROW(mgr->GetSlotPosition(0, 8), System::NullReferenceException*);
    EXPECT_THROW(mgr->GetSlotPosition(2, 0), System::IndexOutOfRangeException*);
    EXPECT_THROW(mgr->GetSlotPosition(0, 9), System::IndexOutOfRangeException*);

    // Clearing a slot takes the anchor's first child only; an empty anchor and slot 9 are no-ops.
    NuvraEngine::GameObject* anchor = anchors->GetAnchor(1, 0);
    NewObject("model", anchor);
    NewObject("second", anchor);
    anchors->ClearSlot(1, 1);
    anchors->ClearSlot(0, 9);
    anchors->ClearSlot(1, 0);
    // The count is read after a frame, when the destroyed child has left its parent.
    Frame();
    ASSERT_EQ(anchor->get_transform()->get_childCount(), 1);
    EXPECT_EQ(System::String::ToUtf8(anchor->get_transform()->GetChild(0)->get_gameObject()->get_name()), "second");
}
std::vector<std::string> g_Played;

// Five calls must play nothing: no anchors yet, effect 0, a slot without an anchor, side 2 and
// slot 9. Only the last call may reach the player.
TEST_F(BattleMgrTest, AnEffectAtASlotPlaysAtItsAnchorMovedAndTurnedByTheOffsets)
{
    BattleMgr::SetEffectPlayer([](int32_t kind, uint16_t id, NuvraEngine::Vector3 p, NuvraEngine::Vector3 r) {
        char line[96];
        std::snprintf(line, sizeof line, "%d/%u at %.0f,%.0f,%.0f turned %.0f,%.0f,%.0f", kind, id, p.x, p.y, p.z, r.x,
                      r.y, r.z);
        g_Played.push_back(line);
    });
    g_Played.clear();
    mgr->PlayEffectAtSlot(1, 4, 2, 3001, {}, {}); // no anchors yet
    NuvraEngine::GameObject* ground = NewObject("ground");
    NuvraEngine::Transform* anchor = NewObject("SlotB5", ground)->get_transform();
    anchor->set_position({4.0f, 0.0f, 10.0f});
    // The quarter turn shows whether the position offset is turned along with the anchor; it is
    // not.
    anchor->set_eulerAngles({0.0f, 90.0f, 0.0f});
    auto* anchors = Add<BattleSlotAnchors>(ground);
    anchors->CollectAnchors();
    mgr->GetGroundEffects()->SetAnchors(anchors);

    mgr->PlayEffectAtSlot(1, 4, 2, 0, {}, {});    // effect 0
    mgr->PlayEffectAtSlot(1, 3, 2, 3001, {}, {}); // a slot without its anchor
    mgr->PlayEffectAtSlot(2, 4, 2, 3001, {}, {}); // sides and slots outside the grid
    mgr->PlayEffectAtSlot(1, 9, 2, 3001, {}, {});
    // The offsets are added axis by axis: 4 + 1 = 5, 0 + 2 = 2 and 10 - 3 = 7 for the place, 90 +
    // 45 = 135 for the turn.
    mgr->PlayEffectAtSlot(1, 4, 2, 3001, {1.0f, 2.0f, -3.0f}, {0.0f, 45.0f, 0.0f});
    BattleMgr::SetEffectPlayer(nullptr);
    EXPECT_EQ(g_Played, (std::vector<std::string>{"2/3001 at 5,2,7 turned 0,135,0"}));
}

// The loaders' maker hands back the object the test gave as the request.
NuvraEngine::GameObject* RequestedObject(PooledLoad* load)
{
    // The cast is unchecked, so a load of this kind must be given a game object as its request.
    return static_cast<NuvraEngine::GameObject*>(load->GetRequest());
}

TEST_F(BattleMgrTest, TheLoadersAnswerThroughTheManagersCallbacksEachFrame)
{
    // This kind gets a maker. kKind + 1 has none, so its loads finish without an object.
    constexpr int32_t kKind = 4;
    NuvraEngine::GameObject* model = NewObject("model");
    NuvraEngine::GameObject* effect = NewObject("effect");
    ASSERT_NE(mgr->GetModelLoader(), mgr->GetEffectLoader());
    // Each loader is kept once made; a new one per call would lose the loads waiting in it.
    EXPECT_EQ(mgr->GetModelLoader(), mgr->GetModelLoader());
    PooledModelLoader::SetMaker(kKind, &RequestedObject);
    const NuvraEngine::Quaternion still{0, 0, 0, 1};
    // Matches the two model loads below; each takes one off when it finishes.
    mgr->SetUnitsLoading(2);
    mgr->GetModelLoader()->Load(kKind, model, mgr->GetFormationSlot(0, 0), true, {}, still);
    mgr->GetModelLoader()->Load(kKind + 1, nullptr, mgr->GetFormationSlot(0, 1), true, {}, still);
    mgr->GetEffectLoader()->Load(kKind, effect, nullptr, true, {}, still);
    mgr->GetEffectLoader()->Load(kKind + 1, nullptr, nullptr, true, {}, still);

    // A single update drives both loaders and finishes all four loads.
    mgr->Update();
    // The maker is kept by the class, not the loader, so it is taken out again for later tests.
    PooledModelLoader::SetMaker(kKind, nullptr);
    // Both unit loads count down, the one that made nothing too; no model is kept yet.
    EXPECT_EQ(mgr->GetUnitsLoading(), 0);
    EXPECT_EQ(mgr->GetModelLoader()->GetPendingCount(), 0);
    // The effect that was made is kept as a round object; the effect load that made nothing adds
    // no entry.
    ASSERT_EQ(mgr->GetRoundObjects()->GetCount(), 1);
    EXPECT_EQ(mgr->GetRoundObjects()->Get(0), effect);
    Frame();
    // The model is destroyed by the next frame because no unit keeps it, while the effect lives on
    // in the round objects.
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(model));
    EXPECT_TRUE(NuvraEngine::Object::op_Implicit(effect));
}
} // namespace

