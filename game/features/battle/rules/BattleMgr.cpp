/*
 * Holds the battle grid, one flat array of units for both sides, and the figures kept beside it:
 * living count, living HP and living maximum HP per side. The constructor puts an empty unit in
 * each cell, and later code relies on that by calling methods on cells without a null check.
 * Formations queue up per side and RebuildSide takes the oldest one into the grid; CountLiving and
 * SumLivingMaxHp then set the totals, which the Adjust methods move as units change. Tactic
 * selection reads those totals and the round number. Loaded models and effects come back through
 * two pooled loaders that Update steps.
 */
#include "game/features/battle/rules/BattleMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/PooledModelLoader.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleRandom.h"
#include "game/features/battle/rules/BattleSlotAnchors.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "game/features/battle/rules/RoundCommandList.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <cstring>

BattleMgr::BattleMgr()
{
    roundCommands = Runtime::New<System::Collections::Generic::Dictionary<uint8_t, RoundCommandList*>>();
    roundValues = Runtime::New<List<int32_t>>();
    roundEntries = Runtime::New<List<BattleRoundEntry>>();
    enemyFormations = Runtime::New<List<UnitRow*>>();
    ownFormations = Runtime::New<List<UnitRow*>>();
    enemyTactics = Runtime::New<List<TacticSwitchRow>>();
    ownTactics = Runtime::New<List<TacticSwitchRow>>();
    roundObjects = Runtime::New<List<NuvraEngine::GameObject*>>();
    roundObjectTags = Runtime::New<List<int32_t>>();
    actedUnits = Runtime::New<List<BattleManData*>>();
    unitsToAct = Runtime::New<List<BattleManData*>>();
    // The sides lie one after the other, so with nine slots a side, slot 4 of side 1 is element
    // 13.
    slots = UnitRow::New(kSideCount * kSlotCount);
    for (int32_t side = 0; side < kSideCount; ++side)
        sideRows[side] = UnitRow::New(kSlotCount);
    for (List<BattleManData*>*& targets : actionTargets)
        targets = Runtime::New<List<BattleManData*>>();
    waveRecordA.Init(0);
    waveRecordB.Init(0);
    logText = System::String::GetEmpty();
    titleText = System::String::GetEmpty();
    opponentName = System::String::GetEmpty();
    groundEffects = Runtime::New<BattleGroundEffects>();
    // Needs slots to exist already, because the fill writes through Cell.
    FillSideWithEmptyUnits(0);
    FillSideWithEmptyUnits(1);
}

void BattleMgr::CheckSide(int32_t side)
{
    if (side < 0 || side >= kSideCount)
        Runtime::ThrowIndexOutOfRange("battle side out of range");
}

// Returns a reference so that callers can put another unit into the cell. Just the side is checked
// here; the slot must be in range already, since slot 9 of side 0 would land on slot 0 of side 1.
BattleManData*& BattleMgr::Cell(int32_t side, int32_t slot) const
{
    CheckSide(side);
    return slots->Data()[side * kSlotCount + slot];
}

// Prepares the counters, queues and flags for a new battle. Formations and round entries are
// emptied, so they have to be added after this call. The cells and the side totals are left as
// they are; RebuildSide, CountLiving and SumLivingMaxHp deal with those.
void BattleMgr::ResetBattle()
{
    auxFlag = false;
    resultSent = false;
    stageIdCopy = stageId;
    battleResult = 0;
    resultState = 0;
    // Serials start at 1 because a reset unit carries serial 0.
    nextUnitSerial = 1;
    for (int32_t& serial : ownUnitSerials)
        serial = 0;
    // Nothing of an earlier battle that never reached its clean-up is reported or placed again.
    roundCommands->Clear();
    ownFormations->Clear();
    enemyFormations->Clear();
    roundEntries->Clear();
    BattleRandom::ClearTableError();
    // The turn controller's round as the tactic conditions read it: the first wave's tactics are
    // chosen against round 0, not the last round of the battle before.
    roundNumber = 0;
    // The hooks run after the fields above are reset, so they see the new battle's values. The log
    // text is emptied after them, so text a hook puts there does not stay.
    for (ResetHook hook : s_ResetHooks)
        if (hook != nullptr)
            hook();
    logText = System::String::GetEmpty();
}

