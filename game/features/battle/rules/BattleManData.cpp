/*
 * Holds one battle unit: the server record with its base attributes, the separate bonuses on top
 * of them, and the status slots. FillFromRecord wipes the previous unit before taking the new one.
 * Attribute changes are routed by id either into the record or into the bonus array, while
 * statuses apply their modifiers when set and take them back when cleared. HP changes end in
 * SetHp, which detects death, and the battle manager's living totals are adjusted along with them.
 * The view hooks are optional and are tested before each call.
 */
#include "game/features/battle/rules/BattleManData.h"

#include "game/features/battle/rules/BattleMath.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/framework/GameLog.h"
#include "game/features/battle/rules/BattleRandom.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/battle/rules/StatusModifierTable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// The record is the server's 176-byte unit record: the fields the rules read sit at its offsets.
static_assert(offsetof(BattleUnitState, word4) == 10);
static_assert(offsetof(BattleUnitState, core.attrs.attr1) == 44);
static_assert(offsetof(BattleUnitState, core.attrs.attr4) == 56);
static_assert(offsetof(BattleUnitState, core.attrs.attr20) == 90);
static_assert(offsetof(BattleUnitState, effects.valueA) == 96);
static_assert(offsetof(BattleUnitState, effects.wordA) == 100);
static_assert(offsetof(BattleUnitState, effects.effectC.id) == 136);
static_assert(offsetof(BattleUnitState, flag2) == 33 && offsetof(BattleUnitState, flag4) == 35);

namespace
{
using BattleMath::ToInt32;

// Added in 64 bits because overflow of a signed 32-bit sum is undefined in C++; Wrap then brings
// it back to 32 bits.
int32_t WrapAdd(int32_t a, int32_t b)
{
    return BattleMath::Wrap(static_cast<int64_t>(a) + b);
}

// The attributes that the group ids 56 and 57 and ApplyCorePercent spread over; 9 is not one of
// them.
constexpr int32_t kCoreIds[] = {6, 7, 8, 10, 11};
// Percent ids 34 to 54 stand for the attributes 6 to 26: 34 - 28 = 6 and 54 - 28 = 26.
constexpr int32_t kPercentOffset = 28;
constexpr int32_t kGroupFlat = 56;
constexpr int32_t kGroupPercent = 57;
} // namespace

BattleManData::BattleManData() { record.Init(0); }

namespace
{
using BattleAttributeFields::kAttributeFields;
using AttributeSlot = BattleAttributeFields::Field;
constexpr int32_t kAttributeIds = BattleAttributeFields::kIdCount;

// The base value of a field of the width (0: none).
uint32_t ReadField(const void* address, uint8_t bytes, int32_t id)
{
    switch (bytes)
    {
    case 0: return 0;
    case 1: return *static_cast<const uint8_t*>(address);
    case 2:
        // Attribute 8 is a 16-bit value kept in a 32-bit field.
        if (id == 8)
            return static_cast<uint16_t>(*static_cast<const int32_t*>(address));
        return *static_cast<const uint16_t*>(address);
    default: return *static_cast<const uint32_t*>(address);
    }
}
} // namespace

// The address points into the live record, so writing through it changes the unit. An unknown id
// yields a null address and bonus index -1, which is why callers that write must test the width
// first.
BattleManData::Field BattleManData::FindField(int32_t id)
{
    const AttributeSlot slot = id >= 0 && id < kAttributeIds ? kAttributeFields.fields[id] : AttributeSlot{};
    if (slot.bytes == 0)
        return {nullptr, Width::None, -1};
    return {reinterpret_cast<uint8_t*>(&record.core.attrs) + slot.offset,
            slot.bytes == 1 ? Width::Byte : slot.bytes == 2 ? Width::Word : Width::Dword, slot.bonusIndex};
}

uint32_t BattleManData::GetBase(int32_t id) const { return ReadBase(FindField(id), id); }

uint32_t BattleManData::ReadBase(const Field& field, int32_t id)
{
    const uint8_t bytes = field.width == Width::None   ? 0
                          : field.width == Width::Byte ? 1
                          : field.width == Width::Word ? 2
                                                       : 4;
    return ReadField(field.address, bytes, id);
}

