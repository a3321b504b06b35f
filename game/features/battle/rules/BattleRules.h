// BattleRules: the arithmetic of the battle rules: the attack value, the hit, critical and block
// rolls, the situational and level factors, heal amounts, counter and guard chances, and the table
// of effect handlers that applies one skill effect (SkillEffectEntry: a type 1..19 and five
// parameters) of a skill to one target. Every stage floors in a fixed order, in single or double
// precision as each formula says, so that a fight replays the same everywhere; every random draw
// comes from BattleRandom over the player's seed. Static; main thread.
#pragma once

#include "game/data/records/BattleUnitState.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SkillRow.h"

#include <cstdint>

class BattleManData;
struct BattleUnitState;
struct BattleEffectEntry;
struct BattleTacticRow;
struct PlayerRow;
struct UnitStats;
struct FightAction;
struct sFightInfo;

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

// One line of presentation output of a handler.
struct EffectLine
{
    // 0 damage, 1 recoil damage, 2 life steal, 3 energy or stat change, 5 status effect.
    uint8_t kind;
    uint8_t code;
    int32_t value;
    System::String* text;

    bool operator==(const EffectLine&) const = default;
    bool Equals(const EffectLine& other) const { return *this == other; }
    // The reference field: arrays of lines are scanned by the collector.
    static void RegisterClass(Runtime::ClassBuilder<EffectLine>& builder) { builder.Field("text", &EffectLine::text); }
};

// The state of one (action, target), reset before the target's effects.
struct EffectContext
{
    static constexpr uint8_t kHitNormal = 1;
    static constexpr uint8_t kHitCritical = 4;
    static constexpr uint8_t kHitBlocked = 5;
    static constexpr uint8_t kHitImmune = 16;
    static constexpr uint8_t kHitAbsorbed = 18;

    uint16_t levelStep;
    uint8_t attackKind;
    double critFactor;
    double situationFactor;
    uint32_t attackValue;
    uint32_t paramSum;
    uint32_t healCount;
    uint32_t damageTotal;
    uint32_t healAmount;
    uint8_t hitCode;
    // 1 killed, 2 roll failed, 3 no kill chance, 4 no kills left.
    uint8_t killOutcome;

    // Every field 0 except hitCode = 1.
    void Reset();
};

using EffectHandler = bool (*)(const SkillEffectEntry& effect, BattleManData* caster, BattleManData* target,
                               bool isPrimary, EffectLine& casterLine, EffectLine& targetLine,
                               EffectContext& context);

class BattleRules
{
public:
    static constexpr int32_t kHandlerCount = 20;

    // Fills the handler table; later calls do nothing.
    static void InitHandlers();
    // The handler of the effect type; null for 0, the empty entries and types above 19.
    static EffectHandler GetHandler(int32_t type);
    // Clears both lines, then runs the type's handler; false when none.
    static bool ApplyEffect(const SkillEffectEntry& effect, BattleManData* caster, BattleManData* target,
                            bool isPrimary, EffectLine& casterLine, EffectLine& targetLine, EffectContext& context);

