/*
 * Works out a turn-based battle: what each skill effect does, the damage, hit and heal numbers
 * behind it, who is a target, and which skill a unit uses. An effect enters through ApplyEffect,
 * which clears the two result lines and calls the handler for its kind; handlers change the units
 * at once and pass figures on through one shared EffectContext. The order of effects therefore
 * matters: recoil, life steal and the HP-band bonus read the damage total that earlier effects
 * built up. Action choice combines tactic conditions, energy, cooldowns and target search, and may
 * itself spend energy and start cooldowns.
 */
#include "game/features/battle/rules/BattleRules.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMath.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRandom.h"
#include "game/features/battle/rules/RoundCommandList.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/framework/GameLog.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
// Indexed by effect kind. Entry 0 stays null because kinds start at 1, and the zero start lets
// InitHandlers tell an unfilled table from a filled one.
EffectHandler s_Handlers[BattleRules::kHandlerCount] = {};

using BattleMath::ToInt32;
using BattleMath::ToUInt32;
using BattleMath::Wrap;

// Linear growth per level: level 3 with 200 per level on a base of 10000 gives 10600, or 106%
// where the result is read in ten-thousandths. The sum is made in 64 bits because 65535 * 65535 +
// 65535 does not fit in an int32_t.
int32_t LevelTerm(uint16_t level, uint16_t perLevel, uint16_t base)
{
    return Wrap(static_cast<int64_t>(level) * perLevel + base);
}

// Rates in effect rows are ten-thousandths, so 2500 stands for 25%.
bool Roll(uint16_t chance) { return BattleRules::Chance(chance, 10000); }

// Tests run in a fixed order: immunity (status 8), a charge that swallows the hit (status 11), the
// damage itself, then a pool of points (status 10). Damage counts towards the total only when some
// of it gets through, so a fully absorbed hit gives recoil and life steal nothing. Every path
// returns true; the line's code and hitCode tell the outcomes apart.
bool DamageHandler(const SkillEffectEntry& e, BattleManData*, BattleManData* target, bool isPrimary, EffectLine&,
                   EffectLine& targetLine, EffectContext& context)
{
    targetLine.kind = 0;
    targetLine.code = 1;
    // Added before the early returns, so the sum grows even when the hit is stopped.
    context.paramSum += e.param4;
    if (target->HasStatus(8))
    {
        targetLine.code = EffectContext::kHitImmune;
        context.hitCode = EffectContext::kHitImmune;
        return true;
    }
    // The count of status 11 is a number of charges. One charge swallows one whole hit whatever
    // its size, which is why this comes before the amount is worked out.
    if (target->HasStatus(11))
    {
        target->SetStatusCount(11, target->StatusCount(11) - 1);
        targetLine.code = EffectContext::kHitAbsorbed;
        context.hitCode = EffectContext::kHitAbsorbed;
        return true;
    }
    // The fixed amount stands when the one-hit switch is not zero. Statuses 8 and 11 have already
    // been tested, and status 10 still takes its part below.
    uint32_t d = 100000;
    if (PlayerDataMgr::get_Instance()->GetOneHitSwitch() == 0)
    {
        // The term is cut to 16 bits before scaling: 12000 becomes a factor of 1.2, while 70000
        // would wrap to 4464.
        double m = static_cast<uint16_t>(LevelTerm(context.levelStep, e.param2, e.param1)) * 0.0001;
        // A secondary target gets only a share of the factor; param3 of 5000 halves it.
        if (!isPrimary)
            m = e.param3 * 0.0001 * m;
        // Rounding down after each factor makes their order part of the result: attack 101 with m
        // 1.2 gives 121, a critical factor of 1.5 gives 181, and a situation factor of 0.9 gives
        // 162. BattleRules::Damage rounds in the same order, so the two must change together.
        const double first = std::floor(context.attackValue * m);
        const double second = std::floor(context.critFactor * first);
        d = ToUInt32(std::floor(context.situationFactor * second));
        if (d == 0)
            d = 1;
    }
    // The count of status 10 is a pool of points. A hit of 500 on a pool of 300 empties it and
    // goes on with 200; a hit of exactly 300 also empties it but counts as absorbed.
    if (target->HasStatus(10))
    {
        const int64_t points = target->StatusCount(10);
        if (d > points)
        {
            d = static_cast<uint32_t>(d - points);
            target->SetStatusCount(10, 0);
        }
        else
        {
            target->SetStatusCount(10, static_cast<int32_t>(points - d));
            targetLine.code = EffectContext::kHitAbsorbed;
            context.hitCode = EffectContext::kHitAbsorbed;
            return true;
        }
    }
    // The full amount is counted, without regard to how much HP the target has left.
    context.damageTotal += d;
    // The cap keeps a large unsigned amount from turning negative in the signed parameter.
    target->TakeDamage(static_cast<int32_t>(std::min<uint32_t>(d, INT32_MAX)));
    return true;
}

// A non-zero param1 heals a share of the target's maximum HP: 10000 HP with a term of 1500 gives
// 1500. Otherwise HealAmount works from attribute 8 of both units.
bool HealHandler(const SkillEffectEntry& e, BattleManData* caster, BattleManData* target, bool, EffectLine&,
                 EffectLine& targetLine, EffectContext& context)
{
    targetLine.kind = 0;
    targetLine.code = 1;
    const int32_t term = LevelTerm(context.levelStep, e.param3, e.param2);
    int32_t amount;
    if (e.param1 != 0)
        amount = ToInt32(std::floor(target->GetMaxHp() * 0.0001 * term));
    else
        amount = BattleRules::HealAmount(term, caster, target);
    // The count adds up, but healAmount is replaced each time, so a status put on afterwards
    // receives the latest heal and not the sum.
    context.healCount += 1;
    context.healAmount = static_cast<uint32_t>(amount);
    target->Heal(amount);
    return true;
}

// Keeps kinds 5, 10 and 12 valid in the table while reporting that nothing was applied, the same
// answer ApplyEffect gives for a kind without a handler.
bool NoEffect(const SkillEffectEntry&, BattleManData*, BattleManData*, bool, EffectLine&, EffectLine&, EffectContext&)
{
    return false;
}

// Serves both the target and the caster variant. param1 is the rate, and a non-zero param2 turns
// the gain into a drain. The line reports the nominal amount, not the real change: draining 50
// from a unit with 30 energy shows -50 while the energy stops at 0.
bool ChangeEnergy(const SkillEffectEntry& e, BattleManData* unit, EffectLine& line, const EffectContext& context)
{
    line.kind = 3;
    if (!Roll(e.param1))
        return false;
    const int32_t amount = ToInt32(std::trunc(LevelTerm(context.levelStep, e.param4, e.param3) * 10000 * 0.0001));
    const int64_t energy = unit->GetEnergy();
    if (e.param2 != 0)
    {
        line.code = 9;
        line.value = Wrap(-static_cast<int64_t>(amount));
        unit->SetEnergy(static_cast<int32_t>(std::max<int64_t>(0, energy - amount)));
    }
    else
    {
        line.code = 8;
        line.value = amount;
        unit->SetEnergy(static_cast<int32_t>(std::min<int64_t>(BattleManData::kMaxEnergy, energy + amount)));
    }
    return true;
}

