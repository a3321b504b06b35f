// The action resolution of the battle rules: one unit's action into an sFightInfo (main action,
// an ally's follow-up, the triggered reply), with the draws in the fixed order the server
// replays.
#include "game/features/battle/rules/BattleRules.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRandom.h"
#include "game/features/battle/rules/FightInfo.h"
#include "game/features/battle/rules/StatusModifierTable.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace
{
using ResolveUnitList = System::Collections::Generic::List<BattleManData*>;
using ResolveLineList = System::Collections::Generic::List<EffectLine>;

// Room for more entries at the end of the list (made with exactly that room when there is none
// yet): the lists of a record are sized once, to what the action puts in them.
template <class T>
void Reserve(System::Collections::Generic::List<T>*& list, int32_t more)
{
    // With nothing to add, a null list stays null, so a caller cannot count on a list after
    // reserving 0.
    if (more <= 0)
        return;
    if (list == nullptr)
    {
        list = Runtime::New<System::Collections::Generic::List<T>>(more);
        return;
    }
    const int32_t needed = list->GetCount() + more;
    if (list->GetCapacity() < needed)
        list->SetCapacity(needed);
}

// The entries of an effect list that run a handler (types 1..19).
int32_t RunnableEffects(const System::ArrayOf<SkillEffectEntry>* effects)
{
    // Uses the same kind test as the effect loop in RunEffects. The two must change together, or
    // the reserved room no longer fits the lines added.
    int32_t count = 0;
    for (int32_t e = 0; effects != nullptr && e < effects->GetLength(); ++e)
        if (effects->Data()[e].kind != 0 && effects->Data()[e].kind < BattleRules::kHandlerCount)
            ++count;
    return count;
}

// The effect entries of the skill's effect list; an id without a row gives none (one log line
// per id).
System::ArrayOf<SkillEffectEntry>* EffectsOf(const SkillRow& skill)
{
    if (skill.effectId == 0)
        return nullptr;
    const SkillEffectRow row = DataMgr::get_Instance()->GetSkillEffect(skill.effectId);
    // A missing row shows in its id differing from the one asked for. Id 0 was handled above as
    // "no effects" and is not logged.
    if (row.id != skill.effectId)
    {
        BattleRules::LogMissingRow("battle skill effect list without a row", skill.effectId);
        return nullptr;
    }
    return row.effects;
}

// Copies the generator state as it is at the moment of the call, so it belongs after the draws it
// should cover. The order is table index, position, step, which FormatAction relies on.
void StoreRandomState(FightAction& action)
{
    const BattleSeedState& seed = PlayerDataMgr::get_Instance()->GetBattleSeed();
    action.randomState[0] = seed.tableIndex;
    action.randomState[1] = seed.position;
    action.randomState[2] = seed.step;
}

void ReadActor(FightAction& action, const BattleManData* unit)
{
    action.actorHp = unit->GetHp();
    action.actorEnergy = BattleRules::EnergyWord(unit);
}

void TakeAnnounce(FightAction& action, const BattleEffectEntry& slot)
{
    action.announceKind = static_cast<uint8_t>(slot.intA);
    action.announceTextId = static_cast<uint32_t>(slot.intB);
}

// The tactic of the side: waveRecordA for side 1, waveRecordB for side 0.
BattleTacticRow SideTactic(BattleMgr* mgr, int32_t side) { return mgr->GetTactic(side == 1); }

// The unit's skill slots in record order: basic attack, ultimate, fallback, special, the list.
std::vector<BattleEffectEntry*> SkillSlotsOf(BattleManData* unit)
{
    // The pointers lead into the unit's own slots: writes through them, such as the byteB updates
    // below, change the unit. The order matters too, as searches take the first slot that answers.
    BattleEffectSet& slots = unit->Slots();
    std::vector<BattleEffectEntry*> all{&slots.effectA, &slots.effectB, &slots.effectC, &slots.effectD};
    if (slots.effects != nullptr)
        for (int32_t i = 0; i < slots.effects->GetLength(); ++i)
            all.push_back(&slots.effects->Data()[i]);
    return all;
}

// The hit, critical and effect rolls of one skill on one target into result, the actor's lines
// into actorLines. True when a handler answered true.
bool RunEffects(const BattleMgr* mgr, const SkillRow& skill, uint16_t levelStep, bool isPrimary, bool followUp,
                bool isProtected, BattleManData* actor, BattleManData* target, FightTargetResult& result,
                ResolveLineList* actorLines, bool outcomeOnCode)
{
    // The context is shared by all effects of this skill on this target: the attack value and
    // factors are set once, each ApplyEffect call receives them and adds to the totals, and the
    // totals are copied into result at the end.
    EffectContext context;
    context.Reset();
    context.levelStep = levelStep;
    context.attackKind = skill.value8;
    // Stands for a miss until something below raises it to 2.
    result.outcome = 1;
    // The hit roll and the situation read the same level factor.
    const double levelFactor =
        mgr->GetLevelGapFlag() ? BattleRules::LevelFactor(actor->GetRecord(), target->GetRecord()) : 1.0;
    // A miss leaves before the critical roll, the effects and the reflection, so it adds no lines
    // and makes none of their draws. Moving work above this test would shift the random sequence.
    if (!BattleRules::Chance(BattleRules::HitPercentAt(levelFactor, isProtected, skill.value15, actor, target), 100))
        return false;
    context.attackValue = BattleRules::AttackValue(context.attackKind, actor, target, false);
    context.situationFactor = BattleRules::SituationFactorAt(levelFactor, target, followUp, isProtected);
    BattleRules::RollCritical(actor, target, context.critFactor, context.hitCode);
    bool any = false;
    if (System::ArrayOf<SkillEffectEntry>* effects = EffectsOf(skill))
    {
        // One target line and one actor line an effect, and the reflected damage's line.
        const int32_t runnable = RunnableEffects(effects);
        Reserve(result.lines, runnable);
        // The reference in Reserve binds to this function's own copy of the pointer, so a list
        // made there would not reach the caller. Both callers therefore pass a list that already
        // exists.
        Reserve(actorLines, runnable + (target->HasStatus(3) ? 1 : 0));
        for (int32_t e = 0; e < effects->GetLength(); ++e)
        {
            const SkillEffectEntry& effect = effects->Data()[e];
            if (effect.kind == 0 || effect.kind >= BattleRules::kHandlerCount)
                continue;
            EffectLine casterLine, targetLine;
            if (BattleRules::ApplyEffect(effect, actor, target, isPrimary, casterLine, targetLine, context))
                any = true;
            result.AddLine(targetLine);
            actorLines->Add(casterLine);
            // Replies (outcomeOnCode true) reach outcome 2 only if some effect gave the target's
            // line a code. Ordinary actions get 2 below for any hit, even when the skill has no
            // effect entries.
            if (outcomeOnCode && targetLine.code != 0)
                result.outcome = 2;
        }
    }
    if (!outcomeOnCode)
        result.outcome = 2;
    result.hitCode = context.hitCode;
    result.killOutcome = context.killOutcome;
    result.damage = context.damageTotal;
    result.heal = context.healAmount;
    result.paramSum = context.paramSum;
    result.healCount = context.healCount;
    // Asked again after the effects, which may have changed the target's statuses. Reflection
    // works on the damage total of all effects and adds one line.
    if (target->HasStatus(3))
    {
        // Caps the unsigned total before the signed cast: 3000000000 becomes 2147483647 instead of
        // a negative number.
        const int32_t damage = static_cast<int32_t>(std::min<uint32_t>(context.damageTotal, INT32_MAX));
        actorLines->Add(BattleRules::Reflect(actor, damage, target->StatusCount(3)));
    }
    return any;
}

// A target's result after its effects: the energy a target of the other side gains, hit or
// missed, its HP and energy, then the result and the actor's lines into the action.
void FinishTarget(FightAction& action, const BattleManData* actor, BattleManData* target, FightTargetResult& result,
                  ResolveLineList* actorLines)
{
    // The energy gain comes before EnergyWord is read, so the recorded word includes it. Targets
    // on the actor's own side gain nothing here.
    if (target->GetSide() != actor->GetSide())
        target->GainEnergyWhenTargeted();
    result.hp = target->GetHp();
    result.energy = BattleRules::EnergyWord(target);
    action.AddTarget(result);
    action.AddActorLines(actorLines);
}

FightTargetResult NewResult(const BattleManData* target)
{
    FightTargetResult result{};
    result.side = target->GetSide();
    result.slot = target->GetSlot();
    return result;
}

// The guard ally's stand-in entry: the protected unit as it is, outcome 3, no lines.
FightTargetResult ProtectedEntry(const BattleManData* target)
{
    FightTargetResult result = NewResult(target);
    result.outcome = 3;
    result.hp = target->GetHp();
    result.energy = BattleRules::EnergyWord(target);
    return result;
}

// The units the skill's area adds around the target, in the manager's list for the main action
// (0) or the follow-up (1).
ResolveUnitList* TargetList(BattleMgr* mgr, BattleManData* target, int32_t shape, int32_t which)
{
    // The list belongs to the manager and is reused, so which must differ while two lists are in
    // use. The target is not added here; ResolveOnTarget puts it at the front.
    ResolveUnitList* list = mgr->GetActionTargets(which);
    // Shapes 2..8 add units around the target; any other adds none and reads no row.
    if (shape >= 2 && shape <= 8)
        BattleRules::AreaTargets(target, mgr->ReadSideRow(target->GetSide()), shape, list);
    else
        list->Clear();
    return list;
}

// The ally search of the follow-up (trigger kind 7) and the guard (6).
BattleManData* FindPartner(const BattleTacticRow& tactic, int32_t triggerKind, int32_t comboKind, BattleManData* unit,
                           uint8_t& partnerSlot, BattleEffectEntry& chosen)
{
    // Both outputs are reset first, so a search that finds nobody returns null with kNoSlot and an
    // empty entry. A search that succeeds has already changed the partner found: its cost is paid
    // and its slot updated.
    partnerSlot = BattleMgr::kNoSlot;
    chosen = BattleEffectEntry{};
    BattleMgr* mgr = BattleMgr::get_Instance();
    const int32_t conditionCount = tactic.flags != nullptr ? tactic.flags->GetLength() : 0;
    // Units that have acted come before those still to act, and the first candidate that passes
    // its roll wins, so list order decides both the partner and the order of draws.
    for (ResolveUnitList* list : {mgr->GetActedUnits(), mgr->GetUnitsToAct()})
        for (int32_t u = 0; list != nullptr && u < list->GetCount(); ++u)
        {
            BattleManData* candidate = (*list)[u];
            if (candidate == nullptr || candidate->GetSide() != unit->GetSide() ||
                candidate->GetSlot() == unit->GetSlot() || candidate->GetHp() == 0 || !candidate->CanAct())
                continue;
            if (triggerKind == 6 && !candidate->HasGuardSkill())
                continue;
            // The slot indexes the ally affinity and bonus arrays below, so a unit without a grid
            // slot must not get that far.
            if (!BattleMgr::IsSlotIndex(candidate->GetSlot()))
                continue;
            const std::vector<BattleEffectEntry*> slots = SkillSlotsOf(candidate);
            bool rollFailed = false;
            // Conditions are the outer loop: the tactic's first condition is tried on all of the
            // candidate's slots before its second is looked at.
            for (int32_t c = 0; c < conditionCount && !rollFailed; ++c)
                for (BattleEffectEntry* slot : slots)
                {
                    if (!BattleRules::SkillAnswers(triggerKind, tactic.flags->Data()[c], *slot, candidate->GetEnergy()))
                        continue;
                    const int32_t chance =
                        triggerKind == 7
                            ? BattleRules::ClampChance(candidate->GetFollowUpBase(), comboKind,
                                                       unit->GetAllyAffinity()[candidate->GetSlot()])
                            : BattleRules::GuardChance(unit->GetAllyBonus()[candidate->GetSlot()], candidate);
                    // A candidate gets at most one roll. Failure ends both loops for this unit,
                    // even if other slots would answer, and the search goes on with the next unit.
                    if (!BattleRules::Chance(chance, 100))
                    {
                        rollFailed = true;
                        break;
                    }
                    BattleRules::PayCost(candidate, BattleRules::FindSkill(slot->id));
                    // Set before the copy, so chosen carries the updated byteB as well.
                    slot->byteB = slot->byteA;
                    chosen = *slot;
                    partnerSlot = candidate->GetSlot();
                    return candidate;
                }
        }
    return nullptr;
}

// ApplyEffects with the manager in hand.
void ApplyEffectsOn(const BattleMgr* mgr, FightAction& action, bool& anyEffect, uint16_t level, bool isProtected,
                    bool followUp, BattleManData* actor, ResolveUnitList* targets)
{
    anyEffect = false;
    // Levels count from 1 and steps from 0: level 5 gives step 4, and level 0 is treated like
    // level 1 instead of wrapping to 65535.
    const uint16_t levelStep = level == 0 ? 0 : static_cast<uint16_t>(level - 1);
    const int32_t count = targets != nullptr ? targets->GetCount() : 0;
    // Adds to what is already there: with a protected entry in the list and three targets, the
    // room becomes four.
    Reserve(action.targets, count);
    Reserve(action.actorLines, count);
    for (int32_t i = 0; targets != nullptr && i < targets->GetCount(); ++i)
    {
        BattleManData* target = (*targets)[i];
        FightTargetResult result = NewResult(target);
        auto* actorLines = Runtime::New<ResolveLineList>();
        // RunEffects has to stay on the left of the &&. With the index test first, targets after
        // the primary one would get no effects and make no draws.
        if (RunEffects(mgr, action.skill, levelStep, i == 0, followUp, isProtected, actor, target, result, actorLines,
                       false) &&
            i == 0)
            anyEffect = true;
        // The guard stands at index 0 when isProtected is set; its outcome becomes 4 whether the
        // roll hit or missed.
        if (i == 0 && isProtected)
            result.outcome = 4;
        FinishTarget(action, actor, target, result, actorLines);
        // Overwritten after each target, so the action ends up with the state that follows its
        // last target's draws.
        StoreRandomState(action);
    }
}

// Step 6 of the resolution: the area, the follow-up, the guard, the effects and the reply.
void ResolveOnTarget(BattleMgr* mgr, sFightInfo& info, const BattleTacticRow& tactic, BattleManData* actor,
                     BattleManData* target, const BattleEffectEntry& slot)
{
    // skill below refers into this record, so the caller must have set main.skill before the call.
    FightAction& main = info.actions[0];
    const SkillRow& skill = main.skill;
    const BattleTacticRow targetTactic = SideTactic(mgr, target->GetSide());
    const bool otherSide = target->GetSide() != actor->GetSide();

    ResolveUnitList* targets = TargetList(mgr, target, skill.value12, 0);
    // With status 12, skills of categories 1 and 4 must not catch the actor through their area.
    // This runs before the target is inserted, so an actor chosen as its own target still stays in
    // the list.
    if (actor->HasStatus(12) && (skill.category == 1 || skill.category == 4))
        for (int32_t i = 0; i < targets->GetCount(); ++i)
            if ((*targets)[i]->GetSide() == actor->GetSide() && (*targets)[i]->GetSlot() == actor->GetSlot())
            {
                targets->RemoveAt(i);
                break;
            }
    // Index 0 has to be the chosen target: ApplyEffectsOn treats it as primary, the guard step
    // replaces it, and the reply step reads it as the unit that may answer.
    targets->Insert(0, target);

    FightAction& follow = info.actions[1];
    BattleManData* partner = nullptr;
    BattleEffectEntry partnerEntry{};
    ResolveUnitList* partnerTargets = nullptr;
    if (skill.value14 != 0 && otherSide)
    {
        uint8_t partnerSlot = BattleMgr::kNoSlot;
        // The follow-up is searched before the guard, and both before any effect runs. These
        // searches can draw random numbers, so swapping them would change all later rolls.
        partner = BattleRules::FindFollowUpPartner(tactic, skill.value14, actor, partnerSlot, partnerEntry);
        if (partner != nullptr)
        {
            follow.skill = BattleRules::FindSkill(partnerEntry.id);
            partnerTargets = TargetList(mgr, target, follow.skill.value12, 1);
            partnerTargets->Insert(0, target);
        }
    }

    bool isProtected = false;
    BattleManData* guard = nullptr;
    BattleEffectEntry guardEntry{};
    if (skill.HasFlag1() && otherSide)
    {
        uint8_t guardSlot = BattleMgr::kNoSlot;
        // Searched with the tactic of the target's side, since the guard is an ally of the target
        // and not of the actor.
        guard = BattleRules::FindGuardPartner(targetTactic, target, guardSlot, guardEntry);
        if (guard != nullptr && guardEntry.id != 0)
        {
            (*targets)[0] = guard;
            // Added before the effects run, so the protected unit comes first in the action's
            // targets, followed by the guard and then the area's units.
            main.AddTarget(ProtectedEntry(target));
            if (partner != nullptr)
            {
                (*partnerTargets)[0] = guard;
                follow.AddTarget(ProtectedEntry(target));
            }
            isProtected = true;
        }
    }

    bool anyEffect = false;
    ApplyEffectsOn(mgr, main, anyEffect, slot.wordB, isProtected, false, actor, targets);
    if (partner != nullptr)
    {
        bool partnerEffect = false;
        ApplyEffectsOn(mgr, follow, partnerEffect, partnerEntry.wordB, isProtected, true, partner,
                                  partnerTargets);
        follow.actorSide = partner->GetSide();
        follow.actorSlot = partner->GetSlot();
        follow.tacticId = tactic.id;
        TakeAnnounce(follow, partnerEntry);
        // Read before the energy gain below, so the follow-up's energy word leaves that gain out;
        // ResolveTriggered reads its actor after the gain.
        ReadActor(follow, partner);
        partner->GainEnergyForAction(true);
        actor->GainEnergyForAction(true);
    }
    else
        actor->GainEnergyForAction(false);

    // With a guard this is the guard, not the unit first aimed at. The reply needs both it and the
    // actor alive after the main action and the follow-up.
    BattleManData* first = (*targets)[0];
    if (actor->GetHp() == 0 || first->GetHp() == 0)
        return;
    FightAction& reply = info.actions[2];
    if (isProtected)
    {
        const SkillRow guardSkill = BattleRules::FindSkill(guardEntry.id);
        // A value10 of 1 makes the guard skill act on the guard itself; any other value aims it at
        // the attacker.
        reply = BattleRules::ResolveTriggered(guardEntry, guard, guardSkill.value10 == 1 ? guard : actor);
    }
    else if (skill.HasFlag2() && first->CanAct() && otherSide)
    {
        // Trigger kind 10 goes first and needs a primary target on which no handler answered true.
        // Kind 8 is tried only if that left no reply, and CounterChance stands last so it is not
        // evaluated when an earlier test fails.
        if (!anyEffect && first->HasMissAnswerSkill())
            BattleRules::FindTriggeredSkill(reply, 10, targetTactic, actor, first);
        if (!reply.IsPresent() && first->HasCounterSkill() && BattleRules::CounterChance(first))
            BattleRules::FindTriggeredSkill(reply, 8, targetTactic, actor, first);
    }
    // The replying unit belongs to the target's side, so the reply carries that side's tactic id
    // and not the actor's.
    if (reply.IsPresent())
        reply.tacticId = targetTactic.id;
}
} // namespace

