// QuestRules: the quest objects as the quest windows read them. A quest counts as done when the
// player has the progress flag numbered by its done flag; otherwise the player's quest state for
// its id decides. Objectives gives the used objectives in their run-time form, objective i at
// element i + 1 (element 0 empty), Rewards a copy of the used rewards (null for a quest built
// without them). Static; main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

class DataTable21Object;
struct QuestObjective;
struct QuestRewardEntry;

class QuestRules
{
public:
    // A null quest raises NullReferenceException.
    static bool IsDone(DataTable21Object* quest);
    static System::ArrayOf<QuestObjective>* Objectives(DataTable21Object* quest);
    static System::ArrayOf<QuestRewardEntry>* Rewards(DataTable21Object* quest);
};