bool TargetEnergyHandler(const SkillEffectEntry& e, BattleManData*, BattleManData* target, bool, EffectLine&,
                         EffectLine& targetLine, EffectContext& context)
{
    return ChangeEnergy(e, target, targetLine, context);
}

bool CasterEnergyHandler(const SkillEffectEntry& e, BattleManData* caster, BattleManData*, bool,
                         EffectLine& casterLine, EffectLine&, EffectContext& context)
{
    return ChangeEnergy(e, caster, casterLine, context);
}

// The caster's share falls with level, unlike life steal, whose share rises. With param2 3000,
// param3 100 and level step 5 the share is 2500, so a damage total of 2000 costs the caster 500.
// The lower bound of 0 keeps a high level from producing negative damage.
bool RecoilHandler(const SkillEffectEntry& e, BattleManData* caster, BattleManData*, bool, EffectLine& casterLine,
                   EffectLine&, EffectContext& context)
{
    casterLine.kind = 1;
    if (!Roll(e.param1))
        return false;
    const int64_t share = std::max<int64_t>(0, static_cast<int64_t>(e.param2) - static_cast<int64_t>(e.param3) * context.levelStep);
    const int32_t amount = ToInt32(std::floor(share * static_cast<double>(context.damageTotal) * 0.0001));
    casterLine.code = 1;
    casterLine.value = amount;
    caster->TakeDamage(amount);
    return true;
}

bool LifeStealHandler(const SkillEffectEntry& e, BattleManData* caster, BattleManData*, bool, EffectLine& casterLine,
                      EffectLine&, EffectContext& context)
{
    casterLine.kind = 2;
    if (!Roll(e.param1))
        return false;
    const int32_t amount = ToInt32(
        std::floor(static_cast<double>(context.damageTotal) * LevelTerm(context.levelStep, e.param3, e.param2) * 0.0001));
    casterLine.code = 3;
    casterLine.value = amount;
    caster->Heal(amount);
    return true;
}

// Deals the target its remaining HP when its HP percentage is strictly below the threshold. A term
// of 2000 means 20%: a target at 19 qualifies, one at 20 does not. The rate is rolled only after
// the threshold is met, so a healthy target uses up no random draw.
bool ExecuteHandler(const SkillEffectEntry& e, BattleManData*, BattleManData* target, bool, EffectLine&,
                    EffectLine& targetLine, EffectContext& context)
{
    targetLine.kind = 1;
    const double threshold = LevelTerm(context.levelStep, e.param3, e.param2) * 0.01;
    if (!(target->HpPercent() < threshold) || !Roll(e.param1))
        return false;
    targetLine.code = 1;
    // GetHp is read before TakeDamage, while it still gives the amount about to be taken.
    context.damageTotal += target->GetHp();
    target->TakeDamage(static_cast<int32_t>(std::min<uint32_t>(target->GetHp(), INT32_MAX)));
    return true;
}

// Deals no damage itself. It replaces the context's attack value with one that ignores defence, so
// it affects only damage effects that run after it on the same context.
bool PiercingHandler(const SkillEffectEntry& e, BattleManData* caster, BattleManData* target, bool, EffectLine&,
                     EffectLine& targetLine, EffectContext& context)
{
    if (!Roll(e.param1))
        return false;
    targetLine.kind = 5;
    targetLine.code = 1;
    context.attackValue = BattleRules::AttackValue(context.attackKind, caster, target, true);
    return true;
}

// Raises or lowers one attribute by a signed bonus. The line carries the same signed value that is
// added to the unit, so what is shown and what is applied agree.
bool ChangeStat(const SkillEffectEntry& e, BattleManData* target, EffectLine& targetLine, const EffectContext& context,
                bool up)
{
    if (!Roll(e.param1))
        return false;
    targetLine.kind = 3;
    targetLine.code = up ? 10 : 11;
    const int32_t term = LevelTerm(context.levelStep, e.param4, e.param3);
    targetLine.value = up ? term : Wrap(-static_cast<int64_t>(term));
    // Only the low byte of param2 selects the attribute.
    target->AddBonus(e.param2 & 0xFF, targetLine.value);
    return true;
}

bool StatUpHandler(const SkillEffectEntry& e, BattleManData*, BattleManData* target, bool, EffectLine&,
                   EffectLine& targetLine, EffectContext& context)
{
    return ChangeStat(e, target, targetLine, context, true);
}

bool StatDownHandler(const SkillEffectEntry& e, BattleManData*, BattleManData* target, bool, EffectLine&,
                     EffectLine& targetLine, EffectContext& context)
{
    return ChangeStat(e, target, targetLine, context, false);
}

// killOutcome records why it ended: 4 no allowance left in the battle, 3 the target has no kill
// chance, 2 the roll failed, 1 success. Unlike ExecuteHandler, the HP taken is not added to the
// damage total, so life steal and recoil do not see it.
bool InstantKillHandler(const SkillEffectEntry&, BattleManData*, BattleManData* target, bool, EffectLine&,
                        EffectLine& targetLine, EffectContext& context)
{
    targetLine.kind = 0;
    targetLine.code = 1;
    BattleMgr* mgr = BattleMgr::get_Instance();
    const uint8_t killChance = target->GetKillChance();
    // The allowance is tested first, which also keeps the byte from wrapping below 0 when it is
    // lowered. Only a success uses it up; failed attempts are free.
    if (mgr->GetKillAllowance() == 0)
        context.killOutcome = 4;
    else if (killChance == 0)
        context.killOutcome = 3;
    else if (!BattleRules::Chance(killChance, 100))
        context.killOutcome = 2;
    else
    {
        context.killOutcome = 1;
        target->TakeDamage(static_cast<int32_t>(std::min<uint32_t>(target->GetHp(), INT32_MAX)));
        mgr->SetKillAllowance(static_cast<uint8_t>(mgr->GetKillAllowance() - 1));
        return true;
    }
    return false;
}

