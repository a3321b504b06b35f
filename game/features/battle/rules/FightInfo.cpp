/*
 * Fills and resets the records of a resolved action. The two resets differ in when lists are made:
 * one gives every action fresh lists at once, the other leaves them null, apart from two of the
 * main action, for the Add methods to create on first use.
 */
#include "game/features/battle/rules/FightInfo.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

using System::Collections::Generic::List;

void FightTargetResult::AddLine(const EffectLine& line)
{
    if (lines == nullptr)
        lines = Runtime::New<List<EffectLine>>();
    lines->Add(line);
}

void FightAction::ResetWithoutLists()
{
    *this = FightAction{};
    // 0 is a valid side and slot, so the zeroed record needs 255 to mean no actor.
    actorSide = 255;
    actorSlot = 255;
}

void FightAction::Reset()
{
    ResetWithoutLists();
    actorLines = Runtime::New<List<List<EffectLine>*>>();
    endOfTurnLines = Runtime::New<List<EffectLine>>();
    targets = Runtime::New<List<FightTargetResult>>();
}

void FightAction::AddTarget(const FightTargetResult& target)
{
    if (targets == nullptr)
        targets = Runtime::New<List<FightTargetResult>>();
    targets->Add(target);
}

void FightAction::AddActorLines(List<EffectLine>* lines)
{
    if (actorLines == nullptr)
        actorLines = Runtime::New<List<List<EffectLine>*>>();
    // Stores the pointer, so lines added to that list later show up here too.
    actorLines->Add(lines);
}

void FightAction::AddEndOfTurnLine(const EffectLine& line)
{
    if (endOfTurnLines == nullptr)
        endOfTurnLines = Runtime::New<List<EffectLine>>();
    endOfTurnLines->Add(line);
}

void sFightInfo::ResetForResolve()
{
    for (FightAction& action : actions)
        action.ResetWithoutLists();
    // Must follow the loop, which sets the lists to null.
    actions[0].targets = Runtime::New<List<FightTargetResult>>();
    actions[0].actorLines = Runtime::New<List<List<EffectLine>*>>();
}

void sFightInfo::Reset()
{
    for (FightAction& action : actions)
        action.Reset();
}
