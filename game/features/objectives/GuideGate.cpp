/*
 * The guide counts as pending until the player's done flag is set.
 */
#include "game/features/objectives/GuideGate.h"

#include "game/data/player/PlayerDataMgr.h"

bool GuideGate::IsPending()
{
    return !PlayerDataMgr::get_Instance()->IsFlagSet(kGuideDoneFlag);
}