// Puts the status of row p1 on the unit with source's side and slot as its source; the line
// tells the result (14 put on, 15 refused or failed, 17 resisted).
bool PutStatus(const SkillEffectEntry& e, BattleManData* source, BattleManData* unit, bool passed, EffectLine& line,
               const EffectContext& context)
{
    line.kind = 5;
    if (!passed)
    {
        line.code = 15;
        line.text = TextUtil::GetText(20834);
        return false;
    }
    const StatusEffectRow status = DataMgr::get_Instance()->GetStatusEffect(e.param1);
    if (status.id != e.param1)
    {
        // A status id without a row puts nothing on.
        BattleRules::LogMissingRow("battle status without a row", e.param1);
    }
    // Status 9 resists only statuses whose option bit 4 is set, so the row has to be read first. A
    // resisted or refused status still returns true; only a failed roll returns false.
    if (unit->HasStatus(9) && (status.optionFlags >> 4 & 1) != 0)
    {
        line.code = 17;
        return true;
    }
    // A snapshot of the damage total and latest heal at this moment. Effects that run later in the
    // same context do not change what the status was given.
    const BattleIntPairEntry totals{static_cast<int32_t>(context.damageTotal), static_cast<int32_t>(context.healAmount)};
    // The id is tested first so that an empty row never reaches AddStatus.
    if (status.id != 0 && unit->AddStatus(status, 0, source->GetSide(), source->GetSlot(), totals))
    {
        line.code = 14;
        line.value = status.id;
        line.text = TextUtil::GetText(status.nameText);
    }
    else
    {
        line.code = 15;
        line.text = TextUtil::GetText(21597);
    }
    return true;
}

// The rate goes through BuffChance, so attributes of both units count when they are on opposite
// sides.
bool TargetStatusHandler(const SkillEffectEntry& e, BattleManData* caster, BattleManData* target, bool, EffectLine&,
                         EffectLine& targetLine, EffectContext& context)
{
    targetLine.kind = 5;
    const bool passed = BattleRules::BuffChance(e, context.levelStep, caster, target);
    return PutStatus(e, caster, target, passed, targetLine, context);
}

// The caster is both source and bearer here, so the rate comes from the effect's parameters alone.
bool CasterStatusHandler(const SkillEffectEntry& e, BattleManData* caster, BattleManData*, bool, EffectLine& casterLine,
                         EffectLine&, EffectContext& context)
{
    casterLine.kind = 5;
    const bool passed = BattleRules::Chance(LevelTerm(context.levelStep, e.param3, e.param2), 10000);
    return PutStatus(e, caster, caster, passed, casterLine, context);
}

// Kind and code are written before the roll, so a failed dispel leaves the same line as a
// successful one. Only the return value tells them apart.
bool DispelOn(const SkillEffectEntry& e, BattleManData* unit, EffectLine& line)
{
    line.kind = 5;
    line.code = 1;
    if (!Roll(e.param1))
        return false;
    unit->Dispel(e.param2, e.param3, e.param4);
    return true;
}

bool TargetDispelHandler(const SkillEffectEntry& e, BattleManData*, BattleManData* target, bool, EffectLine&,
                         EffectLine& targetLine, EffectContext&)
{
    return DispelOn(e, target, targetLine);
}

bool CasterDispelHandler(const SkillEffectEntry& e, BattleManData* caster, BattleManData*, bool, EffectLine& casterLine,
                         EffectLine&, EffectContext&)
{
    return DispelOn(e, caster, casterLine);
}

// Adds bonus damage when the target's HP percentage lies on one side of param3: below it for a
// non-zero param2, above it for zero. Both comparisons are strict, so a target exactly at param3
// never qualifies. The percentage is read now, after any earlier damage.
bool HpBandHandler(const SkillEffectEntry& e, BattleManData*, BattleManData* target, bool, EffectLine&, EffectLine&,
                   EffectContext& context)
{
    const int32_t d = target->HpPercent();
    const bool inBand = e.param2 != 0 ? d < e.param3 : e.param3 < d;
    if (!inBand || !Roll(e.param1))
        return false;
    // A share of the total so far: 800 with a term of 2500 gives 200 and raises the total to 1000.
    // Two such effects in a row therefore compound.
    const uint32_t bonus = ToUInt32(
        std::trunc(static_cast<double>(context.damageTotal) * LevelTerm(context.levelStep, e.param5, e.param4) * 0.0001));
    context.damageTotal += bonus;
    target->TakeDamage(static_cast<int32_t>(std::min<uint32_t>(bonus, INT32_MAX)));
    return true;
}
} // namespace

void EffectContext::Reset()
{
    *this = EffectContext{};
    // Set explicitly, so a reset context reads as a normal hit whatever the member's default is.
    hitCode = kHitNormal;
}

// Entry 1 doubles as the mark that the table is filled. It must keep a non-null handler, or the
// table would be written again on every lookup.
void BattleRules::InitHandlers()
{
    if (s_Handlers[1] != nullptr)
        return;
    s_Handlers[1] = &DamageHandler;
    s_Handlers[2] = &TargetStatusHandler;
    s_Handlers[3] = &TargetDispelHandler;
    s_Handlers[4] = &HealHandler;
    s_Handlers[5] = &NoEffect;
    s_Handlers[6] = &TargetEnergyHandler;
    s_Handlers[7] = &RecoilHandler;
    s_Handlers[8] = &LifeStealHandler;
    s_Handlers[9] = &ExecuteHandler;
    s_Handlers[10] = &NoEffect;
    s_Handlers[11] = &PiercingHandler;
    s_Handlers[12] = &NoEffect;
    s_Handlers[13] = &StatUpHandler;
    s_Handlers[14] = &StatDownHandler;
    s_Handlers[15] = &InstantKillHandler;
    s_Handlers[16] = &CasterStatusHandler;
    s_Handlers[17] = &CasterDispelHandler;
    s_Handlers[18] = &CasterEnergyHandler;
    s_Handlers[19] = &HpBandHandler;
}

// Returns null for zero, negative and too large kinds. kHandlerCount must stay above the highest
// kind registered, which is 19.
EffectHandler BattleRules::GetHandler(int32_t type)
{
    InitHandlers();
    return type > 0 && type < kHandlerCount ? s_Handlers[type] : nullptr;
}

// Both lines are cleared before the lookup, so even a kind without a handler leaves no result of
// an earlier effect in them.
bool BattleRules::ApplyEffect(const SkillEffectEntry& effect, BattleManData* caster, BattleManData* target,
                              bool isPrimary, EffectLine& casterLine, EffectLine& targetLine, EffectContext& context)
{
    casterLine = EffectLine{};
    targetLine = EffectLine{};
    const EffectHandler handler = GetHandler(effect.kind);
    return handler != nullptr && handler(effect, caster, target, isPrimary, casterLine, targetLine, context);
}

// The comparison is strict: with draws from 0 to 99, a threshold of 30 passes on 0 to 29. A draw
// is taken even when the threshold is 0.
bool BattleRules::Chance(int32_t threshold, int32_t bound) { return BattleRandom::Next(bound) < threshold; }

