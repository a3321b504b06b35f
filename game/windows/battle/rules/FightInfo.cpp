/*
 * Puts a fight's actions back to a blank state before they are filled again. Each reset makes new
 * lists, so lists taken from an action earlier keep their contents.
 */
#include "game/windows/battle/rules/FightInfo.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

void FightAction::Reset()
{
    using System::Collections::Generic::List;
    *this = FightAction{};
    actorSide = 255;
    actorSlot = 255;
    actorLines = Runtime::New<List<List<EffectLine>*>>();
    endOfTurnLines = Runtime::New<List<EffectLine>>();
    targets = Runtime::New<List<FightTargetResult>>();
}

void sFightInfo::Reset()
{
    for (FightAction& action : actions)
        action.Reset();
}
