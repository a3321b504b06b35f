/*
 * Turns a unit's statuses into changes of its counters, bonuses and base values. Walk looks up the
 * status row, then its skill effect row, and passes each effect entry to the handler registered
 * for the entry's kind. Removing a status runs the same handlers with remove set, and these
 * subtract or clear what applying added. TurnStartEffects later reads counts 1 and 2, which the
 * heal and damage handlers keep, and heals and damages the unit by them.
 */
#include "game/features/battle/rules/StatusModifierTable.h"

#include "game/data/DataMgr.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/framework/GameLog.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMath.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
// Indexed by effect kind; null marks a kind without a handler, which Walk passes over.
StatusModifierHandler s_Modifiers[StatusModifierTable::kHandlerCount] = {};

// Negated in 64 bits, since the smallest 32-bit value has no positive counterpart.
int32_t Signed(bool remove, int32_t v) { return remove ? BattleMath::Wrap(-static_cast<int64_t>(v)) : v; }

void AddCount(BattleManData* unit, int32_t index, int32_t v)
{
    unit->SetStatusCount(index, BattleMath::Wrap(static_cast<int64_t>(unit->StatusCount(index)) + v));
}

// level x w3 + w2 in 32-bit arithmetic.
int32_t LevelValue(const StatusModifierEntry& e, const StatusInstance& s)
{
    return BattleMath::Wrap(static_cast<int64_t>(s.level) * e.w3 + e.w2);
}

// floor(v x 0.0001 x scale), the product rounded to single precision before the floor.
int32_t Scaled(int32_t v, double scale)
{
    // v counts ten-thousandths of scale: v = 500 and scale = 1234 give 61.7, floored to 61.
    const float product = static_cast<float>(v * 0.0001 * scale);
    return BattleMath::ToInt32(std::floor(static_cast<double>(product)));
}

// w1 selects the meaning of the level value: 3 a share of attribute 13, 2 a share of maximum HP,
// otherwise a flat amount. The amount is not stored; removal works it out again.
void HealPerTurn(const StatusModifierEntry& e, const StatusInstance& s, BattleManData* unit, BattleManData*, bool remove)
{
    int32_t v = LevelValue(e, s);
    if (e.w1 == 3)
        v = Scaled(v, unit->GetAttribute(13));
    else if (e.w1 == 2)
        v = Scaled(v, unit->GetMaxHp());
    // Raised to 1 before the sign is applied, so that removal takes off the same minimum.
    v = std::max(1, v);
    AddCount(unit, 1, Signed(remove, v));
}

// Unlike the heal, w1 = 3 uses the reference value carried by the status, and there is no minimum
// of 1.
void DamagePerTurn(const StatusModifierEntry& e, const StatusInstance& s, BattleManData* unit, BattleManData*, bool remove)
{
    int32_t v = LevelValue(e, s);
    if (e.w1 == 3)
        v = Scaled(v, s.referenceValue);
    else if (e.w1 == 2)
        v = Scaled(v, unit->GetMaxHp());
    AddCount(unit, 2, Signed(remove, v));
}

// Reads one parameter earlier than LevelValue, as its callers have no selector in w1: level 2, w2
// = 3 and w1 = 5 give 11.
int32_t LevelBase(const StatusModifierEntry& e, const StatusInstance& s)
{
    return BattleMath::Wrap(static_cast<int64_t>(s.level) * e.w2 + e.w1);
}

void Count3(const StatusModifierEntry& e, const StatusInstance& s, BattleManData* unit, BattleManData*, bool remove)
{
    AddCount(unit, 3, Signed(remove, LevelBase(e, s)));
}

void BonusUp(const StatusModifierEntry& e, const StatusInstance& s, BattleManData* unit, BattleManData*, bool remove)
{
    unit->AddBonus(e.w1 & 0xFF, Signed(remove, LevelValue(e, s)));
}

void BonusDown(const StatusModifierEntry& e, const StatusInstance& s, BattleManData* unit, BattleManData*, bool remove)
{
    // The sign is reversed: applying subtracts and removing adds back.
    unit->AddBonus(e.w1 & 0xFF, Signed(!remove, LevelValue(e, s)));
}

// A count rather than a flag, so with two such statuses the removal of one leaves 1.
template <int32_t Index>
void CountOne(const StatusModifierEntry&, const StatusInstance&, BattleManData* unit, BattleManData*, bool remove)
{
    AddCount(unit, Index, remove ? -1 : 1);
}

void Count5(const StatusModifierEntry& e, const StatusInstance& s, BattleManData* unit, BattleManData*, bool remove)
{
    AddCount(unit, 5, Signed(remove, LevelBase(e, s)));
}

void SourceMark(const StatusModifierEntry&, const StatusInstance& s, BattleManData* unit, BattleManData*, bool remove)
{
    // The + 1 keeps 0 free for no mark: side 0, slot 0 gives 1 and side 1, slot 4 gives 15. A
    // newer mark replaces the older one.
    unit->SetStatusCount(6, remove ? 0 : s.sourceSide * 10 + s.sourceSlot + 1);
}