// attackKind selects the attacker's attribute (7 or 6) and the weight k (0.8 or 0.4). Above the
// defence, the surplus counts in full plus a weighted part: for kind 0, 1000 against 400 gives 600
// + 0.4 * (1000 - 160) = 936. The defender is needed even when defence is ignored, because its
// attribute 18 still reduces the result.
uint32_t BattleRules::AttackValue(uint8_t attackKind, const BattleManData* attacker, const BattleManData* defender,
                                  bool ignoreDefence)
{
    const float a = static_cast<float>(attacker->GetAttribute(attackKind != 0 ? 7 : 6));
    const float k = attackKind != 0 ? 0.8f : 0.4f;
    int32_t base;
    if (ignoreDefence)
        base = ToInt32(std::floor((k + 1.0f) * a));
    else
    {
        const float d = static_cast<float>(defender->GetAttribute(10));
        if (a > d)
            base = ToInt32(std::floor((a - d) + k * (a - k * d)));
        else
        {
            // At or below the defence only the weighted part is left, so the two formulas meet
            // where a equals d. For k 0.4, 300 against 400 gives 56; 100 against 400 would be
            // negative and becomes 1.
            const float v = k * (a - k * d);
            base = v <= 0.0f ? 1 : ToInt32(std::floor(v));
        }
    }
    // Each point of attribute 17 adds 0.1%, up to four times the base at 3000 points. Each point
    // of attribute 18 takes off 0.1%, down to 30% at 700 points.
    const double amp = std::min(4.0, 1.0 + attacker->GetAttribute(17) * 0.001);
    const double red = std::max(0.3, 1.0 - defender->GetAttribute(18) * 0.001);
    const uint32_t result = ToUInt32(std::floor(base * amp * red));
    return result == 0 ? 1 : result;
}

// Takes 2% off for each step by which the attacker's core.id is below the defender's: 10 against
// 15 gives 0.9. A gap of 50 or more gives 0, and the lower bounds in DamageHandler and
// HitPercentAt then decide the outcome. There is no bonus for a higher attacker.
double BattleRules::LevelFactor(const BattleUnitState& attacker, const BattleUnitState& defender)
{
    if (!BattleMgr::get_Instance()->GetLevelGapFlag())
        return 1.0;
    if (attacker.word4 == 0 && defender.word4 == 0)
        return 1.0;
    if (attacker.core.id >= defender.core.id)
        return 1.0;
    return 1.0 - 0.02 * std::min(50, defender.core.id - attacker.core.id);
}

namespace
{
// Protection takes off 30% at attribute 16 of zero and stops at 50% from 200 points on. A
// follow-up adds a fifth, so with 100 points and both flags set the result is 1.2 * 0.6 = 0.72.
double SituationBase(const BattleManData* defender, bool followUp, bool isProtected)
{
    double m = 1.0;
    if (isProtected)
        m = std::max(0.5, 1.0 - (defender->GetAttribute(16) + 300.0) * 0.001);
    return (followUp ? 1.2 : 1.0) * m;
}
} // namespace

// baseOut may be null; otherwise it receives the factor before the level gap is applied.
double BattleRules::SituationFactor(const BattleManData* attacker, const BattleManData* defender, bool followUp,
                                    bool isProtected, double* baseOut)
{
    const double base = SituationBase(defender, followUp, isProtected);
    if (baseOut != nullptr)
        *baseOut = base;
    return base * LevelFactor(attacker->GetRecord(), defender->GetRecord());
}

// Takes a level factor the caller already has, so neither the attacker nor BattleMgr is consulted.
double BattleRules::SituationFactorAt(double levelFactor, const BattleManData* defender, bool followUp,
                                      bool isProtected)
{
    return SituationBase(defender, followUp, isProtected) * levelFactor;
}

// Starts at 1.2 for attribute 22 of zero and is capped at 4.0, reached at 2800 points.
double BattleRules::CritMultiplier(const BattleManData* unit, bool enabled)
{
    return enabled ? 1.0 + std::min(3.0, (unit->GetAttribute(22) + 200.0) * 0.001) : 1.0;
}

// Starts at 0.8 for attribute 24 of zero and cannot go below 0.2, reached at 600 points.
double BattleRules::BlockMultiplier(const BattleManData* unit, bool enabled)
{
    return enabled ? 1.0 - std::min(0.8, (unit->GetAttribute(24) + 200.0) * 0.001) : 1.0;
}

// One roll decides between a critical and a block, so a hit is never both. The larger attribute
// picks which is possible and the ratio gives the chance: 400 against 300 is a 25% critical, 300
// against 400 a 25% block.
void BattleRules::RollCritical(const BattleManData* attacker, const BattleManData* defender, double& critFactor,
                               uint8_t& hitCode)
{
    hitCode = EffectContext::kHitNormal;
    critFactor = 1.0;
    const double c = attacker->GetAttribute(21);
    const double t = defender->GetAttribute(23);
    if (c - t > 0)
    {
        if (Chance(ToInt32(std::floor((1.0 - t / c) * 100.0)), 100))
        {
            critFactor = CritMultiplier(attacker);
            hitCode = EffectContext::kHitCritical;
        }
    }
    else
    {
        // The zero test avoids 0 / 0 when neither unit has the attribute. Equal values also give a
        // chance of 0.
        const int32_t p = t != 0 ? ToInt32(std::floor((1.0 - c / t) * 100.0)) : 0;
        if (Chance(p, 100))
        {
            critFactor = BlockMultiplier(defender);
            hitCode = EffectContext::kHitBlocked;
        }
    }
}

// Accuracy 255 marks a skill that cannot miss. It is tested before the level factor, so the 20% to
// 100% range and the level gap do not touch it.
int32_t BattleRules::HitPercent(bool alwaysHit, int32_t accuracy, const BattleManData* attacker,
                                const BattleManData* defender)
{
    if (alwaysHit || accuracy == 255)
        return 100;
    return HitPercentAt(LevelFactor(attacker->GetRecord(), defender->GetRecord()), false, accuracy, attacker, defender);
}

int32_t BattleRules::HitPercentAt(double levelFactor, bool alwaysHit, int32_t accuracy, const BattleManData* attacker,
                                  const BattleManData* defender)
{
    if (alwaysHit || accuracy == 255)
        return 100;
    // Converted to double before subtracting, so a defender with the higher value gives a negative
    // spread.
    const double spread = (static_cast<double>(attacker->GetAttribute(12)) - defender->GetAttribute(13)) * 0.01;
    // With level factor 0.9, accuracy 80 and attributes 15 against 10, this is 0.9 * 0.85 * 100,
    // rounded down to 76.
    const double p = std::floor(levelFactor * (accuracy * 0.01 + spread) * 100.0);
    return static_cast<int32_t>(std::clamp(p, 20.0, 100.0));
}

