/*
 * Keeps one battle unit's record and works out its attributes, HP, energy and ally affinity. An
 * attribute is a base stored in the record plus a bonus kept beside it; FindField ties an id to
 * both, and the attribute readers and writers go through it. HP lost or gained in battle goes
 * through TakeDamage or Heal, which also report the change to BattleMgr's totals for the side.
 * FillFromRecord starts a unit, and ComputeAllyAffinity has to run before ApplyAllyBonus, which
 * copies its results.
 */
#include "game/windows/battle/rules/BattleManData.h"

#include "game/windows/battle/rules/BattleMath.h"
#include "game/windows/battle/rules/BattleMgr.h"
#include "platform/runtime/ClassBuilder.h"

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

namespace
{
using BattleMath::ToInt32;

// Adds in 64 bits, because overflow of a signed 32-bit sum is undefined in C++.
int32_t WrapAdd(int32_t a, int32_t b)
{
    return BattleMath::Wrap(static_cast<int64_t>(a) + b);
}

// The attributes that group ids 56 and 57 spread over and ApplyCorePercent scales. 9 is left out:
// FindField has no field for it.
constexpr int32_t kCoreIds[] = {6, 7, 8, 10, 11};
// Ids 34 to 54 are the per-mille forms of attributes 6 to 26: 34 - 28 = 6.
constexpr int32_t kPercentOffset = 28;
constexpr int32_t kGroupFlat = 56;
constexpr int32_t kGroupPercent = 57;
} // namespace

BattleManData::BattleManData() { record.Init(0); }

// The last member is the index into bonus and equals id - 6 throughout, so ids 9 and 25, which
// have no field, leave indexes 3 and 19 unused. An unknown id gives Width::None, which callers
// must test before using the address or the index.
BattleManData::Field BattleManData::FindField(int32_t id)
{
    BattleAttrEntry& a = record.core.attrs;
    switch (id)
    {
    case 6: return {&a.attr1, Width::Dword, 0};
    case 7: return {&a.attr2, Width::Dword, 1};
    case 8: return {&a.attr3, Width::Word, 2};
    case 10: return {&a.attr5, Width::Dword, 4};
    case 11: return {&a.attr6, Width::Word, 5};
    case 12: return {&a.attr7, Width::Word, 6};
    case 13: return {&a.attr8, Width::Word, 7};
    case 14: return {&a.attr9, Width::Byte, 8};
    case 15: return {&a.attr10, Width::Byte, 9};
    case 26: return {&a.attr20, Width::Word, 20};
    default: break;
    }
    if (id >= 16 && id <= 24)
    {
        uint16_t* words[] = {&a.attr11, &a.attr12, &a.attr13, &a.attr14, &a.attr15,
                             &a.attr16, &a.attr17, &a.attr18, &a.attr19};
        return {words[id - 16], Width::Word, id - 6};
    }
    return {nullptr, Width::None, -1};
}

uint32_t BattleManData::GetBase(int32_t id) const
{
    const Field field = FindField(id);
    switch (field.width)
    {
    case Width::None: return 0;
    case Width::Byte: return *static_cast<const uint8_t*>(field.address);
    case Width::Word:
        // Attribute 8 is a 16-bit value kept in a 32-bit field.
        if (id == 8)
            return static_cast<uint16_t>(*static_cast<const int32_t*>(field.address));
        return *static_cast<const uint16_t*>(field.address);
    default: return *static_cast<const uint32_t*>(field.address);
    }
}

static int64_t WidthMask(uint8_t bytes)
{
    return bytes == 1 ? 0xFF : bytes == 2 ? 0xFFFF : 0xFFFFFFFFLL;
}