    // Next(bound) < threshold, over the player's seed.
    static bool Chance(int32_t threshold, int32_t bound);
    static uint32_t AttackValue(uint8_t attackKind, const BattleManData* attacker, const BattleManData* defender,
                                bool ignoreDefence);
    // factor = base x LevelFactor; base = (1.2 for a follow-up, else 1) x the protection share.
    static double SituationFactor(const BattleManData* attacker, const BattleManData* defender, bool followUp,
                                  bool isProtected, double* base = nullptr);
    static double LevelFactor(const BattleUnitState& attacker, const BattleUnitState& defender);
    static void RollCritical(const BattleManData* attacker, const BattleManData* defender, double& critFactor,
                             uint8_t& hitCode);
    static double CritMultiplier(const BattleManData* unit, bool enabled = true);
    static double BlockMultiplier(const BattleManData* unit, bool enabled = true);
    static bool RollHit(bool alwaysHit, int32_t accuracy, const BattleManData* attacker, const BattleManData* defender);
    // The hit percent RollHit rolls against, 20..100.
    static int32_t HitPercent(bool alwaysHit, int32_t accuracy, const BattleManData* attacker,
                              const BattleManData* defender);
    // HitPercent and SituationFactor with the two units' LevelFactor already known (one action's
    // target reads it once).
    static int32_t HitPercentAt(double levelFactor, bool alwaysHit, int32_t accuracy, const BattleManData* attacker,
                                const BattleManData* defender);
    static double SituationFactorAt(double levelFactor, const BattleManData* defender, bool followUp,
                                    bool isProtected);
    static bool BuffChance(const SkillEffectEntry& effect, uint16_t levelStep, const BattleManData* caster,
                           const BattleManData* target);
    static int32_t HealAmount(int32_t value, const BattleManData* healer, const BattleManData* target);
    // The actor takes floor(damage x ratio x 0.0001); returns its line {1, 1, amount}.
    static EffectLine Reflect(BattleManData* actor, int32_t damage, int32_t ratio);
    static int32_t CounterPercent(const BattleManData* unit);
    static bool CounterChance(const BattleManData* unit);
    static int32_t GuardChance(int32_t base, const BattleManData* unit);
    static uint32_t Damage(int32_t pct, int32_t ratio, uint32_t attack, bool isPrimary, double f1, double f2);
    static int32_t ClampChance(int32_t a, int32_t b, int32_t c);
    static bool AtLeast(int32_t a, int32_t b) { return a >= b; }
    static int32_t AffinityStep(const BattleManData* unitA, const BattleManData* unitB);

    // Targeting on the grid: row = slot / 3, column = slot % 3; 255 (and a log line) for a slot
    // above 8.
    static uint8_t RowOf(int32_t slot);
    static uint8_t ColumnOf(int32_t slot);
    // The skill's candidate targets by its target type (1 the unit, 2 one random living enemy,
    // 3-8 own side, 9-14 the other: all, rows 0, 1, 2, the first and the last row with a living
    // unit); living units only, in slot order.
    static System::Collections::Generic::List<BattleManData*>* CandidateTargets(BattleManData* unit,
                                                                                const SkillRow& skill);
    // By pick mode (1 lowest HP percent, 2 fastest, 3 slowest, 4 highest HP percent); ties go to
    // the caster's own slot number, then to the caster column's preferred slots. Null for none.
    static BattleManData* PickTarget(System::Collections::Generic::List<BattleManData*>* candidates,
                                     int32_t casterSlot, int32_t pickMode);
    static BattleManData* FindTarget(BattleManData* unit, const SkillRow& skill);
    // The living units an area shape adds around the target (never the target itself).
    static System::Collections::Generic::List<BattleManData*>* AreaTargets(const BattleManData* target,
                                                                           System::ArrayOf<BattleManData*>* sideUnits,
                                                                           int32_t shape);
    // The same into the given list (emptied first).
    static void AreaTargets(const BattleManData* target, System::ArrayOf<BattleManData*>* sideUnits, int32_t shape,
                            System::Collections::Generic::List<BattleManData*>* into);

