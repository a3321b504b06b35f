// sFightInfo: one resolved battle action as the presentation and the action log read it: the
// main action of the acting unit, the follow-up action of an ally and the triggered action that
// replies to the main one (FightAction each). An action is present when its skill id is not 0.
// Plain values holding references to their lists; main thread.
#pragma once

#include "game/data/records/SkillRow.h"
#include "game/features/battle/rules/BattleRules.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

// One target of an action after its effects.
struct FightTargetResult
{
    uint8_t side;
    uint8_t slot;
    // 1 missed, 2 hit, 3 protected, 4 first target of a guarded action.
    uint8_t outcome;
    uint8_t hitCode;
    uint8_t killOutcome;
    uint32_t hp;
    uint32_t energy;
    uint32_t damage;
    uint32_t heal;
    uint32_t paramSum;
    uint32_t healCount;
    System::Collections::Generic::List<EffectLine>* lines;

    bool operator==(const FightTargetResult&) const = default;
    bool Equals(const FightTargetResult& other) const { return *this == other; }
    // Appends to lines, making the list on the first line (a target without lines has none).
    void AddLine(const EffectLine& line);
    // The reference field: arrays of results are scanned by the collector.
    static void RegisterClass(Runtime::ClassBuilder<FightTargetResult>& builder)
    {
        builder.Field("lines", &FightTargetResult::lines);
    }
};

struct FightAction
{
    uint8_t actorSide;
    uint8_t actorSlot;
    uint32_t actorHp;
    uint32_t actorEnergy;
    uint32_t tacticId;
    SkillRow skill;
    // The generator state after the action: table index, position, step.
    uint8_t randomState[3];
    uint8_t announceKind;
    uint32_t announceTextId;
    System::Collections::Generic::List<System::Collections::Generic::List<EffectLine>*>* actorLines;
    System::Collections::Generic::List<EffectLine>* endOfTurnLines;
    System::Collections::Generic::List<FightTargetResult>* targets;

    bool IsPresent() const { return skill.id != 0; }
    // Side and slot 255, every number 0, the skill zero, three new empty lists.
    void Reset();
    // The same values with no lists: the resolution makes each list when its first entry is
    // added (AddTarget, AddActorLines, AddEndOfTurnLine), so an action that stays empty costs no
    // allocation. Every reader takes a missing list for an empty one. The lists are never
    // reused: a record kept past the next action keeps its own.
    void ResetWithoutLists();
    void AddTarget(const FightTargetResult& target);
    void AddActorLines(System::Collections::Generic::List<EffectLine>* lines);
    void AddEndOfTurnLine(const EffectLine& line);
};

struct sFightInfo
{
    FightAction actions[3];

    void Reset();
    // The resolution's reset: the main action's target and actor-line lists are made at once
    // (every resolved action is read through them), every other list on its first entry.
    void ResetForResolve();
};

// A resolved action kept on the heap (a managed object, scanned whole by the collector, so the
// action's lists live while it is kept): the turn controller's results waiting for presentation.
class FightInfoBox final : public System::Object
{
public:
    sFightInfo info{};

    static void RegisterClass(Runtime::ClassBuilder<FightInfoBox>&) {}
};
