/*
 * The guide is pending until the player's kGuideDoneFlag is set.
 */
#include "game/windows/block1/features/GuideGate.h"

#include "game/lib/misc/PlayerDataMgr.h"

bool GuideGate::IsPending()
{
    return !PlayerDataMgr::get_Instance()->IsFlagSet(kGuideDoneFlag);
}