    // Skill choice. A unit's skill slots are the record's effect entries: the basic attack
    // (effectA), the ultimate (effectB), the fallback (effectC), the special slot (effectD) and
    // the list of further slots (effects); in a slot, id is the skill, wordB its level, byteA its
    // cooldown and byteB the turns of cooldown left.
    // 0 no, 1 yes, 2 on cooldown.
    static int32_t SkillUsable(BattleManData* unit, const BattleEffectEntry& slot);
    static bool SkillAnswers(int32_t kind, int32_t condition, const BattleEffectEntry& slot, int32_t energy);
    static bool SkillServes(int32_t condition, const BattleEffectEntry& slot);
    // Bit number condition (from 1) of mask.
    static bool HasCondition(uint8_t mask, int32_t condition);
    static bool IsSkillSealed(const BattleManData* unit, uint16_t skillId);
    // The automatic choice by the tactic's condition kinds (its flag bytes, in order): the
    // ultimate at full energy, a further slot answering a condition, the basic attack, the
    // special slot, the fallback. Pays the energy cost and starts the cooldown of what it takes;
    // slot is a copy of the chosen slot.
    static void ChooseAction(const BattleTacticRow& tactic, BattleManData* unit, BattleManData*& target,
                             BattleEffectEntry& slot);
    // The slot a commanded skill id uses: a usable further slot, the ultimate at full energy or
    // the special slot while the unit can act (their cooldown started); then the basic attack,
    // the fallback (cooldown started) or an empty slot.
    static BattleEffectEntry ResolveOrderSlot(BattleManData* unit, uint16_t skillId);
    // The unit's command of the current round (BattleMgr's round commands, the first of its side
    // and slot): its slot by ResolveOrderSlot and the unit at its target cell (null when the
    // cell lies outside the grid). False when there is no command or its slot is empty.
    static bool TakeOrder(BattleManData* unit, BattleEffectEntry& slot, BattleManData*& target);
    // The action of a unit under status 12 or 13: a random ready skill (or the basic attack) on a
    // random living unit of a side chosen by the status and the skill; pays the skill's cost. No
    // candidate: no target and an empty slot.
    static void PickConfusedAction(int32_t status, BattleManData* unit, BattleManData*& target, BattleEffectEntry& slot);
    // The slot the unit would use, with no change: the ultimate at full energy when usable, the
    // first further slot serving a condition, the basic attack when it serves one, the fallback.
    static BattleEffectEntry PreviewSkill(const BattleTacticRow& tactic, BattleManData* unit);

    // One log line (the text) the first time a row id is met without its row; the texts are
    // literals, one per table.
    static void LogMissingRow(const char* what, uint16_t id);
    // The skill's row; an id without one reads as the zero row (one log line per id).
    static SkillRow FindSkill(uint16_t id);
    // The unit's energy less the skill's cost, within 0..10000.
    static void PayCost(BattleManData* unit, const SkillRow& skill);
    // The four record bytes after the HP: the energy word and the kill-chance byte above it.
    static uint32_t EnergyWord(const BattleManData* unit);

    // Unit records. A hero entry as the server's unit data block carries it (72 bytes, little
    // endian): hero id (u16), level (u16), class word (u16), model size (byte), a spare byte,
    // basic skill id (u16), two spare bytes, the 48 attribute bytes of the record (offsets 44..91),
    // a 32-bit value (its low 16 bits to record offset 92) and two (skill id, level) pairs.
    static constexpr int32_t kHeroBlockBytes = 72;
    static constexpr uint16_t kFallbackSkill = 128;
    static constexpr uint16_t kSpecialSkill = 251;
    // Hero id 0 (or a missing block) gives the new record (side and slot 255); missing bytes read
    // as 0. Without a hero table the hero row reads as the zero row (no model, no name text).
    static BattleUnitState BuildHeroUnit(uint8_t side, uint8_t slot, const uint8_t* block, int32_t length);
    // The basic slot (level 1), the fallback 128, the special slot 251 for an own leader when
    // the battle kind's byte 9 is 0, the ultimate from the first (id, level) pair and the
    // further slots from the others (ids 0 and skills with bit 3 of their flag word skipped).
    static void FillSkillSlots(BattleUnitState& record, uint16_t basicSkillId, const uint16_t* skillPairs,
                               int32_t pairCount);
    // A monster from the monster tables (DataMgr): the monster row of monsterKey, its level row's
    // scale d, its stat and growth templates and the model definition of monsterId (the unit id
    // at offset 4 is its model id, so a monster without one is an empty slot; the variant at 6,
    // the name from its text id). Each of the record's first 14 attribute fields
    // (offsets 44..79, in record order) is FloorToInt(K x base x growth) with K = d / 2762 x 0.01
    // in single precision, value i of the stat template paired with value i of the growth
    // template, cut to the field's width; the later attribute fields stay 0. A row id of 0, a
    // scale of 0 or a template whose first value is 0 gives the new record. The kill chance
    // is the row's byte when its kill flag is set; the skills keep their announce kind and text
    // (intA, intB of the slot).
    static BattleUnitState BuildMonsterUnit(uint8_t side, uint8_t slot, uint16_t monsterId, uint16_t monsterKey);
    // The player's own character (side 0; slot = the high byte of slotWord; an own leader when
    // its low byte is 0) from its unit row and the values derived for it (PlayerDataMgr's unit
    // stats: the calculated attributes, the power and the worn items by equipment slot). The
    // unit id (offset 4, as for heroes) and the row's first word (offset 12) are the character
    // id; the attribute block takes the calculated attributes 6..26 in record order, offset 92
    // the low 16 bits of the power, offset 94 byte 5 of the character's table row. The two first
    // skills' ids come from the installed skill-id source (none: the row's ids); an own leader
    // takes the player's name and loses every skill the player data does not confirm, another
    // character takes its row's name text. The weapon (equipment slot 0) gives the basic skill.
    // A character id of 0 gives the new record.
    static BattleUnitState BuildPlayerUnit(uint16_t slotWord, const PlayerRow& character, const UnitStats& equipment);
    // The skill id of the player's own character's first (index 0) or second (1) skill; the
    // feature that chooses them installs it. Null: none.
    using PlayerSkillSource = uint16_t (*)(int32_t index, const PlayerRow& character, const UnitStats& equipment);
    static void SetPlayerSkillSource(PlayerSkillSource source) { s_PlayerSkillSource = source; }
    // A slot of the skill: id, category, level, cooldown; cooldown left 0.
    static BattleEffectEntry SkillSlot(uint16_t skillId, uint16_t level);
    // 101..109 give 1, 2, 3, 6, 4, 5, 6, 7, 8; any other type 6.
    static uint16_t BasicSkillOfWeapon(int32_t weaponType);