bool BattleRules::RollHit(bool alwaysHit, int32_t accuracy, const BattleManData* attacker, const BattleManData* defender)
{
    return Chance(HitPercent(alwaysHit, accuracy, attacker, defender), 100);
}

// Attributes 19 and 20 count only across sides; on an ally the row's own rate stands. A rate of
// 5000 with 800 against 300 becomes 5500, or 55%.
bool BattleRules::BuffChance(const SkillEffectEntry& effect, uint16_t levelStep, const BattleManData* caster,
                             const BattleManData* target)
{
    int64_t c = LevelTerm(levelStep, effect.param3, effect.param2);
    if (caster->GetSide() != target->GetSide())
        c += static_cast<int64_t>(caster->GetAttribute(19)) - target->GetAttribute(20);
    return Chance(static_cast<int32_t>(std::clamp<int64_t>(c, 0, 10000)), 10000);
}

// The value is cut to 16 bits as in DamageHandler. The target adds a tenth of its own attribute 8:
// 15000 with a healer's 200 and a target's 100 gives 1.5 * 210 = 315.
int32_t BattleRules::HealAmount(int32_t value, const BattleManData* healer, const BattleManData* target)
{
    const uint16_t amount = static_cast<uint16_t>(value);
    return ToInt32(std::floor(amount * 0.0001 * (healer->GetAttribute(8) + 0.1 * target->GetAttribute(8))));
}

// Damages the actor at once and returns a finished line with the same kind and code as recoil, so
// the caller has only to show it.
EffectLine BattleRules::Reflect(BattleManData* actor, int32_t damage, int32_t ratio)
{
    const float share = static_cast<float>(damage) * static_cast<float>(ratio) * 0.0001f;
    const int32_t amount = ToInt32(std::floor(share));
    actor->TakeDamage(amount);
    return EffectLine{1, 1, amount, nullptr};
}

// The base is 10%, and one point of attribute 14 adds one percent, up to 100.
int32_t BattleRules::CounterPercent(const BattleManData* unit)
{
    return static_cast<int32_t>(std::min<uint32_t>(100, 10 + unit->GetAttribute(14)));
}

bool BattleRules::CounterChance(const BattleManData* unit) { return Chance(CounterPercent(unit), 100); }

// Stays between 10 and 100 even when the base is negative; the 64-bit sum keeps large inputs from
// overflowing before the clamp.
int32_t BattleRules::GuardChance(int32_t base, const BattleManData* unit)
{
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(base) + unit->GetAttribute(15), 10, 100));
}

// DamageHandler's arithmetic on plain numbers: no statuses are tested and no unit is changed. f1
// takes the place of the critical factor and f2 that of the situation factor. With pct 15000 and
// ratio 5000, a secondary target takes 75% of the attack.
uint32_t BattleRules::Damage(int32_t pct, int32_t ratio, uint32_t attack, bool isPrimary, double f1, double f2)
{
    double m = pct * 0.0001;
    if (!isPrimary)
        m = m * ratio * 0.0001;
    const uint32_t d = ToUInt32(std::floor(f2 * std::floor(f1 * std::floor(attack * m))));
    return std::max<uint32_t>(1, d);
}

// Summed in 64 bits so that large terms cannot wrap past the limits of 5 and 100.
int32_t BattleRules::ClampChance(int32_t a, int32_t b, int32_t c)
{
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b + c, 5, 100));
}

int32_t BattleRules::AffinityStep(const BattleManData* unitA, const BattleManData* unitB)
{
    return BattleMath::Affinity(unitA->GetRecord().core.attrs.attr22, unitB->GetRecord().core.attrs.attr22);
}

namespace
{
using UnitList = System::Collections::Generic::List<BattleManData*>;

// The slots a caster of each column prefers, in order.
constexpr uint8_t kPreferredSlots[3][9] = {
    {0, 3, 6, 1, 4, 7, 2, 5, 8},
    {1, 4, 7, 0, 3, 6, 2, 5, 8},
    {2, 5, 8, 1, 4, 7, 0, 3, 6},
};

// A row is three consecutive slots: row 1 covers slots 3 to 5.
void AddLivingRow(UnitList* list, const BattleMgr* mgr, int32_t side, int32_t row)
{
    for (int32_t slot = row * 3; slot < row * 3 + 3; ++slot)
    {
        BattleManData* unit = mgr->GetFormationSlot(side, slot);
        if (unit->IsAlive())
            list->Add(unit);
    }
}

// Stops after the first row that adds a unit. The count test does this, so the list must be empty
// on entry or nothing is added.
void AddFirstLivingRow(UnitList* list, const BattleMgr* mgr, int32_t side, bool fromBack)
{
    for (int32_t i = 0; i < 3 && list->GetCount() == 0; ++i)
        AddLivingRow(list, mgr, side, fromBack ? 2 - i : i);
}

// The key of a pick mode, higher is better.
int64_t PickKey(const BattleManData* unit, int32_t mode)
{
    // Negating turns "lowest wins" into "highest wins": in mode 1, units at 40% and 70% get -40
    // and -70, and the weaker one is picked.
    switch (mode)
    {
    case 1: return -static_cast<int64_t>(unit->HpPercent());
    case 2: return unit->GetAttribute(11);
    case 3: return -static_cast<int64_t>(unit->GetAttribute(11));
    default: return unit->HpPercent();
    }
}
} // namespace

// The unsigned comparison catches negative slots as well, since -1 becomes a very large number.
// The result 255 marks an invalid slot.
uint8_t BattleRules::RowOf(int32_t slot)
{
    if (static_cast<uint32_t>(slot) > 8)
    {
        GameLog::LogError(System::String::NewUtf8("battle slot outside the grid"));
        return 255;
    }
    return static_cast<uint8_t>(slot / 3);
}

uint8_t BattleRules::ColumnOf(int32_t slot)
{
    if (static_cast<uint32_t>(slot) > 8)
    {
        GameLog::LogError(System::String::NewUtf8("battle slot outside the grid"));
        return 255;
    }
    return static_cast<uint8_t>(slot % 3);
}

