// 10,000 resolved battle actions (BattleRules::ResolveAction: the order's skill row, the hit and
// critical rolls over the seeded random tables, the damage handler, energy, the fight record with
// its lists) against the same steps in plain C++ over plain structs, with standard vectors on the C
// library's heap for the lists. Before timing, the golden ten-round fight is played and compared with the stored log,
// so that the release build's numbers are checked to be the ci build's. Prints the ratio of
// medians (target 4).
#include "bench/BenchmarkSupport.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRecordStore.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/battle/rules/FightInfo.h"
#include "tests/game/features/battle/rules/BattleProcess.h"
#include "tools/battle/BattleGoldenFight.h"
#include "tools/battle/BattleTableWriter.h"
#include "tools/battle/BattleUnitWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int32_t kActions = 10000;
constexpr int32_t kPairs = 8;

struct Attributes
{
    uint32_t attack;
    uint32_t defence;
    uint32_t critical;
    uint32_t toughness;
};

std::vector<Attributes> s_Pairs;
std::vector<BattleManData*> s_Attackers;
std::vector<BattleManData*> s_Defenders;
BattleTacticRow s_Tactic{};
std::vector<uint8_t> s_Draws;

void BM_ResolveActions(benchmark::State& state)
{
    uint64_t sum = 0;
    for (auto _ : state)
    {
        for (int32_t k = 0; k < kActions; ++k)
        {
            BattleManData* attacker = s_Attackers[k % kPairs];
            BattleManData* defender = s_Defenders[k % kPairs];
            const sFightInfo info =
                BattleRules::ResolveAction(s_Tactic, attacker, defender, attacker->GetRecord().effects.effectA);
            sum += (*info.actions[0].targets)[0].damage;
            defender->SetHp(defender->GetMaxHp());
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kActions);
}

// The same steps in plain C++ over plain structs: the actor's status checks, the order's skill row
// found by id and copied into the record, the energy cost paid, the target list (the area's units,
// then the target at the front), the follow-up and guard checks of the skill's combo kind and flag
// word, then per target its line list and the actor's line list for it, the hit roll, the attack
// value, the situation factor, the critical roll, the skill's effect list found by id and run
// through a table of handlers (each line appended), the reflection and energy checks, the target's
// HP and energy read back, the result appended; then the actor's energy gain, the triggered-reply
// check, the actor's end-of-turn statuses and its HP and energy read back. A fresh record with its
// own lists for every action, as a record kept past the next action keeps its own.
// The peer's lists take their blocks from the C library's heap: the engine replaces the global
// operator new with its own labelled allocator, which a plain program would not pay.
template <typename T>
struct SystemHeap
{
    using value_type = T;
    SystemHeap() = default;
    template <typename U>
    SystemHeap(const SystemHeap<U>&)
    {
    }
    T* allocate(size_t count)
    {
        void* block = std::malloc(count * sizeof(T));
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t) { std::free(block); }
    template <typename U>
    bool operator==(const SystemHeap<U>&) const
    {
        return true;
    }
};

template <typename T>
using PlainList = std::vector<T, SystemHeap<T>>;

struct PlainLine
{
    uint8_t kind;
    uint8_t code;
    int32_t value;
    const char* text;
};

struct PlainTargetResult
{
    uint8_t side;
    uint8_t slot;
    uint8_t outcome;
    uint8_t hitCode;
    uint32_t hp;
    uint32_t energy;
    uint32_t damage;
    uint32_t heal;
    PlainList<PlainLine> lines;
};

struct PlainSkill
{
    uint16_t id;
    uint16_t effectListId;
    uint16_t energyCost;
    uint8_t areaShape;
    uint8_t accuracy;
    uint8_t attackKind;
    uint8_t comboKind;
    uint8_t flags;
    uint8_t category;
};

struct PlainEffect
{
    uint8_t type;
    int32_t params[5];
};

struct PlainUnit
{
    uint8_t side;
    uint8_t slot;
    uint32_t hp;
    uint32_t maxHp;
    uint32_t energy;
    uint32_t statusBits;
    Attributes attributes;
    uint16_t basicSkill;
    uint8_t basicLevel;
};

struct PlainAction
{
    uint8_t actorSide;
    uint8_t actorSlot;
    uint32_t actorHp;
    uint32_t actorEnergy;
    uint32_t tacticId;
    PlainSkill skill;
    PlainList<PlainList<PlainLine>> actorLines;
    PlainList<PlainLine> endOfTurnLines;
    PlainList<PlainTargetResult> targets;
};

struct PlainEffectState
{
    uint32_t attackValue;
    double situation;
    double critFactor;
    uint32_t damageTotal;
};

std::unordered_map<uint16_t, PlainSkill> s_PlainSkills;
std::unordered_map<uint16_t, std::vector<PlainEffect>> s_PlainEffectLists;
std::vector<PlainUnit> s_PlainAttackers;
std::vector<PlainUnit> s_PlainDefenders;

uint32_t ClampEnergy(int64_t value) { return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, 10000)); }