// The sum is taken in 64 bits and floored at 0 before it is cut to the field's width: base 100
// with bonus -150 gives 0, not a huge unsigned number.
uint32_t BattleManData::GetAttribute(int32_t id) const
{
    const Field field = FindField(id);
    if (field.width == Width::None)
        return 0;
    const int64_t value = std::max<int64_t>(0, static_cast<int64_t>(GetBase(id)) + bonus[field.bonusIndex]);
    const uint8_t bytes = field.width == Width::Byte ? 1 : field.width == Width::Word ? 2 : 4;
    return static_cast<uint32_t>(value & WidthMask(bytes));
}

void BattleManData::AddFlatBase(int32_t id, int32_t v)
{
    const Field field = FindField(id);
    if (field.width == Width::None)
        return;
    const int64_t base = GetBase(id);
    // A decrease larger than the base stops at 0: base 50 with v -80 stores 0. The comparison is
    // in 64 bits, so negating the lowest int32_t is fine too.
    const int64_t value = v > 0 || base >= -static_cast<int64_t>(v) ? base + v : 0;
    switch (field.width)
    {
    case Width::Byte: *static_cast<uint8_t*>(field.address) = static_cast<uint8_t>(value); break;
    case Width::Word:
        // Attribute 8 has to be written through its 32-bit field, which also clears the upper
        // half.
        if (id == 8)
            *static_cast<int32_t*>(field.address) = static_cast<uint16_t>(value);
        else
            *static_cast<uint16_t*>(field.address) = static_cast<uint16_t>(value);
        break;
    default: *static_cast<uint32_t*>(field.address) = static_cast<uint32_t>(value); break;
    }
}

// v is in thousandths of the present base, rounded down: base 1001 with v 250 adds 250, with v
// -250 takes 251. Each call changes the base, so repeated calls compound: 100 raised twice by 500
// becomes 150, then 225.
void BattleManData::AddPercentBase(int32_t id, int32_t v)
{
    AddFlatBase(id, ToInt32(std::floor(v * 0.001 * static_cast<double>(GetBase(id)))));
}

// Takes its share from the base without the bonus, so repeated calls add up and do not compound:
// 100 raised twice by 500 reads 200. Rounding is toward zero, unlike AddPercentBase: base 1001
// with v -250 takes 250.
void BattleManData::AddPercentBonus(int32_t id, int32_t v)
{
    const Field field = FindField(id);
    if (field.width == Width::None)
        return;
    const double base = static_cast<float>(GetBase(id));
    bonus[field.bonusIndex] = WrapAdd(bonus[field.bonusIndex], ToInt32(std::trunc(v * 0.001 * base)));
}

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

