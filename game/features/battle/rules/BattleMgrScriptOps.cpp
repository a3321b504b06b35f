/*
 * Keeps battle-script requests as flat groups of integers in one shared list, and carries out
 * other script operations directly on the battle grid. The recording methods append to that list
 * through one helper, and the count and index readers turn it back into calls in the order they
 * were made. Summoning takes a prepared model out of two parallel lists, fills a grid cell and
 * raises the side's living HP totals; removal lowers those totals and clears the cell. Skills,
 * statuses and effects act on a given side and slot.
 */
#include "game/features/battle/rules/BattleMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/DataMgr.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleRandom.h"
#include "game/features/battle/rules/BattleSlotAnchors.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleRules.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Size of one recorded call in the flat list. The helper below must append exactly this many
// values, or every later call is read from the wrong offset.
constexpr int32_t kCallValues = 6;

// Takes the list pointer by reference so that the list made on the first call is stored in the
// caller's member. The order of the values is the layout GetScriptCall reads back.
void KeepCall(BattleMgr::List<int32_t>*& calls, const BattleMgr::ScriptCall& call)
{
    if (calls == nullptr)
        calls = Runtime::New<BattleMgr::List<int32_t>>();
    for (int32_t value : {static_cast<int32_t>(call.op), call.secondSide ? 1 : 0, call.a, call.b, call.c, call.d})
        calls->Add(value);
}
} // namespace

// Only records the request; no grid cell changes here.
void BattleMgr::PlaceUnit(bool secondSide, uint16_t unitId, uint8_t slot, uint8_t value, int32_t extra)
{
    KeepCall(scriptCalls, {kPlaceUnit, secondSide, unitId, slot, value, extra});
}

// Has no side of its own, so the side flag is stored as false merely to fill its place.
void BattleMgr::ApplyUnitPair(uint16_t first, uint16_t second)
{
    KeepCall(scriptCalls, {kUnitPair, false, first, second, 0, 0});
}

// Returns true when the pair is new or its value changed, false when the same value is already
// held. The call is recorded in both cases.
bool BattleMgr::ApplySlotPair(bool secondSide, uint16_t key, uint8_t value)
{
    KeepCall(scriptCalls, {kSlotPair, secondSide, key, value, 0, 0});
    if (slotPairs == nullptr)
        slotPairs = Runtime::New<System::Collections::Generic::Dictionary<int32_t, uint8_t>>();
    // The key is 16 bits wide, so bit 16 is free to carry the side: key 5 gives 5 for the first
    // side and 65541 for the second, and the two never collide.
    const int32_t slotKey = (secondSide ? 0x10000 : 0) | key;
    uint8_t held = 0;
    if (slotPairs->TryGetValue(slotKey, held) && held == value)
        return false;
    slotPairs->Set(slotKey, value);
    return true;
}

// Arguments shift by one field when recorded: mode is read back as a, a as b and b as c.
void BattleMgr::SetMode(int32_t mode, int32_t a, int32_t b)
{
    KeepCall(scriptCalls, {kSetMode, false, mode, a, b, 0});
}

void BattleMgr::SetSlotValue(bool secondSide, uint8_t slot, uint8_t index, uint16_t value, uint8_t byteValue)
{
    KeepCall(scriptCalls, {kSlotValue, secondSide, slot, index, value, byteValue});
}

void BattleMgr::ApplyUnitOperation(bool secondSide, uint8_t slot, int32_t valueA, int32_t valueB)
{
    KeepCall(scriptCalls, {kUnitOperation, secondSide, slot, valueA, valueB, 0});
}

void BattleMgr::StageSpawn(bool secondSide, uint8_t slot, uint8_t kind, int32_t id, int32_t durationMs)
{
    KeepCall(scriptCalls, {kStagedSpawn, secondSide, slot, kind, id, durationMs});
}