// Entries fill from the front, so meeting a null one means the hook is not registered yet.
// Registering the same hook again changes nothing, and a full table throws.
void BattleMgr::AddResetHook(ResetHook hook)
{
    for (ResetHook& slot : s_ResetHooks)
    {
        if (slot == hook)
            return;
        if (slot == nullptr)
        {
            slot = hook;
            return;
        }
    }
    Runtime::ThrowInvalidOperation("too many battle reset hooks");
}

// Gives the side new placeholder units. Their zero record means unit id 0 and HP 0, so they count
// as not alive; it also means they report side 0 and slot 0 whatever cell they are in.
void BattleMgr::FillSideWithEmptyUnits(int32_t side)
{
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
    {
        BattleManData* unit = Runtime::New<BattleManData>();
        unit->ClearUnit();
        Cell(side, slot) = unit;
    }
}

void BattleMgr::SwapSlots(int32_t side, int32_t a, int32_t b)
{
    if (a == b)
        return;
    if (!IsSlotIndex(a) || !IsSlotIndex(b))
        Runtime::ThrowIndexOutOfRange("battle slot out of range");
    // These are references to the cells, not copies of the pointers. After swapping slots 2 and 5,
    // first names the unit that came from 5 and now stands in cell 2, so it is given slot 2.
    // Without the two SetSlot calls the records would disagree with the grid.
    BattleManData*& first = Cell(side, a);
    BattleManData*& second = Cell(side, b);
    std::swap(first, second);
    first->SetSlot(static_cast<uint8_t>(a));
    second->SetSlot(static_cast<uint8_t>(b));
}

void BattleMgr::SetDefaultOwnRange()
{
    ownUnitFirst = 0;
    ownUnitLast = 1;
}

// Recounts from the cells instead of adjusting. IsAlive includes the installed view check, so a
// unit whose view does not pass it yet is left out.
void BattleMgr::CountLiving(int32_t side)
{
    uint8_t count = 0;
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        count = static_cast<uint8_t>(count + (Cell(side, slot)->IsAlive() ? 1 : 0));
    livingCount[side] = count;
}

// Sets both totals to the sum of the maxima: living units with maxima 500 and 300 give 800 for
// each. Call it before damage or healing moves the living HP, as a later call overwrites those
// changes.
void BattleMgr::SumLivingMaxHp(int32_t side)
{
    uint32_t sum = 0;
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
    {
        const BattleManData* unit = Cell(side, slot);
        if (unit->IsAlive())
            sum += unit->GetMaxHp();
    }
    livingMaxHp[side] = sum;
    livingHp[side] = sum;
}

// Empties the side, then places the oldest queued formation; with none queued the side stays
// empty. The queued units must be other objects than those in the cells, because the reset at the
// top would zero their records and they would then be skipped. Cells the formation does not fill
// keep their reset unit, so no cell becomes null. The living totals are not recounted here.
void BattleMgr::RebuildSide(int32_t side)
{
    CheckSide(side);
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        Cell(side, slot)->ResetUnit();
    List<UnitRow*>* formations = side == 1 ? enemyFormations : ownFormations;
    if (formations->GetCount() == 0)
        return;
    UnitRow* formation = (*formations)[0];
    for (int32_t k = 0; k < formation->GetLength(); ++k)
    {
        BattleManData* unit = formation->Data()[k];
        if (unit == nullptr || unit->GetUnitId() == 0)
            continue;
        // Slots come from records: one outside the grid is refused.
        if (!IsSlotIndex(unit->GetSlot()))
            continue;
        // Indexed by the place in the formation, not by the slot: a unit at k = 2 standing in slot
        // 7 goes to entry 2. Places from 6 on are not recorded.
        if (side == 0 && k < 6)
            ownUnitSerials[k] = unit->GetSerial();
        // When two units name the same slot, the later one in the formation takes the cell. The
        // hook below runs once the unit is in the grid.
        Cell(side, unit->GetSlot()) = unit;
        if (side == 0 && s_UnitPlaced != nullptr)
            s_UnitPlaced(unit);
    }
    // Taken off the queue so that the next call places the following formation.
    formations->RemoveAt(0);
}

