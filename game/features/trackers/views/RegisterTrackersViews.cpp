#include "game/features/trackers/views/TaskTrackerWindow.h"

// The task tracker's window (window 51).
void RegisterTrackersViews()
{
    RegisterTaskTrackerWindowClasses();
}