void SourceShield(const StatusModifierEntry& e, const StatusInstance& s, BattleManData* unit, BattleManData*, bool remove)
{
    if (remove)
    {
        unit->SetStatusCount(10, 0);
        unit->SetStatusCount(11, 0);
        return;
    }
    if (e.w1 == 4)
    {
        unit->SetStatusCount(11, e.w2);
        return;
    }
    if (e.w1 < 1 || e.w1 > 3)
    {
        AddCount(unit, 10, 1);
        return;
    }
    // A side of 2 or more names no formation unit, so it is not looked up; without a source the
    // count stays unchanged.
    const BattleManData* source =
        s.sourceSide < 2 ? BattleMgr::get_Instance()->GetFormationSlot(s.sourceSide, s.sourceSlot) : nullptr;
    if (source == nullptr)
        return;
    const double stat = e.w1 == 1 ? source->GetAttribute(10) : e.w1 == 2 ? source->GetAttribute(11) : source->GetMaxHp();
    AddCount(unit, 10, BattleMath::ToInt32(std::floor(e.w2 * stat * 0.0001)));
}

void Count12Or13(const StatusModifierEntry& e, const StatusInstance&, BattleManData* unit, BattleManData*, bool remove)
{
    AddCount(unit, e.w1 != 0 ? 13 : 12, remove ? -1 : 1);
}

void BaseUp(const StatusModifierEntry& e, const StatusInstance& s, BattleManData* unit, BattleManData*, bool remove)
{
    unit->AddBase(e.w1 & 0xFF, Signed(remove, LevelValue(e, s)));
}

void BaseDown(const StatusModifierEntry& e, const StatusInstance& s, BattleManData* unit, BattleManData*, bool remove)
{
    unit->AddBase(e.w1 & 0xFF, Signed(!remove, LevelValue(e, s)));
}

StatusModifierEntry EntryOf(const SkillEffectEntry& e)
{
    // param4 is the low half and param5 the high half, so 0xFFFF in both gives -1.
    return StatusModifierEntry{e.kind, e.param1, e.param2, e.param3,
                               static_cast<int32_t>(static_cast<uint32_t>(e.param4) | static_cast<uint32_t>(e.param5) << 16)};
}

void Walk(const StatusInstance& status, bool remove, BattleManData* unit)
{
    if (status.statusId == 0)
        return;
    StatusModifierTable::Init();
    const DataMgr* data = DataMgr::get_Instance();
    const StatusEffectRow row = data->GetStatusEffect(status.statusId);
    if (row.id == 0)
    {
        // Kept across calls, so each unknown id is logged once.
        static std::set<uint16_t> s_Logged;
        if (s_Logged.insert(status.statusId).second)
            GameLog::LogError(System::String::NewUtf8("battle status without a row"));
        return;
    }
    const SkillEffectRow effects = data->GetSkillEffect(row.skillEffectId);
    if (effects.effects == nullptr)
        return;
    for (int32_t i = 0; i < effects.effects->GetLength(); ++i)
    {
        const StatusModifierEntry entry = EntryOf(effects.effects->Data()[i]);
        const StatusModifierHandler handler = StatusModifierTable::GetHandler(entry.Kind());
        if (handler != nullptr)
            handler(entry, status, unit, nullptr, remove);
    }
}
} // namespace

void StatusModifierTable::Init()
{
    // Entry 1 doubles as the sign that the table is filled. Kinds 14 to 35 stay null.
    if (s_Modifiers[1] != nullptr)
        return;
    s_Modifiers[1] = &HealPerTurn;
    s_Modifiers[2] = &DamagePerTurn;
    s_Modifiers[3] = &Count3;
    s_Modifiers[4] = &BonusUp;
    s_Modifiers[5] = &BonusDown;
    s_Modifiers[6] = &CountOne<4>;
    s_Modifiers[7] = &Count5;
    s_Modifiers[8] = &SourceMark;
    s_Modifiers[9] = &CountOne<7>;
    s_Modifiers[10] = &CountOne<8>;
    s_Modifiers[11] = &CountOne<9>;
    s_Modifiers[12] = &SourceShield;
    s_Modifiers[13] = &Count12Or13;
    s_Modifiers[36] = &BaseUp;
    s_Modifiers[37] = &BaseDown;
}

StatusModifierHandler StatusModifierTable::GetHandler(int32_t kind)
{
    Init();
    return kind >= 0 && kind < kHandlerCount ? s_Modifiers[kind] : nullptr;
}

void StatusModifierTable::ApplyStatus(const StatusInstance& status, bool remove, BattleManData* unit)
{
    Walk(status, remove, unit);
}

void StatusModifierTable::ApplyStatusAtLevelOne(uint16_t statusId, uint8_t sourceSide, uint8_t sourceSlot,
                                                BattleManData* unit)
{
    if (statusId == 0)
        return;
    Walk(StatusInstance{statusId, 1, sourceSide, sourceSlot, 0}, false, unit);
}

// Healing comes before damage, so the damage meets the healed HP. popups is added to, not cleared,
// and its entries follow the same order. Status 8 blocks the damage and its popup, not the
// healing.
void StatusModifierTable::TurnStartEffects(BattleManData* unit, std::vector<StatusPopupEntry>& popups)
{
    const int32_t heal = unit->StatusCount(1);
    if (heal > 0)
    {
        popups.push_back({2, 3, heal});
        unit->Heal(heal);
    }
    const int32_t damage = unit->StatusCount(2);
    if (damage >= 1 && !unit->HasStatus(8))
    {
        popups.push_back({1, 1, damage});
        unit->TakeDamage(damage);
    }
}
