/*
 * Reads a quest through a checked reference in all three methods, then answers from the quest's
 * own arrays or, for the done test, from the player's progress singleton.
 */
#include "game/data/tables/QuestRules.h"

#include "game/data/records/QuestObjective.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/tables/DataTable21Object.h"
#include "platform/runtime/Ref.h"

bool QuestRules::IsDone(DataTable21Object* quest)
{
    Runtime::Ref<DataTable21Object> checked(quest);
    PlayerProgress* player = PlayerProgress::get_Instance();
    // The flag is tested first, so the quest state is looked up only when the flag is not set.
    return player->HasFlag(checked->GetDoneFlag()) || player->IsQuestDone(checked->GetId());
}

// The data manager makes both arrays with these element types.
System::ArrayOf<QuestObjective>* QuestRules::Objectives(DataTable21Object* quest)
{
    return static_cast<System::ArrayOf<QuestObjective>*>(Runtime::Ref<DataTable21Object>(quest)->GetObjectives());
}

System::ArrayOf<QuestRewardEntry>* QuestRules::Rewards(DataTable21Object* quest)
{
    return static_cast<System::ArrayOf<QuestRewardEntry>*>(Runtime::Ref<DataTable21Object>(quest)->GetRewards());
}