int32_t BattleMgr::GetScriptCallCount() const
{
    return scriptCalls == nullptr ? 0 : scriptCalls->GetCount() / kCallValues;
}

// An index outside the recorded range gives a default ScriptCall. Index 2 starts at value 12 and
// reads values 12 to 17.
BattleMgr::ScriptCall BattleMgr::GetScriptCall(int32_t index) const
{
    if (index < 0 || index >= GetScriptCallCount())
        return ScriptCall{};
    const int32_t at = index * kCallValues;
    return ScriptCall{static_cast<ScriptOp>((*scriptCalls)[at]), (*scriptCalls)[at + 1] != 0, (*scriptCalls)[at + 2],
                      (*scriptCalls)[at + 3],                     (*scriptCalls)[at + 4],      (*scriptCalls)[at + 5]};
}

bool BattleMgr::FirePendingHook(int32_t value, System::Object* sender)
{
    if (!HasPendingHook())
        return false;
    // The hook is copied and reset before it runs, so a new hook set by the callback survives
    // instead of being wiped afterwards.
    const PendingHook hook = pendingHook;
    pendingHook = PendingHook{};
    hook.callback(value, sender);
    return true;
}

void BattleMgr::CleanUp()
{
    SetInBattle(false);
    SetBusy(false);
    pendingHook = PendingHook{};
}

// Returns the slot taken, or kNoSlot when no slot is free, no model carries the key, the model is
// gone or the record is empty. The grid and HP totals are touched only after all these checks
// pass.
uint8_t BattleMgr::SummonUnit(int32_t side, uint16_t modelKey, uint8_t slotPlusOne, uint8_t joinKind, uint32_t extra)
{
    CheckSide(side);
    // Zero asks for a random starting slot; otherwise 3 means the search starts at slot 2.
    const int32_t start = slotPlusOne != 0 ? slotPlusOne - 1 : BattleRandom::Next(kSlotCount);
    const uint8_t slot = FindFreeSlot(side, start);
    if (slot == kNoSlot)
        return kNoSlot;
    // Tags and objects share indices, so both lists must always be changed together at the same
    // position.
    const int32_t index = roundObjectTags->IndexOf(modelKey);
    if (index < 0)
        return kNoSlot;
    NuvraEngine::GameObject* model = (*roundObjects)[index];
    // A destroyed engine object tests false here even though its pointer is not null. Its entry is
    // dropped so a later summon with this key doesn't find it again.
    if (!NuvraEngine::Object::op_Implicit(model))
    {
        roundObjects->RemoveAt(index);
        roundObjectTags->RemoveAt(index);
        return kNoSlot;
    }
    const BattleUnitState record =
        BattleRules::BuildMonsterUnit(static_cast<uint8_t>(side), slot, modelKey, modelKey);
    // Checked before the lists are changed, so a failed build leaves the model available for
    // another summon.
    if (record.word1 == 0)
        return kNoSlot;
    roundObjects->RemoveAt(index);
    roundObjectTags->RemoveAt(index);

    BattleManData* unit = Cell(side, slot);
    unit->FillFromRecord(record, extra);
    if (side == 0)
        unit->SetOwn(true);
    if (s_ModelHooks.attach != nullptr)
        s_ModelHooks.attach(unit, model, nullptr);
    // The totals read HP from the unit, so this must follow FillFromRecord.
    AdjustLivingMaxHp(side, true, unit->GetMaxHp());
    AdjustLivingHp(side, true, unit->GetHp());
    model->set_name(System::String::NewUtf8(std::to_string(unit->GetSerial()).c_str()));
    const BattleSlotAnchors* anchors = groundEffects->GetAnchors();
    // Passing false keeps the model's local transform, so it moves along with the anchor instead
    // of holding its world position. Without an anchor the model keeps its current parent.
    if (NuvraEngine::GameObject* anchor = anchors != nullptr ? anchors->GetAnchor(side, slot) : nullptr;
        NuvraEngine::Object::op_Implicit(anchor))
        model->get_transform()->SetParent(anchor->get_transform(), false);
    if (s_RosterHooks.join != nullptr)
        s_RosterHooks.join(unit->GetView(), joinKind);
    return slot;
}

