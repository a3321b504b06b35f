#include "game/features/trackers/TrackerMgr.h"

// The tracker slots, which follow the counter channel from the start.
void RegisterTrackers()
{
    RegisterTrackerClasses();
    TrackerMgr::get_Instance();
}