BattleManData* BattleMgr::GetFormationSlot(int32_t side, int32_t slot) const
{
    // The unsigned comparison also catches negative slots: -1 becomes 4294967295. Such a slot
    // gives null, while a bad side with a valid slot throws.
    if (static_cast<uint32_t>(slot) > 8)
        return nullptr;
    return Cell(side, slot);
}

// Searches side 0 first, then side 1. Pass a nonzero serial: 0 matches the first empty cell's unit
// rather than giving null.
BattleManData* BattleMgr::FindUnitById(int32_t serial) const
{
    for (int32_t i = 0; i < kSideCount * kSlotCount; ++i)
    {
        BattleManData* unit = slots->Data()[i];
        if (unit->GetSerial() == serial)
            return unit;
    }
    return nullptr;
}

// Looks at the record flag alone, so a dead unit with the flag is still returned.
BattleManData* BattleMgr::FindFlaggedOwnUnit() const
{
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
    {
        BattleManData* unit = Cell(0, slot);
        if (unit->IsFlagged())
            return unit;
    }
    return nullptr;
}

// Makes a new array at each call, so the caller can keep it while the grid changes.
BattleMgr::UnitRow* BattleMgr::GetSideUnits(int32_t side) const
{
    CheckSide(side);
    UnitRow* row = UnitRow::New(kSlotCount);
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        row->Data()[slot] = Cell(side, slot);
    return row;
}

// Fills the side's one reusable array to avoid an allocation. The next call for the same side
// overwrites the result, so use GetSideUnits for a row that must last.
BattleMgr::UnitRow* BattleMgr::ReadSideRow(int32_t side)
{
    CheckSide(side);
    UnitRow* row = sideRows[side];
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        row->Data()[slot] = Cell(side, slot);
    return row;
}

BattleMgr::List<BattleManData*>* BattleMgr::GetLivingUnits(int32_t side) const
{
    CheckSide(side);
    auto* living = Runtime::New<List<BattleManData*>>();
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
    {
        BattleManData* unit = Cell(side, slot);
        if (unit->IsAlive())
            living->Add(unit);
    }
    return living;
}

// Searches from first to the last slot, then wraps to the slots before it: first = 6 tries 6, 7, 8
// and then 0 to 5. A slot whose unit is dead counts as free. A negative first acts as 0, and
// kNoSlot means that the side is full.
uint8_t BattleMgr::FindFreeSlot(int32_t side, int32_t first) const
{
    CheckSide(side);
    const int32_t start = first < 0 ? 0 : first;
    for (int32_t slot = start; slot < kSlotCount; ++slot)
        if (!Cell(side, slot)->IsAlive())
            return static_cast<uint8_t>(slot);
    if (first == 0)
        return kNoSlot;
    for (int32_t slot = 0; slot < start && slot < kSlotCount; ++slot)
        if (!Cell(side, slot)->IsAlive())
            return static_cast<uint8_t>(slot);
    return kNoSlot;
}

// The total is unsigned and has no floor, so an amount taken off must not exceed it, or it wraps
// to a huge value. TakeDamage keeps to this by taking at most the unit's current HP.
void BattleMgr::AdjustLivingHp(int32_t side, bool add, uint32_t amount)
{
    CheckSide(side);
    livingHp[side] = add ? livingHp[side] + amount : livingHp[side] - amount;
}

void BattleMgr::AdjustLivingMaxHp(int32_t side, bool add, uint32_t amount)
{
    CheckSide(side);
    livingMaxHp[side] = add ? livingMaxHp[side] + amount : livingMaxHp[side] - amount;
}

void BattleMgr::AdjustLivingCount(int32_t side, bool add, uint8_t amount)
{
    CheckSide(side);
    // Unlike the HP totals, the count stops at 0: taking 3 from 2 leaves 0.
    if (add)
        livingCount[side] = static_cast<uint8_t>(livingCount[side] + amount);
    else
        livingCount[side] = amount >= livingCount[side] ? 0 : static_cast<uint8_t>(livingCount[side] - amount);
}

