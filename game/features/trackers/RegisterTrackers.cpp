#include "game/features/trackers/TrackerMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
// The slots go with the player's data at logout: emptied right after it is reset.
void ResetTrackerSlots()
{
    if (TrackerMgr::HasInstance())
        TrackerMgr::get_Instance()->ResetSlots();
}
} // namespace

// The tracker slots, which follow the counter channel from the start.
void RegisterTrackers()
{
    RegisterTrackerClasses();
    TrackerMgr::get_Instance();
    AddSessionResetStep({"TrackerMgr::ResetSlots", &ResetTrackerSlots, 6});
}