    // Action resolution. One unit's action of its turn: the skill and target (the round's order
    // when it is not sealed, else the automatic choice), the area around the target, the ally's
    // follow-up, the guard that protects the target and the triggered reply, then the actor's
    // turn-start healing and damage. tactic is the actor's side's; orderTarget and orderSlot the
    // order of this round (TakeOrder) or null and an empty slot. Every draw comes from the
    // player's seed in a fixed order, so the same units, orders and seed give the same record.
    static sFightInfo ResolveAction(const BattleTacticRow& tactic, BattleManData* actor, BattleManData* orderTarget,
                                    BattleEffectEntry orderSlot);
    // The hit roll and effects of action.skill on every target (the first one primary): one
    // result and one list of actor lines per target. anyEffect: a handler of the first target
    // answered true.
    static void ApplyEffects(FightAction& action, bool& anyEffect, uint16_t level, bool isProtected, bool followUp,
                             BattleManData* actor, System::Collections::Generic::List<BattleManData*>* targets);
    // One triggered skill of the unit against one target.
    static FightAction ResolveTriggered(const BattleEffectEntry& slot, BattleManData* actor, BattleManData* target);
    // The first of the target's slots answering triggerKind under one of the tactic's
    // conditions, resolved into action (the target replying to actor); its cooldown starts.
    static void FindTriggeredSkill(FightAction& action, int32_t triggerKind, const BattleTacticRow& tactic,
                                   BattleManData* actor, BattleManData* target);
    // An ally of the actor (from the units that acted this round, then those still to act) whose
    // follow-up skill answers a condition and wins its chance roll; pays its cost and starts its
    // cooldown. Null and partnerSlot 255 when none joins.
    static BattleManData* FindFollowUpPartner(const BattleTacticRow& tactic, int32_t comboKind, BattleManData* actor,
                                              uint8_t& partnerSlot, BattleEffectEntry& slot);
    // The same search for an ally owning a guard skill that steps in for the target.
    static BattleManData* FindGuardPartner(const BattleTacticRow& tactic, BattleManData* target, uint8_t& partnerSlot,
                                           BattleEffectEntry& slot);

private:
    static inline PlayerSkillSource s_PlayerSkillSource = nullptr;
};