// Removes only the first match, in ascending slot order, and returns whether one was found.
// Template 0 is refused up front, so it never matches a cell.
bool BattleMgr::RemoveUnitByTemplate(int32_t side, uint16_t templateId, uint8_t removeKind)
{
    if (templateId == 0)
        return false;
    CheckSide(side);
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
    {
        BattleManData* unit = Cell(side, slot);
        if (unit->GetTemplateId() != templateId)
            continue;
        // The unit's view leaves with the presentation (removeKind tells it how).
        System::Object* leaving = unit->GetView();
        unit->SetView(nullptr);
        if (s_RosterHooks.leave != nullptr)
            s_RosterHooks.leave(leaving, removeKind);
        // The unit's HP has to leave the side's totals before ClearUnit, while its values can
        // still be read.
        AdjustLivingMaxHp(side, false, unit->GetMaxHp());
        AdjustLivingHp(side, false, unit->GetHp());
        unit->ClearUnit();
        return true;
    }
    return false;
}

void BattleMgr::SetUnitSkill(int32_t side, int32_t slot, int32_t index, uint16_t skillId, uint16_t value)
{
    BattleManData* unit = GetFormationSlot(side, slot);
    // The index must be 0 to 9 and also lie inside the unit's own effects array; anything else is
    // ignored without a report.
    if (unit == nullptr || index < 0 || index > 9)
        return;
    System::ArrayOf<BattleEffectEntry>* further = unit->Slots().effects;
    if (further == nullptr || index >= further->GetLength())
        return;
    BattleEffectEntry entry = BattleRules::SkillSlot(skillId, value);
    further->Data()[index] = entry;
}

// False means either that no unit was found for the slot or that AddStatus itself returned false.
bool BattleMgr::ApplyStatus(uint16_t statusId, uint16_t level, int32_t side, int32_t slot)
{
    BattleManData* unit = GetFormationSlot(side, slot);
    if (unit == nullptr)
        return false;
    const StatusEffectRow status = DataMgr::get_Instance()->GetStatusEffect(statusId);
    return unit->AddStatus(status, level, kNoSlot, kNoSlot, BattleIntPairEntry{});
}

void BattleMgr::PlayEffectAtSlot(int32_t side, int32_t slot, int32_t modelKey, uint16_t effectId,
                                 NuvraEngine::Vector3 offset, NuvraEngine::Vector3 rotationOffset)
{
    // Sides and slots come from script data: one outside the grid has no anchor.
    if (effectId == 0 || s_EffectPlayer == nullptr || side < 0 || side >= kSideCount || !IsSlotIndex(slot))
        return;
    BattleSlotAnchors* anchors = groundEffects->GetAnchors();
    NuvraEngine::GameObject* anchor = NuvraEngine::Object::op_Implicit(anchors) ? anchors->GetAnchor(side, slot) : nullptr;
    if (!NuvraEngine::Object::op_Implicit(anchor))
        return;
    NuvraEngine::Transform* transform = anchor->get_transform();
    const NuvraEngine::Vector3 position = transform->get_position();
    const NuvraEngine::Vector3 angles = transform->get_eulerAngles();
    // Offsets are added along world axes and aren't turned by the anchor: an x offset of 1 moves
    // along world x whichever way the anchor faces. Angles add per axis, so an anchor at 90
    // degrees with an offset of 30 gives 120.
    s_EffectPlayer(modelKey, effectId,
                   {position.x + offset.x, position.y + offset.y, position.z + offset.z},
                   {angles.x + rotationOffset.x, angles.y + rotationOffset.y, angles.z + rotationOffset.z});
}