// Turns the skill's target type (value10) into a list of living units for PickTarget to choose
// from. An unknown type gives an empty list, which FindTarget turns into null.
UnitList* BattleRules::CandidateTargets(BattleManData* unit, const SkillRow& skill)
{
    BattleMgr* mgr = BattleMgr::get_Instance();
    auto* list = Runtime::New<UnitList>();
    const int32_t own = unit->GetSide();
    const int32_t other = own == 0 ? 1 : 0;
    const int32_t type = skill.value10;
    switch (type)
    {
    case 1: list->Add(unit); break;
    // Type 2 chooses its unit here by a random draw, so two searches for the same skill can give
    // different units.
    case 2:
    {
        UnitList* living = mgr->GetLivingUnits(other);
        if (living->GetCount() > 0)
        {
            const int32_t index = BattleRandom::Next(living->GetCount());
            if (index >= 0 && index < living->GetCount())
                list->Add((*living)[index]);
        }
        break;
    }
    case 3:
    case 9:
        for (int32_t row = 0; row < 3; ++row)
            AddLivingRow(list, mgr, type == 3 ? own : other, row);
        break;
    case 4: AddLivingRow(list, mgr, own, 0); break;
    case 6: AddLivingRow(list, mgr, own, 1); break;
    case 7: AddLivingRow(list, mgr, own, 2); break;
    case 10: AddLivingRow(list, mgr, other, 0); break;
    case 12: AddLivingRow(list, mgr, other, 1); break;
    case 13: AddLivingRow(list, mgr, other, 2); break;
    // Types 5, 8, 11 and 14 reach the nearest occupied row: 5 and 11 search from row 0, 8 and 14
    // from row 2.
    case 5: AddFirstLivingRow(list, mgr, own, false); break;
    case 8: AddFirstLivingRow(list, mgr, own, true); break;
    case 11: AddFirstLivingRow(list, mgr, other, false); break;
    case 14: AddFirstLivingRow(list, mgr, other, true); break;
    default: break;
    }
    return list;
}

// Modes 1 to 4 first narrow the list to the units sharing the best key; with other modes all
// candidates stay equal. Ties go to the unit in the caster's own slot number, then follow the
// column order in kPreferredSlots.
BattleManData* BattleRules::PickTarget(UnitList* candidates, int32_t casterSlot, int32_t pickMode)
{
    if (candidates == nullptr || candidates->GetCount() == 0)
        return nullptr;
    const int32_t count = candidates->GetCount();
    UnitList* tied = candidates;
    if (pickMode >= 1 && pickMode <= 4)
    {
        // Selection sort, the first best winning ties.
        for (int32_t j = 0; j < count; ++j)
        {
            int32_t best = j;
            for (int32_t i = j + 1; i < count; ++i)
                if (PickKey((*candidates)[i], pickMode) > PickKey((*candidates)[best], pickMode))
                    best = i;
            // Sorts the caller's list in place, so its order changes.
            std::swap((*candidates)[j], (*candidates)[best]);
        }
        tied = Runtime::New<UnitList>();
        const int64_t key = PickKey((*candidates)[0], pickMode);
        // After the sort the units with the best key stand together at the front, so the loop can
        // stop at the first different key.
        for (int32_t i = 0; i < count && PickKey((*candidates)[i], pickMode) == key; ++i)
            tied->Add((*candidates)[i]);
        if (tied->GetCount() == 1)
            return (*tied)[0];
    }
    for (int32_t i = 0; i < tied->GetCount(); ++i)
        if ((*tied)[i]->GetSlot() == casterSlot)
            return (*tied)[i];
    // A caster slot outside the grid falls back to the order of column 0.
    const uint8_t column = static_cast<uint32_t>(casterSlot) <= 8 ? static_cast<uint8_t>(casterSlot % 3) : 0;
    for (uint8_t preferred : kPreferredSlots[column])
        for (int32_t i = 0; i < tied->GetCount(); ++i)
            if ((*tied)[i]->GetSlot() == preferred)
                return (*tied)[i];
    return nullptr;
}

BattleManData* BattleRules::FindTarget(BattleManData* unit, const SkillRow& skill)
{
    return PickTarget(CandidateTargets(unit, skill), unit->GetSlot(), skill.value11);
}

UnitList* BattleRules::AreaTargets(const BattleManData* target, System::ArrayOf<BattleManData*>* sideUnits, int32_t shape)
{
    auto* list = Runtime::New<UnitList>();
    AreaTargets(target, sideUnits, shape, list);
    return list;
}

// Collects the other units an area skill reaches; no shape includes the target itself. The list is
// cleared before the input is checked, so too short an array or a slot outside the grid gives an
// empty list and not old contents.
void BattleRules::AreaTargets(const BattleManData* target, System::ArrayOf<BattleManData*>* sideUnits, int32_t shape,
                              UnitList* list)
{
    list->Clear();
    const int32_t t = target->GetSlot();
    if (sideUnits == nullptr || sideUnits->GetLength() < 9 || static_cast<uint32_t>(t) > 8)
        return;
    const int32_t row = t / 3;
    const int32_t column = t % 3;
    auto add = [&](int32_t slot) {
        BattleManData* unit = sideUnits->Data()[slot];
        if (unit != nullptr && unit->IsAlive())
            list->Add(unit);
    };
    // The row test stops a neighbour from wrapping round the edge: from slot 2, t + 1 is slot 3,
    // which lies in the next row and is refused.
    auto addInRow = [&](int32_t slot, int32_t inRow) {
        if (slot >= 0 && slot <= 8 && slot / 3 == inRow)
            add(slot);
    };
    // A step of 3 stays in its column by itself, so only the bounds of the grid need testing.
    auto addInColumn = [&](int32_t slot) {
        if (slot >= 0 && slot <= 8)
            add(slot);
    };
    switch (shape)
    {
    case 2:
        addInRow(t + 1, row);
        addInRow(t - 1, row);
        break;
    case 3:
        for (int32_t slot = row * 3; slot < row * 3 + 3; ++slot)
            if (slot != t)
                add(slot);
        break;
    case 4: addInColumn(t + 3); break;
    case 5:
        for (int32_t slot = column; slot <= 8; slot += 3)
            if (slot != t)
                add(slot);
        break;
    case 6:
        addInRow(t + 1, row);
        addInRow(t - 1, row);
        addInColumn(t + 3);
        addInColumn(t - 3);
        break;
    // The neighbours in the row plus the three slots of the next row around the target's column.
    // From slot 4 these are 5, 3, 7, 8 and 6; from slot 5 only 4, 8 and 7 remain.
    case 7:
        addInRow(t + 1, row);
        addInRow(t - 1, row);
        addInColumn(t + 3);
        addInRow(t + 4, row + 1);
        addInRow(t + 2, row + 1);
        break;
    case 8:
        for (int32_t slot = 0; slot < 9; ++slot)
            if (slot != t)
                add(slot);
        break;
    default: break;
    }
}

namespace
{
SkillRow SkillOf(uint16_t id) { return BattleRules::FindSkill(id); }

// byteA is the full cooldown and byteB the running one; a slot with a non-zero byteB is refused by
// SkillUsable.
void StartCooldown(BattleEffectEntry& slot) { slot.byteB = slot.byteA; }
} // namespace