void BattleManData::AddFlatBase(int32_t id, int32_t v)
{
    const Field field = FindField(id);
    if (field.width == Width::None)
        return;
    const int64_t base = GetBase(id);
    // The result stops at 0 from below: base 100 with v -30 gives 70, with v -150 gives 0. There
    // is no upper cap; the casts below keep only the field's low bits, so a byte field at 250 plus
    // 10 becomes 4. Widening v before negating it keeps the lowest 32-bit value from overflowing.
    const int64_t value = v > 0 || base >= -static_cast<int64_t>(v) ? base + v : 0;
    switch (field.width)
    {
    case Width::Byte: *static_cast<uint8_t*>(field.address) = static_cast<uint8_t>(value); break;
    case Width::Word:
        // Writes all 32 bits of the field, so its upper half is zero afterwards.
        if (id == 8)
            *static_cast<int32_t*>(field.address) = static_cast<uint16_t>(value);
        else
            *static_cast<uint16_t*>(field.address) = static_cast<uint16_t>(value);
        break;
    default: *static_cast<uint32_t*>(field.address) = static_cast<uint32_t>(value); break;
    }
}

void BattleManData::AddPercentBase(int32_t id, int32_t v)
{
    // v is in thousandths and the change is rounded down, also when negative: base 101 with v 500
    // gains 50, with v -500 it loses 51. Adding and then subtracting the same v therefore need not
    // restore the base.
    AddFlatBase(id, ToInt32(std::floor(v * 0.001 * static_cast<double>(GetBase(id)))));
}

void BattleManData::AddPercentBonus(int32_t id, int32_t v)
{
    const Field field = FindField(id);
    if (field.width == Width::None)
        return;
    const double base = static_cast<float>(GetBase(id));
    // Truncation rounds both signs toward zero: base 101 gives +50 for v 500 and -50 for v -500. A
    // bonus is thus undone exactly by the opposite v, provided the base has not changed in
    // between.
    bonus[field.bonusIndex] = WrapAdd(bonus[field.bonusIndex], ToInt32(std::trunc(v * 0.001 * base)));
}

// Changes the record itself. Ids that are neither a group nor a percent id go to AddFlatBase,
// which ignores those without a field.
void BattleManData::AddBase(int32_t id, int32_t v)
{
    if (id == kGroupFlat || id == kGroupPercent)
    {
        for (int32_t core : kCoreIds)
            id == kGroupFlat ? AddFlatBase(core, v) : AddPercentBase(core, v);
    }
    else if (id >= 34 && id <= 54)
        AddPercentBase(id - kPercentOffset, v);
    else
        AddFlatBase(id, v);
}

void BattleManData::AddBonus(int32_t id, int32_t v)
{
    if (id == kGroupFlat || id == kGroupPercent)
    {
        // The recursion is one level deep, since no core id is itself a group or percent id.
        for (int32_t core : kCoreIds)
            id == kGroupFlat ? AddBonus(core, v) : AddPercentBonus(core, v);
        return;
    }
    if (id >= 34 && id <= 54)
    {
        AddPercentBonus(id - kPercentOffset, v);
        return;
    }
    const Field field = FindField(id);
    // The width test also keeps the index -1 of an unknown id away from the array.
    if (field.width != Width::None)
        bonus[field.bonusIndex] = WrapAdd(bonus[field.bonusIndex], v);
}

void BattleManData::ApplyCorePercent(int32_t p)
{
    const double x = p * 0.001;
    // Each core attribute is scaled from its own base, with the same rounding as AddPercentBase.
    for (int32_t core : kCoreIds)
        AddFlatBase(core, ToInt32(std::floor(x * static_cast<double>(GetBase(core)))));
}

int32_t BattleManData::HpPercent() const
{
    // Avoids a division by zero for a unit without maximum HP.
    if (GetMaxHp() == 0)
        return 0;
    const double percent = static_cast<double>(GetHp()) / static_cast<double>(GetMaxHp()) * 100.0;
    // The fraction is cut off, so a living unit can show 0: 1 of 300 HP is 0 percent, 299 of 300
    // is 99.
    return static_cast<int32_t>(std::min(percent, 100.0));
}

// Returns the HP really taken, not the hit: a unit at 80 HP hit for 100 returns 80. The side's HP
// total is adjusted before SetHp, because SetHp may run the death hook, which then finds the total
// up to date.
uint32_t BattleManData::TakeDamage(int32_t a)
{
    const uint32_t current = GetHp();
    if (static_cast<int64_t>(a) < current)
    {
        BattleMgr::get_Instance()->AdjustLivingHp(GetSide(), false, static_cast<uint32_t>(a));
        SetHp(static_cast<int64_t>(current) - a);
        return static_cast<uint32_t>(a);
    }
    BattleMgr::get_Instance()->AdjustLivingHp(GetSide(), false, current);
    SetHp(0);
    return current;
}

