/*
 * Answers from PlayerDataMgr's flag on each call and caches nothing.
 */
#include "game/windows/objectives/GuideGate.h"

#include "game/lib/misc/PlayerDataMgr.h"

bool GuideGate::IsPending()
{
    return !PlayerDataMgr::get_Instance()->IsFlagSet(kGuideDoneFlag);
}