// Logs a given text and id only once. The set compares and keeps the pointer, not the characters,
// so what must be a string that outlives the call, such as a literal.
void BattleRules::LogMissingRow(const char* what, uint16_t id)
{
    static std::set<std::pair<const char*, uint16_t>> s_Logged;
    if (s_Logged.insert({what, id}).second)
        GameLog::LogError(System::String::NewUtf8(what));
}

// A row counts as found only when its id is the one asked for; otherwise callers get an empty row
// and need no null check.
SkillRow BattleRules::FindSkill(uint16_t id)
{
    const SkillRow row = DataMgr::get_Instance()->GetSkill(id);
    if (row.id != id)
    {
        LogMissingRow("battle skill without a row", id);
        return SkillRow{};
    }
    return row;
}

void BattleRules::PayCost(BattleManData* unit, const SkillRow& skill)
{
    unit->SetEnergy(static_cast<int32_t>(std::clamp<int64_t>(
        static_cast<int64_t>(unit->GetEnergy()) - skill.requiredValue, 0, BattleManData::kMaxEnergy)));
}

// Energy sits in the low 16 bits and the kill chance above them: 100 and 25 give 1638500. Energy
// must stay below 65536 or it would run into the upper half.
uint32_t BattleRules::EnergyWord(const BattleManData* unit)
{
    return static_cast<uint32_t>(unit->GetEnergy()) | static_cast<uint32_t>(unit->GetKillChance()) << 16;
}

// Returns 1 for usable, 2 for cooling down and 0 for any other obstacle, so callers must compare
// with 1 and not test for non-zero. The target search may take a random draw.
int32_t BattleRules::SkillUsable(BattleManData* unit, const BattleEffectEntry& slot)
{
    if (slot.id == 0)
        return 0;
    if (slot.byteB != 0)
        return 2;
    const SkillRow skill = SkillOf(slot.id);
    if (unit->GetEnergy() < skill.requiredValue)
        return 0;
    return FindTarget(unit, skill) != nullptr ? 1 : 0;
}

// Condition n is bit n - 1, so condition 3 is mask 4. The range test also keeps the shift valid
// for a condition of 0.
bool BattleRules::HasCondition(uint8_t mask, int32_t condition)
{
    return condition >= 1 && condition <= 8 && (mask & (1u << (condition - 1))) != 0;
}

// Kind 1 is a group that takes in all categories below 6; any other kind must match exactly.
// Whether a target exists is not tested here, so ChooseAction searches for one afterwards.
bool BattleRules::SkillAnswers(int32_t kind, int32_t condition, const BattleEffectEntry& slot, int32_t energy)
{
    if (slot.id == 0 || slot.wordB == 0 || slot.byteB != 0)
        return false;
    const SkillRow skill = SkillOf(slot.id);
    const bool category = kind == 1 ? skill.category < 6 : skill.category == kind;
    return category && HasCondition(skill.battleFlags, condition) && energy >= skill.requiredValue;
}

// Differs from SkillAnswers in that energy is not asked for and category 0 is left out.
bool BattleRules::SkillServes(int32_t condition, const BattleEffectEntry& slot)
{
    if (slot.id == 0 || slot.wordB == 0 || slot.byteB != 0)
        return false;
    const SkillRow skill = SkillOf(slot.id);
    return skill.category >= 1 && skill.category <= 5 && HasCondition(skill.battleFlags, condition);
}

// Status 7 seals everything except the skills in effectA and effectC, which ChooseAction can also
// still reach under that status.
bool BattleRules::IsSkillSealed(const BattleManData* unit, uint16_t skillId)
{
    const BattleEffectSet& slots = unit->GetRecord().effects;
    if (skillId == slots.effectA.id || skillId == slots.effectC.id)
        return false;
    return unit->HasStatus(7);
}

// Tries in turn effectB at full energy, the listed skills, effectA, effectD in one special case,
// and effectC. Only the first two steps pay energy and start a cooldown. target and slot are reset
// first, so nothing from an earlier choice survives.
void BattleRules::ChooseAction(const BattleTacticRow& tactic, BattleManData* unit, BattleManData*& target,
                               BattleEffectEntry& slot)
{
    target = nullptr;
    slot = BattleEffectEntry{};
    BattleEffectSet& slots = unit->Slots();
    const int32_t conditionCount = tactic.flags != nullptr ? tactic.flags->GetLength() : 0;
    auto condition = [&](int32_t i) { return static_cast<int32_t>(tactic.flags->Data()[i]); };
    if (!unit->HasStatus(7))
    {
        if (unit->GetEnergy() == BattleManData::kMaxEnergy && SkillUsable(unit, slots.effectB) == 1)
        {
            const SkillRow skill = SkillOf(slots.effectB.id);
            target = FindTarget(unit, skill);
            if (target != nullptr)
            {
                PayCost(unit, skill);
                // The cooldown starts before the copy, so the slot handed back already carries it.
                StartCooldown(slots.effectB);
                slot = slots.effectB;
                return;
            }
        }
        const int32_t listCount = slots.effects != nullptr ? slots.effects->GetLength() : 0;
        // Conditions are the outer loop, so the tactic's order outranks the slot order: a skill in
        // the last slot that meets the first condition beats one in the first slot that meets only
        // the second.
        for (int32_t c = 0; c < conditionCount; ++c)
            for (int32_t i = 0; i < listCount; ++i)
            {
                BattleEffectEntry& entry = slots.effects->Data()[i];
                if (!SkillAnswers(1, condition(c), entry, unit->GetEnergy()))
                    continue;
                const SkillRow skill = SkillOf(entry.id);
                target = FindTarget(unit, skill);
                if (target == nullptr)
                    continue;
                PayCost(unit, skill);
                StartCooldown(entry);
                slot = entry;
                return;
            }
    }
    const SkillRow basic = SkillOf(slots.effectA.id);
    target = nullptr;
    for (int32_t c = 0; c < conditionCount; ++c)
        if (HasCondition(basic.battleFlags, condition(c)))
            target = FindTarget(unit, basic);
    if (target != nullptr)
    {
        slot = slots.effectA;
        return;
    }
    // effectD is considered only for a flagged unit while tactic 251 is in force.
    if (unit->IsFlagged() && BattleMgr::get_Instance()->GetTactic(false).id == 251)
    {
        target = FindTarget(unit, SkillOf(slots.effectD.id));
        if (target != nullptr)
        {
            slot = slots.effectD;
            return;
        }
    }
    // The last resort fills the slot even when no target was found, so callers must look at target
    // and not only at the slot.
    target = FindTarget(unit, SkillOf(slots.effectC.id));
    slot = slots.effectC;
}

