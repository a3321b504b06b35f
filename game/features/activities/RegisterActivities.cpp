#include "game/features/activities/ActivityHandlers.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/ActivityTabsMgr.h"
#include "game/features/activities/Group15Handlers.h"
#include "game/features/activities/TimedActivityHandlers.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/activities/PackOfferActivity.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/notices/NoticeQueueMgr.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/data/DataMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
// The group-19 timed activity, after the timed rewards' step (17), before the bag's (20).
void ResetTimedActivity()
{
    if (TimedActivityMgr::HasInstance())
        TimedActivityMgr::get_Instance()->Reset();
}

// The group-15 entries, their waiters and the ranking of the player who left.
void ClearActivityEntries()
{
    ActivityMgr::get_Instance()->Clear();
}

// Window 88's entries, tabs and remote value of the player who left.
void ResetWindow88()
{
    if (Window88Mgr::HasInstance())
        Window88Mgr::get_Instance()->Reset();
}
} // namespace

// The activities managers' classes.
void RegisterActivities()
{
    RegisterTimedActivityClasses();
    RegisterActivityMgrClasses();
    RegisterWindow88Classes();
    AddSessionResetStep({"TimedActivityMgr::Reset", &ResetTimedActivity, 18});
    AddSessionResetStep({"ActivityMgr::Clear", &ClearActivityEntries, 40});
    AddSessionResetStep({"Window88Mgr::Reset", &ResetWindow88});
    PlayerDataHandlers::SetLevelChangeListener([](uint16_t before) { Window88Mgr::get_Instance()->KeepFirstOldId(before); });
    // The main screen back with nothing on window 10: a level-up into a new band of the level
    // packs is offered once.
    NoticeQueueMgr::SetMainScreenPrompt([] {
        if (LevelPackActivity* pack = Window88Mgr::get_Instance()->GetLevelPack())
            pack->PromptNewBand();
    });
    // The paged activity window's tabs, sorted once the tables are in.
    DataMgr::AddTablesLoadedListener([] { ActivityTabsMgr::get_Instance()->Rebuild(); });
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterActivitiesHandlers()
{
    TimedActivityHandlers::Register();
    ActivityHandlers::Register();
    Group15Handlers::Register();
}