int64_t BattleManData::Heal(int32_t a)
{
    const int64_t old = GetHp();
    SetHp(old + a);
    // The gain is measured after SetHp has clamped: 90 of 100 HP healed by 30 gains 10, and the
    // total must move by 10. It is negative when a is negative or when the old HP lay above the
    // current maximum, hence the second branch.
    const int64_t gained = static_cast<int64_t>(GetHp()) - old;
    if (gained >= 0)
        BattleMgr::get_Instance()->AdjustLivingHp(GetSide(), true, static_cast<uint32_t>(gained));
    else
        BattleMgr::get_Instance()->AdjustLivingHp(GetSide(), false, static_cast<uint32_t>(-gained));
    return gained;
}

void BattleManData::SetHp(int64_t v)
{
    const int64_t hp = std::clamp<int64_t>(v, 0, GetMaxHp());
    // Must be read before the store below; afterwards a fresh death looks the same as a unit that
    // was already at 0.
    const bool wasAlive = GetHp() != 0;
    record.effects.valueA = static_cast<int32_t>(static_cast<uint32_t>(hp));
    // A unit dies once: hits on a unit already at 0 HP neither queue its death script again nor
    // take it from the living count again.
    if (hp != 0 || !wasAlive)
        return;
    if (s_DeathHook != nullptr)
    {
        // The target may be null when no view hook is installed. The hook runs before the living
        // count is lowered, so this unit is still counted while it runs.
        System::Object* target = s_ViewHooks.gameObject != nullptr ? s_ViewHooks.gameObject(this) : nullptr;
        s_DeathHook(target, GetDeathScriptId(), GetSlot());
    }
    BattleMgr::get_Instance()->AdjustLivingCount(GetSide(), false, 1);
}

void BattleManData::GainEnergy(double factor)
{
    // Rounded down: with attribute 26 at 25, a strong action gains 27 (27.5), a normal one 25 and
    // being targeted 7 (7.5).
    const int32_t gain = ToInt32(std::floor(factor * static_cast<double>(GetAttribute(26))));
    const uint16_t sum = static_cast<uint16_t>(GetEnergy() + gain);
    record.effects.wordA = std::min<uint16_t>(sum, kMaxEnergy);
    if (s_ViewHooks.energy != nullptr)
        s_ViewHooks.energy(this, record.effects.wordA);
}

void BattleManData::GainEnergyForAction(bool strong) { GainEnergy(strong ? 1.1 : 1.0); }

void BattleManData::GainEnergyWhenTargeted() { GainEnergy(0.3); }

// Sets the value within 0 to kMaxEnergy without calling the energy hook, unlike GainEnergy.
void BattleManData::SetEnergy(int32_t v)
{
    record.effects.wordA = static_cast<uint16_t>(std::clamp<int32_t>(v, 0, kMaxEnergy));
}

void BattleManData::ResetView()
{
    if (s_ViewHooks.reset != nullptr)
        s_ViewHooks.reset(this);
}

// Empties the statuses in place: their modifiers are not taken back through ApplyStatus, and the
// bonuses and status counts stay. ResetUnit is the full wipe.
void BattleManData::ClearUnit()
{
    record = BattleUnitState{};
    ResetView();
    for (StatusEffectState& entry : statuses)
        entry = StatusEffectState{};
}

void BattleManData::ResetUnit()
{
    // Statuses go first, while the record still holds the old unit, because ClearStatus takes back
    // their modifiers and stops their effects on it. The counts and bonuses are zeroed afterwards,
    // so nothing the removal leaves behind reaches the next unit.
    for (int32_t slot = 0; slot < kStatusSlotCount; ++slot)
        ClearStatus(slot);
    std::fill(std::begin(statusCounts), std::end(statusCounts), 0);
    std::fill(std::begin(bonus), std::end(bonus), 0);
    serial = 0;
    isOwn = false;
    record = BattleUnitState{};
    ResetView();
}

// The source must not be this unit's own record, which ResetUnit empties before the copy.
void BattleManData::FillFromRecord(const BattleUnitState& source, uint32_t hp)
{
    ResetUnit();
    serial = BattleMgr::get_Instance()->TakeUnitSerial();
    record = source;
    // The record comes from the server: HP and energy start within their bounds.
    record.effects.valueA = static_cast<int32_t>(hp != 0 ? std::min(hp, GetMaxHp()) : GetMaxHp());
    record.effects.wordA = std::min(record.effects.wordA, kMaxEnergy);
    if (s_ViewHooks.init != nullptr)
        s_ViewHooks.init(this, serial, record);
    PreloadSkillEffects();
}