// Gives slot numbers counted from 1, so matches in slots 0 and 4 give 1 and 5; dead units are
// included. Id 0 is refused with null because the empty cells would match it, while an id without
// a match gives an empty list. The list is the shared roundValues, so the next search overwrites
// it.
BattleMgr::List<int32_t>* BattleMgr::FindSlots(int32_t side, uint16_t id, bool byTemplate)
{
    if (id == 0)
        return nullptr;
    CheckSide(side);
    roundValues->Clear();
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
    {
        const BattleManData* unit = Cell(side, slot);
        if ((byTemplate ? unit->GetTemplateId() : unit->GetFormId()) == id)
            roundValues->Add(slot + 1);
    }
    return roundValues;
}

BattleMgr::List<int32_t>* BattleMgr::FindSlotsByTemplate(int32_t side, uint16_t templateId)
{
    return FindSlots(side, templateId, true);
}

BattleMgr::List<int32_t>* BattleMgr::FindSlotsByForm(int32_t side, uint16_t formId)
{
    return FindSlots(side, formId, false);
}

// Queues the array itself, not a copy, so changes made to it before RebuildSide places it take
// effect.
void BattleMgr::AddFormation(bool enemySide, UnitRow* units)
{
    if (units == nullptr || units->GetLength() == 0)
        return;
    (enemySide ? enemyFormations : ownFormations)->Add(units);
}

void BattleMgr::AddRoundEntry(const BattleRoundEntry& entry)
{
    if (roundEntries == nullptr)
        roundEntries = Runtime::New<List<BattleRoundEntry>>();
    roundEntries->Add(entry);
}

uint8_t BattleMgr::GetLivingCount(int32_t side) const
{
    CheckSide(side);
    return livingCount[side];
}

uint32_t BattleMgr::GetLivingHp(int32_t side) const
{
    CheckSide(side);
    return livingHp[side];
}

uint32_t BattleMgr::GetLivingMaxHp(int32_t side) const
{
    CheckSide(side);
    return livingMaxHp[side];
}

// Entries are numbered from 1 in the order they were added. A number outside the list, 0 included,
// gives an empty entry instead of throwing.
BattleRoundEntry BattleMgr::GetRoundEntry(int32_t n) const
{
    const int32_t index = n - 1;
    if (roundEntries == nullptr || index < 0 || index >= roundEntries->GetCount())
        return BattleRoundEntry{};
    return (*roundEntries)[index];
}

System::String* BattleMgr::GetWaveTitle() const
{
    const int32_t id = GetCurrentRoundEntry().titleTextId;
    // A zero text id in the entry selects the general text instead.
    return TextUtil::GetText(id != 0 ? static_cast<uint32_t>(id) : 21713u);
}

System::String* BattleMgr::GetWaveSubtitle() const
{
    const int32_t id = GetCurrentRoundEntry().subtitleTextId;
    return TextUtil::GetText(id != 0 ? static_cast<uint32_t>(id) : 21714u);
}

// The enemy's candidates depend on the current round entry, so they have to be loaded again when
// the wave changes; the own side's come from a fixed group.
void BattleMgr::LoadTacticCandidates()
{
    const DataMgr* data = DataMgr::get_Instance();
    enemyTactics = data->GetTacticSwitchGroup(GetCurrentRoundEntry().tacticGroupId);
    ownTactics = data->GetTacticSwitchGroup(kOwnTacticGroup);
}

void BattleMgr::LoadWaveRecords()
{
    LoadTacticCandidates();
    const DataMgr* data = DataMgr::get_Instance();
    // Both rows get tactic 1 before the choice, because SelectTactic leaves its row untouched when
    // there are candidates but none is accepted. Otherwise the previous wave's tactic would stay
    // in force.
    waveRecordA = data->GetBattleTactic(1);
    waveRecordB = data->GetBattleTactic(1);
    ChooseTactics();
}