void BattleRules::ApplyEffects(FightAction& action, bool& anyEffect, uint16_t level, bool isProtected, bool followUp,
                               BattleManData* actor, ResolveUnitList* targets)
{
    ApplyEffectsOn(BattleMgr::get_Instance(), action, anyEffect, level, isProtected, followUp, actor, targets);
}

// Resolves a single-target reply as a complete action. It is neither protected nor a follow-up, so
// it cannot lead to a guard, a partner or a further reply, and its outcome depends on the effect
// codes.
FightAction BattleRules::ResolveTriggered(const BattleEffectEntry& slot, BattleManData* actor, BattleManData* target)
{
    FightAction action;
    // The lists are left out of the reset, and the Reserve calls below make them with room for
    // exactly one entry.
    action.ResetWithoutLists();
    action.actorSide = actor->GetSide();
    action.actorSlot = actor->GetSlot();
    action.skill = FindSkill(slot.id);
    PayCost(actor, action.skill);
    FightTargetResult result = NewResult(target);
    auto* actorLines = Runtime::New<ResolveLineList>();
    Reserve(action.targets, 1);
    Reserve(action.actorLines, 1);
    const uint16_t levelStep = slot.wordB == 0 ? 0 : static_cast<uint16_t>(slot.wordB - 1);
    RunEffects(BattleMgr::get_Instance(), action.skill, levelStep, true, false, false, actor, target, result, actorLines,
               true);
    // Comes before FinishTarget and ReadActor, so the energy words they record already include
    // this gain.
    actor->GainEnergyForAction(false);
    FinishTarget(action, actor, target, result, actorLines);
    ReadActor(action, actor);
    TakeAnnounce(action, slot);
    StoreRandomState(action);
    return action;
}