bool PlainDamage(const PlainEffect& effect, PlainEffectState& state, PlainUnit& target, PlainLine& targetLine,
                 PlainLine&)
{
    const double first = std::floor(state.attackValue * (effect.params[0] / 10000.0 + 0.1));
    const uint32_t damage = std::max<uint32_t>(1, static_cast<uint32_t>(std::floor(state.situation *
                                                                                   std::floor(state.critFactor * first))));
    state.damageTotal += damage;
    target.hp = target.hp > damage ? target.hp - damage : 0;
    targetLine = {0, 0, -static_cast<int32_t>(damage), nullptr};
    return true;
}

bool PlainNoEffect(const PlainEffect&, PlainEffectState&, PlainUnit&, PlainLine&, PlainLine&) { return false; }

using PlainHandler = bool (*)(const PlainEffect&, PlainEffectState&, PlainUnit&, PlainLine&, PlainLine&);
constexpr PlainHandler kPlainHandlers[20] = {PlainNoEffect, PlainDamage,   PlainNoEffect, PlainNoEffect, PlainNoEffect,
                                             PlainNoEffect, PlainNoEffect, PlainNoEffect, PlainNoEffect, PlainNoEffect,
                                             PlainNoEffect, PlainNoEffect, PlainNoEffect, PlainNoEffect, PlainNoEffect,
                                             PlainNoEffect, PlainNoEffect, PlainNoEffect, PlainNoEffect, PlainNoEffect};

uint32_t PlainAttackValue(const PlainUnit& actor, const PlainUnit& target)
{
    const float a = static_cast<float>(actor.attributes.attack);
    const float d = static_cast<float>(target.attributes.defence);
    const int32_t base = a > d ? static_cast<int32_t>(std::floor((a - d) + 0.4f * (a - 0.4f * d)))
                               : std::max(1, static_cast<int32_t>(std::floor(0.4f * (a - 0.4f * d))));
    return std::max<uint32_t>(1, static_cast<uint32_t>(std::floor(base * 1.0 * 1.0)));
}

void PlainApplyEffects(PlainAction& action, const PlainSkill& skill, PlainUnit& actor, std::vector<PlainUnit*>& targets,
                       size_t& draw)
{
    const std::vector<PlainEffect>& effects = s_PlainEffectLists.find(skill.effectListId)->second;
    for (size_t i = 0; i < targets.size(); ++i)
    {
        PlainUnit& target = *targets[i];
        PlainTargetResult result{target.side, target.slot, 1, 0, 0, 0, 0, 0, {}};
        PlainList<PlainLine> actorLines;
        const bool hit = s_Draws[draw++ % s_Draws.size()] < 100 + skill.accuracy;
        PlainEffectState state{};
        if (hit)
        {
            state.attackValue = PlainAttackValue(actor, target);
            state.situation = 1.0;
            const double c = actor.attributes.critical;
            const double t = target.attributes.toughness;
            const int32_t chance = static_cast<int32_t>(std::floor((1.0 - t / c) * 100.0));
            const bool critical = s_Draws[draw++ % s_Draws.size()] < chance;
            state.critFactor = critical ? 1.2 : 1.0;
            result.hitCode = critical ? 2 : 1;
            for (const PlainEffect& effect : effects)
            {
                if (effect.type == 0 || effect.type > 19)
                    continue;
                PlainLine targetLine{};
                PlainLine actorLine{};
                kPlainHandlers[effect.type](effect, state, target, targetLine, actorLine);
                result.lines.push_back(targetLine);
                actorLines.push_back(actorLine);
            }
            result.outcome = 2;
            result.damage = state.damageTotal;
            if (target.statusBits & (1u << 3))
                actorLines.push_back({1, 0, 0, nullptr});
        }
        if (target.side != actor.side)
            target.energy = ClampEnergy(static_cast<int64_t>(target.energy) + 200);
        result.hp = target.hp;
        result.energy = target.energy;
        action.targets.push_back(std::move(result));
        action.actorLines.push_back(std::move(actorLines));
    }
}