// Conditions of kind 6 draw random numbers, so swapping these two calls would change which side
// gets which draw.
void BattleMgr::ChooseTactics()
{
    ChooseEnemyTactic();
    ChooseOwnTactic();
}

void BattleMgr::ChooseEnemyTactic() { SelectTactic(1, enemyTactics, waveRecordA); }

void BattleMgr::ChooseOwnTactic() { SelectTactic(0, ownTactics, waveRecordB); }

bool BattleMgr::ConditionPasses(int32_t side, const TacticConditionEntry& condition) const
{
    const int32_t value = condition.parameter;
    switch (condition.kind)
    {
    case 1: return roundNumber == value;
    // With value 3 this passes in rounds 0, 3, 6 and so on. Value 0 is handled apart because the
    // remainder by zero is undefined.
    case 2: return value != 0 ? roundNumber % value == 0 : roundNumber == 0;
    case 3:
    case 4:
    {
        // The side's own living HP in percent of its living maximum. Both comparisons are strict:
        // 300 of 400 is 75, which passes neither kind 3 nor kind 4 with value 75. When both totals
        // are 0 the ratio is NaN and both kinds fail.
        const float ratio = static_cast<float>(livingHp[side]) / static_cast<float>(livingMaxHp[side]) * 100.0f;
        return condition.kind == 3 ? ratio > static_cast<float>(value) : ratio < static_cast<float>(value);
    }
    // Counts the opposing side's living units, not the side's own.
    case 5: return livingCount[side == 0 ? 1 : 0] < value;
    case 6: return BattleRandom::Next(100) < value;
    // An unknown kind passes, so it does not block a candidate.
    default: return true;
    }
}

// Candidates are tried in list order and the first accepted one wins, so their order is their
// priority. A candidate without conditions is skipped, not accepted. A null or empty list selects
// tactic 1.
void BattleMgr::SelectTactic(int32_t side, List<TacticSwitchRow>* candidates, BattleTacticRow& tactic)
{
    const DataMgr* data = DataMgr::get_Instance();
    if (candidates == nullptr || candidates->GetCount() == 0)
    {
        tactic = data->GetBattleTactic(1);
        return;
    }
    for (int32_t c = 0; c < candidates->GetCount(); ++c)
    {
        const TacticSwitchRow candidate = (*candidates)[c];
        if (candidate.conditions == nullptr || candidate.conditions->GetLength() == 0)
            continue;
        // The first condition must pass; after it the last one evaluated decides.
        bool accepted = false;
        for (int32_t i = 0; i < candidate.conditions->GetLength(); ++i)
        {
            // Each result replaces the one before: pass, fail, pass accepts the candidate, while
            // pass, pass, fail refuses it. The later conditions are all evaluated, so a kind 6
            // condition among them uses up a draw even when its result is replaced.
            accepted = ConditionPasses(side, candidate.conditions->Data()[i]);
            if (i == 0 && !accepted)
                break;
        }
        if (accepted)
        {
            tactic = data->GetBattleTactic(candidate.tacticId);
            return;
        }
    }
}

// Records the request and does not touch the grid. The ids are copied so that the caller may reuse
// its array; null stays null and an empty array gives an empty copy.
void BattleMgr::StartBattle(uint64_t key64, uint16_t key16, uint8_t flagA, uint8_t flagB, int16_t count,
                            System::ArrayOf<int32_t>* ids)
{
    System::ArrayOf<int32_t>* copy = nullptr;
    if (ids != nullptr)
    {
        copy = System::ArrayOf<int32_t>::New(ids->GetLength());
        if (ids->GetLength() > 0)
            std::memcpy(copy->Data(), ids->Data(), sizeof(int32_t) * static_cast<size_t>(ids->GetLength()));
    }
    lastStart = StartRequest{key64, key16, flagA, flagB, count, copy};
    // Rises even for a request with the same values, which tells two equal requests apart.
    ++startCount;
}

