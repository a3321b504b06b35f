/*
 * Gives a new RoundCommandList its own empty command list, so adding needs no null check first.
 */
#include "game/features/battle/rules/RoundCommandList.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

RoundCommandList::RoundCommandList() { commands = Runtime::New<System::Collections::Generic::List<RoundCommand>>(); }