void BattleManData::PreloadSkillEffects() const
{
    // Skill id 0 means there is no skill to preload for.
    const uint16_t skillId = record.effects.effectC.id;
    if (s_ViewHooks.preloadEffect == nullptr || skillId == 0)
        return;
    const SkillRow skill = BattleRules::FindSkill(skillId);
    if (skill.pairs == nullptr)
        return;
    for (const SkillPairEntry& hit : *skill.pairs)
        if (hit.value1 != 0)
            s_ViewHooks.preloadEffect(hit.value1);
}

void BattleManData::ComputeAllyAffinity()
{
    BattleMgr* mgr = BattleMgr::get_Instance();
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        // Zeroed before the checks, so empty slots and the unit's own slot do not keep a value
        // from an earlier formation.
        allyAffinity[i] = 0;
        const BattleManData* other = mgr->GetFormationSlot(GetSide(), i);
        if (other == nullptr || other->GetUnitId() == 0 || other->GetSlot() == GetSlot())
            continue;
        if (GetTemplateId() != 0)
        {
            // A unit with a template id takes the ally's attr23 as it stands; others compute the
            // value from both units' attr22.
            allyAffinity[i] = other->record.core.attrs.attr23;
            continue;
        }
        allyAffinity[i] = BattleMath::Affinity(record.core.attrs.attr22, other->record.core.attrs.attr22);
    }
}

// Relies on ComputeAllyAffinity having filled allyAffinity. The formation is checked again, so a
// slot emptied since then gives 0, and a unit with a template id gets 0 everywhere. Values are
// assigned, not added, so repeated calls do not stack.
void BattleManData::ApplyAllyBonus()
{
    BattleMgr* mgr = BattleMgr::get_Instance();
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        const BattleManData* other = mgr->GetFormationSlot(GetSide(), i);
        const bool counts = other != nullptr && other->GetUnitId() != 0 && other->GetSlot() != GetSlot() &&
                            GetTemplateId() == 0;
        allyBonus[i] = counts ? allyAffinity[i] : 0;
    }
}

namespace
{
// Used for both applying and removing a status, so the fields read here must stay unchanged while
// the status is held, or the removal would not match.
StatusInstance InstanceOf(const StatusEffectState& entry)
{
    return StatusInstance{entry.row.id, entry.row.value5, entry.index, entry.byteA, entry.pair.first};
}
} // namespace

// Each slot holds one status, and the new status names its slot in value9. True means it was set
// or extended; false means the held one stays as it was.
bool BattleManData::AddStatus(const StatusEffectRow& status, uint16_t casterValue, uint8_t b, uint8_t c,
                              BattleIntPairEntry d)
{
    const uint8_t slot = status.value9;
    if (slot < 1 || slot > 20)
    {
        GameLog::LogError(System::String::NewUtf8("battle status slot outside 1..20"));
        return false;
    }
    StatusEffectState& entry = statuses[slot];
    if (entry.row.id == 0)
    {
        SetStatus(status, casterValue, b, c, d);
        return true;
    }
    if (entry.row.id == status.id)
    {
        if (status.value10 == 3)
        {
            // Only the remaining count grows, for example from 2 to 5 with value4 3; the modifiers
            // are already in force and are not applied again.
            entry.intA = BattleMath::Wrap(static_cast<int64_t>(entry.intA) + status.value4);
            return true;
        }
        if (status.value10 == 1)
        {
            SetStatus(status, casterValue, b, c, d);
            return true;
        }
        return false;
    }
    // A different status takes the slot by the newcomer's value11: with 4 when its value4 exceeds
    // the remaining count, with 3 when its value5 is higher, with 1 regardless, otherwise not.
    // Ties keep the held status: a remaining 3 is not replaced by a value4 of 3.
    const bool replaces = status.value11 == 4   ? entry.intA < status.value4
                          : status.value11 == 3 ? entry.row.value5 < status.value5
                                                : status.value11 == 1;
    if (replaces)
        SetStatus(status, casterValue, b, c, d);
    return replaces;
}

void BattleManData::SetStatus(const StatusEffectRow& status, uint16_t casterValue, uint8_t b, uint8_t c,
                              BattleIntPairEntry d)
{
    const uint8_t slot = status.value9;
    if (slot >= kStatusSlotCount)
        return;
    // Takes back the old status's modifiers before its entry is overwritten; later the values
    // needed for that would be lost.
    ClearStatus(slot);
    StatusEffectState& entry = statuses[slot];
    entry.row = status;
    entry.wordA = casterValue;
    entry.index = b;
    entry.byteA = c;
    entry.pair = d;
    entry.intA = status.value4;
    // Comes last because InstanceOf reads the entry filled above.
    StatusModifierTable::ApplyStatus(InstanceOf(entry), false, this);
}