// Joins the lead text, the player's title value and the closing text. It also zeroes stageIdCopy,
// which keeps 0 until ResetBattle copies stageId into it again.
void BattleMgr::SetTitle(uint32_t closingText)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    System::String* value = System::Number::ToString(player->GetBattleTitleValue());
    titleText = System::String::Concat(System::String::Concat(TextUtil::GetText(kTitleLeadText), value),
                                       TextUtil::GetText(closingText));
    stageIdCopy = 0;
}

void BattleMgr::SetWinTitle() { SetTitle(kWinTitleText); }

void BattleMgr::SetWaveTitle() { SetTitle(kWaveTitleText); }

void BattleMgr::StartTimer()
{
    startTime = System::DateTime::GetNow();
    elapsedSeconds = 0.0f;
}

// Looks the window up again once the cached one no longer passes the object test. A window of
// another class under the same id counts as none, as does any window while no class is installed.
// A null result is cached too, but it fails the test, so the next call searches again.
WindowBase* BattleMgr::GetBattleWindow()
{
    if (NuvraEngine::Object::op_Implicit(battleWindow))
        return battleWindow;
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    WindowBase* window = ui == nullptr ? nullptr : ui->GetWindow(kBattleWindowId);
    if (s_BattleWindowClass == nullptr || !Runtime::IsInstanceOf(window, s_BattleWindowClass))
        window = nullptr;
    battleWindow = window;
    return window;
}

// Needs a ground whose anchors are in place and throws without them, whereas OnModelLoaded puts up
// with a missing anchor.
NuvraEngine::Vector3 BattleMgr::GetSlotPosition(int32_t side, int32_t slot) const
{
    BattleSlotAnchors* anchors = groundEffects->GetAnchors();
    if (!NuvraEngine::Object::op_Implicit(anchors))
        Runtime::ThrowNullReference("the battle ground has no slot anchors");
    NuvraEngine::GameObject* anchor = anchors->GetAnchor(side, slot);
    if (!NuvraEngine::Object::op_Implicit(anchor))
        Runtime::ThrowNullReference("the battle slot has no anchor");
    return anchor->get_transform()->get_position();
}

// Turns viewport coordinates, 0 to 1 across the screen, into canvas units with the origin at the
// screen centre. With width 1000, half width 500 and scale 1, v.x = 0.75 gives 250. Depth is
// dropped, and without a main camera the result is the origin.
NuvraEngine::Vector3 BattleMgr::WorldPointToCanvas(NuvraEngine::Vector3 position)
{
    NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
    if (!NuvraEngine::Object::op_Implicit(camera))
        return NuvraEngine::Vector3{0.0f, 0.0f, 0.0f};
    const NuvraEngine::Vector3 v = camera->WorldToViewportPoint(position);
    const DataMgr* data = DataMgr::get_Instance();
    const float scale = data->GetUiScale();
    return NuvraEngine::Vector3{(v.x * data->GetScreenWidth() - data->GetHalfScreenWidth()) * scale,
                                (v.y * data->GetScreenHeight() - data->GetHalfScreenHeight()) * scale, 0.0f};
}

NuvraEngine::Vector3 BattleMgr::WorldToCanvas(NuvraEngine::Transform* transform)
{
    if (!NuvraEngine::Object::op_Implicit(transform))
        return NuvraEngine::Vector3{0.0f, 0.0f, 0.0f};
    return WorldPointToCanvas(transform->get_position());
}

NuvraEngine::Vector3 BattleMgr::SlotToCanvas(int32_t side, int32_t slot) const
{
    return WorldPointToCanvas(GetSlotPosition(side, slot));
}

// Made on first use, with this manager as the delegate's target. Update goes through the getter as
// well, so it does not depend on Awake having run.
PooledModelLoader* BattleMgr::GetModelLoader()
{
    if (modelLoader == nullptr)
        modelLoader = Runtime::New<PooledModelLoader>(static_cast<PooledLoadCallback*>(
            System::Delegate::Of<&BattleMgr::OnModelLoaded>(Runtime::ClassOf<PooledLoadCallback>(), this)));
    return modelLoader;
}