void BM_PlainResolveLoop(benchmark::State& state)
{
    uint64_t sum = 0;
    size_t draw = 0;
    std::vector<PlainUnit*> targets;
    for (auto _ : state)
    {
        for (int32_t k = 0; k < kActions; ++k)
        {
            PlainUnit& actor = s_PlainAttackers[k % kPairs];
            PlainUnit* orderTarget = &s_PlainDefenders[k % kPairs];
            PlainAction actions[3]{};
            actions[0].actorSide = actor.side;
            actions[0].actorSlot = actor.slot;
            actions[0].tacticId = 0;
            const bool stunned = (actor.statusBits & (1u << 4)) != 0;
            const bool dazed = (actor.statusBits & (1u << 5)) != 0 && s_Draws[draw++ % s_Draws.size()] < 1;
            if (!stunned && !dazed)
            {
                const PlainSkill& skill = s_PlainSkills.find(actor.basicSkill)->second;
                actor.energy = ClampEnergy(static_cast<int64_t>(actor.energy) - skill.energyCost);
                actions[0].skill = skill;
                targets.clear();
                if (skill.areaShape != 0)
                    for (PlainUnit& unit : s_PlainDefenders)
                        if (&unit != orderTarget && unit.hp > 0)
                            targets.push_back(&unit);
                targets.insert(targets.begin(), orderTarget);
                const bool followUp = skill.comboKind != 0 && orderTarget->side != actor.side;
                const bool guarded = (skill.flags & 2) != 0 && orderTarget->side != actor.side;
                PlainApplyEffects(actions[0], skill, actor, targets, draw);
                actor.energy = ClampEnergy(static_cast<int64_t>(actor.energy) + (followUp ? 500 : 300));
                if (!guarded && actor.hp > 0 && targets[0]->hp > 0 && (skill.flags & 4) != 0)
                    actions[2].tacticId = 1;
            }
            if (actor.hp > 0)
                for (uint32_t bits = actor.statusBits; bits != 0; bits &= bits - 1)
                    actions[0].endOfTurnLines.push_back({5, static_cast<uint8_t>(std::countr_zero(bits)), 0, nullptr});
            actions[0].actorHp = actor.hp;
            actions[0].actorEnergy = actor.energy;
            sum += actions[0].targets[0].damage;
            benchmark::DoNotOptimize(actions);
            orderTarget->hp = orderTarget->maxHp;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kActions);
}

BENCHMARK(BM_ResolveActions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainResolveLoop)->Unit(benchmark::kMillisecond);

bool GoldenFightMatches(BattleRecordStore* store)
{
    std::string played;
    for (const std::string& line : BattleGoldenFight::Play(store))
        played += line + "\n";
    std::ifstream file(NUVRA_BATTLE_GOLDEN_PATH, std::ios::binary);
    std::ostringstream golden;
    golden << file.rdbuf();
    const bool same = file.good() && played == golden.str();
    std::printf("golden fight: %s\n", same ? "same as the stored log" : "DIFFERS from the stored log");
    return same;
}

void SetUpUnits(BattleMgr* mgr)
{
    mgr->ResetBattle();
    BattleTableWriter::StoreSkills({{.id = 10, .effectId = 5}});
    BattleTableWriter::StoreEffectLists({{5, {{1, 12000, 500, 0, 0, 0}}}});
    std::vector<uint8_t> page(100);
    for (size_t i = 0; i < page.size(); ++i)
        page[i] = static_cast<uint8_t>((i * 37 + 11) % 100);
    s_Draws = page;
    BattleTableWriter::StoreRandomPages({page});
    PlayerDataMgr::get_Instance()->SetBattleSeed({1, 0, 1});
    s_PlainSkills[10] = {10, 5, 0, 0, 0, 1, 0, 0, 0};
    s_PlainEffectLists[5] = {{1, {12000, 500, 0, 0, 0}}};
    s_Tactic.Init(0);
    s_Tactic.flags->Data()[0] = 1;
    for (int32_t i = 0; i < kPairs; ++i)
    {
        const Attributes p{static_cast<uint32_t>(400 + 20 * i), static_cast<uint32_t>(150 + 10 * i),
                           static_cast<uint32_t>(300 - 10 * i), static_cast<uint32_t>(100 + 5 * i)};
        s_Pairs.push_back(p);
        s_PlainAttackers.push_back({0, static_cast<uint8_t>(i), 100000, 100000, 0, 0, p, 10, 3});
        s_PlainDefenders.push_back({1, static_cast<uint8_t>(i), 100000000, 100000000, 0, 0, p, 0, 0});
        BattleUnitWriter attacker(0, static_cast<uint8_t>(i), static_cast<uint16_t>(1 + i));
        attacker.Hp(100000).Attribute(6, p.attack).Attribute(21, p.critical).Skill(BattleUnitWriter::Slot::Basic, 10, 3);
        BattleUnitWriter defender(1, static_cast<uint8_t>(i), static_cast<uint16_t>(20 + i));
        defender.Hp(100000000).Attribute(10, p.defence).Attribute(23, p.toughness);
        for (const BattleUnitWriter* writer : {&attacker, &defender})
        {
            BattleManData* unit = mgr->GetFormationSlot(writer->Record().indexA, writer->Record().indexB);
            unit->FillFromRecord(writer->Record(), 0);
            (writer == &attacker ? s_Attackers : s_Defenders).push_back(unit);
        }
    }
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
    {
        mgr->CountLiving(side);
        mgr->SumLivingMaxHp(side);
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (!InitializeBattleProcess("Battle Bench Domain"))
        return 1;
    auto* host = new BattleHost();
    BattleMgr* mgr = BattleMgr::Attach(host->NewObject("battle"));
    BattleRecordStore* store = BattleRecordStore::Attach(host->NewObject("records"));
    if (!GoldenFightMatches(store))
        return 1;
    SetUpUnits(mgr);

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("battle_resolve", "BM_ResolveActions", "BM_PlainResolveLoop", "4");
    benchmark::Shutdown();
    // The host, its objects and the managers live until the process ends.
    std::fflush(stdout);
    std::_Exit(0);
}