void BattleRules::FindTriggeredSkill(FightAction& action, int32_t triggerKind, const BattleTacticRow& tactic,
                                     BattleManData* actor, BattleManData* target)
{
    const int32_t conditionCount = tactic.flags != nullptr ? tactic.flags->GetLength() : 0;
    const std::vector<BattleEffectEntry*> slots = SkillSlotsOf(target);
    // The unit called target is the one that answers and becomes the actor of the resolved action.
    // The break leaves just the slot loop; the IsPresent test stops the outer one, so an action
    // already present on entry is left as it is.
    for (int32_t c = 0; c < conditionCount && !action.IsPresent(); ++c)
        for (BattleEffectEntry* slot : slots)
        {
            if (!SkillAnswers(triggerKind, tactic.flags->Data()[c], *slot, target->GetEnergy()))
                continue;
            const SkillRow skill = FindSkill(slot->id);
            // As with the guard, a value10 of 1 turns the skill on its own user; otherwise it
            // strikes back at the actor.
            action = ResolveTriggered(*slot, target, skill.value10 == 1 ? target : actor);
            slot->byteB = slot->byteA;
            break;
        }
}

BattleManData* BattleRules::FindFollowUpPartner(const BattleTacticRow& tactic, int32_t comboKind, BattleManData* actor,
                                                uint8_t& partnerSlot, BattleEffectEntry& slot)
{
    return FindPartner(tactic, 7, comboKind, actor, partnerSlot, slot);
}