PooledModelLoader* BattleMgr::GetEffectLoader()
{
    if (effectLoader == nullptr)
        effectLoader = Runtime::New<PooledModelLoader>(static_cast<PooledLoadCallback*>(
            System::Delegate::Of<&BattleMgr::OnEffectLoaded>(Runtime::ClassOf<PooledLoadCallback>(), this)));
    return effectLoader;
}

void BattleMgr::Awake()
{
    GetModelLoader();
    GetEffectLoader();
    // Keeps the manager's object through scene changes, and with it the grid and the loaders.
    NuvraEngine::Object::DontDestroyOnLoad(get_CachedGameObject());
}

void BattleMgr::Update()
{
    GetModelLoader()->Step();
    GetEffectLoader()->Step();
}

BattleMgr::ModelHooks BattleMgr::s_ModelHooks{nullptr, nullptr};

void BattleMgr::OnModelLoaded(PooledLoad* load)
{
    // Counted down before any return, so that a failed load is also taken off; otherwise the
    // number would stay above 0 after a failure.
    --unitsLoading;
    NuvraEngine::GameObject* model = load != nullptr ? load->GetObject() : nullptr;
    if (model == nullptr)
        return;
    auto* unit = Runtime::As<BattleManData>(load->GetOwner());
    // The unit may have been reset while its model was loading, which shows as unit id 0. The hook
    // comes last in the test, so it is called just for a unit that is still in use, and its false
    // refuses the model. A model nobody takes is destroyed here, as no unit would hold it.
    if (unit == nullptr || unit->GetUnitId() == 0 || s_ModelHooks.attach == nullptr || !s_ModelHooks.attach(unit, model, load))
    {
        NuvraEngine::Object::Destroy(model);
        return;
    }
    model->SetActive(true);
    model->set_name(System::Number::ToString(unit->GetSerial()));
    BattleSlotAnchors* anchors = groundEffects->GetAnchors();
    NuvraEngine::GameObject* anchor = NuvraEngine::Object::op_Implicit(anchors) ? anchors->GetAnchor(unit->GetSide(), unit->GetSlot()) : nullptr;
    // Without an anchor the model stays active and attached to its unit, but is not placed.
    if (!NuvraEngine::Object::op_Implicit(anchor))
        return;
    NuvraEngine::Transform* transform = model->get_transform();
    // False keeps the model's local values instead of its world place. The lines below then set it
    // at unitModelOffset from the anchor, without a rotation of its own.
    transform->SetParent(anchor->get_transform(), false);
    transform->set_localPosition(unitModelOffset);
    transform->set_localRotation(NuvraEngine::Quaternion{0.0f, 0.0f, 0.0f, 1.0f});
}

void BattleMgr::OnEffectLoaded(PooledLoad* load)
{
    if (load == nullptr || load->GetObject() == nullptr)
        return;
    // The two lists run in parallel: the tag at an index belongs to the object at the same index,
    // so add and remove in both together.
    roundObjects->Add(load->GetObject());
    roundObjectTags->Add(static_cast<int32_t>(load->GetValueA()));
}

// The strings are the names the members are registered under and do not follow a rename of the C++
// member.
void BattleMgr::RegisterClass(Runtime::ClassBuilder<BattleMgr>& builder)
{
    builder.Field("roundObjects", &BattleMgr::roundObjects);
    builder.Field("roundObjectTags", &BattleMgr::roundObjectTags);
    builder.Field("modelLoader", &BattleMgr::modelLoader);
    builder.Field("effectLoader", &BattleMgr::effectLoader);
    builder.Field("startRoutine", &BattleMgr::startRoutine);
    builder.Field("startSequence", &BattleMgr::startSequence);
    builder.Method<&BattleMgr::Awake>("Awake");
    builder.Method<&BattleMgr::Update>("Update");
    builder.Field("inBattle", &BattleMgr::inBattle);
    builder.Field("busy", &BattleMgr::busy);
    builder.Field("sideByte", &BattleMgr::sideByte);
    builder.Field("phase", &BattleMgr::phase);
    builder.Field("roundCounter", &BattleMgr::roundCounter);
    builder.Field("startCount", &BattleMgr::startCount);
}
