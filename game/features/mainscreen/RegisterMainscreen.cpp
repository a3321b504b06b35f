#include "game/features/badges/BadgeCheck.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/mainscreen/HudBadgeState.h"
#include "game/features/shop/PickMgr.h"

namespace
{
// Each badge tick (every 2 s of server time) re-runs the feature menu's checks through their
// feature channels, so a variable the server changed shows on mark N within one tick.
void FollowBadgeTick()
{
    if (FeatureMenuMgr::HasInstance())
        FeatureMenuMgr::get_Instance()->RefreshAll();
    HudBadgeState::get_Instance()->RefreshMarkN();
}
} // namespace

// The main screen's badge state follows the features below it: mark A is the bag's notice (an
// item to combine), mark K is the function menu's badge (it recomputes the menu's notices once
// the prices are in), mark J a lineup entry with something to do, mark M the entry list's notice
// flag (a changed row field), mark P a repeat-run tier left to claim, button 33's mark the pick
// manager's flag (window 18 opened for another feature), the guild's server flag is flag 5, and
// the badge checks' tick refreshes mark N.
void RegisterMainscreen()
{
    HudBadgeSources sources;
    sources.tableEntryNotice = [] { return BagMgr::get_Instance()->HasCombinable(); };
    sources.entryListNotice = [] { return EntryListMgr::get_Instance()->AnyLineupEntryHasNotice(); };
    sources.entryListLineupNotice = [] { return EntryListMgr::get_Instance()->GetNoticeFlag() != 0; };
    sources.repeatRunUnclaimed = &RepeatRunMgr::HasUnclaimedTier;
    sources.window18Flag = [] { return PickMgr::get_Instance()->OpenedByRequest; };
    sources.handFunctionMenuMark = [](NuvraEngine::GameObject* mark) { FunctionMenuMgr::get_Instance()->RefreshHudBadge(mark); };
    HudBadgeState::SetSources(sources);
    GuildMgr::SetServerFlagListener([](uint8_t flag) { HudBadgeState::get_Instance()->SetFlag5(flag); });
    BadgeCheckRegistry::SetTickListener(&FollowBadgeTick);
}