// Same id scheme as AddBase, but the record stays untouched. The group branch calls back with core
// ids, which are outside the group and per-mille ranges, so the recursion is one level deep.
void BattleManData::AddBonus(int32_t id, int32_t v)
{
    if (id == kGroupFlat || id == kGroupPercent)
    {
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
    if (field.width != Width::None)
        bonus[field.bonusIndex] = WrapAdd(bonus[field.bonusIndex], v);
}

void BattleManData::ApplyCorePercent(int32_t p)
{
    const double x = p * 0.001;
    for (int32_t core : kCoreIds)
        AddFlatBase(core, ToInt32(std::floor(x * static_cast<double>(GetBase(core)))));
}

// Rounds down, so 999 of 1000 HP gives 99 and 1 of 1000 gives 0 although the unit still has HP. A
// maximum of 0 answers 0 instead of dividing.
int32_t BattleManData::HpPercent() const
{
    if (GetMaxHp() == 0)
        return 0;
    const double percent = static_cast<double>(GetHp()) / static_cast<double>(GetMaxHp()) * 100.0;
    return static_cast<int32_t>(std::min(percent, 100.0));
}

// Returns the HP really lost, and takes the same amount off the side's total: a hit of 120 on a
// unit with 80 HP returns 80.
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

// The gain is measured after SetHp has clamped: 90 of 100 HP healed by 30 gains 10. A negative
// amount lowers HP, and the side's total then goes down by the difference.
int64_t BattleManData::Heal(int32_t a)
{
    const int64_t old = GetHp();
    SetHp(old + a);
    const int64_t gained = static_cast<int64_t>(GetHp()) - old;
    if (gained >= 0)
        BattleMgr::get_Instance()->AdjustLivingHp(GetSide(), true, static_cast<uint32_t>(gained));
    else
        BattleMgr::get_Instance()->AdjustLivingHp(GetSide(), false, static_cast<uint32_t>(-gained));
    return gained;
}

// Clamps to 0 and the maximum but leaves the side's HP total to the caller. Ending at 0 takes one
// off the side's living count, so TakeDamage and Heal do not do that themselves.
void BattleManData::SetHp(int64_t v)
{
    const int64_t hp = std::clamp<int64_t>(v, 0, GetMaxHp());
    record.effects.valueA = static_cast<int32_t>(static_cast<uint32_t>(hp));
    if (hp == 0)
        BattleMgr::get_Instance()->AdjustLivingCount(GetSide(), false, 1);
}

void BattleManData::GainEnergy(double factor)
{
    const int32_t gain = ToInt32(std::floor(factor * static_cast<double>(GetAttribute(26))));
    const uint16_t sum = static_cast<uint16_t>(GetEnergy() + gain);
    record.effects.wordA = std::min<uint16_t>(sum, kMaxEnergy);
}

void BattleManData::GainEnergyForAction(bool strong) { GainEnergy(strong ? 1.1 : 1.0); }

void BattleManData::GainEnergyWhenTargeted() { GainEnergy(0.3); }

void BattleManData::SetEnergy(int32_t v)
{
    // Clamped before the cast to 16 bits, so a negative value becomes 0 and not a large word.
    record.effects.wordA = static_cast<uint16_t>(std::clamp<int32_t>(v, 0, kMaxEnergy));
}

// Blanks the record only; bonuses, status counts, serial and isOwn stay, unlike in ResetUnit.
void BattleManData::ClearUnit() { record = BattleUnitState{}; }

void BattleManData::ResetUnit()
{
    std::fill(std::begin(statusCounts), std::end(statusCounts), 0);
    std::fill(std::begin(bonus), std::end(bonus), 0);
    serial = 0;
    isOwn = false;
    record = BattleUnitState{};
}

// The reset comes first because it would wipe the new serial and record. An hp of 0 means full HP.
// The HP is written directly, not by SetHp, so BattleMgr's living totals are not adjusted here.
void BattleManData::FillFromRecord(const BattleUnitState& source, uint32_t hp)
{
    ResetUnit();
    serial = BattleMgr::get_Instance()->TakeUnitSerial();
    record = source;
    record.effects.valueA = static_cast<int32_t>(hp != 0 ? hp : GetMaxHp());
}

void BattleManData::ComputeAllyAffinity()
{
    BattleMgr* mgr = BattleMgr::get_Instance();
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        allyAffinity[i] = 0;
        const BattleManData* other = mgr->GetFormationSlot(GetSide(), i);
        if (other == nullptr || other->GetUnitId() == 0 || other->GetSlot() == GetSlot())
            continue;
        // A unit with a template id takes each ally's attr23 as it is, without comparing attr22.
        if (GetTemplateId() != 0)
        {
            allyAffinity[i] = other->record.core.attrs.attr23;
            continue;
        }
        // attr22 values lie on a circle of 256, and g is the shorter way round, 0 to 128. For 250
        // and 5, d is 245 and g is 11, which gives 10. From 20 on, each full 20 further costs 10:
        // g 75 gives -20.
        const int32_t d = (record.core.attrs.attr22 - other->record.core.attrs.attr22) & 0xFF;
        const int32_t g = d <= 128 ? d : 256 - d;
        allyAffinity[i] = g < 10 ? 20 : g < 20 ? 10 : -10 * ((g - 20) / 20);
    }
}

// Checks the slots again, so an ally gone since the affinity was computed counts 0. A unit with a
// template id gets 0 from every slot.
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

void BattleManData::RegisterClass(Runtime::ClassBuilder<BattleManData>& builder) {}