void BattleManData::ClearStatus(int32_t slot)
{
    if (slot < 0 || slot >= kStatusSlotCount)
        return;
    StatusEffectState& entry = statuses[slot];
    if (entry.row.id == 0)
        return;
    // Must precede the wiping below, since the removal is computed from the values still in the
    // entry.
    StatusModifierTable::ApplyStatus(InstanceOf(entry), true, this);
    if (entry.row.HasFlag3() && s_ViewHooks.stopEffect != nullptr)
        s_ViewHooks.stopEffect(this, entry.row.effectEventId);
    // The id alone marks the slot empty. The rest of the row, flags included, keeps its old
    // content and means nothing while the id is 0.
    entry.row.id = 0;
    entry.index = 255;
    entry.pair = BattleIntPairEntry{};
    entry.intA = 0;
    entry.wordA = 0;
}

std::vector<int32_t> BattleManData::StatusSlotsOfType(int32_t type) const
{
    std::vector<int32_t> slots;
    for (int32_t slot = 0; slot < kStatusSlotCount; ++slot)
    {
        const StatusEffectRow& row = statuses[slot].row;
        if (row.id == 0)
            continue;
        // Type 1 selects statuses without flag 1, type 2 those with it, and other types take both.
        if ((type == 2 && !row.HasFlag1()) || (type == 1 && row.HasFlag1()))
            continue;
        slots.push_back(slot);
    }
    return slots;
}

// A slot above 0 clears that slot if its status fits the type. Slot 0 means a search over all
// slots, with count as the limit and 0 for no limit: of three matches, a count of 2 removes two at
// random, while 3 or more removes all without drawing a random number. A negative count removes
// nothing.
void BattleManData::Dispel(int32_t slot, int32_t type, int32_t count)
{
    // Slots past the last are refused.
    if (slot < 0 || slot >= kStatusSlotCount)
        return;
    if (slot > 0)
    {
        const bool flagged = statuses[slot].row.HasFlag1();
        if ((type == 1 && flagged) || (type == 2 && !flagged))
            return;
        ClearStatus(slot);
        return;
    }
    std::vector<int32_t> slots = StatusSlotsOfType(type);
    const int32_t n = count == 0 ? kStatusSlotCount : count;
    if (n < static_cast<int32_t>(slots.size()))
        DispelRandom(std::move(slots), n);
    else
        for (int32_t each : slots)
            ClearStatus(each);
}

void BattleManData::DispelRandom(std::vector<int32_t> slots, int32_t count)
{
    while (count > 0 && static_cast<int32_t>(slots.size()) >= count)
    {
        const int32_t e = BattleRandom::Next(static_cast<int32_t>(slots.size()));
        if (e < 0 || e >= static_cast<int32_t>(slots.size()))
            return;
        ClearStatus(slots[e]);
        // Erasing the pick prevents a slot from being drawn twice. List and count shrink together,
        // so the loop condition keeps holding until count reaches 0.
        slots.erase(slots.begin() + e);
        --count;
    }
}

void BattleManData::CleanseFlagged()
{
    for (int32_t slot = 0; slot < kStatusSlotCount; ++slot)
        if (statuses[slot].row.id != 0 && statuses[slot].row.HasFlag4())
            ClearStatus(slot);
}

void BattleManData::TickTurn()
{
    // The byte counters stop at 0; without the tests they would wrap to 255.
    if (record.effects.effectB.byteB != 0)
        --record.effects.effectB.byteB;
    if (record.effects.effects != nullptr)
        for (BattleEffectEntry& counter : *record.effects.effects)
            if (counter.byteB != 0)
                --counter.byteB;
    for (int32_t slot = 0; slot < kStatusSlotCount; ++slot)
    {
        StatusEffectState& entry = statuses[slot];
        // A count of 0 means no time limit, so a status set with value4 0 stays until something
        // else clears it. One set with 2 ends at the second tick, when ClearStatus also takes back
        // its modifiers.
        if (entry.intA == 0)
            continue;
        entry.intA = BattleMath::Wrap(static_cast<int64_t>(entry.intA) - 1);
        if (entry.intA == 0)
            ClearStatus(slot);
    }
}

void BattleManData::RegisterClass(Runtime::ClassBuilder<BattleManData>& builder)
{
    builder.Field("view", &BattleManData::view);
}