BattleManData* BattleRules::FindGuardPartner(const BattleTacticRow& tactic, BattleManData* target, uint8_t& partnerSlot,
                                             BattleEffectEntry& slot)
{
    return FindPartner(tactic, 6, 0, target, partnerSlot, slot);
}

// Settles first whether the actor can act, then picks skill and target by confusion, taunt, order
// or tactic in that precedence, and resolves the result into info. orderSlot is taken by value, so
// the taunt can replace it without changing the caller's entry.
sFightInfo BattleRules::ResolveAction(const BattleTacticRow& tactic, BattleManData* actor, BattleManData* orderTarget,
                                      BattleEffectEntry orderSlot)
{
    BattleMgr* mgr = BattleMgr::get_Instance();
    sFightInfo info;
    info.ResetForResolve();
    FightAction& main = info.actions[0];
    main.actorSide = actor->GetSide();
    main.actorSlot = actor->GetSlot();
    main.tacticId = tactic.id;

    bool acts = !actor->HasStatus(4);
    // The draw is made only for an actor with status 5 and without status 4. A count of 30 stops
    // the action when the number is 0 to 29.
    if (acts && actor->HasStatus(5) && BattleRandom::Next(100) < actor->StatusCount(5))
        acts = false;
    if (acts)
    {
        BattleManData* target = nullptr;
        BattleEffectEntry slot{};
        SkillRow skill{};
        if (actor->HasStatus(12) || actor->HasStatus(13))
        {
            // Status 12 wins when both are present. Orders, taunt and tactic are not consulted in
            // this branch.
            PickConfusedAction(actor->HasStatus(12) ? 12 : 13, actor, target, slot);
            skill = FindSkill(slot.id);
        }
        else
        {
            if (actor->HasStatus(6))
            {
                // Taunt forces the basic attack even when the taunter is gone; in that case just
                // the ordered target stays.
                orderSlot = actor->Slots().effectA;
                // The status count packs side and slot as side * 10 + slot + 1: 13 means side 1,
                // slot 2.
                const int32_t count = actor->StatusCount(6);
                const int32_t side = count / 10;
                const int32_t tauntSlot = count % 10 - 1;
                BattleManData* taunter = side >= 0 && side < BattleMgr::kSideCount
                                             ? mgr->GetFormationSlot(side, tauntSlot)
                                             : nullptr;
                if (taunter != nullptr && taunter->IsAlive())
                    orderTarget = taunter;
            }
            // An empty or sealed order falls back to the tactic's choice, which also drops the
            // ordered target.
            if (orderSlot.id != 0 && !IsSkillSealed(actor, orderSlot.id))
            {
                slot = orderSlot;
                skill = FindSkill(slot.id);
                // An ordered target that has died since is replaced by a fresh search that fits
                // the skill.
                target = orderTarget != nullptr && orderTarget->IsAlive() ? orderTarget : FindTarget(actor, skill);
                PayCost(actor, skill);
            }
            else
            {
                ChooseAction(tactic, actor, target, slot);
                skill = FindSkill(slot.id);
            }
        }
        // Has to be stored before ResolveOnTarget, which reads the skill from the record. Without
        // a target the action still shows its skill and announcement, but no results.
        main.skill = skill;
        TakeAnnounce(main, slot);
        if (target != nullptr)
            ResolveOnTarget(mgr, info, tactic, actor, target, slot);
    }
    // Runs for an actor that could not act as well, and after the action, so a unit killed by a
    // reply gets no turn effects.
    if (actor->IsAlive())
    {
        std::vector<StatusPopupEntry> popups;
        StatusModifierTable::TurnStartEffects(actor, popups);
        for (const StatusPopupEntry& popup : popups)
            main.AddEndOfTurnLine(EffectLine{popup.kind, popup.style, popup.value, nullptr});
    }
    // Read last, so the main action's HP and energy include the reply and the turn effects.
    ReadActor(main, actor);
    // A draw past the end of a random table ends the battle (the error is logged once).
    if (BattleRandom::HasTableError() && mgr->GetBattleResult() == 0)
        mgr->SetBattleResult(3);
    return info;
}