// Turns an ordered skill id into the unit's slot and starts its cooldown, but takes no energy. The
// list, effectB and effectD need a unit that can act; effectA and effectC are open to any unit. An
// entry with id 0 means the order was refused.
BattleEffectEntry BattleRules::ResolveOrderSlot(BattleManData* unit, uint16_t skillId)
{
    BattleEffectSet& slots = unit->Slots();
    if (unit->CanAct())
    {
        const int32_t listCount = slots.effects != nullptr ? slots.effects->GetLength() : 0;
        for (int32_t i = 0; i < listCount; ++i)
        {
            BattleEffectEntry& entry = slots.effects->Data()[i];
            if (entry.id == skillId && SkillUsable(unit, entry) == 1)
            {
                StartCooldown(entry);
                return entry;
            }
        }
        if (skillId == slots.effectB.id && unit->GetEnergy() == BattleManData::kMaxEnergy &&
            SkillUsable(unit, slots.effectB) == 1)
        {
            StartCooldown(slots.effectB);
            return slots.effectB;
        }
        if (skillId == slots.effectD.id)
        {
            StartCooldown(slots.effectD);
            return slots.effectD;
        }
    }
    // effectA is returned without starting a cooldown, unlike the other slots.
    if (skillId == slots.effectA.id)
        return slots.effectA;
    if (skillId == slots.effectC.id)
    {
        StartCooldown(slots.effectC);
        return slots.effectC;
    }
    return BattleEffectEntry{};
}

// Follows ChooseAction's order without paying, starting cooldowns or returning a target. Listed
// skills are judged by SkillServes, so neither their cost nor their targets count.
BattleEffectEntry BattleRules::PreviewSkill(const BattleTacticRow& tactic, BattleManData* unit)
{
    BattleEffectSet& slots = unit->Slots();
    const int32_t conditionCount = tactic.flags != nullptr ? tactic.flags->GetLength() : 0;
    if (unit->CanAct())
    {
        if (unit->GetEnergy() == BattleManData::kMaxEnergy && SkillUsable(unit, slots.effectB) == 1)
            return slots.effectB;
        const int32_t listCount = slots.effects != nullptr ? slots.effects->GetLength() : 0;
        for (int32_t c = 0; c < conditionCount; ++c)
            for (int32_t i = 0; i < listCount; ++i)
                if (SkillServes(tactic.flags->Data()[c], slots.effects->Data()[i]))
                    return slots.effects->Data()[i];
    }
    const SkillRow basic = SkillOf(slots.effectA.id);
    for (int32_t c = 0; c < conditionCount; ++c)
        if (HasCondition(basic.battleFlags, tactic.flags->Data()[c]))
            return slots.effectA;
    return slots.effectC;
}

// Picks a random skill and a random living target. target and slot are reset first, so an early
// return leaves both empty.
void BattleRules::PickConfusedAction(int32_t status, BattleManData* unit, BattleManData*& target,
                                     BattleEffectEntry& slot)
{
    target = nullptr;
    slot = BattleEffectEntry{};
    const BattleEffectSet& slots = unit->Slots();
    uint16_t skillId = slots.effectA.id;
    // Under status 7 or 6 no skill is drawn and effectA is used.
    if (!unit->HasStatus(7) && !unit->HasStatus(6))
    {
        std::vector<uint16_t> ids;
        const int32_t listCount = slots.effects != nullptr ? slots.effects->GetLength() : 0;
        for (int32_t i = 0; i < listCount; ++i)
        {
            const BattleEffectEntry& entry = slots.effects->Data()[i];
            const SkillRow skill = SkillOf(entry.id);
            if (skill.id != 0 && skill.category <= 5 && skill.value7 <= 2 && entry.byteB == 0)
                ids.push_back(entry.id);
        }
        // Adding effectA guarantees at least one entry, so the draw never has a bound of 0. With
        // three listed skills that qualify, each of the four has the same share.
        ids.push_back(slots.effectA.id);
        const int32_t index = BattleRandom::Next(static_cast<int32_t>(ids.size()));
        if (index >= 0 && index < static_cast<int32_t>(ids.size()))
            skillId = ids[index];
    }
    const SkillRow skill = SkillOf(skillId);
    BattleMgr* mgr = BattleMgr::get_Instance();
    int32_t side;
    if (status == 12)
    {
        // Status 12 makes the side random. The draw is mirrored when the sides are not swapped: a
        // 0 means side 0 with the swap and side 1 without it.
        const int32_t f = BattleRandom::Next(2);
        side = mgr->GetSideSwap() ? f : 1 - f;
    }
    else
    {
        const bool other = skill.category == 2 || skill.category == 3 || skill.category == 5;
        side = other ? (unit->GetSide() == 0 ? 1 : 0) : unit->GetSide();
    }
    if (side < 0 || side > 1)
        return;
    System::Collections::Generic::List<BattleManData*>* candidates = mgr->GetLivingUnits(side);
    // Skills of category 1 or 4 must not hit the unit itself. Going backwards keeps RemoveAt from
    // shifting entries that are still to be visited.
    if (skill.category == 1 || skill.category == 4)
        for (int32_t i = candidates->GetCount() - 1; i >= 0; --i)
            if ((*candidates)[i] == unit)
                candidates->RemoveAt(i);
    if (candidates->GetCount() == 0)
        return;
    const int32_t index = BattleRandom::Next(candidates->GetCount());
    if (index < 0 || index >= candidates->GetCount())
        return;
    target = (*candidates)[index];
    slot = ResolveOrderSlot(unit, skillId);
    PayCost(unit, skill);
}

// Only the first command for this side and slot in the current round counts. False means there is
// no usable order, either because none was given or because ResolveOrderSlot refused it; target is
// then null.
bool BattleRules::TakeOrder(BattleManData* unit, BattleEffectEntry& slot, BattleManData*& target)
{
    slot = BattleEffectEntry{};
    target = nullptr;
    BattleMgr* mgr = BattleMgr::get_Instance();
    RoundCommandList* round = nullptr;
    if (!mgr->GetRoundCommands()->TryGetValue(mgr->GetRoundNumber(), round) || round == nullptr ||
        round->commands == nullptr)
        return false;
    for (int32_t i = 0; i < round->commands->GetCount(); ++i)
    {
        const RoundCommand command = (*round->commands)[i];
        if (command.side != unit->GetSide() || command.slot != unit->GetSlot())
            continue;
        slot = ResolveOrderSlot(unit, command.skillId);
        if (slot.id == 0)
            return false;
        // A side number outside the battle means the order names no target. The result is still
        // true with target null, so callers must handle that case.
        if (command.targetSide < BattleMgr::kSideCount)
            target = mgr->GetFormationSlot(command.targetSide, command.targetSlot);
        return true;
    }
    return false;
}
